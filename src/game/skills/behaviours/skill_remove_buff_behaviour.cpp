/*
 * Goes through each target's buffs and removes the running ones that match, up to RemoveCount per
 * target.
 */
#include "game/skills/behaviours/skill_remove_buff_behaviour.h"

#include "engine/core/reflect.h"
#include "game/buffs/buff_container.h"
#include "game/character/character.h"

namespace tavu {

TAVU_REFLECT(SkillRemoveBuffBehaviour, SkillBehaviour, RemoveBuffType, BuffId, RemoveCount);

void SkillRemoveBuffBehaviour::DescribeParameters(GameParameters& parameters) {
  parameters.Add("RemoveCount", RemoveCount);
  SkillBehaviour::DescribeParameters(parameters);
}

void SkillRemoveBuffBehaviour::DoPerform() {
  SkillBehaviour::DoPerform();
  for (const Ref<Character>& target : GetTargets()) {
    int removed = 0;
    // Loops over a copy, since RemoveBuff may change the container's own list.
    for (const Ref<Buff>& buff : std::vector(target->Buffs().Buffs())) {
      if (!buff->IsRunning()) continue;  // An ended one stays listed for a frame, and would use up the count.
      if (buff->SourceType != BuffSourceType::None && buff->SourceType != BuffSourceType::SkillBuff) continue;
      if (buff->Id() != BuffId && buff->buffType != RemoveBuffType) continue;
      target->Buffs().RemoveBuff(buff);
      // With 2 it stops after the second removal. 0 or a negative number is never met, as the
      // first comparison is already with 1.
      if (++removed == RemoveCount) break;
    }
  }
}

}  // namespace tavu
