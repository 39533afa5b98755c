/*
 * Registers the classes that skills are built from with the reflection system, in a single call.
 * The includes are needed because the classes are passed as template arguments, so a class added
 * to the list needs its header here as well.
 */
#include "engine/core/reflect.h"
#include "game/skills/behaviours/active_next_skill_behaviour.h"
#include "game/skills/behaviours/add_buff_behaviour.h"
#include "game/skills/behaviours/damage_main_and_splash.h"
#include "game/skills/behaviours/movement_behaviour.h"
#include "game/skills/behaviours/play_anim_behaviour.h"
#include "game/skills/behaviours/play_particle_effect.h"
#include "game/skills/behaviours/projectile.h"
#include "game/skills/behaviours/single_target_and_splash_check.h"
#include "game/skills/behaviours/skill_behaviour.h"
#include "game/skills/behaviours/skill_control.h"
#include "game/skills/behaviours/skill_remove_buff_behaviour.h"
#include "game/skills/behaviours/sound_and_camera.h"
#include "game/skills/behaviours/spawn_projectile.h"
#include "game/skills/behaviours/summon_actor.h"
#include "game/skills/behaviours/target_check_behaviour.h"

namespace tavu {

void RegisterSkillBehaviours() {
  RegisterNodes<PlayAnimBehaviour, SingleTargetAndSplashCheck, SphereCheck, DamageMainAndSplash, PlayParticleEffect,
                SpawnProjectile, AddBuffBehaviour, SkillRemoveBuffBehaviour, SummonActor, PlaySoundEffectBehaviour,
                CameraBehaviour, MovementBehaviour, ActiveNextSkillBehaviour, ActiveSkillBehaviour,
                ChangeCoolDownBehaviour, SkillCoolDownBehaviour, ModifySkillStatsBehaviour, SkillSaveValueBehaviour,
                SkillBehaviourTiming>();
  // `Projectile` is a `Component` and not a `SkillBehaviour`, so it is registered as a plain type,
  // apart from the nodes above.
  RegisterTypes<Projectile>();
}

}  // namespace tavu
