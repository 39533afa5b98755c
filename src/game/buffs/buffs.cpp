/*
 * Lists the behaviour, condition and parameter types that buff assets are built from, and
 * registers them together with the buff database.
 */
#include "game/buffs/buffs.h"

#include "game/buffs/behaviours/buff_handling.h"
#include "game/buffs/behaviours/buff_summon_actor.h"
#include "game/buffs/behaviours/damage_behaviours.h"
#include "game/buffs/behaviours/presentation.h"
#include "game/buffs/behaviours/stat_behaviours.h"
#include "game/buffs/behaviours/state_behaviours.h"
#include "game/buffs/buff_condition.h"
#include "game/buffs/buff_database.h"
#include "game/buffs/buff_parameter.h"

namespace tavu {

void RegisterBuffs() {
  // The types are named at compile time, so a new kind of node has to be added to one of these
  // lists.
  RegisterNodes<ModifyStatBehaviour, ModifyApplyDamageBehaviour, ModifyPetAttrBehaviour>();
  RegisterNodes<CharacterStateBehaviour, StunBehaviour, CancelCurrentSkillBehaviour>();
  RegisterNodes<AddNewBuffBehaviour, RemoveBuffBehaviour, SaveValueBehaviour, BuffCoolDownBehaviour>();
  RegisterNodes<SphereCheckBehaviour, StrikeBehaviour, DamageBehaviour, BuffSummonActor>();
  RegisterNodes<PlayEffectBehaviour, BuffPlayAnimBehaviour, BuffSoundEffectBehaviour, TransformBehaviour>();
  // The conditions. `BuffCoolDown` here is a different type from `BuffCoolDownBehaviour` above.
  RegisterNodes<BuffCoolDown, BuffSaveValueCondition, DamageTypeCondition, BuffStatCondition, BuffCharaStateCondition,
                BuffConditionRace, BuffConditionStack, BuffConditionHasBuff, BuffConditionTargetCheck>();
  RegisterNodes<BuffParameter>();
  // `BuffDatabase::Instance` fetches the database from this manager, so register before using it.
  DatabaseManager::Instance().Register<BuffDatabase>();
}

}  // namespace tavu
