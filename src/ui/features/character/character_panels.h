/*
 * Declares one registration function for each group of character panels, so that RegisterCharacter
 * can call them in turn without seeing a single binder class. Every function takes the same
 * UIHandler by reference, which is why the forward declaration below is enough and no framework
 * header is pulled in.
 */
#pragma once

namespace tavu {

class UIHandler;

/// The character's panels, its growth steps and the jumps to them.
void RegisterCharacter(UIHandler& handlers);
void RegisterCharaMain(UIHandler& handlers);
void RegisterItemCharaInfoInCharaMain(UIHandler& handlers);
void RegisterCharaProps(UIHandler& handlers);
void RegisterCharaSkills(UIHandler& handlers);
void RegisterSkillCells(UIHandler& handlers);
void RegisterSkillRune(UIHandler& handlers);
void RegisterCharaEmblem(UIHandler& handlers);
void RegisterJuNeng(UIHandler& handlers);
void RegisterCharaProfUp(UIHandler& handlers);
void RegisterCharaReborn(UIHandler& handlers);
void RegisterCharaInfoSocial(UIHandler& handlers);
void RegisterItemCharaInfo(UIHandler& handlers);
void RegisterItemCharaInfoSocialCard(UIHandler& handlers);
void RegisterUpPower(UIHandler& handlers);
void RegisterFightPowerLevelUpNotify(UIHandler& handlers);
void RegisterShiyongyaoji(UIHandler& handlers);

}  // namespace tavu
