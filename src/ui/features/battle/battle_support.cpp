/*
 * Answers small questions about what stands over the fight, for the battle's widgets. BattleInView
 * joins the camera's state with DialogOpen, and the lesson checks go through Module_Guide. Each
 * look-up tolerates a missing camera manager, panel or guide and then gives a plain no.
 */
#include "ui/features/battle/battle_support.h"

#include "engine/gui/rect_transform.h"
#include "game/actors/actor_manager.h"
#include "game/actors/camera/camera_manager.h"
#include "game/ai/ai_normal.h"
#include "game/character/player.h"
#include "ui/framework/ui_holder.h"
#include "ui/framework/ui_hub.h"
#include "ui/modules/guide/guide_views.h"
#include "ui/modules/guide/module_guide.h"

namespace tavu {

bool IsPlayerAligned(const Character& character) { return character.ActorAlignment() == Alignment::Player; }

bool BattleInView(int exceptPanelInsID) {
  const Handle<CameraManager> cameras = CameraManager::Existing();
  return cameras && cameras->IsMainCameraEnabled() && !DialogOpen(exceptPanelInsID);
}

bool DialogOpen(int exceptPanelInsID) {
  // The panel's own background is left out by its instance id. A panel that isn't found gives
  // kNoId, so no background is excepted on its account.
  const Handle<UIHolder> except = UIHub::GetHolder(exceptPanelInsID);
  const int ownBackground = except ? except->dialogBg : kNoId;
  return UIHub::AnyHolder(UIPanelType::DialogBG, [ownBackground](const UIHolder& background) {
    return background.insID != ownBackground && background.Object().ActiveInHierarchy();
  });
}

namespace {

// Gives the box only while it is active in the hierarchy, so callers need to test nothing but the
// handle.
Handle<GuideDesc> LessonText() {
  const Handle<Module_Guide> guide = Module_Guide::Instance();
  const Handle<GuideDesc> text = guide ? guide->DescDialog() : Handle<GuideDesc>();
  return text && text->Object().ActiveInHierarchy() ? text : Handle<GuideDesc>();
}

}  // namespace

bool LessonTextShown() { return static_cast<bool>(LessonText()); }

bool LessonTextOver(Handle<SceneObject> object) {
  const Handle<GuideDesc> text = LessonText();
  if (!object || !text) return false;
  const gui::RectTransform* box = gui::RectTransform::Of(text->Object());
  const gui::RectTransform* rect = gui::RectTransform::Of(*object);
  if (!box || !rect) return false;
  // Bottom left and top right of each.
  const auto over = box->WorldCorners(), under = rect->WorldCorners();
  // The comparisons are strict, so rectangles that merely touch don't overlap: with x from 0 to
  // 100 against 100 to 200, 100 < 100 fails.
  return over[0].x < under[2].x && under[0].x < over[2].x && over[0].y < under[2].y && under[0].y < over[2].y;
}

bool LessonHoleShown() {
  const Handle<Module_Guide> guide = Module_Guide::Instance();
  const Handle<GuideHollow> hole = guide ? guide->Hollow() : Handle<GuideHollow>();
  return hole && hole->Object().ActiveInHierarchy();
}

void AdvanceGuide(std::string_view panelName, std::string_view buttonName) {
  if (const auto guide = Module_Guide::Instance()) guide->GoNext(panelName, buttonName);
}

}  // namespace tavu
