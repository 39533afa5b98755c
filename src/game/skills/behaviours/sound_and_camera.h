#pragma once

#include "game/actors/audio/audio_manager.h"
#include "game/skills/behaviours/skill_behaviour.h"

namespace tavu {

/// Plays a sound at its first target, or else at the caster. Stopping the behaviour ends a looping one.
class PlaySoundEffectBehaviour final : public SkillBehaviour {
  TAVU_REFLECTED(PlaySoundEffectBehaviour);

  void StopPerform() override;
  void Recycle() override;

  std::string SoundEvent;

 private:
  void DoPerform() override;
  void StopSound();

  int soundEventInstance_ = AudioManager::kNoSound;
};

/// Only `Shake` does anything.
TAVU_ENUM(CameraBehaviourType, None, Shake, Zoom);

/// Shakes the camera, and finishes when the next shake ends.
class CameraBehaviour final : public SkillBehaviour {
  TAVU_REFLECTED(CameraBehaviour);

  CameraBehaviourType BehaviourType = CameraBehaviourType::None;
  float Duration = 0.7f;
  float Speed = 50;
  float Magnitude = 0.8f;

 private:
  void DoPerform() override;
  void OnShakeEndCallback();
};

}  // namespace tavu
