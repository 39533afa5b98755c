#pragma once

namespace tavu {

/// The card's tab switch: shows the potion, emblem and stamp buttons of every open main panel, as their unlocks allow.
void UpdateCharaMainFeatureButtons(bool show);

}  // namespace tavu
