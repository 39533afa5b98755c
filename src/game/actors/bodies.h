// What the actor manager's ways of giving a character a body have in common.
#pragma once

#include "engine/core/handle.h"

namespace tavu {

class Actor;
class Character;
class SceneObject;

/// The AI that every body starts with.
inline constexpr char kDefaultAIName[] = "AI_MonsterNormal";

/// Makes the model the character's body, at that size, with a receiver for its footsteps.
Actor& LinkBody(SceneObject& model, const Ref<Character>& chara, float scale);

}  // namespace tavu
