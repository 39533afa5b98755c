/*
 * Gives a skill its sound and its camera shake. The sound behaviour reports its finish as soon as
 * playback is started, and keeps the instance index so that the sound can be stopped later. The
 * camera one stays performing until the camera manager's shake-end event calls it back.
 */
#include "game/skills/behaviours/sound_and_camera.h"

#include <utility>

#include "engine/core/reflect.h"
#include "game/actors/actor.h"
#include "game/actors/audio/audio_manager.h"
#include "game/actors/camera/camera_manager.h"
#include "game/character/character.h"

namespace tavu {

TAVU_REFLECT(PlaySoundEffectBehaviour, SkillBehaviour, SoundEvent);
TAVU_REFLECT(CameraBehaviour, SkillBehaviour, BehaviourType, Duration, Speed, Magnitude);

void PlaySoundEffectBehaviour::DoPerform() {
  SkillBehaviour::DoPerform();
  const CharacterList targets = GetTargets();
  const Handle<Actor> source = targets.empty() ? CasterActor() : targets.front()->OwnerActor;
  Vec3 position = source ? source->Position() : Vec3(0);
  // Position is an offset from the source here, or a world position when there is no body and the
  // base is zero.
  if (TargetType == SkillTargetType::Position) position += Position;
  if (!SoundEvent.empty()) {
    StopSound();  // Nothing could stop an earlier loop once its index is overwritten.
    soundEventInstance_ = AudioManager::Instance().PlaySE(SoundEvent, position);
  }
  TriggerBehaviourFinishEvent();
}

void PlaySoundEffectBehaviour::StopSound() {
  if (soundEventInstance_ != AudioManager::kNoSound)
    AudioManager::Instance().StopSE(std::exchange(soundEventInstance_, AudioManager::kNoSound));
}

void PlaySoundEffectBehaviour::StopPerform() {
  SkillBehaviour::StopPerform();
  StopSound();
}

void PlaySoundEffectBehaviour::Recycle() {
  StopSound();
  SkillBehaviour::Recycle();
}

void CameraBehaviour::DoPerform() {
  SkillBehaviour::DoPerform();
  if (BehaviourType != CameraBehaviourType::Shake) return;
  CameraManager& camera = CameraManager::Instance();
  // Hooked up before the shake starts, so that an end raised during the call isn't missed.
  camera.OnShakeEnd.Add(this, &CameraBehaviour::OnShakeEndCallback);
  camera.ShakeCamera(SHAKEMODE::PERLIN_SHAKE, Duration, Speed, Magnitude);
}

void CameraBehaviour::OnShakeEndCallback() {
  // Must come before the finish, which may perform again at once and add the callback anew;
  // removing it afterwards would take that one away.
  CameraManager::Instance().OnShakeEnd.Remove(this, &CameraBehaviour::OnShakeEndCallback);
  // Once stopped it has no finish to report, and must not repeat.
  if (IsRunning()) TriggerBehaviourFinishEvent();
}

}  // namespace tavu
