#include "ui/features/battle/rewards/rewards.h"

namespace tavu {

void RegisterAwardNormal(UIHandler& handlers);
void RegisterAwardToasts(UIHandler& handlers);
void RegisterCelebrateChara(UIHandler& handlers);
void RegisterCelebrations(UIHandler& handlers);

void RegisterRewardPopups(UIHandler& handlers) {
  RegisterAwardNormal(handlers);
  RegisterAwardToasts(handlers);
  RegisterCelebrateChara(handlers);
  RegisterCelebrations(handlers);
}

}  // namespace tavu
