#include "server/features/gm_batch.h"

#include <cmath>

#include "engine/core/reflect.h"
#include "server/core/features.h"

namespace tavu::server {
namespace {

/// The longest note that a report may carry, in UTF-16 units.
constexpr int kLongestContent = 512;

bool IsRatio(float value) { return std::isfinite(value) && value >= 0 && value <= 1; }

/// Opens a run of a configured batch: the reply's `batch_battle_info` carries the id that its reports name.
void GMBatchStart(Request& request, int batch_id) {
  const Ref<batch_battle_config> batch =
      Require(request.tables.dict_batch_battle_config.Get(batch_id), "There is no such batch battle.");
  const Player me = request.Me();
  // Made first, so that its own id is not the run's.
  batch_battle_info& current = me.One<batch_battle_info>();
  auto run = MakeRef<batch_battle_info>();
  run->id = request.store.NextId("batch_battle_info");
  run->character_id = me.Id();
  run->batch_id = batch->id;
  run->type = batch->type;
  run->total_battle = batch->battle_count;
  run->start_time = request.now.ToString();
  request.store.Shared<batch_battle_info>(me.Id()).Add(run);
  current = *run;
}

/// A deleted character's runs go, and the reports that each run kept under its own id.
void ForgetRuns(Request& request, Player gone) {
  for (const Ref<batch_battle_info>& run : request.store.Shared<batch_battle_info>(gone.Id())) {
    request.store.DropShared<batch_battle_report>(run->id);
  }
  request.store.DropShared<batch_battle_info>(gone.Id());
}

/// Keeps one fight of one of the requester's own runs.
void GMBatchReport(Request& request, int id, int red_id, int blue_id, int red_bp, int blue_bp, float red_hp,
                   float blue_hp, int result, int cost_time, const std::string& content) {
  const Player me = request.Me();
  const Ref<batch_battle_info> run = Require(
      request.store.Shared<batch_battle_info>(me.Id()).Find(&batch_battle_info::id, id), "There is no such batch run.");
  Require(IsRatio(red_hp) && IsRatio(blue_hp), "Health is a share from 0 to 1.", ErrorCode::BadRequest);
  Require(result >= 0 && result <= 2, "There is no such result.", ErrorCode::BadRequest);
  Require(cost_time >= 0 && red_bp >= 0 && blue_bp >= 0, "A time or a power is negative.", ErrorCode::BadRequest);
  RequireFits(content, kLongestContent, "content");

  auto report = MakeRef<batch_battle_report>();
  report->id = request.store.NextId("batch_battle_report");
  report->run_id = run->id;
  report->red_id = red_id;
  report->blue_id = blue_id;
  report->red_bp = red_bp;
  report->blue_bp = blue_bp;
  report->red_hp = red_hp;
  report->blue_hp = blue_hp;
  report->result = result;
  report->cost_time = cost_time;
  report->content = content;
  report->time = request.now.ToString();
  request.store.Shared<batch_battle_report>(run->id).Add(report);

  ++run->run_battle;
  if (result == 1) ++run->red_wins;
  if (batch_battle_info& current = me.One<batch_battle_info>(); current.id == run->id) current = *run;
}

}  // namespace

TAVU_REFLECT(batch_battle_report, void, id, run_id, red_id, blue_id, red_bp, blue_bp, red_hp, blue_hp, result,
             cost_time, content, time);

std::vector<Ref<batch_battle_info>> BatchRuns(Request& request, int character_id) {
  return request.store.Shared<batch_battle_info>(character_id).ToVector();
}

std::vector<Ref<batch_battle_report>> BatchReports(Request& request, int run_id) {
  return request.store.Shared<batch_battle_report>(run_id).ToVector();
}

void RegisterGmBatch(Features& features) {
  features.On("GMBatchStart", GMBatchStart);
  features.On("GMBatchReport", GMBatchReport);
  features.on_delete_character.push_back(ForgetRuns);
}

}  // namespace tavu::server
