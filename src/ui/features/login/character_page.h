#pragma once

#include <string>
#include <string_view>

#include "engine/gui/events.h"
#include "game/events.h"
#include "ui/framework/panel.h"

namespace tavu {

class CharacterStage;

/// What character selection and the creation pages share: a figure to turn and tap, and the way into the game.
class CharacterPageBinder : public UIBinder {
 public:
  void PlayAnim3DModel();
  void Rotate3DModel(const gui::PointerEvent& drag);
  /// Closes the page and lets the game begin; a refusal allows another try.
  void OnEnterReply(int code);

  /// Joins a page to the server's answer and to the `UIModelArea` whose events end in `area`.
  template <class Binder>
  static PanelRegistration<Binder> Register(UIHandler& handlers, UIPanelType type, const std::string& area) {
    return handlers.Panel<Binder>(type)
        .Listen(Events::ServerEnterCharacter, &CharacterPageBinder::OnEnterReply)
        .Listen(BusEvent<gui::PointerEvent>{"model_click_" + area}, &CharacterPageBinder::PlayAnim3DModel)
        .Listen(BusEvent<gui::PointerEvent>{"model_drag_" + area}, &CharacterPageBinder::Rotate3DModel)
        .Listen(BusEvent<gui::PointerEvent>{"model_dragend_" + area}, &CharacterPageBinder::Rotate3DModel);
  }

 protected:
  static constexpr const char* kStageAsset = "CharacterStage";

  /// Takes the stage that a preview slot has made, if it has.
  void AdoptStage(Handle<SceneObject> stage);
  /// Asks to enter, after the figure's move if there is a figure. Nothing happens while an entry is under way.
  void BeginEnter(int characterId, std::string_view timerName);
  bool IsEntering() const { return hasClickedEnterBtn_; }
  virtual void OnEnteringChanged(bool /*entering*/) {}

  Handle<CharacterStage> stage_;

 private:
  bool hasClickedEnterBtn_ = false;
};

}  // namespace tavu
