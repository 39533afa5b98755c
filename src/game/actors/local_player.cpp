/*
 * Looks the player up afresh on each call; a missing manager, player or actor gives an empty
 * handle.
 */
#include "game/actors/local_player.h"

#include "game/actors/actor.h"
#include "game/actors/actor_manager.h"
#include "game/character/player.h"

namespace tavu {

Handle<SceneObject> LocalPlayerObject() {
  const Handle<ActorManager> actors = ActorManager::instance();
  const Ref<Player> player = actors ? actors->player() : nullptr;
  return player && player->OwnerActor ? &player->OwnerActor->Object() : nullptr;
}

}  // namespace tavu
