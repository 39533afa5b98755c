#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "data/databases/database.h"
#include "game/character/stats/stat_config.h"
#include "game/player/equipment/equipment_stats.h"

namespace tavu {

struct enchant_config;
struct suit_config;

/// The suit part that one slot carries.
struct EquipmentSet {
  void UpdateByStorage(const enchant_config& row);
  void Setup(int suitId, EquipmentSlotType type) {
    SetCollectionId = suitId;
    SlotType = type;
  }

  /// Those of its enchantment, if it was set from one.
  int Id = 0;
  std::string Name;
  EquipmentSlotType SlotType = EquipmentSlotType::None;
  /// The suit; 0 for none.
  int SetCollectionId = 0;
};

/// A suit as a recipe shows it.
class EquipmentSetAsset final : public BaseDatabaseAsset {
  TAVU_REFLECTED(EquipmentSetAsset);

  /// One for each tier.
  std::vector<Ref<AttributeSimpleAsset>> Attributes;
};

/// One suit of one character: its worn parts, its tiers at the suit level and the bonus that they add up to.
class EquipmentSetCollection {
 public:
  void InitWithAsset(const EquipmentSetAsset& asset);
  void InitByPrototype(int id);

  /// The wearer's suit level, if there is a wearer.
  int Level() const;
  /// Takes that level's tiers, if it has a row.
  void SetLevel(int level);
  const std::map<int, Ref<suit_config>>& Configs() const { return configs_; }

  /// At most one for each slot.
  const std::vector<EquipmentSet>& Sets() const { return sets_; }
  void AddEquipmentSet(const EquipmentSet& part);
  /// Entry k is what the part after the first k adds.
  const std::vector<Ref<EquipmentStats>>& Attributes() const { return attributes_; }
  /// The sum of the tiers reached. Never empty.
  const Ref<EquipmentStats>& Stats() const { return stats_; }
  void UpdateStats();

  /// Takes all parts off.
  void Reset();
  void Recycle();

  Handle<Character> ParentChara;
  /// The suit.
  int Id = 0;
  std::string Name;
  /// How many parts the suit has.
  int CollectionMax = 0;

 private:
  void UpdateByConfig(const suit_config& row);
  void SetupAttribute(std::string_view effect);
  EquipmentStats& AddTier();
  void ClearAttributes();

  std::vector<EquipmentSet> sets_;
  std::vector<Ref<EquipmentStats>> attributes_;
  Ref<EquipmentStats> stats_ = MakeRef<EquipmentStats>();
  std::map<int, Ref<suit_config>> configs_;
  int level_ = 0;
};

class EquipmentSetDatabase final : public BaseDatabase<EquipmentSetAsset> {
 public:
  static constexpr std::string_view kFileName = "EquipmentSetDatabase";
  static EquipmentSetDatabase& Instance() { return DatabaseManager::Instance().Get<EquipmentSetDatabase>(); }

  void UpdateByPrototype() override;
  /// Empty, with a log, for an unknown id.
  Ref<EquipmentSetCollection> CreateEquipmentSetInstance(int id) const;
};

}  // namespace tavu
