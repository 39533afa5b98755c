/*
 * Tells the engine which render components exist and how asset files become textures and prefabs,
 * with built-in meshes coming from a provider instead of a file.
 */
#include "engine/render/render.h"

#include "engine/assets/assets.h"
#include "engine/core/reflect.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/model.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/render/texture.h"
#include "engine/render/trail.h"
#include "engine/scene/prefab.h"

namespace tavu {
namespace {

Ref<Texture> LoadTexture(const AssetFile& file) {
  auto texture = MakeRef<Texture>(DecodeBitmap(file.bytes, file.path));
  texture->name = file.name;
  // Set here because the flag is read when the texture is first drawn.
  texture->mipmaps = true;
  return texture;
}

}  // namespace

void RegisterRender() {
  RegisterTypes<Camera, Light, MeshRenderer, SkinnedMeshRenderer, ParticleSystem, TrailRenderer, WeaponTrail,
                ModelClips, SceneAtmosphere>();
  // SVG files are taken as textures only under `textures/`.
  Assets::RegisterLoader<Texture>({"*.png", "*.jpg", "*.jpeg", "textures/*.svg"}, LoadTexture);
  Assets::RegisterLoader<Prefab>({"*.glb", "*.gltf"}, LoadModel);
  Assets::RegisterProvider<Mesh>(BuiltInMesh);
}

}  // namespace tavu
