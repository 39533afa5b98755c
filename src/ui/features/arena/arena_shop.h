#pragma once

#include <string_view>

#include "ui/features/common/helpers/shared_keys.h"

namespace tavu {

// The arena shop's filters, which keep their selection across openings: the skills whose runes, and the suits whose
// pieces, the shop lists. Absent, they list everything; empty, nothing.

}  // namespace tavu
