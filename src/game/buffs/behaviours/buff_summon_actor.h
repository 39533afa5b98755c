#pragma once

#include "game/buffs/behaviours/buff_behaviour.h"
#include "game/skills/behaviours/summon_actor.h"

namespace tavu {

/// Calls up a monster beside the owner each time it acts. The monster outlives the buff.
class BuffSummonActor final : public BuffBehaviour, public Summons {
  TAVU_REFLECTED(BuffSummonActor);

 private:
  void DoPerform() override;
};

}  // namespace tavu
