#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "ui/framework/ui_preview.h"

namespace tavu {

class Actor;
class Camera;
class Character;
struct EquipmentEventArgs;

/// Shows a character in a panel: a camera that draws into a texture, one main model that the player can turn and
/// prod, and any side models. The stages are the prefabs "CharacterStage…".
class CharacterStage final : public Component, public IUI3DModel {
  TAVU_REFLECTED(CharacterStage);

  /// Shows a copy of the `Character`; any other value empties the stage.
  Handle<SceneObject> CreateModel(const AnyValue& data, Ref<RenderTexture> texture) override;
  Handle<SceneObject> CreateModelByID(int id, Ref<RenderTexture> texture) override;
  void Release() override;
  void OnEnd() override;
  void SetActive(bool isActive) override;
  /// Changes the idle stance, then plays each of the profession's three show skills, and starts over.
  void TriggerAnimation() override;
  void RotateActor(float deltaX, bool dragging) override;
  void RemoveSideObjects() override;
  Handle<SceneObject> AddSideModelByID(int id) override;

  Handle<Camera> ModelCamera();
  Handle<Actor> actor() const { return actor_; }
  const std::vector<Handle<Actor>>& Actors() const { return actors_; }

  /// These replace the main model, once a first one has brought a texture.
  void UpdateModel(const Ref<Character>& chara);
  void UpdateModel(int charaClassTypID);
  /// Moves the camera, and with it a copied character. Stages that show at once must be moved apart.
  void SetPosition(float x, float y, float z);

  void CastSkill(int skillId);
  void TriggerEnterGameAnimation();
  void PlayAnimation(std::string_view animName);
  void PlayAnimationState(std::string_view stateName);
  void ReleaseDragging() { isDragging = false; }

  /// Degrees a physics step for each unit of speed.
  float rotateSpeed = 10;
  /// How fast the turning dies down.
  float lerpSpeed = 7;
  /// Reads the pointer itself, without a preview image.
  bool debugInput = false;
  /// Where side models stand, from the main model.
  Vec3 sideOffset{0, 0, 0};
  bool isDragging = false;

 private:
  void FixedUpdate() override;
  void OnDestroyed() override;
  /// A spot of its own, apart from every other stage that shows at once.
  void TakePlace();

  Handle<SceneObject> ShowMainModel(Handle<Actor> actor, SceneObject& parent, Ref<RenderTexture> texture,
                                    bool followsPlayer);
  void FollowEquipment(bool follow);
  void OnEquip(const EquipmentEventArgs& args);
  void OnRemoveEquipment(const EquipmentEventArgs& args);

  Ref<RenderTexture> rtex_;
  Handle<Camera> modelCamera_;
  Handle<Actor> actor_;
  std::vector<Handle<Actor>> actors_;
  float speed_ = 0;
  int animationIdx_ = 0;
  float relaxTo_ = 1;
  float relax_ = 1;
  bool isActive_ = true;
  /// The main model wears the local player's equipment changes.
  bool followsPlayer_ = false;
  int place_ = -1;
};

}  // namespace tavu
