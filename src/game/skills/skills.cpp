/*
 * Makes the skill system's types known to the engine's registries. A new condition, AI hint or
 * level scaler has to be added to the lists here, while behaviours are registered by
 * `RegisterSkillBehaviours`.
 */
#include "game/skills/skills.h"

#include "data/databases/database_manager.h"
#include "engine/core/reflect.h"
#include "game/skills/behaviours/skill_behaviour.h"
#include "game/skills/skill_ai.h"
#include "game/skills/skill_condition.h"
#include "game/skills/skill_controller.h"
#include "game/skills/skill_database.h"
#include "game/skills/skill_level_scaler.h"
#include "game/skills/skill_parameter.h"
#include "game/skills/timing_node.h"

namespace tavu {

void RegisterSkills() {
  RegisterNodes<SkillConditionStats, SkillConditionCooldown, SkillConditionCost, SkillConditionRange,
                SkillConditionTarget, SkillConditionCalculation, SkillConditionRace, SkillConditionTargetCheck>();
  RegisterNodes<SkillAITargetCount, SkillAIStat, SkillAISequence>();
  RegisterNodes<SkillLevelScalerRatio, SkillLevelScalerData, SkillParameter, TimingNode>();
  RegisterSkillBehaviours();
  // The controller and the instance manager are registered as plain types, apart from the nodes.
  RegisterTypes<SkillController, SkillInstanceManager>();
  DatabaseManager::Instance().Register<SkillDatabase, SkillRuneDatabase>();
}

}  // namespace tavu
