#pragma once

namespace tavu {

class UIHandler;

/// The pop-ups that show what the player has just got, and celebrate new pets, professions and equipment steps.
void RegisterRewardPopups(UIHandler& handlers);

/// Has every open common reward pop-up show the next part of its chest.
void ShowNextChestStepOfAwards();

}  // namespace tavu
