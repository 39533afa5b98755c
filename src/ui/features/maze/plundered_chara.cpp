// PlunderedChara, the raid's target: the raider's card, the buffs of both sides, the loot, the three rounds and the
// time left; with the den's door, PlunderDoor; the viewer of the player's pets, PlunderPet; and its cells,
// ItemBuffInPlunderChara, ItemRound and ItemOtherWarrors.
#include "ui/features/maze/plundered_chara.h"

#include <optional>
#include <string>
#include <vector>

#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/temp_data.h"
#include "engine/core/date_time.h"
#include "engine/core/text.h"
#include "engine/gui/scroll_view.h"
#include "engine/platform/input.h"
#include "engine/scene/scene_object.h"
#include "game/actors/audio/audio_manager.h"
#include "game/modes/game_root.h"
#include "game/modes/maze/game_mode_maze.h"
#include "game/modes/mode_types.h"
#include "game/player/items/item.h"
#include "game/rules/battle/battle_rules.h"
#include "game/rules/character/chara_rules.h"
#include "game/rules/common/costs.h"
#include "game/rules/common/lookups.h"
#include "game/rules/guide_state.h"
#include "game/rules/maze/plunder_rules.h"
#include "game/rules/pet/roster.h"
#include "net/protocol_manager.h"
#include "protocol/requests.h"
#include "shell/time_manager.h"
#include "ui/events.h"
#include "ui/features/maze/plunder_units.h"
#include "ui/framework/panel.h"
#include "ui/framework/ui_notify_mgr.h"
#include "ui/modules/guide/module_guide.h"

namespace tavu {
namespace {

using namespace PlunderPanels;
using UIFeaturePlunder::buffdetail;
using UIFeaturePlunder::RoundInfo;

constexpr MessageId kDoorWords{10226}, kDoorOpen{10227}, kDoorTitle{13101};
constexpr MessageId kTitle{13102}, kDefenceBuffs{10111}, kLoot{10112}, kRounds{10113}, kRaidBuffs{10114};
constexpr MessageId kPetsLeft{10115}, kRaid{10116}, kPetsTitle{13103};
constexpr int kOpenSound = 700506, kReadySound = 700507;
constexpr int kRaidLesson = 18;
// These kinds go into GetBuffsByString and are compared with a buff's buffType later, to choose
// which of the two detail boxes opens.
constexpr int kDefenceBuff = 1, kRaidBuff = 0;

// Moves the guide on only while the raid lesson is still to be completed, and does nothing when
// there is no guide.
void GuideNext(std::string_view panel, std::string_view button) {
  const Handle<Module_Guide> guide = Module_Guide::Instance();
  if (guide && !GuideState::HasCompleted(kRaidLesson)) guide->GoNext(panel, button);
}

class UIBinderPlunderDoor final : public ClosableBinder {
 public:
  enum Slot { Txt_Description = 1, Btn_Open = 2, Txt_Title = 3 };
  enum Event { Close_PlunderDoor = 1, OpenPlunder_PlunderDoor = 2 };

  void OnStart() override {
    onUpdateTxt(Txt_Title, kDoorTitle);
    onUpdateTxt(Txt_Description, kDoorWords);
    onUpdateName(Btn_Open, kDoorOpen);
    GuideNext("ItemMazeCurrent", "");
  }

  void OpenPlunder() {
    // Must be set before the target panel loads, because its OnStart reads the mode to choose
    // between searching and revenge.
    TD::val.Set(PlunderKeys::kMode, kSearchMode);
    UIHub::LoadUI(UIPanelType::PlunderedChara);
    GuideNext("PlunderDoor", "Btn_Open");
    Close();
  }
};

// The raid target panel. OnStart finds a target in one of several ways, each ending in Bind and
// AskForCharacter or, for a target already stored, in AskForCharacter alone. The reply then runs
// UpdateUIServerGetChara, which fills in the card and lists. From the moment robTarget is set,
// OnUpdate runs the countdown that governs the raid button.
class UIBinderPlunderedChara final : public ClosableBinder {
 public:
  enum Slot {
    Img_Avater = 1,
    Img_Vip = 2,
    Img_RebornIcon = 3,
    Txt_LevelTitle = 4,
    Txt_Level = 5,
    Txt_NickName = 6,
    Img_CareerIcon = 7,
    Txt_Career = 8,
    Txt_Fight = 9,
    Txt_BuffTitle = 10,
    Lst_DefensiveBuff = 11,
    Txt_PlunderSourceTitle = 12,
    Txt_RoundsTitle = 13,
    Txt_LeftCanFightPets = 14,
    Txt_PlunderBuffTitle = 15,
    Lst_PlunderBuff = 16,
    Lst_Sources = 17,
    Lst_Rounds = 18,
    Btn_ReadyToPlunder = 19,
    Con_DefensiveBuffDetail = 20,
    Txt_DefensiveBuffName = 21,
    Txt_DefensiveBuffDes = 22,
    Con_FightBuffDetail = 23,
    Txt_FightBuffName = 24,
    Txt_FightBuffDes = 25,
    Scroll_DefensiveBuff = 26,
    Scroll_FightBuff = 27,
    Txt_Title = 28,
  };
  enum Event { ReadyToPlunder_PlunderedChara = 1, LookPets_PlunderedChara = 2, Close_PlunderedChara = 3 };

  void OnStart() override {
    onUpdateTxt(Txt_Title, kTitle);
    onUpdateTxt(Txt_BuffTitle, kDefenceBuffs);
    onUpdateTxt(Txt_PlunderSourceTitle, kLoot);
    onUpdateTxt(Txt_RoundsTitle, kRounds);
    onUpdateTxt(Txt_PlunderBuffTitle, kRaidBuffs);
    onUpdateName(Btn_ReadyToPlunder, kRaid);
    // Until a target is found there is nobody to raid; its countdown enables the button.
    onUpdateState(Btn_ReadyToPlunder, UIStateType::Disable);
    AudioManager::Instance().PlayUISE(kOpenSound);
    // OnUpdate stops at once while this is set, so it has to be cleared before a new countdown can
    // run.
    OverTime = false;
    // Without a stored mode the member keeps its value, which starts as kSearchMode.
    if (TD::val.Contains(PlunderKeys::kMode)) mode = TD::val.Take(PlunderKeys::kMode);
    if (mode == kSearchMode) {
      // A target already stored is shown again without a new search; only the character's details
      // are requested afresh. Otherwise the search needs the current maze index, so without a maze
      // record no request goes out and the button stays disabled.
      if (const Ref<rob_target_info> known = Target()) {
        robTarget = known;
        AskForCharacter();
      } else if (const Ref<character_maze_info>& maze = DataStorage::Instance().my_character_maze_info) {
        Protocol_character::RobSearch(maze->current_index);
        ProtocolManager::SetHttpCallback(this, [this] { RobSearchCallBack(); });
      }
    } else if (TD::val.Contains(PlunderKeys::kRevenged)) {
      const int avenged = TD::val.Get(PlunderKeys::kRevenged);
      if (Bind(DataStorage::Instance().my_rob_target_info_arr.Find(&rob_target_info::revenge_id, avenged)))
        AskForCharacter();
    } else if (TD::val.Contains(PlunderKeys::kRevenge)) {
      // Here the target has to come from the server first; RobRevengeCallBack then looks it up in
      // the local list by the same id.
      Protocol_character::RobRevenge(TD::val.Get(PlunderKeys::kRevenge));
      ProtocolManager::SetHttpCallback(this, [this] { RobRevengeCallBack(); });
    }
  }

  // Drops both revenge keys, so that a later opening in revenge mode doesn't pick up this one's
  // target. A leftover kRevenged would even take precedence over a new kRevenge.
  void OnEnd() override {
    TD::val.Remove(PlunderKeys::kRevenge);
    TD::val.Remove(PlunderKeys::kRevenged);
  }

  void RobSearchCallBack() {
    // If the room has no target, Bind returns false, no details are requested and the button stays
    // disabled.
    if (Bind(UIFeaturePlunder::GetCurrentRoomRobTargetInfo())) AskForCharacter();
  }

  void RobRevengeCallBack() {
    // OnStart only reads this key and OnEnd removes it, so it is still there while the panel waits
    // for the reply.
    const int avenged = TD::val.Get(PlunderKeys::kRevenge);
    if (Bind(DataStorage::Instance().my_rob_target_info_arr.Find(&rob_target_info::revenge_id, avenged)))
      AskForCharacter();
  }

  // Draws everything that depends on the target, from two records: the avatar and buffs come from
  // robTarget, the name, level and fight power from the character. If either is missing it returns
  // early and only the headings from OnStart are shown.
  void UpdateUIServerGetChara() {
    if (!robTarget) return;
    const Ref<character_info> who = DataStorage::Instance().dict_character_info.Get(robTarget->target_id);
    if (!who) return;
    // The maze instance is used only when that mode is in its slot, as in SetMazeControl.
    if (GameRoot::ModeInSlot(GameModeType::MazeAdventure)) GameModeMazeAdventure::Instance().InitRoom();
    onUpdatePlayerTxt(Txt_NickName, who->name);
    onUpdateImg(Img_Avater, robTarget->target_avatar);
    const int vip = UIFeatureChara::IsVip(robTarget->target_id);
    if (vip > 0) onUpdateImg(Img_Vip, UIFeatureCommon::getVipImgByVipLv(vip));
    onUpdateState_ShowOrHide(Img_Vip, vip > 0);
    // The icon's name is built from the count, so 2 gives UI_Icon_Rebirth2. Below 1 the icon is
    // hidden and no name is built.
    if (who->reborn >= 1) onUpdateImg(Img_RebornIcon, "UI_Icon_Rebirth" + ToText(who->reborn));
    onUpdateState_ShowOrHide(Img_RebornIcon, who->reborn >= 1);
    onUpdateTxt(Txt_Fight, Message(Messages::kFightPower) + ToText(who->battle_power));
    onUpdateTxt(Txt_LevelTitle, Messages::kLevelWord);
    onUpdateTxt(Txt_Level, who->level);
    if (const Ref<profession_config> career = UIFeatureChara::GetProfessionConfigByProfressionId(who->profession)) {
      onUpdateImg(Img_CareerIcon, career->icon);
      onUpdateTxt(Txt_Career, career->name);
    }
    const std::vector<buffdetail> defence = UIFeaturePlunder::GetBuffsByString(robTarget->defend_buff, kDefenceBuff);
    // The heading goes with its list: without buffs it is hidden too, so no title stands over an
    // empty space.
    onUpdateState_ShowOrHide(Txt_BuffTitle, !defence.empty());
    onUpdateLst(Lst_DefensiveBuff, defence);
    onUpdateLst(Lst_Sources, UIFeaturePlunder::GetCanPlunderSources(*robTarget));
    onUpdateLst(Lst_Rounds, UIFeaturePlunder::GetRoundInfo(*robTarget, 0));
    RefreshCanUserPetCount();
    const std::vector<buffdetail> attack = UIFeaturePlunder::GetBuffsByString(robTarget->attack_buff, kRaidBuff);
    onUpdateState_ShowOrHide(Txt_PlunderBuffTitle, !attack.empty());
    onUpdateLst(Lst_PlunderBuff, attack);
    // Both boxes start closed, which also turns scrolling on for both lists.
    HideDefensiveBufDetail();
    HideFightBufDetail();
  }

  // Kept apart from the full redraw because it also runs alone, after a successful
  // ServerRobUnitRecover, when only the number of units left to fight has changed.
  void RefreshCanUserPetCount() {
    onUpdateTxt(Txt_LeftCanFightPets,
                Replace(Message(kPetsLeft), "%num%", ToText(UIFeaturePlunder::GetLeftCanFightUnit())));
  }

  // Each update renews the countdown on the button and closes an open buff box when the finger
  // lifts. It waits for a target and stops for good once the time has run out.
  void OnUpdate() override {
    if (!robTarget || OverTime) return;
    // With 1 second left the button is still enabled and shows the time; at 0 or below OverTime is
    // set and the button is disabled under a different caption. An end time that can't be parsed
    // gives 0 and so lands here at the first update.
    if (const int left = SecondsLeft(*robTarget); left <= 0) {
      OverTime = true;
      onUpdateName(Btn_ReadyToPlunder, Messages::kGone);
      onUpdateState(Btn_ReadyToPlunder, UIStateType::Disable);
    } else {
      onUpdateName(Btn_ReadyToPlunder, Message(kRaid) + "\n" + UIFeaturePlunder::GetPlunderCoolDownTimeStr(left));
      onUpdateState(Btn_ReadyToPlunder, UIStateType::Enable);
    }
    const std::vector<Touch>& touches = input::Touches();
    // Only the first touch is looked at, and the empty check has to come before front(), which is
    // undefined on an empty vector.
    const bool released = !touches.empty() && touches.front().phase == TouchPhase::Ended;
    if (ShowDefensiveBuffDetail && released) HideDefensiveBufDetail();
    if (ShowFightBuffDetail && released) HideFightBufDetail();
  }

  // Answers the broadcast from a pressed buff cell. The buff's kind chooses the defence or raid
  // set of box, texts and scroll view; any other kind is ignored.
  void ShowOrHideBuffDetail(const buffdetail& detail, bool showflag) {
    if (detail.buffType != kDefenceBuff && detail.buffType != kRaidBuff) return;
    const bool defence = detail.buffType == kDefenceBuff;
    const int box = defence ? Con_DefensiveBuffDetail : Con_FightBuffDetail;
    if (showflag) {
      (defence ? ShowDefensiveBuffDetail : ShowFightBuffDetail) = true;
      if (const Ref<buff_config> buff = UIFeatureBattle::GetBuffConfigByBuffId(detail.buffid)) {
        onUpdateTxt(defence ? Txt_DefensiveBuffName : Txt_FightBuffName, UIFeatureCommon::GetReallBufName(buff->name));
        onUpdateTxt(defence ? Txt_DefensiveBuffDes : Txt_FightBuffDes, buff->descripition);
      }
      // The list is held still while its box is open, so that moving the pressed finger doesn't
      // scroll it. The matching hide method turns scrolling back on.
      SetScrolling(defence ? Scroll_DefensiveBuff : Scroll_FightBuff, false);
    }
    onUpdateState_ShowOrHide(box, showflag);
  }

  // Undoes all that opening the box did: the flag, the frozen list and the box itself. Leaving one
  // out would keep the list locked or have OnUpdate hide the box again on later releases.
  void HideDefensiveBufDetail() {
    ShowDefensiveBuffDetail = false;
    SetScrolling(Scroll_DefensiveBuff, true);
    onUpdateState_ShowOrHide(Con_DefensiveBuffDetail, false);
  }

  void HideFightBufDetail() {
    ShowFightBuffDetail = false;
    SetScrolling(Scroll_FightBuff, true);
    onUpdateState_ShowOrHide(Con_FightBuffDetail, false);
  }

  // Does nothing without a target or after its time has run out, whatever state the button is in.
  void ReadyToPlunder() {
    if (!robTarget || OverTime) return;
    // Cleared before StartPlunder loads, so that Running() doesn't hand the new panel a raid left
    // from earlier.
    TD::obj.Remove(PlunderKeys::kRunning);
    UIHub::LoadUI(UIPanelType::StartPlunder);
    if (const Handle<Module_Guide> guide = Module_Guide::Instance())
      guide->GoNext("PlunderedChara", "Btn_BeginStartPlunder");
    // Set before playing kReadySound, so that it takes the place of the button's default sound.
    AudioManager::Instance().Skip_Default_Button_Sound = true;
    AudioManager::Instance().PlayUISE(kReadySound);
  }

  void LookPets() { UIHub::LoadUI(UIPanelType::PlunderPet); }

  // Null until a target is found; the countdown, the card and ReadyToPlunder all check it.
  Ref<rob_target_info> robTarget;
  int mode = kSearchMode;
  // Set once by the countdown and cleared only in OnStart; it blocks both further updates and the
  // raid.
  bool OverTime = false;
  bool ShowDefensiveBuffDetail = false;
  bool ShowFightBuffDetail = false;

 private:
  // Besides keeping the target, it publishes it under kTarget, where the round and unit cells read
  // it. That has to happen before UpdateUIServerGetChara fills the lists. A null target is not
  // published, and the false result tells the caller to request nothing.
  bool Bind(const Ref<rob_target_info>& target) {
    robTarget = target;
    if (target) TD::obj.Set(PlunderKeys::kTarget, target);
    return target != nullptr;
  }

  // Needs robTarget to be set, since it is dereferenced at once; callers get here only after a
  // successful Bind or with a stored target.
  void AskForCharacter() {
    Protocol_character::GetCharacterDetail(robTarget->target_id);
    ProtocolManager::SetHttpCallback(this, [this] { UpdateUIServerGetChara(); });
  }

  // Quietly does nothing if the slot has no object or the object has no scroll view.
  void SetScrolling(int slot, bool on) const {
    const Handle<SceneObject> scroll = GetObj(slot);
    if (const Handle<gui::ScrollView> view = scroll ? scroll->GetComponent<gui::ScrollView>() : nullptr)
      view->vertical = on;
  }
};

// Pages through the player's pets one at a time. myPets is sorted once in OnStart, and
// CurrentIndex is the place in it; after each move InitPet hands that pet's id to the child item
// and updates the arrows.
class UIBinderPlunderPet final : public ClosableBinder {
 public:
  enum Slot { Son_ItemPetInfo = 1, Btn_Left = 2, Btn_Right = 3, Txt_Title = 4 };
  enum Event { DoLeft_PlunderPet = 1, DoRight_PlunderPet = 2, Close_PlunderPet = 3 };

  void OnStart() override {
    onUpdateTxt(Txt_Title, kPetsTitle);
    std::vector<Ref<pet_info>> pets = UIFeaturePet::GetAllMyPetsExceptFriendsPet();
    myPets = UIFeaturePet::SortPetLstByLevel(pets);
    // The fallback if no pet was asked for or the one asked for isn't in the list.
    CurrentIndex = 0;
    if (TD::val.Contains(PlunderKeys::kLookPet)) {
      const int wanted = TD::val.Take(PlunderKeys::kLookPet);
      for (int place = 0; place < std::ssize(myPets); ++place) {
        if (myPets[place]->pet_id == wanted) {
          CurrentIndex = place;
          break;
        }
      }
    }
    InitPet();
  }

  void InitPet() {
    // With no pets the index 0 is already out of range, so the child item is left alone and only
    // the arrows are updated.
    if (CurrentIndex >= 0 && CurrentIndex < std::ssize(myPets))
      onUpdateSonItem(Son_ItemPetInfo, myPets[CurrentIndex]->pet_id);
    UpdateLeftAndRightBtnStatus();
  }

  // With 3 pets, index 0 shows only the right arrow, 1 shows both and 2 only the left. std::ssize
  // is signed, so an empty list compares 0 with -1 and hides both; an unsigned size would wrap
  // round and show the right one.
  void UpdateLeftAndRightBtnStatus() {
    onUpdateState_ShowOrHide(Btn_Left, CurrentIndex > 0);
    onUpdateState_ShowOrHide(Btn_Right, CurrentIndex < std::ssize(myPets) - 1);
  }

  // There is no range check here: the arrow is hidden at index 0, and that is what keeps the index
  // from going below it. DoRight relies on its own arrow in the same way.
  void DoLeft() {
    --CurrentIndex;
    InitPet();
  }

  void DoRight() {
    ++CurrentIndex;
    InitPet();
  }

  std::vector<Ref<pet_info>> myPets;
  int CurrentIndex = 0;
};

class UIBinderItemBuffInPlunderChara final : public ItemBinder<buffdetail> {
 public:
  enum Slot { Img_Icon = 1 };
  enum Event { ShowBuffDetail_ItemBuffInPlunderChara = 1 };

  void Refresh() override {
    detail = data;
    onUpdateImg(Img_Icon, UIFeaturePlunder::GetBufIconNameByBuffId(detail.buffid));
  }

  // The cell doesn't know its panel; it broadcasts its buff, and the target panel, which listens
  // for this event, opens the box.
  void ShowBuffDetail() const { UINotifyMgr::Broadcast(Events::ShowBuffDetailInPlunderChara, detail, true); }

  buffdetail detail;
};

// One round of the raid with its units. The round now due is left clear and the others are masked.
class UIBinderItemRound final : public ItemBinder<RoundInfo> {
 public:
  enum Slot { Lst_ChallengeWarrors = 1, Img_NoCurrentMask = 2, Txt_Round = 3, Txt_RoundIndex = 4 };

  void Refresh() override {
    roundinfo = data;
    onUpdateTxt(Txt_Round, Messages::kRound);
    // The round's own texts follow kRound in the message ids, so round 2 uses the id two above it.
    onUpdateTxt(Txt_RoundIndex, MessageId{static_cast<int>(Messages::kRound) + roundinfo.RoundIndex});
    // The qualified name is needed because the member Target hides the function of the same name
    // inside this class.
    Target = PlunderPanels::Target();
    if (!Target) return;
    // The rounds already counted for this target plus one: with a count of 1 the current round is
    // 2, so rounds 1 and 3 get the mask.
    const int current = UIFeaturePlunder::GetPlunderCountByTargetId(Target->id) + 1;
    onUpdateState_ShowOrHide(Img_NoCurrentMask, current != roundinfo.RoundIndex);
    onUpdateLst(Lst_ChallengeWarrors, roundinfo.idandlevelandstarlst);
  }

  RoundInfo roundinfo;
  Ref<rob_target_info> Target;
};

// A unit of the target's squad within a round. The target's id is needed as well as the unit,
// because a unit that is the character itself has its look in the character's record.
class UIBinderItemOtherWarrors final : public ItemBinder<UIFeaturePlunder::id_and_level_and_star_awaken> {
 public:
  enum Slot {
    Img_FrameQuality = 1,
    Img_Icon = 2,
    Txt_LevelTitle = 3,
    Txt_Level = 4,
    Img_Star = 5,
    Txt_NickName = 6,
    Img_Vip = 7,
    Img_Awaken = 8,
  };

  void Refresh() override {
    warrors = data;
    robTarget = Target();
    if (!robTarget) return;
    // The slots are listed by hand because UnitSlotsOf expects an Img_VIP, while this enum has
    // Img_Vip.
    ShowOtherUnit(*this,
                  {.frame = Img_FrameQuality,
                   .icon = Img_Icon,
                   .levelTitle = Txt_LevelTitle,
                   .level = Txt_Level,
                   .star = Img_Star,
                   .name = Txt_NickName,
                   .vip = Img_Vip,
                   .awaken = Img_Awaken},
                  robTarget->target_id, warrors);
  }

  UIFeaturePlunder::id_and_level_and_star_awaken warrors;
  Ref<rob_target_info> robTarget;
};

// The box opens on the press itself, not on a completed click, and other button events are
// ignored. Closing is left to the target panel's OnUpdate, which watches for the release.
void OnBuffPress(UIBinderItemBuffInPlunderChara& cell, Btn_EvtTyp kind) {
  if (kind == Btn_EvtTyp::Pressed_MouseDown) cell.ShowBuffDetail();
}

}  // namespace

// Ties each binder to its panel type and its events to methods. The buff event links two panels: a
// cell broadcasts it and the target panel listens. The last two cells take no events, since they
// only draw their data in Refresh.
void RegisterPlunderedChara(UIHandler& handlers) {
  using Door = UIBinderPlunderDoor;
  using Target = UIBinderPlunderedChara;
  using Pets = UIBinderPlunderPet;
  handlers.Panel<Door>(UIPanelType::PlunderDoor)
      .OnClose(Door::Close_PlunderDoor)
      .On(Door::OpenPlunder_PlunderDoor, &Door::OpenPlunder);
  handlers.Panel<Target>(UIPanelType::PlunderedChara)
      .OnClose(Target::Close_PlunderedChara)
      .On(Target::ReadyToPlunder_PlunderedChara, &Target::ReadyToPlunder)
      .On(Target::LookPets_PlunderedChara, &Target::LookPets)
      .OnSuccess(Events::ServerRobUnitRecover, &Target::RefreshCanUserPetCount)
      .Listen(Events::ShowBuffDetailInPlunderChara, &Target::ShowOrHideBuffDetail);
  handlers.Panel<Pets>(UIPanelType::PlunderPet)
      .OnClose(Pets::Close_PlunderPet)
      .On(Pets::DoLeft_PlunderPet, &Pets::DoLeft)
      .On(Pets::DoRight_PlunderPet, &Pets::DoRight);
  handlers.Panel<UIBinderItemBuffInPlunderChara>(UIPanelType::ItemBuffInPlunderChara)
      .On(UIBinderItemBuffInPlunderChara::ShowBuffDetail_ItemBuffInPlunderChara, OnBuffPress);
  handlers.Panel<UIBinderItemRound>(UIPanelType::ItemRound);
  handlers.Panel<UIBinderItemOtherWarrors>(UIPanelType::ItemOtherWarrors);
}

}  // namespace tavu
