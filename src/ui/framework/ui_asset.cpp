/*
 * Owns the UI root and decides which layer each panel hangs under. `EnsureRoot` instantiates the
 * root template, whose `OnCreated` registers the instance and reads the layer file into a table
 * from layer to panel type names. `GetUIRootTyp` looks a type up in that table, and the load
 * methods and `SetRoot` turn the resulting layer into a parent object through `LayerRoot`.
 * Wherever a layer has no object, the root itself serves as the parent.
 */
#include "ui/framework/ui_asset.h"

#include <algorithm>

#include "engine/animation/clip.h"
#include "engine/core/reflect.h"
#include "engine/core/text.h"
#include "engine/gui/canvas.h"
#include "engine/gui/template.h"
#include "engine/scene/singleton.h"
#include "game/account/account.h"
#include "ui/framework/module_asset.h"
#include "ui/framework/ui_types.h"

namespace tavu {
namespace {

constexpr std::string_view kRootTemplate = "UIRoot";
constexpr std::string_view kLayerFile = "uilayerpanel";

}  // namespace

TAVU_REFLECT(UIAsset, Component, root_General, root_General2, root_GeneralTop, root_Guide, root_Cutscene, root_CheckDlg,
             root_Reward, root_Test, root_Notify, mouseDownAnim, mouseUpAnim);

Handle<UIAsset> UIAsset::Instance() { return Singleton<UIAsset>::Registered(); }

UIAsset& UIAsset::EnsureRoot() {
  // `OnCreated` does the registering, so it has to run within `Instantiate`; the return below
  // dereferences the instance at once.
  if (!Instance()) Instantiate(gui::FindTemplate(kRootTemplate))->KeepAcrossScenes();
  return *Instance();
}

void UIAsset::OnCreated() {
  Singleton<UIAsset>::Register(*this);
  // Set before any panel can load, as it is the parent to fall back on.
  root_UI = &Object();
  GameManager::CheckObb();
  if (const auto lines = Module_Asset::LoadText(kLayerFile)) {
    GetLayerPanels(*lines);
  } else {
    UILogError(fmt::format("the layer file '{}' is missing", kLayerFile));
  }
}

Handle<gui::Canvas> UIAsset::mainCanvas() const { return GetComponent<gui::Canvas>(); }

void UIAsset::GetLayerPanels(const std::vector<std::string>& lines) {
  uiAssetTypDict_.clear();
  // Empty until a valid header is met, and again after an unknown one, so the lines that follow
  // such a header are dropped rather than added to the previous layer.
  std::optional<Enum_UIAsset> section;
  for (const std::string& line : lines) {
    // Any line with a '[' counts as a header: "[General2]" loses its brackets and is parsed as
    // "UI_General2".
    if (line.find('[') == line.npos) {
      if (section) uiAssetTypDict_[*section].push_back(line);
    } else if ((section = ParseEnum<Enum_UIAsset>("UI_" + Replace(Replace(line, "[", ""), "]", "")))) {
      // A layer whose header appears twice keeps only the names under the later one.
      uiAssetTypDict_[*section].clear();
    } else {
      UILogError(fmt::format("{}: {} is no layer", kLayerFile, line));
    }
  }
}

Enum_UIAsset UIAsset::GetUIRootTyp(UIPanelType type) const {
  // Compared as whole strings, and the lines aren't trimmed here, so a stray space in the file
  // would send the type to the default layer.
  const std::string name = EnumName(type);
  for (const auto& [root, names] : uiAssetTypDict_) {
    if (std::ranges::find(names, name) != names.end()) return root;
  }
  return Enum_UIAsset::UI_General;
}

Handle<SceneObject> UIAsset::LoadPanelByType(UIPanelType type, Enum_UIAsset root, std::string_view name) {
  return LoadPanelByName(name.empty() ? UICatalogue::GetPrefabName(type) : name, root);
}

Handle<SceneObject> UIAsset::LoadPanelByName(std::string_view name, Enum_UIAsset root) {
  if (name.empty()) return {};
  // Made in place, so that its widgets wake with their real sizes.
  const Handle<SceneObject> layer = LayerRoot(root);
  const Handle<SceneObject> panel = Module_Asset::LoadTemplate(name, layer ? layer : root_UI);
  if (!panel) return {};
  // Dereferenced unchecked: a panel template must have a `RectTransform` on its top object.
  gui::RectTransform& rect = *panel->GetComponent<gui::RectTransform>();
  // A template with a size of its own keeps it.
  if (layer && rect.AnchorMin() == Vec2(0) && rect.AnchorMax() == Vec2(1)) rect.Stretch();
  panel->GetTransform().SetLocalScale(Vec3(1));
  return panel;
}

void UIAsset::SetRoot(Enum_UIAsset root, SceneObject& panel) {
  const Handle<SceneObject> layer = LayerRoot(root);
  // Keeps the local values rather than the place on screen, so the panel takes on its new layer's
  // space.
  panel.SetParent(layer ? layer : root_UI, Keep::Local);
  panel.SetAsLastSibling();
  if (layer) panel.GetComponent<gui::RectTransform>()->Stretch();
}

Handle<SceneObject> UIAsset::LayerRoot(Enum_UIAsset root) const {
  switch (root) {
    case Enum_UIAsset::UI_General:
      return root_General;
    case Enum_UIAsset::UI_General2:
      return root_General2;
    case Enum_UIAsset::UI_GeneralTop:
      return root_GeneralTop;
    case Enum_UIAsset::UI_CheckDlg:
      return root_CheckDlg;
    case Enum_UIAsset::UI_Reward:
      return root_Reward;
    case Enum_UIAsset::UI_Test:
      return root_Test;
    case Enum_UIAsset::UI_Notify:
      return root_Notify;
    default:
      // Callers read an empty handle as "use `root_UI`", so a value without a case isn't an error.
      return {};
  }
}

}  // namespace tavu
