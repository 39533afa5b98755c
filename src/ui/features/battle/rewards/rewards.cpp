/*
 * Gathers the registration of the reward pop-ups into one call, which hands the same handler table
 * to each in turn.
 */
#include "ui/features/battle/rewards/rewards.h"

namespace tavu {

// Declared here and not in the header, so each signature must match its definition in another
// file, or linking fails.
void RegisterAwardNormal(UIHandler& handlers);
void RegisterAwardEquipLoot(UIHandler& handlers);
void RegisterAwardDiamond(UIHandler& handlers);
void RegisterCelebrateChara(UIHandler& handlers);
void RegisterCelebratePetUnlock(UIHandler& handlers);
void RegisterCelebratePetStar(UIHandler& handlers);
void RegisterTimedCelebrations(UIHandler& handlers);

void RegisterRewardPopups(UIHandler& handlers) {
  RegisterAwardNormal(handlers);
  RegisterAwardEquipLoot(handlers);
  RegisterAwardDiamond(handlers);
  RegisterCelebrateChara(handlers);
  RegisterCelebratePetUnlock(handlers);
  RegisterCelebratePetStar(handlers);
  RegisterTimedCelebrations(handlers);
}

}  // namespace tavu
