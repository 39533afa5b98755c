#pragma once

namespace tavu {

class UIHandler;

void RegisterBattleMain(UIHandler& handlers);
void RegisterAwardBattle(UIHandler& handlers);

}  // namespace tavu
