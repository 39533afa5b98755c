/*
 * Checks against a live server that a GM can open a batch run and file fight reports under it.
 * Requests go out through Protocol_gm, AwaitReplies gives 0 for success, the client's copy is read
 * from Store(), and the server's own rows are read through ReportsOf. The run opened near the top
 * is used by each later step, so the order of the steps matters.
 */
#include <gtest/gtest.h>

#include "data/data_storage.h"
#include "protocol/requests.h"
#include "server/core/refusal.h"
#include "server/features/gm_batch.h"
#include "tests/support/server/live_server.h"

namespace tavu {
namespace {

DataStorage& Store() { return DataStorage::Instance(); }

std::vector<Ref<server::batch_battle_report>> ReportsOf(LiveServer& server, int run) {
  std::vector<Ref<server::batch_battle_report>> reports;
  server->Edit([&](server::Request& request) { reports = server::BatchReports(request, run); });
  return reports;
}

TEST(GmBatch, ARunIsOpenedForAConfiguredRowAndKeepsTheReportsOfItsOwner) {
  LiveServer server;
  const int me = server.EnterNewCharacter();

  Protocol_gm::GMBatchStart(99999);
  EXPECT_NE(AwaitReplies(), 0) << "no such row";
  Protocol_gm::GMBatchStart(1);
  ASSERT_EQ(AwaitReplies(), 0);
  const Ref<batch_battle_info> run = Store().my_batch_battle_info;
  ASSERT_TRUE(run);
  EXPECT_EQ(run->batch_id, 1);
  EXPECT_EQ(run->character_id, me);

  Protocol_gm::GMBatchReport(run->id, 200002, 200003, 500, 600, 0.25f, 0, 1, 7, "");
  Protocol_gm::GMBatchReport(run->id, 200002, 200003, 500, 600, 0, 0.5f, 0, 120, "");
  ASSERT_EQ(AwaitReplies(), 0);
  // Both reports count as battles, but of their results, 1 and 0, just the first is a win for red,
  // so the run shows 2 battles and 1 win.
  EXPECT_EQ(Store().my_batch_battle_info->run_battle, 2);
  EXPECT_EQ(Store().my_batch_battle_info->red_wins, 1);
  const auto kept = ReportsOf(server, run->id);
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[0]->red_hp, 0.25f);
  EXPECT_EQ(kept[0]->cost_time, 7);
  EXPECT_EQ(kept[1]->blue_hp, 0.5f);
  EXPECT_EQ(kept[1]->result, 0);

  // Out of bounds, and another character's run.
  const struct {
    int run;
    float red_hp;
    int result;
    int cost_time;
  } refused[] = {{run->id, 1.5f, 1, 3},
                 {run->id, -0.1f, 1, 3},
                 {run->id, 0.5f, 3, 3},
                 {run->id, 0.5f, 1, -1},
                 {run->id + 100, 0.5f, 1, 3}};
  // Each row breaks a single rule, so that its refusal can be put down to that field: red_hp of
  // 1.5 or -0.1 leaves the range 0 to 1, and result 3 and time -1 are out of theirs.
  for (const auto& report : refused) {
    Protocol_gm::GMBatchReport(report.run, 1, 2, 0, 0, report.red_hp, 0, report.result, report.cost_time, "");
    EXPECT_NE(AwaitReplies(), 0) << report.run << " " << report.red_hp << " " << report.result;
  }
  server.EnterNewCharacter("Other");
  Protocol_gm::GMBatchReport(run->id, 1, 2, 0, 0, 0.5f, 0, 1, 3, "");
  EXPECT_NE(AwaitReplies(), 0) << "the first character's run";
  // None of the refused reports left a row behind.
  EXPECT_EQ(ReportsOf(server, run->id).size(), 2u);
}

}  // namespace
}  // namespace tavu
