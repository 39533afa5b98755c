#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/config_set.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/singleton.h"

namespace tavu {

class Renderer;
struct AnimationClip;

/// An attack's length and its key frames.
struct AnimationData {
  /// `keyFrames` are parted by ";".
  AnimationData(int length, std::string_view keyFrames);

  int Length;
  std::vector<int> KeyFrames;
};

/// A row of "config.bundle": a model, and how a preview frames it. A malformed number reads as 0.
class ModelData final : public ConfigSet {
 public:
  void Parse(const std::vector<std::string>& itemList, const Columns& idxOf) override;

  std::string BundleName, VOSoundBundle, WeaponSoundBundle;
  std::string PersonalGroup;
  /// The model's child that has its `AnimationGroup`.
  std::string PublicGroup;
  float ModelSize = 0;
  int ModelRadius = 0;
  float XOffset = 0, YOffset = 0, YRotation = 0;
  /// Half the height of the preview's view.
  float Scale = 0;
  int FxId = 0;
  std::vector<AnimationData> AnimData;
};

/// Loads the `ModelData` rows when it is created.
class ConfigLoader2 final : public Component {
  TAVU_REFLECTED(ConfigLoader2);

 private:
  void OnCreated() override { CD::ParseData<ModelData>("config.bundle", true); }
};

/// The places in an `AnimationGroup`.
enum class ClipType2 {
  Clip_None,
  Clip_Idle,
  Clip_Move,
  Clip_Show,
  Clip_Impact,
  Clip_Dizzy,
  Clip_Born,
  Clip_Death,
  Clip_Win
};

/// A model's clips, in a fixed order.
class AnimationGroup final : public Component {
  TAVU_REFLECTED(AnimationGroup);

  /// Empty if it has no such clip.
  std::string GetClipName(ClipType2 clip) const;

  std::vector<Ref<AnimationClip>> clips;
};

/// Holds the model of a `ModelUICamera_New`.
class ModelUI final : public Component {
 public:
  void Set(int modelID) { modelID_ = modelID; }
  int ModelID() const { return modelID_; }
  /// Adopts the model, starts its idle clip and raises `OnInitDone`.
  void InitModel(Handle<SceneObject> root);
  /// Gives the clip's length, or 0 if it can't be played.
  float DoAnimation(ClipType2 clip);
  /// Puts the model, and what its lights reach, on the holder's layer.
  void SyncLayer();
  /// Whether the ray meets the bounds of its skinned mesh.
  bool IntersectRay(const Ray& ray) const;

  Signal<> OnInitDone;

 private:
  void SetUpClips(const ModelData& row);

  Handle<SceneObject> model_;
  Handle<AnimationGroup> animGroup_;
  Handle<Renderer> modelRenderer_;
  int modelID_ = 0;
};

/// Model templates by name.
class ModelManager final : public Component {
  TAVU_REFLECTED(ModelManager);

  static Handle<ModelManager> Instance() { return Singleton<ModelManager>::Registered(); }
  /// Empty, with an error, for an unknown name.
  Handle<SceneObject> GetModel(const std::string& name) const;

  std::vector<Handle<SceneObject>> GameModels;

 private:
  void OnCreated() override;

  OrderedMap<std::string, Handle<SceneObject>> modelDict_;
};

}  // namespace tavu
