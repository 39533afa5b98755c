/*
 * Turns the player's record of drunk potions into counts, stat totals and the ordered list for the
 * potion panel. The uses come from a JSON text in the character record; they are parsed anew at
 * each call and reduced to permanent potions, and both the totals and the listing start from that
 * result. Held amounts are counted separately, with one potion added while its guide lesson runs.
 */
#include "game/rules/character/potions.h"

#include <algorithm>
#include <utility>
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "data/temp_data.h"
#include "engine/core/json.h"
#include "engine/core/text.h"
#include "game/character/stats/stat_type_database.h"
#include "game/rules/common/costs.h"
#include "game/rules/guide_state.h"

namespace tavu::UIFeatureCommon {
namespace {

// The potion lesson shows this potion as drinkable before the player has one.
constexpr int kGuideGroup = 61;
constexpr int kGuidePotion = 791001;
// The stat totals and the effect text share this limit, so what is displayed matches what is
// summed.
constexpr std::size_t kEffectsCounted = 2;

int Rarity(int id) {
  const Ref<item_config> row = PrototypeStorage::Instance().dict_item_config.Get(id);
  // An id without an item row counts as rarity 0 and sorts behind those with a higher one.
  return row ? row->rare : 0;
}

/// Rarest first, by exchanges: ids of one rarity may change places, as the panel has always listed them.
void SortByRarity(std::vector<int>& ids) {
  for (std::size_t i = 0; i + 1 < ids.size(); ++i) {
    for (std::size_t j = i + 1; j < ids.size(); ++j) {
      if (Rarity(ids[i]) < Rarity(ids[j])) std::swap(ids[i], ids[j]);
    }
  }
}

}  // namespace

std::vector<id_and_num> GetMyPotionType2id_and_num() {
  const Ref<character_info>& me = DataStorage::Instance().my_character_info;
  if (!me || me->quick_json.empty()) return {};
  std::string uses;
  try {
    const JsonDocument quick(me->quick_json);
    // The root is checked before the key is read, so valid JSON that isn't an object also counts
    // as no uses.
    if (!quick.Root().IsObject()) return {};
    uses = quick["potion_id_and_num"].AsString();
  } catch (const JsonError&) {
    // A record the server wrote badly must not take the potion panel and its red dots with it.
    return {};
  }
  std::vector<id_and_num> drunk = DataParserHelper::getIdAndNumsFromString(uses);
  // Uses of unknown potions and of other types are dropped here, which is why callers find limits
  // reached only for permanent ones.
  std::erase_if(drunk, [](const id_and_num& potion) {
    const Ref<potion_config> row = PrototypeStorage::Instance().dict_potion_config.Get(potion.id);
    return !row || row->potion_type != kPermanentPotion;
  });
  return drunk;
}

std::vector<id_and_float> GetMyPotionAttribInfo() {
  std::vector<id_and_float> totals;
  for (const id_and_num& drunk : GetMyPotionType2id_and_num()) {
    const Ref<potion_config> row = PrototypeStorage::Instance().dict_potion_config.Get(drunk.id);
    if (!row || row->potion_type != kPermanentPotion) continue;
    const std::vector<id_and_float>& effects = DataParserHelper::getIdAndFloatsFromString(row->effect);
    for (std::size_t k = 0; k < std::min(effects.size(), kEffectsCounted); ++k) {
      // Effects add up linearly per use: three uses of a 0.05 effect add 0.15.
      const float added = effects[k].value * static_cast<float>(drunk.num);
      const auto total = std::ranges::find(totals, effects[k].id, &id_and_float::id);
      if (total == totals.end()) {
        totals.push_back({effects[k].id, added});
      } else {
        total->value = total->value + added;
      }
    }
  }
  return totals;
}

std::vector<int> GetPotionIdsByType(int Type) {
  const std::vector<id_and_num> drunk = GetMyPotionType2id_and_num();
  std::vector<int> usable, unheld, exhausted;
  for (const Ref<potion_config>& row : PrototypeStorage::Instance().dict_potion_config) {
    if (row->potion_type != Type) continue;
    const auto uses = std::ranges::find(drunk, row->id, &id_and_num::id);
    // The limit is tested before the stock, so a potion drunk 10 times out of 10 is exhausted even
    // if more are held.
    if (uses != drunk.end() && uses->num >= row->limit_time) {
      exhausted.push_back(row->id);
    } else if ((uses != drunk.end() ? GetItemCount(row->id) : GetPotionHeldWithGuide(row->id)) >= 1) {
      // The lent potion counts only while no use is recorded; after the first use the real stock
      // decides.
      usable.push_back(row->id);
    } else {
      unheld.push_back(row->id);
    }
  }
  // Each group is sorted before they are joined, so a rare exhausted potion still comes after a
  // common usable one.
  for (std::vector<int>* group : {&usable, &unheld, &exhausted}) SortByRarity(*group);
  usable.insert(usable.end(), unheld.begin(), unheld.end());
  usable.insert(usable.end(), exhausted.begin(), exhausted.end());
  return usable;
}

bool CheckPotionIdHaveNew(int PotionId) {
  return GetItemCount(PotionId) > 0 && std::ranges::count(TD::obj.Value<std::vector<int>>(kReadListKey), PotionId) == 0;
}

std::string GetPotionEffectText(const potion_config& row) {
  const std::vector<id_and_float>& effects = DataParserHelper::getIdAndFloatsFromString(row.effect);
  std::string text;
  for (std::size_t k = 0; k < std::min(effects.size(), kEffectsCounted); ++k) {
    // Values above 1 are shown as they are and the rest as a percentage: 20 gives "20", 0.05 gives
    // "5%", and exactly 1 gives "100%".
    const float value = effects[k].value;
    if (k > 0) text += "  ";
    text += ActorStatTypeDatabase::Instance().GetStatDisplayName(static_cast<ActorStatType>(effects[k].id)) +
            DataParserHelper::getMessage(Messages::kPlus) + (value > 1 ? ToText(value) : ToText(value * 100) + "%");
  }
  return text;
}

int GetPotionHeldWithGuide(int PotionId) {
  const int held = GetItemCount(PotionId);
  // With none held the lesson potion yields 1, enough to list it as usable; the stock itself isn't
  // changed.
  return PotionId == kGuidePotion && GuideState::IsRunning(kGuideGroup) ? held + 1 : held;
}

}  // namespace tavu::UIFeatureCommon
