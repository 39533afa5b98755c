#pragma once

#include <string>

namespace tavu {

/// When the goods' daily quotas start afresh: at the hour that starts the game day, when the server counts the day's
/// purchases anew.
std::string QuotasNote();

}  // namespace tavu
