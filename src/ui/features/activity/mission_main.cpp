// MissionMain: the daily missions and achievements in two tabs, and the day's activity points with their chests.
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "data/conditions/enum_condition_helper.h"
#include "data/conditions/message_ids.h"
#include "data/prototype_storage.h"
#include "engine/core/time.h"
#include "engine/gui/layout.h"
#include "engine/gui/rect_transform.h"
#include "game/events.h"
#include "game/player/items/item.h"
#include "game/player/items/item_manager.h"
#include "game/player/quests/objective.h"
#include "game/player/quests/quest.h"
#include "game/player/quests/quest_manager.h"
#include "game/rules/common/amount_text.h"
#include "game/rules/common/time_text.h"
#include "protocol/requests.h"
#include "ui/features/activity/activity_panels.h"
#include "ui/features/common/root/markers.h"
#include "ui/framework/panel.h"
#include "ui/framework/ui_hub.h"
#include "ui/modules/hud/vals_change_tip.h"
#include "ui/widgets/lists/list_base.h"
#include "ui/widgets/lists/list_room_note.h"

namespace tavu {
namespace {

enum Slot {
  Txt_Complete = 1,
  Proc_Complete = 2,
  Tabs_Menus = 3,
  Con_DailyMission = 4,
  Con_AchievementMission = 5,
  Lst_DailyMission = 6,
  Lst_AchievementMission = 7,
  Img_Activity25Get = 8,
  Img_DailyMissionCount = 12,
  Txt_DailyMissionCount = 13,
  Img_AchievementMissionCount = 14,
  Txt_AchievementMissionCount = 15,
  Btn_ActivityAwardGet = 16,
  Txt_DailyMissionTxt = 17,
  Txt_AchievementMissionTxt = 18,
  Txt_CompleteDes = 19,
  Img_Activity25CanGet = 20,
  Img_Activity25NotReach = 24,
  Img_Line25 = 28,
  Efx_25Get = 32,
  Img_Award = 36,
  Txt_AwardDes = 37,
  Txt_Title = 38,
  /// The room under the list that its whole rows leave.
  Obj_RoomUnderRows = 40,
  /// What the room over Back says while no notice stands there.
  Txt_RoomNote = 41,
  /// A faint medal and how the next achievements come, in the room that a few achievements leave under them.
  Con_AchievementNote = 42,
  Txt_AchievementNote = 43,
};
enum Event {
  Close_MissionMain = 1,
  GetActivityAward_MissionMain = 2,
  SelectTapsMenus_MissionMain = 3,
  ShowAward25_MissionMain = 4,
  ShowAward50_MissionMain = 5,
  ShowAward75_MissionMain = 6,
  ShowAward100_MissionMain = 7,
};

constexpr MessageId kDailyTab{4147};
constexpr MessageId kAchievementTab{4148};
constexpr MessageId kPointsToday{4187};
constexpr MessageId kAllChestsClaimed{4188};
constexpr MessageId kNoChestReached{4189};
constexpr MessageId kMissionsTitle{13119};
constexpr MessageId kDailyNote{215002};
constexpr MessageId kAchievementNote{215003};
constexpr MessageId kNextAchievementNote{215004};
/// The notices that stand in the room over Back, where its note would stand under them.
constexpr UIPanelType kRoomNotices[] = {UIPanelType::Tip_ValsChange, UIPanelType::Tip_StrsChange};
constexpr int kDailyTabIndex = 0, kAchievementTabIndex = 1;
constexpr int kChests = 4, kMaxPoints = 100;
constexpr int kCompleteTask = 0;
constexpr std::array<Vec2, kChests> kChestTipPositions{{{60, 874}, {185, 874}, {315, 874}, {440, 874}}};
constexpr float kChestTipWidth = 220, kChestTipLine = 30, kChestTipPadding = 70;
// The red dots' keys are the tip types' numbers.
const std::string kDailyDot = ToText(static_cast<int>(ENUM_TIPS_TYPE::TIPS_TASK));
const std::string kAchievementDot = ToText(static_cast<int>(ENUM_TIPS_TYPE::TIPS_TASK_ONCE));

enum ChestState { kBelow = 0, kClaimable = 1, kClaimed = 2 };

int FirstCondition(Quest& quest) {
  const auto& goals = quest.Objectives().Objectives();
  return goals.empty() ? 0 : goals.front()->ConditionEnum();
}

bool HasGoals(Quest& quest) { return !quest.Objectives().Objectives().empty(); }

/// When the daily missions come back, at the hour that starts the game day.
std::string DailyNote() { return UIFeatureCommon::WithDayStart(DataParserHelper::getMessage(kDailyNote)); }

class UIBinderMissionMain final : public ClosableBinder {
 public:
  void OnEnable() override {
    if (tabIndex_ >= 0) needUpdateList_ = true;
  }

  void OnStart() override {
    onUpdateTxt(Txt_Title, kMissionsTitle);
    onUpdateState(Img_Award, UIStateType::Hide);
    onUpdateName(Btn_ActivityAwardGet, Messages::kClaim);
    ForEachDot(&UIFeatureNew::Add);
    onUpdateGroupNames(Tabs_Menus,
                       {DataParserHelper::getMessage(kDailyTab), DataParserHelper::getMessage(kAchievementTab)});
    onUpdateTxt(Txt_AchievementNote, kNextAchievementNote);
    onUpdateTxt(Txt_DailyMissionTxt, kDailyTab);
    onUpdateTxt(Txt_AchievementMissionTxt, kAchievementTab);
    onUpdateGroupIdx(Tabs_Menus, kDailyTabIndex);
    // Setting the index raises no tab event here.
    SelectTab(kDailyTabIndex);
    onUpdateLstFocus(Lst_DailyMission, 0);
    onUpdateLstFocus(Lst_AchievementMission, 0);
  }

  void OnEnd() override { ForEachDot(&UIFeatureNew::Remove); }

  void OnListInited(int slot) override {
    if (slot == Lst_DailyMission || slot == Lst_AchievementMission) FitListToWholeRows(slot);
  }

  /// The list is as tall as the whole rows that its room holds, whatever the screen's height, and the rest of the room
  /// stands under it: no row stands cut at the list's foot, before a claim or after it.
  void FitListToWholeRows(int slot) const {
    const Handle<ListBase> list = GetComponent<ListBase>(slot);
    const Handle<gui::RectTransform> under = GetRect(Obj_RoomUnderRows);
    if (!list || !under || list->itemHeight <= 0) return;
    list->EndOnWholeLines(*under);
  }

  void OnUpdate() override {
    ShowNoteUnlessNoticed();
    PlaceAchievementNote();
    if (!needUpdateList_) return;
    needUpdateList_ = false;
    UpdateMission();
  }

  /// The room over Back says how the tab's missions come back until a claim's gains or a tip stand there in its place.
  void ShowNoteUnlessNoticed() {
    const bool noticed =
        std::ranges::any_of(kRoomNotices, [](UIPanelType type) { return !UIHub::GetHolders(type).empty(); });
    if (noteShown_ == !noticed) return;
    noteShown_ = !noticed;
    onUpdateState_ShowOrHide(Txt_RoomNote, !noticed);
  }

  /// A chain of achievements shows a step still to reach only once the one before it is claimed, so a few rows may
  /// leave a room under them: the note stands in the middle of what they leave once they have risen into a claimed
  /// one's place, and hides while they rise, on the other tab and where the room is too small for it.
  void PlaceAchievementNote() {
    const auto rows =
        std::ranges::count_if(achievementMission_, [](const Ref<Quest>& quest) { return !quest->HideAnim; });
    achievementNote_.Place(*this, static_cast<int>(rows),
                           tabIndex_ == kAchievementTabIndex && Time::Now() >= achievementNoteFrom_);
  }

  /// The rows rise into the place of one that collapses after the list shows them.
  void PushAchievements() {
    if (std::ranges::any_of(achievementMission_, [](const Ref<Quest>& quest) { return quest->HideAnim; }))
      achievementNoteFrom_ = Time::Now() + kMissionRiseWait + kMissionRiseDuration;
    onUpdateLst(Lst_AchievementMission, achievementMission_);
  }

  void OnTab(int index) {
    lastComplete_ = -1;
    SelectTab(index);
  }

  void SelectTab(int index) {
    InitActivityMission();
    if (index == tabIndex_) return;
    tabIndex_ = index;
    onUpdateTxt(Txt_RoomNote,
                index == kAchievementTabIndex ? DataParserHelper::getMessage(kAchievementNote) : DailyNote());
    if (index == kAchievementTabIndex) {
      InitAchievementMission();
      onUpdateState_ShowOrHide(Con_DailyMission, false);
      onUpdateState_ShowOrHide(Con_AchievementMission, true);
      PushAchievements();
    } else if (index == kDailyTabIndex) {
      InitDailyMission();
      onUpdateState_ShowOrHide(Con_DailyMission, true);
      onUpdateState_ShowOrHide(Con_AchievementMission, false);
      onUpdateLst(Lst_DailyMission, dailyMission_);
    }
  }

  void UpdateMission() {
    InitActivityMission();
    if (tabIndex_ == kAchievementTabIndex) {
      InitAchievementMission();
      PushAchievements();
    } else if (tabIndex_ == kDailyTabIndex) {
      InitDailyMission();
      onUpdateLst(Lst_DailyMission, dailyMission_);
    }
  }

  // A quest turned in collapses at its place in every open panel; the cells follow any other change themselves.
  void OnQuestUpdate(const Ref<Quest>& quest) {
    if (!quest || !quest->Rewarded()) return;
    lastComplete_ = quest->Id;
    UpdateMission();
  }

  void GetActivityAward() {
    for (int index = 0; index < static_cast<int>(dailyActivityMission_.size()); ++index) {
      const Ref<Quest>& chest = dailyActivityMission_[index];
      if (!chest->Completed() || chest->Rewarded()) continue;
      Protocol_activity::CompleteTask(chest->Id, kCompleteTask);
      lastProgressIndex_ = index;
      return;
    }
    // The last chest present decides, so that fewer than four chests read none that is missing.
    const bool allClaimed = !dailyActivityMission_.empty() &&
                            std::ranges::all_of(dailyActivityMission_, [](const auto& q) { return q->Rewarded(); });
    UIHudText_ValsChangeTip::Instance().Show(
        DataParserHelper::getMessage(allClaimed ? kAllChestsClaimed : kNoChestReached));
  }

  void ShowAward(int index, Btn_EvtTyp type) {
    if (type == Btn_EvtTyp::Pressed_MouseDown) return ShowAward(index);
    if (type == Btn_EvtTyp::Pressed_MouseUp || type == Btn_EvtTyp::Pressed_MouseOutSide) HideAward();
  }

  void ShowAward(int index) {
    if (index < 0 || index >= static_cast<int>(dailyActivityMission_.size()) || index >= kChests) return;
    const Ref<Quest>& chest = dailyActivityMission_[index];
    const auto& rewards = chest->Rewards().Rewards();
    onUpdateState(Img_Award, UIStateType::Show);
    onUpdatePos(Img_Award, kChestTipPositions[index]);
    onUpdateSize(Img_Award, {kChestTipWidth, kChestTipLine * static_cast<float>(rewards.size()) + kChestTipPadding});
    std::string text =
        Replace(DataParserHelper::getMessage(Messages::kAtPoints), "%num%", ToText(chest->CompleteValue()));
    for (const Ref<CommonReward>& reward : rewards) {
      const Ref<Item> item = ItemManager::CreateItem(reward->RewardId);
      if (!item) continue;
      text += "\n" + UIFeatureCommon::NameTimes(item->Name, reward->Value);
    }
    onUpdateTxt(Txt_AwardDes, text);
  }

  void HideAward() { onUpdateState(Img_Award, UIStateType::Hide); }

 private:
  void ForEachDot(void (UIFeatureNew::*change)(const std::string&, int, int, bool)) const {
    UIFeatureNew& dots = UIFeatureNew::Instance();
    (dots.*change)(kDailyDot, insID, Img_DailyMissionCount, false);
    (dots.*change)(kDailyDot, insID, Txt_DailyMissionCount, true);
    (dots.*change)(kAchievementDot, insID, Img_AchievementMissionCount, false);
    (dots.*change)(kAchievementDot, insID, Txt_AchievementMissionCount, true);
  }

  void SetChestState(int chest, int state) {
    const auto show = [&](int slot, bool shown) { onUpdateState_ShowOrHide(slot + chest, shown); };
    show(Img_Activity25NotReach, state == kBelow);
    show(Img_Activity25Get, state == kClaimed);
    show(Img_Activity25CanGet, state == kClaimable);
    show(Img_Line25, state == kBelow || state == kClaimed);
  }

  void SetCanGetActivityPointAward(bool can) {
    canGetActivityPointAward_ = can;
    onUpdateState(Btn_ActivityAwardGet, can ? UIStateType::Enable : UIStateType::Disable);
  }

  void InitActivityMission() {
    const std::vector<Ref<Quest>>& daily = QuestManager::Instance().GetQuests(QuestType::Daily).Quests();
    dailyActivityMission_.clear();
    std::array<int, kChests> states{};
    bool canGet = false;
    for (const Ref<Quest>& quest : daily) {
      if (HasGoals(*quest) && FirstCondition(*quest) == ENUM_CONDITION_TASK_POINT_COUNT)
        dailyActivityMission_.push_back(quest);
    }
    for (int i = 0; i < kChests && i < static_cast<int>(dailyActivityMission_.size()); ++i) {
      Quest& chest = *dailyActivityMission_[i];
      activityPoint_ = chest.Objectives().Objectives().front()->Progress();
      if (chest.Completed() && !chest.Rewarded()) {
        canGet = true;
        states[i] = kClaimable;
      }
      if (chest.Rewarded()) states[i] = kClaimed;
    }
    SetCanGetActivityPointAward(canGet);
    for (int i = 0; i < kChests; ++i) SetChestState(i, states[i]);
    if (lastProgressIndex_ >= 0 && lastProgressIndex_ < kChests) onPlayEfx(Efx_25Get + lastProgressIndex_);
    lastProgressIndex_ = -1;
    activityPoint_ = std::min(activityPoint_, kMaxPoints);
    onUpdateTxt(Txt_CompleteDes, kPointsToday);
    onUpdateTxt(Txt_Complete, ToText(activityPoint_) + "/100");
    onUpdateProgress(Proc_Complete, static_cast<float>(activityPoint_), static_cast<float>(kMaxPoints));
  }

  // Claimable first, then those under way, then those turned in; the one just turned in leaves a collapsing copy at
  // its old place, and what comes after it slides up.
  void InitDailyMission() {
    std::vector<Ref<Quest>> candidates;
    for (const Ref<Quest>& quest : QuestManager::Instance().GetQuests(QuestType::Daily).Quests()) {
      const int condition = FirstCondition(*quest);
      if (HasGoals(*quest) && condition != ENUM_CONDITION_GUILD_PRAY_PROGRESS &&
          condition != ENUM_CONDITION_TASK_POINT_COUNT) {
        candidates.push_back(quest);
      }
    }
    dailyMission_.clear();
    bool passed = false;
    for (const Ref<Quest>& quest : candidates) {
      if (lastComplete_ > 0 && quest->Id == lastComplete_) {
        if (const Ref<task_config> row = PrototypeStorage::Instance().dict_task_config.Get(quest->Id)) {
          auto copy = MakeRef<Quest>(quest->Type);
          copy->InitByPrototype(*row);
          ShowProgressOf(*quest, *copy);
          copy->HideAnim = true;
          dailyMission_.push_back(copy);
        }
        passed = true;
      } else if (quest->Completed() && !quest->Rewarded()) {
        Add(dailyMission_, quest, passed);
      }
    }
    for (const Ref<Quest>& quest : candidates) {
      if (!quest->Completed()) Add(dailyMission_, quest, passed);
    }
    for (const Ref<Quest>& quest : candidates) {
      if (quest->Rewarded()) Add(dailyMission_, quest, passed);
    }
  }

  void InitAchievementMission() {
    const std::vector<Ref<Quest>>& candidates = QuestManager::Instance().GetQuests(QuestType::Achievement).Quests();
    achievementMission_.clear();
    bool passed = false;
    for (const Ref<Quest>& quest : candidates) {
      quest->HideAnim = false;
      if (lastComplete_ > 0 && quest->Id == lastComplete_) {
        quest->HideAnim = true;
        Add(achievementMission_, quest, passed);
        passed = true;
      } else if (quest->Completed() && !quest->Rewarded()) {
        Add(achievementMission_, quest, passed);
      }
    }
    const auto rewarded = [&](int id) {
      return std::ranges::any_of(candidates, [&](const Ref<Quest>& q) { return q->Id == id && q->Rewarded(); });
    };
    for (const Ref<Quest>& quest : candidates) {
      if (quest->Completed() || !quest->BeginCondition().Completed()) continue;
      if (quest->PreShowTask != 0 && !rewarded(quest->PreShowTask)) continue;
      Add(achievementMission_, quest, passed);
    }
  }

  // The copy reads the figure that was claimed while it collapses, not a fresh quest's 0. Marked complete first, its
  // goals take the progress silently: the copy shares the quest's id, and an update would reach the quest's own row.
  static void ShowProgressOf(Quest& claimed, Quest& copy) {
    for (int i = 0; i < copy.Objectives().Count(); ++i) {
      const Ref<CommonObjective> from = claimed.Objectives().GetObjective(i);
      const Ref<CommonObjective> goal = copy.Objectives().GetObjective(i);
      if (!from) continue;
      goal->SetCompleted(true);
      goal->SetProgress(from->Progress());
    }
  }

  static void Add(std::vector<Ref<Quest>>& list, const Ref<Quest>& quest, bool moveUp) {
    quest->MoveUpAnim = moveUp;
    list.push_back(quest);
  }

  bool canGetActivityPointAward_ = false;
  std::vector<Ref<Quest>> dailyMission_;
  std::vector<Ref<Quest>> achievementMission_;
  std::vector<Ref<Quest>> dailyActivityMission_;
  int activityPoint_ = 0;
  int tabIndex_ = -1;
  int lastComplete_ = -1;
  int lastProgressIndex_ = -1;
  bool needUpdateList_ = false;
  std::optional<bool> noteShown_;
  ListRoomNote achievementNote_{Lst_AchievementMission, Con_AchievementNote};
  float achievementNoteFrom_ = 0;
};

}  // namespace

void RegisterMissionMain(UIHandler& handlers) {
  using Panel = UIBinderMissionMain;
  handlers.Panel<Panel>(UIPanelType::MissionMain)
      .OnClose(Close_MissionMain)
      .On(GetActivityAward_MissionMain, &Panel::GetActivityAward)
      .On(SelectTapsMenus_MissionMain, &Panel::OnTab)
      .On(ShowAward25_MissionMain, [](Panel& panel, Btn_EvtTyp type) { panel.ShowAward(0, type); })
      .On(ShowAward50_MissionMain, [](Panel& panel, Btn_EvtTyp type) { panel.ShowAward(1, type); })
      .On(ShowAward75_MissionMain, [](Panel& panel, Btn_EvtTyp type) { panel.ShowAward(2, type); })
      .On(ShowAward100_MissionMain, [](Panel& panel, Btn_EvtTyp type) { panel.ShowAward(3, type); })
      .Listen(Events::GameQuestUpdate, &Panel::OnQuestUpdate);
}

}  // namespace tavu
