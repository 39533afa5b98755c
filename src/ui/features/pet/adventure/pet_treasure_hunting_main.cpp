// PetTreasureHuntingMain: the missions on offer and those under way, a mission bought for diamonds, the rule text,
// and the three tiers of the hunt's points.
#include <algorithm>
#include <array>

#include "data/conditions/data_get_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "engine/gui/layout.h"
#include "engine/gui/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "game/actors/audio/audio_manager.h"
#include "game/player/items/item.h"
#include "game/player/items/item_manager.h"
#include "game/player/quests/quest.h"
#include "game/rules/activity/task_rules.h"
#include "game/rules/arena/arena_rules.h"
#include "game/rules/character/chara_rules.h"
#include "game/rules/common/amount_text.h"
#include "game/rules/common/lookups.h"
#include "game/rules/pet/adventure.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/features/common/root/markers.h"
#include "ui/features/pet/adventure/hunt_common.h"
#include "ui/features/pet/pet_panels.h"
#include "ui/framework/panel.h"
#include "ui/modules/guide/module_guide.h"
#include "ui/widgets/lists/list_room_note.h"

namespace tavu {
namespace {

using namespace UIFeaturePet;

constexpr int kPointQuests = 22;
constexpr int kTiers = 3;
constexpr int kTodayCount = 1021;
constexpr int kPoints = 481;
constexpr std::string_view kDoneKey = "15";
constexpr MessageId kIdlePets{4009};
constexpr MessageId kMissionsOffered{4010};
constexpr MessageId kAvailableTab{4011};
constexpr MessageId kRunningTab{4012};
constexpr MessageId kBuyMission{4013};
constexpr MessageId kVipMore{4979};
constexpr MessageId kCaptionA{10026};
constexpr MessageId kCaptionB{10025};
constexpr MessageId kNoHuntsLeft{10053};
constexpr MessageId kTierAward{208005};
constexpr MessageId kMoreAfterFirst{208013};
constexpr MessageId kMoreEachDay{208014};
constexpr MessageId kMoreTomorrow{208016};
constexpr MessageId kRunAtOnce{208015};
constexpr MessageId kHoldATier{208017};

std::string Message(MessageId id) { return DataParserHelper::getMessage(id); }

class UIBinderPetTreasureHuntingMain final : public UIBinder {
 public:
  enum Slot {
    Grp_Tabs = 1,
    Con_Available = 2,
    Con_Running = 3,
    Lst_Available = 4,
    Lst_Running = 5,
    Txt_Title = 6,
    Btn_Close = 7,
    Txt_CaptionA = 8,
    Txt_CaptionB = 9,
    Img_AwardTip = 10,
    Txt_AwardTip = 11,
    Img_HuntDone = 12,
    Txt_HuntDoneCount = 13,
    Txt_Vip = 14,
    Txt_LeftPet = 15,
    Txt_LeftMission = 16,
    Txt_TabAvailable = 17,
    Txt_TabRunning = 18,
    Con_NoRunning = 19,
    Con_NoAvailable = 20,
    Txt_Progress = 21,
    Prog_Points = 22,
    Img_NotReached1 = 23,
    Img_Claimable1 = 24,
    Img_Claimed1 = 25,
    Txt_Target1 = 26,
    Img_New1 = 35,
    Txt_MoreMissions = 38,
    Txt_RunAtOnce = 39,
    // The tiers' room's word while no tip hangs in it.
    Txt_TierTipRoom = 40,
    // Each tab's box of hunts, the tray's word in the room that a few leave there, and the tray at the foot.
    Obj_AvailableBox = 41,
    Con_AvailableNote = 42,
    Txt_AvailableNote = 43,
    Con_AvailableTray = 44,
    Obj_RunningBox = 45,
    Con_RunningNote = 46,
    Txt_RunningNote = 47,
    Con_RunningTray = 48,
    Obj_AvailableCompass = 49,
    Obj_RunningCompass = 50,
  };
  enum Event {
    CheckMenu_PetTreasureHuntingMain = 1,
    Close_PetTreasureHuntingMain = 2,
    AddMission_PetTreasureHuntingMain = 3,
    ShowInfo_PetTreasureHuntingMain = 4,
    ShowAward10_1_PetTreasureHuntingMain = 5,
    ShowAward10_2_PetTreasureHuntingMain = 6,
    ShowAward10_3_PetTreasureHuntingMain = 7,
    ShowAward20_1_PetTreasureHuntingMain = 8,
    ShowAward20_2_PetTreasureHuntingMain = 9,
    ShowAward20_3_PetTreasureHuntingMain = 10,
    ShowAward30_1_PetTreasureHuntingMain = 11,
    ShowAward30_2_PetTreasureHuntingMain = 12,
    ShowAward30_3_PetTreasureHuntingMain = 13,
  };
  // Each tier's info button, chest button and second info button.
  static constexpr Event kTierButtons[kTiers][3] = {
      {ShowAward10_1_PetTreasureHuntingMain, ShowAward10_2_PetTreasureHuntingMain,
       ShowAward10_3_PetTreasureHuntingMain},
      {ShowAward20_1_PetTreasureHuntingMain, ShowAward20_2_PetTreasureHuntingMain,
       ShowAward20_3_PetTreasureHuntingMain},
      {ShowAward30_1_PetTreasureHuntingMain, ShowAward30_2_PetTreasureHuntingMain,
       ShowAward30_3_PetTreasureHuntingMain}};
  static constexpr int kTierStride = 4;
  static constexpr float kTipWidth = 220;
  /// The note under a few hunts: its height and its compass's in the template, the room it keeps above and below in
  /// a taller room, and its compass's largest, as large as suits a faint picture.
  static constexpr float kNoteHeight = 170;
  static constexpr float kNotePicture = 110;
  static constexpr float kNoteMargin = 80;
  static constexpr float kNotePictureLargest = 340;
  /// The least room between a tier's tip and the bar over it, where the page has no room of its own for the tip.
  static constexpr float kTipRoom = 4;
  /// The page's room under the points card, as tall as a one-award tip; a tip of more rises from its foot.
  static constexpr std::string_view kTipRoomName = "TierTipRoom";

  void OnStart() override {
    for (int tier = 0; tier < kTiers; ++tier) UIFeatureNew::Instance().Add(newKeys_[tier], insID, Img_New1 + tier);
    onUpdateTxt(Txt_Title, Messages::kTreasureHunt);
    onUpdateName(Btn_Close, Messages::kBack);
    onUpdateTxt(Txt_CaptionA, kCaptionA);
    onUpdateTxt(Txt_CaptionB, kCaptionB);
    onUpdateTxt(Txt_TierTipRoom, kHoldATier);
    HideAward();
    const pet_adventure_setting& setting = HuntPanels::Setting();
    const int vip = Vip();
    const int dailyMax = vip > 0 ? setting.vip_daily_max_adventure_count : setting.daily_max_adventure_count;
    if (DataGetHelper::GetConditionValue(kTodayCount) >= dailyMax) onUpdateTxt(Txt_CaptionA, kNoHuntsLeft);
    _HuntingMissionNewKey = std::string(kDoneKey);
    UIFeatureNew::Instance().Add(_HuntingMissionNewKey, insID, Img_HuntDone);
    UIFeatureNew::Instance().Add(_HuntingMissionNewKey, insID, Txt_HuntDoneCount, true);
    UIFeatureCommon::ReSizeNumberBg(insID, Img_HuntDone, UIFeatureTips::getTipsValue(_HuntingMissionNewKey));
    onUpdateTxt(Txt_Vip, Replace(Message(kVipMore), "%num%",
                                 ToText(setting.vip_adventure_count_one_time - setting.adventure_count_one_time)));
    tabIndex = UIFeatureTips::getTipsValue(_HuntingMissionNewKey) > 0 ? 1 : 0;
    MaxCanDoMissionCountAtTheSameTime = HuntPanels::RunningLimit();
    onUpdateGroupIdx(Grp_Tabs, tabIndex);
    CheckMenu(tabIndex);
  }

  void CheckMenu(int index) {
    tabIndex = index;
    // Each page is set once: the one on show hidden and shown again under a player's press would lose the tap.
    if (index == 1) {
      onUpdateState(Con_Available, UIStateType::Hide);
      if (const Handle<Module_Guide> guide = Module_Guide::Instance()) {
        guide->GoNext("PetTreasureHuntingMain", "Btn_Menu2");
      }
      onUpdateState(Con_Running, UIStateType::Show);
      UpdateAdVenture();
    } else {
      onUpdateState(Con_Running, UIStateType::Hide);
      Protocol_character::PetAdventureRefresh(0);
      onUpdateState(Con_Available, UIStateType::Show);
    }
    InitPro();
  }

  void UpdateAdVenture() {
    const auto& rows = DataStorage::Instance().my_pet_adventure_info_arr;
    const std::vector<Ref<pet_adventure_info>> store(rows.begin(), rows.end());
    CanDoadventurelist.clear();
    std::vector<Ref<pet_adventure_info>> started;
    for (auto at = store.rbegin(); at != store.rend(); ++at) {
      if ((*at)->started == 0 && (*at)->rare == 6) CanDoadventurelist.push_back(*at);
    }
    for (auto at = store.rbegin(); at != store.rend(); ++at) {
      if ((*at)->started == 0 && (*at)->rare != 6 && (*at)->is_diamond_refresh == 1) CanDoadventurelist.push_back(*at);
    }
    for (const Ref<pet_adventure_info>& mission : store) {
      if (mission->started == 0 && mission->rare != 6 && mission->is_diamond_refresh == 0) {
        CanDoadventurelist.push_back(mission);
      }
      if (mission->started != 0) started.push_back(mission);
    }
    Doingadventurelist = SortAdventureInfoListByCompleteTime(started);
    SetLeftCanDoMission(static_cast<int>(CanDoadventurelist.size()));
    const std::string available = Message(kAvailableTab);
    const std::string running = Replace(Replace(Message(kRunningTab), "%num1%", ToText(std::ssize(Doingadventurelist))),
                                        "%num2%", ToText(MaxCanDoMissionCountAtTheSameTime));
    onUpdateGroupNames(Grp_Tabs, {available, running});
    onUpdateTxt(Txt_TabAvailable, available);
    onUpdateTxt(Txt_TabRunning, running);
    if (tabIndex == 1) {
      onUpdateLst(Lst_Running, Doingadventurelist);
      runningLines_ = static_cast<int>(Doingadventurelist.size());
    } else {
      SetLeftPet(GetFreePetCountInAdvanter());
      onUpdateLst(Lst_Available, CanDoadventurelist);
      availableLines_ = static_cast<int>(CanDoadventurelist.size());
    }
    onUpdateState_ShowOrHide(Con_NoRunning, Doingadventurelist.empty());
    onUpdateState_ShowOrHide(Con_NoAvailable, CanDoadventurelist.empty());
    // The server offers nothing past the first mission until it is under way; after that, a new day's offer.
    const int first = HuntPanels::Setting().first_adventure_stage_id;
    const bool onlyFirst = Doingadventurelist.empty() && CanDoadventurelist.size() == 1 &&
                           CanDoadventurelist.front()->adventure_stage == first;
    const MessageId more = onlyFirst ? kMoreAfterFirst : (BoughtOut() ? kMoreTomorrow : kMoreEachDay);
    const std::string atOnce = Replace(Message(kRunAtOnce), "%num%", ToText(MaxCanDoMissionCountAtTheSameTime));
    onUpdateTxt(Txt_MoreMissions, more);
    onUpdateTxt(Txt_AvailableNote, more);
    onUpdateTxt(Txt_RunAtOnce, atOnce);
    onUpdateTxt(Txt_RunningNote, atOnce);
    InitPro();
  }

  // The boxes take their height from the page, which may settle after the hunts are given.
  void OnUpdate() override {
    FollowRoom(availableRoom_, availableLines_, Obj_AvailableBox, Obj_AvailableCompass, Con_AvailableTray);
    FollowRoom(runningRoom_, runningLines_, Obj_RunningBox, Obj_RunningCompass, Con_RunningTray);
  }

  /// The tray's word stands in the room under a few hunts, where the tray then leaves the foot; the box grows by the
  /// tray's room, so the word keeps its place until the hunts fill the box. A taller room, as a tall screen's under one
  /// hunt, takes a larger compass, so that no bare band stands above and below the note.
  void FollowRoom(ListRoomNote& room, int lines, int box, int compass, int tray) const {
    const Handle<gui::RectTransform> boxRect = GetRect(box), compassRect = GetRect(compass);
    if (boxRect && compassRect) {
      const float free = boxRect->Height() - room.Length(*this, lines) - 2 * kNoteMargin;
      const float side = std::clamp(free - (kNoteHeight - kNotePicture), kNotePicture, kNotePictureLargest);
      for (const int axis : {0, 1}) gui::TemplateLayout::SetContentLength(*compassRect, axis, side);
    }
    const bool was = room.Shown();
    room.Place(*this, lines);
    if (room.Shown() != was) onUpdateState_ShowOrHide(tray, !room.Shown());
  }

  void InitPro() {
    const std::vector<Ref<Quest>> quests = UIFeatureActivity::GetTaskByTaskType(kPointQuests);
    const int points = DataGetHelper::GetConditionValue(kPoints);
    int last = 0;
    for (int tier = 0; tier < kTiers && tier < std::ssize(quests); ++tier) {
      const Quest& quest = *quests[tier];
      const int row = tier * kTierStride;
      last = quest.CompleteValue();
      onUpdateTxt(Txt_Target1 + row, last);
      const bool claimed = UIFeatureArena::CheckTaskFinished(quest.Id);
      onUpdateState_ShowOrHide(Img_Claimed1 + row, claimed);
      onUpdateState_ShowOrHide(Img_NotReached1 + row, !claimed && points < last);
      onUpdateState_ShowOrHide(Img_Claimable1 + row, !claimed && points >= last);
    }
    onUpdateTxt(Txt_Progress, ToText(points) + "/" + ToText(last));
    // With no point quest there is nothing to fill towards: the bar stays empty.
    onUpdateProgress(Prog_Points, last > 0 ? static_cast<float>(points) / static_cast<float>(last) : 0.0f, 1.0f);
  }

  void CompleteQuest(int tier) {
    const std::vector<Ref<Quest>> quests = UIFeatureActivity::GetTaskByTaskType(kPointQuests);
    if (tier >= std::ssize(quests)) return;
    Protocol_activity::CompleteTask(quests[tier]->Id, quests[tier]->TaskType);
    ProtocolManager::SetHttpCallback(this, &UIBinderPetTreasureHuntingMain::CompleteTaskSeverCallBack);
  }

  void CompleteTaskSeverCallBack() { InitPro(); }

  void ShowAward(int tier) {
    const std::vector<Ref<Quest>> quests = UIFeatureActivity::GetTaskByTaskType(kPointQuests);
    if (tier < 0 || tier >= kTiers || tier >= std::ssize(quests)) return;
    Quest& quest = *quests[tier];
    const Vec3 scale = tier == kTiers - 1 ? Vec3{-1, 1, 1} : Vec3{1, 1, 1};
    onUpdateScale(Img_AwardTip, scale);
    onUpdateScale(Txt_AwardTip, scale);
    const auto& rewards = quest.Rewards().Rewards();
    const float height = static_cast<float>(30 * std::ssize(rewards) + 70);
    onUpdateSize(Img_AwardTip, Vec2{kTipWidth, height});
    onUpdatePos(Img_AwardTip, TierTipPlace(tier, height));
    std::string text = Replace(Message(kTierAward), "%num%", ToText(quest.CompleteValue()));
    for (const Ref<CommonReward>& reward : rewards) {
      const Ref<Item> item = ItemManager::CreateItem(reward->RewardId);
      if (!item) continue;
      text += "\n" + UIFeatureCommon::NameTimes(item->Name, reward->Value);
      item->Recycle();
    }
    onUpdateTxt(Txt_AwardTip, text);
    onUpdateState_ShowOrHide(Txt_TierTipRoom, false);
    onUpdateState(Img_AwardTip, UIStateType::Show);
  }

  /// Where a tier's tip is pinned: its top-left corner, or its top-right for the last tier's, which is mirrored. It
  /// hangs under its own chest, within the page, from the top of the tiers' room under the points card, as they
  /// stand, so that it tells of that chest and covers no chest, no tier's points, not the bar's count and not the
  /// card's rim. A tip taller than the room rises from the room's foot over the card instead of reaching over the
  /// tabs, and stays within the page.
  Vec2 TierTipPlace(int tier, float height) const {
    const Handle<SceneObject> tip = GetObj(Img_AwardTip);
    const Handle<SceneObject> parent = tip ? tip->Parent() : nullptr;
    const gui::RectTransform* space = parent ? gui::RectTransform::Of(*parent) : nullptr;
    const Handle<SceneObject> bar = GetObj(Prog_Points);
    const Handle<SceneObject> chest = GetObj(Img_NotReached1 + tier * kTierStride);
    if (!space || !bar || !chest) return {};
    const Rect room = space->LocalRect();
    const float left =
        std::clamp(HuntPanels::BoxIn(*chest, *space).Center().x - kTipWidth / 2, room.min.x, room.max.x - kTipWidth);
    float top = HuntPanels::BoxIn(*bar, *space).min.y - kTipRoom;
    if (const Handle<SceneObject> tipRoom = parent->FindInTree(kTipRoomName)) {
      const Rect tiers = HuntPanels::BoxIn(*tipRoom, *space);
      top = std::max(tiers.max.y, tiers.min.y + height);
    }
    top = std::min(top, room.max.y);
    return HuntPanels::TopLeftPlace({tier == kTiers - 1 ? left + kTipWidth : left, top}, *space);
  }

  void HideAward() {
    onUpdateState(Img_AwardTip, UIStateType::Hide);
    onUpdateState_ShowOrHide(Txt_TierTipRoom, true);
  }

  void OnInfoButton(int tier, Btn_EvtTyp kind) {
    if (kind == Btn_EvtTyp::Pressed_MouseDown) return ShowAward(tier);
    if (kind == Btn_EvtTyp::Pressed_MouseUp || kind == Btn_EvtTyp::Pressed_MouseOutSide) HideAward();
  }

  void OnChestButton(int tier, Btn_EvtTyp kind) {
    switch (kind) {
      case Btn_EvtTyp::NormalClick:
        return CompleteQuest(tier);
      case Btn_EvtTyp::LongPress_MouseDown:
        return ShowAward(tier);
      case Btn_EvtTyp::LongPress_MouseUp:
      case Btn_EvtTyp::LongPress_MouseOutside:
        return HideAward();
      default:
        return;
    }
  }

  /// The day's missions for diamonds are all bought; a VIP's have no end.
  bool BoughtOut() const {
    const auto& daily = DataStorage::Instance().my_character_daily_buy_info;
    const int bought = daily ? daily->pet_adventure_count : 0;
    return UIFeatureChara::IsVip(PlayerId()) < 1 && bought >= GetNotVipCanBuyAdventureTimes();
  }

  void AddMission() {
    if (BoughtOut()) {
      UIHub::LoadCheckDialog_Notify(Message(Messages::kNoneLeftToday), UIHub::ConfirmButton());
      return;
    }
    const int price = GetBuyAdventureCount();
    UIHub::LoadCheckCostDialogUI(Message(Messages::kCost), UIFeatureCommon::GetItemIcon(ENUM_CONDITION_DIAMOND), price,
                                 Replace(Message(kBuyMission), "%num%", ToText(price)),
                                 UIHub::ConfirmAndCancelButtons(), UIHub::OnConfirm([price] {
                                   if (DataGetHelper::GetConditionValue(ENUM_CONDITION_DIAMOND) >= price) {
                                     Protocol_character::PetAdventureRefresh(1);
                                   } else {
                                     HuntPanels::Tip(Messages::kNotEnoughDiamonds);
                                   }
                                 }));
  }

  void ShowInfo() {
    TD::val.Set("RuleInfo_PetTreasureHuntingMain", 1);
    UIHub::LoadUI(UIPanelType::Rule);
  }

  void OnBtnClose() override { UIHub::CloseUI(insID); }

  void OnEnd() override {
    for (int tier = 0; tier < kTiers; ++tier) UIFeatureNew::Instance().Remove(newKeys_[tier], insID, Img_New1 + tier);
    if (_HuntingMissionNewKey.empty()) return;
    UIFeatureNew::Instance().Remove(_HuntingMissionNewKey, insID, Img_HuntDone);
    UIFeatureNew::Instance().Remove(_HuntingMissionNewKey, insID, Txt_HuntDoneCount, true);
  }

  std::vector<Ref<pet_adventure_info>> CanDoadventurelist;
  std::vector<Ref<pet_adventure_info>> Doingadventurelist;
  int tabIndex = 0;
  int availableLines_ = 0, runningLines_ = 0;
  ListRoomNote availableRoom_{Lst_Available, Con_AvailableNote, Obj_AvailableBox};
  ListRoomNote runningRoom_{Lst_Running, Con_RunningNote, Obj_RunningBox};
  int MaxCanDoMissionCountAtTheSameTime = 0;
  int LeftCanDoMission = 0;
  std::string _HuntingMissionNewKey;

 private:
  static int Vip() {
    const auto& character = DataStorage::Instance().my_character_info;
    return character ? character->is_vip : 0;
  }
  static int PlayerId() {
    const auto& character = DataStorage::Instance().my_character_info;
    return character ? character->id : 0;
  }

  void SetLeftCanDoMission(int count) {
    LeftCanDoMission = count;
    onUpdateTxt(Txt_LeftMission, Replace(Message(kMissionsOffered), "%num%", ToText(count)));
  }
  void SetLeftPet(int count) { onUpdateTxt(Txt_LeftPet, Replace(Message(kIdlePets), "%num%", ToText(count))); }

  const std::array<std::string, kTiers> newKeys_{"116_1", "116_2", "116_3"};
};

}  // namespace

void RegisterPetTreasureHuntingMain(UIHandler& handlers) {
  using Panel = UIBinderPetTreasureHuntingMain;
  auto panel = handlers.Panel<Panel>(UIPanelType::PetTreasureHuntingMain);
  panel.On(Panel::CheckMenu_PetTreasureHuntingMain, &Panel::CheckMenu)
      .OnClose(Panel::Close_PetTreasureHuntingMain)
      .On(Panel::AddMission_PetTreasureHuntingMain, &Panel::AddMission)
      .On(Panel::ShowInfo_PetTreasureHuntingMain, &Panel::ShowInfo)
      .Listen(Events::StorageMyPetAdventureInfoArr, &Panel::UpdateAdVenture);
  for (int tier = 0; tier < kTiers; ++tier) {
    const auto& [info, chest, info2] = Panel::kTierButtons[tier];
    panel.On(info, [tier](Panel& self, Btn_EvtTyp kind) { self.OnInfoButton(tier, kind); })
        .On(chest, [tier](Panel& self, Btn_EvtTyp kind) { self.OnChestButton(tier, kind); })
        .On(info2, [tier](Panel& self, Btn_EvtTyp kind) { self.OnInfoButton(tier, kind); });
  }
}

}  // namespace tavu
