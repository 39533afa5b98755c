/*
 * Has the shared `Summons` code spawn a monster whenever the behaviour acts, provided the owner
 * has an actor.
 */
#include "game/buffs/behaviours/buff_summon_actor.h"

#include "engine/core/reflect.h"
#include "game/character/character.h"

namespace tavu {

TAVU_REFLECT(BuffSummonActor, BuffBehaviour, MonsterId, MonsterLevel, AddMasterLevel, Radius, Life, SummonEffect);

void BuffSummonActor::DoPerform() {
  BuffBehaviour::DoPerform();
  if (Owner() && Owner()->OwnerActor) SpawnActor(Owner());
}

}  // namespace tavu
