#include <climits>

#include "server/core/features.h"
#include "server/features/common/growth.h"

namespace tavu::server {
namespace {

void GMAddItem(Request& request, int id, int num) {
  // The lowest int has no opposite; taking more than anyone holds is refused as any other shortfall is.
  if (num < 0) return request.Me().Pay(id, num == INT_MIN ? INT_MAX : -num);
  request.Me().Give(id, num, "gm_award");
}

void GMSetLevel(Request& request, int level) {
  const int reborn = request.Me().Info().reborn;
  Require(request.tables.dict_level_config.Find(
              [&](const level_config& row) { return row.reborn == reborn && row.level == level; }),
          "There is no such level.");
  request.Me().SetLevel(level);
  request.Me().Info().exp = 0;
}

void GMJumpStage(Request& request, int stage_id) {
  const Ref<stage_config> stage = Require(request.tables.dict_stage_config.Get(stage_id), "There is no such stage.");
  request.Me().Info().stage = stage->id;
  request.Me().Info().progress = stage->progress;
  request.Me().One<character_statistic_info>().stage_progress = stage->progress;
}

void GMSetReborn(Request& request, int reborn) {
  const Player me = request.Me();
  const auto in_rebirth = [&](int level) {
    return request.tables.dict_level_config.Find(
        [&](const level_config& row) { return row.reborn == reborn && row.level == level; });
  };
  Require(reborn >= 0 && in_rebirth(1), "There is no such rebirth.");
  // The new life starts over as after a real rebirth, only at the level held where that rebirth has it.
  BeginLife(request, me, reborn, in_rebirth(me.Info().level) ? me.Info().level : 1);
}

/// The requester's clock moves on by `time` minutes for good: whatever runs comes that much nearer its end, and a game
/// day that turns meanwhile begins, with all that is kept by the day; `reset` 1 begins one besides.
void GMTimeForward(Request& request, int time, int reset) {
  const Player me = request.Me();
  request.MoveClockOn(time);
  if (reset == 1) me.One<character_daily_info>().last_refersh_time = request.now.AddDays(-1).ToString();
  request.features.CheckNewDay(request, me);
  // The reply's record is how the client's clock learns the moved time, to the second, however short the move.
  me.Info().last_online = request.now.ToString();
  request.SendMine<character_info>();
}

}  // namespace

void RegisterGm(Features& features) {
  features.On("GMAddItem", GMAddItem);
  features.On("GMSetLevel", GMSetLevel);
  features.On("GMJumpStage", GMJumpStage);
  features.On("GMSetReborn", GMSetReborn);
  features.On("GMTimeForward", GMTimeForward);
}

}  // namespace tavu::server
