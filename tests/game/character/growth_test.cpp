/*
 * Checks how a player's power, area scores, level and profession, emblem and stamp bonuses follow
 * from attribute strings, table rows and storage records. The fixture makes a player from a
 * two-stat template; its helpers feed in a record or a bonus string and read power or attack back.
 * Bonuses of one source stay while others are added, so the expected numbers inside a test build
 * on each other.
 */
#include "data/records/records.h"
#include "game/character/entity_level.h"
#include "game/character/evaluation.h"
#include "game/character/evolve_manager.h"
#include "game/character/monster.h"
#include "game/character/player.h"
#include "game/character/stats/character_stats.h"
#include "tests/support/data/stores.h"
#include "tests/support/game/characters.h"

namespace tavu {
namespace {

using enum ActorStatType;
using Source = StatModifierSource;

class Growth : public testing::Test {
 protected:
  // Member initialisers run before this body, so both exist here; asset_ must stay declared ahead
  // of player_, which is made from it.
  Growth() { player_->ClassType = asset_->ClassType = CharacterClassType::Warrior; }

  void Update(std::string_view record) { player_->UpdateByStorageData(*RecordFromJson<character_info>(record)); }
  // A new string replaces what the same source gave before, and the recompute must come before
  // Power() is read.
  int PowerWith(std::string_view attribs, Source source) {
    player_->AddAttributes(attribs, source, false, true);
    player_->Stats().UpdateAllStatModifiers();
    return player_->Power();
  }
  float Attack() { return player_->Stats().GetValue(AttackPower); }

  Ref<CharacterAsset> asset_ = AddTemplate(9001, R"([{"StatType": "Health", "BaseValue": 21, "PowerRatio": 0.5},
      {"StatType": "AttackPower", "PowerRatio": 2,
       "StatLinkers": [{"LinkerType": "Ratio", "LinkStat": "Strength", "ValuesFloat": [1]}]}])");
  Ref<Player> player_ = MakeCharacter<Player>(asset_);
};

TEST_F(Growth, PowerWeighsTheStatsButNotBuffs) {
  EXPECT_EQ(player_->Power(), 10) << "10.5";
  // Halves go to the even neighbour, so 10.5 became 10 while (21 + 2) * 0.5 = 11.5 becomes 12.
  EXPECT_EQ(PowerWith("(1,2)", Source::Jewel), 12) << "11.5";
  // Health is 22 and not 24, as the first Jewel string is gone: 22 * 0.5 + 100 * 2 = 211, with
  // nothing from the 500.
  EXPECT_EQ(PowerWith("(1,1),(7,100),(7,500,4)", Source::Jewel), 211);
  EXPECT_EQ(PowerWith("(24,1.2,5),(24,1.1,5)", Source::Pet), 271);
  // The 50 strength feeds attack and is doubled by the percent bonus before the flat 100 joins it,
  // 200 in all. The Pet factors add up to 1.3 instead of multiplying to 1.32, hence 11 + 200 * 1.3
  // * 2 = 531.
  EXPECT_EQ(PowerWith("(3,50),(7,1,1)", Source::Stamp), 11 + 400 + 120);
  EXPECT_EQ(PowerWith("(3,900),(1,900),(24,2,5)", Source::Buff), 531);

  const auto monster = MakeCharacter<Monster>(asset_);
  EXPECT_EQ(monster->Power(), 0);
  monster->UpdatePower(true);
  EXPECT_EQ(monster->Power(), 10);
}

TEST_F(Growth, AreasAreScoredByTheirFlatBonuses) {
  PowerWith("(7,100),(7,1,1)", Source::Equipment);
  PowerWith("(1,50)", Source::EquipmentSlot);
  AddTableRows("attrib_score_config", R"([{"id": 1, "module": 2, "level": 5, "score": 300}])");
  const auto equipment = player_->EvaluationMgr().GetModule(2);
  // 100 * 2 from Equipment plus 50 * 0.5 from EquipmentSlot; the percent bonus and the base health
  // of 21 are left out.
  EXPECT_EQ(equipment->Score(), 225);
  EXPECT_EQ(equipment->StandardScore(), 0);
  player_->Level().SetLevel(5);
  EXPECT_EQ(equipment->StandardScore(), 300);
  EXPECT_FALSE(player_->EvaluationMgr().GetModule(1));
}

TEST_F(Growth, ExperienceMovesTheLevel) {
  AddTableRows("level_config",
               R"([{"id": 5, "reborn": 0, "level": 5, "exp": 80}, {"id": 6, "reborn": 0, "level": 6, "exp": 100},
      {"id": 7, "reborn": 0, "level": 7, "exp": 500}, {"id": 16, "reborn": 1, "level": 6, "exp": 999}])");
  // The next level's row holds the cost of reaching it, which must be exceeded: 100 only fills the
  // bar, 101 gives level 6 with 1 left. Going down pays back the lost level's cost, 80 - 10 = 70.
  // At the highest level the rest is cut to the next cost: 500 at level 6, and 0 at level 9, which
  // has no row after it.
  const struct {
    int max, gain, level, exp;
  } cases[] = {{99, 100, 5, 100}, {99, 101, 6, 1},   {99, -10, 4, 70},
               {99, -500, 1, 0},  {6, 1300, 6, 500}, {9, 700, 9, 0}};
  for (const auto& test : cases) {
    EntityLevel level;
    level.LevelMax = test.max;
    level.SetLevel(5);
    int changes = 0;
    level.OnEntityLevelChange.Add([&] { ++changes; });
    level.ModifyExp(test.gain);
    EXPECT_EQ(std::pair(level.Level(), level.ExpCurrent()), std::pair(test.level, test.exp)) << test.gain;
    EXPECT_EQ(changes, test.level == 5 ? 0 : 1);
  }

  player_->Level();
  player_->Recycle();
  player_ = MakeCharacter<Player>(asset_);
  Update(R"({"id": 7, "reborn": 1, "level": 5})");
  EXPECT_EQ(player_->Level().ExpRequired(), 999);
}

TEST_F(Growth, TheChainAndItsBonusFollowTheRecord) {
  AddTableRows("profession_config", R"j([
      {"id": 1, "profession_id": 101, "career": 1, "reborn": 0, "attrib": "(7,10)"},
      {"id": 2, "profession_id": 103, "career": 1, "reborn": 0, "attrib": "(7,30)&(1,0)"},
      {"id": 3, "profession_id": 201, "career": 2, "reborn": 0},
      {"id": 4, "profession_id": 101, "career": 1, "reborn": 1},
      {"id": 5, "profession_id": 102, "career": 1, "reborn": 1, "attrib": "(7,70)"}])j");
  AddTableRows("reborn_config", R"([{"id": 1, "reborn": 0, "maxlevel": 60}])");
  ProfessionDatabase::Instance().UpdateByPrototype();
  player_ = MakeCharacter<Player>(asset_);

  Update(R"j({"id": 7, "profession": 103, "reborn": 0, "potion_effect": "(7,5)"})j");
  EXPECT_EQ(player_->profession()->ProfessionLevel, 2);
  EXPECT_EQ(player_->profession()->NextEvolve.As<Rebirth>()->LevelMax, 60);
  EXPECT_EQ(Attack(), 35);
  EXPECT_FALSE(player_->EvolveMgr().CanUpgrade());

  // No row has 109, so the player falls back to 101, the first of the chain, but is not given that
  // row's 10.
  Update(R"({"id": 7, "profession": 109, "reborn": 0, "potion_effect": ""})");
  EXPECT_EQ(player_->profession()->ProfessionId, 101);
  EXPECT_EQ(Attack(), 0) << "bonuses that only go away must be recomputed too";

  Update(R"({"id": 7, "profession": 102, "reborn": 1})");
  EXPECT_EQ(player_->profession()->Id, 5);
  EXPECT_EQ(Attack(), 70);
}

TEST_F(Growth, EmblemsAndStampsGiveTheirRowsBonuses) {
  AddTableRows("emblem_config",
               R"j([{"id": 1, "career": 1, "grade": 2, "star": 3, "attrib": "(7,1)", "grade_attrib": "(7,2)"}])j");
  EXPECT_TRUE(
      player_->UpdateEmblemInfo(*RecordFromJson<profession_info>(R"({"emblem_grade": 2, "emblem_star": 3})"), true));
  EXPECT_FALSE(player_->UpdateEmblemInfo(*RecordFromJson<profession_info>(R"({"emblem_grade": 9})"), true));
  EXPECT_EQ(Attack(), 3);

  AddTableRows("stamp_config", R"([{"id": 1, "tier": 5}])");
  AddTableRows("stamp_level_config", R"j([{"id": 1, "stamp_id": 1, "level": 1, "attrib": "(7,10)"}])j");
  AddTableRows("stamp_tier_config", R"j([{"id": 1, "tier_id": 5, "tier_level": 3, "attrib": "(7,300)"},
                                         {"id": 2, "tier_id": 5, "tier_level": 2, "attrib": "(7,200)"}])j");
  std::vector<Ref<stamp_info>> stamps;
  // Each worn stamp adds 10 to the emblem's 3. The tier bonus comes with the third worn stamp and
  // goes by the lowest tier level among them, 2 of 3, 4 and 2, so 3 + 30 + 200 = 233. The stamp in
  // slot 0 is not worn: it neither counts nor lowers that level.
  for (const auto& [slot, tierLevel, attack] : {std::tuple(1, 3, 13), {2, 4, 23}, {0, 1, 23}, {3, 2, 233}}) {
    stamps.push_back(RecordFromJson<stamp_info>(
        fmt::format(R"({{"stamp_id": 1, "level": 1, "slot": {}, "tier_level": {}}})", slot, tierLevel)));
    player_->UpdateStampInfo(stamps, true);
    EXPECT_EQ(Attack(), attack);
  }
}

}  // namespace
}  // namespace tavu
