#pragma once

#include "game/buffs/behaviours/buff_behaviour.h"
#include "game/buffs/buff_container.h"
#include "game/buffs/buff_database.h"
#include "tests/game/skills/behaviour_fixture.h"

namespace tavu {

/// The hero has an attack of 100, and casts the buffs.
class BuffFixture : public BehaviourFixture {
 protected:
  BuffFixture() {
    hero->SetStat(ActorStatType::AttackPower, 100);
    hero->Buffs().Init();
    foe->Buffs().Init();
  }

  /// Authors a buff and returns its id. `more` is further members, each followed by a comma.
  int DefineBuff(std::string_view behaviours, std::string_view more = "") {
    BuffDatabase::Instance().ReadRecords(
        fmt::format(R"([{{"Id": {}, {} "Behaviours": [{}]}}])", ++lastBuffId_, more, behaviours), "fixture");
    return lastBuffId_;
  }
  /// Empty if it is refused.
  Handle<Buff> Give(const Ref<Character>& target, int id) {
    const Ref<Buff> buff = SkillManager::CreateBuff(id);
    buff->SetCaster(hero);
    return target->Buffs().AddBuff(buff) ? buff.Get() : nullptr;
  }
  Handle<Buff> Give(const Ref<Character>& target, std::string_view behaviours, std::string_view more = "") {
    return Give(target, DefineBuff(behaviours, more));
  }
  /// A behaviour that counts in the saved value how often it acts.
  static std::string Counter(std::string_view fields) {
    return fmt::format(R"({{"$type": "SaveValueBehaviour", "SaveType": "PerformCount", {}}})", fields);
  }
  /// A behaviour that adds to the attack.
  static std::string AttackBonus(std::string_view fields = R"("ModifyValue": 10)") {
    return fmt::format(R"({{"$type": "ModifyStatBehaviour", "Id": 1, "StatType": "AttackPower",
                            "ModifyStatMethod": "StatModifierTotalAdd", {}}})",
                       fields);
  }
  float Attack() { return hero->Stats().GetValue(ActorStatType::AttackPower); }

 private:
  int lastBuffId_ = 880000;
};

}  // namespace tavu
