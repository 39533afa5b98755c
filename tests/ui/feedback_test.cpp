#include <gtest/gtest.h>

#include "engine/gui/rect_transform.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/entered_player.h"
#include "tests/support/ui/running_ui.h"
#include "ui/framework/panel.h"
#include "ui/framework/ui_hub.h"

namespace tavu {
namespace {

gui::RectTransform& WindowOf(UIPanelType type) {
  const Ref<UIBinder> view = UIHub::GetFirstBinder(type);
  EXPECT_TRUE(view) << EnumName(type);
  return *view->Holder()->Object().FindInTree("Window")->GetComponent<gui::RectTransform>();
}

// The settings it opens from are taller than its own content: none of their ribbon or buttons may stand round it.
TEST(FeedBack, ItsWindowCoversTheSettingsItOpensOver) {
  EnteredPlayer game;
  StartUi();
  UIHub::LoadUI(UIPanelType::Setting);
  StepFrames(2);
  UIHub::LoadUI(UIPanelType::FeedBack);
  StepFrames(2);
  const gui::RectTransform& settings = WindowOf(UIPanelType::Setting);
  const gui::RectTransform& feedback = WindowOf(UIPanelType::FeedBack);
  EXPECT_GE(feedback.Height(), settings.Height());
  EXPECT_GE(feedback.Width(), settings.Width());
}

}  // namespace
}  // namespace tavu
