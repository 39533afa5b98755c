#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "game/actors/effects/change_material.h"

namespace tavu {

class Actor;
class Damage;
class Job;

/// Tints a character's model for a moment when it is hit. It lies on the actor's object.
class HitEffect : public Component {
 public:
  /// Follows that actor's changes of equipment.
  void Init(Handle<Actor> actorOwner);
  /// Also plays the hit sound, unless it is a heal or a buff's damage.
  void PlayHitEffect(const Ref<Damage>& damage);
  /// Ends any flash and forgets the model, so that the next hit looks at it anew.
  void OnModelChanged();
  void Release();

  float playDuration = 0.2f;
  /// Scales the opacity of every colour that it sets.
  float alpha = 1;

 protected:
  void OnDestroyed() override;

 private:
  Routine Flash(Color hitColor);
  void RestoreColors(float withAlpha);

  Handle<Actor> actor_;
  std::vector<ChangeMaterial> changeMaterials_;
  Handle<Job> changeColorJob_;
};

}  // namespace tavu
