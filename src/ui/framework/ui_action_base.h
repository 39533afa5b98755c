#pragma once

#include <cstddef>
#include <string>

#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "ui/framework/ui_types.h"

namespace tavu {

class IStateAnimator;
class IStateVisual;

/// The base of every interactive widget: its tie to the view that hosts it, and its selection.
class UIActionBase : public Component {
  TAVU_REFLECTED(UIActionBase);

  // Set by the view, or by the tab group that the widget belongs to.
  int curEventID = 0;
  int hostHolderInsID = 0;
  UIEventSink onCallEvent;

  bool IsSelect() const { return isSelect_; }
  /// Acts only on a change.
  virtual void SetSelectState(bool isSelect);
  /// Plays the state; `Enable` and `Disable` first reach `SetEnable`.
  void SetStateType(UIStateType state);
  virtual void SetEnable(bool /*isEnable*/) {}

  /// Raises `onPreClick` and then, unless a listener has cleared `PreClickValid`, `onClick`.
  virtual void OnClick();
  Signal<SceneObject&> onPreClick, onClick;
  bool PreClickValid = true;

 protected:
  /// For the widget's own selected look.
  virtual void UpdateSelectState(bool /*isSelect*/) {}
  /// Reports `curEventID` to the sink, if there is one, with `args.insID` filled in.
  void RaiseEvent(UIEventArgs args);
  /// Without any effect on the look.
  void StoreSelect(bool isSelect) { isSelect_ = isSelect; }

 private:
  /// What plays and shows the widget's states, as found when its object had that many components: every value set
  /// on a slot pulses its widget, and a search of the object at each pulse costs more than the pulse.
  struct StatePlayers {
    std::size_t components = 0;
    Handle<IStateAnimator> animator;
    Handle<IStateVisual> visual;
    bool searched = false, hadAnimator = false, hadVisual = false;
  };
  const StatePlayers& Players();
  void PlayState(UIStateType state);

  bool isSelect_ = false;
  StatePlayers players_;
};

}  // namespace tavu
