#pragma once

namespace tavu {

class UIHandler;

void RegisterBattleMain(UIHandler& handlers);
void RegisterAwardBattle(UIHandler& handlers);
/// The line of chat in the battle panel's strip.
/// The tower's first lesson, which the tower mode starts and ends.
void RegisterSkyTowerGuide();

}  // namespace tavu
