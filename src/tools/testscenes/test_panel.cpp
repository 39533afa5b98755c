/*
 * Draws the test pages' controls in immediate mode and runs their callbacks. On each pass a page's
 * UpdateWindow calls Display on its controls; Display draws the input field, strips characters
 * that its kind doesn't accept, and on a press hands the parsed value to the callback. A control's
 * place follows from its column and line alone, so pages lay themselves out by numbers. The font
 * size of the text fields is shared by all controls and depends on what was drawn before.
 */
#include "tools/testscenes/test_panel.h"

#include <algorithm>

#include "engine/core/text.h"
#include "engine/gui/immediate.h"
#include "game/actors/camera/camera_manager.h"

namespace tavu {
namespace {

// There is no minus sign in any of the three sets, so a negative number can't be typed into a
// field.
constexpr std::string_view kDigits = "0123456789";
constexpr std::string_view kDecimal = "0123456789.";
constexpr std::string_view kArguments = "0123456789,.";
constexpr float kSmallFieldFont = 10;
constexpr float kFieldFont = 20;

/// The text-field style's font size: 0 until a two-number control sets it, and it keeps what that one left.
float fieldFont = 0;

/// A cell drawn a little inside its place, so that neighbours stand apart.
Rect Inset(Rect cell) { return {cell.min + Vec2(1, 1), cell.max - Vec2(1, 1)}; }

}  // namespace

namespace testpanel {

// The kept characters stay in order and close up: "1a2" with the digits kept becomes "12".
std::string Keep(std::string_view text, std::string_view kept) {
  std::string result;
  std::ranges::copy_if(text, std::back_inserter(result), [&](char c) { return kept.find(c) != kept.npos; });
  return result;
}

// An empty field and a typed 0 give the same result, so callbacks can't tell them apart.
int ParseNumber(std::string_view text) { return TryParseInt(text).value_or(0); }

std::vector<std::string> SplitArgs(std::string_view text) { return Split(text, ','); }

}  // namespace testpanel

TestButton::TestButton(int row, int line, std::string buttonText, DelTestFunc func, bool input)
    : Line(line), Row(row), Name(std::move(buttonText)), Func(std::move(func)), hasInput(input) {}

TestButton::TestButton(int row, int line, std::string buttonText, DelTestParamFunc func, bool input)
    : Line(line), Row(row), Name(std::move(buttonText)), Func2(std::move(func)), hasInput(input) {}

TestButton::TestButton(int row, int line, std::string buttonText, DelTestArgFunc func, bool input)
    : Line(line), Row(row), Name(std::move(buttonText)), FuncArg(std::move(func)), hasInput(input) {}

Rect TestButton::LeftCell() const {
  const float x = static_cast<float>(Row * rowWidth + 10), y = static_cast<float>((Line + 1) * lineHeight);
  return Inset({{x, y}, {x + static_cast<float>(buttonWidth), y + static_cast<float>(lineHeight)}});
}

// Starts 10 units past the left cell's end: in column 0 the left cell takes 10 to 90 and this one
// 100 to 180, before the next column begins at 250.
Rect TestButton::RightCell() const {
  const float x = static_cast<float>(Row * rowWidth + buttonWidth + 20),
              y = static_cast<float>((Line + 1) * lineHeight);
  return Inset({{x, y}, {x + static_cast<float>(buttonWidth), y + static_cast<float>(lineHeight)}});
}

std::string TestButton::FieldName() const { return Name + "_in"; }

// The first callback that is set, in the order Func, Func2, FuncArg, decides what is drawn. The
// text is filtered right after its field and before the button, so a press in the same pass gets
// the filtered text.
void TestButton::Display() {
  using testpanel::Keep;
  if (Func) {
    if (hasInput) {
      immediate::Field(FieldName(), text, LeftCell(), fieldFont);
      text = Keep(text, kDigits);
    }
    if (immediate::Button(Name, RightCell())) Func(testpanel::ParseNumber(text));
  } else if (Func2) {
    int number = 0;
    float decimal = 0;
    if (hasInput) {
      const Rect cell = LeftCell();
      const float half = static_cast<float>(lineHeight) / 2;
      immediate::Field(FieldName(), text, {cell.min, {cell.max.x, cell.min.y + half}}, kSmallFieldFont);
      text = Keep(text, kDigits);
      number = testpanel::ParseNumber(text);
      immediate::Field(FieldName() + "2", text2, {{cell.min.x, cell.min.y + half}, {cell.max.x, cell.min.y + 2 * half}},
                       kSmallFieldFont);
      text2 = Keep(text2, kDecimal);
      decimal = TryParseFloat(text2).value_or(0);
    }
    fieldFont = kFieldFont;
    if (immediate::Button(Name, RightCell())) Func2(number, decimal);
  } else if (FuncArg) {
    if (hasInput) {
      immediate::Field(FieldName(), text, LeftCell(), fieldFont);
      text = Keep(text, kArguments);
    }
    if (immediate::Button(Name, RightCell())) FuncArg(text);
  }
}

// No callback is set, so the base Display would draw nothing; the override below draws the control
// instead.
testInputButton::testInputButton(int row, int line, std::string label, bool input) : labelText(std::move(label)) {
  Row = row;
  Line = line;
  hasInput = input;
}

// The label "P1 0" gives the field name "P1_0".
std::string testInputButton::FieldName() const {
  std::string name = labelText;
  std::ranges::replace(name, ' ', '_');
  return name;
}

// The label takes the left cell and the field the right one, the reverse of a push button's order.
void testInputButton::Display() {
  immediate::Label(labelText, LeftCell());
  if (hasInput) {
    immediate::Field(FieldName(), text, RightCell(), fieldFont);
    text = testpanel::Keep(text, kArguments);
  } else {
    immediate::Label(inputText, RightCell());
  }
}

void TestModePanel::Init() {
  testButtons_.clear();
  SetupCamera();
}

// The loop runs over a copy that holds its own references, so a callback that refills the list
// doesn't disturb this pass.
void TestModePanel::UpdateWindow() {
  // A press may switch the page, which never changes this page's list.
  for (const Ref<TestButton>& control : std::vector(testButtons_)) control->Display();
}

void TestModePanel::SetupCamera() { CameraManager::Instance().SetCurrentMode(CameraMode::Normal); }

float TestModePanel::Height() const {
  int lowest = 0;
  for (const Ref<TestButton>& control : testButtons_) lowest = std::max(lowest, control->Line);
  return 30.f * static_cast<float>(lowest);
}

// If two controls share a cell, the one added earlier is returned.
Ref<TestButton> TestModePanel::GetButton(int row, int line) const {
  for (const Ref<TestButton>& control : testButtons_) {
    if (control->Row == row && control->Line == line) return control;
  }
  return nullptr;
}

}  // namespace tavu
