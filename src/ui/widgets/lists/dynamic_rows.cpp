/*
 * Measures three kinds of list row: a text that can be typed out, a row of preset heights and a
 * chat message. A row reads its index from the view on its container, sets the container's height
 * and raises a signal with that index, on which its list stacks the rows again. Setting a text
 * doesn't measure it: the height follows from `ResetCon` or, while typing, from `Update`.
 */
#include "ui/widgets/lists/dynamic_rows.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "ui/framework/ui_holder.h"

namespace tavu {
namespace {

constexpr float kTypingInterval = 0.1f;
constexpr float kBubbleWidth = 443;
constexpr float kVoicePadding = 40;
constexpr float kVoiceHeight = 80;
constexpr float kBubbleSystemPadding = 11;
/// The most of a one-line row that a sender's name takes: the widest name fits it at the least size letters shrink to.
constexpr float kNameShare = 0.55f;

bool IsOn(const Handle<Component>& element) { return element && element->Object().ActiveSelf(); }

void SetX(gui::RectTransform& rect, float x) { rect.SetAnchoredPosition({x, rect.AnchoredPosition().y}); }

}  // namespace

TAVU_REFLECT(IDynamicSize, Component, con);
TAVU_REFLECT(DynamicTxtConState, void, style, elements);
TAVU_REFLECT(UIDynamicTxt, IDynamicSize, txt, fastRate, paddingY, paddingY4Aside, inactiveMasks, activeTxtColor,
             inactiveTxtColor);
TAVU_REFLECT(UIDynamicCon, IDynamicSize, sizeLst);
TAVU_REFLECT(ChatBlock, void, con, name, content, voiceTxt, vip, voice, contentBg, voiceBg);
TAVU_REFLECT(UIDynamicChatPanel, IDynamicSize, other, my, SystemTxt, ChatMode, TxtAndConOff, NameAndVIPOff,
             NameAndVoiceBTnOff, NameAndMesOff, VIPAndVoiceBTnOff, VIPAndMesOff, VoiceBTnAndMesOff, TxtLeft,
             TxtAndTxtBgOffSetPos, TxtAndTxtBgOffSetHeight, TxtAndTxtBgOffSetWidth);

void IDynamicSize::OnCreated() {
  if (!con) LogError("====== TavuUN / Module / Cutscene ===> no container set onto the UIDynamicTxt!");
}

// Without a container or a view on it, the row keeps the index it had.
void IDynamicSize::ReadIndex() {
  if (const Handle<UIHolder> view = con ? con->GetComponent<UIHolder>() : nullptr) cur_idx_in_lst_ = view->curIdxInList;
}

void IDynamicSize::SetConHeight(float height) {
  if (con) con->SetHeight(height);
}

void UIDynamicTxt::OnCreated() {
  IDynamicSize::OnCreated();
  if (!txt) LogError("====== TavuUN / Module / Cutscene ===> no text component attached onto the UIDynamicTxt!");
}

void UIDynamicTxt::SetTxt(const std::string& text, bool isTyping, Enum_Cutscene_Dialogue style) {
  style_ = style;
  ReadIndex();
  typing_ = isTyping;
  txt->SetText(isTyping ? "" : text);
  full_text_ = text;
  typed_bytes_ = 0;
  interval_ = kTypingInterval;
  time_go_ = 0;
}

// Types one character per interval. The timer restarts from zero, so a frame adds one character at
// most, however short the interval. The end is noticed one interval after the last character: "Hi"
// takes two steps to type and a third to raise `onUpateTxtConDone`.
void UIDynamicTxt::Update() {
  if (!typing_) return;
  time_go_ += Time::Delta();
  if (time_go_ < interval_) return;
  time_go_ = 0;
  if (typed_bytes_ >= full_text_.size()) {
    typing_ = false;
    return onUpateTxtConDone.Raise(cur_idx_in_lst_);
  }
  // Moves `typed_bytes_` past a whole code point, so that the cut below never splits a character
  // of several bytes.
  NextCodePoint(full_text_, typed_bytes_);
  txt->SetText(full_text_.substr(0, typed_bytes_));
  const float height = txt->PreferredHeight();
  // Most characters don't wrap the text, and the list is spared a new layout for them.
  if (height == text_height_) return;
  ResetConSize(height);
  onPlaceAllRows.Raise(cur_idx_in_lst_);
}

void UIDynamicTxt::ResetConSize(float text_height) {
  text_height_ = text_height;
  SetConHeight(text_height + (style_ == Enum_Cutscene_Dialogue::Aside ? paddingY4Aside : paddingY));
}

void UIDynamicTxt::ResetCon() {
  ResetConSize(txt->PreferredHeight());
  onPlaceRow.Raise(cur_idx_in_lst_);
}

// Calls add up: with a rate of 10 the interval goes from 0.1 to 0.01 and then to 0.001 seconds.
// `SetTxt` puts it back.
bool UIDynamicTxt::FastTyping() {
  if (typing_) interval_ /= fastRate;
  return typing_;
}

// Visits the masks of the other styles too and hides their elements, so a row used again for
// another style keeps no mark of the former one.
void UIDynamicTxt::SetConState(Enum_Cutscene_Dialogue style, bool active) {
  for (const DynamicTxtConState& mask : inactiveMasks) {
    for (const Handle<SceneObject>& element : mask.elements) {
      if (element) element->SetActive(mask.style == style && !active);
    }
  }
  if (!txt) return;
  txt->SetColor(active ? activeTxtColor : inactiveTxtColor);
  txt->SetAlignment(style == Enum_Cutscene_Dialogue::Aside ? gui::TextAnchor::MiddleCenter
                                                           : gui::TextAnchor::MiddleLeft);
}

// A level out of range still reports the row, so the list places its rows in either case.
void UIDynamicCon::SetSize(int sizelv) {
  ReadIndex();
  if (sizelv >= 0 && sizelv < std::ssize(sizeLst)) SetConHeight(sizeLst[sizelv]);
  ResetCon();
}

// A compact row lays out whichever of its parts are active. A bubble row takes the first active
// one, in the order other, own, system.
void UIDynamicChatPanel::ResetCon() {
  ReadIndex();
  const bool other_on = other.con && other.con->ActiveSelf();
  const bool my_on = my.con && my.con->ActiveSelf();
  if (ChatMode == 1) {
    if (other_on) LayOutLine(other, 1);
    if (my_on) LayOutLine(my, -1);
    if (IsOn(SystemTxt)) LayOutSystem(TxtAndConOff);
  } else if (other_on) {
    LayOutBubble(other, 1);
  } else if (my_on) {
    LayOutBubble(my, -1);
  } else if (IsOn(SystemTxt)) {
    LayOutSystem(kBubbleSystemPadding);
  }
  onPlaceRow.Raise(cur_idx_in_lst_);
}

// Works outwards from the block's side, with `reach` as the distance used up so far. With the
// default gaps, a name 100 wide at x 10 reaches 110, a badge 40 wide goes to 125 and reaches 165,
// and the message starts at 180. In a row 500 wide that leaves it 500 - 180 - 60 = 260.
void UIDynamicChatPanel::LayOutLine(const ChatBlock& block, float direction) {
  gui::RectTransform& name = block.name->GetRect();
  // A name as wide as names go took all but a letter's width of the battle's strip, so its message stood a letter a
  // line: past a little over half the row, the name's letters shrink to fit.
  name.SetWidth(std::min(block.name->PreferredWidth(), con->Width() * kNameShare));
  // The distance from the block's own side of the row.
  float reach = name.Width() + (direction > 0 ? name.AnchoredPosition().x : 0);
  const auto place = [&](gui::RectTransform& element, float gap) {
    SetX(element, direction * (reach + gap));
    reach += gap + element.Width();
  };
  const bool badge = IsOn(block.vip), voice = IsOn(block.voice);
  if (badge) place(*block.vip, NameAndVIPOff);
  if (voice) place(*block.voice, badge ? VIPAndVoiceBTnOff : NameAndVoiceBTnOff);
  // The gap before the message depends on its nearest neighbour: the voice button, else the badge,
  // else the name.
  reach += voice ? VoiceBTnAndMesOff : badge ? VIPAndMesOff : NameAndMesOff;
  SetX(block.content->GetRect(), direction * reach);
  if (block.contentBg) SetX(*block.contentBg, direction * (reach - TxtAndTxtBgOffSetPos));
  FitMessage(block, con->Width() - reach - TxtLeft);
}

void UIDynamicChatPanel::LayOutBubble(const ChatBlock& block, float direction) {
  if (block.vip) {
    // The gap goes outwards on either side: added on the right, it ran the local player's name into the badge.
    const float beside = IsOn(block.vip) ? direction * (block.vip->Width() + NameAndVIPOff) : 0;
    SetX(block.name->GetRect(), block.vip->AnchoredPosition().x + beside);
  }
  // A voice message has a fixed height and is checked first, so its text background doesn't matter
  // while the voice one is on. With neither on, the container keeps its height.
  if (IsOn(block.voiceBg)) {
    block.voiceBg->SetWidth(block.voiceTxt->PreferredWidth() + kVoicePadding);
    SetConHeight(kVoiceHeight);
  } else if (IsOn(block.contentBg)) {
    FitMessage(block, kBubbleWidth);
  }
}

// `widest` caps the width, and the height is that of the text wrapped there. A text that would run
// 600 in a bubble becomes 443 wide, and with the default offsets its background 463.
void UIDynamicChatPanel::FitMessage(const ChatBlock& block, float widest) {
  const Vec2 size(std::min(block.content->PreferredWidth(), widest), block.content->HeightAt(widest));
  block.content->GetRect().SetSize(size);
  if (block.contentBg) block.contentBg->SetSize(size + Vec2(TxtAndTxtBgOffSetWidth, TxtAndTxtBgOffSetHeight));
  SetConHeight(size.y + TxtAndConOff);
}

// The text's rectangle may grow but never shrinks, while the row's height follows the text alone.
void UIDynamicChatPanel::LayOutSystem(float padding) {
  const float height = SystemTxt->PreferredHeight();
  SystemTxt->GetRect().SetHeight(std::max(height, SystemTxt->GetRect().Height()));
  SetConHeight(height + padding);
}

}  // namespace tavu
