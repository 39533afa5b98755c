/*
 * Keeps the text, caret and focus of an editable field and shows them through a label, a
 * placeholder and a caret graphic. Changes to the text, whether set, typed or pasted, go through
 * `Edit`, which filters them, moves the caret and raises `on_value_changed`. `MoveCaret` then
 * leads to `Show`, which lays out the label again. Inside, positions count code points; the public
 * caret position and the limit count UTF-16 units.
 */
#include "engine/gui/input_field.h"

#include <algorithm>

#include "engine/core/reflect.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/platform/input.h"
#include "engine/platform/platform.h"

namespace tavu::gui {
namespace {

constexpr float kBlinkSeconds = 1;
constexpr float kCaretWidth = 2;

// `first` means that no text stands before the character, the one place where an integer takes a
// minus.
bool Allows(InputKind kind, char32_t character, bool first) {
  if (kind == InputKind::Integer) return (character >= U'0' && character <= U'9') || (character == U'-' && first);
  return character >= U' ' || (character == U'\n' && kind == InputKind::Multiline);
}

}  // namespace

TAVU_REFLECT(InputField, Control, label_, placeholder_, caret_, text_, limit_, kind_);

void InputField::SetText(const std::string& text) {
  if (text != text_) Edit(0, Length(), text);
}

void InputField::SetCharacterLimit(int limit) {
  limit_ = std::max(limit, 0);
  // A limit of 0 means none; a new one cuts the text at once.
  if (limit_ > 0) SetText(Utf16Substring(text_, 0, limit_));
}

void InputField::SetKind(InputKind kind) {
  kind_ = kind;
  // Runs the text through the new filter: "a1b2" turned into an integer leaves "12".
  Edit(0, Length(), text_);
}

int InputField::CaretPosition() const {
  // A character above U+FFFF is one index but two units, so a caret behind a single emoji is at
  // index 1 and position 2.
  return Utf16Length(EncodeUtf8(DecodeUtf8(text_).substr(0, static_cast<std::size_t>(caret_index_))));
}

void InputField::SetCaretPosition(int position) {
  MoveCaret(static_cast<int>(DecodeUtf8(Utf16Substring(text_, 0, std::max(position, 0))).size()));
}

void InputField::Focus() {
  const Handle<EventSystem> events = EventSystem::Current();
  if (!events || !Interactable() || !IsActiveAndEnabled()) return;
  events->SetSelected(&Object());
  focused_ = true;
  // Comes after the selection has changed, so that an `EndEdit` run by that change can't switch
  // text entry off again.
  input::SetTextEntry(true);
  MoveCaret(Length());
}

void InputField::EndEdit() {
  // Lets a second call pass without raising the event again.
  if (!focused_) return;
  focused_ = false;
  input::SetTextEntry(false);
  Show();
  on_end_edit.Raise(std::string(text_));
}

void InputField::OnPointerDown(const PointerEvent& event) {
  // Found before `Focus`, which lays out the label anew and may shift it, so the press is matched
  // to what was on screen.
  const int index = label_ ? label_->CaretIndexAt(label_->GetRect().ScreenToLocal(event.position)) : Length();
  Focus();
  if (focused_) MoveCaret(index);
}

void InputField::OnUpdateSelected() {
  if (!focused_) return;
  if (!input::Text().empty()) Edit(caret_index_, 0, input::Text(), true);
  HandleKeys();
  // `HandleKeys` may have ended the edit, hence the second look at `focused_`. The caret shows for
  // the first half of each second since it last moved, so it stays lit during typing.
  if (caret_)
    caret_->SetEnabled(focused_ && Repeat(Time::RealNow() - caret_moved_at_, kBlinkSeconds) < kBlinkSeconds / 2);
}

// Replaces `count` code points from `start`, which callers keep within the text. Only typed input
// is put to `on_validate_input`.
void InputField::Edit(int start, int count, const std::string& inserted, bool typed) {
  const std::string before = text_;
  const std::u32string old = DecodeUtf8(text_);
  std::string head = EncodeUtf8(old.substr(0, static_cast<std::size_t>(start)));
  const std::string tail = EncodeUtf8(old.substr(static_cast<std::size_t>(start + count)));
  int units = Utf16Length(head) + Utf16Length(tail);
  for (char32_t character : DecodeUtf8(inserted)) {
    if (typed && on_validate_input) {
      character = on_validate_input(head + tail, Utf16Length(head), character);
      // The callback itself changed the text, so `head` and `tail` are out of date and this edit
      // is dropped.
      if (text_ != before) return;
      if (character == 0) continue;
    }
    // Comes after the callback, so its replacement character is filtered too.
    if (!Allows(kind_, character, head.empty())) continue;
    units += character > 0xFFFF ? 2 : 1;
    // Keeps what fits: with a limit of 5, pasting "xy" behind "abcd" gives "abcdx".
    if (limit_ > 0 && units > limit_) break;
    AppendCodePoint(head, character);
    ++start;
  }
  const std::string text = head + tail;
  const bool changed = text != text_;
  text_ = text;
  MoveCaret(start);
  // Raised last, when text and caret are settled, so a listener may set the text again.
  if (changed) on_value_changed.Raise(text);
}

void InputField::HandleKeys() {
  if (input::KeyTyped(Key::Backspace) && caret_index_ > 0) Edit(caret_index_ - 1, 1, "");
  if (input::KeyTyped(Key::Delete) && caret_index_ < Length()) Edit(caret_index_, 1, "");
  if (input::KeyTyped(Key::Left)) MoveCaret(caret_index_ - 1);
  if (input::KeyTyped(Key::Right)) MoveCaret(caret_index_ + 1);
  if (input::KeyTyped(Key::Home)) MoveCaret(0);
  if (input::KeyTyped(Key::End)) MoveCaret(Length());
  if (input::KeyHeld(Key::Control) && input::KeyTyped(Key::V)) Edit(caret_index_, 0, platform::Clipboard());
  if (input::KeyTyped(Key::Return) && kind_ == InputKind::Multiline) {
    Edit(caret_index_, 0, "\n", true);
  } else if (input::KeyTyped(Key::Return) || input::KeyPressed(Key::Escape)) {
    EndEdit();
  }
}

int InputField::Length() const { return static_cast<int>(DecodeUtf8(text_).size()); }

void InputField::MoveCaret(int index) {
  // The clamp lets the arrow keys step past either end without a check of their own.
  caret_index_ = std::clamp(index, 0, Length());
  caret_moved_at_ = Time::RealNow();
  Show();
}

void InputField::Show() {
  if (placeholder_) placeholder_->SetEnabled(text_.empty());
  if (!label_) return;
  label_->SetRichText(false);
  label_->SetPlayerWritten(true);
  label_->SetShrinkToFit(false);
  label_->SetWrap(kind_ == InputKind::Multiline);
  // One star for each code point keeps caret indices valid in the masked text.
  label_->SetText(kind_ == InputKind::Password ? std::string(static_cast<std::size_t>(Length()), '*') : text_);

  RectTransform& rect = label_->GetRect();
  const Rect area = rect.LocalRect();
  if (kind_ == InputKind::Multiline && !focused_) {
    // At rest a field shows the lines that its box holds: those after them would stand past the box, and so would
    // the blank that the last of them broke at.
    int lines = 1;
    while (lines < Length() && label_->HeightOfLines(lines + 1) <= area.Height()) ++lines;
    const float last = label_->CaretRect(0).Center().y - (label_->HeightOfLines(lines) - label_->HeightOfLines(1));
    const int end = label_->CaretIndexAt({area.max.x, last});
    if (end < Length()) {
      std::u32string first = DecodeUtf8(text_).substr(0, static_cast<std::size_t>(end));
      while (first.ends_with(U' ')) first.pop_back();
      label_->SetText(EncodeUtf8(first));
    }
  }
  const Rect gap = label_->CaretRect(caret_index_);
  // Slides the text left until the caret fits: with the edge at 100 and the caret at 130, by 32.
  // Multiline text is raised instead when the caret falls below the box.
  const Vec2 shift(std::min(0.0f, area.max.x - gap.max.x - kCaretWidth),
                   kind_ == InputKind::Multiline ? std::max(0.0f, area.min.y - gap.min.y) : 0);
  rect.SetAnchoredPosition(focused_ ? shift : Vec2(0));
  if (!caret_) return;
  caret_->SetEnabled(focused_);
  caret_->GetRect().SetSize({kCaretWidth, gap.Height()});
  caret_->GetTransform().SetLocalPosition(Vec3(gap.Center() + Vec2(kCaretWidth / 2, 0), 0));
}

}  // namespace tavu::gui
