#pragma once

#include "engine/core/handle.h"
#include "engine/core/ref.h"

namespace tavu {

class Character;
class InteractController;

/// What a kind of object does when it is touched, reached and set off.
class InteractBase {
 public:
  virtual ~InteractBase() = default;
  virtual void OnClick(InteractController& controller) = 0;
  virtual void Interact(InteractController& controller) = 0;
  virtual void Trigger(InteractController& controller) = 0;
};

/// A portal stirs when touched; any object reports being reached, and casts its first skill when set off.
class InteractMazeObject final : public InteractBase {
 public:
  void OnClick(InteractController& controller) override;
  void Interact(InteractController& controller) override;
  void Trigger(InteractController& controller) override;
};

/// Turns a touch on a character into an action.
class InteractController {
 public:
  void OnClick();
  void Interact(Handle<Character> sourceChara);
  void Trigger(int param);
  void Recycle();

  Handle<Character> ParentChara;
  Handle<Character> InteractSource;
  bool CanInteract = false;
  Ref<InteractBase> Interactor;
  int InteractObjectType = 0;
  /// Of the last trigger.
  int Param = 0;
};

}  // namespace tavu
