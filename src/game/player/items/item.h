#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/player/equipment/equipment_stats.h"
#include "game/player/items/cost.h"
#include "game/player/items/item_quality.h"

namespace tavu {

class EquipmentSetCollection;
class ItemAsset;
class SceneObject;
struct item_info;

/// A place where an item can be had.
struct IncomeSource {
  /// The panel, numbered as the tables' jump targets are, and its argument.
  int Source = 0;
  int Value = 0;
};

/// Something that a player can own, be offered, pay or receive. `ItemManager` makes one from an id, and may then bind
/// it to a server record. Items are compared by identity.
class Item {
 public:
  Item() = default;
  Item(const Item&) = delete;
  Item& operator=(const Item&) = delete;
  virtual ~Item() = default;

  /// Does nothing for an unknown id.
  void InitById(int id);
  virtual void InitWithAsset(const ItemAsset& asset);
  /// Reads `Sources`.
  void UpdateByPrototype();
  virtual void UpdateByStorageData(const item_info& info);
  /// Leaves the uid, the owner and how it was obtained.
  virtual void CopyFrom(Item& other);
  /// Hands its stats back to their pools. The rest stays readable.
  virtual void Recycle() {}

  /// Its sprite, or the dummy icon.
  Ref<gui::Sprite> Icon() const;
  /// The template of its model; empty without one.
  Handle<SceneObject> Prefab() const;

  /// The id of its `item_config` row.
  int Id = 0;
  /// The id of its server record; 0 without one.
  int UId = 0;
  ItemType Type = ItemType::None;
  std::string Name;
  std::string Description;
  std::string IconName;
  std::string IconOverlayName;
  std::string PrefabName;
  ItemQuality Quality;
  /// `None` for every class.
  CharacterClassType ClassLimit = CharacterClassType::None;
  int ItemLevel = 0;
  int Stack = 0;
  int StackMax = 0;
  /// The selling price.
  int ItemValue = 0;
  int Diamond_cost = 0;
  std::string BuyLimit;
  std::vector<IncomeSource> Sources;

  int OwnerID = 0;
  /// Known only for the local player's items.
  Handle<Character> Owner;
  /// In the temporary bag: the income source that it came from.
  int ObtainSource = 0;
  int SourceValue = 0;
};

/// An item that carries bonuses.
class StatItem : public Item {
 public:
  /// Laid out on first use for its class, or else its owner's.
  EquipmentStats& Stats();
  void Recycle() override;

  /// That of its main attribute.
  ActorStatType StatType = ActorStatType::None;

 private:
  int WearerClass() const;

  Ref<EquipmentStats> stats_;
};

/// An item that is worn. `Stats` holds the extra stats that were rolled for it.
class Equipment : public StatItem {
 public:
  void InitWithAsset(const ItemAsset& asset) override;
  void UpdateByStorageData(const item_info& info) override;
  /// Copies neither the main attribute nor the score.
  void CopyFrom(Item& other) override;
  void Recycle() override;

  ActorAttribute& MainAttribute();
  /// Adds the extra stats of a text such as "(3,12)(5,8)".
  void SetupAttribute(std::string_view args);
  /// The extra stats in display order.
  std::vector<Ref<ActorAttribute>> ExtraAttributeString();

  /// The power that it is worth, kept until its owner's level changes.
  int Score();
  int CalculateScore();
  void ResetScore() { score_ = 0; }

  EquipmentSlotType Slot = EquipmentSlotType::None;
  /// The bone that it hangs from.
  std::string HelperName;

 private:
  Ref<ActorAttribute> mainAttribute_;
  int score_ = 0;
  int scoredAtLevel_ = 0;
};

/// A costume, worn over or in place of an equipment model.
class Dress final : public Equipment {
 public:
  void UpdateByStorageData(const item_info& info) override;
  void CopyFrom(Item& other) override;

  DressType dressType = DressType::None;
  /// The slot whose model it hides.
  EquipmentSlotType RelatedSlotType = EquipmentSlotType::None;
};

/// Adds one stat from a socket. The jewel one level up has the next id.
class Jewel final : public StatItem {
 public:
  void InitWithAsset(const ItemAsset& asset) override;
  void InitByPrototype(int id);
  void UpdateByStorageData(const item_info& info) override;

  /// Throws for a jewel that has no stat.
  ActorAttribute& MainAttribute() { return *Stats().CreateOrGetAttribute(StatType); }

  float AttributeValue = 0;
  int JewelLevel = 0;
  /// What making it takes: jewels of the level below, and gold.
  int UpgradeCount = 0;
  int UpgradeCost = 0;
};

class Currency final : public Item {
 public:
  int Value() const { return Stack; }
  void SetValue(int value) { Stack = value; }
};

/// A character's portrait.
class AvatarItem final : public Item {};

/// The recipe of a suit part.
class Recipe final : public Item {
 public:
  void InitWithAsset(const ItemAsset& asset) override;
  void InitByPrototype(int id);
  /// Empty if no suit has its id.
  Ref<EquipmentSetCollection> equipmentSet();

  CostCollection ForgeCost;
  EquipmentSlotType SlotType = EquipmentSlotType::None;

 private:
  Ref<EquipmentSetCollection> set_;
};

}  // namespace tavu
