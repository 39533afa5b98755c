#pragma once

#include <string>

#include "data/records/record.h"

namespace tavu::server {

/// A line that an automation script saved, kept as a shared list of the character that ran it.
struct automation_log : Record {
  TAVU_REFLECTED(automation_log);
  std::string content;
  std::string memo;
  std::string tag;
  std::string time;
};

}  // namespace tavu::server
