#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ordered_map.h"
#include "engine/scene/component.h"
#include "ui/framework/panel_catalogue.h"

namespace tavu {

struct AnimationClip;
namespace gui {
class Canvas;
}

/// On the UI root (content/ui/framework/root.xml): the layers, and which panel goes in which.
class UIAsset : public Component {
  TAVU_REFLECTED(UIAsset);

  /// Empty before the UI root exists.
  static Handle<UIAsset> Instance();
  /// Creates the UI root, which outlasts every scene, unless it exists.
  static UIAsset& EnsureRoot();

  Handle<gui::Canvas> mainCanvas() const;
  Handle<SceneObject> root_UI, root_General, root_General2, root_GeneralTop, root_Guide, root_Cutscene, root_CheckDlg,
      root_Reward, root_Test, root_Notify;

  /// What a pressed and a released button play, and for how many seconds.
  Ref<AnimationClip> mouseDownAnim, mouseUpAnim;
  float time_mouseDownAnim = 0.2f;
  float time_mouseUpAnim = 0.1f;

  /// Takes the layer file's lines: "[General2]" opens a layer's section, the others name panel types.
  void GetLayerPanels(const std::vector<std::string>& lines);
  /// `UI_General` unless the layer file names the type.
  Enum_UIAsset GetUIRootTyp(UIPanelType type) const;

  /// An empty name means the type's default template.
  Handle<SceneObject> LoadPanelByType(UIPanelType type, Enum_UIAsset root, std::string_view name = {});
  Handle<SceneObject> LoadPanelByName(std::string_view name, Enum_UIAsset root);
  /// Puts a panel on top of a layer, which it then fills; without such a layer, on the canvas.
  void SetRoot(Enum_UIAsset root, SceneObject& panel);

 protected:
  void OnCreated() override;

 private:
  Handle<SceneObject> LayerRoot(Enum_UIAsset root) const;

  OrderedMap<Enum_UIAsset, std::vector<std::string>> uiAssetTypDict_;
};

}  // namespace tavu
