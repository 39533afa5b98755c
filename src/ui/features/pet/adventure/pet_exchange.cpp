// PetExchange, ItemPet_InPetExchange and ItemPetInfo_InPetExchange: the goods that wish petals buy, and a full wish
// bar traded for a pet's shards or a bundle of wild shards.
#include "data/conditions/data_get_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/conditions/message_ids.h"
#include "data/prototype_storage.h"
#include "data/wire/pet_items.h"
#include "engine/gui/rect_transform.h"
#include "game/player/items/item.h"
#include "game/player/items/item_manager.h"
#include "game/player/items/item_quality.h"
#include "game/rules/common/colors.h"
#include "game/rules/common/lookups.h"
#include "game/rules/pet/roster.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/common/helpers/shared_keys.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/features/pet/adventure/wish_keys.h"
#include "ui/features/pet/pet_panels.h"
#include "ui/framework/panel.h"
#include "ui/widgets/lists/list_base.h"

namespace tavu {
namespace {

// Fills a shop panel with two lists, once, at its start: goods of one shop type, and exchanges
// given as plain pet ids, with 0 standing for the bundle. Each exchange cell passes its id on to
// an info cell inside it, which draws the pet or the bundle. The id is turned into an item id only
// when the player asks for the exchange. A successful purchase rewrites the tokens held, and a
// successful exchange makes the exchange cells redraw their info and decide again whether their
// button works.
constexpr int kExchangeGoods = 3;
constexpr MessageId kTokensHeld{9253};
constexpr MessageId kExchange{10305};
constexpr MessageId kOwned{208004};
constexpr MessageId kAskPet{10307};
constexpr MessageId kAskBundle{10308};
constexpr MessageId kShardsHeld{10326};

std::string Message(MessageId id) { return DataParserHelper::getMessage(id); }

using WishPanels::Setting;

class UIBinderPetExchange final : public UIBinder {
 public:
  enum Slot {
    Lst_Goods = 1,
    Txt_Title = 2,
    Img_Token = 3,
    Txt_TokensHeld = 4,
    Txt_Tokens = 5,
    Lst_Exchanges = 6,
    Obj_RoomPastGoods = 7,
  };
  enum Event { Close_PetExchange = 1 };

  // Goods are added to lst without clearing it, so this counts on running once for each binder.
  void OnStart() override {
    onUpdateTxt(Txt_Title, Messages::kPetsShop);
    for (const Ref<shop_config>& good : PrototypeStorage::Instance().dict_shop_config) {
      if (good->type == kExchangeGoods) lst.push_back(good);
    }
    // Has to come before UpdateCostCount, which uses CostId for both the amount and the icon.
    CostId = Setting().pet_wish_token;
    UpdateCostCount();
    onUpdateLst(Lst_Goods, lst);
    // The bundle, then every kind in the table's order.
    std::vector<int> exchanges{0};
    for (const Ref<pet_config>& kind : PrototypeStorage::Instance().dict_pet_config) exchanges.push_back(kind->id);
    // Each number becomes the data of one cell: with kinds 7 and 9 in the table, the list is 0, 7,
    // 9.
    onUpdateLst(Lst_Exchanges, exchanges);
  }

  // The goods' box is fitted here and not in OnStart, since it depends on the list's row height.
  // The exchanges' list is left at its own size.
  void OnListInited(int slot) override {
    if (slot == Lst_Goods) EndGoodsOnWholeRows();
  }

  /// The goods' box is as tall as the whole rows its room holds, and the room under the blossom takes the rest, so that
  /// no row stands cut over the foot's band on a taller screen and the band stays as tall as the wishes' page's.
  void EndGoodsOnWholeRows() {
    const Handle<ListBase> list = GetComponent<ListBase>(Lst_Goods);
    const Handle<gui::RectTransform> under = GetRect(Obj_RoomPastGoods);
    // A row height of zero gives no whole rows to count, so the box then keeps its size.
    if (list && under && list->itemHeight > 0) list->EndOnWholeLines(*under);
  }

  // Called at the start and after each successful purchase, which is when the tokens change.
  void UpdateCostCount() {
    onUpdateTxt(Txt_TokensHeld, kTokensHeld);
    onUpdateTxt(Txt_Tokens, DataGetHelper::GetConditionValue(CostId));
    onUpdateImg(Img_Token, UIFeatureCommon::GetItemIcon(CostId));
  }

  void OnBtnClose() override { UIHub::CloseUI(insID); }
  // Brings the wish panel back from OnEnd, not from the close button, so it doesn't depend on how
  // this panel was closed.
  void OnEnd() override { UIHub::ShowPanel(UIPanelType::WishFluore); }

  std::vector<Ref<shop_config>> lst;
  // The token's id, 0 until OnStart has read it from the settings.
  int CostId = 0;
};

// One exchange: a button and an info cell. The bundle has id 0 and shares the code with the pets,
// so each use of pet_id as a real pet is guarded by a test against 0.
class UIBinderItemPet_InPetExchange final : public ItemBinder<int> {
 public:
  enum Slot { Btn_Exchange = 1, Son_Info = 2 };
  enum Event { ToDetail_ItemPet_InPetExchange = 1, Exchange_ItemPet_InPetExchange = 2 };

  void Refresh() override {
    pet_id = data;
    onUpdateName(Btn_Exchange, kExchange);
    UpdatePets();
  }

  // Runs on each refresh and again after a successful exchange. The button ends in one of three
  // states: owned and disabled, exchangeable and enabled, or exchangeable but disabled until the
  // wish bar is full.
  void UpdatePets() {
    // The info cell counts the shards held, which an exchange has just changed.
    onUpdateSonItem(Son_Info, pet_id);
    // The bundle can't be owned, so it skips this test and depends on the wish bar alone.
    if (pet_id != 0 && UIFeaturePet::CheckHaveThisPet(pet_id)) {
      onUpdateName(Btn_Exchange, kOwned);
      onUpdateState(Btn_Exchange, UIStateType::Disable);
      return;
    }
    // Puts the usual name back, since a reused cell may still say that its pet is owned.
    onUpdateName(Btn_Exchange, kExchange);
    // Reaching the maximum is enough: with a maximum of 100, 99 leaves the button disabled, while
    // 100 and 120 enable it.
    const bool full =
        DataGetHelper::GetConditionValue(ENUM_CONDITION_PET_WISH_PROGRESS) >= Setting().pet_wish_progress_max;
    onUpdateState(Btn_Exchange, full ? UIStateType::Enable : UIStateType::Disable);
  }

  /// The disabled button is what keeps an early exchange from being asked.
  void DoExchange() {
    std::string text;
    // The bundle's item is the default; a pet replaces it below.
    int id = kWildShards;
    if (pet_id != 0) {
      const Ref<pet_config> kind = UIFeaturePet::GetPetConfigByPetId(pet_id);
      // A pet missing from the table leaves the name empty, but the question is still asked.
      text = Replace(Message(kAskPet), "%name%", kind ? kind->name : std::string());
      // The request takes an item id, so the pet's id is shifted by the base: with a base of 1000,
      // pet 7 would be asked for as 1007.
      id = pet_id + kPetItemBase;
    } else {
      text = Replace(Message(kAskBundle), "%num%", ToText(Setting().pet_wish_piece_count));
    }
    // The id is copied into the callback, so the request is for the exchange asked about even if
    // the cell is given other data while the dialog is open. Nothing is sent unless the player
    // confirms.
    UIHub::LoadCheckDialog_Notify(text, UIHub::ConfirmAndCancelButtons(),
                                  UIHub::OnConfirm([id] { Protocol_character::PetWishExchange(id); }));
  }

  // A pet opens the wish pages' own pet detail, the bundle the general item detail. Each panel has
  // its own key, which is set before the panel is loaded.
  void ToDetail() {
    if (pet_id != 0) {
      TD::val.Set(WishPanels::kDetailPet, pet_id);
      UIHub::LoadUI(UIPanelType::PetDetailInWishFluore);
      return;
    }
    TD::val.Set(kItemDetailKey, kWildShards);
    UIHub::LoadUI(UIPanelType::ShowItemDetail);
  }

  int pet_id = 0;
};

// Draws either a pet or the bundle, each in a container of its own.
class UIBinderItemPetInfo_InPetExchange final : public ItemBinder<int> {
 public:
  enum Slot {
    Con_Pet = 1,
    Img_PetFrame = 2,
    Img_PetIcon = 3,
    Txt_PetLevel = 4,
    Txt_PetName = 5,
    Con_Bundle = 6,
    Img_BundleFrame = 7,
    Img_BundleIcon = 8,
    Txt_BundleName = 9,
    Txt_BundleCount = 10,
    Img_BundleCountBg = 11,
    Txt_ShardsHeld = 12,
  };

  void Refresh() override {
    pet_id = data;
    // Both containers are hidden first and one is shown only after it has been filled. A reused
    // cell thus never shows both, and one whose pet or item can't be found stays blank.
    onUpdateState(Con_Pet, UIStateType::Hide);
    onUpdateState(Con_Bundle, UIStateType::Hide);
    if (pet_id != 0) {
      const Ref<pet_config> kind = UIFeaturePet::GetPetConfigByPetId(pet_id);
      if (!kind) return;
      onUpdateTxt(Txt_PetName, kind->name);
      onUpdateImg(Img_PetFrame, UIFeatureCommon::GetPetQualityImg(kind->rare));
      onUpdateImg(Img_PetIcon, kind->icon);
      // The level is a fixed 1 and isn't read from a pet the player has.
      onUpdateTxt(Txt_PetLevel, Message(Messages::kLevel) + "1");
      onUpdateState(Con_Pet, UIStateType::Show);
      return;
    }
    const Ref<Item> item = ItemManager::CreateItem(kWildShards);
    if (!item) return;
    onUpdateTxt(Txt_BundleName, item->Name);
    onUpdateImg(Img_BundleFrame, UIFeatureCommon::GetQualityImg(item->Quality.QualityType()));
    onUpdateImg(Img_BundleIcon, item->IconName);
    onUpdateTxt(Txt_BundleCount, Setting().pet_wish_piece_count);
    UIFeatureCommon::ReSizeNumberBg(insID, Img_BundleCountBg, Setting().pet_wish_piece_count);
    onUpdateState(Con_Bundle, UIStateType::Show);
    // The count of wild shards held is written for the bundle only; a pet's branch has returned
    // before this.
    onUpdateTxt(Txt_ShardsHeld,
                Replace(Message(kShardsHeld), "%num%", ToText(DataGetHelper::GetConditionValue(kWildShards))));
    // The item was made only to read its name, quality and icon, so it's given back after the last
    // of those reads. Using it below this line would break that.
    item->Recycle();
  }

  int pet_id = 0;
};

}  // namespace

// The success events are what keep the numbers right while the panel stays open: without them the
// tokens and the buttons would keep their state from before the purchase or exchange.
void RegisterPetExchange(UIHandler& handlers) {
  using Panel = UIBinderPetExchange;
  handlers.Panel<Panel>(UIPanelType::PetExchange)
      .OnClose(Panel::Close_PetExchange)
      .OnSuccess(Events::ServerShopBuy, &Panel::UpdateCostCount);
  using Cell = UIBinderItemPet_InPetExchange;
  handlers.Panel<Cell>(UIPanelType::ItemPet_InPetExchange)
      .On(Cell::ToDetail_ItemPet_InPetExchange, &Cell::ToDetail)
      .On(Cell::Exchange_ItemPet_InPetExchange, &Cell::DoExchange)
      .OnSuccess(Events::ServerPetWishExchange, &Cell::UpdatePets);
  handlers.Panel<UIBinderItemPetInfo_InPetExchange>(UIPanelType::ItemPetInfo_InPetExchange);
}

}  // namespace tavu
