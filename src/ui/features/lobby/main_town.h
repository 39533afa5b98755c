#pragma once

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/scene/component.h"
#include "ui/features/lobby/lobby_scene.h"

namespace tavu {

class Camera;
class CameraControl;
class MoveWithCamera;
class UIHolder;
namespace gui {
class RectTransform;
}

/// The features that the town's buildings lead to.
TAVU_ENUM(UIEnum_MajorMenu, None = -1, Map_Plunder, Mission, Map_Evil, Map_Tower, Map_Arena, Market, Guild, Friend,
          Shop, Mail, Melt, PersonalScience, EliteStage);

/// Where a feature's label stands.
struct MainTownMenu {
  TAVU_REFLECTED_STRUCT(MainTownMenu);
  UIEnum_MajorMenu typ = UIEnum_MajorMenu::None;
  Handle<SceneObject> infoPoint;
};

/// The lobby's 3D town. It announces itself with "UI_MainTownSpawn", upon which the bottom bar makes an
/// `ItemMajorMainMenu` of each `UIEnum_MajorMenu`, and it keeps those labels over their buildings.
class UIMainTown : public Component {
  TAVU_REFLECTED(UIMainTown);

  /// Empty, with a warning, outside the lobby.
  static Handle<UIMainTown> Instance();

  Handle<Camera> thisCamera() const;
  /// Empty if the town has no such building.
  Handle<SceneObject> GetInfoPointTrans(UIEnum_MajorMenu uiMenu) const;
  /// In interface units from the bottom left.
  Vec2 GetPopTxtPos(Vec3 goPos) const;

  void SetMenuType(UIEnum_MainMenu state);
  /// The town pans, and shows its signs, only while nothing lies over the main menu.
  void SetControllerEnable();
  /// Takes over the first label of each type.
  void SetUIGo(UIEnum_MajorMenu typ, int uigoinsid);
  void UpdatePosition();

  /// A sign as placed across the screen: its centre, half the width that it draws (its condition line's where that
  /// is wider), its band up the screen, and how far either way it may be moved and stay in view.
  struct SignSpan {
    float x, halfWidth, bottom, top, lowest, highest;
  };
  /// Moves signs that share a band across, so that each stands a clear gap from the next, in their order.
  static void KeepApart(std::vector<SignSpan>& signs);

  /// The camera's rig.
  Handle<SceneObject> camCon;
  Handle<CameraControl> camController;
  Handle<Camera> cam;
  /// The scenery.
  Handle<SceneObject> view;
  std::vector<MainTownMenu> menuInfoPointList;
  /// The town's own daylight, whatever the light of the stage fought behind it.
  Color ambientSky{0.52f, 0.55f, 0.62f, 1};
  Color ambientEquator{0.44f, 0.44f, 0.48f, 1};
  Color ambientGround{0.30f, 0.28f, 0.27f, 1};

 private:
  void OnCreated() override;
  void OnStarted() override;
  void OnDestroyed() override;
  static Vec2 KeepOnScreen(float width, float labelWidth, Vec2 position);
  /// What stands over the town's menu but passing notices; one empty handle where no menu is open.
  static std::vector<Handle<UIHolder>> WindowsOver();
  void ShowSigns();
  void OnFadedOut(int insID);

  std::vector<Handle<MoveWithCamera>> moveWithCameraList_;
  std::set<UIEnum_MajorMenu> labelled_;
  struct Label {
    Handle<gui::RectTransform> rect;
    Handle<SceneObject> point;
    Handle<UIHolder> holder;
  };
  std::vector<Label> labels_;
  std::vector<Handle<UIHolder>> over_;
  /// Windows that have closed over the town and still fade out.
  std::vector<Handle<UIHolder>> fading_;
  bool isShow_ = false;
  bool isMainMenu_ = false;
};

}  // namespace tavu
