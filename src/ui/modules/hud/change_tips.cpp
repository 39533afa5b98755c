// The tips that show a change and go by themselves: Tip_ValsChange, Tip_StrsChange and Trap.
#include "ui/modules/hud/change_tips.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/text.h"
#include "engine/gui/button.h"
#include "engine/gui/canvas.h"
#include "engine/gui/group.h"
#include "engine/gui/rect_transform.h"
#include "engine/gui/text.h"
#include "engine/platform/screen.h"
#include "game/player/items/item.h"
#include "shell/time_watcher.h"
#include "shell/while_alive.h"
#include "ui/framework/panel.h"
#include "ui/framework/ui_asset.h"
#include "ui/framework/ui_holder.h"

namespace tavu {
namespace {

enum BoxSlot {
  Box_Titled = 1,
  Img_Heading = 2,
  Txt_Heading = 3,
  Lst_TitledPairs = 4,
  Box_Pairs = 5,
  Lst_Pairs = 6,
  Box_Lines = 7,
  Txt_Lines = 8,
  Box_Items = 11,
  Lst_Items = 12,
};
enum StripSlot { Strip_Plain = 1, Txt_Plain = 2, Strip_Battle = 3, Txt_Battle = 4 };
enum TrapSlot { Txt_TrapTitle = 1, Txt_TrapDes = 2, Txt_TrapName = 3, Img_Trap = 4 };

constexpr float kRowHeight = 32;
constexpr float kBoxPadding = 80;
constexpr float kTitledBoxPadding = 140;
constexpr float kStripHeight = 66;
/// Where the lines of what was gained stand, unless words are shown there or the window keeps a band for them. Over a
/// window, below the middle, over the pictures of its second row of cards, whose names and prices stand under them.
/// Over the field, above the middle: clear of the chat's last line below it, of the combo above it and of the buttons
/// of the side columns.
constexpr float kLinesOverWindow = -122;
constexpr float kLinesOverField = 50;
/// The step of the search for a band without words, in units; a text fainter than this is not read.
constexpr float kLinesStep = 8;
constexpr float kUnread = 0.1f;
/// How many frames a window's words stand still before it counts as open: its cells come one after another.
constexpr int kStillFrames = 6;
/// The background of a window that dims nothing.
constexpr std::string_view kClearBackground = "UI_DialogBG_A_0";

/// A page or dialog is open: something with a dimmed background.
bool AWindowIsOpen() {
  return std::ranges::any_of(UIHub::GetHolders(UIPanelType::DialogBG), [](const Handle<UIHolder>& background) {
    return background->Object().ActiveInHierarchy();
  });
}

/// A window's template may keep a band clear of its words and pictures for the lines, tagged so.
constexpr std::string_view kLinesBand = "GainedLinesBand";

Rect OnScreen(const gui::RectTransform& rect, const Rect& local) {
  return {rect.LocalToScreen(local.min), rect.LocalToScreen(local.max)};
}

/// Where a text's letters lie on the screen, within its box and as its alignment places them.
Rect LettersOnScreen(const gui::Text& text) {
  const gui::RectTransform& rect = text.GetRect();
  const Rect box = rect.LocalRect();
  const Vec2 ink = glm::min(Vec2(text.PreferredWidth(), text.PreferredHeight()), box.Size());
  const auto anchor = static_cast<int>(text.Alignment());
  const Vec2 free = box.Size() - ink;
  // The anchors run from the upper left, three a row; y grows upwards.
  const Vec2 at = box.min + Vec2(free.x * static_cast<float>(anchor % 3) / 2, free.y * (2 - anchor / 3) / 2.0f);
  return OnScreen(rect, {at, at + ink});
}

/// What a drawn object takes from those above it.
struct Drawn {
  float alpha = 1;
  Rect within{Vec2(-1e9f), Vec2(1e9f)};
  /// The face of the button it lies on, if any.
  std::optional<Rect> button;
};

void Apply(const SceneObject& object, Drawn& drawn) {
  if (const auto group = object.GetComponent<gui::CanvasGroup>()) drawn.alpha *= group->Alpha();
  if (const auto mask = object.GetComponent<gui::Mask>(); mask && mask->Enabled()) {
    drawn.within = drawn.within.Intersection(OnScreen(mask->GetRect(), mask->GetRect().LocalRect()));
  }
  if (const auto button = object.GetComponent<gui::Button>(); button && button->Enabled()) {
    drawn.button = OnScreen(button->GetRect(), button->GetRect().LocalRect());
  }
}

bool Dims(const UIHolder& holder) {
  return holder.typeID == UIPanelType::DialogBG && holder.TemplateName() != kClearBackground;
}

/// The backgrounds of the windows open now, each of which dims what lies beneath it.
std::vector<Handle<SceneObject>> DimmedBackgrounds() {
  std::vector<Handle<SceneObject>> backgrounds;
  for (const Handle<UIHolder>& background : UIHub::GetHolders(UIPanelType::DialogBG)) {
    if (Dims(*background) && background->Object().ActiveInHierarchy()) backgrounds.emplace_back(&background->Object());
  }
  return backgrounds;
}

/// What the player sees on the screen now: the words read, and the band that the window on top keeps for the lines.
struct Shown {
  std::vector<Rect> words;
  const SceneObject* band = nullptr;
};

/// Gathers the words drawn at and under `object`, each cut to the masks around it. A dimmed background hides what was
/// drawn before it, so those words go, and a band kept beneath it with them.
void Gather(const SceneObject& object, const SceneObject& except, Drawn drawn, Shown& shown) {
  if (&object == &except) return;
  Apply(object, drawn);
  if (drawn.alpha < kUnread || drawn.within.IsEmpty()) return;
  if (const auto holder = object.GetComponent<UIHolder>(); holder && Dims(*holder)) shown = {};
  if (object.Tag() == kLinesBand && object.GetComponent<gui::RectTransform>()) shown.band = &object;
  if (const auto text = object.GetComponent<gui::Text>();
      text && text->Enabled() && text->GetColor().a * drawn.alpha >= kUnread && !text->PlainText().empty()) {
    // A labelled button is read, and tapped, over its whole face.
    const Rect letters = drawn.button.value_or(LettersOnScreen(*text)).Intersection(drawn.within);
    if (!letters.IsEmpty()) shown.words.push_back(letters);
  }
  for (const SceneObject* child : object.ChildList()) {
    if (child->ActiveSelf() && !child->GetComponent<gui::Canvas>()) Gather(*child, except, drawn, shown);
  }
}

/// What is on the screen now, but `except`, in the order it is drawn.
Shown OnTheScreen(const SceneObject& except) {
  Shown shown;
  for (const Handle<gui::Canvas>& canvas : gui::Canvas::AllInOrder()) {
    if (canvas->mode != gui::CanvasMode::Screen || !canvas->Object().ActiveInHierarchy()) continue;
    Drawn drawn;
    for (Handle<SceneObject> above = canvas->Object().Parent(); above; above = above->Parent()) Apply(*above, drawn);
    Gather(canvas->Object(), except, drawn, shown);
  }
  return shown;
}

}  // namespace

/// Of the heights from the usual one outwards, the nearest where the box covers no words and stays on the screen; the
/// usual one if there is none.
float UIBinderTipValsChange::ClearHeight(int box, float usual, const std::vector<Rect>& words) const {
  const gui::RectTransform& rect = *GetRect(box);
  const Rect here = OnScreen(rect, rect.LocalRect());
  const float pixels = here.Height() / std::max(rect.LocalRect().Height(), 1.0f);
  const float top = static_cast<float>(screen::Height());
  const float now = rect.AnchoredPosition().y;
  for (float away = 0; away * pixels < top; away += kLinesStep) {
    for (const float height : {usual - away, usual + away}) {
      const float lift = (height - now) * pixels;
      const Rect moved{here.min + Vec2(0, lift), here.max + Vec2(0, lift)};
      if (moved.min.y < 0 || moved.max.y > top) continue;
      if (std::ranges::none_of(words, [&](const Rect& word) { return !moved.Intersection(word).IsEmpty(); })) {
        return height;
      }
    }
  }
  return usual;
}

void UIBinderTipValsChange::PlaceLines() {
  const Shown shown = OnTheScreen(Holder()->Object());
  placedOver_ = DimmedBackgrounds();
  float usual = AWindowIsOpen() ? kLinesOverWindow : kLinesOverField;
  if (shown.band) {
    // The band's middle, as a height of the box.
    const gui::RectTransform& rect = *GetRect(Box_Lines);
    const gui::RectTransform& kept = *shown.band->GetComponent<gui::RectTransform>();
    const Rect band = OnScreen(kept, kept.LocalRect());
    const Rect here = OnScreen(rect, rect.LocalRect());
    const float pixels = here.Height() / std::max(rect.LocalRect().Height(), 1.0f);
    usual = rect.AnchoredPosition().y + (band.Center().y - here.Center().y) / pixels;
  }
  MoveTo(Box_Lines, ClearHeight(Box_Lines, usual, shown.words));
  // Where they rest from now on; while a window settles over them, the board moves them on at each frame.
  place = NoticePlaces::Movable(GetRect(Box_Lines));
}

void UIBinderTipValsChange::OnUpdate() {
  if (!linesShown_) return;
  if (!replacing_) {
    if (DimmedBackgrounds() == placedOver_) return;
    replacing_ = true;
    settling_.clear();
  }
  // Words that still move, grow or come belong to a window that is opening.
  std::vector<Rect> words = OnTheScreen(Holder()->Object()).words;
  if (words != settling_) {
    settling_ = std::move(words);
    stillFrames_ = 0;
    return;
  }
  if (++stillFrames_ < kStillFrames) return;
  replacing_ = false;
  PlaceLines();
}

void UIBinderTipValsChange::SetInfo(const std::vector<std::string>& lines, gui::TextAnchor alignment) {
  ShowBox(Box_Lines, lines.size());
  linesShown_ = true;
  replacing_ = false;
  PlaceLines();
  onUpdateTxt(Txt_Lines, Join(lines, "\n"));
  onUpdateTxtAlign(Txt_Lines, alignment);
}

void UIBinderTipValsChange::SetInfo(const std::vector<std::string>& lines, int width, gui::TextAnchor alignment) {
  GetRect(Box_Lines)->SetWidth(width);
  SetInfo(lines, alignment);
}

void UIBinderTipValsChange::SetInfo(const TipPairs& pairs) {
  ShowBox(Box_Pairs, pairs.size());
  onUpdateLst(Lst_Pairs, pairs);
}

void UIBinderTipValsChange::SetInfo(const TipPairs& pairs, const std::string& heading, bool headingIsImage) {
  ShowBox(Box_Titled, pairs.size());
  onUpdateState_ShowOrHide(Img_Heading, headingIsImage);
  onUpdateState_ShowOrHide(Txt_Heading, !headingIsImage);
  if (headingIsImage) {
    onUpdateImg(Img_Heading, heading);
  } else {
    onUpdateTxt(Txt_Heading, heading);
  }
  onUpdateLst(Lst_TitledPairs, pairs);
}

void UIBinderTipValsChange::SetInfo(const std::vector<Ref<Item>>& items) {
  ShowBox(Box_Items, items.size());
  onUpdateLst(Lst_Items, items);
}

void UIBinderTipValsChange::SetPos(float y) { MoveTo(Lst_Pairs, y); }

void UIBinderTipValsChange::SetHaveTitlePos(float y) { MoveTo(Lst_TitledPairs, y); }

void UIBinderTipValsChange::MoveTo(int slot, float y) { onUpdatePos(slot, {GetRect(slot)->AnchoredPosition().x, y}); }

void UIBinderTipValsChange::ShowBox(int box, std::size_t rows) {
  for (const int slot : {Box_Titled, Box_Pairs, Box_Lines, Box_Items}) onUpdateState_ShowOrHide(slot, slot == box);
  place = NoticePlaces::Movable(GetRect(box));
  onUpdateSize(box, {GetRect(box)->Width(), rows * kRowHeight + (box == Box_Titled ? kTitledBoxPadding : kBoxPadding)});
  TimeWatcher::Instance().AddWatcher("Tip_ValsChange" + ToText(insID), showTime, false,
                                     WhileAlive(this, [this] { CloseAtOnce(); }));
}

void UIBinderTipValsChange::CloseAtOnce() {
  UIHub::HidePanel(insID);
  Close();
}

Ref<SingleTip> SingleTip::Replace(UIPanelType type, std::string_view key) {
  if (const auto shown = UIHub::GetBinder<SingleTip>(TD::val.Get(key, kNoId))) shown->ForceEnd();
  const Ref<SingleTip> tip = UIHub::LoadUI<SingleTip>(type);
  if (!tip) return nullptr;
  tip->key_ = key;
  TD::val.Set(key, tip->insID);
  return tip;
}

void SingleTip::ForceEnd() {
  TimeWatcher::Instance().RemoveWatcher(TimerName());
  // A timer that fires late must not take the key from the tip's successor.
  if (TD::val.Get(key_, kNoId) == insID) TD::val.Remove(key_);
  Close();
}

void SingleTip::DelayToClose(std::uint32_t milliseconds) {
  TimeWatcher::Instance().AddWatcher(TimerName(), milliseconds, false, WhileAlive(this, &SingleTip::ForceEnd), true);
}

std::string SingleTip::TimerName() const { return EnumName(typID) + ToText(insID); }

void UIBinderTipStrsChange::SetInfo1(const std::string& text, int width, std::uint32_t showTime) {
  ShowStrip(Strip_Plain, Txt_Plain, text, width);
  DelayToClose(showTime);
}

void UIBinderTipStrsChange::SetInfo2(const std::string& text, int width) {
  ShowStrip(Strip_Battle, Txt_Battle, text, width);
  DelayToClose(UIHudText_ValsChangeTip::kShowTime);
}

void UIBinderTipStrsChange::ShowStrip(int strip, int textSlot, const std::string& text, int width) {
  for (const int slot : {Strip_Plain, Strip_Battle}) onUpdateState_ShowOrHide(slot, slot == strip);
  place = NoticePlaces::Movable(GetRect(strip));
  onUpdateTxt(textSlot, text);
  onUpdateSize(strip, {width, kStripHeight});
}

void UIBinderTrap::SetInfo(const std::string& title, const std::string& name, const std::string& des,
                           const std::string& icon, std::uint32_t showTime) {
  onUpdateTxt(Txt_TrapTitle, title);
  onUpdateTxt(Txt_TrapName, name);
  onUpdateTxt(Txt_TrapDes, des);
  onUpdateImg(Img_Trap, icon);
  DelayToClose(showTime);
}

void RegisterChangeTips(UIHandler& handlers) {
  handlers.Panel<UIBinderTipValsChange>(UIPanelType::Tip_ValsChange);
  handlers.Panel<UIBinderTipStrsChange>(UIPanelType::Tip_StrsChange);
  handlers.Panel<UIBinderTrap>(UIPanelType::Trap);
}

}  // namespace tavu
