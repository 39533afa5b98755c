/*
 * Turns a challenger's JSON text into a ChallengeInfo through the reflected fields, logging a
 * failed read instead of passing the exception on.
 */
#include "game/rules/arena/challenge_info.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/core/reflect.h"

namespace tavu {

TAVU_REFLECT(ChallengeInfo, void, name, power, rank, career);

ChallengeInfo UIFeatureRankingArena::ReadChallengeInfo(std::string_view text) {
  ChallengeInfo info;
  try {
    ReadJsonText(info, text, {.lenient = true});
  } catch (const std::exception& error) {
    LogWarning("A challenger can't be read: {}", error.what());
    // Drops whatever fields were filled before the read failed.
    info = ChallengeInfo();
  }
  return info;
}

}  // namespace tavu
