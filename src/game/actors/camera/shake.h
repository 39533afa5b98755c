#pragma once

#include "engine/core/enum_names.h"
#include "engine/core/reflected.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"

namespace tavu {

class Camera;

TAVU_ENUM(SHAKEMODE, PERIODIC_SHAKE, PERLIN_SHAKE, RANDOM_SHAKE);

/// Jiggles an object about its parent's origin for a short time and puts it back.
class Shake : public Component {
  TAVU_REFLECTED(Shake);

  /// Ignored while a shake of a higher priority runs.
  void PlayShake(SHAKEMODE mode, float duration, float speed, float magnitude, int priority = 0);
  /// Restarts with the stored settings.
  void PlayShake();
  /// Leaves the object where it is, to be put back by the next shake.
  void Stop() { shaking_.Stop(); }
  /// A shake is running, or was cut off.
  bool IsShake() const { return isShake_; }

  SHAKEMODE ShakeMode = SHAKEMODE::PERIODIC_SHAKE;
  float Duration = 0.5f;
  float Speed = 3;
  float Magnitude = 0.1f;
  int Priority = 0;
  /// Setting it replays the shake, for trying out settings.
  bool test = false;

  /// Not raised for a shake that is cut off.
  Signal<> OnShakeEnd;

 protected:
  virtual Handle<SceneObject> ShakenObject() const = 0;
  void OnDisabled() override { Stop(); }

 private:
  void Update() override;
  Routine Run(Handle<SceneObject> object);
  Vec2 Offset(float progress, Vec3 phases) const;

  Routine shaking_;
  Vec3 restPosition_{0, 0, 0};
  bool isShake_ = false;
};

/// Shakes a camera.
class ScreenShake final : public Shake {
  TAVU_REFLECTED(ScreenShake);

  Handle<Camera> shakeCamera;

 protected:
  Handle<SceneObject> ShakenObject() const override;
};

/// Shakes any object: its own, unless given another.
class ShakeEffect final : public Shake {
  TAVU_REFLECTED(ShakeEffect);

  Handle<SceneObject> shakeObject;

 protected:
  Handle<SceneObject> ShakenObject() const override { return shakeObject ? shakeObject : Handle(&Object()); }
};

}  // namespace tavu
