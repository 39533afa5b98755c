// Which group is due, and when it may start.

#include <algorithm>

#include "data/conditions/data_get_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/game_variant.h"
#include "data/prototype_storage.h"
#include "game/modes/game_root.h"
#include "protocol/requests.h"
#include "ui/framework/panel.h"
#include "ui/modules/guide/guide_rules.h"
#include "ui/modules/guide/module_guide.h"

namespace tavu {
namespace {

using GuideState::HasCompleted;
using UIFeatureModule_Guide::PanelLimitOf;
using Step = Ref<guide_config>;
using StepList = std::vector<Step>;

/// As a step id it skips all guides, and as a completed group it says that they were.
constexpr int kAllGuides = -1;
/// Its game mode runs it.
constexpr int kTowerGroup = 22;
constexpr int kSuitGroup = 35;

constexpr MessageId kSkipAllQuestion{4969};

enum MazeRoom { kCampRoom = 1, kRobRoom = 2, kFirstGambleRoom = 5, kEasyMonsterRoom = 21, kBossRoom = 24 };
enum MazeGroup {
  kBattleGroup = 16,
  kRobGroup = 18,
  kSecondRobGroup = 20,
  kGambleGroup = 29,
  kBossGroup = 30,
  kCampGroup = 53,
  kDoorGroup = 54,
  kMapGroup = 55
};

bool IsOpen(const Step& entry) { return !HasCompleted(entry->group); }

// A pre_guide of 0 or less means no predecessor. Otherwise that group must be completed, and in
// both cases the condition string must hold too.
bool MayStart(const Step& entry) {
  return (entry->pre_guide <= 0 || HasCompleted(entry->pre_guide)) &&
         DataGetHelper::CheckConditionString(entry->condition);
}

bool IsDue(const Step& entry) {
  return IsOpen(entry) && MayStart(entry) &&
         (entry->group != kSuitGroup || DataGetHelper::GetConditionValue(ENUM_CONDITION_SUIT_WEAPON_PART_COUNT) >= 1);
}

template <class Predicate>
Step FirstOf(const StepList& steps, Predicate matches) {
  const auto found = std::ranges::find_if(steps, matches);
  return found == steps.end() ? nullptr : *found;
}

// Works on a copy, so entrylst_ keeps its own order, which TriggerEvt searches. The stable sort
// leaves entries of equal group as they came.
StepList SortedByGroup(StepList steps) {
  std::ranges::stable_sort(steps, {}, [](const Step& step) { return step->group; });
  return steps;
}

// With groups 3, 5 and 7 open and just 5 due, this returns 5. With none due it returns 3, the
// first open one, so callers test MayStart again before they start it. Null means that no
// candidate is open.
Step Choose(const StepList& candidates) {
  const Step due = FirstOf(candidates, IsDue);
  return due ? due : FirstOf(candidates, IsOpen);
}

Step ChooseInMaze(const StepList& candidates) {
  const DataStorage& store = DataStorage::Instance();
  if (GameRoot::CurrentModeType() != GameModeType::MazeAdventure || !store.my_character_maze_info) return nullptr;
  const auto room = store.dict_maze_room_info.Get(store.my_character_maze_info->current_index);
  if (!room) return nullptr;
  const auto openOf = [&](std::initializer_list<int> groups) {
    // Takes the first match in candidate order, not in the order of the list given. The candidates
    // arrive sorted by group, so the rob room yields 18 before 20.
    return FirstOf(candidates,
                   [&](const Step& step) { return std::ranges::count(groups, step->group) > 0 && IsOpen(step); });
  };
  switch (room->type) {
    case kCampRoom:
      return openOf({kCampGroup});
    case kRobRoom:
      return openOf({kRobGroup, kSecondRobGroup});
    case kFirstGambleRoom:
      return openOf({kGambleGroup});
    case kBossRoom:
      return openOf({kBossGroup});
    case kEasyMonsterRoom:
      // The order here is 54, 16, 55, which the sorted candidates would not give. The first
      // uncompleted group decides alone: while 54 is open but has no entry among the candidates,
      // the result is null and 16 is not tried.
      for (const int group : {kDoorGroup, kBattleGroup, kMapGroup}) {
        if (!HasCompleted(group)) return openOf({group});
      }
      break;
  }
  return FirstOf(candidates, IsOpen);
}

StepList EntriesWithoutPanel() {
  return PrototypeStorage::Instance().dict_guide_config.FindAll([](const guide_config& row) {
    return row.index == 1 && row.panel_limit == "0" && row.group != kTowerGroup && !HasCompleted(row.group);
  });
}

template <class Rows>
std::size_t CountGroups(const Rows& rows) {
  // A group can have several rows, one for each step, so rows of groups 1, 1, 1 and 2 must count
  // as 2, not 4.
  std::set<int> groups;
  for (const auto& row : rows) groups.insert(row->group);
  return groups.size();
}

}  // namespace

Module_Guide::Steps Module_Guide::AllSteps() const {
  return isTest_ ? UIFeatureModule_Guide::TestSteps() : PrototypeStorage::Instance().dict_guide_config.ToVector();
}

void Module_Guide::RegistCondition4Guide() {
  entrylst_ = AllSteps();
  // Only a group's first step stays, since its condition, panel and trigger event stand for the
  // whole group in the checks below.
  std::erase_if(entrylst_, [](const Step& step) { return step->index != 1; });
  for (const Step& entry : entrylst_) {
    for (const std::string& event : DataGetHelper::getConditionNotifyStringList(entry->condition)) {
      // Several entries may wait for the same event. The insert reports whether the name is new,
      // so each event gets one listener here, and ForgetGroups later finds its name in the set.
      if (cacheNotifys_.insert(event).second)
        NotifyMgr::AddListener(BusEvent<>{event}, this, &Module_Guide::CheckCondition);
    }
    if (entry->panel_limit.empty()) entry->panel_limit = "0";
    entryPanels_.insert(PanelLimitOf(*entry));
  }
}

void Module_Guide::ForgetGroups() {
  // The exchange hands over the names and leaves the set empty, so that a later registration sees
  // each name as new and listens again.
  for (const std::string& event : std::exchange(cacheNotifys_, {})) NotifyMgr::RemoveListeners(event, this);
  entrylst_.clear();
  entryPanels_.clear();
  cacheReadyGroups_.clear();
  notifyEvts_.clear();
}

void Module_Guide::CheckCondition() {
  if (const UIPanelType top = UIHub::GetHolderToppest(); top != UIPanelType::None) CheckEnterPanel(top);
}

void Module_Guide::OnLoadUIPanel(UIPanelType panel) {
  if (!UIFeatureModule_Guide::CheckParticularPanels(panel)) CheckEnterPanel(panel);
}

void Module_Guide::OnUnloadUIPanel() {
  if (const UIPanelType top = UIHub::GetHolderToppest(); top != UIPanelType::None) OnLoadUIPanel(top);
  if (const auto& offer = GuideHooks::Instance().upPowerGuide) offer();
}

void Module_Guide::CheckEnterPanel(UIPanelType panel) {
  if (!isEnable || hasEnterGuide_ || !entryPanels_.contains(panel)) return;
  Steps candidates = SortedByGroup(entrylst_);
  std::erase_if(candidates, [&](const Step& entry) { return PanelLimitOf(*entry) != panel; });
  const bool inMaze = panel == UIPanelType::ItemMazeCurrent;
  const Step entry = inMaze ? ChooseInMaze(candidates) : Choose(candidates);
  if (!entry || !MayStart(entry)) return;
  const auto& onBattleTab = GuideHooks::Instance().onBattleTab;
  // In the maze, a hook that was never set counts as the battle tab not showing, so nothing
  // starts.
  if (inMaze && !(onBattleTab && onBattleTab())) return;
  if (entry->trigger_event.empty()) {
    StartGroup(entry->group);
  } else {
    // An entry with a trigger event is only marked as ready on its panel; TriggerEvt starts the
    // group when the event comes.
    cacheReadyGroups_.insert(entry->group);
  }
}

bool Module_Guide::TriggerEvt(std::string_view eventName) {
  if (!isEnable || hasEnterGuide_ || HasSkipAll()) return false;
  const Step entry = FirstOf(entrylst_, [&](const Step& step) { return step->trigger_event == eventName; });
  if (!entry || !cacheReadyGroups_.contains(entry->group)) return false;
  const UIPanelType top = UIHub::GetHolderToppestIgnoreTipStrsChange();
  // The ready mark may date from an earlier visit to the panel, so the entry's panel must be on
  // top now as well.
  if (top == UIPanelType::None || top != PanelLimitOf(*entry)) return false;
  StartGroup(entry->group);
  return true;
}

void Module_Guide::RegisterEvt(const std::string& eventName, std::function<bool()> isReady) {
  notifyEvts_.emplace(eventName, std::move(isReady));
}

void Module_Guide::TriggerRegisteredEvent() {
  if (cacheReadyGroups_.empty()) return;
  const auto first = std::ranges::find_if(notifyEvts_, [](const auto& event) { return bool{event.second}; });
  if (first == notifyEvts_.end()) return;
  // Takes a copy of the name, so that nothing depends on the iterator after a group has started.
  // An event that started nothing stays registered for the next call.
  if (const std::string eventName = first->first; TriggerEvt(eventName)) notifyEvts_.erase(eventName);
}

int Module_Guide::GetGuideNoLimitPanelCanGuideCount() const {
  // A guide that can never start must not keep the held-back pop-ups waiting.
  if (!isEnable || HasSkipAll()) return 0;
  return static_cast<int>(std::ranges::count_if(EntriesWithoutPanel(), IsDue));
}

void Module_Guide::StartGuide() {
  if (!isEnable || HasSkipAll()) return;
  const Step entry = Choose(SortedByGroup(EntriesWithoutPanel()));
  if (!entry || !MayStart(entry)) return;
  TD::val.Set(UIFeatureModule_Guide::kStartedGroupKey, entry->group);
  StartGroup(entry->group);
}

// Confirming in CheckSkipAllGuide reports -1 as a completed group, and that record is looked up
// here.
bool Module_Guide::HasSkipAll() const { return GameManager::IsMajia() || HasCompleted(kAllGuides); }

bool Module_Guide::HasCompleteAll() const {
  return CountGroups(DataStorage::Instance().my_guide_info_arr) ==
         CountGroups(PrototypeStorage::Instance().dict_guide_config);
}

void Module_Guide::CheckSkipAllGuide() {
  using enum UIEnum_CheckDlgBtnType;
  using DataParserHelper::getMessage;
  if (!DataStorage::Instance().my_guide_info_arr.empty()) return;
  UIHub::LoadCheckDialogUI("", getMessage(kSkipAllQuestion),
                           {{Confirm, getMessage(Messages::kYes)}, {Cancel, getMessage(Messages::kNo)}},
                           [guide = Handle<Module_Guide>(this)](UIEnum_CheckDlgBtnType answer) {
                             if (answer == Confirm) {
                               Protocol_character::GuideComplete(kAllGuides);
                             } else if (guide) {
                               // The answer may come after the module is gone, so the captured
                               // handle is tested first; reporting the skip above needs no module.
                               // The welcome group starts only if it was marked ready before and
                               // its panel is on top.
                               guide->TriggerEvt("Guide_BattleMain_Welcome");
                             }
                           });
}

}  // namespace tavu
