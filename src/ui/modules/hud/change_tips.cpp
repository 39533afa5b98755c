// The tips that show a change and go by themselves: Tip_ValsChange, Tip_StrsChange and Trap.
#include "ui/modules/hud/change_tips.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/gui/image.h"
#include "engine/gui/rect_transform.h"
#include "engine/gui/text.h"
#include "game/player/items/item.h"
#include "shell/time_watcher.h"
#include "shell/while_alive.h"
#include "ui/framework/panel.h"
#include "ui/framework/ui_asset.h"
#include "ui/framework/ui_browsing.h"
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
/// A strip is as wide as its words and their margins, and at most as wide as its opener asks, where a long line wraps.
/// A short word's strip spanning the screen has its place found along a window's room, away from the middle.
constexpr float kStripPadding = 80, kNarrowestStrip = 240;
/// Where the lines of what was gained rest, unless the window keeps a band for them. Over a
/// window, below the middle, over the pictures of its second row of cards, whose names and prices stand under them.
/// Over the field, above the middle: clear of the chat's last line below it, of the combo above it and of the buttons
/// of the side columns.
constexpr float kLinesOverWindow = -122;
constexpr float kLinesOverField = 50;
/// How many frames a window's words stand still before it counts as open: its cells come one after another.
constexpr int kStillFrames = 6;
/// The background of a window that dims nothing.
constexpr std::string_view kClearBackground = "UI_DialogBG_A_0";

/// What of the box is drawn: the box's own frame, or where it draws none, the frame within it, as the pairs' box has
/// below an empty margin that its rows' place leaves.
Handle<gui::RectTransform> Frame(const Handle<gui::RectTransform>& box) {
  if (!box || box->Object().GetComponent<gui::Image>()) return box;
  for (SceneObject* child : box->Object().ChildList()) {
    if (child->GetComponent<gui::Image>()) return child->GetComponent<gui::RectTransform>();
  }
  return box;
}

/// A page or dialog is open: something with a dimmed background.
bool AWindowIsOpen() {
  return std::ranges::any_of(UIHub::GetHolders(UIPanelType::DialogBG), [](const Handle<UIHolder>& background) {
    return background->Object().ActiveInHierarchy();
  });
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

/// Where what is drawn stands, to tell when a window's cells have all come.
std::vector<Rect> Drawn() {
  std::vector<Rect> drawn;
  for (const NoticePlaces::Writing& writing : NoticePlaces::Read().writing) drawn.push_back(writing.ink);
  return drawn;
}

}  // namespace

void UIBinderTipValsChange::PlaceLines() {
  const std::optional<Rect> band = NoticePlaces::Read().linesBand;
  placedOver_ = DimmedBackgrounds();
  float usual = AWindowIsOpen() ? kLinesOverWindow : kLinesOverField;
  if (band) {
    // The band's middle, as a height of the box.
    const gui::RectTransform& rect = *GetRect(Box_Lines);
    const Rect here = NoticePlaces::OnScreen(rect.Object());
    const float units = here.Height() / std::max(rect.LocalRect().Height(), 1.0f);
    usual = rect.AnchoredPosition().y + (band->Center().y - here.Center().y) / units;
  }
  MoveTo(Box_Lines, usual);
  // Where they rest from now on: the board moves them on at each frame to where they cover nothing.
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
  std::vector<Rect> drawn = Drawn();
  if (drawn != settling_) {
    settling_ = std::move(drawn);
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
  place = NoticePlaces::Movable(GetRect(box), Frame(GetRect(box)));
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
  // Hidden first, so its closing doesn't stand over the tip that takes its place.
  UIHub::HidePanel(insID);
  End();
}

void SingleTip::End() {
  TimeWatcher::Instance().RemoveWatcher(TimerName());
  // A timer that fires late must not take the key from the tip's successor.
  if (TD::val.Get(key_, kNoId) == insID) TD::val.Remove(key_);
  Close();
}

void SingleTip::DelayToClose(std::uint32_t milliseconds) {
  TimeWatcher::Instance().AddWatcher(TimerName(), milliseconds, false, WhileAlive(this, &SingleTip::End), true);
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

void UIBinderTipStrsChange::OnUpdate() {
  SingleTip::OnUpdate();
  if (!speaksFor_) {
    if (Time::FrameCount() > shownInFrame_) speaksFor_ = UIHub::Browsing().Newest();
  } else if (*speaksFor_ != kNoId && !UIHub::GetHolder(*speaksFor_)) {
    speaksFor_ = kNoId;
    End();
  }
}

void UIBinderTipStrsChange::ShowStrip(int strip, int textSlot, const std::string& text, int width) {
  speaksFor_.reset();
  shownInFrame_ = Time::FrameCount();
  for (const int slot : {Strip_Plain, Strip_Battle}) onUpdateState_ShowOrHide(slot, slot == strip);
  place = NoticePlaces::Movable(GetRect(strip));
  onUpdateTxt(textSlot, text);
  const auto widest = static_cast<float>(width);
  float drawn = widest;
  if (const auto words = GetComponent<gui::Text>(textSlot)) {
    drawn = std::clamp(words->PreferredWidth() + kStripPadding, std::min(kNarrowestStrip, widest), widest);
  }
  onUpdateSize(strip, {drawn, kStripHeight});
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
