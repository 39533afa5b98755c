#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace tavu {

using DelTestFunc = std::function<void(int)>;
using DelTestArgFunc = std::function<void(std::string)>;
using DelTestParamFunc = std::function<void(int, float)>;

/// A push button on a test page's grid, with an input cell beside it. Its callback decides its kind: a number, a
/// number and a decimal, or text; a control with none draws nothing.
class TestButton {
 public:
  TestButton() = default;
  TestButton(int row, int line, std::string buttonText, DelTestFunc func, bool input);
  TestButton(int row, int line, std::string buttonText, DelTestParamFunc func, bool input);
  TestButton(int row, int line, std::string buttonText, DelTestArgFunc func, bool input);
  TestButton(const TestButton&) = delete;
  TestButton& operator=(const TestButton&) = delete;
  virtual ~TestButton() = default;

  /// Draws it in this pass, and runs its callback if it was pressed.
  virtual void Display();

  const std::string& TextValue() const { return text; }
  void SetTextValue(std::string value) { text = std::move(value); }

  int Line = 0;
  /// The column: its origin is `Row` × `rowWidth`.
  int Row = 0;
  std::string Name;
  DelTestFunc Func;
  DelTestParamFunc Func2;
  DelTestArgFunc FuncArg;
  bool hasInput = true;
  int rowWidth = 240;
  int lineHeight = 30;
  int buttonWidth = 80;
  std::string text;
  /// The decimal of the two-number kind.
  std::string text2;

 protected:
  Rect LeftCell() const;
  Rect RightCell() const;
  /// The name that scripts and tests find the input field by: one word.
  virtual std::string FieldName() const;
};

/// A label with a field beside it, or with a value that the page writes.
class testInputButton final : public TestButton {
 public:
  testInputButton(int row, int line, std::string label, bool input);

  void Display() override;

  std::string labelText;
  /// Shown when the control has no input.
  std::string inputText;

 protected:
  std::string FieldName() const override;
};

/// A page of the character test scene's window: controls on a grid of 240 × 30 cells of the 480 × 800 canvas, drawn in
/// list order.
class TestModePanel {
 public:
  TestModePanel() = default;
  TestModePanel(const TestModePanel&) = delete;
  TestModePanel& operator=(const TestModePanel&) = delete;
  virtual ~TestModePanel() = default;

  /// Empties the page and sets the camera up; a page adds its controls after this.
  virtual void Init();
  /// Draws every control, inside the window's scroll view.
  virtual void UpdateWindow();
  /// The normal camera.
  virtual void SetupCamera();

  std::vector<Ref<TestButton>>& TestButtons() { return testButtons_; }
  const std::vector<Ref<TestButton>>& TestButtons() const { return testButtons_; }
  /// 30 for each line down to the lowest control.
  float Height() const;
  /// The first control in that cell; empty for none.
  Ref<TestButton> GetButton(int row, int line) const;

 protected:
  /// Adds a control and returns it.
  template <class Control, class... Args>
  Ref<Control> Add(Args&&... args) {
    Ref<Control> control = MakeRef<Control>(std::forward<Args>(args)...);
    testButtons_.push_back(control);
    return control;
  }

 private:
  std::vector<Ref<TestButton>> testButtons_;
};

namespace testpanel {

/// Every character outside `kept` removed.
std::string Keep(std::string_view text, std::string_view kept);
/// A decimal 32-bit integer; 0 when the text is none.
int ParseNumber(std::string_view text);
/// The pieces between commas; an empty text is one empty piece.
std::vector<std::string> SplitArgs(std::string_view text);

}  // namespace testpanel
}  // namespace tavu
