#pragma once

#include <string_view>

namespace tavu {

/// In `TD::obj`: the pets whose unlocking the celebration shows next.
inline constexpr std::string_view kPetsToCelebrate = "PetCereberate_PetConfigLst";
/// In `TD::obj`: a maze monster's reward bag, which the reward panel shows.
inline constexpr std::string_view kMazeMonsterAwardKey = "MazeMosterAward_INCOME_InMaze";

class UIHandler;

/// The pop-ups that show what the player has just got, and celebrate new pets, professions and equipment steps.
void RegisterRewardPopups(UIHandler& handlers);

/// Has every open common reward pop-up show the next part of its chest.
void ShowNextChestStepOfAwards();

}  // namespace tavu
