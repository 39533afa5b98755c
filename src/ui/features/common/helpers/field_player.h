#pragma once

#include "engine/core/ref.h"

namespace tavu {

class AI_Normal;
class Character;

/// The local player's character on the field, if there is one.
Ref<Character> PlayerInBattle();
/// Empty for any other kind of AI, or no character.
Ref<AI_Normal> NormalAIOf(const Ref<Character>& character);

}  // namespace tavu
