/*
 * Passes a touch, an arrival or a trigger on a character to the `Interactor` set on the
 * controller, which reads what it needs from the controller; without one, the call does nothing
 * more.
 */
#include "game/modes/interact_controller.h"

#include "game/character/animation_manager.h"
#include "game/character/character.h"
#include "game/events.h"
#include "game/skills/skill.h"
#include "game/skills/skill_collection.h"
#include "game/skills/skill_manager.h"
#include "shell/notify_mgr.h"

namespace tavu {

void InteractController::OnClick() {
  if (Interactor) Interactor->OnClick(*this);
}

void InteractController::Interact(Handle<Character> sourceChara) {
  InteractSource = sourceChara;
  if (Interactor) Interactor->Interact(*this);
}

void InteractController::Trigger(int param) {
  Param = param;
  if (Interactor) Interactor->Trigger(*this);
}

// `ParentChara`, `InteractSource` and `Param` keep their values.
void InteractController::Recycle() {
  CanInteract = false;
  Interactor = nullptr;
  InteractObjectType = 0;
}

void InteractMazeObject::OnClick(InteractController& controller) {
  // Needs `ParentChara` to be set, unlike `Trigger`, which returns without one.
  Character& object = *controller.ParentChara;
  if (object.ClassType == CharacterClassType::Portal) object.AnimationMgr().PlayAnimation("Cast");
}

void InteractMazeObject::Interact(InteractController& controller) {
  NotifyMgr::Broadcast(Events::GameInteractMazeObject, controller.InteractObjectType);
}

void InteractMazeObject::Trigger(InteractController& controller) {
  if (!controller.ParentChara) return;
  const auto& skills = controller.ParentChara->SkillMgr().skillBag().Skills();
  // A clone is cast, so that the skill in the bag stays as it was.
  if (!skills.empty()) skills.front()->Clone()->Cast(RefTo(controller.ParentChara.Get()), nullptr);
}

}  // namespace tavu
