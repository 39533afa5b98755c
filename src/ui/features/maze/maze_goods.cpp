// The maze's goods: ItemMazeGood, a row of the maze shops that the buff shop and the camp shop list and buy; and
// MazeShop, a shop room, which sells the maze market's goods of that room.
#include "ui/features/maze/maze_goods.h"

#include <string>
#include <vector>

#include "data/conditions/data_get_helper.h"
#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/temp_data.h"
#include "engine/core/text.h"
#include "game/modes/game_root.h"
#include "game/modes/maze/game_mode_maze.h"
#include "game/modes/mode_types.h"
#include "game/player/items/item.h"
#include "game/player/items/item_manager.h"
#include "game/player/items/shop.h"
#include "game/rules/battle/battle_rules.h"
#include "game/rules/common/colors.h"
#include "game/rules/common/lookups.h"
#include "game/rules/maze/plunder_rules.h"
#include "net/protocol_manager.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/common/helpers/buy_item_info.h"
#include "ui/features/common/helpers/shared_keys.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/features/maze/maze_keys.h"
#include "ui/framework/panel.h"
#include "ui/framework/ui_notify_mgr.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu {
namespace {

constexpr MessageId kShopTitle{13097};

std::string Message(MessageId id) { return DataParserHelper::getMessage(id); }

// One shop row as a cell. Refresh parses the row's cost and award texts into the plain fields at
// the bottom, and the buying and detail methods work from those fields without parsing again.
class UIBinderItemMazeGood final : public ItemBinder<Ref<maze_shop_config>> {
 public:
  enum Slot {
    Img_Icon = 1,
    Img_IconOverLay = 2,
    Txt_Name = 3,
    Txt_Cost = 4,
    Img_CostIcon = 5,
    Img_Frame = 6,
    Img_Numbg = 7,
    Txt_Num = 8,
    Fx_buy = 9,
  };
  enum Event { BuyGood_ItemMazeGood = 1, DoSelect_ItemMazeGood = 2, ShowDetail_ItemMazeGood = 3 };

  void Refresh() override {
    good = data;
    if (!good) return;
    // The price is the first id and number pair of the cost text; further pairs are not read.
    if (const auto& costs = DataParserHelper::getIdAndNumsFromString(good->cost); !costs.empty()) {
      costId = costs.front().id;
      costNum = costs.front().num;
    }
    // The award text comes in two forms. If it parses into pairs, the first gives the id and the
    // count; otherwise the whole text is read as an id, so "2001" with no pairs becomes itemId
    // 2001 with itemCount 1.
    if (const auto& awards = DataParserHelper::getIdAndNumsFromString(good->award); !awards.empty()) {
      itemId = awards.front().id;
      itemCount = awards.front().num;
    } else {
      itemId = ParseInt(good->award, 0);
      itemCount = 1;
    }
    // Without an item the cell draws nothing, and Buy and ShowDetail return early on the same
    // null.
    item = ItemManager::CreateItem(itemId);
    if (!item) return;
    onUpdateImg(Img_CostIcon, UIFeatureCommon::GetItemIcon(costId));
    onUpdateTxt(Txt_Cost, costNum);
    onUpdateTxt(Txt_Name, item->Name);
    onUpdateImg(Img_Icon, item->IconName);
    onUpdateTxt(Txt_Num, itemCount);
    UIFeatureCommon::ReSizeNumberBg(insID, Img_Numbg, itemCount);
    onUpdateImg(Img_Frame, UIFeatureCommon::GetQualityImg(item->Quality.QualityType()));
    onUpdateState_ShowOrHide(Img_IconOverLay, !item->IconOverlayName.empty());
    if (!item->IconOverlayName.empty()) onUpdateImg(Img_IconOverLay, item->IconOverlayName);
  }

  // Buys in one of two ways after the balance check: a buff shop row is bought at once with a
  // request, while other rows are passed to the PropBuy panel.
  void Buy() {
    if (!good || !item) return;
    // Holding exactly the price is enough: with a cost of 50, a balance of 50 goes on and 49 stops
    // here. Diamonds get the shared money check, other currencies a tip naming what is short.
    if (DataGetHelper::GetConditionValue(costId) < costNum) {
      if (costId == ENUM_CONDITION_DIAMOND) {
        UIFeatureCommon::CheckCostMoneyEnough(ENUM_CONDITION_DIAMOND, costNum, false);
      } else {
        UIHudText_ValsChangeTip::Instance().Show(UIFeatureCommon::GetItemName(costId) +
                                                 Message(Messages::kNotEnoughOf));
      }
      return;
    }
    if (good->type == kBuffShop) {
      Protocol_character::MazeShopBuy(good->id, 1);
      ProtocolManager::SetHttpCallback(this, [this] { MazeShopBuyCallBack(); });
      return;
    }
    // The PropBuy panel gets its input through shared state, so buyItemInfo and the TD flag are
    // both set before the panel is loaded. The price travels in Money and unitPrice, and the Cost
    // of the new Goods is cleared.
    const Ref<BuyItemInfo> info = MakeRef<BuyItemInfo>();
    info->goods = MakeRef<Goods>();
    info->goods->Id = good->id;
    info->goods->item = item;
    info->goods->Cost.Clear();
    info->Money = ItemManager::CreateItem(costId);
    info->Prop = item;
    info->unitPrice = costNum;
    info->BuyType = good->batch;
    UIFeatureCommon::buyItemInfo = info;
    TD::val.Set(kBuyMazeGoodKey, 1);
    UIHub::LoadUI(UIPanelType::PropBuy);
  }

  // Hiding the effect before showing it lets it play afresh when the previous purchase has left it
  // switched on.
  void MazeShopBuyCallBack() {
    onUpdateState_ShowOrHide(Fx_buy, false);
    onUpdateState_ShowOrHide(Fx_buy, true);
    UIHudText_ValsChangeTip::Instance().Show(Message(Messages::kPurchased));
  }

  // In a buff shop row the award id is a buff id, so itemId is looked up among the buffs; if none
  // matches, no detail is broadcast.
  void ShowMazeBuff() const {
    if (!good || good->type != kBuffShop) return;
    if (const Ref<buff_config> buff = UIFeatureBattle::GetBuffConfigByBuffId(itemId))
      UINotifyMgr::Broadcast(Events::ShowBuffDetailMazeBuffShop, buff);
  }

  void HideMazeBuff() const {
    if (good && good->type == kBuffShop) UINotifyMgr::Broadcast(Events::HideBuffDetailMazeBuffShop);
  }

  void ShowDetail() const {
    if (!item) return;
    TD::val.Set(kItemDetailKey, item->Id);
    UIHub::LoadUI(UIPanelType::ShowItemDetail);
  }

  // The config row last bound by Refresh; its type decides between the buff shop's behaviour and
  // that of the other shops.
  Ref<maze_shop_config> good;
  int costId = 0, costNum = 0, itemId = 0, itemCount = 0;
  Ref<Item> item;
};

/// A shop room: the maze market's goods of this room.
class UIBinderMazeShop final : public ClosableBinder {
 public:
  enum Slot { Txt_MazeShopDes = 1, Lst_MazeShops = 2, Btn_Close1 = 3, Txt_Title = 4 };
  enum Event { Close_MazeShop = 1, Close1_MazeShop = 2 };

  // Takes the object type left under kObjectKey to find the room's description, then runs init
  // before handing over the list, since init is what fills goodsInRoom.
  void OnStart() override {
    onUpdateTxt(Txt_Title, kShopTitle);
    if (const auto object = UIFeaturePlunder::GetMazeObjectConfigByMazeObjectType(TD::val.Take(kObjectKey)))
      onUpdateTxt(Txt_MazeShopDes, object->title);
    onUpdateName(Btn_Close1, Messages::kOk);
    init();
    onUpdateLst(Lst_MazeShops, goodsInRoom);
  }

  // The shop object stays in the room while at least one of its goods has stock left. Once the
  // counts are all zero, closing the panel removes it from the maze.
  void OnEnd() override {
    for (const Ref<Goods>& goods : goodsInRoom) {
      if (goods->CountOnSell > 0) return;
    }
    if (GameRoot::ModeInSlot(GameModeType::MazeAdventure)) GameModeMazeAdventure::Instance().RemoveCenterObject(false);
  }

  // Runs at the start and again on ServerMarketBuy, so OnEnd judges the stock by the latest shop
  // data. The list is cleared first, or a second run would add the same goods twice.
  void init() {
    constexpr int kSlotsPerRoom = 100;
    mazeShop = ShopManager::Instance().GetShop<MazeShop>(ShopType::Maze);
    if (!mazeShop) return;
    const Ref<character_maze_info>& maze = DataStorage::Instance().my_character_maze_info;
    goodsInRoom.clear();
    for (const Ref<Goods>& goods : mazeShop->GoodsOnSell()) {
      // The goods id carries its room: integer division by 100 gives the room index, so ids 300 to
      // 399 belong to room 3 and 400 starts room 4. Without maze info no goods match.
      if (maze && goods->Id / kSlotsPerRoom == maze->current_index) goodsInRoom.push_back(goods);
    }
  }

  Ref<MazeShop> mazeShop;
  std::vector<Ref<Goods>> goodsInRoom;
};

// The buff detail is visible while the cell is held. Sliding off the cell hides it just as
// releasing does, so it cannot stay open when the finger lifts elsewhere.
void OnGoodPress(UIBinderItemMazeGood& cell, Btn_EvtTyp kind) {
  if (kind == Btn_EvtTyp::Pressed_MouseDown) cell.ShowMazeBuff();
  if (kind == Btn_EvtTyp::Pressed_MouseUp || kind == Btn_EvtTyp::Pressed_MouseOutSide) cell.HideMazeBuff();
}

}  // namespace

void RegisterMazeGoods(UIHandler& handlers) {
  using Cell = UIBinderItemMazeGood;
  using Shop = UIBinderMazeShop;
  handlers.Panel<Cell>(UIPanelType::ItemMazeGood)
      .On(Cell::BuyGood_ItemMazeGood, &Cell::Buy)
      .On(Cell::DoSelect_ItemMazeGood, OnGoodPress)
      .On(Cell::ShowDetail_ItemMazeGood, &Cell::ShowDetail);
  handlers.Panel<Shop>(UIPanelType::MazeShop)
      .OnClose(Shop::Close_MazeShop)
      .OnClose(Shop::Close1_MazeShop)
      .Listen(Events::ServerMarketBuy, &Shop::init);
}

}  // namespace tavu
