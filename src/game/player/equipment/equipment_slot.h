#pragma once

#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "game/player/equipment/equipment_set.h"
#include "game/player/equipment/slot_base.h"
#include "game/player/items/item.h"

namespace tavu {

struct equipslot_info;
struct equipslot_star_up_config;

struct JewelSlotEventArgs {
  EquipmentSlotType equipSlot = EquipmentSlotType::None;
  int Slot = 0;
  Ref<Jewel> jewel;
};

/// One socket of an equipment slot.
class JewelSlot : public SlotBase {
 public:
  /// Empty while it holds none.
  const Ref<Jewel>& jewel() const { return jewel_; }
  void SetJewel(const Ref<Jewel>& jewel);
  void Recycle();

  EquipmentSlotType EquipSlot = EquipmentSlotType::None;
  /// Its position, from 0.
  int SlotId = 0;
  Signal<const JewelSlotEventArgs&> OnEquip;

 private:
  Ref<Jewel> jewel_;
};

/// Where one kind of equipment is worn. The slot has a level, a star, jewels and a suit part of its own, which stay
/// when the item changes. The server decides every upgrade.
class EquipmentSlot final : public SlotBase, public Tracked {
 public:
  static constexpr int kJewelSlotCount = 4;

  /// The bonus of all levels up to this one.
  static float GetEquipmentSlotStat(CharacterClassType classType, EquipmentSlotType slotType, int level);
  /// What this one level adds.
  static float GetStatValue(CharacterClassType classType, EquipmentSlotType slotType, int level);
  /// The bonus of the sections passed below `grade`, which the slot's stat gets on top of its level bonus.
  static int GetSectionStat(CharacterClassType classType, EquipmentSlotType slotType, int grade);

  explicit EquipmentSlot(EquipmentSlotType slotType);

  /// Empty while nothing is worn.
  const Ref<Equipment>& equipment() const { return equipment_; }
  void SetEquipment(const Ref<Equipment>& equipment);
  int Level() const { return level_; }
  /// No higher than `LevelMax`.
  void SetLevel(int level);
  int LevelMax() const { return levelMax_; }
  void SetLevelMax(int levelMax);

  /// The bonuses of its level and sections, star and jewels. An empty slot has no level or section bonus.
  EquipmentStats& Stats();
  /// Empty for a slot whose level raises nothing.
  Ref<ActorAttribute> MainAttribute() { return Stats().CreateOrGetAttribute(StatType); }
  void UpdateStatValue();
  /// The power that `Stats` is worth. Finding that the local player's has changed broadcasts
  /// "game_equipment_slot_score_update" with the slot type.
  int SlotScore();

  const std::vector<Ref<JewelSlot>>& JewelSlots() const { return jewelSlots_; }
  /// Made on first use; empty outside 0 to 3.
  Ref<JewelSlot> GetJewelSlot(int slot);
  /// Whether that socket is shut and the local player is advanced enough to open it.
  bool CheckUnlockJewelSlot(int slot);

  /// Entry k is the price of level `Level() + 1 + k`; there are none at the cap.
  const std::vector<CostCollection>& LevelUpCost();
  /// The section it is in, from 0.
  int Grade() const { return grade_; }
  /// The price of passing its section; empty where the tables have none.
  const CostCollection& UpgradeCost() const { return upgradeCost_; }
  /// The price of the next socket.
  const CostCollection& JewelSlotUnlockCosts() const { return jewelSlotUnlockCosts_; }
  void UpgradeLevelupByPrototype() { levelUpCostsStale_ = true; }
  void UpdateJewelSlotByPrototype();

  void UpdateByStorage(const equipslot_info& info);
  void Recycle();

  Handle<Character> ParentChara;
  EquipmentSlotType SlotType = EquipmentSlotType::None;
  /// The stat that its level raises.
  ActorStatType StatType = ActorStatType::None;
  float LevelRatio = 0;
  float LevelMaxRatio = 0;
  EquipmentSet equipmentSet;
  /// The body part that shows while the slot is empty.
  std::string DefaultModelName;

  Signal<> OnLevelChange;
  Signal<> OnLevelMaxChange;
  Signal<EquipmentSlot&> OnEquipmentChange;
  Signal<EquipmentSlot&> OnEquipmentSlotUpdate;

 private:
  CharacterClassType WearerClass() const;
  void AddJewelBonuses();
  void UpdateStar(int star);
  void UpdateJewels(const equipslot_info& info);

  Ref<Equipment> equipment_;
  int level_ = 0;
  int levelMax_ = 10;
  Ref<EquipmentStats> stats_;
  int score_ = 0;
  bool scoreDirty_ = false;
  std::vector<Ref<JewelSlot>> jewelSlots_;
  CostCollection jewelSlotUnlockCosts_;
  int grade_ = 0;
  CostCollection upgradeCost_;
  std::vector<CostCollection> levelUpCosts_;
  /// The list is long and seldom read, so it is built on demand.
  bool levelUpCostsStale_ = false;
};

}  // namespace tavu
