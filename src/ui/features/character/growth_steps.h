#pragma once

namespace tavu {

class UIHandler;

namespace UIFeatureChara {

// The two growth steps that the player takes from the character panels. A refused step explains itself; a taken one
// is celebrated.

void ProfessionChange();
void Reborn();
void Succ_Server_ProfessionChange(int errorCode);
void Succ_Server_Reborn(int errorCode);
/// After the rebirth's reply, whatever it was.
void RebornFinish();

}  // namespace UIFeatureChara

void RegisterCharaGrowth(UIHandler& handlers);

}  // namespace tavu
