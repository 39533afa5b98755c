// The buff camp, MazeBuff: two blessings on offer, the one carried and the time it has left, a fresh pair for
// diamonds; and its shop, MazeBuffShop, which sells blessings for maze stars.
#include "ui/features/maze/maze_buff.h"

#include <string>
#include <vector>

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
#include "game/rules/battle/battle_rules.h"
#include "game/rules/common/lookups.h"
#include "game/rules/guide_state.h"
#include "game/rules/maze/plunder_rules.h"
#include "game/rules/maze/room_rules.h"
#include "net/protocol_manager.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/features/maze/maze_goods.h"
#include "ui/features/maze/maze_keys.h"
#include "ui/framework/panel.h"
#include "ui/modules/guide/module_guide.h"

namespace tavu {
namespace {

constexpr MessageId kCurrentTitle{10162}, kToShop{10163};
constexpr MessageId kTitle{13088}, kShopTitle{13089};
constexpr int kTakeSound = 700505;
constexpr int kBuffLesson = 14;

// Does nothing unless the maze mode is in its slot, since only then is there a maze to control.
void AllowControl(bool allowed) {
  if (GameRoot::ModeInSlot(GameModeType::MazeAdventure)) GameModeMazeAdventure::Instance().ActiveControl(allowed);
}

// Moves the guide on to the given panel and button, but only while the buff lesson is not
// completed. Once it is, or with no guide present, the calls have no effect.
void GuideStep(std::string_view panel, std::string_view button) {
  const Handle<Module_Guide> guide = Module_Guide::Instance();
  if (guide && !GuideState::HasCompleted(kBuffLesson)) guide->GoNext(panel, button);
}

// The index sent along when a blessing is chosen; 0 stands in when there is no maze data.
int CurrentIndex() {
  const Ref<character_maze_info>& maze = DataStorage::Instance().my_character_maze_info;
  return maze ? maze->current_index : 0;
}

// Shows the pair from the maze data and the blessing carried. UpdateBuffStatus fills buffs, and
// taking or pressing picks from it by index. Choosing one only sets UsedBuff once the reply is in;
// the maze object itself is triggered when the panel closes.
class UIBinderMazeBuff final : public UIBinder {
 public:
  enum Slot {
    Txt_SubTitle = 1,
    Img_Buff1 = 2,
    Txt_Buff1Name = 3,
    Img_Buff2 = 4,
    Txt_Buff2Name = 5,
    Txt_CurrentBufTitle = 6,
    Con_CurrentBuff = 7,
    Img_CurrentBuffIcon = 8,
    Txt_CurrentBuffName = 9,
    Txt_CurrentBuffLeftTime = 10,
    Txt_CurrentBufDes = 11,
    Txt_NoCurrentBuff = 12,
    Btn_Receive1 = 13,
    Btn_Receive2 = 14,
    Btn_ToBuffShop = 15,
    Btn_Close1 = 16,
    Btn_Refresh = 17,
    Txt_RefreshCostNum = 18,
    Con_PressedBuffDetail = 19,
    Txt_PressedBuffName = 20,
    Txt_PressedBuffDes = 21,
    Txt_Title = 22,
  };
  // The two close events differ: Close_MazeBuff also moves the guide on, while Close1_MazeBuff
  // closes directly.
  enum Event {
    Close_MazeBuff = 1,
    Close1_MazeBuff = 2,
    Refresh_MazeBuff = 3,
    PressBuff1_MazeBuff = 4,
    PressBuff2_MazeBuff = 5,
    ReceiveBuff1_MazeBuff = 6,
    ReceiveBuff2_MazeBuff = 7,
    ToBuffShop_MazeBuff = 8,
  };

  void OnStart() override {
    AudioManager::Instance().PlayUISE(UISound::kMazeRoom);
    AllowControl(false);
    onUpdateTxt(Txt_Title, kTitle);
    onUpdateTxt(Txt_CurrentBufTitle, kCurrentTitle);
    onUpdateName(Btn_Close1, Messages::kOk);
    onUpdateName(Btn_Refresh, Messages::kRefresh);
    onUpdateName(Btn_ToBuffShop, kToShop);
    // The object type is taken out of the shared store and kept, because OnBtnClose needs it to
    // trigger the right object.
    if (TD::val.Contains(kObjectKey)) ObectType = TD::val.Take(kObjectKey);
    if (const auto object = UIFeaturePlunder::GetMazeObjectConfigByMazeObjectType(ObectType))
      onUpdateTxt(Txt_SubTitle, object->title);
    // Cleared on each start, so only a blessing taken during this visit triggers the object.
    UsedBuff = false;
    onUpdateTxt(Txt_RefreshCostNum, PrototypeStorage::Instance().s_maze_setting->maze_buff_refresh_cost);
    UpdateBuffStatus();
    UpdateMyCurrentBuff();
    HidePressedBuff();
    GuideStep("ItemMazeCurrent", "");
  }

  // Closes and returns control before triggering the object. The trigger needs a blessing taken in
  // this visit, the maze mode still in its slot and a blessing now carried; if one is missing, the
  // panel just closes.
  void OnBtnClose() override {
    Close();
    AllowControl(true);
    if (!UsedBuff || !GameRoot::ModeInSlot(GameModeType::MazeAdventure)) return;
    if (const Ref<buff_info> buff = UIFeaturePlunder::GetMyCurrentMazeBuff())
      GameModeMazeAdventure::Instance().TriggerMazeObject(ObectType, buff->buff_id);
  }
  // Returns control for endings that skip OnBtnClose. It does not trigger the maze object.
  void OnEnd() override { AllowControl(true); }

  void CloseWithLesson() {
    // The guide step comes first, while the panel it names is still open.
    GuideStep("MazeBuff", "Btn_Close");
    OnBtnClose();
  }

  // Redraws the offered pair and both take buttons. It runs at start and after the replies to a
  // refresh and to a choice.
  void UpdateBuffStatus() {
    const Ref<character_maze_info>& maze = DataStorage::Instance().my_character_maze_info;
    if (!maze) return;
    buffs = UIFeaturePlunder::GetBuffConfigsByStr(maze->maze_buff_pool);
    // Both pictures and names are set together or not at all, so a pool with fewer than two
    // blessings leaves them as they were.
    if (buffs.size() >= 2) {
      onUpdateImg(Img_Buff1, buffs[0]->icon);
      onUpdateTxt(Txt_Buff1Name, UIFeatureCommon::GetReallBufName(buffs[0]->name));
      onUpdateImg(Img_Buff2, buffs[1]->icon);
      onUpdateTxt(Txt_Buff2Name, UIFeatureCommon::GetReallBufName(buffs[1]->name));
    }
    // While a choice is still open both buttons are enabled. Otherwise both are disabled, and the
    // label tells which one was taken.
    if (maze->maze_buff_enable == 1) {
      for (const int button : {Btn_Receive1, Btn_Receive2}) {
        onUpdateState(button, UIStateType::Enable);
        onUpdateName(button, Messages::kTake);
      }
      return;
    }
    onUpdateState(Btn_Receive1, UIStateType::Disable);
    onUpdateState(Btn_Receive2, UIStateType::Disable);
    const Ref<buff_info> current = UIFeaturePlunder::GetMyCurrentMazeBuff();
    if (!current) return;
    const bool first = !buffs.empty() && buffs[0]->id == current->buff_id;
    const bool second = buffs.size() >= 2 && buffs[1]->id == current->buff_id;
    // If the carried blessing is neither of the pair, the labels keep their text. With ids 11 and
    // 12 on offer and 12 carried, the second button reads claimed and the first still reads take.
    if (!first && !second) return;
    onUpdateName(Btn_Receive1, first ? Messages::kClaimed : Messages::kTake);
    onUpdateName(Btn_Receive2, second ? Messages::kClaimed : Messages::kTake);
  }

  // Also runs after a successful shop purchase, so that the blessing shown here keeps up with what
  // was bought.
  void UpdateMyCurrentBuff() {
    const Ref<buff_info> current = UIFeaturePlunder::GetMyCurrentMazeBuff();
    if (!current) {
      onUpdateState_ShowOrHide(Con_CurrentBuff, false);
      onUpdateState_ShowOrHide(Txt_NoCurrentBuff, true);
      onUpdateTxt(Txt_NoCurrentBuff, Messages::kNone);
      return;
    }
    const Ref<buff_config> row = UIFeatureBattle::GetBuffConfigByBuffId(current->buff_id);
    // Without a config row there is nothing to draw, so the previous display is left standing.
    if (!row) return;
    onUpdateState_ShowOrHide(Con_CurrentBuff, true);
    onUpdateState_ShowOrHide(Txt_NoCurrentBuff, false);
    onUpdateImg(Img_CurrentBuffIcon, row->icon);
    onUpdateTxt(Txt_CurrentBuffName, UIFeatureCommon::GetReallBufName(row->name));
    onUpdateTxt(Txt_CurrentBuffLeftTime, UIFeaturePlunder::GetBuffLeftTimeStr(current->end_time));
    onUpdateTxt(Txt_CurrentBufDes, row->descripition);
  }

  void DoRefresh() {
    const int cost = PrototypeStorage::Instance().s_maze_setting->maze_buff_refresh_cost;
    // The diamonds are compared before anything is sent. Holding exactly the cost is enough: with
    // a cost of 50, 50 diamonds send the request and 49 go to the shortage check.
    if (DataGetHelper::GetConditionValue(ENUM_CONDITION_DIAMOND) < cost) {
      UIFeatureCommon::CheckCostMoneyEnough(ENUM_CONDITION_DIAMOND, cost, false);
      return;
    }
    Protocol_character::MazeRoomRefreshBuff();
    // The new pair is drawn from this callback, not on the tap.
    ProtocolManager::SetHttpCallback(this, [this] { UpdateBuffStatus(); });
  }

  // Index 0 or 1 comes from the registration below and matches the position in buffs. If the pool
  // holds no such blessing, no request goes out and the refusal sound plays.
  void ReceiveBuff(int index) {
    if (index == 1) GuideStep("MazeBuff", "Btn_Receive2");
    const bool sent = index < std::ssize(buffs);
    if (sent) {
      Protocol_character::MazeRoomChooseBuff(CurrentIndex(), buffs[index]->id);
      ProtocolManager::SetHttpCallback(this, [this] {
        // Set in the reply callback rather than on the tap, so closing before the reply does not
        // trigger the object.
        UsedBuff = true;
        UpdateBuffStatus();
        UpdateMyCurrentBuff();
      });
    }
    // Plays at once, so the sound tells whether a request was sent, not whether it succeeded.
    AudioManager::Instance().PlayUISESkipDef(sent ? kTakeSound : UISound::kRefuse);
  }

  void ShowPressedBuff(int index) {
    // A press on a place with no blessing shows nothing.
    if (index >= std::ssize(buffs)) return;
    onUpdateTxt(Txt_PressedBuffName, buffs[index]->name);
    onUpdateTxt(Txt_PressedBuffDes, buffs[index]->descripition);
    onUpdateState_ShowOrHide(Con_PressedBuffDetail, true);
  }

  void HidePressedBuff() { onUpdateState_ShowOrHide(Con_PressedBuffDetail, false); }

  void ToBuffShop() { UIHub::LoadUI(UIPanelType::MazeBuffShop); }

  // The blessings on offer, in button order. Replaced whenever UpdateBuffStatus finds maze data.
  std::vector<Ref<buff_config>> buffs;
  bool UsedBuff = false;
  int ObectType = 0;
};

template <int Index>
void OnBuffPress(UIBinderMazeBuff& panel, Btn_EvtTyp kind) {
  // The detail shows only while the button is held; letting go and sliding off both hide it.
  if (kind == Btn_EvtTyp::Pressed_MouseDown) return panel.ShowPressedBuff(Index);
  if (kind == Btn_EvtTyp::Pressed_MouseUp || kind == Btn_EvtTyp::Pressed_MouseOutSide) panel.HidePressedBuff();
}

// Lists the blessing goods and shows one detail box. It has no press handling of its own: the box
// is opened and closed by events registered below.
class UIBinderMazeBuffShop final : public ClosableBinder {
 public:
  enum Slot { Lst_Buffs = 1, Btn_Close1 = 2, Con_BuffDetail = 3, Txt_BuffName = 4, Txt_BuffDes = 5, Txt_Title = 6 };
  enum Event { Close_MazeBuffShop = 1, Close1_MazeBuffShop = 2 };

  void OnStart() override {
    // Where it covers the altar's window whole, it dims the room no further.
    UIHub::DimOnceOverWindowUnder(insID);
    onUpdateTxt(Txt_Title, kShopTitle);
    onUpdateName(Btn_Close1, Messages::kOk);
    onUpdateLst(Lst_Buffs, UIFeaturePlunder::GetMazeShopByMazeShopType(kBuffShop));
    HideBuffDetail();
  }

  void ShowBuffDetail(const Ref<buff_config>& buff) {
    // An event without a blessing is ignored and leaves the box as it is.
    if (!buff) return;
    onUpdateTxt(Txt_BuffName, buff->name);
    onUpdateTxt(Txt_BuffDes, buff->descripition);
    onUpdateState_ShowOrHide(Con_BuffDetail, true);
  }

  void HideBuffDetail() { onUpdateState_ShowOrHide(Con_BuffDetail, false); }
};

}  // namespace

// Registers both panels. The take buttons share one handler and differ only in the bound index.
void RegisterMazeBuff(UIHandler& handlers) {
  using Panel = UIBinderMazeBuff;
  using Shop = UIBinderMazeBuffShop;
  handlers.Panel<Panel>(UIPanelType::MazeBuff)
      .On(Panel::Close_MazeBuff, &Panel::CloseWithLesson)
      .On(Panel::Close1_MazeBuff, &Panel::OnBtnClose)
      .On(Panel::Refresh_MazeBuff, &Panel::DoRefresh)
      .On(Panel::PressBuff1_MazeBuff, OnBuffPress<0>)
      .On(Panel::PressBuff2_MazeBuff, OnBuffPress<1>)
      .On(Panel::ReceiveBuff1_MazeBuff, &Panel::ReceiveBuff, 0)
      .On(Panel::ReceiveBuff2_MazeBuff, &Panel::ReceiveBuff, 1)
      .On(Panel::ToBuffShop_MazeBuff, &Panel::ToBuffShop)
      .OnSuccess(Events::ServerMazeShopBuy, &Panel::UpdateMyCurrentBuff);
  // Both close events simply close the shop. The two listeners connect the detail events to the
  // box.
  handlers.Panel<Shop>(UIPanelType::MazeBuffShop)
      .OnClose(Shop::Close_MazeBuffShop)
      .OnClose(Shop::Close1_MazeBuffShop)
      .Listen(Events::ShowBuffDetailMazeBuffShop, &Shop::ShowBuffDetail)
      .Listen(Events::HideBuffDetailMazeBuffShop, &Shop::HideBuffDetail);
}

}  // namespace tavu
