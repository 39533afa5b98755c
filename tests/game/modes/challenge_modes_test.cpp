/*
 * Plays the sky tower, the world boss, elite fights and adventurer quests from entry to the return
 * to the campaign, and checks what each tells the server. The table of endings feeds the
 * parameterised tests: a row's arrange sets up the server's player, prepare does what the mode
 * needs before it is queued, and decide settles the fight. That order matters, because each mode
 * takes its pets, quest or boss from what prepare left. The tests after the table cover what is
 * peculiar to one mode, such as the tower's lesson, the boss's shared health and the line-up of
 * elite teams.
 */
#include <gmock/gmock.h>

#include <array>

#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "data/temp_data.h"
#include "engine/core/math.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "game/actors/actor_manager.h"
#include "game/ai/ai_normal.h"
#include "game/buffs/buff_container.h"
#include "game/character/entity_level.h"
#include "game/character/monster.h"
#include "game/character/player.h"
#include "game/events.h"
#include "game/modes/game_mode_adventurer_quest.h"
#include "game/modes/game_mode_elite_fight.h"
#include "game/modes/game_mode_sky_tower.h"
#include "game/modes/game_mode_world_boss.h"
#include "game/modes/game_root.h"
#include "game/modes/mode_switch.h"
#include "game/player/player_manager.h"
#include "game/skills/skill.h"
#include "game/skills/skill_collection.h"
#include "game/skills/skill_manager.h"
#include "protocol/requests.h"
#include "shell/notify_mgr.h"
#include "tests/support/engine/expected_error.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/characters.h"
#include "tests/support/game/modes.h"

namespace tavu {
namespace {

using testing::ElementsAre;
using testing::SizeIs;

// The floor's id is also the id of its boss, which a tower test compares with BossId.
constexpr int kFirstFloor = 400001;
// A guide_info row of this group in the player's records is what marks the lesson as learnt.
constexpr int kTowerLesson = 22;
// The next band's id is ten higher, which is where the second run of EliteWon goes.
constexpr int kEliteBand = 801005;
constexpr int kQuestStage = 120001;
constexpr int kQuest = 1;
// Quests are looked up by slot and not by id, because a win puts another quest in the same slot.
constexpr int kQuestSlot = 2;
constexpr int kWorldBoss = 1;
constexpr int kWorldBossLevel = 25;
constexpr int kFox = 301;
constexpr int kBear = 302;
constexpr int kTurtle = 303;

// The row has to be there before the tower is entered, since entering without it starts the lesson
// and lends skills.
void LearnTheTowerLesson(server::Player me) { me.Add<guide_info>().group = kTowerLesson; }

/// Far enough in the campaign for the first two bands, whose conditions are "(107>=5)" and "(107>=15)".
void ReachTheBand(server::Player me) {
  // 15 meets both conditions, 15>=5 and 15>=15. The second band has to be open too, because
  // EliteWon enters it on its second run.
  constexpr int kBandProgress = 15;
  me.One<character_statistic_info>().stage_progress = kBandProgress;
}

// The turtle is left out, so the tests that want a third pet add it themselves.
void GivePets(server::Player me) {
  ReachTheBand(me);
  for (const int id : {kFox, kBear}) me.Add<pet_info>().pet_id = id;
}

void OfferQuest(server::Player me) {
  adventure_quest_info& quest = me.Add<adventure_quest_info>();
  quest.slot = kQuestSlot;
  quest.adventure_quest_id = kQuest;
}

using PetPlaces = std::array<int, GameModeEliteFight::kPetPlaces>;

/// What the panel that leads to each mode does before it queues the mode.
void ChooseTwoPets() { GameModeEliteFight::Instance()->QueuedPetIds() = PetPlaces{kFox, kBear, 0}; }

// Goes from the slot to the player's quest row and from there to the quest's config, and gives
// null when the slot holds no quest.
Ref<adventure_quest_config> QuestInSlot() {
  const auto slot = DataStorage::Instance().my_adventure_quest_info_arr.Find(&adventure_quest_info::slot, kQuestSlot);
  return slot ? PrototypeStorage::Instance().dict_adventure_quest_config.Get(slot->adventure_quest_id) : nullptr;
}

/// The quest that the slot holds now: the first, then the one that a win offers in its place.
void ChooseQuest() {
  const auto& quests = DataStorage::Instance().my_adventure_quest_info_arr;
  // The slot is read again on each call, so a second run sets up the quest that replaced the one
  // just won.
  GameModeAdventurerQuest::Instance().SetupGame(QuestInSlot(), quests.Find(&adventure_quest_info::slot, kQuestSlot));
}

/// Each call comes later within the boss's noon window, past the cooldown of the fight before.
void AtWorldBossTime() {
  // The counter lasts for the whole process, not for one test. Calls 0 to 10 give 12:00 to 12:50
  // in steps of five minutes, and call 11 starts again at 12:00, so the time never leaves the
  // hour.
  static int calls = 0;
  Time::StepDateFrom(DateTime(2030, 1, 2, 12, 5 * (calls++ % 11)).UnixSeconds() * 1000, Time::UtcOffsetSeconds());
}

// The clock is set first so that the request falls inside the boss's hours, and the reply is
// awaited because the mode is handed the boss row from the store.
void StartWorldBoss() {
  AtWorldBossTime();
  Protocol_activity::WorldBossBattleStart(kWorldBoss);
  ASSERT_EQ(AwaitReplies(), 0);
  GameModeWorldBoss::Instance()->SetBossInfo(DataStorage::Instance().my_world_boss_info);
}

// The daily row may not exist before a fight has been counted, and that reads as zero fights.
int WorldBossFights() {
  const auto day =
      DataStorage::Instance().my_world_boss_daily_info_arr.Find(&world_boss_daily_info::boss_id, kWorldBoss);
  return day ? day->total_fight : 0;
}

// Team 0 is the player's side and team 1 the enemy's. Those already dead are passed over, so a
// test can kill the hero first and the rest of the team later.
void KillTeam(int team) {
  for (const CharacterSlot& slot : GameModeEliteFight::Instance()->Teams()[team]) {
    if (!slot.Chara->IsDead()) Hit(*slot.Chara, 1e9f);
  }
}

// One way for one mode to end, with all that the shared tests need to reach it and to check it.
// The callbacks are plain function pointers, so the lambdas in the table can't capture anything.
struct Ending {
  const char* name;
  GameModeType mode;
  int stage;
  // Selects the battle reports to count. StageKind::WorldBoss makes the tests count the boss's
  // daily fights instead.
  StageKind kind;
  // Runs once on the server's player, as part of PlayFor.
  void (*arrange)(server::Player);
  // Runs before every entry, so twice in the test that plays two runs; it must bear repeating.
  void (*prepare)();
  bool won;
  /// How the fight is decided.
  void (*decide)();
  /// The extra result that a report carries.
  std::string extra;
  /// The stage of the second run, where a win has closed the first: the next layer or band, or the new quest's.
  int (*again)() = nullptr;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name in its
// messages instead of the raw bytes of the struct.
void PrintTo(const Ending& ending, std::ostream* out) { *out << ending.name; }

// Fills a row's prepare where the mode needs none, so the tests can call it without a null check.
void Nothing() {}
void OpenTheWorldBoss(server::Player me) { me.SetLevel(kWorldBossLevel); }
// The loop walks a CharacterList built beforehand and not Monsters() itself, since a death may
// change the manager's own list.
void KillEnemies() {
  for (const Ref<Character>& monster : CharacterList(ActorManager::Instance().Monsters())) {
    if (!monster->IsDead()) Hit(*monster, 1e9f);
  }
}
void LoseHero() { Hit(*PlayerManager::LocalPlayer(), 1e9f); }
// An elite fight goes on while a pet stands, so losing one takes the whole team and not the hero
// alone.
void WipeOutPlayers() { KillTeam(0); }

// Only the rows whose win closes the stage fill in `again`; the lost fights and the world boss
// enter the same stage twice. A tower report carries "isBoss" whether won or lost, while a quest
// report carries "2" only when won. The extra result of the world boss rows is not compared, as
// that mode sends no battle report.
const Ending kEndings[] = {
    {"TowerWon", GameModeType::SkyTower, kFirstFloor, StageKind::SkyTower, LearnTheTowerLesson, Nothing, true,
     KillEnemies, "isBoss", [] { return kFirstFloor + 1; }},
    {"TowerLost", GameModeType::SkyTower, kFirstFloor, StageKind::SkyTower, LearnTheTowerLesson, Nothing, false,
     LoseHero, "isBoss"},
    {"WorldBossFelled", GameModeType::WorldBoss, GameModeWorldBoss::kStageId, StageKind::WorldBoss, OpenTheWorldBoss,
     StartWorldBoss, true, KillEnemies, ""},
    {"WorldBossSurvived", GameModeType::WorldBoss, GameModeWorldBoss::kStageId, StageKind::WorldBoss, OpenTheWorldBoss,
     StartWorldBoss, false, LoseHero, ""},
    {"EliteWon", GameModeType::EliteFight, kEliteBand, StageKind::Elite, GivePets, ChooseTwoPets, true, KillEnemies, "",
     [] { return kEliteBand + 10; }},
    {"EliteLost", GameModeType::EliteFight, kEliteBand, StageKind::Elite, GivePets, ChooseTwoPets, false,
     WipeOutPlayers, ""},
    {"QuestWon", GameModeType::AdventurerQuest, kQuestStage, StageKind::AdventurerQuest, OfferQuest, ChooseQuest, true,
     KillEnemies, "2", [] { return TryParseInt(QuestInSlot()->stage).value_or(0); }},
    {"QuestLost", GameModeType::AdventurerQuest, kQuestStage, StageKind::AdventurerQuest, OfferQuest, ChooseQuest,
     false, LoseHero, ""},
};

// A character without an AI counts as not fighting.
bool IsFighting(const Ref<Character>& chara) { return chara->AI() && chara->AI()->IsActive(); }

class ChallengeModes : public ModeTest, public testing::WithParamInterface<Ending> {
 protected:
  // Runs count from 1. For TowerWon run 1 gives 400001 and run 2 gives 400002, while a row without
  // `again` gives its own stage both times. For a won quest the second stage is read from the
  // slot, so it is right only once the new quest has arrived.
  static int StageOf(std::size_t run) { return run > 1 && GetParam().again ? GetParam().again() : GetParam().stage; }
  void Enter(std::size_t run) {
    // Must come before the mode is queued, because the pets, the quest or the boss row are taken
    // from what it sets.
    GetParam().prepare();
    ASSERT_TRUE(ModeTest::Enter(GetParam().mode, StageOf(run)));
    ASSERT_TRUE(AwaitFight());
  }
  /// Each ending is told once: by a battle report, or the world boss's by its damage.
  std::size_t Told() const {
    return GetParam().kind == StageKind::WorldBoss ? WorldBossFights() : Reports(GetParam().kind).size();
  }
};

// The second run shows that nothing left over from the first blocks, doubles or alters an ending.
TEST_P(ChallengeModes, EachEndingIsToldOnceAndLeadsBackToTheCampaignTwiceInARow) {
  const Ending& ending = GetParam();
  PlayFor(ending.mode, ending.arrange);
  for (std::size_t run = 1; run <= 2; ++run) {
    // Kept from before the fight, because a won quest changes what the slot holds and a later
    // StageOf would name the next stage.
    const int stage = StageOf(run);
    Enter(run);
    ending.decide();
    ASSERT_TRUE(AwaitCampaign()) << "run " << run;
    // The count is cumulative, so one after the first run and two after the second rule out both a
    // lost and a doubled report.
    EXPECT_EQ(Told(), run);
    if (ending.kind != StageKind::WorldBoss) {
      const Report report = Reports(ending.kind).back();
      EXPECT_EQ(report.stage_id, stage);
      EXPECT_EQ(report.won, ending.won);
      EXPECT_EQ(report.extra_result, ending.extra);
    }
    // The campaign's own wins carry nothing of the mode left behind.
    const std::size_t farmed = Reports(StageKind::Singleplay).size();
    ASSERT_TRUE(AwaitWave());
    KillMonsters();
    // Waits for one report more than there were, since the campaign may have sent some before this
    // point.
    ASSERT_TRUE(StepUntil([&] { return Reports(StageKind::Singleplay).size() > farmed; }));
    EXPECT_EQ(Reports(StageKind::Singleplay).back().extra_result, "") << "run " << run;
  }
  // Checked for every row: the world boss tells its ending through its damage and never through a
  // battle report.
  EXPECT_TRUE(Reports(StageKind::WorldBoss).empty());
}

TEST_P(ChallengeModes, APauseHoldsTheEntranceAndASignOutEndsTheFightUntold) {
  PlayFor(GetParam().mode, GetParam().arrange);
  GetParam().prepare();
  ASSERT_TRUE(ModeTest::Enter(GetParam().mode, GetParam().stage));
  // Stops short of AwaitFight on purpose, since the pause has to fall in the boss's entrance,
  // before anyone fights.
  ASSERT_TRUE(StepUntil([] { return Current()->IsFightBoss(); }));
  Current()->GamePause();
  StepSeconds(10);
  // Ten seconds would be enough for the entrance to finish if the pause did not hold it.
  EXPECT_TRUE(std::ranges::none_of(ActorManager::Instance().AllCharacters(), IsFighting));
  Current()->GameResume();
  // The entrance goes on where it stopped, even once the server has let the battle begin.
  EXPECT_TRUE(std::ranges::none_of(ActorManager::Instance().AllCharacters(), IsFighting));
  ASSERT_TRUE(AwaitFight());

  NotifyMgr::Broadcast(Events::UISignOut);
  StepSeconds(10);
  EXPECT_FALSE(GameRoot::CurrentGameMode());
  // For the world boss this also means that starting a battle adds nothing to the day's fights;
  // only its end does.
  EXPECT_EQ(Told(), 0u);
}

INSTANTIATE_TEST_SUITE_P(, ChallengeModes, testing::ValuesIn(kEndings),
                         [](const auto& info) { return std::string(info.param.name); });

// The tower

class SkyTowerTest : public ModeTest {
 protected:
  static GameModeSkyTower& Tower() { return GameModeSkyTower::Instance(); }
  // An empty slot is listed as 0, so comparing two lists also compares the places of the skills.
  static std::vector<int> PveSlots() {
    std::vector<int> slots;
    for (const Ref<Skill>& skill : Hero().SkillMgr().skillBagPVE().Skills()) slots.push_back(skill ? skill->Id() : 0);
    return slots;
  }
};

// Follows the loan from start to finish: automatic casting is off during the lesson, one click on
// a skill ends the lesson, and the hero's own skills come back after the floor.
TEST_F(SkyTowerTest, TheFirstVisitLendsTheClassSkillsUntilTheFloorEnds) {
  PlayFor(GameModeType::SkyTower);
  const std::vector<int> before = PveSlots();
  ASSERT_TRUE(Enter(GameModeType::SkyTower, kFirstFloor));
  EXPECT_TRUE(Tower().GuideInited());
  // Held past the end of the mode, so the last check looks at the same AI that was switched off
  // here.
  const Ref<AI_Normal> ai = Hero().AI().As<AI_Normal>();
  EXPECT_FALSE(ai->AutoCastSkill());
  EXPECT_EQ(Hero().SkillMgr().skillBagPVE().GetSkillBySlot(1)->Id(), 1001);

  NotifyMgr::Broadcast(Events::UiClickSkillButton, 1);
  EXPECT_FALSE(Tower().GuideInited());
  // The click sends the lesson to the server, and its row is in the store only after the reply.
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_TRUE(DataStorage::Instance().my_guide_info_arr.Find(&guide_info::group, kTowerLesson));

  ASSERT_TRUE(AwaitFight());
  KillMonsters();
  ASSERT_TRUE(AwaitCampaign());
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(PveSlots(), before);
  EXPECT_TRUE(ai->AutoCastSkill());
}

TEST_F(SkyTowerTest, ASignOutDuringTheLessonEndsItAndSendsNothing) {
  PlayFor(GameModeType::SkyTower);
  ASSERT_TRUE(Enter(GameModeType::SkyTower, kFirstFloor));
  ASSERT_TRUE(Tower().GuideInited());
  // Takes in the replies to the entry first, so that what follows concerns the sign-out and the
  // click alone.
  ASSERT_EQ(AwaitReplies(), 0);
  NotifyMgr::Broadcast(Events::UISignOut);
  EXPECT_FALSE(Tower().GuideInited());
  // The click that would have ended the lesson must now reach nobody, or it would record the
  // lesson as learnt.
  NotifyMgr::Broadcast(Events::UiClickSkillButton, 1);
  StepSeconds(2);
  EXPECT_EQ(AwaitReplies(), 0);
  EXPECT_FALSE(DataStorage::Instance().my_guide_info_arr.Find(&guide_info::group, kTowerLesson));
}

TEST_F(SkyTowerTest, ALearntLessonLeavesTheSkillsAloneAndTheBossCannotWinForADeadPlayer) {
  PlayFor(GameModeType::SkyTower, LearnTheTowerLesson);
  ASSERT_TRUE(Enter(GameModeType::SkyTower, kFirstFloor));
  EXPECT_FALSE(Tower().GuideInited());
  ASSERT_TRUE(AwaitFight());
  EXPECT_EQ(Tower().Boss()->BossId, kFirstFloor);
  // The hero falls first, so the boss's death comes when the floor is already lost and must not
  // turn it into a win.
  KillHero();
  KillMonsters();
  ASSERT_TRUE(AwaitCampaign());
  EXPECT_THAT(Reports(StageKind::SkyTower), ElementsAre(testing::Field(&Report::won, false)));
}

// The world boss

TEST_F(ModeTest, TheWorldBossStartsFromTheSharedHealthAndItsDeathReportsWhatWasLeft) {
  AtWorldBossTime();  // A day's blessings, bought on the day of the fight.
  Play([](server::Player me) {
    me.SetLevel(kWorldBossLevel);
    // Two more than the ten that the boss's blessing allows, to show the limit at work.
    me.FindOrAdd(&world_boss_daily_info::boss_id, kWorldBoss).buff_count = 12;
  });
  StartWorldBoss();
  Ref<world_boss_info> info = DataStorage::Instance().my_world_boss_info;
  // A quarter of the full health, so that a boss starting at its maximum would be noticed. It has
  // to be set before the mode makes the boss.
  info->hp_left = info->hp_max / 4;
  // Tells an event that never came from one that reported no damage.
  int told = -1;
  NotifyMgr::AddListener(Events::GameWorldBossEnd, [&](int damage) { told = damage; });
  ASSERT_TRUE(Enter(GameModeType::WorldBoss, GameModeWorldBoss::kStageId));
  const Handle<GameModeWorldBoss> mode = GameModeWorldBoss::Instance();
  EXPECT_EQ(CurrentHealth(*mode->Boss), info->hp_left);
  EXPECT_EQ(Hero().Buffs().GetBuffStack(911), 10);  // At most `buff_max` of those bought.

  ASSERT_TRUE(AwaitFight());
  KillMonsters();
  KillHero();  // During the closing show: too late to count.
  ASSERT_TRUE(AwaitCampaign());
  // The blow of 1e9 is far more than the boss had, yet only the health that was left counts as
  // damage.
  EXPECT_EQ(told, info->hp_left);
  EXPECT_EQ(WorldBossFights(), 1);
  const auto day = DataStorage::Instance().my_world_boss_daily_info_arr.Find(&world_boss_daily_info::boss_id, 1);
  EXPECT_EQ(day->total_damage, info->hp_left);
}

TEST_F(ModeTest, AFightOnItsWayKeepsItsPlaceAgainstALaterRequestQueuedOrHeld) {
  Play(OpenTheWorldBoss);
  StartWorldBoss();
  std::vector<int> asked;
  // Records each request that goes through, so a refused one would show up as an extra entry.
  NotifyMgr::AddListener(Events::GameSetNextMode, [&](int mode, int) { asked.push_back(mode); });
  ASSERT_TRUE(GameManager::SetNextGameMode(GameModeType::WorldBoss, GameModeWorldBoss::kStageId));
  ASSERT_EQ(GameRoot::NextModeType(), GameModeType::WorldBoss);
  EXPECT_FALSE(GameManager::SetNextGameMode(GameModeType::SkyTower, kFirstFloor));
  EXPECT_EQ(GameRoot::NextModeType(), GameModeType::WorldBoss);
  // Once the boss is the running mode, one other fight may wait behind it, held back until the boss's level has
  // started; a third may not take its place.
  ASSERT_TRUE(StepUntil([] { return GameRoot::CurrentModeType() == GameModeType::WorldBoss; }));
  ASSERT_TRUE(GameManager::SetNextGameMode(GameModeType::AdventurerQuest, kQuestStage));
  // The quest is held here and not yet passed to GameRoot as the next mode; that happens when the
  // boss's level has started.
  ASSERT_TRUE(GameManager::nextGameModeData);
  EXPECT_FALSE(GameManager::SetNextGameMode(GameModeType::SkyTower, kFirstFloor));
  EXPECT_EQ(GameManager::nextGameModeData->modeType, GameModeType::AdventurerQuest);
  ASSERT_TRUE(StepUntil([] { return GameModeWorldBoss::Instance()->LevelStarted(); }));
  EXPECT_EQ(GameRoot::NextModeType(), GameModeType::AdventurerQuest);
  // Neither of the refused tower requests was announced.
  EXPECT_THAT(asked,
              ElementsAre(static_cast<int>(GameModeType::WorldBoss), static_cast<int>(GameModeType::AdventurerQuest)));
}

TEST_F(ModeTest, AWorldBossWithoutItsRowEndsWithTheErrorAndReportsNothing) {
  Play(OpenTheWorldBoss);
  // A fight of a known boss first, whose row the mode would otherwise fall back on.
  StartWorldBoss();
  ASSERT_TRUE(Enter(GameModeType::WorldBoss, GameModeWorldBoss::kStageId));
  ASSERT_TRUE(AwaitFight());
  KillHero();
  ASSERT_TRUE(AwaitCampaign());
  ASSERT_EQ(WorldBossFights(), 1);

  StartWorldBoss();
  // A copy of the row, so that the new id does not reach the one in the store.
  const auto info = MakeRef<world_boss_info>(*DataStorage::Instance().my_world_boss_info);
  // No config row has this id, which is what brings up the expected error.
  info->id = 77;
  GameModeWorldBoss::Instance()->SetBossInfo(info);
  // Put there by hand as though the panel were waiting for its award, so the test can see the
  // mode's end remove it.
  TD::val.Set(kWorldBossChallengingKey, 1);
  {
    const ExpectedError error("World boss config not found!");
    ASSERT_TRUE(GameManager::SetNextGameMode(GameModeType::WorldBoss, GameModeWorldBoss::kStageId, 0, ""));
    // There is no AwaitFight between the mode's start and the campaign, because no fight comes of
    // this boss.
    ASSERT_TRUE(StepUntil([] { return GameRoot::CurrentModeType() == GameModeType::WorldBoss; }));
    ASSERT_TRUE(AwaitCampaign());
  }
  ASSERT_EQ(AwaitReplies(), 0);
  // Still the one fight from the first half of the test.
  EXPECT_EQ(WorldBossFights(), 1);
  EXPECT_FALSE(TD::val.Contains(kWorldBossChallengingKey));  // No award will come, so the mode's end frees the panel.
}

// Elite stages

TEST_F(ModeTest, EliteTeamsLineUpFacingEachOtherAndAPetKeepsTheFightGoing) {
  PlayFor(GameModeType::EliteFight, GivePets);
  ChooseTwoPets();
  ASSERT_TRUE(Enter(GameModeType::EliteFight, kEliteBand));
  auto& teams = GameModeEliteFight::Instance()->Teams();
  // The hero and two pets; the third place was queued as 0 and adds nobody.
  ASSERT_EQ(teams[0].size(), 3u);
  ASSERT_EQ(teams[1].size(), 3u);
  // Three of a team: the second stands one back-step behind the first, the third one side-step beside it.
  const float spacing = GameModeEliteFight::Instance()->petDistance;
  EXPECT_NEAR(Distance(teams[0][1].Position, teams[0][0].Position), spacing, 0.01f);
  EXPECT_NEAR(Distance(teams[0][2].Position, teams[0][1].Position), spacing, 0.01f);
  EXPECT_GT(Distance(teams[0][0].Position, teams[1][0].Position), spacing);
  EXPECT_FALSE(GameModeEliteFight::Instance()->AIActive);
  ASSERT_TRUE(AwaitFight());

  // Two pets still stand, so the fight must stay undecided: the result remains Draw and nothing is
  // reported.
  KillHero();
  StepSeconds(1);
  EXPECT_EQ(GameModeEliteFight::Instance()->GameResult, BattleResultType::Draw);
  EXPECT_TRUE(Reports(StageKind::Elite).empty());
  // Both teams fall without a frame stepped in between, so the mode finds them dead together.
  KillTeam(0);
  KillTeam(1);  // Both sides fallen at once is a loss.
  ASSERT_TRUE(AwaitCampaign());
  EXPECT_THAT(Reports(StageKind::Elite), ElementsAre(testing::Field(&Report::won, false)));
}

TEST_F(ModeTest, ThreePetsStandInALineBehindTheFrontOfTheirTeam) {
  PlayFor(GameModeType::EliteFight, [](server::Player me) {
    ReachTheBand(me);
    for (const int id : {kFox, kBear, kTurtle}) me.Add<pet_info>().pet_id = id;
  });
  GameModeEliteFight::Instance()->QueuedPetIds() = PetPlaces{kFox, kBear, kTurtle};
  ASSERT_TRUE(Enter(GameModeType::EliteFight, kEliteBand));
  const auto& team = GameModeEliteFight::Instance()->Teams()[0];
  ASSERT_EQ(team.size(), 4u);
  const float spacing = GameModeEliteFight::Instance()->petDistance;
  const Vec3 facing = Normalized(Flattened(GameModeEliteFight::Instance()->Teams()[1][0].Position - team[0].Position));
  // Turned by 150 degrees, the step goes 0.866 of the spacing backwards and half of it sideways.
  const Vec3 back = (AngleAxis(-150, kUp) * facing) * spacing;
  // Two such steps lie 1.732 spacings back and one to the side; moving 0.866 forward again leaves
  // the first pet 0.866 behind the hero and one spacing beside him.
  const Vec3 first = team[0].Position + back * 2.0f + facing * (spacing * 0.866f);
  EXPECT_NEAR(Distance(team[1].Position, first), 0, 0.01f);
  for (const std::size_t i : {2u, 3u}) {
    EXPECT_NEAR(Distance(team[i].Position, team[i - 1].Position), spacing, 0.01f);
    // A zero component along the facing means that the pets stand side by side across it, none
    // ahead of another.
    EXPECT_NEAR(glm::dot(team[i].Position - team[i - 1].Position, facing), 0, 0.01f);
  }
  // Finished, since fighters still standing when the program exits are never recycled.
  ASSERT_TRUE(AwaitFight());
  KillTeam(1);
  ASSERT_TRUE(AwaitCampaign());
}

TEST_F(ModeTest, AnEliteFightAskedForWhileOneLoadsWaitsAndLeavesItItsOwnPetsAndStage) {
  PlayFor(GameModeType::EliteFight, [](server::Player me) {
    GivePets(me);
    me.Add<pet_info>().pet_id = kTurtle;
  });
  int starts = 0;
  NotifyMgr::AddListener(Events::GameInit, [&starts](GameModeType mode) {
    // The order of the tests matters: starts of other modes are let go before the count, so only
    // elite fights raise `starts`, and only the first of them asks for another.
    if (mode != GameModeType::EliteFight || ++starts != 1) return;
    // The band's Fight tapped again, while the first fight's level loads and before it lines up its pets.
    GameModeEliteFight::Instance()->QueuedPetIds() = PetPlaces{kTurtle, 0, 0};
    EXPECT_TRUE(GameManager::SetNextGameMode(GameModeType::EliteFight, kEliteBand));
  });
  ChooseTwoPets();
  ASSERT_TRUE(Enter(GameModeType::EliteFight, kEliteBand));
  ASSERT_EQ(starts, 1);
  // QueuedPetIds already holds the turtle by now, so the running fight must have taken its own
  // pets out of the queue.
  EXPECT_EQ(GameModeEliteFight::Instance()->FightPetIds(), (PetPlaces{kFox, kBear, 0}));
  EXPECT_EQ(GameModeEliteFight::Instance()->Teams()[0].size(), 3u);
  ASSERT_TRUE(AwaitFight());
  KillTeam(0);

  // The second fight follows with the pets that it was asked for with.
  ASSERT_TRUE(StepUntil([&starts] { return starts == 2 && Current()->LevelStarted(); }, 60));
  EXPECT_EQ(GameModeEliteFight::Instance()->FightPetIds(), (PetPlaces{kTurtle, 0, 0}));
  // The hero and the turtle alone.
  EXPECT_EQ(GameModeEliteFight::Instance()->Teams()[0].size(), 2u);
  ASSERT_TRUE(AwaitFight());
  KillTeam(0);
  ASSERT_TRUE(AwaitCampaign());
  ASSERT_EQ(AwaitReplies(), 0);
  // The second is a fight of its own on the same stage, which the server hears start and end.
  EXPECT_EQ(Starts(StageKind::Elite), 2);
  EXPECT_THAT(Reports(StageKind::Elite), SizeIs(2));
}

// Adventurer quests

TEST_F(ModeTest, AQuestBossMatchesTheCampaignBossOfTheLevelsBehindAndNeverLevelZero) {
  PlayFor(GameModeType::AdventurerQuest, OfferQuest);
  // The quest lags five levels behind.
  ChooseQuest();
  // The level is the progress less five, but at least one: 12 gives 7, while 5 and 3 would give 0
  // and -2 and are raised to 1.
  for (const auto& [progress, level] : {std::pair{12, 7}, {5, 1}, {3, 1}}) {
    DataStorage::Instance().my_character_info->progress = progress;
    EXPECT_EQ(GameModeAdventurerQuest::Instance().BossLevel(), level) << progress;
  }
  DataStorage::Instance().my_character_info->progress = 12;
  ASSERT_TRUE(Enter(GameModeType::AdventurerQuest, kQuestStage));
  ASSERT_TRUE(AwaitFight());
  const Monster& boss = *GameModeAdventurerQuest::Instance().Boss();
  // The first stage belongs to level 1, so level 7 is six stages further on.
  const boss_config& campaignBoss = *PrototypeStorage::Instance().dict_boss_config.Get(kFirstStage + 6);
  // Only level and power come from the campaign's boss; the quest's boss keeps its own id.
  EXPECT_EQ(boss.BossId, kQuestStage);
  EXPECT_EQ(const_cast<Monster&>(boss).Level().Level(), campaignBoss.level);
  EXPECT_EQ(boss.BasePower, campaignBoss.power);
}

}  // namespace
}  // namespace tavu
