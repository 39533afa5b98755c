#pragma once

#include "game/character/character_states.h"
#include "shell/game_debug.h"
#include "tests/support/game/skill_fixture.h"

namespace tavu {

/// The hero is never resisted, and damage has no spread.
class BehaviourFixture : public SkillTest {
 protected:
  BehaviourFixture() {
    GameDebug::DisableRandomDamage = true;
    hero->SetStat(ActorStatType::SkillHitRate, 2);
  }

  /// Authors a hostile skill and returns its id. `more` is further members, each followed by a comma.
  int Author(std::string_view behaviours, std::string_view more = "", std::string_view type = "CastSkill") {
    Define(++lastId_, fmt::format(R"("Type": "{}", {} "Behaviours": [{}])", type, more, behaviours));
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

 private:
  int lastId_ = 990000;
};

}  // namespace tavu
