/*
 * Gives skill tests a hero, a foe and short ways to define, learn and cast skills, or to announce
 * a result without a cast. Probes placed in a skill write their names to one shared log, which
 * shows the order in which its behaviours acted.
 */
#include "tests/support/game/skill_fixture.h"

namespace tavu {
namespace {

std::string probeLog;

}  // namespace

TAVU_REFLECT(Probe, SkillBehaviour);

std::string Probe::TakeLog() { return std::exchange(probeLog, {}); }

void Probe::DoPerform() {
  // No space before the first name: A and then B leave "A B".
  probeLog += (probeLog.empty() ? "" : " ") + Name;
  SkillBehaviour::DoPerform();
  TriggerBehaviourFinishEvent();
}

SkillTest::SkillTest() {
  RegisterNodes<Probe>();
  Probe::TakeLog();  // Not what the probes of an earlier test in this program noted.
  // The stat and the current amount are separate values, so both are set.
  hero->SetStat(ActorStatType::Mana, 1000);
  SetCurrent(*hero, ActorStatType::Mana, 1000);
}

void SkillTest::Define(int id, std::string_view fields, SkillDatabase& database) {
  // The fields come last, so that a repeated member can override a default, and the comma is added
  // only when there are some: callers pass none in front.
  database.ReadRecords(
      fmt::format(R"([{{"Id": {}, "Name": "Test", "Type": "CastSkill", "SkillAlignment": "Hostile"{}{}}}])", id,
                  fields.empty() ? "" : ",", fields),
      "fixture");
}

Ref<Skill> SkillTest::Learn(int id, std::string_view fields, int slot) {
  Define(id, fields);
  // Looks the skill up by its id, so Define has to come first.
  const Ref<Skill> skill = hero->SkillMgr().AddSkill(id, 1);
  hero->SkillMgr().activeEquipBag().EquipSkill(skill, slot);
  return skill;
}

Ref<Skill> SkillTest::Cast(const Ref<Skill>& skill) {
  // The learnt skill stays as it was; the running clone is returned for the test to inspect.
  const Ref<Skill> cast = skill->Clone();
  cast->Cast(hero, foe);
  return cast;
}

void SkillTest::Announce(const Ref<Skill>& skill, const Ref<Character>& target, SkillResultType type, float value,
                         SkillDamageType damageType) {
  const auto result = MakeRef<SkillResult>();
  result->ResultType = type;
  result->skill = skill;
  result->Target = target;
  result->FinalDamage = MakeRef<Damage>();
  result->FinalDamage->SourceSkill = skill;
  result->FinalDamage->DamageType = damageType;
  result->FinalDamage->DamageValue = value;
  // Only listeners hear of it: nothing here applies the damage to the target.
  SkillCalculator::Instance().OnResult.Raise({result});
}

void SkillTest::SetCurrent(Character& chara, ActorStatType vital, float value) {
  chara.Stats().GetVital(vital)->SetCurrentValue(value);
}

float SkillTest::TimeLeft(CoolDownType type, int id) {
  const Ref<CoolDown> cd = hero->CoolDowns().GetCoolDown(type, id);
  return cd ? cd->TimeLeft() : 0;
}

}  // namespace tavu
