#pragma once

#include "engine/core/reflect.h"
#include "game/character/character_states.h"
#include "game/skills/behaviours/skill_behaviour.h"
#include "game/skills/skill.h"
#include "game/skills/skill_database.h"
#include "game/skills/skill_manager.h"
#include "shell/game_debug.h"
#include "tests/game/actors/field_fixture.h"

namespace tavu {

/// A hero at the origin who faces +z and is never resisted, and a foe two metres ahead. Damage has no spread.
class BehaviourFixture : public FieldTest {
 protected:
  BehaviourFixture() {
    GameDebug::DisableRandomDamage = true;
    hero->SetStat(ActorStatType::SkillHitRate, 2);
  }

  /// Authors a hostile skill and returns its id. `more` is further members, each followed by a comma.
  int Author(std::string_view behaviours, std::string_view more = "", std::string_view type = "CastSkill") {
    SkillDatabase::Instance().ReadRecords(
        fmt::format(R"([{{"Id": {}, "Type": "{}", "SkillAlignment": "Hostile", {} "Behaviours": [{}]}}])", ++lastId_,
                    type, more, behaviours),
        "test");
    return lastId_;
  }
  Ref<Skill> Make(int id) {
    const Ref<Skill> skill = SkillManager::CreateSkill(id);
    skill->SetCaster(hero);
    return skill;
  }
  Ref<Skill> Cast(int id, const Ref<Character>& target) {
    const Ref<Skill> skill = Make(id);
    skill->Cast(hero, target);
    return skill;
  }
  /// At the foe, behind an animation of one second.
  Ref<Skill> Cast(std::string_view behaviours, std::string_view more = "") {
    return Cast(Author(fmt::format("{}, {}", kAnimation, behaviours), more), foe);
  }
  static float Lost(const Ref<Character>& chara) {
    return chara->Stats().GetValue(ActorStatType::Health) - CurrentHealth(*chara);
  }

  static constexpr std::string_view kAnimation =
      R"({"$type": "PlayAnimBehaviour", "Timing": "Beginning", "AnimLength": 1})";

  Ref<Extra> hero = Spawn({0, 0, 0}, Alignment::Player);
  Ref<Extra> foe = Spawn({0, 0, 2});

 private:
  int lastId_ = 990000;
};

}  // namespace tavu
