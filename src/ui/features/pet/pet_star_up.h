#pragma once

namespace tavu {

struct pet_info;

namespace UIFeaturePet {

/// Refuses with a tip when pieces or gold are short; else sends the next star step, marking a big star for the card.
void DoPetUpStar(const pet_info& pet);

}  // namespace UIFeaturePet
}  // namespace tavu
