/*
 * Registers the shop panels and the jumps that lead to them. A jump first leaves its tab in
 * TD::val, then either opens the shop or, for a tabbed shop that is already open and stays so,
 * switches its tab in place. Unlock, availability and guild checks decide whether it goes on.
 */
#include "ui/features/shop/shop_panels.h"

#include <algorithm>

#include "data/temp_data.h"
#include "data/wire/system_unlock.h"
#include "ui/features/common/helpers/jump_routes.h"
#include "ui/features/shop/shop_common.h"
#include "ui/framework/panel.h"

namespace tavu::UIFeatureCommon {
namespace {

using Jump = UIEnum_JumpType;
using Panel = UIPanelType;

constexpr int kChestTab = 2;
// The value itself is stored under kExchangeShopTypeKey, from 0 for diamonds to 4 for the guild,
// so reordering the names changes which kind a jump asks for.
enum ExchangeTab { kDiamondTab, kPetTab, kArenaTab, kMazeTab, kGuildTab };

void ClearForShop(std::initializer_list<Panel> shops) {
  CloseAll(shops);
  CloseAll(
      {Panel::EquipLvUp, Panel::EquipLvSectionUp, Panel::DetailEquip_Chara_S, Panel::SelectBuyCount, Panel::LevelInfo});
}

/// With `needClear`, `replaced` and the dialogs that led here close first.
void OpenShop(Panel shop, bool needClear, std::initializer_list<Panel> replaced) {
  // Checked before anything closes, so a jump to an unavailable shop leaves the current panels in
  // place.
  if (!CheckAvailable(shop)) return;
  if (needClear) ClearForShop(replaced);
  Follow({.closesEquipment = false, .panel = shop, .onTop = !needClear});
}

/// The same, but a shop that stays open only changes its tab.
void ShowShopTab(Panel shop, int tab, bool needClear, std::initializer_list<Panel> replaced) {
  // A shop that is itself in `replaced` is about to close, so switching its tab would be lost; it
  // is opened again instead.
  const bool closes = needClear && std::ranges::count(replaced, shop) > 0;
  const Ref<ITabbedShop> open = UIHub::GetFirstBinder<ITabbedShop>(shop);
  if (!open || closes) return OpenShop(shop, needClear, replaced);
  if (needClear) ClearForShop(replaced);
  open->SetTabIndex(tab);
}

void JumpToShop(Jump type, int tab, bool needClear) {
  // Stored before the checks, so a shop opened below can find its tab, and it stays set even if
  // the jump stops.
  TD::val.Set(kShopTabKey, tab);
  if (type == Jump::Purch) return ShowShopTab(Panel::RMBShop2, tab, needClear, {Panel::RMBShop, Panel::RMBShop2});
  if (type == Jump::RMB_ShopBuy) return OpenShop(Panel::RMBShop2, needClear, {Panel::RMBShop2, Panel::RMBShop});
  // Only the chest tab needs the unlock below; Purch and RMB_ShopBuy have returned by now,
  // whatever their tab.
  if (tab != kChestTab) return ShowShopTab(Panel::RMBShop, tab, needClear, {});
  if (!CheckUnlocked(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_RMB_CHEST)) return;
  if (type == Jump::ShopChest) return OpenShop(Panel::RMBShop, needClear, {Panel::RMBShop});
  ShowShopTab(Panel::RMBShop, tab, needClear, {Panel::RMBShop});
}

void JumpToExchange(ExchangeTab tab, int unlock, bool needClear) {
  TD::val.Set(kExchangeShopTypeKey, tab);
  // The diamond tab takes no unlock, which is why its jump passes 0.
  if (tab == kDiamondTab) return OpenShop(Panel::ExChangeShop, needClear, {Panel::RMBShop});
  // The guild tab asks for membership first; the other tabs go straight to the route with their
  // unlock.
  if (tab != kGuildTab || CheckInGuild()) Follow(InTown(unlock, Panel::ExChangeShop));
}

}  // namespace
}  // namespace tavu::UIFeatureCommon

namespace tavu {

void RegisterShop(UIHandler& handlers) {
  RegisterItemPropGood(handlers);
  RegisterPropBuy(handlers);
  RegisterShopGoodsDetail(handlers);
  RegisterRMBShop(handlers);
  RegisterMarket(handlers);
  RegisterExChangeShop(handlers);
  RegisterFashion(handlers);
  RegisterRecharge(handlers);
  using namespace UIFeatureCommon;
  using Jump = UIEnum_JumpType;
  using Panel = UIPanelType;
  AddJumpRoute(Jump::Marchet, [](int) {
    return JumpRoute{.unlock = ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_MARKET, .panel = Panel::MarketMain};
  });
  AddJumpRoute(Jump::First_Purchase, [](int) { return Over(Panel::FirstPurchase); });
  for (const Jump type : {Jump::Shop, Jump::Purch, Jump::RMB_ShopBuy}) {
    // Captures type by value, since the handler outlives the loop variable.
    AddJump(type, [type](int id, bool needClear) { JumpToShop(type, id, needClear); });
  }
  AddJump(Jump::ShopChest, [](int, bool needClear) { JumpToShop(Jump::ShopChest, kChestTab, needClear); });
  AddJump(Jump::ShopMain_Diamond, [](int, bool needClear) { JumpToExchange(kDiamondTab, 0, needClear); });
  AddJump(Jump::ShopMain_Pet,
          [](int, bool needClear) { JumpToExchange(kPetTab, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_PET, needClear); });
  AddJump(Jump::ShopMain_Arena,
          [](int, bool needClear) { JumpToExchange(kArenaTab, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_ARENA, needClear); });
  AddJump(Jump::ShopMain_Maze,
          [](int, bool needClear) { JumpToExchange(kMazeTab, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_MAZE, needClear); });
  AddJump(Jump::ShopMain_Guide, [](int, bool needClear) {
    JumpToExchange(kGuildTab, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_GUILD_CHAT, needClear);
  });
}

}  // namespace tavu
