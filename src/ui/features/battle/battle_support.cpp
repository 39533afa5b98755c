#include "ui/features/battle/battle_support.h"

#include "game/actors/actor_manager.h"
#include "game/actors/camera/camera_manager.h"
#include "game/ai/ai_normal.h"
#include "game/character/player.h"
#include "ui/framework/ui_holder.h"
#include "ui/framework/ui_hub.h"
#include "ui/modules/guide/module_guide.h"

namespace tavu {

bool IsPlayerAligned(const Character& character) { return character.ActorAlignment() == Alignment::Player; }

bool BattleInView(int exceptPanelInsID) {
  const Handle<CameraManager> cameras = CameraManager::Existing();
  return cameras && cameras->IsMainCameraEnabled() && !DialogOpen(exceptPanelInsID);
}

bool DialogOpen(int exceptPanelInsID) {
  const Handle<UIHolder> except = UIHub::GetHolder(exceptPanelInsID);
  const int ownBackground = except ? except->dialogBg : kNoId;
  return UIHub::AnyHolder(UIPanelType::DialogBG, [ownBackground](const UIHolder& background) {
    return background.insID != ownBackground && background.Object().ActiveInHierarchy();
  });
}

void AdvanceGuide(std::string_view panelName, std::string_view buttonName) {
  if (const auto guide = Module_Guide::Instance()) guide->GoNext(panelName, buttonName);
}

}  // namespace tavu
