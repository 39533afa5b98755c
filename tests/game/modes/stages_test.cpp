/*
 * Checks how stage data becomes playable stages, and the pieces around them: spawner choice, grid
 * lookup, ambient light fades and the boss objective. The tests that change rows share one path:
 * AddTableRows alters the table, UpdateByPrototype makes a stage database read it again, and
 * CreateStage then shows what was taken or left out.
 */
#include <gmock/gmock.h>

#include "data/prototype_storage.h"
#include "engine/engine.h"
#include "engine/render/render_settings.h"
#include "game/actors/actor_manager.h"
#include "game/character/character_manager.h"
#include "game/character/monster.h"
#include "game/modes/stages/path_grid.h"
#include "game/modes/stages/spawners.h"
#include "game/modes/stages/stage_database.h"
#include "game/modes/stages/stage_manager.h"
#include "game/modes/stages/stage_objectives.h"
#include "tests/support/data/stores.h"
#include "tests/support/engine/expected_error.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/characters.h"
#include "tests/support/game/recycled.h"

namespace tavu {
namespace {

using testing::ElementsAre;

// gtest builds a new fixture for each test, so the engine is registered and the content loaded
// again before every test body.
class Stages : public testing::Test {
 protected:
  Stages() {
    RegisterEngine();
    LoadGameContent();
  }
};

TEST_F(Stages, EveryCampaignStageHasALookMonstersABossAndAQuest) {
  for (const Ref<StageAsset>& record : NormalStageDatabase::Instance().Objects()) {
    const Ref<Stage> stage = StageManager::CreateStage(record->Id);
    EXPECT_TRUE(stage->OverwriteMap && stage->MonstersToKill > 0 && !stage->LootItems.empty()) << stage->Id;
    EXPECT_EQ(stage->GetMonsterTotal(), 4) << stage->Id;
    const Recycled<Character> boss(CharacterManager::CreateBoss(stage->BossId));
    EXPECT_TRUE(boss) << stage->Id;
  }
  EXPECT_EQ(StageManager::CreateStage(StageType::SingleplayStage, 50)->GetNextStage()->Id, 102001);
  EXPECT_EQ(StageManager::CreateStage(StageType::SingleplayStage, 1, 2)->Id, 201002);
}

TEST_F(Stages, ANewRowIsTakenEvenWhenTheCountsAreEqual) {
  // The first row moves 101001 to another type while the second adds 7, so one stage leaves the
  // normal database as another joins. A refresh that compared only counts would see no difference
  // and keep the old set.
  AddTableRows("stage_config", R"([{"id": 101001, "type_enum": 5}, {"id": 7, "type_enum": 1}])");
  NormalStageDatabase::Instance().UpdateByPrototype();
  EXPECT_TRUE(StageManager::CreateStage(7));
  EXPECT_FALSE(StageManager::CreateStage(101001));
}

TEST_F(Stages, AWaveLargerThanTheFieldCanTakeLeavesItsRowOut) {
  const ExpectedError named("stage_config row 7: monster_number is 2147483647");
  // The json delimiter is needed because each range ends in a parenthesis and a quote, which would
  // close a plain raw string. Row 8 shows that one rejected row doesn't stop the next from
  // loading.
  AddTableRows("stage_config", R"json([{"id": 7, "type_enum": 1, "monster_number": "(1~2147483647)"},
                                       {"id": 8, "type_enum": 1, "monster_number": "(2~100)"}])json");
  NormalStageDatabase::Instance().UpdateByPrototype();
  EXPECT_FALSE(StageManager::CreateStage(7));
  ASSERT_TRUE(StageManager::CreateStage(8));
  EXPECT_EQ(StageManager::CreateStage(8)->MonsterSpawnMax, 100);
}

TEST_F(Stages, RowsPatchTheMonsterGroups) {
  // Each call rewrites the same row 7, so a patch lands on the monster group that the call before
  // it left. The doubled braces are fmt's escape for literal ones.
  const auto patch = [](std::string_view monsters) {
    AddTableRows("stage_config", fmt::format(R"([{{"id": 7, "type_enum": 13, "monster_type": "{}"}}])", monsters));
    GuildWarStageDatabase::Instance().UpdateByPrototype();
    return StageManager::CreateStage(7);
  };
  EXPECT_THAT(patch("101,102")->MonsterGroups[0].MonsterIds, ElementsAre(101, 102));
  // 9999 is no known monster. With as many ids as the group already has, its place keeps the old
  // 101; with three ids against two, the list is built anew from the known ones, 104 and 105.
  EXPECT_THAT(patch("9999,103")->MonsterGroups[0].MonsterIds, ElementsAre(101, 103));
  EXPECT_THAT(patch("9999,104,105")->MonsterGroups[0].MonsterIds, ElementsAre(104, 105));

  // Must be added before the patch call, whose update reads it. The zeros count as no monster, so
  // column 2 yields no group, column 9 yields only 106, and the 101 of the stage row gives way.
  AddTableRows("guild_stage_config",
               R"([{"id": 7, "monster_id_2": "0", "monster_id_9": "106,0", "monster_spawn": "3"}])");
  const Ref<Stage> stage = patch("101");
  EXPECT_EQ(stage->stageType, StageType::GuildWarStage);
  ASSERT_EQ(stage->MonsterGroups.size(), 1u);
  EXPECT_THAT(stage->MonsterGroups[0].MonsterIds, ElementsAre(106));
  EXPECT_THAT(stage->SpawnerIds, ElementsAre(3));
}

TEST_F(Stages, SpawnersAreChosenBeyondTheTwoNearestAndInTurn) {
  // Spawners stand on the x axis at x = id, so an id is also the distance from the origin, where
  // pick asks.
  const auto add = [](int id) {
    const Handle<SceneObject> object = SceneObject::Create();
    object->GetTransform().SetPosition({static_cast<float>(id), 0, 0});
    object->AddComponent<MonsterSpawner>()->Id = id;
  };
  const auto pick = [] { return MonsterSpawnerManager::Instance().GetRandomNearbySpawner({0, 0, 0}, 5)->Id; };
  add(2);
  add(1);
  EXPECT_EQ(pick(), 2);
  for (const int id : {7, 6, 5, 4, 3}) add(id);
  // With seven spawners, 1 and 2 are the nearest and are passed over; five picks must give each of
  // the others once, in whatever order.
  EXPECT_THAT((std::vector{pick(), pick(), pick(), pick(), pick()}), testing::UnorderedElementsAre(3, 4, 5, 6, 7));
}

TEST_F(Stages, APositionOffTheGridGivesItsEdgeNode) {
  EXPECT_EQ(PathGrid::Instance().GetNodeFromPosition({500, 0, -500})->worldPosition, Vec3(59, 0, -59));
}

// The town holds its own light over the fight; the stages' fades go on behind it, and the light comes back as far as
// they have come, whether the town was shown mid-fade, shown twice or never.
TEST_F(Stages, AHeldAmbientLightHidesTheStagesFadesUntilReleased) {
  const Color day{0.5f, 0.6f, 0.7f, 1}, dark{60 / 255.0f, 60 / 255.0f, 60 / 255.0f, 1};
  const Ref<Stage> night = StageManager::CreateStage(102011);
  ASSERT_TRUE(night);
  const auto shown = [] { return RenderSettings::Current().ambient_sky; };
  Stage::StageDark();
  StepSeconds(1);
  Stage::HoldAmbient(day, day, day);
  Stage::HoldAmbient(day, day, day);
  EXPECT_EQ(shown(), day);
  // Lets the dark fade finish under the held light, so the next fade starts from full dark.
  StepSeconds(3);
  Stage::StageLight(night);
  StepSeconds(1);
  EXPECT_EQ(shown(), day);
  EXPECT_EQ(RenderSettings::Current().ambient_ground, day);
  Stage::ReleaseAmbient();
  // One second into the fade to light, the released colour must lie strictly between its two ends.
  const Color halfway = shown();
  EXPECT_NE(halfway, dark);
  EXPECT_NE(halfway, night->AmbientSC);
  StepSeconds(3);
  EXPECT_EQ(shown(), night->AmbientSC);
  EXPECT_EQ(RenderSettings::Current().ambient_equator, night->AmbientEC);
  Stage::ReleaseAmbient();
  EXPECT_EQ(shown(), night->AmbientSC);
}

TEST_F(Stages, TheBossObjectiveCompletesOnce) {
  const auto objective = MakeRef<StgObjKillBoss>(201);
  int completions = 0;
  objective->OnObjectiveComplete.Add([&] { ++completions; });
  // The counts are running totals: boss 202 isn't the target and leaves 0, the first 201 makes 1,
  // and the second must not add another.
  for (const auto& [bossId, expected] : {std::pair{202, 0}, {201, 1}, {201, 1}}) {
    const Recycled<Character> boss(CharacterManager::CreateBoss(bossId));
    ActorManager::Instance().OnCharacterKilled.Raise({nullptr, boss});
    EXPECT_EQ(completions, expected);
  }
}

}  // namespace
}  // namespace tavu
