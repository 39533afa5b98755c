#pragma once

#include "engine/core/handle.h"
#include "engine/core/signal.h"

namespace tavu {

class SceneObject;

/// Hears from the cutscene module that a cutscene is over.
class ICutsceneTrigger : public Tracked {
 public:
  virtual void Module_Cutscene_Complete() = 0;
};

/// What the modes ask of the interface above them. Each part of the interface listens for its own requests.
struct ModeViews {
  static ModeViews& Instance();

  /// The level is fading in: show the battle HUD.
  Signal<> OnActivateHud;
  /// The maze is between fights.
  Signal<> OnDeactivateHud;
  /// The maze floor was reset on a floor that allows plunder: offer the choice of plunder mode.
  Signal<> OnShowMazeChallengeMode;
  /// Show the `balloon_config` row of that id over the object.
  Signal<int, Handle<SceneObject>> OnSpeak;
  /// A cutscene is beginning by itself: hide the battle panel's chat.
  Signal<> OnHideBattleChat;
  /// Begin the cutscene of that id, and tell the trigger when it is over.
  Signal<int, Handle<ICutsceneTrigger>> OnStartCutscene;
  /// Play its dialogue. The campaign stays paused until the trigger is told.
  Signal<int, Handle<ICutsceneTrigger>> OnStartScenario;
};

}  // namespace tavu
