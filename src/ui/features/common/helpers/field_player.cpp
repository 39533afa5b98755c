/*
 * Finds the local player's character and narrows a character's AI to the ordinary kind, answering
 * a missing manager or character with an empty reference.
 */
#include "ui/features/common/helpers/field_player.h"

#include "game/actors/actor_manager.h"
#include "game/ai/ai_normal.h"
#include "game/character/player.h"

namespace tavu {

Ref<Character> PlayerInBattle() {
  const Handle<ActorManager> actors = ActorManager::instance();
  return actors ? actors->player() : nullptr;
}

Ref<AI_Normal> NormalAIOf(const Ref<Character>& character) {
  return character ? character->AI().As<AI_Normal>() : nullptr;
}

}  // namespace tavu
