/*
 * Turns config rows into model data, and sets up and plays the clips of a previewed model. ModelUI
 * needs its id from Set before InitModel, since the id finds the row, the row names the child with
 * the AnimationGroup, and the group turns a ClipType2 into a clip name for the player.
 * ModelManager stands apart from this: it looks up templates by object name.
 */
#include "ui/modules/preview/model_config.h"

#include "engine/animation/clip_player.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/text.h"
#include "engine/render/light.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace tavu {
namespace {

constexpr int kAttacks = 5;

int WholeNumber(std::string_view text) { return TryParseInt(text).value_or(0); }

}  // namespace

AnimationData::AnimationData(int length, std::string_view keyFrames) : Length(length) {
  // Empty pieces vanish but malformed ones count as 0: "3;;7" gives 3 and 7, while "3;x;7" gives
  // 3, 0 and 7.
  for (const std::string& frame : Split(keyFrames, ';', EmptyPieces::Drop)) KeyFrames.push_back(WholeNumber(frame));
}

void ModelData::Parse(const std::vector<std::string>& itemList, const Columns& idxOf) {
  const auto text = [&](std::string_view column) { return Cell(itemList, idxOf, column); };
  const auto decimal = [&](std::string_view column) {
    return static_cast<float>(TryParseDouble(text(column)).value_or(0));
  };
  // A first cell that is no number leaves the Id as it was.
  if (!itemList.empty()) Id = TryParseInt(itemList.front()).value_or(Id);
  BundleName = text("Bundlename");
  VOSoundBundle = text("SoundBundle");
  WeaponSoundBundle = text("WeaponSoundBundle");
  PersonalGroup = text("PersonalGroup");
  PublicGroup = text("PublicGroup");
  ModelSize = decimal("Modelsize");
  ModelRadius = WholeNumber(text("ModelRadius"));
  XOffset = decimal("Xoffset");
  YOffset = decimal("Yoffset");
  YRotation = decimal("Yrotation");
  Scale = decimal("Scale");
  FxId = WholeNumber(text("FxId"));

  // Only the first of these columns has a known name; the pairs follow it.
  const auto first = idxOf.find("Attackframes");
  if (first == idxOf.end()) return;
  // Each pair is a length, then its key frames. If the first column is 10 and the row has 15
  // cells, the pairs at 10 and 12 are read; cell 14 has no partner and is left out.
  for (int at = first->second; std::ssize(AnimData) < kAttacks && at + 1 < std::ssize(itemList); at += 2) {
    AnimData.emplace_back(WholeNumber(itemList[at]), itemList[at + 1]);
  }
}

TAVU_REFLECT(ConfigLoader2, Component);
TAVU_REFLECT(AnimationGroup, Component, clips);

std::string AnimationGroup::GetClipName(ClipType2 clip) const {
  // The enum value is the place in the list, so Clip_Idle reads clips[1] and place 0 belongs to
  // Clip_None. Reordering either one changes which clip plays.
  const auto index = static_cast<std::size_t>(clip);
  return index < clips.size() && clips[index] ? clips[index]->name : "";
}

// The model must be parented before SyncLayer, which works down from the holder. The signal comes
// last, so that listeners find the clips, renderer and layers already set.
void ModelUI::InitModel(Handle<SceneObject> root) {
  if (!root) return;
  model_ = root;
  model_->SetParent(&Object());
  model_->GetTransform().ResetLocal();
  if (const Ref<ModelData> row = CD::Get<ModelData>(modelID_)) SetUpClips(*row);
  modelRenderer_ = model_->GetComponentInChildren<SkinnedMeshRenderer>();
  SyncLayer();
  OnInitDone.Raise();
}

void ModelUI::SetUpClips(const ModelData& row) {
  using enum ClipType2;
  if (row.PublicGroup.empty()) return LogInfo("ModelData : {}'s PublicGroup length is 0", modelID_);
  const Handle<SceneObject> holder = model_->FindChild(row.PublicGroup);
  if (!holder) return LogInfo("no AnimationGroup holder found!");
  animGroup_ = holder->GetComponent<AnimationGroup>();
  const Handle<ClipPlayer> player = model_->GetComponent<ClipPlayer>();
  if (!animGroup_ || !player) return;
  player->SetWrapMode(WrapMode::Loop);
  // These two play once, over the looping ones.
  for (const ClipType2 clip : {Clip_Impact, Clip_Show}) {
    if (ClipState* state = player->State(animGroup_->GetClipName(clip))) {
      state->wrap = WrapMode::Once;
      state->layer = 1;
    }
  }
  // A clip that is already running is left alone.
  if (!player->IsPlaying()) DoAnimation(Clip_Idle);
}

float ModelUI::DoAnimation(ClipType2 clip) {
  // model_ is touched only once there is a group, so a call before InitModel just gives 0.
  const Handle<ClipPlayer> player = animGroup_ ? model_->GetComponent<ClipPlayer>() : nullptr;
  if (!player) return 0;
  const std::string name = animGroup_->GetClipName(clip);
  return player->CrossFade(name) ? player->State(name)->Length() : 0;
}

void ModelUI::SyncLayer() {
  if (!model_) return;
  Object().SetLayerRecursively(Object().Layer());
  // Inactive lights are included, so one that is switched on later is limited to this layer too.
  for (const Handle<Light>& light : GetComponentsInChildren<Light>(Inactive::Include)) {
    light->layers.bits = Layers::Mask(Object().Layer());
  }
}

bool ModelUI::IntersectRay(const Ray& ray) const {
  const std::optional<BoundingSphere> bounds = modelRenderer_ ? modelRenderer_->WorldBounds() : std::nullopt;
  if (!bounds) return false;
  // Finds the ray's closest point to the sphere's centre, for a direction of length 1. From the
  // origin along +z, a centre at {0, 1, 10} gives 10 and a distance of 1, a hit for radius 2. A
  // centre behind the origin gives 0, so the origin itself is measured.
  const float nearest = std::max(0.0f, glm::dot(bounds->center - ray.origin, ray.direction));
  return Distance(ray.PointAt(nearest), bounds->center) <= bounds->radius;
}

TAVU_REFLECT(ModelManager, Component, GameModels);

void ModelManager::OnCreated() {
  Singleton<ModelManager>::Register(*this);
  for (std::size_t i = 0; i < GameModels.size(); ++i) {
    const Handle<SceneObject> model = GameModels[i];
    // The first model of a name wins; later ones are only logged.
    if (model && !modelDict_.emplace(model->Name(), model).second)
      LogWarning("Duplicate model: {} @{}", model->Name(), i);
  }
}

Handle<SceneObject> ModelManager::GetModel(const std::string& name) const {
  const Handle<SceneObject> model = ValueOr(modelDict_, name);
  if (!model) LogError("The model {} is not registered", name);
  return model;
}

}  // namespace tavu
