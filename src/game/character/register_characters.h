#pragma once

namespace tavu {

void RegisterCharacters();

}  // namespace tavu
