/*
 * Registers the jump routes that lead to the equipment panels, with the melting shop's routes
 * built in ToMelting so that each tab carries its own unlock condition.
 */
#include "data/wire/system_unlock.h"
#include "ui/features/common/helpers/jump_routes.h"
#include "ui/features/equipment/equipment_panels.h"

namespace tavu::UIFeatureCommon {
namespace {

using Panel = UIPanelType;

// The order is the tab number, 0 to 3, passed on as Jump_MeltingShopID; reordering changes which
// tab a jump opens.
enum MeltingTab { kMelt, kMeltShop, kSuitCreate, kSuitUpgrade };

// A tab other than 0 or 1 asks for the suit unlock, including a number outside the enum.
JumpRoute ToMelting(int tab) {
  const int unlock = tab == kMelt       ? ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_MELTING
                     : tab == kMeltShop ? ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_MELTING_SHOP
                                        : ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_SUIT;
  return {.unlock = unlock, .parameters = {{"Jump_MeltingShopID", tab}}, .panel = Panel::MeltingShop};
}

}  // namespace
}  // namespace tavu::UIFeatureCommon

namespace tavu {

void RegisterEquipmentJumps() {
  using namespace UIFeatureCommon;
  using Jump = UIEnum_JumpType;
  using Panel = UIPanelType;
  // Here the jump's own parameter is the tab; the two suit jumps below ignore theirs and fix it.
  AddJumpRoute(Jump::MeltingShop, ToMelting);
  AddJumpRoute(Jump::SuitCreate, [](int) { return ToMelting(kSuitCreate); });
  AddJumpRoute(Jump::SuitUpgrade, [](int) { return ToMelting(kSuitUpgrade); });
  AddJumpRoute(Jump::StarArray, [](int) { return Over(Panel::StarArray); });
  AddJumpRoute(Jump::EquipJump, [](int) { return JumpRoute{.panel = Panel::EquipUpPower, .onTop = true}; });
  AddJumpRoute(Jump::Jewel_Jump, [](int) { return JumpRoute{.panel = Panel::JewelUpPower, .onTop = true}; });
}

}  // namespace tavu
