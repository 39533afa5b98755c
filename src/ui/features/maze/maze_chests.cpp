// The maze's chests: MazeNeedKeyChest, a locked one opened with keys that can be bought; MazeNormalChest, an open one
// taken at a word; OpenMazeChest, what a locked one held; and MazeLootDetail, what a floor can yield.
#include "ui/features/maze/maze_chests.h"

#include <string>
#include <string_view>

#include "data/conditions/data_get_helper.h"
#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "data/temp_data.h"
#include "engine/core/text.h"
#include "game/actors/audio/audio_manager.h"
#include "game/modes/game_root.h"
#include "game/modes/maze/game_mode_maze.h"
#include "game/modes/mode_types.h"
#include "game/player/items/item.h"
#include "game/player/items/item_manager.h"
#include "game/player/items/shop.h"
#include "game/rules/common/colors.h"
#include "game/rules/maze/plunder_items.h"
#include "game/rules/maze/plunder_rules.h"
#include "net/protocol_manager.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/common/helpers/buy_item_info.h"
#include "ui/features/common/helpers/shared_keys.h"
#include "ui/features/maze/maze_keys.h"
#include "ui/features/maze/select_maze.h"
#include "ui/framework/panel.h"
#include "ui/framework/ui_hub.h"
#include "ui/modules/guide/module_guide.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu {
namespace {

constexpr MessageId kKeysHeld{10253}, kCopperWords{9294}, kSealedWords{9295};
constexpr MessageId kOpenedTitle{13100}, kHeld{10180}, kOpenedWords{10181};
constexpr int kOpenSound = 700502, kOpenedSound = 700503;

std::string Message(MessageId id) { return DataParserHelper::getMessage(id); }

// Null when the player has no maze, and also when the store has no room under the current index,
// so callers test the result before they read its loot.
Ref<maze_room_info> CurrentRoom() {
  const DataStorage& store = DataStorage::Instance();
  const Ref<character_maze_info>& maze = store.my_character_maze_info;
  return maze ? store.dict_maze_room_info.Get(maze->current_index) : nullptr;
}

// The index sent with a loot request; 0 stands in when there is no maze.
int CurrentIndex() {
  const Ref<character_maze_info>& maze = DataStorage::Instance().my_character_maze_info;
  return maze ? maze->current_index : 0;
}

// The mode's instance is touched only while the maze adventure holds its slot, so a panel that
// ends after the mode has gone does nothing here.
void AllowControl(bool allowed) {
  if (GameRoot::ModeInSlot(GameModeType::MazeAdventure)) GameModeMazeAdventure::Instance().ActiveControl(allowed);
}

// Takes the looted chest out of the room, under the same check on the mode as AllowControl.
void RemoveCenterObject() {
  if (GameRoot::ModeInSlot(GameModeType::MazeAdventure)) GameModeMazeAdventure::Instance().RemoveCenterObject(false);
}

int TakeObjectType() { return TD::val.Take(kObjectKey); }

/// A locked chest: the key it wants, how many the player holds, and the way to buy more.
class UIBinderMazeNeedKeyChest final : public UIBinder {
 public:
  enum Slot {
    Img_Icon = 1,
    Txt_ChestDes = 2,
    Img_KeyFrame = 3,
    Img_KeyIcon = 4,
    Txt_KeyName = 5,
    Txt_OwnKeyCount = 6,
    Img_HaveKey = 7,
    Img_NoKey = 8,
    Btn_Open = 9,
    Img_Overlay = 10,
    Txt_ChestDes1 = 11,
  };
  enum Event { Close_MazeNeedKeyChest = 1, OpenChest_MazeNeedKeyChest = 2, BuyKey_MazeNeedKeyChest = 3 };

  // Works in two steps: the object's config gives the chest's look and words, then the current
  // room's loot config gives the key it costs. UpdateKeyCount comes last, since it needs CostId.
  void OnStart() override {
    AudioManager::Instance().PlayUISE(kOpenSound);
    AllowControl(false);
    // Without the key in TD::val, ObectType keeps the value it had.
    if (TD::val.Contains(kObjectKey)) ObectType = TakeObjectType();
    if (const Ref<maze_object_config> object = UIFeaturePlunder::GetMazeObjectConfigByMazeObjectType(ObectType)) {
      onUpdateName(Btn_Open, object->msg_button);
      onUpdateImg(Img_Icon, object->icon);
      onUpdateTxt(Txt_ChestDes, object->description);
      // Only types 13 and 19 have a second line of words; the others get an empty text, which
      // clears what the label held.
      onUpdateTxt(Txt_ChestDes1, ObectType == 13   ? Message(kCopperWords)
                                 : ObectType == 19 ? Message(kSealedWords)
                                                   : std::string());
    }
    if (const Ref<maze_room_info> room = CurrentRoom()) {
      const Ref<maze_loot_config> loot = PrototypeStorage::Instance().dict_maze_loot_config.Get(room->loot_id);
      // A room without a loot config, or with an empty cost, leaves CostId and CostNum as they
      // are, 0 in a new binder.
      if (loot && !loot->cost.empty()) {
        const auto& costs = DataParserHelper::getIdAndNumsFromString(loot->cost);
        if (!costs.empty()) {
          // Only the first id and number of the cost are used, so a chest asks for one kind of
          // key.
          CostId = costs.front().id;
          CostNum = costs.front().num;
        }
      }
    }
    const Ref<Item> key = ItemManager::CreateItem(CostId);
    // With no such item there is no name, icon or count to show, and the key's part of the panel
    // is left as it is.
    if (!key) return;
    onUpdateImg(Img_KeyFrame, UIFeatureCommon::GetQualityImg(key->Quality.QualityType()));
    onUpdateImg(Img_KeyIcon, key->IconName);
    onUpdateTxt(Txt_KeyName, key->Name);
    // The overlay is hidden for a key that has none, and its image is set only when there is a
    // name to load.
    onUpdateState_ShowOrHide(Img_Overlay, !key->IconOverlayName.empty());
    if (!key->IconOverlayName.empty()) onUpdateImg(Img_Overlay, key->IconOverlayName);
    CostName = key->Name;
    UpdateKeyCount();
  }

  void OnBtnClose() override {
    Close();
    AllowControl(true);
  }
  // Control is given back here as well as in OnBtnClose, so the player is not left stuck when the
  // panel ends some other way.
  void OnEnd() override { AllowControl(true); }

  // Also runs after a purchase, which is why the held number is read afresh and not kept from
  // OnStart.
  void UpdateKeyCount() {
    OwnNum = DataGetHelper::GetConditionValue(CostId);
    const std::string count = Replace(Message(kKeysHeld), "%num%", ToText(OwnNum));
    // One key is enough for the held look. With none, the count takes the colour for too few and
    // Img_NoKey replaces Img_HaveKey.
    onUpdateTxt(Txt_OwnKeyCount,
                OwnNum < 1 ? UIFeatureColor::NotEnoughItems(count) : UIFeatureColor::EnoughItems(count));
    onUpdateState_ShowOrHide(Img_HaveKey, OwnNum >= 1);
    onUpdateState_ShowOrHide(Img_NoKey, OwnNum < 1);
  }

  // Compares with CostNum, not with one: at a cost of 2 and one key held, the player gets the tip
  // and no request is sent.
  void OpenChest() {
    if (OwnNum < CostNum) {
      UIHudText_ValsChangeTip::Instance().Show(CostName + Message(Messages::kNotEnoughOf));
      return;
    }
    Protocol_character::MazeRoomLoot(CurrentIndex());
    ProtocolManager::SetHttpCallback(this, [this] { MazeRoomLootCallBack(); });
  }

  // Runs on the server's reply, so the chest leaves the room only once its loot has been granted.
  void MazeRoomLootCallBack() {
    // OnStart took the type out of TD::val for this panel, so it is set again, before the load,
    // for OpenMazeChest to take in its turn.
    TD::val.Set(kObjectKey, ObectType);
    UIHub::LoadUI(UIPanelType::OpenMazeChest);
    RemoveCenterObject();
    OnBtnClose();
  }

  // Builds the offer that the PropBuy panel shows: the key as goods, diamonds as money. The panel
  // stays open beneath it, and UpdateKeyCount picks up the new keys when the purchase succeeds.
  void BuyKey() {
    const Ref<BuyItemInfo> info = MakeRef<BuyItemInfo>();
    info->goods = MakeRef<Goods>();
    info->goods->Id = CostId;
    info->goods->item = ItemManager::CreateItem(CostId);
    info->goods->Cost.Clear();
    info->Money = ItemManager::CreateItem(ENUM_CONDITION_DIAMOND);
    info->Prop = ItemManager::CreateItem(CostId);
    // The price for one key in diamonds comes from the item itself; it is 0 when the item could
    // not be made.
    info->unitPrice = info->goods->item ? info->goods->item->Diamond_cost : 0;
    info->BuyType = kMovableSlider;
    // The offer travels through this shared field, so it and the key in TD::val must both be set
    // before PropBuy is loaded.
    UIFeatureCommon::buyItemInfo = info;
    TD::val.Set(kBuyNormalItemKey, 1);
    UIHub::LoadUI(UIPanelType::PropBuy);
  }

  // The key's item id and the number of them the chest takes, both from the room's loot config.
  int CostId = 0;
  int CostNum = 0;
  // Keys held at the last UpdateKeyCount; OpenChest relies on it and does not count again.
  int OwnNum = 0;
  std::string CostName;
  int ObectType = 0;
};

/// An open chest: what lies in it, taken at a word.
class UIBinderMazeNormalChest final : public ClosableBinder {
 public:
  enum Slot { Img_Icon = 1, Txt_ChestDes = 2, Txt_AwardTitle = 3, Lst_Awards = 4, Btn_MakeSure = 5 };
  enum Event { Close_MazeNormalChest = 1, MakeSure_MazeNormalChest = 2 };

  void OnStart() override {
    AudioManager::Instance().PlayUISE(kOpenSound);
    AllowControl(false);
    onUpdateName(Btn_MakeSure, Messages::kConfirm);
    onUpdateTxt(Txt_AwardTitle, Messages::kAwards);
    // The type is taken even if no config matches it; in that case the picture, words and awards
    // stay unset, but the player can still confirm.
    const Ref<maze_object_config> object = UIFeaturePlunder::GetMazeObjectConfigByMazeObjectType(TakeObjectType());
    if (!object) return;
    onUpdateImg(Img_Icon, object->icon);
    onUpdateTxt(Txt_ChestDes, object->msg_opened);
    if (const Ref<maze_room_info> room = CurrentRoom())
      onUpdateLst(Lst_Awards, UIFeaturePlunder::GetItemsByIdAndNumString(room->loot));
  }

  void OnEnd() override { AllowControl(true); }

  // The panel stays open until the reply comes. Only then does the chest leave the room and the
  // panel close, so a request that gets no reply leaves both in place.
  void OnBtnConfirm() {
    Protocol_character::MazeRoomLoot(CurrentIndex());
    ProtocolManager::SetHttpCallback(this, [this] {
      RemoveCenterObject();
      OnBtnClose();
    });
  }
};

// How an opened chest looks, by object type. The icon is the name of the closed picture, and the
// open one adds a suffix to it.
struct OpenedLook {
  int type;
  MessageId name;
  std::string_view icon;
};
constexpr OpenedLook kOpenedLooks[] = {{11, MessageId{10177}, "UI_Icon_Plunder_gift_01"},
                                       {12, MessageId{10178}, "UI_Icon_Plunder_gift_02"},
                                       {13, MessageId{10179}, "UI_Icon_Plunder_gift_03"},
                                       {19, MessageId{15011}, "UI_Icon_Plunder_gift_04"}};

/// A locked chest once opened, and what it held.
class UIBinderOpenMazeChest final : public UIBinder {
 public:
  enum Slot {
    Btn_MakeSure = 1,
    Txt_ChestName = 2,
    Img_ChestIcon = 3,
    Txt_AwardTitle = 4,
    Lst_Items = 5,
    Txt_Des = 6,
    Img_ChestCloseIcon = 7,
    Txt_Title = 8,
  };
  enum Event { Close_OpenMazeChest = 1, Close1_OpenMazeChest = 2 };

  void OnStart() override {
    onUpdateTxt(Txt_Title, kOpenedTitle);
    AudioManager::Instance().PlayUISE(kOpenedSound);
    onUpdateName(Btn_MakeSure, Messages::kConfirm);
    onUpdateTxt(Txt_AwardTitle, kHeld);
    onUpdateTxt(Txt_Des, kOpenedWords);
    ObectType = TakeObjectType();
    const Ref<maze_object_config> object = UIFeaturePlunder::GetMazeObjectConfigByMazeObjectType(ObectType);
    if (!object) return;
    // The types in the table differ, so at most one entry matches. A type not listed leaves the
    // name and both pictures untouched.
    for (const OpenedLook& look : kOpenedLooks) {
      if (look.type != object->type) continue;
      onUpdateTxt(Txt_ChestName, look.name);
      // Type 13, for example, shows UI_Icon_Plunder_gift_03_Open as the open chest and
      // UI_Icon_Plunder_gift_03 as the closed one.
      onUpdateImg(Img_ChestIcon, std::string(look.icon) + "_Open");
      onUpdateImg(Img_ChestCloseIcon, std::string(look.icon));
    }
    // The awards come from the current room's loot, not from the caller, so the player must still
    // be in the room that was looted.
    if (const Ref<maze_room_info> room = CurrentRoom())
      onUpdateLst(Lst_Items, UIFeaturePlunder::GetItemsByIdAndNumString(room->loot));
  }

  void OnBtnClose() override {
    Close();
    // A guide lesson may be waiting on this button, so it is told once the panel is closed; with
    // no guide module there is nothing to tell.
    if (const Handle<Module_Guide> guide = Module_Guide::Instance()) guide->GoNext("OpenMazeChest", "Btn_MakeSure");
  }

  int ObectType = 0;
};

/// What a floor of the maze can yield.
class UIBinderMazeLootDetail final : public ClosableBinder {
 public:
  enum Slot { Lst_Awards = 1, Btn_MakeSure = 2 };
  enum Event { Close_MazeLootDetail = 1, Close1_MazeLootDetail = 2 };

  void OnStart() override {
    onUpdateName(Btn_MakeSure, Messages::kConfirm);
    // Without a floor to show, the panel keeps just its button: no awards are listed and the
    // window under it is not covered.
    if (!TD::val.Contains(kLootDetailFloorKey)) return;
    const int level = TD::val.Take(kLootDetailFloorKey);
    if (const Ref<maze_map_config> floor = UIFeaturePlunder::GetMazeMapConfigByFloor(level))
      onUpdateLst(Lst_Awards, UIFeaturePlunder::GetItemsByIds(floor->loot_display));
    // The floors' window under it is taller: its ribbon and Reset would show dimmed round it. Covered whole, it is
    // dimmed once.
    if (const Handle<UIHolder> holder = UIHub::GetHolder(insID))
      UIHub::CoverWindowUnder(*holder, UIHub::DimUnder::Once);
  }
};

}  // namespace

void RegisterMazeChests(UIHandler& handlers) {
  using Locked = UIBinderMazeNeedKeyChest;
  using Open = UIBinderMazeNormalChest;
  using Opened = UIBinderOpenMazeChest;
  using Loot = UIBinderMazeLootDetail;
  // Closing goes to this binder's own OnBtnClose, which gives control back. A successful item
  // purchase recounts the keys, so one bought through PropBuy shows at once.
  handlers.Panel<Locked>(UIPanelType::MazeNeedKeyChest)
      .On(Locked::Close_MazeNeedKeyChest, &Locked::OnBtnClose)
      .On(Locked::OpenChest_MazeNeedKeyChest, &Locked::OpenChest)
      .On(Locked::BuyKey_MazeNeedKeyChest, &Locked::BuyKey)
      .OnSuccess(Events::ServerItemBuy, &Locked::UpdateKeyCount);
  handlers.Panel<Open>(UIPanelType::MazeNormalChest)
      .On(Open::Close_MazeNormalChest, &Open::OnBtnClose)
      .On(Open::MakeSure_MazeNormalChest, &Open::OnBtnConfirm);
  // Both events go to OnBtnClose, so the guide is told whichever of them closes the panel.
  handlers.Panel<Opened>(UIPanelType::OpenMazeChest)
      .On(Opened::Close_OpenMazeChest, &Opened::OnBtnClose)
      .On(Opened::Close1_OpenMazeChest, &Opened::OnBtnClose);
  handlers.Panel<Loot>(UIPanelType::MazeLootDetail)
      .OnClose(Loot::Close_MazeLootDetail)
      .OnClose(Loot::Close1_MazeLootDetail);
}

}  // namespace tavu
