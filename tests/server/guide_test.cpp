/*
 * Checks when the server pays the award for skipping a guide, with small guide tables put in place
 * of the game's through ServerOptions. Each test reports guide ids through GuideComplete in a
 * fixed order and measures the payment as the change in diamonds. The steps build on one another,
 * because what was recorded for a group decides what its later reports earn. Reports that earn
 * nothing still succeed.
 */
#include <gtest/gtest.h>

#include "data/data_storage.h"
#include "protocol/requests.h"
#include "tests/support/server/live_server.h"

namespace tavu {
namespace {

using server::Player;

int Diamonds() { return DataStorage::Instance().my_character_info->diamond; }

TEST(GuideAwards, ASkippedGuidePaysOnlyWhenThePlayerCouldHaveReachedItAndOnce) {
  server::ServerOptions options;
  // In skip_award, 2 is the currency, diamonds here, and the second number the amount. pre_guide
  // names a group and not an id: 401 is paid once group 1 is done, which the report of 101 brings
  // about.
  options.tables.emplace("guide_config", R"json([
      {"id": 101, "group": 1, "index": 1, "skip_award": "(2,50)"},
      {"id": 102, "group": 1, "index": 2},
      {"id": 201, "group": 2, "index": 1, "pre_guide": 1, "skip_award": "(2,30)"},
      {"id": 301, "group": 3, "index": 1, "condition": "(level>=30)", "skip_award": "(2,20)"},
      {"id": 401, "group": 4, "index": 1, "pre_guide": 1, "skip_award": "(2,10)"},
      {"id": 501, "group": 5, "index": 1, "skip_award": "(2,5)"}])json");
  LiveServer server(options);
  server.EnterNewCharacter();
  struct Step {
    const char* what;
    int id;
    int paid;
  };
  // The order carries the test. 201 comes first while group 1 isn't done, so group 2 is recorded
  // unpaid; after 101 has paid 50 and finished group 1, 201 still earns nothing. 401 has the same
  // pre_guide but is first reported after that, and earns 10.
  for (const Step& step :
       {Step{"its guide follows one not done", 201, 0}, Step{"its condition doesn't hold", 301, 0},
        Step{"reached", 101, 50}, Step{"its group is done", 102, 0}, Step{"its group was recorded unpaid", 201, 0},
        Step{"its guide follows one done", 401, 10}}) {
    const int before = Diamonds();
    Protocol_character::GuideComplete(step.id);
    ASSERT_EQ(AwaitReplies(), 0) << step.what;
    EXPECT_EQ(Diamonds() - before, step.paid) << step.what;
  }
  // Sent many times at once, it still pays once.
  const int before_copies = Diamonds();
  server.SendAtOnce(10, "GuideComplete", {"501"});
  server.Arrange([](Player) {});
  EXPECT_EQ(Diamonds() - before_copies, 5);
  // Skipping every guide pays nothing, and nothing is reached after it.
  server.Arrange([](Player me) {
    me.SetLevel(30);
    // With the old rows gone and level 30 reached, 101 and 301 would both meet their terms again.
    // That they earn nothing is then due to the -1 sent before them.
    me.Rows<guide_info>().RemoveIf([](const guide_info&) { return true; });
  });
  Protocol_character::GuideComplete(-1);
  ASSERT_EQ(AwaitReplies(), 0);
  const int before = Diamonds();
  for (const int id : {101, 301}) {
    Protocol_character::GuideComplete(id);
    ASSERT_EQ(AwaitReplies(), 0) << id;
  }
  EXPECT_EQ(Diamonds(), before);
  // The rows were cleared above, so these are one for each of the three reports since: -1, 101 and
  // 301.
  EXPECT_EQ(DataStorage::Instance().my_guide_info_arr.Count(), 3);
}

TEST(GuideAwards, ASkipPartwayThroughARunningGuidePaysItsAwardOnce) {
  server::ServerOptions options;
  // Index orders the steps within a group. Group 11 differs from group 12 in its first step, whose
  // complete is 0: there a first report of the second step counts as the beginning, while in group
  // 12 it doesn't.
  options.tables.emplace("guide_config", R"json([
      {"id": 601, "group": 6, "index": 1},
      {"id": 602, "group": 6, "index": 2},
      {"id": 603, "group": 6, "index": 3, "skip_award": "(2,40)"},
      {"id": 604, "group": 6, "index": 4, "skip_award": "(2,9)"},
      {"id": 701, "group": 7, "index": 1},
      {"id": 702, "group": 7, "index": 2, "skip_award": "(2,30)"},
      {"id": 801, "group": 8, "index": 1, "pre_guide": 9},
      {"id": 802, "group": 8, "index": 2, "skip_award": "(2,20)"},
      {"id": 901, "group": 9, "index": 1},
      {"id": 902, "group": 9, "index": 2, "skip_award": "(2,25)"},
      {"id": 903, "group": 9, "index": 3},
      {"id": 1001, "group": 10, "index": 1},
      {"id": 1002, "group": 10, "index": 2, "skip_award": "(2,15)"},
      {"id": 1003, "group": 10, "index": 3},
      {"id": 1101, "group": 11, "index": 1, "complete": 0},
      {"id": 1102, "group": 11, "index": 2},
      {"id": 1103, "group": 11, "index": 3, "skip_award": "(2,35)"},
      {"id": 1104, "group": 11, "index": 4},
      {"id": 1201, "group": 12, "index": 1},
      {"id": 1202, "group": 12, "index": 2},
      {"id": 1203, "group": 12, "index": 3, "skip_award": "(2,50)"},
      {"id": 1204, "group": 12, "index": 4},
      {"id": 1493, "group": 49, "index": 1},
      {"id": 1494, "group": 49, "index": 2, "skip_award": "(2,45)"}])json");
  LiveServer server(options);
  server.EnterNewCharacter();
  // Group 7 was recorded before the server kept what it owes.
  server.Arrange([](Player me) { me.Add<guide_info>().group = 7; });
  struct Step {
    const char* what;
    int id;
    int paid;
  };
  // Groups are told apart by how they were first recorded. Group 6 begins at 601, so 603 pays 40,
  // and afterwards neither 603 nor 604 pays. Group 9 also begins properly, but 903 is its last
  // step and closes it before 902 is reported. Group 10 is first seen at its last step. Group 8
  // waits on group 9, which has not been touched at that point, so 802 earns nothing.
  for (const Step& step :
       {Step{"the group's first step", 601, 0}, Step{"a step on", 602, 0}, Step{"skipped at a later step", 603, 40},
        Step{"skipped again", 603, 0}, Step{"a later award that no skip reports", 604, 0},
        Step{"recorded before", 702, 0}, Step{"its guide follows one not done", 801, 0},
        Step{"and it is skipped", 802, 0}, Step{"a guide begun", 901, 0}, Step{"and played to its end", 903, 0},
        Step{"its award reported after the end", 902, 0}, Step{"first recorded at its end", 1003, 0},
        Step{"its award reported after", 1002, 0}, Step{"a guide begun at its first report", 1102, 0},
        Step{"and skipped", 1103, 35}, Step{"first recorded partway, as no guide reports it", 1202, 0},
        Step{"its award reported after", 1203, 0}, Step{"marked done by its panel", 1493, 0},
        Step{"its award reported after", 1494, 0}}) {
    const int before = Diamonds();
    Protocol_character::GuideComplete(step.id);
    ASSERT_EQ(AwaitReplies(), 0) << step.what;
    EXPECT_EQ(Diamonds() - before, step.paid) << step.what;
  }
}

}  // namespace
}  // namespace tavu
