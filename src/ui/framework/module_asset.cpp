/*
 * Finds the interface's assets by name and turns them into objects, pictures and text. Templates
 * go through one path: the name is resolved to a variant or the plain template, then an instance
 * comes from the scene pool, from the parked cells or from a new copy, in that order of choice.
 * Web pictures arrive later through a routine, and config files are confined to paths that
 * ConfigPath accepts.
 */
#include "ui/framework/module_asset.h"

#include "data/game_variant.h"
#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/device/codecs.h"
#include "engine/device/files.h"
#include "engine/device/http.h"
#include "engine/gui/image.h"
#include "engine/render/texture.h"
#include "engine/scene/prefab.h"
#include "shell/deployment.h"
#include "shell/logs.h"
#include "shell/scene_pool.h"
#include "ui/framework/cell_park.h"
#include "ui/framework/ui_holder.h"
#include "ui/framework/ui_hooks.h"

namespace tavu::Module_Asset {
namespace {

std::string_view VariantSuffix() {
  if (GameManager::IsMajia()) return "_mj";
  return Deployment::Current().distribution.languageType == NqLanguageType::ENG ? "_eng" : "";
}

Handle<SceneObject> ModelRoot() {
  static Handle<SceneObject> root;
  // The handle turns empty when its object is destroyed, so the root is made anew on the next use.
  if (!root) root = SceneObject::Create("UIModels");
  return root;
}

Handle<SceneObject> TakeFromPool(Handle<SceneObject> original, Handle<SceneObject> parent) {
  const Handle<SceneObject> object = ScenePool::GetPooledObject(original);
  if (!object) return {};
  object->SetParent(parent, Keep::Local);
  if (const auto holder = object->GetComponent<UIHolder>()) {
    // Its last host may have been a list.
    holder->parentHolderInsID = holder->hostLstObjid = holder->curIdxInList = kNoId;
    holder->isSonItem = false;
    // Init runs after the resets, so that the view doesn't start with the ids of its last host.
    holder->Init();
  }
  return object;
}

// Both parameters are taken by value, since the routine outlives the call that started it and a
// reference could dangle after the first wait.
Routine Download(Handle<gui::Image> image, std::string address) {
  const float start = Time::RealNow();
  const HttpRequest request = HttpRequest::Get(address);
  while (!request.IsDone()) co_await NextFrame();
  // The image may have been destroyed while the request ran, so it is checked only after the wait.
  if (!image || !request.Error().empty()) co_return;
  try {
    image->SetSprite(gui::MakeSprite(MakeRef<Texture>(DecodeBitmap(request.Body(), address))));
    LogInfo("{}WWW加载图片用时:{}", Format::UI(), Time::RealNow() - start);
  } catch (const std::runtime_error& error) {
    UILogWarning(error.what());
  }
}

std::optional<files::Path> ConfigPath(std::string_view path) {
  if (path.starts_with('/')) path.remove_prefix(1);
  return files::SafeJoin(files::DataFolder(), path);
}

}  // namespace

Handle<SceneObject> GetTemplateRef(std::string_view name) {
  // Just one suffix is tried: with the alternate skin on, "X" is looked up as "X_mj" and then as
  // "X", never as "X_eng".
  const Handle<SceneObject> variant = tavu::LoadTemplate(fmt::format("{}{}", name, VariantSuffix()));
  return variant ? variant : tavu::LoadTemplate(name);
}

Handle<SceneObject> LoadTemplate(std::string_view name, Handle<SceneObject> parent) {
  return LoadTemplate(GetTemplateRef(name), name, parent);
}

Handle<SceneObject> LoadTemplate(Handle<SceneObject> original, std::string_view name, Handle<SceneObject> parent) {
  if (!original) {
    UIHooks::Get().onMissingContent.Raise(fmt::format("there is no template '{}'", name));
    return {};
  }
  // The pool is chosen by the plain name, even if `original` is a variant. An empty result from
  // the pool is returned as it is, with no new copy made instead.
  if (UICatalogue::IsPanelUsePool(name)) return TakeFromPool(original, parent);
  // Parked cells are looked up by the original's own name, which keeps those of a variant apart
  // from those of the plain template.
  const Handle<SceneObject> parked = CellPark::Take(*original, parent);
  return parked ? parked : Instantiate(original, parent);
}

Handle<SceneObject> LoadModel(std::string_view name) {
  const Handle<SceneObject> model = LoadTemplate(name, ModelRoot());
  if (!model) return {};
  // Rotation and scale are reset; the position stays as loaded.
  model->GetTransform().SetLocalEulerAngles(Vec3(0));
  model->GetTransform().SetLocalScale(Vec3(1));
  return model;
}

Ref<gui::Sprite> LoadSprite(std::string_view name) { return gui::FindSprite(name); }

Ref<Texture> LoadTexture(std::string_view name) { return Assets::Load<Texture>(name); }

void LoadByWWW(Handle<gui::Image> image, const std::string& address) {
  if (IsWebAddress(address)) StartRoutine(Download(image, address));
}

std::optional<std::vector<std::string>> LoadText(std::string_view name, std::uint32_t* checksum) {
  const Ref<TextAsset> asset = Assets::Load<TextAsset>(name);
  if (!asset) return std::nullopt;
  // The checksum covers the raw text, line ends and empty lines included, and isn't written if the
  // asset is missing.
  if (checksum) *checksum = codecs::Crc32(asset->text);
  return SplitAny(asset->text, "\r\n", EmptyPieces::Drop);
}

void SaveConfig(std::string_view content, std::string_view path) {
  // Empty content is not written, so an existing file can't be emptied through this call.
  if (const auto file = ConfigPath(path); file && !content.empty()) files::Write(*file, content);
}

std::string GetConfig(std::string_view path) {
  const auto file = ConfigPath(path);
  // A refused path is logged, while a file that can't be read just gives an empty text.
  if (!file) LogError("{}error path!", Format::Module("Asset"));
  return file ? files::Read(*file).value_or("") : "";
}

}  // namespace tavu::Module_Asset
