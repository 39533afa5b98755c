/*
 * Runs one guide group at a time, from its first step to the server's record of it. StartGroup
 * gathers the steps, SetCurGuideIndex picks one and ShowStep lays it out; GoNext moves on, and
 * EndGroup clears up after the last step or a skip. Update meanwhile looks for the step's button,
 * follows it, or, with no guide running, tries the registered events. gc_ is the current step and
 * guideIndex_ its place in gcGroup_, counted from 1. The server's answer to a report can then
 * offer a follow-up group.
 */
#include "ui/modules/guide/module_guide.h"

#include <algorithm>
#include <array>

#include "data/prototype_storage.h"
#include "data/wire/guide_step.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/gui/button.h"
#include "game/actors/camera/camera_control.h"
#include "game/events.h"
#include "game/modes/battle_manager.h"
#include "game/modes/maze/game_mode_maze.h"
#include "game/player/player_manager.h"
#include "protocol/requests.h"
#include "shell/time_watcher.h"
#include "ui/events.h"
#include "ui/framework/panel.h"
#include "ui/modules/guide/guide_rules.h"
#include "ui/modules/guide/guide_views.h"

namespace tavu {
namespace {

using UIFeatureModule_Guide::kDueCountKey;
using UIFeatureModule_Guide::kStartedGroupKey;

// Each name serves both as the key in pendingTimers_ and as the watcher's name, so at most one
// timer of each kind is pending.
constexpr char kSkipTimer[] = "Module_Guide_ShowForcePassBtn";
constexpr char kDescTimer[] = "Module_Guide_DelayShowDesc";
constexpr char kHollowTimer[] = "Module_Guide_DelayShowHollow";

constexpr MessageId kSkip{10833};
constexpr int kWelcomeGroup = 1;
constexpr int kFightBossGroup = 8;
constexpr int kPetInfoStep = 1385;
constexpr int kConstellationStep = 1336;
/// Skipping this group also reports the guided buy of the next.
constexpr int kTwoPartGroup = 40;

/// A group that is offered as soon as the server has recorded another.
struct FollowUp {
  int after;
  int group;
  UIPanelType panel;
  std::string_view event;
};
// Entries can chain: recording group 49 offers 37, and recording 37 offers 50.
constexpr FollowUp kFollowUps[] = {
    {14, 54, UIPanelType::ItemMazeCurrent, "Guide_MazeRoom_EnterDoor"},
    {37, 50, UIPanelType::FeedPet, "Guide_PetSource"},
    {49, 37, UIPanelType::PetMain, "Guide_PetFeed"},
    {43, 52, UIPanelType::EquipLvUp, "Guide_EquipLevelUpAll"},
    {16, 55, UIPanelType::ItemMazeCurrent, "Guide_MazeRoom_Map"},
};

// Menu items count from 1: item 3 gives 2.5 and item 12 gives -11. Anything outside 1 to 12 gives
// 0.
float TownCameraX(int menuItem) {
  constexpr std::array<float, 12> kByItem{4, 0, 2.5f, -5, -5, -8, 2.5f, -1.5f, -5, 4, 4, -11};
  return menuItem >= 1 && menuItem <= std::ssize(kByItem) ? kByItem[menuItem - 1] : 0;
}

// A step without text still needs the box if it asks for confirmation, because the confirm button
// stands in it.
bool SaysSomething(const guide_config& step) { return !step.content.empty() || step.content_confirm == 1; }

void AllowOfflineResult(bool allow) {
  if (PlayerManager::Instance()) BattleManager::Instance().ShowOfflineResult = allow;
}

}  // namespace

TAVU_REFLECT(Module_Guide, Component, isTest_, isForcePassEnable_, forcePassBtn_, forcePassTxt_, guideHollow_,
             guideDesc_);

void Module_Guide::OnCreated() {
  Singleton<Module_Guide>::Register(*this);
  IGuideState::current = this;
  if (forcePassBtn_) forcePassBtn_->on_click.Add(this, &Module_Guide::ForcePass);
  guideDesc_->onNextStep.Add(this, &Module_Guide::GoNextByGuideSelf);
  NotifyMgr::AddListener(Events::ServerGuideComplete, this, &Module_Guide::Server_GuideComplete);
  NotifyMgr::AddListener(Events::UILoadUIPanel, this, &Module_Guide::OnLoadUIPanel);
  NotifyMgr::AddListener<int>(Events::UIUnloadUIPanel, this, &Module_Guide::OnUnloadUIPanel);
}

void Module_Guide::OnDestroyed() {
  // Cleared only while it still points here, so that another instance that has taken over stays
  // registered.
  if (IGuideState::current == this) IGuideState::current = nullptr;
  NotifyMgr::RemoveListeners(this);
}

void Module_Guide::OnReset() {
  // EndGroup leaves the step list filled, so the list is emptied separately.
  EndGroup();
  gcGroup_.clear();
  ForgetGroups();
}

void Module_Guide::Update() {
  // Once the time for the search has run out, the step stays up and is merely followed.
  if (hasEnterGuide_ && buttonLookSecondsLeft_ > 0) {
    LookForButton();
  } else if (hasEnterGuide_) {
    FollowButton();
  } else {
    TriggerRegisteredEvent();
  }
}

int Module_Guide::curGroupId() const { return RunningStep() ? gc_->group : 0; }

void Module_Guide::StartGroup(int group) {
  if (HasSkipAll()) return;
  gcGroup_ = AllSteps();
  std::erase_if(gcGroup_, [&](const Ref<guide_config>& step) { return step->group != group; });
  // Steps with the same index keep their order from the table.
  std::ranges::stable_sort(gcGroup_, {}, [](const Ref<guide_config>& step) { return step->index; });
  if (gcGroup_.empty()) return;
  // Set before the step shows, because ShowStep takes it back when the group's panel is not on
  // top. That is why it is tested again below, before offline results are held off.
  hasEnterGuide_ = true;
  SetCurGuideIndex(1);
  if (hasEnterGuide_ && !isTest_) AllowOfflineResult(false);
}

void Module_Guide::SetCurGuideIndex(int index) {
  guideIndex_ = index;
  if (gcGroup_.empty()) return;
  // Index 3 takes gcGroup_[2]. An index out of range leaves no current step, which ShowStep logs
  // as an error.
  gc_ = index >= 1 && index <= std::ssize(gcGroup_) ? gcGroup_[index - 1] : nullptr;
  ShowStep();
}

void Module_Guide::ShowStep() {
  if (forcePassTxt_) forcePassTxt_->SetText(DataParserHelper::getMessage(kSkip));
  if (!gc_) return LogError("====== TavuUN / Module / Guide ===> guide config is null!");
  if (gc_->id == kPetInfoStep) UINotifyMgr::Broadcast(Events::UpdatePetInfoByGuide);
  if (gc_->id == kConstellationStep) UINotifyMgr::Broadcast(Events::UpdateConstellationByGuide);
  // Only a group's first step waits for a panel; an empty limit or "0" means that it needs none.
  const bool needsPanel = gc_->index == 1 && !gc_->panel_limit.empty() && gc_->panel_limit != "0";
  if (needsPanel && UIHub::GetHolderToppestIgnoreTipStrsChange() != UIFeatureModule_Guide::PanelLimitOf(*gc_)) {
    // The group counts as not entered, so Update goes back to trying the registered events, though
    // gc_ keeps the step.
    hasEnterGuide_ = false;
    return;
  }
  // A skip timer still pending from an earlier step is not restarted, so its countdown runs on
  // across steps.
  if (isForcePassEnable_) StartTimer(kSkipTimer, gc_->skip_time, [this] { ShowForcePassBtn(true); });

  // The delays of the step before no longer apply.
  CancelTimer(kDescTimer);
  CancelTimer(kHollowTimer);
  const float delay = gc_->delay_time;
  // A step with nothing to say shows no box, rather than an empty one, but for the Skip it holds.
  const bool saysSomething = SaysSomething(*gc_);
  const bool holdsSkip =
      forcePassBtn_ && forcePassBtn_->Object().ActiveSelf() && forcePassBtn_->Object().IsChildOf(guideDesc_->Object());
  // A box that is already open stays open for the next text, without a delay or a flicker. A
  // closed one opens at once if there is no delay, or else when its timer fires.
  if (SceneObject& box = guideDesc_->Object(); !saysSomething || !box.ActiveSelf()) {
    box.SetActive(saysSomething ? delay <= 0 : holdsSkip);
    if (saysSomething) StartTimer(kDescTimer, delay, [this] { guideDesc_->Object().SetActive(true); });
  }
  LayOutDescription();
  // A step whose button is built after it shows waits out its delay too, counted from now.
  const bool placed = LayOutHollow();
  // There is nothing to hold back if no hole was placed and no button is being looked for, or if
  // the step has no delay.
  if ((!placed && buttonLookSecondsLeft_ <= 0) || delay <= 0) return;
  SetHollowActive(false);
  // The backdrop stands in for the hidden hole until the timer swaps the two.
  guideDesc_->MaskBG()->Object().SetActive(true);
  StartTimer(kHollowTimer, delay, [this] {
    SetHollowActive(true);
    guideDesc_->MaskBG()->Object().SetActive(false);
  });
}

void Module_Guide::LookForButton() {
  buttonLookSecondsLeft_ -= Time::RealDelta();
  if (!gc_) return;
  FindTargetButton();
  // A step that points at a place, not at a button, follows it meanwhile.
  if (!curButton_) return FollowButton();
  // A hole that waits out its delay stays hidden once placed.
  if (curButton_ && LayOutHollow(false) && pendingTimers_.contains(kHollowTimer)) SetHollowActive(false);
}

bool Module_Guide::GoNext(std::string_view panelName, std::string_view buttonName) {
  // The names are compared as text, so a step that gives its panel by number is not matched by the
  // panel's name. On a mismatch the guide stays where it is.
  return RunningStep() && gc_->panel_type == panelName && gc_->panel_button == buttonName && GoNext();
}

bool Module_Guide::GoNext() {
  if (!isEnable || !RunningStep()) return false;
  // Must come before EndGroup, which clears the step that Report reads the group from.
  if (gc_->complete == 1) Report(gc_->id);
  if (guideIndex_ == std::ssize(gcGroup_)) {
    EndGroup();
  } else {
    SetCurGuideIndex(guideIndex_ + 1);
  }
  return true;
}

void Module_Guide::Report(int stepId) {
  // Server_GuideComplete relies on this group to know what was answered, so it is set before the
  // request goes out. A current step is required.
  LastCompleteGroupId = gc_->group;
  Protocol_character::GuideComplete(stepId);
}

void Module_Guide::ForcePass() {
  if (gc_) {
    // A skip reports the group's first step with a skip award, wherever the player stands in the
    // group. Without such a step it reports the current one.
    const auto rewarded = std::ranges::find_if(
        gcGroup_, [](const Ref<guide_config>& step) { return !step->skip_award.empty() && step->skip_award != "0"; });
    Report(rewarded != gcGroup_.end() && (*rewarded)->id != 0 ? (*rewarded)->id : gc_->id);
    if (gc_->group == kTwoPartGroup) Report(kGuidedBuyStep);
  }
  EndGroup();
}

void Module_Guide::EndGroup() {
  // Runs while gc_ is still set, because hiding Skip looks at the current step to decide about the
  // box.
  HideAllGuideUI();
  guideIndex_ = 1;
  hasEnterGuide_ = false;
  if (gc_) cacheReadyGroups_.erase(gc_->group);
  gc_ = nullptr;
  curButton_ = nullptr;
  buttonLookSecondsLeft_ = 0;
  // The camera is released only if this module holds it, so ending a group that never moved it
  // leaves it alone.
  if (const auto& release = GuideHooks::Instance().releaseTownCamera; holdsTownCamera_ && release) release();
  holdsTownCamera_ = false;
  if (!isTest_) AllowOfflineResult(true);
}

void Module_Guide::DoMazeEnterRoom() {
  // The group is reported as skipped and closed before the move to the north door begins.
  ForcePass();
  GameModeMazeAdventure::Instance().MoveToDoor(static_cast<int>(MazeRoomDir::North));
}

// Hides the views without ending the group: gc_ and hasEnterGuide_ stay as they are.
void Module_Guide::HideAllGuideUI() {
  // What covers the guide would have its hole shown again once the button came.
  buttonLookSecondsLeft_ = 0;
  CancelTimer(kDescTimer);
  CancelTimer(kHollowTimer);
  SetHollowActive(false);
  guideDesc_->HideAllUI();
  ShowForcePassBtn(false);
}

void Module_Guide::ShowForcePassBtn(bool show) {
  if (!isForcePassEnable_) return;
  // Cancelled when hiding as well, or a pending countdown would bring Skip back later.
  CancelTimer(kSkipTimer);
  if (!forcePassBtn_) return LogError("====== TavuUN / Module / Guide ===> no force pass button find!");
  forcePassBtn_->Object().SetActive(show);
  // Skip stands in the box, which a step with nothing to say shows only for Skip: a way out when the step's button
  // is missing.
  if (RunningStep() && !SaysSomething(*gc_) && forcePassBtn_->Object().IsChildOf(guideDesc_->Object())) {
    guideDesc_->Object().SetActive(show);
  }
}

void Module_Guide::StartTimer(const std::string& name, float seconds, std::function<void()> action) {
  const int milliseconds = static_cast<int>(seconds * 1000);
  // A delay of 0.25 seconds becomes 250 milliseconds. One that comes to zero or less never runs
  // the action, so callers handle the immediate case themselves. A name already pending keeps its
  // first timer; restarting it takes a CancelTimer first.
  if (milliseconds <= 0 || !pendingTimers_.insert(name).second) return;
  const auto fire = [this, name, action = std::move(action)] {
    // The name is removed before the action runs, so the action may start the same timer again,
    // and a cancelled timer that still fires does nothing.
    if (pendingTimers_.erase(name) > 0) action();
  };
  TimeWatcher::Instance().AddWatcher(name, milliseconds, false, WhileAlive(this, fire), true);
}

void Module_Guide::CancelTimer(const std::string& name) {
  if (pendingTimers_.erase(name) > 0 && TimeWatcher::Instance().ContainKey(name)) {
    TimeWatcher::Instance().RemoveWatcher(name);
  }
}

void Module_Guide::Server_GuideComplete(int code) {
  TD::val.Set(kDueCountKey, GetGuideNoLimitPanelCanGuideCount());
  // Dropped on a failed answer too, or CheckIsGuiding would go on reporting a guide. A key for a
  // different group stays.
  if (TD::val.Get(kStartedGroupKey) == LastCompleteGroupId) TD::val.Remove(kStartedGroupKey);
  if (code != 0) {
    return LogWarning("====== TavuUN / Guide ===> Failed_GuideComplete with group id: {}",
                      gc_ ? gc_->group : LastCompleteGroupId);
  }
  // This also cancels the pending skip timer, so the countdown started next runs its full length
  // from the server's answer.
  ShowForcePassBtn(false);
  // A step that is showing by now still needs its way out.
  if (RunningStep() && isForcePassEnable_) StartTimer(kSkipTimer, gc_->skip_time, [this] { ShowForcePassBtn(true); });
  StartFollowUp();
}

void Module_Guide::StartFollowUp() {
  for (const FollowUp& next : kFollowUps) {
    // The search does not stop at a match, so every unfinished group listed after this one is
    // offered.
    if (next.after != LastCompleteGroupId || CheckHasComplete(next.group)) continue;
    CheckEnterPanel(next.panel);
    TriggerEvt(next.event);
  }
  if (LastCompleteGroupId != kWelcomeGroup || CheckHasComplete(kFightBossGroup)) return;
  if (const auto& challenge = GuideHooks::Instance().challengeGuide) challenge();
}

void Module_Guide::SetMajoryCamPos() {
  if (!gc_) return;
  // Searches the whole table for the step that follows the current one by index.
  const Ref<guide_config> next = PrototypeStorage::Instance().dict_guide_config.Find(
      [&](const guide_config& row) { return row.group == gc_->group && row.index == gc_->index + 1; });
  // A next step on another panel leaves the camera alone. With no next step at all the camera is
  // held at 0; with one on the town whose button is "3", at 2.5.
  if (next && next->panel_type != "MainTown") return;
  if (const auto& hold = GuideHooks::Instance().holdTownCamera) {
    hold(next ? TownCameraX(TryParseInt(next->panel_button).value_or(0)) : 0);
    holdsTownCamera_ = true;
  }
}

}  // namespace tavu
