#pragma once

#include "engine/core/reflect.h"
#include "game/skills/behaviours/skill_behaviour.h"
#include "game/skills/cool_down.h"
#include "game/skills/damage.h"
#include "game/skills/skill.h"
#include "game/skills/skill_calculator.h"
#include "game/skills/skill_database.h"
#include "game/skills/skill_manager.h"
#include "tests/game/actors/field_fixture.h"
#include "tests/support/data/stores.h"
#include "tests/support/engine/expected_error.h"

namespace tavu {

/// Notes its name when it acts, and finishes at once.
class Probe final : public SkillBehaviour {
  TAVU_REFLECTED(Probe);

  /// The names noted since the last call, parted by spaces.
  static std::string TakeLog();

 private:
  void DoPerform() override;
};

/// A hero with 1000 mana, and a foe two metres away.
class SkillTest : public FieldTest {
 protected:
  SkillTest();

  /// Adds a hostile cast skill to the database; `fields` are further JSON members, and may override those.
  static void Define(int id, std::string_view fields = "", SkillDatabase& database = SkillDatabase::Instance());
  /// Defines it, and gives the hero its template at level 1, equipped in the active bag.
  Ref<Skill> Learn(int id, std::string_view fields = "", int slot = 1);
  /// Has the hero cast a clone on the foe.
  Ref<Skill> Cast(const Ref<Skill>& skill);
  /// Announces an outcome as the calculator does.
  static void Announce(const Ref<Skill>& skill, const Ref<Character>& target, SkillResultType type, float value = 10,
                       SkillDamageType damageType = SkillDamageType::Physical);
  static void SetCurrent(Character& chara, ActorStatType vital, float value);
  /// Of one of the hero's cooldowns; 0 if it isn't running.
  float TimeLeft(CoolDownType type, int id);

  Ref<Extra> hero = Spawn({0, 0, 0}, Alignment::Player);
  Ref<Extra> foe = Spawn({0, 0, 2});
};

}  // namespace tavu
