#pragma once

#include <string>

#include "engine/scene/component.h"

namespace tavu {

class AudioSource;

/// A pooled coin that bursts out, is drawn to its target, adds to the battle's gold counter and shrinks away. Its
/// speeds are authored for a narrow screen and scaled to the real one.
class GoldMove final : public Component {
  TAVU_REFLECTED(GoldMove);

  /// Starts a flight, with that much more burst speed than usual.
  void Init(float blast = 0);

  /// It stays where it is without one.
  Handle<SceneObject> target;
  float startSpeedMax = 50;
  float startSpeedMin = 10;
  float speedValue = 200;
  /// The homing speed at the start.
  float speedForward = 100;
  /// Burst speed lost, and homing speed gained, per second.
  float damping = 100;
  float forceForword = 200;
  float scaleStart = 0.1f;

 private:
  void OnCreated() override;
  void Update() override;
  void Fly(float dt);
  void Arrive();

  Vec3 speedVec_{0, 0, 0};
  bool onTarget_ = false;
  float scaleValue_ = 1;
  float burstSpeed_ = 0;
  float homingSpeed_ = 0;
};

/// Throws a handful of coins out of its object.
class GoldSpawner final : public Component {
  TAVU_REFLECTED(GoldSpawner);

  void Spawn();

  /// The name of the coin's prefab.
  std::string goldSprite;
  int spawnMin = 1;
  /// Exclusive.
  int spawnMax = 10;
  /// The chance that a burst is faster by `BlastValue`.
  float spawnBlastRate = 0.3f;
  int BlastValue = 200;
  Handle<SceneObject> target;
  Handle<AudioSource> sound;

 private:
  void OnCreated() override;
};

}  // namespace tavu
