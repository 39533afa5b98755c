#include "server/core/features.h"

namespace tavu::server {
namespace {

void GMAddItem(Request& request, int id, int num) {
  if (num < 0) return request.Me().Pay(id, -num);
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

}  // namespace

void RegisterGm(Features& features) {
  features.On("GMAddItem", GMAddItem);
  features.On("GMSetLevel", GMSetLevel);
  features.On("GMJumpStage", GMJumpStage);
}

}  // namespace tavu::server
