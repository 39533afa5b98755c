#include <gmock/gmock.h>

#include <array>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/data_manager.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "data/temp_data.h"
#include "engine/animation/animator.h"
#include "engine/core/date_time.h"
#include "engine/core/time.h"
#include "game/actors/actor.h"
#include "game/actors/actor_manager.h"
#include "game/character/animation_hooks.h"
#include "game/character/entity_level.h"
#include "game/character/monster.h"
#include "game/character/player.h"
#include "game/character/stats/character_stats.h"
#include "game/character/stats/stat_level_database.h"
#include "game/events.h"
#include "game/modes/battle_manager.h"
#include "game/modes/game_mode_arena.h"
#include "game/modes/game_mode_guild_raid.h"
#include "game/modes/game_mode_time_rush.h"
#include "game/modes/game_root.h"
#include "game/modes/mode_switch.h"
#include "game/modes/stages/stage_database.h"
#include "game/modes/stages/stage_manager.h"
#include "game/player/player_manager.h"
#include "game/rules/arena/arena_rules.h"
#include "net/protocol_manager.h"
#include "protocol/requests.h"
#include "shell/game_debug.h"
#include "shell/notify_mgr.h"
#include "tests/support/engine/expected_error.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/characters.h"
#include "tests/support/game/modes.h"
#include "tests/support/link/faulty_link.h"

namespace tavu {
namespace {

using testing::ElementsAre;
using testing::SizeIs;

constexpr int kRaid = 601001, kVault = 1101001, kArena = 401001, kLadder = 1001001, kGuildWar = 1301001;
constexpr int kTemple = 3;
constexpr int kFirstFloor = 400001;

enum class Ending { Win, Loss, TimeOut, TimeOutLoss };

struct Case {
  const char* name;
  GameModeType mode;
  int stage;
  Ending ending;
};

std::ostream& operator<<(std::ostream& out, const Case& each) { return out << each.name; }

int Rival() { return DataStorage::Instance().my_character_challenge_info->match_id_1; }

bool IsWaves(GameModeType mode) { return mode == GameModeType::GuildRaid || mode == GameModeType::TimeRushDungeon; }

class WavesAndDuels : public ModeTest, public testing::WithParamInterface<Case> {
 protected:
  /// As each mode's panel sends the player in, after asking the server for what the mode needs: the ranking arena's
  /// challengers, or a guild-battle fight against the temple's next opponent. The duels' fighters land no blows of
  /// their own, since the modes open far above the practice server's rivals, who would fall to the first: the test
  /// decides each fight.
  static bool EnterAs(const Case& each, int round = 1) {
    if (!IsWaves(each.mode)) {
      GameDebug::IsAutoAttack = false;
      GameDebug::DisableNormalAttack = true;
    }
    switch (each.mode) {
      case GameModeType::PVPArena:
        return Enter(each.mode, each.stage, Rival(), "ArenaStart,1");
      case GameModeType::LadderArena: {
        Protocol_utility::PrestigeRefresh(0);
        if (AwaitReplies() != 0) return false;
        return Enter(each.mode, each.stage, DataStorage::Instance().my_character_prestige_info->match_id_1,
                     "RankingArena");
      }
      case GameModeType::GuildWar: {
        const int opponent = GrantGuildWarFight(round);
        return opponent != 0 && Enter(each.mode, each.stage, opponent, fmt::format("{}|{}", kTemple, opponent));
      }
      default:
        return Enter(each.mode, each.stage);
    }
  }

  /// The temple's opponent for that round, whose fight the server has granted; 0 if it granted none.
  static int GrantGuildWarFight(int round) {
    // Wednesday noon, while the guild battle's first stage runs.
    Time::StepDateFrom(DateTime(2030, 1, 2, 12, 0, 1).UnixSeconds() * 1000, Time::UtcOffsetSeconds());
    if (round == 1) {
      Protocol_guild::GuildBattleGetInfo();
      Protocol_guild::GuildBattleRefresh(kTemple);
      if (AwaitReplies() != 0) return 0;
    }
    const auto& member = DataStorage::Instance().my_guild_battle_member_info;
    const std::vector<id_and_num> opponents = DataParserHelper::getIdAndNumsFromString(member->astro_targets_3);
    if (std::ssize(opponents) < round) return 0;
    const int opponent = opponents[round - 1].id;
    Protocol_guild::GuildBattleFight(kTemple, opponent);
    return AwaitReplies() == 0 ? opponent : 0;
  }

  /// As a character whom the mode lets in twice: a raid's second fight of the day takes a ticket.
  void PlayTwice(GameModeType mode) {
    PlayFor(mode, [mode](server::Player me) {
      if (mode == GameModeType::GuildRaid) me.Give(ENUM_CONDITION_GUILD_FARM_TICKET_COUNT, 1);
    });
  }

  static GameModeWaves& Waves() { return *Current().As<GameModeWaves>(); }
  static GameModeArena& Duel() { return *Current().As<GameModeArena>(); }

  /// Kills each monster as it comes, until the boss has made its entrance.
  static bool ClearWaves() {
    return StepUntil(
        [] {
          if (!Waves().IsFightBoss()) KillMonsters();
          return Waves().IsFightBoss() && Waves().AIActive && Waves().Boss();
        },
        120);
  }

  /// The duel's fight has begun and the server has answered its start, so that nothing starts the AI again.
  static bool AwaitDuel() {
    return StepUntil([] { return Duel().Opponent() && Duel().BattleTime > 0; }) && AwaitReplies() == 0;
  }

  /// As the login scene does it, into the campaign.
  void SignInAgain(int id) {
    server_->Enter(id);
    const auto manager = MakeRef<PlayerManager>();
    manager->CreateByStorage(*DataStorage::Instance().my_character_info);
    PlayerManager::SetInstance(manager);
    server_->Enter(id);
    GameManager::EnterGame();
    ASSERT_TRUE(AwaitLevel());
  }

  void CountTimeOuts() {
    NotifyMgr::AddListener(Events::GameBattleTimeOver, [this] { ++timeOuts_; });
    NotifyMgr::AddListener(Events::GameStageTimeOver, [this] { ++stageTimeOuts_; });
  }

  /// Plays the mode to the case's ending, and checks its one report.
  void PlayToTheEnd(const Case& each, int round) {
    ASSERT_TRUE(EnterAs(each, round)) << "round " << round;
    const std::size_t before = Reports(KindOfStage(each.stage)).size();
    switch (each.ending) {
      case Ending::Win:
        if (IsWaves(each.mode)) ASSERT_TRUE(ClearWaves());
        if (!IsWaves(each.mode)) ASSERT_TRUE(AwaitDuel());
        KillMonsters();
        break;
      case Ending::Loss:
        if (IsWaves(each.mode)) {
          // After some damage, and while the next wave is still arriving.
          ASSERT_TRUE(StepUntil([] {
            if (Waves().MonsterWave() == 0) KillMonsters();
            return Waves().MonsterWave() == 1 && Waves().MonsterCount() > 0;
          }));
        } else {
          ASSERT_TRUE(AwaitDuel());
        }
        KillHero();
        break;
      case Ending::TimeOut:
        if (IsWaves(each.mode)) {
          ASSERT_TRUE(StepUntil([this, round] {
            ActorManager::Instance().StopAllAI();
            return stageTimeOuts_ == round;
          }));
          break;
        }
        ASSERT_TRUE(AwaitDuel());
        ActorManager::Instance().StopAllAI();
        // Even at the bell, whatever blows were struck before the fighters were held (the bell rings before the
        // shares are compared).
        NotifyMgr::AddListener(Events::GameBattleTimeOver, [] {
          for (const auto& team : Duel().Teams()) team.front()->Recover(0);
        });
        break;
      case Ending::TimeOutLoss:
        ASSERT_TRUE(AwaitDuel());
        ActorManager::Instance().StopAllAI();
        Hero().Stats().GetVital(ActorStatType::Health)->SetCurrentValue(CurrentHealth(Hero()) / 2);
        break;
    }
    ASSERT_TRUE(AwaitCampaign()) << "round " << round;
    const std::vector<Report> reports = Reports(KindOfStage(each.stage));
    ASSERT_THAT(reports, SizeIs(before + 1)) << "round " << round;
    const Report& report = reports.back();
    EXPECT_EQ(report.stage_id, each.stage);
    const bool won = each.ending == Ending::Win || (each.ending == Ending::TimeOut && !IsWaves(each.mode));
    if (each.mode == GameModeType::GuildRaid) {
      EXPECT_EQ(report.extra_result == "1", won);
      // Some damage was done either way, and the defeat still ended the raid.
      EXPECT_EQ(report.result, TruncateToInt(GameModeGuildRaid::Instance().DamageMade()));
      EXPECT_GT(report.result, 0);
    } else {
      EXPECT_EQ(report.won, won);
    }
  }

  int timeOuts_ = 0;
  int stageTimeOuts_ = 0;
};

TEST_P(WavesAndDuels, EachEndingIsReportedOnceAndLeadsBackToTheCampaignTwiceInARow) {
  const Case& each = GetParam();
  PlayTwice(each.mode);
  CountTimeOuts();
  if (each.ending == Ending::TimeOut || each.ending == Ending::TimeOutLoss) {
    PrototypeStorage::Instance().s_battle_setting->boss_fury_time = 3;
    PrototypeStorage::Instance().dict_melting_stage_config.Get(kVault)->limit_time = 4;
  }
  for (const int round : {1, 2}) {
    PlayToTheEnd(each, round);
    if (HasFatalFailure()) return;
  }
  const bool timedOut = each.ending == Ending::TimeOut || each.ending == Ending::TimeOutLoss;
  EXPECT_EQ(each.mode == GameModeType::TimeRushDungeon ? stageTimeOuts_ : timeOuts_, timedOut ? 2 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    ModeTest, WavesAndDuels,
    testing::Values(Case{"RaidWon", GameModeType::GuildRaid, kRaid, Ending::Win},
                    Case{"RaidLost", GameModeType::GuildRaid, kRaid, Ending::Loss},
                    Case{"VaultWon", GameModeType::TimeRushDungeon, kVault, Ending::Win},
                    Case{"VaultLost", GameModeType::TimeRushDungeon, kVault, Ending::Loss},
                    Case{"VaultTimedOut", GameModeType::TimeRushDungeon, kVault, Ending::TimeOut},
                    Case{"ArenaWon", GameModeType::PVPArena, kArena, Ending::Win},
                    Case{"ArenaLost", GameModeType::PVPArena, kArena, Ending::Loss},
                    Case{"ArenaEvenAtTheBell", GameModeType::PVPArena, kArena, Ending::TimeOut},
                    Case{"ArenaBehindAtTheBell", GameModeType::PVPArena, kArena, Ending::TimeOutLoss},
                    Case{"LadderWon", GameModeType::LadderArena, kLadder, Ending::Win},
                    Case{"LadderLost", GameModeType::LadderArena, kLadder, Ending::Loss},
                    Case{"GuildWarWon", GameModeType::GuildWar, kGuildWar, Ending::Win},
                    Case{"GuildWarBehindAtTheBell", GameModeType::GuildWar, kGuildWar, Ending::TimeOutLoss}),
    [](const auto& info) { return std::string(info.param.name); });

/// Until the mode's fight is well under way: for the dungeons, while a wave is still arriving.
bool AwaitMidFight(GameModeType mode) {
  if (!IsWaves(mode)) {
    return StepUntil([] {
      const Handle<GameModeArena> duel = GameRoot::CurrentGameMode().As<GameModeArena>();
      return duel && duel->Opponent() && duel->BattleTime > 0;
    });
  }
  return StepUntil([] {
    const Handle<GameModeWaves> waves = GameRoot::CurrentGameMode().As<GameModeWaves>();
    return waves && waves->MonsterCount() > 0 && waves->MonsterCount() < 3;
  });
}

class EveryMode : public WavesAndDuels {};

TEST_P(EveryMode, APauseHoldsTheFightWhichThenGoesOnToItsOneReport) {
  const Case& each = GetParam();
  PlayTwice(each.mode);
  ASSERT_TRUE(EnterAs(each));
  ASSERT_TRUE(AwaitMidFight(each.mode));
  ActorManager& actors = ActorManager::Instance();
  Current()->GamePause();
  const std::size_t monsters = actors.Monsters().size();
  const float time = Current()->BattleTime;
  StepSeconds(6);
  EXPECT_EQ(actors.Monsters().size(), monsters);
  EXPECT_EQ(Current()->BattleTime, time);

  Current()->GameResume();
  if (IsWaves(each.mode)) ASSERT_TRUE(ClearWaves());
  KillMonsters();
  ASSERT_TRUE(AwaitCampaign());
  EXPECT_THAT(Reports(KindOfStage(each.stage)), SizeIs(1));
}

TEST_P(EveryMode, SigningOutInMidFightReportsNothingAndLeavesNothingRunning) {
  const Case& each = GetParam();
  PlayTwice(each.mode);
  ASSERT_TRUE(EnterAs(each));
  ASSERT_TRUE(AwaitMidFight(each.mode));
  const Handle<GameModeBase> mode = Current();
  const int id = DataManager::my_character_id();
  NotifyMgr::Broadcast(Events::UISignOut);
  StepSeconds(1);
  const float passed = TimeRushDungeon::Instance().TimePassed;
  StepSeconds(10);
  EXPECT_FALSE(Current());
  EXPECT_TRUE(!mode || !mode->Object().ActiveSelf());
  EXPECT_THAT(ActorManager::Instance().Monsters(), testing::IsEmpty());
  EXPECT_THAT(Reports(KindOfStage(each.stage)), testing::IsEmpty());
  EXPECT_EQ(TimeRushDungeon::Instance().TimePassed, passed);

  // What was cut short doesn't hold the next visit.
  SignInAgain(id);
  ASSERT_TRUE(EnterAs(each, 2));
  if (IsWaves(each.mode)) ASSERT_TRUE(ClearWaves());
  KillMonsters();
  ASSERT_TRUE(AwaitCampaign());
  EXPECT_THAT(Reports(KindOfStage(each.stage)), SizeIs(1));
}

TEST_P(EveryMode, AFightAskedForMeanwhileWaitsAndLeavesTheFightItsOwnOpponentAndReport) {
  const Case& each = GetParam();
  PlayTwice(each.mode);
  bool asked = false;
  bool duringOpening = true;
  const auto askForTheTower = [&asked] { asked = GameManager::SetNextGameMode(GameModeType::SkyTower, kFirstFloor); };
  NotifyMgr::AddListener(Events::GameStageShowBegin, [&](int mode) {
    if (mode == static_cast<int>(each.mode) && std::exchange(duringOpening, false)) askForTheTower();
  });
  for (const int round : {1, 2}) {
    // In the first round the request comes during the opening, before the server hears the start; in the second
    // mid-fight, before it hears the end. A start or a report that carried the other fight's opponent would be
    // refused, and the challenge that the start took spent for nothing.
    asked = false;
    ASSERT_TRUE(EnterAs(each, round));
    if (round == 2) {
      ASSERT_TRUE(AwaitMidFight(each.mode));
      askForTheTower();
    }
    ASSERT_TRUE(asked) << "round " << round;
    if (IsWaves(each.mode)) ASSERT_TRUE(ClearWaves());
    if (!IsWaves(each.mode)) ASSERT_TRUE(AwaitDuel());
    KillMonsters();
    ASSERT_TRUE(StepUntil([] { return GameRoot::CurrentModeType() == GameModeType::SkyTower; }, 60));
    EXPECT_THAT(Reports(KindOfStage(each.stage)), SizeIs(round)) << "round " << round;
    // The tower has no opponent or argument of the fight before.
    EXPECT_EQ(BattleManager::Instance().OpponentId, 0);
    EXPECT_EQ(BattleManager::Instance().ArgString, "");
    const int id = DataManager::my_character_id();
    NotifyMgr::Broadcast(Events::UISignOut);
    StepSeconds(1);
    SignInAgain(id);
  }
}

INSTANTIATE_TEST_SUITE_P(ModeTest, EveryMode,
                         testing::Values(Case{"Raid", GameModeType::GuildRaid, kRaid, Ending::Win},
                                         Case{"Vault", GameModeType::TimeRushDungeon, kVault, Ending::Win},
                                         Case{"Arena", GameModeType::PVPArena, kArena, Ending::Win},
                                         Case{"Ladder", GameModeType::LadderArena, kLadder, Ending::Win},
                                         Case{"GuildWar", GameModeType::GuildWar, kGuildWar, Ending::Win}),
                         [](const auto& info) { return std::string(info.param.name); });

// The dungeons' own rules

class DungeonTest : public ModeTest {
 protected:
  static StageAsset& RaidRecord() { return *GuildRaidStageDatabase::Instance().GetById(kRaid); }
  static GameModeGuildRaid& Raid() { return GameModeGuildRaid::Instance(); }
};

TEST_F(DungeonTest, AWaveThatBringsNobodyIsPassedOver) {
  PlayFor(GameModeType::GuildRaid);
  RaidRecord().MonsterGroups[1].MonsterIds = {9998, 9999};
  ASSERT_TRUE(Enter(GameModeType::GuildRaid, kRaid));
  ASSERT_TRUE(StepUntil([] {
    if (!Raid().IsFightBoss()) KillMonsters();
    return Raid().IsFightBoss() && Raid().AIActive;
  }));
  KillMonsters();
  ASSERT_TRUE(AwaitCampaign());
  ASSERT_THAT(Reports(StageKind::GuildRaid), SizeIs(1));
  EXPECT_EQ(Reports(StageKind::GuildRaid)[0].extra_result, "1");
}

TEST_F(DungeonTest, ThePlayersOwnSummonsAreNoWaveMonstersWhenTheyComeOrFall) {
  PlayFor(GameModeType::GuildRaid);
  ASSERT_TRUE(Enter(GameModeType::GuildRaid, kRaid));
  ASSERT_TRUE(StepUntil([] { return Raid().MonsterCount() == 3; }));
  ActorManager& actors = ActorManager::Instance();
  actors.StopAllAI();
  const Handle<Actor> summon = actors.CreateMonster(104, false, Alignment::Player);
  ASSERT_TRUE(summon);
  actors.AddMonster(summon->Chara());
  EXPECT_EQ(Raid().MonsterCount(), 3);
  Hit(*summon->Chara(), 1e9f);
  StepFrames(2);
  EXPECT_EQ(Raid().MonsterCount(), 3);
  EXPECT_EQ(Raid().KilledCount(), 0);
  EXPECT_EQ(Raid().DamageMade(), 0);
  KillHero();
  ASSERT_TRUE(AwaitCampaign());
}

TEST_F(DungeonTest, ARaidWithoutWavesThatIsLostReportsNoDamageAndNoProgress) {
  PlayFor(GameModeType::GuildRaid);
  RaidRecord().MonsterGroups.clear();
  ASSERT_TRUE(Enter(GameModeType::GuildRaid, kRaid));
  ASSERT_TRUE(StepUntil([] { return Raid().IsFightBoss() && Raid().AIActive; }));
  KillHero();
  ASSERT_TRUE(AwaitCampaign());
  ASSERT_THAT(Reports(StageKind::GuildRaid), SizeIs(1));
  EXPECT_EQ(Reports(StageKind::GuildRaid)[0].extra_result, "0.00");
  EXPECT_EQ(Reports(StageKind::GuildRaid)[0].result, 0);
  EXPECT_EQ(Starts(StageKind::GuildRaid), 1) << "the boss is reached at once, and the raid is still one fight";
}

TEST_F(DungeonTest, DyingInTheBossFightAfterEveryWaveIsSixTenthsOfTheRaid) {
  PlayFor(GameModeType::GuildRaid);
  ASSERT_TRUE(Enter(GameModeType::GuildRaid, kRaid));
  ASSERT_TRUE(StepUntil([] {
    if (!Raid().IsFightBoss()) KillMonsters();
    return Raid().IsFightBoss() && Raid().AIActive;
  }));
  KillHero();
  ASSERT_TRUE(AwaitCampaign());
  ASSERT_THAT(Reports(StageKind::GuildRaid), SizeIs(1));
  EXPECT_EQ(Reports(StageKind::GuildRaid)[0].extra_result, "0.60");
  EXPECT_EQ(Starts(StageKind::GuildRaid), 1) << "each monster fell as it came, and the raid is still one fight";
}

TEST_F(DungeonTest, TheCountdownStopsWhenTheVaultIsWonAndStartsOnlyAfterTheArrival) {
  PlayFor(GameModeType::TimeRushDungeon);
  ASSERT_TRUE(Enter(GameModeType::TimeRushDungeon, kVault));
  TimeRushDungeon& vault = TimeRushDungeon::Instance();
  EXPECT_LT(vault.TimePassed, 0.1f);
  EXPECT_EQ(vault.MonsterTotal, 7);
  ASSERT_TRUE(StepUntil([&] {
    if (!vault.IsFightBoss()) KillMonsters();
    return vault.IsFightBoss() && vault.AIActive;
  }));
  KillMonsters();
  const float passed = vault.TimePassed;
  StepSeconds(1);
  EXPECT_EQ(vault.TimePassed, passed);
  ASSERT_TRUE(AwaitCampaign());
  EXPECT_THAT(Reports(StageKind::Melting), ElementsAre(testing::Field(&Report::won, true)));
}

TEST_F(DungeonTest, ABossChallengeWhileTheVaultIsOnItsWayOrRunsIsRefusedAndTheVaultKeepsItsStage) {
  PlayFor(GameModeType::TimeRushDungeon);
  ASSERT_TRUE(GameManager::SetNextGameMode(GameModeType::TimeRushDungeon, kVault));
  // Not the level that the campaign stands on, so an accepted challenge would travel there.
  constexpr int kBossLevel = 5;
  StageManager& stages = StageManager::Instance();
  EXPECT_FALSE(stages.ChallengeBoss(GameModeType::Singleplay, kBossLevel));
  ASSERT_TRUE(StepUntil([] { return TimeRushDungeon::Instance().LevelStarted(); }));
  EXPECT_EQ(TimeRushDungeon::Instance().CurrentStage->Id, kVault);
  EXPECT_FALSE(stages.ChallengeBoss(GameModeType::Singleplay, kBossLevel));
  EXPECT_FALSE(stages.NextStage);
}

// The server's start rules hold for the modes' tests: a raid below its level is refused, and the raid is left unfought.
TEST_F(DungeonTest, ARaidBelowItsLevelIsRefusedAndLeftUnfought) {
  Play();
  ASSERT_TRUE(GameManager::SetNextGameMode(GameModeType::GuildRaid, kRaid));
  ASSERT_TRUE(StepUntil([] { return GameRoot::CurrentModeType() == GameModeType::GuildRaid; }));
  ASSERT_TRUE(AwaitCampaign());
  EXPECT_THAT(TakeRefusals(), ElementsAre("start 601001: Guild Raids: opens at level 15."));
  EXPECT_EQ(Starts(StageKind::GuildRaid), 0);
  EXPECT_THAT(Reports(StageKind::GuildRaid), testing::IsEmpty());
}

TEST_F(DungeonTest, AVaultWithoutItsRowNeverStarts) {
  PlayFor(GameModeType::TimeRushDungeon);
  PrototypeStorage::Instance().dict_melting_stage_config.Remove(kVault);
  const ExpectedError error(fmt::format("Melting Stage Config not found! Id = {}", kVault));
  ASSERT_TRUE(GameManager::SetNextGameMode(GameModeType::TimeRushDungeon, kVault));
  ASSERT_TRUE(StepUntil([] { return GameRoot::CurrentModeType() == GameModeType::TimeRushDungeon; }));
  StepSeconds(10);
  EXPECT_FALSE(TimeRushDungeon::Instance().LevelStarted());
}

// The duels' own rules

TEST(OpponentLevels, EveryOtherLevelsPowerBuysOrSellsALevel) {
  StatLevelAsset levels;
  for (int level = 1; level <= 20; ++level) {
    const auto row = MakeRef<CharacterLevelStatsAsset>();
    row->Level = level;
    row->DeltaPower = 100;
    levels.LevelStats.push_back(row);
  }
  struct {
    int level, power, shift;
  } const cases[] = {{10, 250, 2}, {10, 300, 2}, {10, 50, 0}, {10, 0, 0}, {10, -250, -2}, {1, -250, 0}, {2, -50, 0}};
  for (const auto& each : cases) {
    EXPECT_EQ(LevelsForPower(levels, each.level, each.power), each.shift) << each.level << " " << each.power;
  }
}

class DuelTest : public ModeTest {};

TEST_F(DuelTest, AnOpponentThatTheServerDoesNotKnowIsAskedForAFewTimesAndThenTheDuelIsLeft) {
  PlayFor(GameModeType::PVPArena);
  const ExpectedError error("Get Character Detail failed!!");
  // The arena's panel marks the challenge under way; a duel left without a result must not keep it so.
  TD::obj.Set("ArenaChallengeInfo_InArena", 1);
  ASSERT_TRUE(GameManager::SetNextGameMode(GameModeType::PVPArena, kArena, 1234567, "ArenaStart,1"));
  ASSERT_TRUE(StepUntil([] { return GameRoot::CurrentModeType() == GameModeType::PVPArena; }));
  ASSERT_TRUE(AwaitCampaign());
  EXPECT_EQ(error.Count(), GameModePVPArena::Instance().opponentRequestTries);
  EXPECT_THAT(Reports(StageKind::Arena), testing::IsEmpty());
  EXPECT_FALSE(TD::obj.Contains("ArenaChallengeInfo_InArena"));
}

TEST_F(DuelTest, TheMatchedSlotsAdjustmentMovesTheOpponentsLevel) {
  PlayFor(GameModeType::PVPArena);
  const character_challenge_info& matches = *DataStorage::Instance().my_character_challenge_info;
  // Each level costs the power of every other level above, and gives that of every other level below.
  for (const auto& [slot, opponent, level] : {std::tuple{3, matches.match_id_3, 4}, {4, matches.match_id_4, 4}}) {
    ASSERT_TRUE(Enter(GameModeType::PVPArena, kArena, opponent, fmt::format("ArenaStart,{}", slot)));
    EXPECT_EQ(GameModePVPArena::Instance().Opponent()->Level().Level(), level) << slot;
    KillHero();
    ASSERT_TRUE(AwaitCampaign());
  }
}

// A card shows the rival's power with its slot's adjustment. The power is what the client reckons from the rival's
// stats, and the adjustment moves its level so that the fight comes near the card.
TEST_F(DuelTest, EachRivalsCardShowsThePowerThatItFightsWith) {
  PlayFor(GameModeType::PVPArena);
  Protocol_utility::ArenaGetMatch();
  ASSERT_EQ(AwaitReplies(), 0);
  const character_challenge_info& matches = *DataStorage::Instance().my_character_challenge_info;
  const std::array ids{matches.match_id_1, matches.match_id_2, matches.match_id_3, matches.match_id_4};
  for (int slot = 1; slot <= 4; ++slot) {
    SCOPED_TRACE(testing::Message() << "slot " << slot);
    const int id = ids[slot - 1];
    const Ref<character_info> rival = DataStorage::Instance().dict_character_info.Get(id);
    ASSERT_TRUE(rival);
    EXPECT_EQ(rival->battle_power, ReckonedPower(id));
    const int adjustment = UIFeatureArena::GetArenaChallengeAdjustBattlePower(id);
    const int shown = rival->battle_power + adjustment;
    ASSERT_TRUE(Enter(GameModeType::PVPArena, kArena, id, fmt::format("ArenaStart,{}", slot)));
    Player& opponent = *GameModePVPArena::Instance().Opponent();
    opponent.UpdatePower(true);
    EXPECT_LE(std::abs(opponent.Power() - shown), std::abs(adjustment) / 2) << "the card shows " << shown;
    KillHero();
    ASSERT_TRUE(AwaitCampaign());
  }
}

// Every rival of the arena, from the first four to the strongest, whom players of all strengths meet: each card's
// power is the one that the client reckons from its stats.
TEST_F(DuelTest, EveryRivalOfEachStrengthShowsThePowerOfItsStats) {
  PlayFor(GameModeType::PVPArena);
  std::map<int, std::string> checked;
  for (int power = 800; power <= 10000; power = power * 21 / 20) {
    server_->Arrange([power](server::Player me) {
      me.Info().battle_power = power;
      // A challenge counted: the rivals are due again.
      ++me.One<character_challenge_info>().challenge_counts;
    });
    Protocol_utility::ArenaGetMatch();
    ASSERT_EQ(AwaitReplies(), 0);
    const character_challenge_info& matches = *DataStorage::Instance().my_character_challenge_info;
    for (const int id : {matches.match_id_1, matches.match_id_2, matches.match_id_3, matches.match_id_4}) {
      if (checked.contains(id)) continue;
      Protocol_character::GetCharacterDetail(id);
      ASSERT_EQ(AwaitReplies(), 0);
      const Ref<character_info> rival = DataStorage::Instance().dict_character_info.Get(id);
      ASSERT_TRUE(rival) << id;
      checked[id] = rival->name;
      EXPECT_EQ(rival->battle_power, ReckonedPower(id)) << rival->name << " of level " << rival->level;
    }
  }
  EXPECT_GE(checked.size(), 30u);
}

// The ranking arena's challengers too: a card's power is the one that the client reckons from the stats it fights with,
// for every rival on the ladder, not only the five matched against a new player at its foot.
TEST_F(DuelTest, EachChallengersCardShowsThePowerOfItsStats) {
  PlayFor(GameModeType::LadderArena);
  Protocol_utility::PrestigeRefresh(0);
  ASSERT_EQ(AwaitReplies(), 0);
  DataStorage::Instance().dict_lb_prestige_info.Clear();
  Protocol_utility::PrestigeGetTop(0);
  ASSERT_EQ(AwaitReplies(), 0);
  std::vector<int> rivals;
  for (const Ref<lb_prestige_info>& row : DataStorage::Instance().dict_lb_prestige_info) {
    if (row->character_id != DataStorage::Instance().my_character_info->id) rivals.push_back(row->character_id);
  }
  ASSERT_EQ(rivals.size(), 12u);
  for (const int id : rivals) {
    Protocol_character::GetCharacterDetail(id);
    ASSERT_EQ(AwaitReplies(), 0);
    const Ref<character_info> challenger = DataStorage::Instance().dict_character_info.Get(id);
    ASSERT_TRUE(challenger) << id;
    EXPECT_EQ(challenger->battle_power, ReckonedPower(id)) << challenger->name;
  }
}

// The server's other sample characters, whom a new player meets as friends, friend applicants, the members of the
// computer's guilds and those who apply to the player's guild: each card's power is the one of its stats.
TEST_F(DuelTest, EverySampleCharactersCardShowsThePowerOfItsStats) {
  PlayFor(GameModeType::GuildRaid);
  Protocol_utility::FriendGetMyFriends();
  Protocol_gm::GMAskGuildApplication(10);
  Protocol_utility::FriendSearch("", 1, 50);
  ASSERT_EQ(AwaitReplies(), 0);
  const int me = DataStorage::Instance().my_character_info->id;
  std::vector<Ref<character_info>> cards;
  for (const Ref<character_info>& card : DataStorage::Instance().dict_character_info) {
    if (card->id != me) cards.push_back(card);
  }
  // As a tap on a card asks.
  for (const Ref<character_info>& card : cards) Protocol_character::GetCharacterDetail(card->id);
  ASSERT_EQ(AwaitReplies(), 0);
  for (const Ref<character_info>& card : cards) {
    EXPECT_EQ(card->battle_power, ReckonedPower(card->id)) << card->name << ", level " << card->level;
  }
  EXPECT_GE(cards.size(), 3u + 12u + 10u);
}

TEST_F(DuelTest, ADuelThatIsNotTheRunningModeEndsNoOtherFight) {
  // A ladder duel left behind, still listening for kills with its player's side and no opponent, must not take a
  // kill in the campaign for its own win.
  PlayFor(GameModeType::LadderArena);
  ASSERT_TRUE(StepUntil([] { return !ActorManager::Instance().Monsters().empty(); }));
  int duelEnds = 0;
  NotifyMgr::AddListener(Events::GameEndBattle, [&](const GameBattleEventArgs& args) {
    if (args.GameMode == GameModeType::LadderArena) ++duelEnds;
  });
  GameModeLadderArena& ladder = GameModeLadderArena::Instance();
  ladder.StartGame();
  ladder.RegisterEvents();
  ladder.Teams()[0].push_back(ActorManager::Instance().player().Get());
  KillMonsters();
  EXPECT_EQ(duelEnds, 0);
  EXPECT_FALSE(ladder.LevelCompleted());
  ladder.UnRegisterEvents();
  ladder.SetEnable(false);
}

TEST_F(DuelTest, ADuelWhoseStartIsRefusedLeavesNoClockToEndALaterFight) {
  PlayFor(GameModeType::LadderArena);
  std::string& address = PrototypeStorage::Instance().dict_server_config.Get(ProtocolManager::server_id())->url;
  FaultyLink link(address, 0, {});
  const std::string working = std::exchange(address, link.Url());
  link.Plan("StartBattle", LinkFault::Refuse);
  int duelEnds = 0;
  NotifyMgr::AddListener(Events::GameEndBattle, [&](const GameBattleEventArgs& args) {
    if (args.GameMode == GameModeType::LadderArena) ++duelEnds;
  });
  Protocol_utility::PrestigeRefresh(0);
  ASSERT_EQ(AwaitReplies(), 0);
  ASSERT_TRUE(GameManager::SetNextGameMode(GameModeType::LadderArena, kLadder,
                                           DataStorage::Instance().my_character_prestige_info->match_id_1,
                                           "RankingArena"));
  ASSERT_TRUE(StepUntil([] { return GameRoot::CurrentModeType() == GameModeType::LadderArena; }));
  ASSERT_TRUE(AwaitCampaign());
  address = working;
  const float duelTime = GameModeLadderArena::Instance().BattleTimeTotal();
  EXPECT_FALSE(StepUntil([] { return false; }, duelTime + 5));
  EXPECT_EQ(duelEnds, 0);
  EXPECT_EQ(GameRoot::CurrentModeType(), GameModeType::Singleplay);
}

TEST_F(DuelTest, TheOpponentStartsStraightAheadOfThePlayer) {
  PlayFor(GameModeType::PVPArena);
  ASSERT_TRUE(GameManager::SetNextGameMode(GameModeType::PVPArena, kArena, Rival(), "ArenaStart,1"));
  GameModeArena& duel = GameModePVPArena::Instance();
  ASSERT_TRUE(StepUntil([&] { return GameRoot::CurrentModeType() == GameModeType::PVPArena && duel.Opponent(); }));
  const Vec3 ahead = duel.Opponent()->Position() - duel.Teams()[0].front()->Position();
  EXPECT_LT(std::abs(ahead.x), 1.0f);
  EXPECT_GT(std::abs(ahead.z), 3.0f);
  EXPECT_LT(std::abs(ahead.z), 5.5f);
}

TEST_F(DuelTest, TheArenasFirstStateSaysWhenItIsLeft) {
  PlayFor(GameModeType::PVPArena);
  GameModePVPArena& arena = GameModePVPArena::Instance();
  ASSERT_TRUE(GameManager::SetNextGameMode(GameModeType::PVPArena, kArena, Rival(), "ArenaStart,1"));
  ASSERT_TRUE(StepUntil([&] { return arena.animator()->CurrentState().name == "GameInit"; }));
  const Ref<AnimationBehaviour> init = arena.animator()->GetHook<AnimationBehaviour>();
  ASSERT_TRUE(init);
  int left = 0;
  init->eventStateExit.Add([&] { ++left; });
  ASSERT_TRUE(StepUntil([&] { return arena.LevelStarted(); }));
  EXPECT_EQ(left, 1);
  KillHero();
  ASSERT_TRUE(AwaitCampaign());
}

TEST_F(DuelTest, AWinHoldsStillThenSlowsForSetRealTimesAndGivesBackTheDuelsSpeed) {
  // Speed presses during the show, in real seconds after the last blow; the show keeps its own rates and times, and the
  // speed chosen meanwhile follows it.
  const struct {
    const char* name;
    std::vector<float> presses;
    float speedAfter;
  } cases[]{
      {"no press", {}, 2},
      {"a press in the freeze", {0.15f}, 1},
      {"a press in the slow motion", {1.5f}, 1},
      {"two presses, freeze and slow motion", {0.1f, 2}, 2},
  };
  PlayFor(GameModeType::PVPArena);
  int ends = 0;
  NotifyMgr::AddListener(Events::GamePvpArenaEnd, [&](int) { ++ends; });
  for (const auto& [name, presses, speedAfter] : cases) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(Enter(GameModeType::PVPArena, kArena, Rival(), "ArenaStart,1"));
    GameModeArena& duel = GameModePVPArena::Instance();
    if (duel.GetCurrentGameSpeed() != 2) duel.SetNextGameSpeed();
    ASSERT_EQ(Time::Scale(), 2);
    ends = 0;

    KillMonsters();
    // Real seconds spent at each time scale until the show lets go.
    std::map<float, float> spent;
    std::size_t pressed = 0;
    for (int frame = 0; (Time::Scale() == 0 || Time::Scale() == 0.1f) && frame < 150; ++frame) {
      for (; pressed < presses.size() && presses[pressed] <= static_cast<float>(frame) * kTestFrameSeconds; ++pressed) {
        duel.SetNextGameSpeed();
      }
      spent[Time::Scale()] += kTestFrameSeconds;
      StepFrames();
    }
    EXPECT_EQ(pressed, presses.size());
    ASSERT_EQ(Time::Scale(), speedAfter);
    EXPECT_THAT(spent, ElementsAre(testing::Key(0.0f), testing::Key(0.1f)));
    EXPECT_NEAR(spent[0], 0.3f, kTestFrameSeconds);
    EXPECT_NEAR(spent[0.1f], 2.5f, kTestFrameSeconds);
    EXPECT_EQ(ends, 0);
    // The end is told a real second later, at the speed chosen.
    ASSERT_TRUE(StepUntil([&] { return ends == 1; }, 3));
    EXPECT_EQ(Time::Scale(), speedAfter);
    ASSERT_TRUE(AwaitCampaign());
  }
}

TEST_F(DuelTest, BothSidesFallingAtOnceIsADrawThatTheKillDoesNotEnd) {
  PlayFor(GameModeType::PVPArena);
  ASSERT_TRUE(Enter(GameModeType::PVPArena, kArena, Rival(), "ArenaStart,1"));
  GameModeArena& duel = GameModePVPArena::Instance();
  for (const Handle<Character>& member : {duel.Teams()[0].front(), duel.Teams()[1].front()}) {
    member->Stats().GetVital(ActorStatType::Health)->SetCurrentValue(0);
  }
  EXPECT_TRUE(duel.CheckGameOver());
  EXPECT_EQ(duel.BattleResult(), BattleResultType::Draw);
  EXPECT_FALSE(duel.LevelCompleted());
}

}  // namespace
}  // namespace tavu
