/*
 * Turns a battle hit event into a number on a splash and takes it away when its animation ends.
 * The event calls `SetHpInfo`, which gets a label from `UIHudText` by template name, fills it
 * through `SetInfo` and keeps its object in `hpConList_`. The label's completion callback drops it
 * from that list and destroys it, while destroying the component clears whatever is still listed.
 */
#include "ui/modules/hud/damage_text.h"

#include <array>

#include "engine/animation/animator.h"
#include "engine/core/random.h"
#include "engine/core/reflect.h"
#include "engine/core/text.h"
#include "engine/gui/image.h"
#include "engine/gui/text.h"
#include "ui/events.h"
#include "ui/framework/ui_notify_mgr.h"
#include "ui/modules/hud/hud_support.h"
#include "ui/modules/hud/hud_text.h"

namespace tavu {
namespace {

constexpr std::string_view kTemplate = "UI_UText_Damage";
constexpr int kResistFontSize = 50;
constexpr float kMaxSplashAngle = 30;
constexpr std::array kSplashScales{1.0f, 1.1f, 1.2f};

}  // namespace

TAVU_REFLECT(UText_Damage, UText, infoAnimator, bloodImg1, bloodImg2, bloodImg3, bloodImg4, infoTxt, bloodCon,
             bloodMirrorCon, bloodImageScale);

void UText_Damage::SetInfo(int value, int advLev, bool isEnemy) {
  const std::array splashes{bloodImg1, bloodImg2, bloodImg3, bloodImg4};
  for (const auto& splash : splashes) splash->Object().SetActive(false);
  // Zero returns early with no splash showing, so rotation, scale and animator stay untouched.
  if (value == 0) {
    infoTxt->SetText("RESIST");
    infoTxt->SetFontSize(kResistFontSize);
    return;
  }
  splashes[Random::Range(0, static_cast<int>(splashes.size()))]->Object().SetActive(true);
  bloodCon->GetTransform().SetLocalRotation(FromEuler({0, 0, Random::Range(-kMaxSplashAngle, kMaxSplashAngle)}));
  // A level outside 0 to 2 keeps the present scale and animator state; level 2 gives scale 1.2 and
  // `statusId` 3.
  if (advLev >= 0 && advLev < std::ssize(kSplashScales)) {
    bloodImageScale = kSplashScales[advLev];
    infoAnimator->SetInteger("statusId", advLev + 1);
  }
  // A negative x mirrors the splash: an enemy hit at level 1 gets (-1.1, 1.1, 1).
  bloodMirrorCon->GetTransform().SetLocalScale({isEnemy ? -bloodImageScale : bloodImageScale, bloodImageScale, 1});
  infoTxt->SetText(ToText(value));
}

TAVU_REFLECT(UIHudText_Damage, Component);

Handle<UIHudText_Damage> UIHudText_Damage::Instance() {
  return RegisteredOrError<UIHudText_Damage>("====== TavuUN / Module / Bubble ===> Module has not been initialized!");
}

void UIHudText_Damage::OnCreated() {
  Singleton<UIHudText_Damage>::Register(*this);
  UINotifyMgr::Register(this, &UIHudText_Damage::SetHpInfo, Events::UWBattleHPInfo);
}

void UIHudText_Damage::OnDestroyed() {
  // The member list is emptied first, so the loop walks a vector that `OnAnimComplete` can't erase
  // from.
  for (const auto& label : std::exchange(hpConList_, {})) Destroy(label);
}

void UIHudText_Damage::SetHpInfo(Vec3 position, int value, std::pair<int, bool> hit) {
  const Handle<SceneObject> object = UIHudText::Instance()->SetHP(position, kTemplate);
  UText_Damage& label = *object->GetComponent<UText_Damage>();
  label.onAnimComplete.Add(this, &UIHudText_Damage::OnAnimComplete);
  label.SetInfo(value, hit.first, hit.second);
  hpConList_.push_back(object);
}

void UIHudText_Damage::OnAnimComplete(UText& label) {
  std::erase(hpConList_, Handle<SceneObject>(&label.Object()));
  label.Object().Destroy();
}

}  // namespace tavu
