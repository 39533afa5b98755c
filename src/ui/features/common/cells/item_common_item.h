#pragma once

#include <string>
#include <string_view>

#include "game/character/character_types.h"
#include "ui/framework/ui_binder.h"

namespace tavu {

/// In `TD::val`: set when a piece's detail opens from where it drops.
inline constexpr std::string_view kDropDetailKey = "EquipmentDropItemDetail";
/// In `TD::obj`: the piece whose detail the choice of pieces shows.
inline constexpr std::string_view kEquipmentDetailKey = "EquipmentItemDetail";
/// In `TD::val`: set when a jewel's detail opens on a socket's jewel.
inline constexpr std::string_view kSetJewelKey = "InventoryJewelEquiped";
/// In `TD::obj`: the jewel whose detail opens.
inline constexpr std::string_view kSelectedJewelKey = "InventorySelectedJewel";
/// In `TD::obj`: the item that isn't equipment whose detail opens.
inline constexpr std::string_view kPropsItemKey = "InventoryPropsItem";

class Equipment;
class EquipmentSlot;
class Item;
class Jewel;
struct BuyItemInfo;
struct Goods;
struct wing_config;

/// The cell behind nearly every item picture (docs/common-ui.md). It takes a `Ref` to an `Item`, an `item_info`, a
/// `Goods`, a `BuyItemInfo` or a `wing_config`, and fills whichever slots its template has.
class UIBinderItemCommonItem final : public UIBinder {
 public:
  using UIBinder::OnStart;
  void OnStart(const AnyValue& entry) override;
  void OnEnd() override;

  /// Empty for a wing.
  const Ref<Item>& item() const { return item_; }

  void ShowItemDetail();
  void EquipedJewelClick();
  void LookItemDetail(bool withOwnCount);
  void CheckRecipe4Make();
  void ShowGuildGoodsDetail();
  void OnToggleWing(bool isSelect, bool notify);
  void UpdateStar();

 private:
  void Resolve(const AnyValue& entry);
  void ShowItem();
  void ShowCounts();
  void ShowQuality();
  void ShowEquipment(const Ref<Equipment>& equipment);
  void ShowJewel(Jewel& jewel);
  void UpdateJewels();
  void UpdateSuitEquips(EquipmentSlotType slotType);
  void InitWing();
  void RemoveWingMarker();

  // These pass over a slot that the template lacks.
  template <class Value>
  void SetText(int slot, const Value& value);
  template <class Range>
  void SetList(int slot, const Range& values);
  void SetImage(int slot, const std::string& sprite);
  void SetVisible(int slot, bool visible);

  Ref<Item> item_;
  Ref<Goods> goods_;
  Ref<BuyItemInfo> info_;
  Ref<wing_config> wing_;
  /// The player's slot that holds the shown equipment.
  Ref<EquipmentSlot> equipSlot_;
  std::string elfNewkey_;
};

}  // namespace tavu
