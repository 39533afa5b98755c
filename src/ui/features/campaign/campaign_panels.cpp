#include "ui/features/campaign/campaign_panels.h"

#include "data/temp_data.h"
#include "engine/gui/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "ui/features/lobby/lobby_scene.h"

namespace tavu {

void RegisterCampaign(UIHandler& handlers) {
  RegisterLevelInfo(handlers);
  RegisterSelectSweepNum(handlers);
  RegisterBossInfo(handlers);
  RegisterItemStageInfo(handlers);
  RegisterPVEMain(handlers);
  RegisterPVEBigMain(handlers);
  RegisterQuickBattle(handlers);
  RegisterOffLineAward(handlers);
}

void RestoreBattleCamera() {
  constexpr std::string_view kLeftTownKey = "ToMainTown";
  if (TD::val.Get<bool>(kLeftTownKey)) {
    TD::val.Set(kLeftTownKey, false);
  } else {
    UIScene_Lobby::ToggleBattleCamera(true);
  }
}

float HeightOf(Handle<SceneObject> object) {
  const auto rect = object ? object->GetComponent<gui::RectTransform>() : nullptr;
  return rect ? rect->Height() : 0;
}

}  // namespace tavu
