/*
 * Turns a player's formation and constellation records into stat modifiers. Formations are kept as
 * objects, updated in place from the records, and their active tiers are then added up;
 * constellations are not kept, so their bonuses are worked out from the tables each time. The two
 * use separate modifier sources, which lets either be replaced without touching the other.
 */
#include "game/player/star_formation_manager.h"

#include <algorithm>

#include "game/character/player.h"
#include "game/character/stats/character_stats.h"
#include "game/events.h"
#include "game/player/flat_bonuses.h"
#include "game/player/owned_records.h"
#include "shell/notify_mgr.h"

namespace tavu {
namespace {

// A star's id is its constellation's number times this, plus its own.
constexpr int kStarIdsPerConstellation = 100;

const DataStorage& Store() { return DataStorage::Instance(); }
const PrototypeStorage& Tables() { return PrototypeStorage::Instance(); }

// Classes other than `Mage` and `Assassin`, `None` included, get `attrib_zs`.
const std::string& BonusesFor(const constellation_star_config& star, CharacterClassType classType) {
  if (classType == CharacterClassType::Mage) return star.attrib_fs;
  return classType == CharacterClassType::Assassin ? star.attrib_ck : star.attrib_zs;
}

}  // namespace

void StarFormation::InitByPrototype(const formation_config& row) {
  Id = row.id;
  Name = row.name;
  Attributes.clear();
  for (const auto& tier : Tables().dict_formation_unlock_config.FindAll(&formation_unlock_config::formation, Id)) {
    std::vector<id_and_num> bonuses = DataParserHelper::getIdAndNumsFromString(tier->attrib);
    // Entries with an amount below 1 carry no bonus and are dropped here, so later code need not
    // test for them.
    std::erase_if(bonuses, [](const id_and_num& bonus) { return bonus.num < 1; });
    Attributes.push_back({.Id = tier->id, .FormationId = Id, .Level = tier->index, .Stats = std::move(bonuses)});
  }
}

void StarFormation::UpdateByStorage(const formation_info& record) {
  // An `Id` of 0 means the row has not been read yet, so the tiers are parsed once and later
  // updates change just the flags. If the table has no such row, the formation keeps no tiers and
  // adds no bonuses.
  if (const auto row = Tables().dict_formation_config.Get(record.formation_id); row && Id == 0) InitByPrototype(*row);
  IsDouble = record.is_double != 0;
  // Tiers unlock cumulatively: a progress of 3 activates the tiers of level 1, 2 and 3 and leaves
  // level 4 inactive.
  for (StarFormationAttribute& tier : Attributes) tier.Active = record.unlock_progress >= tier.Level;
}

Ref<StarFormation> StarFormationManager::GetStarFormation(int id) const {
  const auto found = std::ranges::find(formations_, id, [](const auto& formation) { return formation->Id; });
  return found != formations_.end() ? *found : nullptr;
}

// Both handlers read the store's `my_` records, so this fits just the manager of the player who
// owns them.
void StarFormationManager::RegisterServerEvents() {
  NotifyMgr::AddListener(Events::StorageMyFormationInfoArr, this,
                         [this] { UpdateByStorage(Store().my_formation_info_arr); });
  NotifyMgr::AddListener(Events::StorageMyConstellationInfo, this,
                         [this] { UpdateConstellation(Store().my_constellation_info); });
}

void StarFormationManager::UnRegisterServerEvents() { NotifyMgr::RemoveListeners(this); }

// Where the store has no formation records for this player, the current formations and their
// bonuses stay as they are.
void StarFormationManager::UpdateByStorage() {
  if (const auto records = RecordsOf(*ParentPlayer, Store().my_formation_info_arr, Store().dict_formation_info_arr)) {
    UpdateByStorage(*records);
  }
  // The lookup by player id serves other players, and also the owner while the own record is
  // empty.
  const Ref<constellation_info> mine = OwnsMyRecords(*ParentPlayer) ? Store().my_constellation_info : nullptr;
  UpdateConstellation(mine ? mine : Store().dict_constellation_info.Get(ParentPlayer->UID));
}

void StarFormationManager::UpdateByStorage(const RecordList<formation_info>& records) {
  // Formations missing from the new records go first. The others keep their objects, so references
  // held elsewhere stay current. An empty list removes them all, and the stat update below then
  // clears their bonuses.
  std::erase_if(formations_,
                [&](const auto& formation) { return !records.Find(&formation_info::formation_id, formation->Id); });
  for (const Ref<formation_info>& record : records) {
    Ref<StarFormation> formation = GetStarFormation(record->formation_id);
    if (!formation) formation = formations_.emplace_back(MakeRef<StarFormation>());
    formation->UpdateByStorage(*record);
  }
  UpdatePlayerStats();
}

void StarFormationManager::UpdatePlayerStats() {
  CharacterStats& stats = ParentPlayer->Stats();
  // The old bonuses must go before the new ones are added, or each update would stack on the last.
  stats.ClearAllModifiersBySource(StatModifierSource::StarFormation, false);
  for (const Ref<StarFormation>& formation : formations_) {
    for (const StarFormationAttribute& tier : formation->Attributes) {
      if (!tier.Active) continue;
      for (const auto& [type, amount] : tier.Stats) {
        AddFlatBonus(stats, static_cast<ActorStatType>(type),
                     static_cast<float>(amount * (formation->IsDouble ? 2 : 1)), StatModifierSource::StarFormation);
      }
    }
  }
  stats.UpdateAllStatModifiers();
}

void StarFormationManager::UpdateConstellation(const Ref<constellation_info>& record) {
  if (!record) return;
  CharacterStats& stats = ParentPlayer->Stats();
  stats.ClearAllModifiersBySource(StatModifierSource::Constellation, false);
  // The star count belongs to the constellation after the current one. With constellation 2 and
  // star 5 this gives (2 + 1) * 100 + 5 = 305, which takes in all stars of constellations 1 and 2
  // and those of 3 up to its fifth.
  const int lastStarId = (record->current_constellation + 1) * kStarIdsPerConstellation + record->current_star;
  for (const Ref<constellation_star_config>& star : Tables().dict_constellation_star_config) {
    // Stopping here relies on the table being in ascending order of id; a lower id after this
    // point would be missed. The loop below relies on the same order.
    if (star->id > lastStarId) break;
    AddFlatBonuses(stats, BonusesFor(*star, ParentPlayer->ClassType), StatModifierSource::Constellation);
  }
  for (const Ref<constellation_config>& constellation : Tables().dict_constellation_config) {
    // The current constellation's own bonus is included, as the test stops just past it.
    if (constellation->id > record->current_constellation) break;
    AddFlatBonuses(stats, constellation->attrib, StatModifierSource::Constellation);
  }
  stats.UpdateAllStatModifiers();
}

}  // namespace tavu
