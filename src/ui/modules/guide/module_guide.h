#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ordered_map.h"
#include "engine/scene/component.h"
#include "engine/scene/singleton.h"
#include "game/rules/guide_state.h"

namespace tavu {

class GuideDesc;
class GuideHollow;
enum class UIPanelType;
namespace gui {
class Button;
class Text;
}  // namespace gui

/// What the guide asks of the panels above it. The lobby, the battle and the common parts fill these in as they
/// register; an empty one finds nothing and does nothing.
struct GuideHooks {
  /// The label over the town's building of that `UIEnum_MajorMenu`, if it is shown.
  std::function<Handle<SceneObject>(int menu)> townLabel;
  /// Moves the town's camera there and stops the player panning it, in the lobby, until a building's label is tapped
  /// or `releaseTownCamera`.
  std::function<void(float x)> holdTownCamera;
  std::function<void()> releaseTownCamera;
  /// The lobby's bottom menu is on its battle tab.
  std::function<bool()> onBattleTab;
  /// The open battle panels lead the player to the boss.
  std::function<void()> challengeGuide;
  /// Offers the guide to more power where the player is ready for it.
  std::function<void()> upPowerGuide;
  /// The stage markers of each open elite stage map, in the order of its stages.
  std::function<std::vector<std::vector<Handle<SceneObject>>>()> eliteStageMarkers;

  static GuideHooks& Instance() {
    static GuideHooks hooks;
    return hooks;
  }
};

/// The tutorial (docs/modules.md). It runs one group of `guide_config` steps at a time; a step shows a text or points
/// at a button. The panels tell it what happens, and all work without it.
class Module_Guide final : public Component, public IGuideState {
  TAVU_REFLECTED(Module_Guide);

  /// Empty if there is none.
  static Handle<Module_Guide> Instance() { return Singleton<Module_Guide>::Registered(); }
  /// False blocks every start and every advance.
  static inline bool isEnable = true;

  bool IsTest() const { return isTest_; }
  bool isPlaying() const { return hasEnterGuide_; }
  /// The current step.
  const Ref<guide_config>& gc() const { return gc_; }
  Ref<guide_config> RunningStep() const override { return hasEnterGuide_ ? gc_ : nullptr; }
  bool IsSwitchedOn() const override { return isEnable; }
  /// The running group; 0 for none.
  int curGroupId() const;

  // When a group starts (guide_groups.cpp)

  /// Reads the groups and follows their conditions, from entering the game until `OnReset`.
  void RegistCondition4Guide();
  /// Starts the panel's due group, or readies it if it waits for an event.
  void CheckEnterPanel(UIPanelType panel);
  /// Starts the ready group of that event, if its panel is on top.
  bool TriggerEvt(std::string_view eventName);
  /// Has the event triggered in every frame until it starts a group.
  void RegisterEvt(const std::string& eventName, std::function<bool()> isReady);
  void CheckCondition();
  /// Starts the first due group that needs no panel.
  void StartGuide();
  int GetGuideNoLimitPanelCanGuideCount() const;
  bool CheckHasComplete(int groupId) const { return GuideState::HasCompleted(groupId); }
  bool HasSkipAll() const;
  bool HasCompleteAll() const;
  /// Asks a player who has completed no guide whether to skip them all.
  void CheckSkipAllGuide();

  // Running a group (module_guide.cpp)

  bool GoNext();
  /// Only if the current step points at that button.
  bool GoNext(std::string_view panelName, std::string_view buttonName) override;
  void GoNextByGuideSelf() { GoNext(); }
  /// Counts from 1.
  int curGuideIndex() const { return guideIndex_; }
  void SetCurGuideIndex(int index);
  /// Skips the running group.
  void ForcePass();
  /// The group keeps running.
  void HideAllGuideUI();
  /// For the maze's room panel: the room's description has been read.
  void ShowMazeRoomInfo() { GoNext(); }
  /// For the maze's lesson on doors: ends the group and walks the hero to the room's north door.
  void DoMazeEnterRoom();
  /// Moves the town's camera to the building that the next step points at.
  void SetMajoryCamPos();
  void OnReset();

  // The views, which a game mode may borrow for a lesson of its own (guide_layout.cpp)

  Handle<GuideHollow> Hollow() const { return guideHollow_; }
  Handle<GuideDesc> DescDialog() const { return guideDesc_; }
  void SetHollowActive(bool active);
  /// Positions for `GuideHollow`; the origin if there is no such button or no camera.
  Vec2 GetButtonPos(std::string_view panelName, std::string_view buttonName) const;
  Vec2 GetUIPositionFromWorld(Vec3 point) const;

  /// The group of the last step reported to the server.
  int LastCompleteGroupId = 0;

 private:
  using Steps = std::vector<Ref<guide_config>>;

  void OnCreated() override;
  void OnDestroyed() override;
  void Update() override;

  /// The table's rows, or those of test mode.
  Steps AllSteps() const;
  void OnLoadUIPanel(UIPanelType panel);
  void OnUnloadUIPanel();
  void TriggerRegisteredEvent();
  void ForgetGroups();

  void StartGroup(int group);
  void EndGroup();
  void ShowStep();
  void Report(int stepId);
  void Server_GuideComplete(int code);
  void StartFollowUp();
  void ShowForcePassBtn(bool show);
  /// A named timer in game time. Unlike a bare watch, one that is cancelled after it was queued doesn't run.
  void StartTimer(const std::string& name, float seconds, std::function<void()> action);
  void CancelTimer(const std::string& name);

  void LayOutDescription();
  /// False if the step has no hole, or none that can be placed. A step whose button isn't there yet looks for it
  /// again in the frames that follow, since a list may build its cells after the step shows; a hole of its own size
  /// stands at the middle meanwhile.
  bool LayOutHollow(bool firstLook = true);
  void LookForButton();
  void FollowButton();
  void FindTargetButton();
  Vec2 GetAnchoredPos();
  Vec2 PositionOf(Handle<SceneObject> button) const;
  Vec2 ScreenToHollow(Vec2 screenPoint) const;

  bool isTest_ = false;
  bool isForcePassEnable_ = true;
  Handle<gui::Button> forcePassBtn_;
  Handle<gui::Text> forcePassTxt_;
  Handle<GuideHollow> guideHollow_;
  Handle<GuideDesc> guideDesc_;

  Steps entrylst_;
  std::set<UIPanelType> entryPanels_;
  std::set<std::string> cacheNotifys_;
  /// Groups that wait for their trigger event.
  std::set<int> cacheReadyGroups_;
  OrderedMap<std::string, std::function<bool()>> notifyEvts_;

  bool hasEnterGuide_ = false;
  Steps gcGroup_;
  Ref<guide_config> gc_;
  int guideIndex_ = 1;
  Handle<SceneObject> curButton_;
  float buttonLookSecondsLeft_ = 0;
  /// The running group holds the town's camera, which a skip mustn't leave held.
  bool holdsTownCamera_ = false;
  std::set<std::string> pendingTimers_;
};

}  // namespace tavu
