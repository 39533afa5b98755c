#pragma once

#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/reflected.h"
#include "engine/scene/component.h"

namespace tavu {

class Job;
class ParticleSystem;

TAVU_ENUM(ParticleSourceType, None, Skill, Buff);

/// Plays the particle systems and the animator of a pooled effect object, and returns the object to its pool when the
/// effect is over. The static functions take the effect's root object and add the handler if need be.
class ParticleHandler : public Component {
  TAVU_REFLECTED(ParticleHandler);

  /// How long emission goes on after a soft stop.
  static constexpr float kSoftStopSeconds = 0.5f;

  /// Shows the object and plays it from the start. Empty for an empty object.
  static Handle<ParticleHandler> Play(Handle<SceneObject> object, bool autoDestory);
  static bool AutoDestroyParticle(Handle<SceneObject> object);
  /// Unless `instant`, live particles finish first.
  static bool DestroyParticle(Handle<SceneObject> object, bool instant);
  /// Ends at once the effects of that source that were played with `autoDestory`.
  static void RemoveParticlesBySource(ParticleSourceType source);
  /// The effects played with `autoDestory` that haven't ended.
  static const std::vector<Handle<ParticleHandler>>& ParticleList();

  void Play();
  /// Has it end after its longest system or clip. False for a looping effect, which stays until it is stopped.
  bool StartAutoDestroy();
  void AutDestoryInSeconds(float duration);
  /// Stops emitting now; it ends after `delay`, once its particles have died. False if it has no systems, or if it was
  /// never played, in which case it is left alone.
  bool StopAndDestroy(float delay);
  void StopParticles();
  void Clear();
  /// Ends it at once.
  void Release();

  bool IsPlaying() const { return isPlaying_; }
  bool IsLoop() const;
  float Scale() const { return scale_; }
  void SetScale(float scale);

  /// Its `EffectInstance`'s id, if the effect manager placed it. This and `Source` last for one use.
  int Id = 0;
  ParticleSourceType Source = ParticleSourceType::None;

 protected:
  void OnDestroyed() override;

 private:
  /// Valid until the next call; the loops over it call nothing that lists them again.
  const std::vector<Handle<ParticleSystem>>& Particles() const;
  Routine AutoDestory(float seconds);
  /// Drops what belongs to this use of the object, so that none of it reaches the next.
  void EndUse();

  Handle<Job> job_;
  mutable std::vector<Handle<ParticleSystem>> particles_;
  float scale_ = 1;
  bool isPlaying_ = false;
};

}  // namespace tavu
