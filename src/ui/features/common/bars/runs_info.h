#pragma once

#include <deque>
#include <string>

#include "engine/core/reflected.h"

namespace tavu {

/// One announcement of the top bar's marquee.
struct UIRunsInfo {
  TAVU_REFLECTED_STRUCT(UIRunsInfo);

  /// The message with its placeholders filled, or else `desc` as it is.
  std::string Line() const;

  int msgid = 0;
  std::string desc, p1, p2, p3, p4;
};

namespace UIFeatureCommon {

/// Waits here until a top bar is open.
inline std::deque<UIRunsInfo> runsInfo;

/// Takes the JSON of a "runs" message; one that can't be read is dropped with a warning.
void QueueRuns(const std::string& json);

}  // namespace UIFeatureCommon
}  // namespace tavu
