#pragma once

namespace tavu {

namespace UIFeatureEliteStage {

/// Whether the site's store is full. `progress` is its fill in percent of the base capacity, and 0 when it is full or
/// has nothing whole to collect.
bool IsTimeOut(int stage_id, int& progress);

}  // namespace UIFeatureEliteStage
}  // namespace tavu
