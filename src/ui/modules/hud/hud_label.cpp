/*
 * Fills, sizes and styles a label, and closes a bubble through a chain of two timers. `HideBubble`
 * starts the delay timer, whose callback `FadeOut` plays the closing clip and starts the second
 * timer, which deactivates the object. `ShowBubble` removes both timers first, so that an earlier
 * hide doesn't close a bubble shown again.
 */
#include "ui/modules/hud/hud_label.h"

#include "engine/animation/clip.h"
#include "engine/core/reflect.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/gui/image.h"
#include "engine/gui/text.h"
#include "shell/time_watcher.h"
#include "shell/while_alive.h"
#include "ui/modules/module_bubble.h"
#include "ui/widgets/ui_anim_player.h"
#include "ui/widgets/ui_prog_bar.h"

namespace tavu {
namespace {

/// The room for one character, in font sizes.
constexpr float kCharacterSize = 1.28f;
// Added once to the whole width and height, not to each side: a text of 200 by 40 gets a
// background of 230 by 65.
constexpr Vec2 kBubblePadding{30, 25};

void SetShown(Handle<Component> part, bool shown) {
  if (part) part->Object().SetActive(shown);
}

void AfterGameSeconds(const std::string& name, float seconds, TimeWatcher::Callback callback) {
  TimeWatcher::Instance().AddWatcher(name, TruncateToInt(seconds * 1000), false, std::move(callback), true);
}

}  // namespace

TAVU_REFLECT(UText, Component, tObj, imgObj, anim, anim_Open_Bubble, anim_Close_Bubble, color, size, stylePlayer,
             styleEnemy, progBar_Player, progBar_Enemy);

void UText::SetInfo(const std::string& text) {
  tObj->SetColor(color);
  tObj->SetFontSize(size);
  // The box is estimated from the count of UTF-16 units, not measured: four units at size 20 give
  // 102.4 by 25.6.
  tObj->GetRect().SetSize({size * kCharacterSize * Utf16Length(text), size * kCharacterSize});
  tObj->SetText(text);
  if (anim) UIAnimPlayer::Play(&Object(), anim);
}

void UText::SetStyle(int style) {
  styleID = style;
  // An unknown style leaves the parts as they were, but is still stored, so `SetProgress` then
  // does nothing.
  if (style != kPlayerStyle && style != kEnemyStyle) return;
  SetShown(stylePlayer, style == kPlayerStyle);
  SetShown(progBar_Player, style == kPlayerStyle);
  SetShown(styleEnemy, style == kEnemyStyle);
  SetShown(progBar_Enemy, style == kEnemyStyle);
}

void UText::SetProgress(float rate) {
  if (styleID != kPlayerStyle && styleID != kEnemyStyle) return;
  if (const Handle<UIProgBar> bar = styleID == kPlayerStyle ? progBar_Player : progBar_Enemy) {
    bar->SetValue(FloorToInt(rate * kProgressSteps), kProgressSteps);
  }
}

void UText::OnAnimationEvent(std::string_view name) {
  if (name == "CompleteAnim") CompleteAnim();
}

void UText::Init_Bubble(const std::string& text) {
  tObj->SetText(text);
  // Measured after the text is set, since the preferred height depends on it; the width stays that
  // of the text's own box.
  imgObj->GetRect().SetSize(Vec2(tObj->GetRect().Width(), tObj->PreferredHeight()) + kBubblePadding);
}

void UText::ShowBubble() {
  CancelClose();
  if (anim_Open_Bubble) UIAnimPlayer::Play(&Object(), anim_Open_Bubble);
}

void UText::HideBubble() {
  const auto bubbles = Module_Bubble::Instance();
  // At any time scale but 1, or without the bubble module, it hides at once, with no delay or
  // fade.
  if (Time::Scale() != 1 || !bubbles) return Object().SetActive(false);
  CancelClose();
  AfterGameSeconds(DelayTimer(), bubbles->delayToFadeout, WhileAlive(this, &UText::FadeOut));
}

void UText::FadeOut() {
  if (!anim_Close_Bubble) return Object().SetActive(false);
  UIAnimPlayer::Play(&Object(), anim_Close_Bubble);
  AfterGameSeconds(CloseTimer(), Module_Bubble::Instance()->fadeoutAnimTime,
                   WhileAlive(this, [this] { Object().SetActive(false); }));
}

void UText::CancelClose() {
  TimeWatcher::Instance().RemoveWatcher(DelayTimer());
  TimeWatcher::Instance().RemoveWatcher(CloseTimer());
}

// The object's id keeps one bubble from cancelling another's timer.
std::string UText::DelayTimer() const { return "UI_HUD_Bubble_DelayClose" + ToText(Object().Id()); }

std::string UText::CloseTimer() const { return "UI_HUD_Bubble_Close" + ToText(Object().Id()); }

}  // namespace tavu
