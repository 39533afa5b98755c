#include "ui/features/lobby/lobby_panels.h"

#include "engine/core/math.h"
#include "engine/core/reflect.h"
#include "game/actors/camera/camera_control.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/features/lobby/game_entry.h"
#include "ui/features/lobby/main_town.h"
#include "ui/framework/panel.h"
#include "ui/modules/guide/module_guide.h"

namespace tavu {
namespace {

constexpr MessageId kNotOpenYet{4675};

Handle<SceneObject> TownLabel(int menu) {
  for (const auto& label : UIHub::GetBinders<ItemBinder<UIEnum_MajorMenu>>(UIPanelType::ItemMajorMainMenu)) {
    if (label->data == UIEnum_MajorMenu{menu}) return Handle<SceneObject>(&label->Holder()->Object());
  }
  return {};
}

void HoldTownCamera(float x) {
  const Handle<UIMainTown> town = UIMainTown::Instance();
  if (!town) return;
  // The guide's place is a slide of the player's own, kept to the range a drag reaches: the rig itself stands
  // where the town is, far from the battlefield.
  CameraControl& control = *town->camController;
  if (control.moveCon) {
    control.moveCon->GetTransform().SetLocalPosition({Clamp(x, control.moveRange.x, control.moveRange.y), 0, 0});
  }
  // Only the drag stops: the controller still keeps the buildings' labels over them, whatever panel opens or closes.
  control.canMove = false;
  control.ResetMove();
  town->UpdatePosition();
}

void ReleaseTownCamera() {
  if (const Handle<UIMainTown> town = UIMainTown::Instance()) town->camController->canMove = true;
}

}  // namespace

void ShowNotOpenYet() { UIFeatureCommon::OpenDialog(DataParserHelper::getMessage(kNotOpenYet)); }

void RegisterLobby(UIHandler& handlers) {
  RegisterTypes<GameEntry, UIMainTown>();
  GuideHooks& guide = GuideHooks::Instance();
  guide.townLabel = TownLabel;
  guide.holdTownCamera = HoldTownCamera;
  guide.releaseTownCamera = ReleaseTownCamera;
  guide.onBattleTab = [] { return UIScene_Lobby::Instance().bottomMenu == UIEnum_MainMenu::Battle; };
  RegisterItemMajorMainMenu(handlers);
  RegisterMajorMain(handlers);
}

}  // namespace tavu
