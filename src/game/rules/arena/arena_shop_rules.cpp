/*
 * Reads the arena shop's two price tables from the prototype storage and sets them against the
 * local player's data. The rune half goes through GetRunesLstInShopByFilter, which applies the
 * career test, so the owned counts and skill lists built on it cover the player's career alone.
 * The suit half goes through the enchant row of each piece to learn its suit and doesn't look at
 * the career. Nothing is cached: each call walks the tables again.
 */
#include "game/rules/arena/arena_shop_rules.h"

#include <algorithm>

#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "game/rules/common/costs.h"
#include "game/rules/equipment/suits.h"
#include "game/skills/skill.h"

namespace tavu::UIFeatureArena {
namespace {

// Without a character record this gives 0, so the rune lists then hold just the rows whose career
// is 0.
int MyCareer() {
  const Ref<character_info>& me = DataStorage::Instance().my_character_info;
  return me ? me->career : 0;
}

bool Holds(const std::vector<int>& ids, int id) { return std::ranges::find(ids, id) != ids.end(); }

void AddOnce(std::vector<int>& ids, int id) {
  if (!Holds(ids, id)) ids.push_back(id);
}

}  // namespace

std::vector<Ref<ladder_shop_config>> GetRunesLstInShopByFilter(const std::optional<std::vector<int>>& filters) {
  const int career = MyCareer();
  std::vector<Ref<ladder_shop_config>> rows;
  for (const Ref<ladder_shop_config>& row : PrototypeStorage::Instance().dict_ladder_shop_config) {
    // The test for an absent filter comes first, so the optional is read only when it holds a
    // list.
    if (row->career == career && (!filters || Holds(*filters, row->skill_id))) rows.push_back(row);
  }
  return rows;
}

std::vector<Ref<ladder_shop_config>> GetSkillRuneInShop(int skillId) {
  return GetRunesLstInShopByFilter(std::vector{skillId});
}

int GetRuneOwnedCount(int skillId) {
  const auto& runes = DataStorage::Instance().my_rune_info_arr;
  int owned = 0;
  for (const Ref<ladder_shop_config>& row : GetSkillRuneInShop(skillId)) {
    const auto learnt = runes.FindAll(&rune_info::rune_id, row->rune_id);
    // A learnt rune hides its item: two learnt records add 2 even if the item is held too. With
    // none learnt, a stack of three items still adds 1, because the comparison counts as 0 or 1.
    owned += !learnt.empty() ? static_cast<int>(learnt.size()) : UIFeatureCommon::GetItemCount(row->item_id) >= 1;
  }
  return owned;
}

bool CheckRuneHaveOwned(const ladder_shop_config& shop) {
  return DataStorage::Instance().my_rune_info_arr.Find(&rune_info::rune_id, shop.rune_id) ||
         UIFeatureCommon::GetItemCount(shop.item_id) >= 1;
}

Ref<rune_config> GetRuneNameByRuneId(int Runeid) { return PrototypeStorage::Instance().dict_rune_config.Get(Runeid); }

std::vector<int> GetSkilliIdList() {
  std::vector<int> ids;
  for (const Ref<ladder_shop_config>& row : GetRunesLstInShopByFilter(std::nullopt)) AddOnce(ids, row->skill_id);
  return ids;
}

std::vector<int> GetDefaultSkilliIdList() { return GetSkilliIdList(); }

std::vector<Ref<skill_config>> GetSkillConfigList() {
  std::vector<Ref<skill_config>> skills;
  for (const int id : GetSkilliIdList()) {
    // Skills without a config row are dropped, so this list can be shorter than GetSkilliIdList
    // and the two must not be paired by index.
    if (const Ref<skill_config> row = PrototypeStorage::Instance().dict_skill_config.Get(id)) skills.push_back(row);
  }
  return skills;
}

Ref<Skill> GetSkillBySkillId(int skillId) {
  const auto skill = MakeRef<Skill>();
  skill->SetId(skillId);
  const Ref<skill_info> mine = DataStorage::Instance().my_skill_info_arr.Find(&skill_info::skill_id, skillId);
  skill->SetLevel(mine ? mine->skill_level : 0);
  // An unknown id still gives a Skill, with its id and level set and the texts untouched.
  if (const Ref<skill_config> row = PrototypeStorage::Instance().dict_skill_config.Get(skillId)) {
    skill->IconName = row->icon;
    skill->Name = row->name;
    skill->Description = row->descripition;
  }
  return skill;
}

std::vector<Ref<ladder_suit_shop_config>> GetSuitesLstInShop(const std::optional<std::vector<int>>& suits) {
  std::vector<Ref<ladder_suit_shop_config>> rows;
  for (const Ref<ladder_suit_shop_config>& row : PrototypeStorage::Instance().dict_ladder_suit_shop_config) {
    // The piece is looked up only when there is a filter. Without one, a row whose item has no
    // enchant row is listed as well; with one, it is left out.
    const Ref<enchant_config> piece = suits ? UIFeatureSuit::GetEnchantConfigById(row->item_id) : nullptr;
    if (!suits || (piece && Holds(*suits, piece->suitid))) rows.push_back(row);
  }
  return rows;
}

std::vector<int> GetSuitIdsLst() {
  std::vector<int> ids;
  for (const Ref<ladder_suit_shop_config>& row : PrototypeStorage::Instance().dict_ladder_suit_shop_config) {
    if (const Ref<enchant_config> piece = UIFeatureSuit::GetEnchantConfigById(row->item_id))
      AddOnce(ids, piece->suitid);
  }
  return ids;
}

}  // namespace tavu::UIFeatureArena
