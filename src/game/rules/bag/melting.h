#pragma once

#include <utility>
#include <vector>

#include "engine/core/ref.h"

namespace tavu {

class Equipment;

namespace UIFeatureBag {

/// The melting candidates: whether each is picked, and the piece. The melting shop rebuilds it and the equipment cells
/// pick from it, six at most.
inline std::vector<std::pair<bool, Ref<Equipment>>> equipMeltList;

}  // namespace UIFeatureBag
}  // namespace tavu
