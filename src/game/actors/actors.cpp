/*
 * Hands the component types of actors and their movers to reflection in one call, so a caller
 * needs only RegisterActors and none of their headers.
 */
#include "game/actors/actors.h"

#include "engine/core/reflect.h"
#include "game/actors/actor.h"
#include "game/actors/actor_manager.h"
#include "game/actors/character_movement.h"
#include "game/actors/gold_burst.h"
#include "game/actors/navigation_agent.h"
#include "game/actors/simple_movers.h"

namespace tavu {

void RegisterActors() {
  RegisterTypes<Actor, ActorManager, AINaviationAgent, CharacterMovement, GoldMove, GoldSpawner, MoveWithCamera,
                RigidCharMovement>();
}

}  // namespace tavu
