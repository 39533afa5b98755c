#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/reflected.h"
#include "engine/scene/component.h"
#include "shell/object_pool.h"

namespace tavu {

class ParticleHandler;

enum class EffectState { None, Loading, Playing, Stoped };

/// One placed effect. Hold it by `Handle`, which empties as the effect ends.
class EffectInstance final : public IObjectPoolMethods {
 public:
  /// Stops emitting and lets the live particles finish.
  void Stop();
  /// Ends it at once.
  void Recycle() override;

  std::string Name;
  EffectState EffState = EffectState::None;
  Handle<ParticleHandler> Handler;

 private:
  bool OwnsHandler() const;
};

/// Places pooled particle effects, which go back to their pools by themselves unless they loop.
class EffectManager : public Component {
  TAVU_REFLECTED(EffectManager);

  using Callback = std::function<void(Handle<SceneObject> placed)>;

  static EffectManager& Instance();
  /// Without making one.
  static Handle<EffectManager> Existing();

  /// The position and rotation are the world's. Empty, with an error log, if there is no effect of that name.
  Handle<EffectInstance> SpawnEffect(std::string_view effectName, Vec3 position, Quat rotation = {},
                                     Handle<SceneObject> parent = {}, const Callback& callback = {});
  /// The same from a template.
  Handle<EffectInstance> SpawnEffect(Handle<SceneObject> original, Vec3 position, Quat rotation = {},
                                     Handle<SceneObject> parent = {}, const Callback& callback = {});
  /// Places a pooled object and plays it with self-destruction.
  static Handle<ParticleHandler> SetupParticleObject(Handle<SceneObject> object, Vec3 position, Quat rotation,
                                                     Handle<SceneObject> parent);

  /// Lets it fade out.
  void RemoveEffect(Handle<EffectInstance> effect);
  /// Ends it at once.
  void RemoveEffect(int effectId);
  const std::vector<Ref<EffectInstance>>& Effects() const { return effects_; }

 protected:
  void OnCreated() override;

 private:
  Handle<EffectInstance> AddEffect(std::string name);
  void Begin(Handle<EffectInstance> effect, Handle<ParticleHandler> handler, const Callback& callback);

  std::vector<Ref<EffectInstance>> effects_;
  int lastId_ = 0;
};

/// Registers the reflected types of the effects folder.
void RegisterEffects();

}  // namespace tavu
