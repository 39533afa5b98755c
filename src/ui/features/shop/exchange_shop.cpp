// The shops where feature currencies are exchanged for goods, a tab each.
#include "data/conditions/message_ids.h"
#include "data/prototype_storage.h"
#include "game/rules/common/lookups.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/features/common/root/markers.h"
#include "ui/features/shop/shop_common.h"
#include "ui/features/shop/shop_panels.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

enum Slot {
  Txt_Title = 1,
  Con_Diamond = 2,
  Lst_Diamond = 3,
  Con_Pet = 4,
  Lst_Pet = 5,
  Tabs_Main = 22,
  Txt_TabLabels = 23,  // To 27.
  Txt_Currency = 28,
  Img_Currency = 29,
  Txt_Held = 30,
  Con_GuildLock = 31,
  Txt_GuildLock = 32,
  Con_MazeLock = 33,
  Txt_MazeLock = 34,
  Con_ArenaLock = 35,
  Txt_ArenaLock = 36,
  Con_PetLock = 37,
  Txt_PetLock = 38,
  Btn_Close = 40,
};
enum Event { Close_ExChangeShop = 1, CheckMainMenu_ExChangeShop = 2 };

enum Tab { kDiamondTab, kPetTab, kArenaTab, kMazeTab, kGuildTab, kTabs };

constexpr int kFirstTabLabel = 9220;
constexpr int kDiamondGoods = 1, kPetGoods = 3;
constexpr int kGuildContribution = 214, kArenaCoin = 6;

/// A tab's lock, and the cell of other groups' goods that its list needs.
struct TabLock {
  int unlock;
  int container;
  int text;
};
constexpr TabLock kLocks[] = {{3, Con_PetLock, Txt_PetLock},
                              {9, Con_ArenaLock, Txt_ArenaLock},
                              {52, Con_MazeLock, Txt_MazeLock},
                              {45, Con_GuildLock, Txt_GuildLock}};

std::vector<Ref<shop_config>> GoodsOfType(int type) {
  std::vector<Ref<shop_config>> goods;
  for (const Ref<shop_config>& row : PrototypeStorage::Instance().dict_shop_config) {
    if (row->type == type) goods.push_back(row);
  }
  return goods;
}

class UIBinderExChangeShop final : public UIBinder {
 public:
  void OnStart() override {
    onUpdateTxt(Txt_Title, MessageId{9219});
    std::vector<std::string> labels;
    for (int tab = 0; tab < kTabs; ++tab) {
      labels.push_back(DataParserHelper::getMessage(kFirstTabLabel + tab));
      onUpdateTxt(Txt_TabLabels + tab, labels.back());
    }
    onUpdateGroupNames(Tabs_Main, labels);
    onUpdateTxt(Txt_Currency, MessageId{4418});
    onUpdateName(Btn_Close, Messages::kBack);
    for (const TabLock& lock : kLocks) UIFeatureUnlock::Add(lock.unlock, insID, lock.container, lock.text, -1);
    MainTabIndex = TD::val.Take("Jump_ExChangeShopTypeID", 0);
    lst = GoodsOfType(kDiamondGoods);
    onUpdateLst(Lst_Diamond, lst);
    petgoodslst = GoodsOfType(kPetGoods);
    onUpdateLst(Lst_Pet, petgoodslst);
    onUpdateGroupIdx(Tabs_Main, MainTabIndex);
    CheckMainMenu(MainTabIndex);
  }

  void OnBtnClose() override { Close(); }

  void CheckMainMenu(int index) {
    // The arena's, the maze's and the guild's goods are sold by their own cells, which this version lacks.
    if (index >= kArenaTab && !UIFeatureCommon::CheckAvailable(CellOf(index))) {
      onUpdateGroupIdx(Tabs_Main, MainTabIndex);
      return;
    }
    MainTabIndex = index;
    for (const int slot : {Con_Diamond, Con_Pet}) onUpdateState(slot, UIStateType::Hide);
    if (index == kDiamondTab) {
      onUpdateState(Con_Diamond, UIStateType::Show);
      CostId = kDiamond;
    } else if (index == kPetTab) {
      onUpdateState(Con_Pet, UIStateType::Show);
      CostId = PrototypeStorage::Instance().s_pet_setting->pet_wish_token;
    } else if (index == kArenaTab) {
      CostId = kArenaCoin;
    } else if (index == kGuildTab) {
      CostId = kGuildContribution;
    }
    UpdatCostCount();
  }

  void UpdatCostCount() {
    onUpdateImg(Img_Currency, UIFeatureCommon::GetItemIcon(CostId));
    onUpdateTxt(Txt_Held, std::max(0, UIFeatureCommon::GetItemCount(CostId)));
  }

  int MainTabIndex = 0;
  int CostId = kDiamond;
  std::vector<Ref<shop_config>> lst;
  std::vector<Ref<shop_config>> petgoodslst;

 private:
  static UIPanelType CellOf(int tab) {
    switch (tab) {
      case kArenaTab:
        return UIPanelType::ItemGoodRune_InArenaShop;
      case kMazeTab:
        return UIPanelType::ItemMazeGood;
      default:
        return UIPanelType::ItemGuildShop;
    }
  }
};

void UpdatCostCount(UIBinderExChangeShop& shop) { shop.UpdatCostCount(); }

}  // namespace

void RegisterExChangeShop(UIHandler& handlers) {
  using Panel = UIBinderExChangeShop;
  handlers.Panel<Panel>(UIPanelType::ExChangeShop)
      .On(Close_ExChangeShop, &Panel::OnBtnClose)
      .On(CheckMainMenu_ExChangeShop, &Panel::CheckMainMenu)
      .OnSuccess(Events::ServerShopBuy, UpdatCostCount)
      .OnSuccess(Events::ServerMazeShopBuy, UpdatCostCount)
      .OnSuccess(Events::ServerArenaBuyRuneReel, UpdatCostCount)
      .OnSuccess(Events::ServerArenaBuyEnchant, UpdatCostCount);
}

}  // namespace tavu
