/*
 * Shows 3D models inside raw images. `LoadStage` gives the image a texture of its own size, loads
 * a stage template and passes that stage's `IUI3DModel` with the same texture to a callback, which
 * builds the model from data or from an id.
 */
#include "ui/framework/ui_preview.h"

#include "engine/gui/image.h"
#include "engine/render/texture.h"
#include "game/character/player.h"
#include "game/player/pets/pet_manager.h"
#include "ui/framework/module_asset.h"

namespace tavu::UIPreview {
namespace {

template <class Fill>
Handle<SceneObject> LoadStage(gui::RawImage& image, const std::string& assetName, Fill fill) {
  const Ref<RenderTexture> texture = CreateTexture(image.GetRect().Size());
  image.SetTexture(texture);
  const Handle<SceneObject> stage = Module_Asset::LoadModel(assetName);
  // Without a stage, or without a preview on it, `fill` is skipped; the image keeps its new,
  // unfilled texture.
  if (const auto preview = stage ? stage->GetComponent<IUI3DModel>() : nullptr) fill(*preview, texture);
  return stage;
}

}  // namespace

Ref<RenderTexture> CreateTexture(Vec2 size) {
  return MakeRef<RenderTexture>(static_cast<int>(size.x), static_cast<int>(size.y));
}

Handle<SceneObject> Show(gui::RawImage& image, const AnyValue& data, const std::string& assetName) {
  return LoadStage(image, assetName, [&](IUI3DModel& preview, const Ref<RenderTexture>& texture) {
    preview.CreateModel(data, texture);
    // Done for all data, so side objects of the stage are gone before a player's elf is added.
    preview.RemoveSideObjects();
    const Ref<Player> player = data.Object<Player>();
    if (const auto elf = player ? player->PetMgr().CurrentElfConfig() : nullptr) {
      preview.AddSideModelByID(elf->editor_model_id);
    }
  });
}

Handle<SceneObject> ShowByID(gui::RawImage& image, int typid, const std::string& assetName) {
  return LoadStage(image, assetName, [&](IUI3DModel& preview, const Ref<RenderTexture>& texture) {
    preview.CreateModelByID(typid, texture);
  });
}

}  // namespace tavu::UIPreview
