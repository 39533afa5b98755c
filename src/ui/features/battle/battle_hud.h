#pragma once

namespace tavu {

class UIHandler;

/// What floats over the battlefield, and the controls and cells that the battle panel is made of.
void RegisterBattleHud(UIHandler& handlers);

void RegisterSkillCells(UIHandler& handlers);
void RegisterBuffCells(UIHandler& handlers);
void RegisterStageBuffPanels(UIHandler& handlers);
void RegisterCharaInfoInBattle(UIHandler& handlers);

}  // namespace tavu
