/*
 * Checks the arithmetic of character stats: how modifiers combine, how linkers feed one stat from
 * another, how levels scale them, how vitals keep their fill, and how tables patch the
 * configuration. Most tests build a collection from JSON rows with StatsOf, change it through Add,
 * and compare it with hand-worked numbers. A changed stat has to carry through to the stats that
 * read it, so many checks look at the reader and not at the stat that was touched. Listeners that
 * capture locals are cleared before those locals go.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <tuple>

#include "game/character/monster.h"
#include "game/character/stats/character_stats.h"
#include "game/character/stats/stat_level_database.h"
#include "game/character/stats/stat_type_database.h"
#include "tests/support/data/stores.h"
#include "tests/support/engine/expected_error.h"
#include "tests/support/game/characters.h"

namespace tavu {
namespace {

using enum ActorStatType;
using Source = StatModifierSource;
constexpr auto kBasePercent = StatModifierType::StatModifierBasePercent;
constexpr auto kBaseAdd = StatModifierType::StatModifierBaseAdd;
constexpr auto kFinal = StatModifierType::StatModifierBasePercentFinal;
constexpr auto kTotalPercent = StatModifierType::StatModifierTotalPercent;
constexpr auto kTotalAdd = StatModifierType::StatModifierTotalAdd;

// Each call takes the next template id, from 9001 upwards, so collections built in one test or
// loop do not share a configuration. The tests that need a fixed id use 9100 and 9101.
Ref<CharacterStats> StatsOf(std::string_view rows) {
  static int nextId = 9000;
  const Ref<CharacterStats> stats = ObjectPool<CharacterStats>::Instance().GetObjectFromPool();
  stats->ConfigurateStats(AddTemplate(++nextId, rows)->Id);
  return stats;
}

// Recomputes at once, so the value can be read straight after. The modifier is returned because
// its holder may change it later or remove exactly this one.
Ref<StatModifier> Add(CharacterStats& stats, ActorStatType type, StatModifierType kind, float value,
                      Source source = Source::Equipment) {
  const auto modifier = StatModifier::CreateInstance(kind, value, source);
  stats.AddModifier(type, modifier, true);
  return modifier;
}

TEST(StatModifiers, CombineByKindInTheirOrder) {
  struct Bonus {
    StatModifierType kind;
    float value;
    bool stacks = true;
  };
  // Listed in the reverse of the order in which they apply, to show that the order of adding does
  // not count. From a base of 100: 100 * 1.1 + 5 = 115, times 1.2 is 138, the PropertyValue; 138 *
  // 1.5 + 10 = 217, the StatValue.
  const std::vector<Bonus> all = {
      {kTotalAdd, 10}, {kTotalPercent, .5f}, {kFinal, 1.2f}, {kBaseAdd, 5}, {kBasePercent, .1f}};
  const struct {
    std::vector<Bonus> bonuses;
    // A cap of 0 means no cap. The cap cuts the final value only: with 150 the base part still
    // reads 138.
    float cap, base, value;
  } cases[] = {
      {all, 0, 138, 217},
      {all, 150, 138, 150},
      {{{kBasePercent, .1f}, {kBasePercent, .1f}}, 0, 120, 120},
      {{{kBaseAdd, 100}, {kFinal, .8f}, {kFinal, 1}}, 0, 160, 160},
      {{{kBasePercent, .2f, false}, {kBasePercent, .3f, false}}, 0, 130, 130},
      {{{kBasePercent, .3f, false}, {kBasePercent, .4f}}, 0, 140, 140},
      {{{kBaseAdd, -150}}, -1, -50, -50},
  };
  // Percents that stack are summed, so two of .1 give 120. Those that do not stack are not: .2
  // with .3 gives 130 and not 150, and .3 with a stacking .4 gives 140. A bare attribute has no
  // floor at zero, so 100 - 150 stays -50.
  for (const auto& test : cases) {
    ActorAttribute stat;
    stat.SetBaseValue(100);
    stat.MaxValue = test.cap;
    for (const Bonus& bonus : test.bonuses) {
      stat.AddModifier(StatModifier::CreateInstance(bonus.kind, bonus.value));
      // Set on the modifier just added; this is in time because nothing is worked out before
      // UpdateModifiers, as the unchanged 100 below shows.
      stat.StatMods().back()->Stacks = bonus.stacks;
    }
    EXPECT_EQ(stat.StatValue(), 100);
    stat.UpdateModifiers();
    EXPECT_FLOAT_EQ(stat.PropertyValue(), test.base);
    EXPECT_FLOAT_EQ(stat.StatValue(), test.value);
  }
}

TEST(StatModifiers, AreChangedAndRemovedByTheirOwner) {
  const auto stats = StatsOf(R"([{"StatType": "AttackPower", "BaseValue": 100}])");
  const auto curse = Add(*stats, AttackPower, kBaseAdd, -10, Source::Buff);
  Add(*stats, AttackPower, kBaseAdd, 20, Source::Buff);
  Add(*stats, AttackPower, kBaseAdd, 5, Source::Jewel);
  // A modifier already in place recomputes its stat when its value changes: 100 - 500 + 20 + 5
  // would be -375, and is held at 0.
  curse->SetValue(-500);
  EXPECT_EQ(stats->GetValue(AttackPower), 0) << "the stat type allows nothing below zero";

  // With false this takes the curse but leaves the +20 of the same source, so 100 + 20 + 5 = 125.
  // The call after it removes that bonus too, which leaves 105.
  stats->GetStat(AttackPower)->RemoveModsBySource(Source::Buff, false);
  stats->UpdateStatModifiers(AttackPower);
  EXPECT_EQ(stats->GetValue(AttackPower), 125);
  stats->ClearAllModifiersBySource(Source::Buff, true);
  EXPECT_EQ(stats->StatsStringList().at(AttackPower), "Attack +105");

  // The buff that held the cleansed modifier ends later, and must not take another's bonus with it.
  for (int i = 0; i < 3; ++i) Add(*stats, AttackPower, kBaseAdd, 1);
  // The curse is no longer in the list, so this must remove nothing: 105 + 3 = 108, where 107
  // would mean that one of the new modifiers went in its place.
  stats->RemoveModifier(AttackPower, curse, false);
  curse->Recycle();
  stats->UpdateAllStatModifiers();
  EXPECT_EQ(stats->GetValue(AttackPower), 108);
  // Max closes the enum and is no stat, so no attribute is made for it.
  EXPECT_FALSE(stats->CreateOrGetAttribute(Max));
}

TEST(Vitals, KeepTheirShareWhenTheMaximumChanges) {
  const auto stats = StatsOf(R"([{"StatType": "Health", "BaseValue": 100,
      "StatLinkers": [{"LinkerType": "Ratio", "LinkStat": "Endurance", "ValuesFloat": [10]}]}])");
  const Ref<ActorVital> health = stats->GetVital(Health);
  health->SetCurrentValue(50);
  // The maximum goes from 100 to 200 and the vital stays half full, so 50 becomes 100.
  const auto bonus = Add(*stats, Health, kBaseAdd, 100);
  EXPECT_EQ(health->CurrentValue(), 100);

  health->SetCurrentValue(20);
  // Endurance feeds health by 10 each, so the maximum goes from 200 to 400. The share must be
  // taken from the present 20 of 200, giving 40; the half kept from the last update would give
  // 200.
  Add(*stats, Endurance, kBaseAdd, 20);
  EXPECT_EQ(health->CurrentValue(), 40) << "not the share of the last modifier update";
  health->SetCurrentValue(200);
  bonus->SetValue(101);
  EXPECT_EQ(health->CurrentValue(), 200) << "200.5 goes to the even neighbour";
  // A quarter point would round to 0, but a recompute must not empty a vital that still has
  // something left.
  health->SetCurrentValue(0.25f);
  stats->UpdateAllStatModifiers();
  EXPECT_GT(health->CurrentValue(), 0);

  // The opposite case: an empty vital keeps its share of nothing when it gains a maximum, and is
  // not filled by it.
  Add(*stats, Shield, kBaseAdd, 30);
  EXPECT_EQ(stats->GetVital(Shield)->CurrentValue(), 0);
}

// Emptiness is answered from what was last read, so every change to what the maximum is worked out from must be seen,
// the silent ones too, and reading must still clamp.
TEST(Vitals, AreEmptyExactlyWhenTheirValueReadsZero) {
  const auto stats = StatsOf(R"([{"StatType": "Health", "BaseValue": 100}])");
  const Ref<ActorVital> health = stats->GetVital(Health);
  int announced = 0;
  health->OnCurrentValueChange.Add([&] { ++announced; });
  // IsEmpty is asked before CurrentValue on purpose: reading the value clamps it, which would hide
  // an outdated answer.
  const auto expectEmpty = [&](bool empty, const char* after) {
    EXPECT_EQ(health->IsEmpty(), empty) << after;
    EXPECT_EQ(health->CurrentValue() <= 0, empty) << after;
  };
  expectEmpty(false, "configured");
  // SetBaseValue raises no event, unlike SetStatBaseValue further down. The emptiness must be
  // noticed without one.
  health->SetBaseValue(0);
  expectEmpty(true, "a silent base value");
  health->SetBaseValue(100);
  health->SetCurrentValue(100);
  expectEmpty(false, "filled again");

  health->MaxValue = 30;
  expectEmpty(false, "capped");
  // Earlier steps may have announced changes, so the count starts afresh.
  announced = 0;
  health->SetCurrentValue(30);
  EXPECT_EQ(announced, 0) << "reading the cap clamped nothing";
  health->MaxValue = 0;

  // With a base of 0 the whole maximum of 80 comes from the modifier, so clearing it leaves no
  // maximum, and the current 80 must read as zero.
  health->SetBaseValue(0);
  Add(*stats, Health, kBaseAdd, 80);
  health->SetCurrentValue(80);
  expectEmpty(false, "a modifier's maximum");
  health->ClearModifier();
  expectEmpty(true, "modifiers cleared silently");

  health->SetStatBaseValue(50);
  health->SetCurrentValue(50);
  expectEmpty(false, "announced base value");
  health->SetCurrentValue(0);
  expectEmpty(true, "emptied");
  // The listener writes to a local that is destroyed before the vital is let go.
  health->OnCurrentValueChange.Clear();
}

// A change tells its listeners only that it happened, so they read the stat again; a vital keeps how full it was.
TEST(StatChanges, AreHeardWithNoRecordAndAVitalKeepsItsFill) {
  const auto stats =
      StatsOf(R"([{"StatType": "Health", "BaseValue": 100}, {"StatType": "AttackPower", "BaseValue": 10}])");
  const Ref<ActorAttribute>& attack = stats->GetStat(AttackPower);
  const Ref<ActorVital> health = stats->GetVital(Health);
  std::vector<float> heard;
  attack->OnValueChange.Add([&] { heard.push_back(attack->StatValue()); });
  health->OnValueChange.Add([&] { heard.push_back(health->StatValue()); });

  attack->SetStatBaseValue(25);
  Add(*stats, AttackPower, kTotalAdd, 5);
  // Changes only the fill, so OnValueChange is silent; the list below has four entries for the
  // four changes of a maximum or value. A quarter of 100 becomes a quarter of 200, which is 50,
  // and 25 again once the maximum is halved.
  health->SetCurrentValue(25);
  health->SetStatBaseValue(200);
  EXPECT_EQ(health->CurrentValue(), 50);
  Add(*stats, Health, kBasePercent, -0.5f);
  EXPECT_EQ(heard, (std::vector<float>{25, 30, 200, 100}));
  EXPECT_EQ(health->CurrentValue(), 25);
  attack->OnValueChange.Clear();
  health->OnValueChange.Clear();
}

// The source is Agility, whose ValueA and ValueC of 0.4 go into the rates together with the
// LevelParam of 10. CriticalRate: 300 / (100 * 10) = 0.3. DodgeRate: 0.4 * 500 / (500 + 50 * 10) =
// 0.2, and DamageReduce with 1500 likewise gives 0.3. SkillHitRate has the same fraction without
// the 0.4, so 0.5. DPS divides by ValueA: 120 / 4 = 30. A ValueA of 0 under HitRate has to give 0
// and no division by zero.
TEST(StatLinkers, FollowTheirFormulas) {
  const struct {
    const char* kind;
    float source, valueA;
    const char* params;
    float expected;
  } cases[] = {
      {"Ratio", 50, 0, "2", 100},
      {"Power", 4, 0, "1.5", 8},
      {"AgilityAttackSpeed", 100, 0, "1, 100, 200", 0},
      {"AgilityAttackSpeed", 100, 0, "1, 100, 0", 0},
      {"CriticalRate", 300, 100, "", 0.3f},
      {"HitRate", 300, 0, "", 0},
      {"DodgeRate", 500, 50, "", 0.2f},
      {"ParryRate", 0, 50, "", 0},
      {"DamageReduce", 1500, 50, "", 0.3f},
      {"SkillHitRate", 500, 50, "", 0.5f},
      {"DPS", 120, 4, "", 30},
  };
  for (const auto& test : cases) {
    // The fed stat comes before its sources, whose rows reach it later.
    const auto stats = StatsOf(fmt::format(R"([
        {{"StatType": "Mana", "BaseValue": 1,
          "StatLinkers": [{{"LinkerType": "{}", "LinkStat": "Agility", "ValuesInt": [28], "ValuesFloat": [{}]}}]}},
        {{"StatType": "Agility", "BaseValue": {}, "ValueA": {}, "ValueC": 0.4}},
        {{"StatType": "LevelParam", "BaseValue": 10}}])",
                                           test.kind, test.params, test.source, test.valueA));
    // Only the linked part is read, without the base of 1 that Mana has itself.
    EXPECT_FLOAT_EQ(stats->GetStat(Mana)->StatLinkerValue(), test.expected) << test.kind;
  }
}

TEST(StatLinkers, CascadeAndStayWithinTheirCollection) {
  const auto stats = StatsOf(R"([{"StatType": "Strength", "BaseValue": 50},
      {"StatType": "AttackPower", "PowerRatio": 3,
       "StatLinkers": [{"LinkerType": "Ratio", "LinkStat": "Strength", "ValuesFloat": [2]}]},
      {"StatType": "CriticalRate", "StatLinkers": [{"LinkerType": "CriticalRate", "LinkStat": "Strength"}]},
      {"StatType": "ResistenceRate", "StatLinkers": [{"LinkerType": "ResistenceRate"}]}])");
  // Strength has no ratio of its own; it is worth what it feeds, 2 attack at 3 power each.
  EXPECT_EQ(stats->GetStat(Strength)->PowerValue, 6);
  EXPECT_TRUE(stats->GetStat(CriticalRate)->StatLinkers().empty()) << "it names no level parameter";
  // The row names no source, so this linker kind supplies its own.
  EXPECT_EQ(stats->GetStat(ResistenceRate)->StatLinkers().at(0).Stat->StatType, ResistencePower);
  // Neither stat has a row, so these are the values a collection starts with.
  EXPECT_EQ(stats->GetValue(CriticalDamage), 1);
  EXPECT_EQ(stats->GetValue(SkillHitRate), 0.95f);

  Add(*stats, Strength, kBaseAdd, 10);
  CharacterStats copy;
  copy.CopyFrom(*stats);
  // The copy's linkers must read the copy's strength: (60 + 40) * 2 = 200 there, while the
  // original keeps 60 * 2 = 120.
  Add(copy, Strength, kBaseAdd, 40);
  EXPECT_EQ(stats->GetValue(AttackPower), 120);
  EXPECT_EQ(copy.GetValue(AttackPower), 200);

  // Attack keeps the 120 it had and no longer follows: strength goes to 70, which would have made
  // 140.
  stats->ClearAllLinkers();
  Add(*stats, Strength, kBaseAdd, 10);
  EXPECT_EQ(stats->GetValue(AttackPower), 120);
}

TEST(LevelScalers, RescaleAndRefillOnlyTheLiving) {
  const auto asset = AddTemplate(9100, R"([
      {"StatType": "Health", "BaseValue": 8, "LevelScaler": {"LevelScalerType": "Multiple", "ValuesFloat": [12]}},
      {"StatType": "LevelParam", "LevelScaler": {"LevelScalerType": "Power", "ValuesFloat": [1.5]}},
      {"StatType": "Endurance", "LevelScaler": {"LevelScalerType": "Database"}}])");
  const Ref<StatLevelAsset> table = StatLevelDatabase::Instance().GetOrAdd(9100);
  table->Name = asset->StatCSV = "Trial";
  // Four of the five lines are data, but just levels 1 and 4 are taken: the header is skipped, "x"
  // is no number, and the last line is too short. Lines end in CRLF, which must not spoil the last
  // column.
  table->UpdateByCSV("header\r\n1,1,2,3,4,5,1.5,10\r\nx,1,2,3,4,5,1.5,10\r\n4,1,2,30,4,5,1.5,10\r\n5,1\r\n");
  ASSERT_EQ(table->LevelStats.size(), 2u);
  EXPECT_EQ(table->GetByLevel(4)->Id, 4);

  const auto monster = MakeCharacter<Monster>(asset);
  CharacterStats& stats = monster->Stats();
  // Leaves the monster wounded at level 1, where health is 8 + 12 * 1 = 20. Level 4 then refills
  // it to 8 + 12 * 4 = 56 instead of keeping its share.
  Hit(*monster, 5);
  stats.SetCharacterLevel(4);
  EXPECT_EQ(CurrentHealth(*monster), 56);
  EXPECT_EQ(stats.GetValue(LevelParam), 8);
  // A changed parameter takes effect at once: 4 to the power of 1.5 is 8, and squared it is 16.
  stats.GetStat(LevelParam)->SetScalerParameter(2);
  EXPECT_EQ(stats.GetValue(LevelParam), 16);

  // Level 10 raises the maximum to 8 + 12 * 10 = 128, but a dead monster must not be brought back
  // by the refill. Endurance finds no row for that level and keeps the 30 of level 4.
  stats.GetVital(Health)->SetCurrentValue(0);
  stats.SetCharacterLevel(10);
  EXPECT_EQ(stats.GetValue(Health), 128);
  EXPECT_EQ(CurrentHealth(*monster), 0);
  EXPECT_EQ(stats.GetValue(Endurance), 30) << "the table has no level 10";

  Add(stats, Health, kBaseAdd, 500);
  // Configuring again starts from nothing: level 1, the extra 500 gone and health full at 20.
  stats.ConfigurateStats(asset->Id);
  EXPECT_EQ(stats.CharacterLevel(), 1);
  EXPECT_EQ(CurrentHealth(*monster), 20);
}

// At level 1 the source is 10 * 1.1 = 11 and the reader (20 + 2 * 11) * 1.5 = 63. At level 10 they
// are 110 and (20 + 220) * 1.5 = 360. Scaling the base without applying the percents again would
// miss both.
TEST(LevelScalers, TakeThePercentBonusesAlong) {
  // The stats are recomputed by type: attack after the strength it reads, health before its endurance.
  for (const auto [source, reader] : {std::pair{Strength, AttackPower}, {Endurance, Health}}) {
    const auto stats = StatsOf(fmt::format(R"([
        {{"StatType": "{}", "LevelScaler": {{"LevelScalerType": "Multiple", "ValuesFloat": [10]}}}},
        {{"StatType": "{}", "BaseValue": 20,
         "StatLinkers": [{{"LinkerType": "Ratio", "LinkStat": "{}", "ValuesFloat": [2]}}]}}])",
                                           EnumName(source), EnumName(reader), EnumName(source)));
    Add(*stats, source, kBasePercent, .1f);
    Add(*stats, reader, kTotalPercent, .5f);
    EXPECT_FLOAT_EQ(stats->GetValue(reader), 63);

    // Up, then back to the first level as a rebirth goes.
    for (const auto [level, read, derived] : {std::tuple{10, 110.f, 360.f}, {1, 11.f, 63.f}}) {
      stats->SetCharacterLevel(level);
      EXPECT_FLOAT_EQ(stats->GetValue(source), read) << level;
      EXPECT_FLOAT_EQ(stats->GetValue(reader), derived) << EnumName(reader) << " at level " << level;
    }
  }
}

TEST(StatCollections, RecomputeEachStatAfterTheStatsItReads) {
  // Health comes before the endurance it reads, attack after its strength: neither order may show.
  for (const auto [source, reader] : {std::pair{Strength, AttackPower}, {Endurance, Health}}) {
    const auto stats = StatsOf(fmt::format(R"([
        {{"StatType": "{}", "BaseValue": 10}},
        {{"StatType": "{}", "BaseValue": 20, "PowerRatio": 1,
         "StatLinkers": [{{"LinkerType": "Ratio", "LinkStat": "{}", "ValuesFloat": [2]}}]}}])",
                                           EnumName(source), EnumName(reader), EnumName(source)));
    Add(*stats, reader, kBasePercent, .5f);
    ASSERT_FLOAT_EQ(stats->GetValue(reader), 60);
    // Adds without recomputing and then updates the whole collection, unlike Add, which recomputes
    // from the one stat it touches. Both ways must agree.
    const auto bonus = [&](Source from) {
      stats->AddModifier(source, StatModifier::CreateInstance(kBaseAdd, 40, from));
      stats->UpdateAllStatModifiers();
    };

    // A piece worn, as the features add theirs and recompute once, each stat after those it reads, so that none is
    // heard with a value of the old ones; then a copy, which the power is worked out on.
    std::vector<float> heard;
    const Ref<ActorAttribute> read = stats->GetStat(reader);
    read->OnValueChange.Add([&] { heard.push_back(read->StatValue()); });
    // The source goes from 10 to 50, so the reader goes from (20 + 2 * 10) * 1.5 = 60 to (20 + 2 *
    // 50) * 1.5 = 180. A reader worked out too early would announce 60 or something in between.
    bonus(Source::Equipment);
    read->OnValueChange.Clear();
    EXPECT_FLOAT_EQ(stats->GetValue(reader), 180) << EnumName(reader) << " after a piece";
    EXPECT_THAT(heard, testing::Each(180.f)) << EnumName(reader);
    CharacterStats copy;
    copy.CopyFrom(*stats);
    EXPECT_FLOAT_EQ(copy.GetValue(reader), 180) << EnumName(reader) << " copied";
    EXPECT_EQ(stats->ComputePower(), 180) << EnumName(reader);

    // A buff recomputes its stat alone, and counts in the stats but not in the power.
    const auto buff = Add(*stats, source, kBaseAdd, 40, Source::Buff);
    // The source is 90 now, so (20 + 180) * 1.5 = 300. With a ratio of 1 the power equals the
    // reader without the buff, and stays 180.
    EXPECT_FLOAT_EQ(stats->GetValue(reader), 300) << EnumName(reader) << " with a buff";
    EXPECT_EQ(stats->ComputePower(), 180) << EnumName(reader) << " with a buff";
    stats->RemoveModifier(source, buff, true);
    EXPECT_FLOAT_EQ(stats->GetValue(reader), 180) << EnumName(reader) << " once the buff has gone";
    bonus(Source::Buff);
    EXPECT_FLOAT_EQ(stats->GetValue(reader), 300) << EnumName(reader) << " with a buff's bonus recomputed whole";
  }

  // Two stats that read each other are each recomputed once.
  const auto loop = StatsOf(R"([
      {"StatType": "Strength", "StatLinkers": [{"LinkerType": "Ratio", "LinkStat": "AttackPower", "ValuesFloat": [0]}]},
      {"StatType": "AttackPower", "StatLinkers": [{"LinkerType": "Ratio", "LinkStat": "Strength", "ValuesFloat": [2]}]}
      ])");
  loop->AddModifier(Strength, StatModifier::CreateInstance(kBaseAdd, 5, Source::Equipment));
  loop->UpdateAllStatModifiers();
  EXPECT_FLOAT_EQ(loop->GetValue(AttackPower), 10);
}

TEST(StatSnapshots, GoByIdWhateverTheOrderOfTheDatabase) {
  const auto monster = MakeCharacter<Monster>(AddTemplate(9100, R"([
      {"StatType": "Health", "LevelScaler": {"LevelScalerType": "Multiple", "ValuesFloat": [10]}}])"));
  auto& types = ActorStatTypeDatabase::Instance();
  // Taking the first type out and adding it again moves it to the end. A snapshot that took
  // positions in the database for stat ids would then file health under another stat.
  const Ref<ActorStatTypeAsset> health = types.GetAtIndex(0);
  types.Remove(health);
  types.Add(health);
  EXPECT_EQ(types.SortedDisplayStatTypes().front(), Strength);

  LevelUpEventArgs seen;
  monster->Stats().OnCharacterLevelUp.Add([&](const LevelUpEventArgs& change) { seen = change; });
  monster->Stats().SetCharacterLevel(3);
  // Two levels gained at once are one event, with both snapshots: 10 * 1 before and 10 * 3 after.
  // A stat that was not configured has no entry, not a zero.
  EXPECT_EQ(std::pair(seen.LevelBefore, seen.LevelAfter), std::pair(1, 3));
  EXPECT_EQ(seen.BeforeStats.at(Health), 10);
  EXPECT_EQ(seen.AfterStats.at(Health), 30);
  EXPECT_FALSE(seen.AfterStats.contains(Mana));
}

TEST(StatConfiguration, IsPatchedFromTheTables) {
  const auto asset = AddTemplate(9100, R"([{"StatType": "Mana", "LevelScaler": {"LevelScalerType": "Power"}}])");
  // Must be set before UpdateByPrototype, which picks the career rows by class.
  asset->ClassType = CharacterClassType::Mage;
  // Two rows for one stat: the later one counts, so the maximum is 70. Their power_rate of 9 gives
  // way to the power of 2 in the character's own row.
  AddTableRows("attrib_rate_config", R"([{"id": 1, "career": 2, "attrib": 7, "power_rate": 9, "max_value": 50},
                                         {"id": 2, "career": 2, "attrib": 7, "power_rate": 9, "max_value": 70}])");
  AddTableRows("attribute_config", R"([
      {"id": 1, "char_id": 9100, "attrib_type": 7, "base_value": 5, "power": 2, "link_attrib_type": "3,4",
       "link_method": "1,1", "link_value": "0.5,0.25", "level_scaler_type": 1, "level_scaler_value": 3},
      {"id": 2, "char_id": 9100, "attrib_type": 3, "base_value": 40},
      {"id": 3, "char_id": 9100, "attrib_type": 4, "base_value": 8},
      {"id": 4, "char_id": 9100, "attrib_type": 2, "base_value": 6, "link_attrib_type": "3,4", "link_method": "1,1",
       "link_value": "0.5", "level_scaler_type": 1}])");
  // The row with id 4 lists two links and two methods but one value. Its base of 6 is still taken;
  // its links and scaler are not.
  const ExpectedError mismatch("attribute_config link error! id = 4");
  asset->UpdateByPrototype();

  CharacterStats stats;
  stats.ConfigurateStats(9100);
  // The base of 5, the scaler's 3 * 1 at level 1, then 0.5 * 40 from strength and 0.25 * 8 from
  // the second link, 30 in all.
  EXPECT_EQ(stats.GetValue(AttackPower), 5 + 3 + 20 + 2);
  EXPECT_EQ(stats.GetStat(AttackPower)->MaxValue, 70);
  EXPECT_EQ(stats.GetStat(AttackPower)->PowerValue, 2);
  EXPECT_EQ(stats.GetValue(Mana), 7) << "the faulty row keeps its authored scaler";

  const ExpectedError missing("Character data not found! Id: 9101");
  // An unknown id must leave the collection empty and not with the stats of the character before.
  stats.ConfigurateStats(9101);
  EXPECT_TRUE(stats.Stats().empty());
}

}  // namespace
}  // namespace tavu
