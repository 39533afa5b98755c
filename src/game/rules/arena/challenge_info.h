#pragma once

#include <string>
#include <string_view>

#include "engine/core/reflected.h"

namespace tavu {

/// One challenger that the ranking arena offers, as the prestige record keeps it in JSON.
struct ChallengeInfo {
  TAVU_REFLECTED_STRUCT(ChallengeInfo);

  std::string name;
  int power = 0;
  int rank = 0;
  int career = 0;
};

namespace UIFeatureRankingArena {

/// The challenger of that text; missing keys keep their defaults, and a text that is no JSON gives the defaults.
ChallengeInfo ReadChallengeInfo(std::string_view text);

}  // namespace UIFeatureRankingArena
}  // namespace tavu
