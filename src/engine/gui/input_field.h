#pragma once

#include <functional>
#include <string>

#include "engine/gui/button.h"
#include "engine/gui/text.h"

namespace tavu::gui {

TAVU_ENUM(InputKind, Standard, Integer, Password, Multiline);

/// Text that the player edits. Limits and caret positions count UTF-16 units.
class InputField : public Control, public ISelectHandler {
  TAVU_REFLECTED(InputField);

  const std::string& GetText() const { return text_; }
  /// Keeps what the kind and the limit allow; a change raises `on_value_changed`.
  void SetText(const std::string& text);
  /// 0 is no limit.
  int CharacterLimit() const { return limit_; }
  void SetCharacterLimit(int limit);
  InputKind Kind() const { return kind_; }
  void SetKind(InputKind kind);
  int CaretPosition() const;
  void SetCaretPosition(int position);
  Handle<Text> Placeholder() const { return placeholder_; }

  bool IsFocused() const { return focused_; }
  /// Takes the keyboard, with the caret at the end.
  void Focus();
  /// Gives the keyboard up and raises `on_end_edit`, as Return and a press elsewhere do.
  void EndEdit();

  Signal<const std::string&> on_value_changed;
  Signal<const std::string&> on_end_edit;
  /// Asked for each character that the player types, with the text and the caret's place: gives the character to
  /// insert, or 0 for none. It may change the text itself, which then ends the typing.
  std::function<char32_t(const std::string& text, int position, char32_t typed)> on_validate_input;

  void OnPointerDown(const PointerEvent& event) override;
  void OnDeselect() override { EndEdit(); }
  void OnUpdateSelected() override;

 protected:
  void OnEnabled() override { Show(); }
  void OnDisabled() override { EndEdit(); }

 private:
  /// Replaces so many characters from `start` on with as much of the text as is allowed.
  void Edit(int start, int count, const std::string& inserted, bool typed = false);
  void HandleKeys();
  int Length() const;
  void MoveCaret(int index);
  void Show();

  /// Fills its parent, which masks it; it is shifted to keep the caret in view.
  Handle<Text> label_;
  Handle<Text> placeholder_;
  /// A child of the label.
  Handle<Graphic> caret_;
  std::string text_;
  int limit_ = 0;
  InputKind kind_ = InputKind::Standard;
  bool focused_ = false;
  int caret_index_ = 0;  // In characters.
  float caret_moved_at_ = 0;
};

}  // namespace tavu::gui
