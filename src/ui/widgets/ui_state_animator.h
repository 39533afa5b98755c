#pragma once

#include <functional>
#include <vector>

#include "ui/framework/widget_interfaces.h"
#include "ui/widgets/ui_anim_player.h"

namespace tavu {

class UIFrameAnimPlayer;

/// The clips of one state, for one group.
struct UIStateObj {
  TAVU_REFLECTED_STRUCT(UIStateObj);

  UIStateType animType = UIStateType::None;
  /// Seconds after which the state counts as complete.
  float finishNotifyTime = 0.5f;
  int group_filter = 0;
  std::vector<UIObjAnim> objAnimList;
};

/// Plays the clips authored for a state and calls back when its time is up. A state stays current once complete, so
/// asking for it again replays nothing, except for ValueChange and the actions.
class UIStateAnimator : public Component, public IStateAnimator {
  TAVU_REFLECTED(UIStateAnimator);

  /// False if the state has no clip; the callback is then not called.
  bool Play(UIStateType state, std::function<void()> callback = {}) override;
  /// Deactivates the object on completion.
  bool PlayAndDisable(UIStateType state) override;
  /// Jumps the state's clips to their ends and completes now.
  void Skip(UIStateType state) override;
  /// Sets the extra delay of the state's clips in every group.
  void SetStateParams(UIStateType state, float delayAdd);
  void InitStateObjs(std::vector<UIStateObj> states) { uiStatesObj = std::move(states); }
  /// An entry that the state already has is kept, with a warning.
  void AddStateObj(UIStateObj state);
  void StartTimerForCallFinish(float seconds);
  bool isPlaying() const override { return timing_; }
  UIStateType CurrentState() const { return anim_type_; }

  bool AutoDisable = false;
  Ref<AnimationClip> autoPlayAnim;
  std::vector<UIStateObj> uiStatesObj;
  /// Only entries of this group play.
  int current_group_filter = 0;

 protected:
  void OnStarted() override;
  void OnDisabled() override;

 private:
  void Update() override;

  bool IsRepeatOfCurrent(UIStateType state) const;
  bool Matches(const UIStateObj& entry, UIStateType state) const;
  bool ChangeState(UIStateType state);
  void StopClips(UIStateType state);
  void OnComplete();

  UIStateType anim_type_ = UIStateType::None;
  float call_finish_time_ = 0;
  float time_go_ = 0;
  bool timing_ = false;
  std::function<void()> on_complete_;
};

/// Shows some objects only while its own is selected.
class UIStateVisual : public Component, public IStateVisual {
  TAVU_REFLECTED(UIStateVisual);

  /// Ignores all states but Selected and Deselected.
  void SetState(UIStateType type) override;
  void SetSelectedStateGoes(bool isSelected);
  void PlayFrameAnimEff(bool isPlay);

  Handle<SceneObject> selectedGo;
  Handle<UIFrameAnimPlayer> selectedFrameAnim;
  std::vector<Handle<SceneObject>> selectedGoes;

 protected:
  void OnCreated() override { SetSelectedStateGoes(selected_); }

 private:
  /// It may be selected while still hidden, before it is created.
  bool selected_ = false;
};

}  // namespace tavu
