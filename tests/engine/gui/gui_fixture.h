/*
 * Gives each GUI test a registered engine and a canvas, ways to build markup and look objects up
 * by name, and touch gestures that step a frame, so that their events have been delivered when the
 * call returns. Resetting the program state afterwards keeps tests apart.
 */
#pragma once

#include <gmock/gmock.h>

#include "engine/engine.h"
#include "engine/gui/canvas.h"
#include "engine/gui/template.h"
#include "engine/platform/input.h"
#include "tests/support/engine/frames.h"
#include "tests/support/engine/program_state.h"

namespace tavu::gui {

/// A 720 x 1280 screen canvas on which a test shows markup.
class GuiTest : public testing::Test {
 protected:
  void SetUp() override {
    RegisterEngine();
    canvas_ = CreateScreenCanvas("Canvas");
  }
  // While the journals that the objects write to are still there.
  void TearDown() override { ProgramState::Reset(); }

  Handle<SceneObject> Show(std::string_view xml) { return Instantiate(BuildTemplate(xml), &canvas_->Object()); }

  // The lookup's result is used unchecked, so the name has to exist below the canvas. Without a
  // type it returns the object's rectangle.
  template <class T = RectTransform>
  Handle<T> Find(std::string_view name) const {
    return canvas_->Object().FindInTree(name)->GetComponent<T>();
  }
  Vec2 CenterOf(std::string_view name) const { return Find(name)->ScreenCenter(); }

  static void Press(Vec2 at, int id = 0) {
    input::PressTouch(id, at);
    StepFrames();
  }
  static void Move(Vec2 to, int id = 0) {
    input::MoveTouch(id, to);
    StepFrames();
  }
  static void Release(Vec2 at, int id = 0) {
    input::ReleaseTouch(id, at);
    StepFrames();
  }
  static void Tap(Vec2 at, int id = 0) {
    Press(at, id);
    Release(at, id);
  }

  Handle<Canvas> canvas_;
};

}  // namespace tavu::gui
