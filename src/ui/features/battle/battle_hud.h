#pragma once

namespace tavu {

class UIHandler;

/// What floats over the battlefield, and the controls and cells that the battle panel is made of.
void RegisterBattleHud(UIHandler& handlers);

void RegisterItemSkillBattle(UIHandler& handlers);
void RegisterItemSequenceSkill(UIHandler& handlers);
void RegisterItemBuffDetailBtn(UIHandler& handlers);
void RegisterItemBuffDes(UIHandler& handlers);
void RegisterStageBuffDetail(UIHandler& handlers);
void RegisterStageRandBuffInfo(UIHandler& handlers);
void RegisterItemCharaInfoInBattle(UIHandler& handlers);

}  // namespace tavu
