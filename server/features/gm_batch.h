#pragma once

#include <string>
#include <vector>

#include "data/records/records.h"

namespace tavu::server {

class Request;

/// One fight of a batch run, as its client reported it. Kept under the run's id.
struct batch_battle_report : Record {
  TAVU_REFLECTED(batch_battle_report);
  int id = 0;
  int run_id = 0;
  int red_id = 0;
  int blue_id = 0;
  int red_bp = 0;
  int blue_bp = 0;
  float red_hp = 0;
  float blue_hp = 0;
  int result = 0;
  int cost_time = 0;
  std::string content;
  std::string time;
};

/// A character's batch runs, oldest first.
std::vector<Ref<batch_battle_info>> BatchRuns(Request& request, int character_id);
/// The fights reported for a run, in the order they came.
std::vector<Ref<batch_battle_report>> BatchReports(Request& request, int run_id);

}  // namespace tavu::server
