#include <gtest/gtest.h>

#include <algorithm>

#include "data/wire/operation_table.h"
#include "engine/gui/immediate.h"
#include "tests/support/engine/frames.h"
#include "tests/support/ui/running_ui.h"
#include "tools/protocol-console/protocol_test.h"

namespace tavu {
namespace {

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
    const Operation* operation = ProtocolHelper::Find(row.label.substr(row.label.find('.') + 1));
    ASSERT_NE(operation, nullptr) << row.label;
    EXPECT_EQ(row.label.substr(0, row.label.find('.')), operation->family) << row.label;
    EXPECT_EQ(row.values.size(), operation->arguments.size()) << row.label;
  }

  const struct {
    const char* label;
    std::vector<std::string> values;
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
  for (const immediate::Widget& widget : immediate::Widgets()) labels.push_back(widget.label);
  ASSERT_EQ(labels.size(), 269u);
  for (size_t row = 0; row < labels.size(); ++row) EXPECT_EQ(labels[row], ProtocolTest::Rows()[row].label);
  EXPECT_EQ(console->button_line, 269);

  console->SetEnabled(false);
  StepFrames(2);
  EXPECT_TRUE(immediate::Widgets().empty());
}

}  // namespace
}  // namespace tavu
