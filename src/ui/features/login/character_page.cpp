/*
 * Moves the figure on its stage and takes a chosen character into the game. BeginEnter raises a
 * flag, plays the figure's move and then asks the scene to enter; OnEnterReply lowers the flag and
 * either closes the page on code 0 or leaves it open for another try.
 */
#include "ui/features/login/character_page.h"

#include "shell/time_watcher.h"
#include "shell/while_alive.h"
#include "ui/features/login/login_scene.h"
#include "ui/modules/preview/character_stage.h"

namespace tavu {
namespace {

constexpr std::uint32_t kEnterAnimationMs = 930;

}  // namespace

void CharacterPageBinder::AdoptStage(Handle<SceneObject> stage) {
  if (stage) stage_ = stage->GetComponent<CharacterStage>();
}

void CharacterPageBinder::PlayAnim3DModel() {
  if (stage_) stage_->TriggerAnimation();
}

void CharacterPageBinder::Rotate3DModel(const gui::PointerEvent& drag) {
  if (stage_) stage_->RotateActor(-drag.delta.x, true);
}

void CharacterPageBinder::BeginEnter(int characterId, std::string_view timerName) {
  if (std::exchange(hasClickedEnterBtn_, true)) return;
  OnEnteringChanged(true);
  const auto enter = [characterId] { UIScene_Login::Instance().EnterCharacterSelect(characterId); };
  // With no figure there is no move to wait for, so the request goes out at once.
  if (!stage_) return enter();
  stage_->TriggerEnterGameAnimation();
  TimeWatcher::Instance().AddWatcher(fmt::format("{}{}", timerName, insID), kEnterAnimationMs, false,
                                     WhileAlive(this, enter), true);
}

void CharacterPageBinder::OnEnterReply(int code) {
  // Ignores replies when this page has not asked to enter.
  if (!std::exchange(hasClickedEnterBtn_, false)) return;
  if (code != 0) return OnEnteringChanged(false);
  Close();
  UIScene_Login::Instance().CleanLoginScene();
}

}  // namespace tavu
