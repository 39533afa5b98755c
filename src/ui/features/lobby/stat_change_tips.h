#pragma once

namespace tavu {

struct CharacterStatsChangeArg;
struct LevelUpEventArgs;

namespace UIFeatureChara {

// Floating lists of what a new level, or a change of pets, has done to the player's power and stats.
void CompareOldProps_LvUp(const LevelUpEventArgs& args);
void CompareOldPet_LvUp(const CharacterStatsChangeArg& args);

}  // namespace UIFeatureChara
}  // namespace tavu
