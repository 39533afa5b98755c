#include "ui/modules/hud/notice_board.h"

#include <algorithm>

#include "data/temp_data.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/text.h"
#include "engine/gui/image.h"
#include "engine/gui/rect_transform.h"
#include "engine/gui/text.h"
#include "shell/time_watcher.h"
#include "shell/while_alive.h"
#include "ui/framework/ui_asset.h"
#include "ui/modules/guide/guide_rules.h"
#include "ui/modules/guide/module_guide.h"
#include "ui/modules/hud/hud_label.h"
#include "ui/modules/hud/hud_support.h"

namespace tavu {
namespace {

constexpr std::uint32_t kLineMilliseconds = 3000;
constexpr float kLineHeight = 36;
constexpr float kLinePadding = 36;
/// The head of the board's upper line, from the screen's top, and the room it keeps under a page's title band.
constexpr float kBoardHead = 38;
constexpr float kBelowTitle = 4;
/// The layers above the bars, where a page covers them.
constexpr Handle<SceneObject> UIAsset::* kPageLayers[] = {&UIAsset::root_GeneralTop, &UIAsset::root_Reward,
                                                          &UIAsset::root_CheckDlg, &UIAsset::root_Notify};

/// The height of the title band of a shown page that hides the top bar, or 0.
float ShownTitleBand() {
  const Handle<UIAsset> asset = UIAsset::Instance();
  if (!asset) return 0;
  float band = 0;
  for (const auto layer : kPageLayers) {
    const Handle<SceneObject>& root = (*asset).*layer;
    if (!root || !root->ActiveInHierarchy()) continue;
    for (const SceneObject* panel : root->ChildList()) {
      if (!panel->ActiveInHierarchy()) continue;
      for (const SceneObject* part : panel->ChildList()) {
        if (part->Name() != "TitleBar" || !part->ActiveInHierarchy()) continue;
        if (const auto rect = part->GetComponent<gui::RectTransform>()) band = std::max(band, rect->Height());
      }
    }
  }
  return band;
}

}  // namespace

TAVU_REFLECT(HudNotifyer, Component, go);

void HudNotifyer::OnStart(const std::string& text) {
  if (!go) return;
  TimeWatcher::Instance().RemoveWatcher(TimerName());
  isComplete_ = false;
  msg_ = text;
  go->Object().SetActive(true);
  go->tObj->SetText(text);
  go->imgObj->GetRect().SetSize({go->tObj->PreferredWidth() + kLinePadding, kLineHeight});
  // A watch that has fired can no longer be removed, and must not end the line's next showing.
  TimeWatcher::Instance().AddWatcher(TimerName(), kLineMilliseconds, false, WhileAlive(this, [this] {
                                       if (!TimeWatcher::Instance().ContainKey(TimerName())) End();
                                     }));
}

void HudNotifyer::End() {
  if (isComplete_) return;
  Reset();
  onComplete.Raise();
}

void HudNotifyer::Reset() {
  TimeWatcher::Instance().RemoveWatcher(TimerName());
  isComplete_ = true;
  if (go) go->Object().SetActive(false);
}

std::string HudNotifyer::TimerName() const { return "show_system_unlock" + msg_ + ToText(Object().Id()); }

TAVU_REFLECT(UIHudText_CacheTwo, Component);

Handle<UIHudText_CacheTwo> UIHudText_CacheTwo::Instance() {
  return RegisteredOrError<UIHudText_CacheTwo>("====== TavuUI-UN ===> no ui hud Notify manager found !");
}

void UIHudText_CacheTwo::OnCreated() {
  Singleton<UIHudText_CacheTwo>::Register(*this);
  notifyList_ = GetComponentsInChildren<HudNotifyer>(Inactive::Include);
  if (notifyList_.empty()) LogWarning(" ====== tesmaran ===> no notify tips find!!!");
  for (const auto& line : notifyList_) line->onComplete.Add(this, &UIHudText_CacheTwo::CompleteNotify);
}

void UIHudText_CacheTwo::Update() {
  const float band = ShownTitleBand();
  const float drop = band > 0 ? band + kBelowTitle - kBoardHead : 0;
  const auto rect = GetComponent<gui::RectTransform>();
  if (rect && rect->AnchoredPosition().y != -drop) rect->SetAnchoredPosition({rect->AnchoredPosition().x, -drop});
}

void UIHudText_CacheTwo::Show(const std::string& text) {
  const auto guide = Module_Guide::Instance();
  TD::val.Set(UIFeatureModule_Guide::kDueCountKey, guide ? guide->GetGuideNoLimitPanelCanGuideCount() : 0);
  msgs_.push_back(text);
  if (isEnable_) CheckQueue();
}

void UIHudText_CacheTwo::SetEnable(bool isEnable) {
  isEnable_ = isEnable;
  if (isEnable) CheckQueue();
}

void UIHudText_CacheTwo::ClearAll() {
  for (const auto& line : notifyList_) line->Reset();
  msgs_.clear();
}

void UIHudText_CacheTwo::CompleteNotify() {
  if (HudNotifyer& lower = *notifyList_.back(); !lower.isComplete()) {
    notifyList_.front()->OnStart(lower.msg());
    lower.Reset();
  }
  CheckQueue();
}

void UIHudText_CacheTwo::CheckQueue() {
  for (const auto& line : notifyList_) {
    if (msgs_.empty() || !line->isComplete()) continue;
    line->OnStart(msgs_.front());
    msgs_.pop_front();
  }
}

}  // namespace tavu
