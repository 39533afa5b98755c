#include <map>
#include <string>

#include "data/conditions/data_parser_helper.h"
#include "data/wire/system_unlock.h"
#include "engine/core/json.h"
#include "engine/core/text.h"
#include "server/core/features.h"
#include "server/features/common/systems.h"

namespace tavu::server {
namespace {

// The potions that raise a stat for good, each up to its limit of uses.
constexpr int kPermanentPotion = 2;

/// Uses by potion id, from the record's `potion_id_and_num`; a record that can't be read counts as none.
std::map<int, int> UsesOf(const character_info& me) {
  std::map<int, int> uses;
  if (me.quick_json.empty()) return uses;
  try {
    const JsonDocument quick(me.quick_json);
    if (!quick.Root().IsObject()) return uses;
    for (const id_and_num& used : DataParserHelper::getIdAndNumsFromString(quick["potion_id_and_num"].AsString())) {
      uses[used.id] += used.num;
    }
  } catch (const JsonError&) {
  }
  return uses;
}

/// "(id,value)&…", as the stats read it.
std::string Pairs(const auto& entries) {
  std::string text;
  for (const auto& [id, value] : entries) text += (text.empty() ? "(" : "&(") + ToText(id) + "," + ToText(value) + ")";
  return text;
}

/// Drinks `num` of a permanent potion the player holds, within its limit; its bonus joins the others for good.
bool DrinkPotion(Request& request, Player me, int id, int num) {
  const Ref<potion_config> row = request.tables.dict_potion_config.Get(id);
  if (!row || row->potion_type != kPermanentPotion) return false;
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_POTION);
  Require(num > 0, "That is not a number of potions to drink.", ErrorCode::BadRequest);
  character_info& info = me.Info();
  std::map<int, int> uses = UsesOf(info);
  Require(num <= row->limit_time - uses[id], "You can't drink that many more of that potion.");
  me.Pay(id, num);
  uses[id] += num;
  std::map<int, float> bonus;
  for (const auto& [potion, times] : uses) {
    const Ref<potion_config> drunk = request.tables.dict_potion_config.Get(potion);
    if (!drunk || drunk->potion_type != kPermanentPotion || times <= 0) continue;
    for (const id_and_float& effect : DataParserHelper::getIdAndFloatsFromString(drunk->effect)) {
      bonus[effect.id] += effect.value * static_cast<float>(times);
    }
  }
  std::erase_if(uses, [](const auto& use) { return use.second <= 0; });
  info.quick_json = JsonWriter().BeginObject().Member("potion_id_and_num", Pairs(uses)).EndObject().Text();
  info.potion_effect = Pairs(bonus);
  return true;
}

}  // namespace

void RegisterPotions(Features& features) { features.item_uses.push_back(DrinkPotion); }

}  // namespace tavu::server
