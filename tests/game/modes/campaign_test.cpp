/*
 * Plays the campaign loop from end to end against the test server: groups are farmed, a boss is
 * met, the result is reported and the next level begins. Tests usually start with Play, move the
 * fight along with MeetBoss, KillMonsters or Hit, wait with the Await helpers, and then compare
 * the server's reports with the client's state. Server data is read or changed through Edit.
 * Connection faults are made by swapping the server's address in the shared prototype table, so it
 * has to be put back before the level can go on normally.
 */
#include "tests/support/game/campaign.h"
#include "game/events.h"

#include "data/data_storage.h"
#include "data/local_data.h"
#include "data/prototype_storage.h"
#include "data/special_notify.h"
#include "data/wire/item_type.h"
#include "engine/core/time.h"
#include "engine/engine.h"
#include "game/actors/actor.h"
#include "game/actors/actor_manager.h"
#include "game/buffs/buff_container.h"
#include "game/character/monster.h"
#include "game/character/player.h"
#include "game/character/stats/character_stats.h"
#include "game/modes/battle_manager.h"
#include "game/modes/game_root.h"
#include "game/modes/mode_switch.h"
#include "game/modes/stages/stage_manager.h"
#include "game/player/player_manager.h"
#include "net/protocol_manager.h"
#include "server/features/campaign/campaign.h"
#include "server/features/common/equipment.h"
#include "shell/game_debug.h"
#include "shell/level_loader.h"
#include "shell/notify_mgr.h"
#include "tests/support/data/stores.h"
#include "tests/support/engine/expected_error.h"
#include "tests/support/game/characters.h"
#include "tests/support/link/faulty_link.h"

namespace tavu {
namespace {

using testing::ElementsAre;

// Looked up afresh on every call, because a reply can put a new record in place of the old one.
// Copy a value out, as the tests do with gold, to compare it across a reply.
const character_info& Me() { return *DataStorage::Instance().my_character_info; }

// True once the current level has ended. Tests chain it with AwaitLevel, since the next level
// starts only later and a check made in between would see neither.
bool AwaitLevelEnd() {
  return StepUntil([] { return !GameModeSingleplay::Instance().GameStart(); });
}

// An empty extra text marks a farmed group and "isBoss" a boss fight, so a list of these matchers
// also checks the order in which battles were reported.
MATCHER_P2(IsReport, won, extra, "") { return arg.won == won && arg.extra_result == extra; }

/// Points the client at a port where nobody listens, so that every request fails and is retried, until mended.
class DeadLink {
 public:
  // The reference is bound to the shared table row first, and the exchange then saves the working
  // address while writing the dead one. This relies on address_ being declared before working_.
  DeadLink()
      : address_(PrototypeStorage::Instance().dict_server_config.Get(ProtocolManager::server_id())->url),
        working_(std::exchange(address_, "http://127.0.0.1:1/")) {}
  // Restores the address even when a failed ASSERT leaves the test early. After an explicit Mend
  // it merely writes the same address again.
  ~DeadLink() { Mend(); }
  void Mend() { address_ = working_; }

 private:
  std::string& address_;
  std::string working_;
};

/// The player's notices, counted; each goes away unanswered, which counts as a yes.
struct CountedNotices final : IRequestDialogs {
  bool CanShowDialogs() const override { return true; }
  bool IsGuidePlaying() const override { return false; }
  void LoadWaiting() override {}
  void CloseWaiting() override {}
  void ShowNotice(const std::string& /*text*/, const std::string& /*button*/,
                  std::function<void()> /*on_closed*/) override {
    ++shown;
  }

  int shown = 0;
};

class NewCharacter : public CampaignTest, public testing::WithParamInterface<int> {};

// Nothing is killed by hand here: the character has to win two groups and the boss by its own
// fighting within the limits. A change of balance can therefore break this test without any fault
// in the flow.
TEST_P(NewCharacter, FarmsAndBeatsTheFirstBossUnaided) {
  Play({}, GetParam());
  ASSERT_TRUE(StepUntil([this] { return Reports().size() == 2; }, 60));
  ASSERT_TRUE(MeetBoss());
  ASSERT_TRUE(StepUntil([] { return !Mode().GameStart(); }, 60) && AwaitLevel());
  EXPECT_THAT(Reports(), ElementsAre(IsReport(true, ""), IsReport(true, ""), IsReport(true, "isBoss")));
  EXPECT_EQ(Mode().CurrentStage->Id, kFirstStage + 1);
  EXPECT_GT(Me().level, 1);
}

INSTANTIATE_TEST_SUITE_P(CampaignTest, NewCharacter, testing::Values(1, 2, 3));

// The stage is set on the server before the level starts, and the hero is left to lose unaided.
// The limit is twice that of the winnable fight above.
TEST_F(CampaignTest, ANewCharacterIsNoMatchForTheFirstBigBoss) {
  Play([](server::Player me) { me.Info().stage = kFirstStage + 19; });
  ASSERT_TRUE(MeetBoss());
  ASSERT_TRUE(StepUntil([] { return !Mode().GameStart(); }, 120));
  EXPECT_THAT(Reports(), ElementsAre(IsReport(false, "isBoss")));
}

TEST_F(CampaignTest, EachClearedGroupIsAPaidWinAndTheKillQuestBlessesTheBossFight) {
  Play();
  const int gold = Me().gold;
  std::size_t groups = 0;
  // The number of groups isn't fixed: the loop runs until the kill quest is done and counts them,
  // and the count must equal the number of reports. Awaiting the replies in each round keeps one
  // report from overlapping the next.
  for (; !Mode().BuffQuestComplete; ++groups) {
    ASSERT_TRUE(AwaitWave());
    KillMonsters();
    ASSERT_EQ(AwaitReplies(), 0);
  }
  EXPECT_EQ(Reports().size(), groups);
  EXPECT_THAT(Reports(), testing::Each(IsReport(true, "")));
  EXPECT_GT(Me().gold, gold);
  EXPECT_EQ(Mode().KilledMonster(), Mode().CurrentStage->MonstersToKill);

  // The buff's id is read before the fight. It is on the hero once while the boss is there and
  // gone when the boss is dead, at which point the kill count also starts again from 0.
  const int blessing = Me().stage_buff;
  ASSERT_TRUE(MeetBoss());
  EXPECT_EQ(Hero().Buffs().GetBuffStack(blessing), 1);
  KillMonsters();
  EXPECT_EQ(Hero().Buffs().GetBuffStack(blessing), 0);
  EXPECT_EQ(Mode().KilledMonster(), 0);
}

// The stage is chosen so that the win crosses a map border: kFirstStage + 4 is played on
// Map_Meadow and kFirstStage + 5 on Map_Desert. The old scene must be unloaded as well as the new
// one loaded.
TEST_F(CampaignTest, ABossWinIsLoggedRewardedAndLeadsToTheNextMap) {
  Play([](server::Player me) {
    me.Info().stage = kFirstStage + 4;
    me.One<character_statistic_info>().cheat_level = 11;
  });
  ASSERT_TRUE(MeetBoss());
  // Added during the boss fight so that the log has a known entry to look for after it has gone to
  // the server and been parsed back.
  Hero().Buffs().AddBuff(101);
  KillMonsters();
  // Time stands still from the boss's death and runs at 1 again by the time the next level is up.
  EXPECT_EQ(Time::Scale(), 0);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_TRUE(DataStorage::Instance().my_temp_bag_info_arr.Find(&temp_bag_info::source, 2));
  Hit(Hero(), 1e9f);  // Too late to count.

  ASSERT_TRUE(AwaitLevelEnd() && AwaitLevel());
  ASSERT_THAT(Reports(), ElementsAre(IsReport(true, "isBoss")));
  const BattleLog log = BattleManager::ParseLog(Reports()[0].log);
  EXPECT_EQ(log.StageId, kFirstStage + 4);
  EXPECT_TRUE(log.IsBoss);
  EXPECT_TRUE(std::ranges::any_of(log.ResultLogs, [](const BattleActionLog& action) {
    return action.ActionType == BattleActionType::AddBuff && action.BuffData.Id == 101 && action.Target.Id == Me().id;
  }));

  EXPECT_EQ(Mode().CurrentStage->Id, kFirstStage + 5);
  EXPECT_TRUE(LevelLoader::Instance().IsSceneLoaded("Map_Desert"));
  EXPECT_FALSE(LevelLoader::Instance().IsSceneLoaded("Map_Meadow"));
  EXPECT_EQ(Time::Scale(), 1);
  EXPECT_TRUE(AwaitWave());
}

TEST_F(CampaignTest, ADropIsSoldWhenItsQualityIsMarkedOrTheBagIsFull) {
  Play();
  (*server_)->Edit([](server::Request& request) {
    const server::Player me = request.Character(request.CharacterIds()[0]);
    const int loot = request.tables.dict_stage_config.Get(kFirstStage)->equip_loot;
    // Ties the two signs of a sale together: the gold must be unchanged exactly when DropEquipment
    // says the piece was kept.
    const auto isSold = [&] {
      const int gold = me.Info().gold;
      const bool kept = server::DropEquipment(request, me, loot, "normal_time");
      EXPECT_EQ(kept, me.Info().gold == gold);
      return !kept;
    };
    const auto markAll = [&](int flag) {
      auto& marks = me.One<character_setting_info>();
      marks.sell_rare_1 = marks.sell_rare_2 = marks.sell_rare_3 = marks.sell_rare_4 = marks.sell_rare_5 = flag;
    };
    markAll(1);
    EXPECT_TRUE(isSold());
    markAll(0);
    EXPECT_FALSE(isSold());
    // No quality is marked any more, so this sale can come only from the bag having a single slot.
    me.One<character_statistic_info>().bagslot_num = 1;
    EXPECT_TRUE(isSold());
  });
}

// A true boss may drop a Mythic piece, which no auto-sell mark names: it is kept, or sold only when the bag is full.
TEST_F(CampaignTest, ABossesMythicDropIsKeptWhateverIsMarkedForSale) {
  Play();
  (*server_)->Edit([](server::Request& request) {
    const server::Player me = request.Character(request.CharacterIds()[0]);
    const int loot = request.tables.dict_boss_config.Get(kFirstStage + 4)->equip_loot;
    // If both rows named the same loot, the draws below would say nothing about what a boss drops.
    ASSERT_NE(loot, request.tables.dict_stage_config.Get(kFirstStage + 4)->equip_loot);
    auto& marks = me.One<character_setting_info>();
    marks.sell_rare_1 = marks.sell_rare_2 = marks.sell_rare_3 = marks.sell_rare_4 = marks.sell_rare_5 = 1;
    me.One<character_statistic_info>().bagslot_num = 1000;
    // Counts the Mythic equipment the character holds. The null check passes over pieces whose
    // item id has no row in the table.
    const auto mythics = [&] {
      int count = 0;
      for (const Ref<item_info>& piece : me.Rows<item_info>()) {
        const Ref<item_config> item = request.tables.dict_item_config.Get(piece->item_id);
        count += item && item->item_type == ENUM_ITEM_TYPE_EQUIP && item->rare == server::kMythic;
      }
      return count;
    };
    const int before = mythics();
    int kept = 0;
    for (int draw = 0; draw < 2000; ++draw) kept += server::DropEquipment(request, me, loot, "normal_time");
    EXPECT_GT(kept, 0);
    // All five marks are set, so whatever is kept must be Mythic: the number of Mythic pieces
    // grows by exactly the number of kept draws.
    EXPECT_EQ(mythics() - before, kept);

    me.One<character_statistic_info>().bagslot_num = 1;
    for (int draw = 0; draw < 500; ++draw) EXPECT_FALSE(server::DropEquipment(request, me, loot, "normal_time"));
  });
}

// Play is left out on purpose, as it would bring a character. The level for the test player is set
// before EnterGame and is back at 0 once the campaign level has started.
TEST_F(CampaignTest, WithNobodyLoggedInTheRootStartsALevelWithATestPlayer) {
  RegisterEngine();
  LoadGameContent();
  GameRoot::Instance().testPlayerLevel = 7;
  GameManager::EnterGame();
  ASSERT_TRUE(StepUntil([] { return PlayerManager::Instance() && Mode().LevelStarted(); }));
  EXPECT_EQ(GameRoot::Instance().testPlayerLevel, 0);
  EXPECT_TRUE(AwaitWave());
}

// The boss defeat is reported with an empty log and leaves the stage as it was. In the second part
// the hero falls while the group's report is still unanswered; the count of 2 is that loss plus
// the group's win, so a defeat while farming sends no report of its own.
TEST_F(CampaignTest, ALoserRisesAndFarmsOnEvenIfTheDefeatCameDuringAReport) {
  Play();
  ASSERT_TRUE(MeetBoss());
  Hit(Hero(), 1e9f);
  ASSERT_TRUE(AwaitLevelEnd() && AwaitLevel() && AwaitWave());
  EXPECT_FALSE(Hero().IsDead());
  EXPECT_EQ(Mode().CurrentStage->Id, kFirstStage);
  ASSERT_THAT(Reports(), ElementsAre(IsReport(false, "isBoss")));
  EXPECT_EQ(Reports()[0].log, "");

  KillMonsters();
  Hit(Hero(), 1e9f);
  ASSERT_TRUE(AwaitLevelEnd() && AwaitLevel());
  EXPECT_FALSE(Hero().IsDead());
  EXPECT_EQ(Reports().size(), 2u);
}

TEST_F(CampaignTest, AClearedGroupHealsThePlayerAndTheNextWaitsForBothSpawnSwitches) {
  Play();
  ASSERT_TRUE(AwaitWave());
  const auto alive = [] {
    return std::ranges::any_of(ActorManager::Instance().Monsters(), [](const auto& each) { return !each->IsDead(); });
  };
  const Ref<ActorVital> health = Hero().Stats().GetVital(ActorStatType::Health);
  // Spawning goes off before the group dies, or the next wave could hurt the hero while the
  // healing is measured.
  GameDebug::IsSpawnEnenmy = false;
  KillMonsters();
  // From half health the hero is above half but not yet full after 0.5 seconds, and full after
  // 1.5, so the healing is gradual.
  health->SetCurrentValue(health->StatValue() / 2);
  StepSeconds(0.5f);
  EXPECT_GT(health->CurrentValue(), health->StatValue() / 2);
  EXPECT_LT(health->CurrentValue(), health->StatValue());
  StepSeconds(1);
  EXPECT_EQ(health->CurrentValue(), health->StatValue());
  EXPECT_FALSE(alive());

  // The switches are tried one at a time: with the debug switch on and the mode's own off, no
  // monster comes.
  GameDebug::IsSpawnEnenmy = true;
  Mode().SetSpawnEnemy(false);
  StepSeconds(2);
  EXPECT_FALSE(alive());
  Mode().SetSpawnEnemy(true);
  EXPECT_TRUE(AwaitWave());
}

TEST_F(CampaignTest, AFriendsDeathIsNoMonsterLess) {
  Play();
  ASSERT_TRUE(AwaitWave());
  ActorManager& actors = ActorManager::Instance();
  // As many friends die as there are monsters. In a group of 3, three friendly deaths and one real
  // kill leave 2 monsters alive, so a report here would mean that friends were counted.
  for (std::size_t count = actors.Monsters().size(); count > 0; --count) {
    const Ref<Character> summon = actors.CreateMonster(107, false, Alignment::Player)->Chara();
    actors.AddPet(summon);
    summon->Die(nullptr, true);
  }
  Hit(*actors.Monsters().front(), 1e9f);
  AwaitReplies();
  EXPECT_THAT(Reports(), testing::IsEmpty());
  actors.RemovePets();
  StepFrames(2);
}

TEST_F(CampaignTest, AMissingBossLeavesThePlayerFarming) {
  Play();
  ASSERT_TRUE(AwaitWave());
  Mode().CurrentStage->BossId = 7;
  // Has to exist before MeetBoss, since the error is raised during that call. The same order holds
  // for the other expected errors below.
  const ExpectedError error("Boss Create Failed! Id = 7");
  EXPECT_FALSE(MeetBoss());
  ASSERT_TRUE(AwaitWave());
  KillMonsters();
  AwaitReplies();
  // The failed call costs nothing: the one report is the next group's win, with no lost boss fight
  // before it.
  EXPECT_THAT(Reports(), ElementsAre(IsReport(true, "")));
}

TEST_F(CampaignTest, TheBossCannotBeCalledBeforeTheLevelIsSetUp) {
  Play();
  Mode().GameEnd();
  // This stops in the gap where the game has started but the level isn't ready. A FightBoss made
  // there is dropped, not kept for later, so an ordinary wave follows.
  ASSERT_TRUE(StepUntil([] { return Mode().GameStart(); }));
  Mode().FightBoss();
  EXPECT_TRUE(AwaitLevel() && AwaitWave());
  EXPECT_FALSE(Mode().IsFightBoss());
}

TEST_F(CampaignTest, ARefusedReportStillEndsTheLevel) {
  Play();
  (*server_)->Edit([](server::Request& request) { request.Character(request.CharacterIds()[0]).Info().reborn = 1; });
  // The server's record was changed behind the client's back, so the boss's report comes back with
  // an error. The level ends all the same and the same stage is played again, because the win
  // wasn't granted.
  ASSERT_TRUE(MeetBoss());
  KillMonsters();
  EXPECT_NE(AwaitReplies(), 0);
  ASSERT_TRUE(AwaitLevelEnd() && AwaitLevel());
  EXPECT_EQ(Mode().CurrentStage->Id, kFirstStage);
  EXPECT_EQ(Reports().size(), 1u);
}

TEST_F(CampaignTest, ALevelWaitsOutADroppedConnectionEndsItsShowOnTheAwardAndIsReportedOnce) {
  Play();
  ASSERT_TRUE(MeetBoss());
  // Clears replies still under way, so that the boss's report is the one that meets the dead link.
  AwaitReplies();
  std::vector<bool> showEnds;  // Whether the boss's award had come.
  std::vector<GameModeBase*> completed;
  NotifyMgr::AddListener(Events::GameLevelComplete,
                         [&](Handle<GameModeBase> mode) { completed.push_back(mode.Get()); });
  // Looks for the award at the very moment of the event; checking after the level would not show
  // which of the two came first.
  NotifyMgr::AddListener(Events::GameLevelCompleteShowEnd, [&] {
    showEnds.push_back(DataStorage::Instance().my_temp_bag_info_arr.Find(&temp_bag_info::source, 2) ? true : false);
  });
  const ExpectedError error("EndBattle failed");
  DeadLink link;
  KillMonsters();
  // Nothing reaches the server in this time, so there is no report, and the level neither ends nor
  // finishes its show.
  StepSeconds(8);
  EXPECT_TRUE(Mode().GameStart());
  EXPECT_THAT(Reports(), testing::IsEmpty());
  EXPECT_THAT(showEnds, testing::IsEmpty());

  link.Mend();
  ASSERT_TRUE(AwaitLevelEnd() && AwaitLevel());
  EXPECT_EQ(Reports().size(), 1u);
  EXPECT_THAT(showEnds, ElementsAre(true));
  EXPECT_THAT(completed, ElementsAre(static_cast<GameModeBase*>(&Mode())));
  EXPECT_EQ(Mode().CurrentStage->Id, kFirstStage + 1);
}

// The call for the boss is remembered while the group's report is being retried. Once the link is
// mended the boss comes without a second call, and the reports arrive in the order of the fights.
TEST_F(CampaignTest, ABossCalledBeforeAGroupsReportIsAnsweredComesWithTheAnswerAndItsWinCounts) {
  Play();
  ASSERT_TRUE(AwaitWave());
  const ExpectedError error("EndBattle failed");
  DeadLink link;
  KillMonsters();
  StepSeconds(1);
  Mode().FightBoss();
  StepSeconds(4);
  EXPECT_FALSE(Mode().IsFightBoss());

  link.Mend();
  ASSERT_TRUE(StepUntil([] { return Mode().IsFightBoss() && Mode().AIActive; }));
  KillMonsters();
  ASSERT_TRUE(AwaitLevelEnd() && AwaitLevel());
  EXPECT_THAT(Reports(), ElementsAre(IsReport(true, ""), IsReport(true, "isBoss")));
  EXPECT_EQ(Mode().CurrentStage->Id, kFirstStage + 1);
}

// A cut reply is the server's own: the report has been carried out, and is sent again all the same.
TEST_F(CampaignTest, ReportsWhoseRepliesAreCutAreCarriedOutOnce) {
  Play();
  ASSERT_TRUE(AwaitWave());
  std::string& address = PrototypeStorage::Instance().dict_server_config.Get(ProtocolManager::server_id())->url;
  // The faulty link takes the real address before its own is written to the table. The other way
  // round it would pass requests on to itself.
  FaultyLink link(address, 0, {});
  const std::string working = std::exchange(address, link.Url());
  const ExpectedError error("EndBattle failed:Damaged reply");
  link.Plan("EndBattle", LinkFault::Cut);
  KillMonsters();
  ASSERT_EQ(AwaitReplies(), 0);
  ASSERT_TRUE(MeetBoss());
  link.Plan("EndBattle", LinkFault::Garble);
  KillMonsters();
  ASSERT_TRUE(AwaitLevelEnd() && AwaitLevel());
  address = working;

  // One error for the cut reply and one for the garbled one: each report was sent again once, yet
  // the server lists each battle a single time.
  EXPECT_EQ(error.Count(), 2);
  EXPECT_THAT(Reports(), ElementsAre(IsReport(true, ""), IsReport(true, "isBoss")));
  EXPECT_EQ(Mode().CurrentStage->Id, kFirstStage + 1);
  int gold = 0;
  (*server_)->Edit([&](server::Request& request) { gold = request.Character(Me().id).Info().gold; });
  // The client must end up with the gold the server holds, although the first answer to each
  // report was lost.
  EXPECT_EQ(Me().gold, gold);
}

// The player is asked nine times; the tenth damaged reply fails the report as a lost one, and the level goes on from
// where the server has the character.
TEST_F(CampaignTest, AReportWhoseReplyStaysDamagedFailsAndTheLevelGoesOnFromTheServersStage) {
  constexpr int kReplies = 10;
  Play();
  ASSERT_TRUE(AwaitWave());
  const auto notices = MakeRef<CountedNotices>();
  ProtocolManager::SetDialogs(notices);
  std::string& address = PrototypeStorage::Instance().dict_server_config.Get(ProtocolManager::server_id())->url;
  FaultyLink link(address, 0, {});
  const std::string working = std::exchange(address, link.Url());
  const ExpectedError retried("EndBattle failed:Damaged reply");
  const ExpectedError result("PHP Result:");
  const ExpectedError description("EndBattle Args:");
  // Ten faults are lined up because each attempt uses one: nine retries follow the first damaged
  // reply, and the tenth gives up.
  for (int reply = 0; reply < kReplies; ++reply) link.Plan("EndBattle", LinkFault::Garble);
  KillMonsters();
  StepSeconds(1);
  Mode().FightBoss();
  ASSERT_TRUE(StepUntil([] { return Mode().IsFightBoss() && Mode().AIActive; }));
  EXPECT_EQ(notices->shown, kReplies);
  // The boss's report too: the level still ends.
  for (int reply = 0; reply < kReplies; ++reply) link.Plan("EndBattle", LinkFault::Garble);
  // Holds on to the old record, to tell a replaced record from one that was changed in place.
  const Ref<character_info> before = DataStorage::Instance().my_character_info;
  // What quests and unlocks that follow the stage listen to.
  struct Follower : Tracked {
  } follower;
  int stageNotices = 0;
  Messenger::AddListener(SpecialNotify::NotifyNameOf("character_info", "stage"), &follower, [&] { ++stageNotices; });
  KillMonsters();
  ASSERT_TRUE(AwaitLevelEnd() && AwaitLevel());
  // The listener is registered under the address of a local object and writes to a local counter,
  // so it has to go before either does.
  NotifyMgr::RemoveListeners(&follower);
  address = working;
  ProtocolManager::SetDialogs(nullptr);

  EXPECT_EQ(notices->shown, 2 * kReplies);
  // Giving up isn't logged as a retry: two reports with 10 damaged replies each show 20 notices
  // but only 2 * 9 = 18 of these errors.
  EXPECT_EQ(retried.Count(), 2 * (kReplies - 1));
  // Each was carried out once, though its answer never came.
  EXPECT_THAT(Reports(), ElementsAre(IsReport(true, ""), IsReport(true, "isBoss")));
  int stage = 0;
  (*server_)->Edit([&](server::Request& request) { stage = request.Character(Me().id).Info().stage; });
  EXPECT_EQ(stage, kFirstStage + 1);
  // No EndBattle answer told the client about the new stage, so it must have got it from the
  // server in another way. The client's record and the level played both have to match, and the
  // change is announced once.
  EXPECT_EQ(Mode().CurrentStage->Id, stage);
  EXPECT_EQ(Me().stage, stage);
  EXPECT_EQ(stageNotices, 1);
  // A new record, as a reply brings: whoever holds the old one keeps what it said.
  EXPECT_EQ(before->stage, kFirstStage);
}

TEST_F(CampaignTest, AReportWhoseAnswerCantBeHandledStillEndsItsBattle) {
  Play();
  ASSERT_TRUE(AwaitWave());
  bool failed = false;
  Messenger::AddListener("Server_EndBattle", [&](int /*code*/) {
    // The exchange returns the old flag, so the listener throws on the first answer and lets later
    // ones through. The flag also proves that the fault really happened.
    if (!std::exchange(failed, true)) throw std::runtime_error("a listener's fault");
  });
  // Nor can the answer to the stage's read that follows.
  bool rereadFailed = false;
  Messenger::AddListener("Server_GetCharacterDetail", [&](int /*code*/) {
    if (!std::exchange(rereadFailed, true)) throw std::runtime_error("a listener's fault");
  });
  const ExpectedError result("PHP Result:");
  const ExpectedError description("EndBattle Args:");
  const ExpectedError rereadDescription("GetCharacterDetail Args:");
  KillMonsters();
  StepSeconds(1);
  Mode().FightBoss();
  // The boss was asked for while the group's battle was being reported, so its coming shows that
  // the battle was closed in spite of both exceptions.
  EXPECT_TRUE(StepUntil([] { return Mode().IsFightBoss() && Mode().AIActive; }));
  EXPECT_TRUE(failed);
  EXPECT_TRUE(rereadFailed);
}

TEST_F(CampaignTest, APauseHoldsTheFightTheTimerAndTheTravel) {
  Play();
  // Shortened before the boss is met, so that the time limit is reached within a short test.
  PrototypeStorage::Instance().s_battle_setting->boss_fury_time = 3;
  int timeOuts = 0;
  NotifyMgr::AddListener(Events::GameBattleTimeOver, [&] { ++timeOuts; });
  ASSERT_TRUE(MeetBoss());
  Mode().StartBattleTimer();
  Mode().GamePause();
  const float health = CurrentHealth(*Mode().Boss);
  StepSeconds(6);
  // Six seconds are twice the limit, so a timer that ran on during the pause would show here.
  EXPECT_EQ(Mode().BattleTime, 0);
  EXPECT_EQ(CurrentHealth(*Mode().Boss), health);

  Mode().GameResume();
  ASSERT_TRUE(StepUntil([&] { return timeOuts == 1; }));
  // The time is over on the first tick past the limit: 1, 2 and 3 are still within it, 4 isn't.
  EXPECT_EQ(Mode().BattleTime, 4);

  KillMonsters();
  // The second pause comes after the boss's death and holds the travel instead of the fight; the
  // level is still there 8 seconds later.
  Mode().GamePause();
  StepSeconds(8);
  EXPECT_TRUE(Mode().GameStart());
  Mode().GameResume();
  EXPECT_TRUE(AwaitLevelEnd() && AwaitLevel());
  EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(CampaignTest, TheSpeedStepIsSavedForTheModeAndCharacter) {
  Play();
  const std::string key = fmt::format("Singleplay_Speed_{}", Me().id);
  // The speed goes round between two steps, 1 to 2 and back to 1. Each step is stored at once
  // under a key made of the mode and the character's id, such as Singleplay_Speed_5 for id 5.
  for (const int step : {2, 1, 2}) {
    Mode().SetNextGameSpeed();
    EXPECT_EQ(Time::Scale(), step);
    EXPECT_EQ(LD::GetInt(key), step);
  }
}

TEST_F(CampaignTest, AChallengeOfAnotherLevelTravelsStraightIntoItsBossFight) {
  Play();
  StageManager::Instance().ChallengeBoss(GameModeType::Singleplay, 3);
  ASSERT_TRUE(StepUntil([] { return Mode().IsFightBoss() && Mode().AIActive; }));
  // Levels are counted from 1 here, so level 3 is the stage kFirstStage + 2. LevelStarted stays
  // false because the fight begins without farming first.
  EXPECT_EQ(Mode().Boss->BossId, kFirstStage + 2);
  EXPECT_FALSE(Mode().LevelStarted());
}

// Request 1 is taken up at once, 2 waits, and 3 takes its place, so 1 and 3 are announced. Every
// call returns true, even the one that is dropped later.
TEST_F(CampaignTest, OnlyTheLastRequestMadeBetweenLevelsIsCarriedOut) {
  Play();
  std::vector<int> requested;
  NotifyMgr::AddListener(Events::GameSetNextMode,
                         [&](int, int stageId) { requested.push_back(stageId - kFirstStage); });
  for (const int stage : {1, 2, 3}) {
    EXPECT_TRUE(GameManager::SetNextGameMode(GameModeType::Singleplay, kFirstStage + stage));
  }
  ASSERT_TRUE(StepUntil([] { return Mode().LevelStarted() && Mode().CurrentStage->Id == kFirstStage + 3; }));
  EXPECT_THAT(requested, ElementsAre(1, 3));
}

// The campaign that plays in place of a stage that isn't there reports as the campaign does, with no rival or text of
// the fight that was asked for.
TEST_F(CampaignTest, AFightOnAStageThatIsNotThereGivesWayToTheCampaignWithoutItsRival) {
  Play();
  constexpr int kNoStage = 7;
  int levels = 0;
  NotifyMgr::AddListener(Events::GameLevelStart, [&levels] { ++levels; });
  EXPECT_TRUE(GameManager::SetNextGameMode(GameModeType::PVPArena, kNoStage, 42, "rival"));
  // LevelStarted alone could still be true for the level that Play began, so the wait also needs a
  // start counted after the request.
  ASSERT_TRUE(StepUntil([&levels] { return levels > 0 && Mode().LevelStarted(); }));
  EXPECT_EQ(GameRoot::CurrentModeType(), GameModeType::Singleplay);
  // The request brought 42 and "rival"; if they stayed behind, the campaign's own reports could
  // carry them.
  EXPECT_EQ(BattleManager::Instance().OpponentId, 0);
  EXPECT_EQ(BattleManager::Instance().ArgString, "");
  EXPECT_FALSE(GameManager::FightOnItsWay());
  ASSERT_TRUE(StepUntil([this] { return !Reports().empty(); }, 60));
  EXPECT_THAT(Reports(), ElementsAre(IsReport(true, "")));
  EXPECT_THAT(Refusals(), testing::IsEmpty());
}

// The test plays both sides by broadcasting the request and the server's answer itself. No level
// starts in the 15 seconds between them, and the answer with code 0 lets the next one begin.
TEST_F(CampaignTest, ARebirthHoldsTheNextLevelUntilTheServerAnswers) {
  Play();
  ASSERT_TRUE(AwaitWave());
  NotifyMgr::Broadcast(Events::UIReborn);
  StepSeconds(15);
  EXPECT_FALSE(Mode().LevelStarted());
  NotifyMgr::Broadcast(Events::ServerReborn, 0);
  EXPECT_TRUE(AwaitLevel() && AwaitWave());
  EXPECT_THAT(Reports(), testing::IsEmpty());
}

TEST_F(CampaignTest, SigningOutStopsEveryModeAndReportsNothing) {
  Play();
  // Puts another mode into the slot and keeps the returned guard for the whole test. That mode is
  // then switched on by hand, so that something besides the current mode is running when the
  // player signs out.
  const GameRoot::ModeRestore ownMode = GameRoot::ReplaceMode(GameModeType::GuildWar, "GameModeDevilSpace");
  const Handle<GameModeBase> outsideTheTable = GameRoot::ModeInSlot(GameModeType::GuildWar);
  outsideTheTable->Object().SetActive(true);
  ASSERT_TRUE(MeetBoss());
  KillMonsters();
  // The boss's report is settled before signing out, so the final count of 1 shows that nothing
  // was sent afterwards.
  AwaitReplies();

  NotifyMgr::Broadcast(Events::UISignOut);
  StepSeconds(5);
  EXPECT_FALSE(outsideTheTable->Object().ActiveSelf());
  EXPECT_FALSE(GameRoot::CurrentGameMode());
  EXPECT_FALSE(LevelLoader::Instance().IsSceneLoaded("Map_Meadow"));
  EXPECT_EQ(Time::Scale(), 1);
  EXPECT_EQ(Reports().size(), 1u);
}

}  // namespace
}  // namespace tavu
