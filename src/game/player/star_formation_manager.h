#pragma once

#include <string>
#include <vector>

#include "data/conditions/data_parser_helper.h"
#include "data/records/containers.h"
#include "engine/core/handle.h"

namespace tavu {

class Player;
struct constellation_info;
struct formation_config;
struct formation_info;

/// One tier of a formation.
struct StarFormationAttribute {
  int Id = 0;
  int FormationId = 0;
  /// The progress that unlocks it.
  int Level = 0;
  bool Active = false;
  /// Stat types and amounts.
  std::vector<id_and_num> Stats;
};

struct StarFormation {
  void InitByPrototype(const formation_config& row);
  void UpdateByStorage(const formation_info& record);

  /// 0 while it has no row.
  int Id = 0;
  std::string Name;
  /// Its bonuses count twice.
  bool IsDouble = false;
  std::vector<StarFormationAttribute> Attributes;
};

/// A player's star formations and constellations.
class StarFormationManager : public Tracked {
 public:
  const std::vector<Ref<StarFormation>>& StarFormations() const { return formations_; }
  Ref<StarFormation> GetStarFormation(int id) const;

  void RegisterServerEvents();
  void UnRegisterServerEvents();
  /// Takes the owner's records from the store.
  void UpdateByStorage();
  void UpdateByStorage(const RecordList<formation_info>& records);
  /// Replaces the constellations' bonuses; an empty record leaves them.
  void UpdateConstellation(const Ref<constellation_info>& record);
  /// Replaces the formations' bonuses.
  void UpdatePlayerStats();
  void Recycle() { formations_.clear(); }

  Handle<Player> ParentPlayer;

 private:
  std::vector<Ref<StarFormation>> formations_;
};

}  // namespace tavu
