/*
 * Checks the two protocol consoles: the generated one, with a row for an operation, and the manual
 * one, with its pages. The first is tested as data, by comparing its rows with the operation
 * table, and then as drawn widgets. The manual console is driven by console commands and touches,
 * and its page layout is measured from widget areas. Both count the rows they draw in button_line,
 * which the tests compare with the expected totals.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "data/wire/operation_table.h"
#include "engine/gui/immediate.h"
#include "engine/platform/input.h"
#include "engine/platform/screen.h"
#include "shell/game_debug.h"
#include "tests/support/engine/frames.h"
#include "tests/support/ui/running_ui.h"
#include "tools/console/command_registry.h"
#include "tools/console/console_window.h"
#include "tools/protocol-console/protocol_test.h"
#include "tools/protocol-console/protocol_test_manual.h"

namespace tavu {
namespace {

// Throws where the label is missing, so the test fails with the label's name instead of reading
// past the end. The reference points into the console's own table.
const ProtocolTest::Row& RowOf(std::string_view label) {
  const auto& rows = ProtocolTest::Rows();
  const auto found = std::ranges::find(rows, label, &ProtocolTest::Row::label);
  if (found == rows.end()) throw std::runtime_error("no row " + std::string(label));
  return *found;
}

TEST(ProtocolTest, OneRowAnOperationFamiliesInTheConsolesOrderPlaceholdersElsewhere) {
  const auto& rows = ProtocolTest::Rows();
  ASSERT_EQ(rows.size(), 269u);
  EXPECT_EQ(rows.front().label, "prototype.GetPrototypeConfig");
  EXPECT_EQ(rows[3].label, "login.CreateAccount");
  EXPECT_EQ(rows[14].label, "activity.CompleteTask");
  EXPECT_EQ(rows[27].label, "utility.GetAllEmail");
  EXPECT_EQ(rows[72].label, "guild.GuildCreate");
  EXPECT_EQ(rows[114].label, "character.SyncAttrib");
  EXPECT_EQ(rows[124].label, "character.BagExpand");
  EXPECT_EQ(rows[227].label, "gm.GMJumpStage");
  EXPECT_EQ(rows.back().label, "gm.GMGuildBattlePointSet");
  for (const ProtocolTest::Row& row : rows) {
    // A label is the family, a dot and the operation: "login.CreateAccount" must find
    // CreateAccount, and that operation must name login as its family.
    const Operation* operation = ProtocolHelper::Find(row.label.substr(row.label.find('.') + 1));
    ASSERT_NE(operation, nullptr) << row.label;
    EXPECT_EQ(row.label.substr(0, row.label.find('.')), operation->family) << row.label;
    // One starting value for each argument, even if it is blank; an operation without arguments
    // has an empty list.
    EXPECT_EQ(row.values.size(), operation->arguments.size()) << row.label;
  }

  const struct {
    const char* label;
    std::vector<std::string> values;
    // The index of the value that is a password: 1 is the second field of LoginAccount, and -1
    // means there is none.
    int password;
  } cases[] = {
      {"login.LoginAccount", {"[account]", "", ""}, 1},
      {"login.CreateAccount", {"[auto]", "[auto]", "0", "", "", ""}, -1},
      {"gm.GMGetOfflineAward", {"5"}, -1},
      {"character.SyncStatistic", {"-1", "-1", "-1", "-1", "-1", "-1"}, -1},
      {"character.QuickBattle", {}, -1},
      {"prototype.GetPrototypeStorage", {"notice_config|activity_config"}, -1},
  };
  for (const auto& [label, values, password] : cases) {
    EXPECT_EQ(RowOf(label).values, values) << label;
    EXPECT_EQ(RowOf(label).password, password) << label;
  }
}

TEST(ProtocolTest, APassDrawsEveryRowInOrderAndEndsTheCounterThere) {
  StartUi();
  RegisterProtocolConsoles();
  const Handle<SceneObject> object = SceneObject::Create("ProtocolTest");
  const Handle<ProtocolTest> console = object->AddComponent<ProtocolTest>();
  StepFrames(2);
  std::vector<std::string> labels;
  // Labels are copied in drawing order, which has to match the table row for row.
  for (const immediate::Widget& widget : immediate::Widgets()) labels.push_back(widget.label);
  ASSERT_EQ(labels.size(), 269u);
  for (size_t row = 0; row < labels.size(); ++row) EXPECT_EQ(labels[row], ProtocolTest::Rows()[row].label);
  EXPECT_EQ(console->button_line, 269);

  // Disabling the component is enough to empty the window; the object itself stays.
  console->SetEnabled(false);
  StepFrames(2);
  EXPECT_TRUE(immediate::Widgets().empty());
}

}  // namespace
}  // namespace tavu

namespace tavu {
namespace {

TEST(ProtocolTestManual, TheConsolesSwitchShowsItsPagesOneBelowAnotherAndARowTakesAPress) {
  StartUi();
  RegisterTools();
  // The switches are static and outlive this test, which is why they are reset at its end.
  GameDebug::CheatOpen = 1;
  ConsoleCommands().Run("protocol panel off");
  EXPECT_FALSE(ConsoleWindow::Instance().ProtocolDebugPanel()->Enabled());
  ConsoleCommands().Run("protocol panel");
  EXPECT_FALSE(ConsoleWindow::Instance().ProtocolDebugPanel()->Enabled()) << "no word changes nothing";
  ConsoleCommands().Run("protocol panel On");
  const Handle<ProtocolTestManual> console = ConsoleWindow::Instance().ProtocolDebugPanel();
  // Asking again gives the same panel, so the handle stays good for the commands that follow.
  EXPECT_EQ(console, ConsoleWindow::Instance().ProtocolDebugPanel());
  StepFrames(2);
  // The utility page alone, as it starts.
  EXPECT_EQ(console->button_line, 20);
  // Returns a copy of the widget, so a caller can go on using its area whatever later frames draw.
  const auto row = [](std::string_view label) {
    const immediate::Widget* widget = immediate::FindWidget(label);
    if (!widget) throw std::runtime_error("no row " + std::string(label));
    return *widget;
  };
  const float top = row("utility.GetAllEmail").area.min.y;
  // Rows are 20 of the overlay's units apart.
  const float pitch = 20 * GameDebug::OverlayScale().y;
  // This row is the fifth of the page, four steps below the first.
  EXPECT_FLOAT_EQ(row("activity.CompleteTask 2001").area.min.y - top, 4 * pitch);

  // A row that only logs, as nothing serves requests here.
  if (!row("SystemUnlockTest").shown) {
    immediate::Reveal("SystemUnlockTest");
    StepFrames(2);
  }
  const Vec2 centre = row("SystemUnlockTest").area.Center();
  const Vec2 at{centre.x, screen::Size().y - centre.y};
  // Press and release fall in different frames, so the window sees the touch go down and then up.
  input::PressTouch(0, at);
  StepFrames(1);
  input::ReleaseTouch(0, at);
  StepFrames(1);
  EXPECT_EQ(immediate::TakePresses(), std::vector<std::string>{"SystemUnlockTest"});

  console->all_module = true;
  StepFrames(2);
  // The ten pages' row counts add up to 149. The utility page's 20 is among them, the same figure
  // that it gave alone above.
  EXPECT_EQ(console->button_line, 8 + 12 + 25 + 14 + 2 + 19 + 16 + 20 + 22 + 11);
  // The parse page follows the login page's eight rows.
  EXPECT_FLOAT_EQ(row("Show Condition Description ").area.min.y - row("login.CreateAccount").area.min.y, 8 * pitch);

  // The console window is a shared instance, so its panel is switched off again before the test
  // ends.
  ConsoleCommands().Run("protocol panel off");
  EXPECT_FALSE(console->Enabled());
  GameDebug::ResetSwitches();
}

}  // namespace
}  // namespace tavu
