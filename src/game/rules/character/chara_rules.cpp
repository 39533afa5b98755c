/*
 * Answers questions about a character's profession chain, rebirth, level cap and currencies by
 * joining the live Player and EvolveManager objects with the config tables. The chain is followed
 * through NextEvolve, where a step is either another profession or a Rebirth, and casting the step
 * tells the two apart. Some functions take the rebirth level from the stored character record and
 * others from the live player or an argument, so both sources matter when changing them. A missing
 * player, step or row mostly comes back as an empty Ref, false or an empty text.
 */
#include "game/rules/character/chara_rules.h"

#include <algorithm>

#include "data/conditions/data_parser_helper.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "game/character/evolve.h"
#include "game/character/evolve_manager.h"
#include "game/character/player.h"
#include "game/character/profession_database.h"
#include "game/player/equipment/equipment_slots.h"
#include "game/player/items/cost.h"
#include "game/player/player_manager.h"
#include "shell/extensions.h"

namespace tavu::UIFeatureChara {
namespace {

constexpr MessageId kNoClassMainAttribute{4763};
constexpr MessageId kStrength{4764};
constexpr MessageId kIntelligence{4765};
constexpr MessageId kAgility{4766};

// An empty result has three causes: no local player, no profession, or the end of the chain.
// Callers can't tell them apart.
Ref<Evolve> NextStep() {
  const Ref<Player> me = PlayerManager::LocalPlayer();
  const Ref<Profession> current = me ? me->profession() : nullptr;
  return current ? current->NextEvolve : nullptr;
}

}  // namespace

bool CheckCurProfessionTheLastOfBirth() {
  const Ref<Evolve> next = NextStep();
  // The cast is empty for any step that isn't a rebirth. As an empty step also counts as the last,
  // this is true while there is no local player.
  return !next || next.As<Rebirth>();
}

bool CheckBirthMax() {
  const Ref<Player> me = PlayerManager::LocalPlayer();
  return me && me->RebirthLevel() >= EvolveManager::RebirthLevelMax;
}

bool CheckIsCurProf(int profid) {
  const Ref<Player> me = PlayerManager::LocalPlayer();
  const Ref<Profession> current = me ? me->profession() : nullptr;
  return current && current->ProfessionId == profid;
}

bool CheckEquipSlotIsEnable(int slotType) {
  const Ref<Player> me = PlayerManager::LocalPlayer();
  if (!me) return false;
  // The number is cast without a range check, so the test of the returned slot below covers a type
  // that yields none.
  const auto slot = me->equipmentSlots().GetSlot(static_cast<EquipmentSlotType>(slotType));
  return slot && !slot->Locked;
}

bool CheckHaveReachMaxLevel(int level, int reborn) {
  // The cap of the current stage stands in the row of the following rebirth. At reborn 0 row 1 is
  // read: if its maxlevel is 80, level 80 has reached the cap and 79 hasn't. After the last
  // rebirth there is no such row and the answer is false.
  const Ref<reborn_config> next = PrototypeStorage::Instance().dict_reborn_config.Get(reborn + 1);
  return next && level >= next->maxlevel;
}

const std::vector<Ref<Profession>>& GetProfs() { return EvolveManager::GetAvailableBaseProfessions(); }

std::vector<Ref<profession_config>> GetCareerTypeList() {
  const auto& offered = GetProfs();
  std::vector<Ref<profession_config>> rows;
  for (const Ref<profession_config>& row : PrototypeStorage::Instance().dict_profession_config) {
    // Only starting professions pass: rows before any rebirth and with profession level 0.
    if (row->reborn != 0 || ProfessionLevelOf(row->profession_id) != 0) continue;
    const auto is_its = [&](const Ref<Profession>& base) { return static_cast<int>(base->CharaClass) == row->career; };
    // An empty offer doesn't filter: every starting row is then listed, rather than none.
    if (offered.empty() || std::ranges::any_of(offered, is_its)) rows.push_back(row);
  }
  return rows;
}

// Takes the first row with the id, whatever its reborn value; GetNextProf matches both.
Ref<profession_config> GetProfessionConfigByProfressionId(int profession_id) {
  return PrototypeStorage::Instance().dict_profession_config.Find(&profession_config::profession_id, profession_id);
}

Ref<profession_config> GetNextProf(const Ref<Player>& c) {
  if (!PlayerManager::LocalPlayer() || !c) return nullptr;
  const Ref<Profession> current = c->profession();
  if (!current) return nullptr;
  // If the next step is a rebirth, this cast is empty and the function ends below without a row.
  const Ref<Profession> next = current->NextEvolve.As<Profession>();
  const Ref<character_info> mine = DataStorage::Instance().my_character_info;
  if (!next || !mine) return nullptr;
  // The profession comes from the player passed in, but the rebirth level from the local player's
  // record, so the result suits another character only if both have the same level.
  return PrototypeStorage::Instance().dict_profession_config.Find([&](const profession_config& row) {
    return row.profession_id == next->ProfessionId && row.reborn == mine->reborn;
  });
}

std::vector<Ref<Evolve>> GetCurBirthProfessions() {
  const Handle<EvolveManager> evolves = EvolveManager::Instance();
  if (!evolves) return {};
  std::vector<Ref<Evolve>> steps = evolves->Evolves();
  // The emptiness test has to come first, as back() on an empty vector is undefined. A rebirth is
  // removed only from the end of the chain.
  if (!steps.empty() && steps.back().As<Rebirth>()) steps.pop_back();
  return steps;
}

Ref<reborn_config> GetCurRebornConfig() {
  const Ref<character_info> mine = DataStorage::Instance().my_character_info;
  if (!mine) return nullptr;
  // Rows are keyed by the rebirth they lead to, so a character at reborn 0 reads row 1.
  const int key = mine->reborn + 1;
  const Ref<reborn_config> row = PrototypeStorage::Instance().dict_reborn_config.Get(key);
  // Each call without a row logs again, so asking for both the change and the reward text writes
  // two errors.
  if (!row) LogError("====== TavuUI-UN ===> Don't find reborn_config with reborn id: " + ToText(key));
  return row;
}

std::string GetChangeAfterRebirth() {
  const Ref<reborn_config> row = GetCurRebornConfig();
  return row ? Extensions::CorrectRichText(row->description) : std::string();
}

std::string GetAddRewardAfterRebirth() {
  const Ref<reborn_config> row = GetCurRebornConfig();
  return row ? Extensions::CorrectRichText(row->award_desc) : std::string();
}

std::string GetProfMainPropName(const Ref<Player>& c) {
  // Without a character a message takes the place of the attribute; a class not listed below gets
  // an empty text instead.
  if (!c) return DataParserHelper::getMessage(kNoClassMainAttribute);
  switch (c->ClassType) {
    case CharacterClassType::Warrior:
      return DataParserHelper::getMessage(kStrength);
    case CharacterClassType::Mage:
      return DataParserHelper::getMessage(kIntelligence);
    case CharacterClassType::Assassin:
      return DataParserHelper::getMessage(kAgility);
    default:
      return {};
  }
}

std::string GetProfImgName(const Ref<Player>& c) {
  if (!c) return {};
  if (c->ClassType == CharacterClassType::Warrior) return "Font_charactar_profession_ZS";
  if (c->ClassType == CharacterClassType::Assassin) return "Font_charactar_profession_CK";
  return {};
}

int IsVip(int CharaId) {
  const Ref<character_info> record = DataStorage::Instance().dict_character_info.Get(CharaId);
  return record ? record->is_vip : 0;
}

int GetCurrency(int CharacterID, int cID) {
  const Ref<character_info> character = DataStorage::Instance().dict_character_info.Get(CharacterID);
  if (cID == ENUM_COST_GOLD) return character->gold;
  return cID == ENUM_COST_DIAMOND ? character->diamond : 0;
}

}  // namespace tavu::UIFeatureChara
