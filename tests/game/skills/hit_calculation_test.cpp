/*
 * Works out the value of a hit, strikes with it and checks what arrives. SkillDamage turns base
 * values, linked stats and modifiers into a Damage, and the shared SkillCalculator decides the
 * outcome, applies rates and reductions and raises events on the way. The fixture listens to the
 * result event and keeps the outcome and the damage, which the tests read after a strike. The
 * calculator is a singleton, so a setting such as DamageRate belongs to it and not to one strike.
 */
#include <map>
#include <set>

#include "engine/core/random.h"
#include "game/modes/game_root.h"
#include "game/skills/skill_calculator.h"
#include "game/skills/skill_damage.h"
#include "tests/game/skills/behaviour_fixture.h"
#include "tests/support/data/stores.h"

namespace tavu {
namespace {

using enum ActorStatType;
using StatValues = std::vector<std::pair<ActorStatType, float>>;

class HitCalculation : public BehaviourFixture {
 protected:
  HitCalculation() {
    calculator.OnResult.Add([this](const SkillResultArgs& args) {
      const Ref<Damage>& damage = args.Result->FinalDamage;
      // A critical is told by the damage's flag and takes the place of the result type's name. A
      // result without damage is kept as -1, apart from a hit of 0.
      outcome = damage && damage->IsCritical ? "Critical" : std::string(EnumName(args.Result->ResultType));
      dealt = damage ? damage->DamageValue : -1;
    });
  }

  static SkillDamage Parse(std::string_view json) {
    SkillDamage damage;
    ReadJsonText(damage, json);
    return damage;
  }
  static Ref<Extra> Fighter(Alignment side, const StatValues& stats) {
    const Ref<Extra> chara = Spawn({9, 0, 9}, side);
    for (const auto& [type, value] : stats) chara->SetStat(type, value);
    return chara;
  }
  bool Strike(const SkillDamage& damage, const Ref<Character>& target) {
    // Cleared so that an empty outcome afterwards means no result was raised. dealt isn't cleared
    // and then still holds the value of an earlier strike.
    outcome.clear();
    target->Recover(0);
    return calculator.StartCalculate(skill, &damage, target);
  }

  SkillCalculator& calculator = SkillCalculator::Instance();
  Ref<Skill> skill = Make(Author(""));
  std::string outcome;
  float dealt = 0;
};

TEST_F(HitCalculation, LinksAndModifiersGiveTheHitsValue) {
  hero->SetStat(AttackPower, 10);
  // Leaves the foe 25 of its 100 health, so the OneMinus row gives (1 - 0.25) * 100 = 75 and the
  // CurrentValue row 2 * 25 = 50.
  Hit(*foe, 75);
  const auto input = MakeRef<Damage>();
  input->DamageValue = 30;
  const std::pair<const char*, float> cases[] = {
      {R"({"BaseValue": 7})", 7},
      {R"({"LinkStat": "AttackPower", "LinkValue": 0.04})", 1},
      {R"({"LinkStat": "AttackPower", "LinkValue": 0.25})", 2},
      {R"({"LinkStat": "AttackPower", "LinkValue": 0.75, "BaseValue": 1})", 9},
      {R"({"LinkStat": "SpellPower", "LinkValue": 5, "ValueExtend": "OneDivide"})", 0},
      {R"({"LinkStat": "Health", "LinkValue": 100})", 100},
      {R"({"LinkStat": "Health", "LinkValue": 100, "LinkSubType": "TargetMultiple", "ValueExtend": "OneMinus"})", 75},
      {R"({"LinkStat": "Health", "LinkValue": 2, "LinkSubType": "TargetMultiple", "StatValueType": "CurrentValue"})",
       50},
      {R"({"LinkType": "Damage", "LinkStat": "AttackPower", "LinkValue": 0.5})", 15},
      {R"({"BaseValue": 100, "Mods": [{"ModType": "DamageModifierBasePercent", "ModValueType": "Value", "Ratio": 0.2},
                                      {"ModType": "DamageModifierBaseAdd", "ModValueType": "Value", "Ratio": 30},
                                      {"ModType": "DamageModifierTotalPercent", "ModValueType": "Value", "Ratio": 0.1},
                                      {"ModType": "DamageModifierTotalAdd", "ModValueType": "Value", "Ratio": 5}]})",
       165},
      {R"({"Mods": [{"ModType": "DamageModifierBaseAdd", "ModValueType": "SelfStats", "SubType": 7, "Ratio": 0.25},
                    {"ModType": "DamageModifierBaseAdd", "ModValueType": "TargetSkill", "Ratio": 9}]})",
       2},
  };
  // The linked part is rounded before the base is added, with halves going to the even number and
  // small amounts above zero raised to 1: 0.4 gives 1, 2.5 gives 2, and 7.5 gives 8, which makes 9
  // with a base of 1. The row with four modifiers matches 100 + 20 + 30 + 10 + 5 = 165;
  // compounding its percentages would give 170.
  for (const auto& [json, value] : cases) {
    EXPECT_EQ(Parse(json).MakeDamage(hero, foe, input, false).Value(), value) << json;
  }
}

// One hit is worth the damage per second divided by attack speed, 90 / 2 = 45. While that stat
// isn't set, power divided by ValueA takes its place: 80 / 4 / 2 = 10 from attack power and 200 /
// 4 / 2 = 25 from spell power. An attack speed of zero gives 0.
TEST_F(HitCalculation, ANormalAttackLinksToDamagePerSecondOrElseToPower) {
  const auto value = [&](SkillDamageType type) {
    return SkillDamage(type, 0).MakeDamage(hero, foe, nullptr, true).Value();
  };
  hero->SetStat(AttackPower, 80);
  hero->SetStat(SpellPower, 200);
  hero->CharaAsset->StatAsset.GetAttribute(AttackPower)->ValueA = 4;
  hero->CharaAsset->StatAsset.GetAttribute(SpellPower)->ValueA = 4;
  EXPECT_EQ(value(SkillDamageType::Physical), 0);  // No attack speed.
  hero->SetStat(AttackSpeed, 2);
  EXPECT_EQ(value(SkillDamageType::Physical), 10);
  EXPECT_EQ(value(SkillDamageType::Fire), 25);
  hero->SetStat(DamagePerSecond, 90);
  EXPECT_EQ(value(SkillDamageType::Fire), 45);
}

TEST_F(HitCalculation, TheLevelsBonusCountsTwiceInAHit) {
  SkillDamage damage(SkillDamageType::Physical, 100);
  damage.ParentSkill = Make(Author(
      "", R"("LevelScalers": [{"$type": "SkillLevelScalerRatio", "PropType": "DamageBaseValue", "Ratio": 10}],)"));
  damage.ParentSkill->SetLevel(2);
  EXPECT_EQ(damage.Value(), 110);
  // Value already holds the bonus of 10 for level 2, and MakeDamage adds it once more: 100 + 10 +
  // 10 = 120.
  EXPECT_EQ(damage.MakeDamage(hero, foe, nullptr, false).Value(), 120);
  damage.ParentSkill->Recycle();
}

TEST_F(HitCalculation, ParametersReachTheModifierThatTheSubIdNames) {
  SkillDamage damage = Parse(R"({"Mods": [{"Id": 1}, {"Id": 2}]})");
  // The second argument picks a modifier by its Id, not its position. With an id that no modifier
  // has, Set fails and nothing changes.
  EXPECT_TRUE(GameParameters::Of(damage, 2).Set("DamageModifier.Ratio", 3.0f));
  EXPECT_FALSE(GameParameters::Of(damage, 5).Set("DamageModifier.Ratio", 4.0f));
  EXPECT_EQ(std::pair(damage.Mods[0].Ratio, damage.Mods[1].Ratio), std::pair(0.0f, 3.0f));
}

TEST_F(HitCalculation, ThePipelineRoundsAtEachStep) {
  using enum SkillDamageType;
  // Which reductions count depends on the damage type. Each step rounds halves to even before the
  // next: 5 * 0.5 = 2.5 becomes 2, then 2 * 0.25 = 0.5 becomes 0, where rounding 0.625 once would
  // give 1. A critical doubles the value unless CriticalDamage is set; 0.5 makes it 10 * 1.5 = 15.
  const struct {
    SkillDamageType type;
    float value;
    StatValues caster, target;
    float rate, expected;
  } cases[] = {
      {Physical, 40, {}, {{DamageReduce, 0.5f}, {FinalDamageReduce, 0.25f}, {MagicalDamageReduce, 1}}, 1, 15},
      {Fire, 40, {}, {{MagicalDamageReduce, 0.25f}, {FinalMagicalDamageReduce, 0.5f}, {DamageReduce, 1}}, 1, 15},
      {Physical, 40, {}, {{DamageReduce, 1.2f}}, 1, 0},
      {Physical, 5, {}, {{DamageReduce, 0.5f}, {FinalDamageReduce, 0.75f}}, 1, 0},
      {Chaos, 40, {}, {{DamageReduce, 1}, {MagicalDamageReduce, 1}}, 1, 40},
      {Heal, 40, {}, {{MagicalDamageReduce, 1}}, 1, 40},
      {Physical, 10, {{CriticalRate, 2}}, {}, 1, 20},
      {Physical, 10, {{CriticalRate, 2}, {CriticalDamage, 0.5f}}, {}, 1, 15},
      {Physical, 10, {{CriticalRate, 2}}, {{AntiCriticalRate, 2}}, 1, 10},
      {Physical, 10, {{PVPDamageAdd, 3}}, {}, 1, 10},
      {Physical, 3, {}, {}, 0.5f, 2},
      {Physical, 5, {}, {}, 0.5f, 2},
  };
  for (const auto& row : cases) {
    const Ref<Extra> caster = Fighter(Alignment::Player, row.caster);
    caster->SetStat(SkillHitRate, 2);
    skill->SetCaster(caster);
    calculator.DamageRate = row.rate;
    const Ref<Extra> target = Fighter(Alignment::Monster, row.target);
    EXPECT_TRUE(Strike({row.type, row.value}, target));
    EXPECT_EQ(dealt, row.expected) << "row " << &row - cases;
    // A heal on an unhurt target costs it no health, although dealt still reports 40.
    EXPECT_EQ(Lost(target), row.type == Heal ? 0 : row.expected);
  }
}

TEST_F(HitCalculation, PVPFactorsScaleDamageButNeverTurnItIntoAHeal) {
  struct Duel final : GameModeBase {
    bool IsPVP() const override { return true; }
  };
  GameRoot::Instance().SetCurrentGameMode(SceneObject::Create()->AddComponent<Duel>());
  hero->SetStat(PVPDamageAdd, 0.25f);
  const auto against = [&](float reduction, SkillDamageType type) {
    foe->SetStat(PVPDamageReduce, reduction);
    Strike({type, 40}, foe);
    return dealt;
  };
  // Increase and reduction are summed before scaling: 40 * (1 + 0.25 - 0.5) = 30. With a reduction
  // of 2 the factor would be -0.75 and is held at 0, while a heal isn't scaled at all.
  EXPECT_EQ(against(0.5f, SkillDamageType::Chaos), 30);
  EXPECT_EQ(against(2, SkillDamageType::Physical), 0);
  EXPECT_EQ(against(2, SkillDamageType::Heal), 40);
}

TEST_F(HitCalculation, OnlyTenAndMoreIsSpread) {
  GameDebug::DisableRandomDamage = false;
  const auto valuesOf = [&](float value) {
    std::set<float> seen;
    // The comma operator makes the strike happen before dealt is read. After 300 strikes each of
    // the four values possible for 40 is all but sure to have turned up.
    for (int i = 0; i < 300; ++i) seen.insert((Strike({SkillDamageType::Physical, value}, foe), dealt));
    return seen;
  };
  EXPECT_THAT(valuesOf(9), testing::ElementsAre(9));
  EXPECT_THAT(valuesOf(40), testing::ElementsAre(38, 39, 40, 41));
}

TEST_F(HitCalculation, OutcomesComeWithTheirChances) {
  // With table 1 each rate is its own share: 0.2, 0.1, 0.5 - 0.2 = 0.3, and the rest hits. With
  // table 0 each check gets what the one before left: 0.8 * 0.1 = 0.08, then 0.72 * 0.3 = 0.216.
  // Extra hit rate cancels dodge, and with table 1 parry too. A cast skill is resisted at 1 - (0.9
  // - 0.3) = 0.4, while a target on the caster's side neither resists nor lowers the critical
  // rate.
  const struct {
    const char* type;
    int table;
    float hitBonus;
    Alignment side;
    std::map<std::string, double> shares;
  } cases[] = {
      {"NormalAttck", 1, 0, Alignment::Monster, {{"Dodge", 0.2}, {"Parry", 0.1}, {"Critical", 0.3}, {"Hit", 0.4}}},
      {"NormalAttck", 0, 0, Alignment::Monster, {{"Dodge", 0.2}, {"Parry", 0.08}, {"Critical", 0.216}, {"Hit", 0.504}}},
      {"NormalAttck", 0, 0.5f, Alignment::Monster, {{"Parry", 0.1}, {"Critical", 0.27}, {"Hit", 0.63}}},
      {"NormalAttck", 1, 0.5f, Alignment::Monster, {{"Critical", 0.3}, {"Hit", 0.7}}},
      {"CastSkill", 0, 0, Alignment::Monster, {{"Resist", 0.4}, {"Critical", 0.18}, {"Hit", 0.42}}},
      {"CastSkill", 0, 0, Alignment::Player, {{"Critical", 0.5}, {"Hit", 0.5}}},
  };
  constexpr int kRolls = 3000;
  // A fixed seed makes the shares repeatable. At 3000 rolls their standard deviation stays below
  // 0.01, so a tolerance of 0.03 is wide enough.
  Random::Seed(1);
  for (const auto& row : cases) {
    SCOPED_TRACE(&row - cases);
    AddTableRows("battle_setting", fmt::format(R"({{"hit_calculate_type": {}}})", row.table));
    const Ref<Extra> caster = Fighter(Alignment::Player, {{HitRate, 0.9f}, {CriticalRate, 0.5f}, {SkillHitRate, 0.9f}});
    caster->Stats().AddModifier(
        HitRate, StatModifier::CreateInstance(StatModifierType::StatModifierBaseAdd, row.hitBonus), true);
    const Ref<Extra> target =
        Fighter(row.side, {{DodgeRate, 0.2f}, {ParryRate, 0.1f}, {AntiCriticalRate, 0.2f}, {ResistenceRate, 0.3f}});
    skill = Make(Author("", "", row.type));
    skill->SetCaster(caster);

    std::map<std::string, double> seen;
    for (int i = 0; i < kRolls; ++i) {
      Strike({SkillDamageType::Physical, 1}, target);
      seen[outcome] += 1.0 / kRolls;
    }
    // Has to come before the loop below, where seen[name] adds a missing name. It catches outcomes
    // that the row doesn't list.
    EXPECT_EQ(seen.size(), row.shares.size());
    for (const auto& [name, share] : row.shares) EXPECT_NEAR(seen[name], share, 0.03) << name;
  }
}

// A hostile hit raises no result, whereas a heal from the other side is reported as immune. Both
// return false, so the outcome is needed to tell them apart. The hero's own heal still reaches it
// while invincible.
TEST_F(HitCalculation, TheInvincibleStopHitsSilentlyAndAreImmuneToTheRest) {
  foe->CharaStates().AddState(CharacterStateType::Invincible, nullptr);
  EXPECT_FALSE(Strike({SkillDamageType::Physical, 5}, foe));
  EXPECT_EQ(outcome, "");
  EXPECT_FALSE(Strike({SkillDamageType::Heal, 5}, foe));
  EXPECT_EQ(outcome, "Immune");
  EXPECT_FALSE(calculator.StartCalculate(skill, nullptr, foe));
  hero->CharaStates().AddState(CharacterStateType::Invincible, nullptr);
  EXPECT_TRUE(Strike({SkillDamageType::Heal, 5}, hero));
}

TEST_F(HitCalculation, ListenersSeeTheHitBeforeAndAfterItLands) {
  std::vector<float> lost;
  calculator.OnBeforeApplyDamage.Add([](const SkillResultArgs& args) { args.Result->FinalDamage->DamageValue += 2; });
  calculator.OnResult.Add([&] { lost.push_back(Lost(foe)); });
  calculator.OnApplyResult.Add([&] { lost.push_back(Lost(foe)); });
  // This rate would double the 5 if NoCritical didn't forbid it. The first listener adds its 2
  // before the damage is applied, so 5 + 2 = 7 is lost between the other two events.
  hero->SetStat(CriticalRate, 2);
  Strike(Parse(R"({"DamageType": "Physical", "BaseValue": 5, "NoCritical": true})"), foe);
  EXPECT_THAT(lost, testing::ElementsAre(0, 7));
}

}  // namespace
}  // namespace tavu
