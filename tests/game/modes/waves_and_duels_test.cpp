#include <gmock/gmock.h>

#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "data/temp_data.h"
#include "game/actors/actor_manager.h"
#include "game/character/monster.h"
#include "game/character/player.h"
#include "game/character/stats/character_stats.h"
#include "game/character/stats/stat_level_database.h"
#include "game/modes/game_mode_arena.h"
#include "game/modes/game_mode_guild_raid.h"
#include "game/modes/game_mode_time_rush.h"
#include "game/modes/stages/stage_database.h"
#include "shell/job.h"
#include "shell/notify_mgr.h"
#include "tests/support/engine/expected_error.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/characters.h"
#include "tests/support/game/modes.h"

namespace tavu {
namespace {

using testing::ElementsAre;
using testing::SizeIs;

constexpr int kRaid = 601001, kVault = 1101001, kArena = 401001, kLadder = 1001001, kGuildWar = 1301001;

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
  /// With the arguments that each opener passes.
  static bool EnterAs(const Case& each) {
    switch (each.mode) {
      case GameModeType::PVPArena:
        return Enter(each.mode, each.stage, Rival(), "ArenaStart,1");
      case GameModeType::LadderArena:
        return Enter(each.mode, each.stage, Rival(), "RankingArena");
      case GameModeType::GuildWar:
        return Enter(each.mode, each.stage, Rival(), fmt::format("3|{}", Rival()));
      default:
        return Enter(each.mode, each.stage);
    }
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

  void CountTimeOuts() {
    NotifyMgr::AddListener("game_battle_time_over", [this] { ++timeOuts_; });
    NotifyMgr::AddListener("game_stage_time_over", [this] { ++stageTimeOuts_; });
  }

  /// Plays the mode to the case's ending, and checks its one report.
  void PlayToTheEnd(const Case& each, int round) {
    ASSERT_TRUE(EnterAs(each)) << "round " << round;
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
  Play();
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

}  // namespace
}  // namespace tavu
