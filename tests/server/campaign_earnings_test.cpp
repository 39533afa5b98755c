#include "data/data_manager.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "engine/core/reflect.h"
#include "engine/core/time.h"
#include "protocol/requests.h"
#include "server/core/request.h"
#include "tests/support/engine/frames.h"
#include "tests/support/server/live_server.h"

namespace tavu {
namespace {

using server::ErrorCode;
using server::Player;

constexpr int kSweepTicket = 390001;
constexpr int kChallengeAheadBuff = 22;

/// An absence waiting for its campaign battle, as older builds saved it: the time, and the stage and a minute's pay of
/// then, or no stage.
struct pending_offline_award : Record {
  TAVU_REFLECTED(pending_offline_award);
  int seconds = 0;
  int stage = 0;
  int exp = 0;
  int gold = 0;
};
TAVU_REFLECT(pending_offline_award, void, seconds, stage, exp, gold);

ErrorCode Outcome() { return static_cast<ErrorCode>(AwaitReplies()); }
DataStorage& Mine() { return DataStorage::Instance(); }

int Tickets() {
  const auto ticket = Mine().my_item_info_arr.Find(&item_info::item_id, kSweepTicket);
  return ticket ? ticket->amount : 0;
}

class CampaignEarnings : public testing::Test {
 protected:
  void SetUp() override {
    server_.EnterNewCharacter();
    Protocol_gm::GMJumpStage(101012);
    ASSERT_EQ(AwaitReplies(), 0);
  }

  LiveServer server_;
};

TEST_F(CampaignEarnings, SweepsOnlyClearedStagesAndTakesATicketEach) {
  Protocol_character::FarmBoss(101005, 1);
  EXPECT_EQ(Outcome(), ErrorCode::NotEnough);

  server_.Arrange([](Player me) { me.Give(kSweepTicket, 3); });
  const int gold = Mine().my_character_info->gold;
  Protocol_character::FarmBoss(101005, 2);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Tickets(), 1);
  EXPECT_GT(Mine().my_character_info->gold, gold);
  EXPECT_FALSE(Mine().my_temp_bag_info_arr.empty());

  for (const int standing : {101012, 101015}) {  // The current stage and one ahead.
    Protocol_character::FarmBoss(standing, 1);
    EXPECT_NE(AwaitReplies(), 0) << standing;
  }
  Protocol_character::FarmBoss(101005, 0);
  EXPECT_NE(AwaitReplies(), 0);
  EXPECT_EQ(Tickets(), 1);

  // Back behind the furthest stage reached, whose boss still stands: the stage panel offers its sweep, but only the
  // stages before it are cleared.
  server_.Arrange([](Player me) {
    me.Info().stage = 101008;
    me.Info().progress = 8;
  });
  Protocol_character::FarmBoss(101012, 1);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);
  EXPECT_EQ(Tickets(), 1);
  Protocol_character::FarmBoss(101011, 1);
  EXPECT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(Tickets(), 0);
}

// A quick battle brings the stage card's figure for each of its minutes: the base time, and a minute more for each
// quick battle before it.
TEST_F(CampaignEarnings, TheFirstQuickBattleIsFreeAndOpensTheBossesAhead) {
  const Ref<stage_config> stage = PrototypeStorage::Instance().dict_stage_config.Get(101012);
  ASSERT_TRUE(stage);
  const int base = PrototypeStorage::Instance().s_battle_setting->quick_battle_base_time;
  server_.Arrange([](Player me) { me.SetLevel(6); });  // where quick battles open
  int gold = Mine().my_character_info->gold;
  Protocol_character::QuickBattle();
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Mine().my_character_info->gold - gold, base * stage->gold);
  EXPECT_EQ(Mine().my_character_statistic_info->quick_battle_count, 1);
  const auto buff = Mine().my_buff_info_arr.Find(&buff_info::buff_id, kChallengeAheadBuff);
  ASSERT_TRUE(buff);
  EXPECT_FALSE(buff->end_time.empty());

  server_.Arrange([](Player me) { me.Info().diamond = 0; });
  Protocol_character::QuickBattle();
  EXPECT_EQ(Outcome(), ErrorCode::NotEnough);
  server_.Arrange([](Player me) { me.Info().diamond = 100; });
  gold = Mine().my_character_info->gold;
  Protocol_character::QuickBattle();
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Mine().my_character_info->gold - gold, (base + 1) * stage->gold);
  EXPECT_EQ(Mine().my_character_info->diamond, 80);
  EXPECT_EQ(Mine().my_character_statistic_info->quick_battle_count, 2);
}

TEST_F(CampaignEarnings, AnAbsencePaysOutWithTheNextCampaignBattle) {
  server_.Arrange([](Player me) { me.Info().last_online = "2000-01-01 00:00:00"; });
  EXPECT_TRUE(!Mine().my_battle_offline_info || Mine().my_battle_offline_info->offline_time == 0);
  Protocol_character::EndBattle(101012, 1, 0, "", "");
  ASSERT_EQ(AwaitReplies(), 0);
  const battle_offline_info& award = *Mine().my_battle_offline_info;
  EXPECT_EQ(award.offline_time, 12 * 3600);  // At most half a day counts.
  EXPECT_GT(award.gold, 0);
  EXPECT_GT(award.exp, 0);

  Protocol_gm::GMGetOfflineAward(59);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Mine().my_battle_offline_info->offline_time, 59);
  EXPECT_EQ(Mine().my_battle_offline_info->gold, 0);  // Less than a minute of fighting.
}

// The pets' gold rates and the gold and experience research raise what each group of the stage pays, and so what a
// minute of fighting away pays, by the figures of the stage card.
TEST_F(CampaignEarnings, AGroupPaysWhatTheStageCardShows) {
  const Ref<stage_config> stage = PrototypeStorage::Instance().dict_stage_config.Get(101012);
  ASSERT_TRUE(stage);
  ASSERT_EQ(stage->gold, 64);
  ASSERT_EQ(stage->exp, 108);
  struct Pet {
    int slot, rate;
  };
  struct Case {
    std::vector<Pet> pets;
    int gold_level, exp_level;  // research levels, 0 unlearnt; their bonuses are 5, 10 and 15 per cent
    int gold, exp;              // what one group pays
  } const cases[] = {
      {{}, 0, 0, 64, 108},
      {{{1, 10}, {2, 13}, {0, 50}, {3, -20}}, 0, 0, 79, 108},  // ceil(123 * 64 / 100): a pet off the slots lends none
      {{}, 1, 0, 67, 108},                                     // 64 + 3.2 truncated
      {{}, 0, 2, 64, 118},                                     // 108 + 10.8 truncated; no pet lends experience
      {{{1, 10}, {2, 13}}, 3, 3, 90, 124},                     // 79 + 11.85 and 108 + 16.2, truncated
      {{}, 9, 9, 64, 108},                                     // a level without a row brings nothing
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(&each - cases);
    server_.Arrange([&](Player me) {
      me.Rows<pet_info>().Clear();
      me.Rows<tech_info>().Clear();
      int kind = 300;
      for (const Pet& pet : each.pets) {
        pet_info& row = me.Add<pet_info>();
        row.pet_id = ++kind;
        row.slot = pet.slot;
        row.gold_effect_rate = pet.rate;
      }
      for (const auto [tech, level] : {std::pair{4, each.gold_level}, std::pair{5, each.exp_level}}) {
        if (level > 0) me.FindOrAdd(&tech_info::tech_id, tech).level = level;
      }
      me.Info().gold = 0;
      me.SetLevel(60);  // far from the next level, so that the experience stays in sight
      me.Info().exp = 0;
      auto& sells = me.One<character_setting_info>();  // a drop comes as equipment and brings no gold
      sells.sell_rare_1 = sells.sell_rare_2 = sells.sell_rare_3 = sells.sell_rare_4 = sells.sell_rare_5 = 0;
    });
    StepSeconds(0.2f);  // as fast as monsters come
    Protocol_character::EndBattle(101012, 1, 0, "", "");
    ASSERT_EQ(AwaitReplies(), 0);
    EXPECT_EQ(Mine().my_character_info->gold, each.gold);
    EXPECT_EQ(Mine().my_character_info->exp, each.exp);

    Protocol_gm::GMGetOfflineAward(120);  // two minutes, at the card's figure a minute, too short for a drop
    ASSERT_EQ(AwaitReplies(), 0);
    EXPECT_EQ(Mine().my_battle_offline_info->gold, 2 * each.gold);
    EXPECT_EQ(Mine().my_battle_offline_info->exp, 2 * each.exp);
  }
}

// An absence pays at the rates it was earned at: research learnt, or a pet slotted, after the return and before the
// campaign battle that delivers it raises nothing; and a boss beaten in that battle doesn't move it to the next stage.
TEST_F(CampaignEarnings, AnAbsencePaysAtTheRatesOfTheTimeAway) {
  const auto at = [](int hour) {
    Time::StepDateFrom(DateTime(2030, 1, 2, hour, 0).UnixSeconds() * 1000, Time::UtcOffsetSeconds());
  };
  const int me = DataManager::my_character_id();
  for (const bool boss : {false, true}) {
    SCOPED_TRACE(boss);
    at(boss ? 13 : 10);
    server_.Enter(me);
    Protocol_character::EndBattle(101012, 1, 0, "", "");  // takes any earlier absence
    ASSERT_EQ(AwaitReplies(), 0);
    at(boss ? 15 : 12);
    server_.Enter(me);
    server_.Arrange([](Player me) {
      me.FindOrAdd(&tech_info::tech_id, 4).level = 3;
      me.FindOrAdd(&tech_info::tech_id, 5).level = 3;
      pet_info& pet = me.Add<pet_info>();
      pet.pet_id = 301;
      pet.slot = 1;
      pet.gold_effect_rate = 50;
      me.One<character_statistic_info>().stage_progress = 15;
    });
    Protocol_character::EndBattle(boss ? 101015 : 101012, 1, 0, "", boss ? "isBoss" : "");
    ASSERT_EQ(AwaitReplies(), 0);
    EXPECT_EQ(Mine().my_character_info->stage, boss ? 101016 : 101012);
    const battle_offline_info& award = *Mine().my_battle_offline_info;
    EXPECT_EQ(award.offline_time, 2 * 3600);
    EXPECT_EQ(award.gold, 120 * 64);  // stage 101012's own figures, a minute
    EXPECT_EQ(award.exp, 120 * 108);
    server_.Arrange([](Player me) {
      me.Rows<tech_info>().Clear();
      me.Rows<pet_info>().Clear();
      me.Info().stage = 101012;
      me.Info().progress = 12;
    });
  }
}

// A second return before a campaign battle adds its stretch to the first, each at its own stage's pay; half a day at
// most counts over both.
TEST_F(CampaignEarnings, AbsencesBeforeACampaignBattleAddUp) {
  const auto at = [](int day, int hour) {
    Time::StepDateFrom(DateTime(2030, 1, day, hour, 0).UnixSeconds() * 1000, Time::UtcOffsetSeconds());
  };
  const int me = DataManager::my_character_id();
  struct Case {
    int back;   // the first return, hours after the last campaign battle, the stretch on stage 101012
    int again;  // the second, the rest on 101013
    int paid;   // seconds
  };
  const Case cases[] = {{2, 5, 5 * 3600}, {10, 15, 12 * 3600}};
  const Ref<stage_config> first = PrototypeStorage::Instance().dict_stage_config.Get(101012);
  const Ref<stage_config> second = PrototypeStorage::Instance().dict_stage_config.Get(101013);
  ASSERT_TRUE(first && second);
  int day = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.again);
    const auto hour = [&](int h) { at(day, h); };
    hour(0);
    server_.Enter(me);
    Protocol_character::EndBattle(101012, 1, 0, "", "");  // takes any earlier absence
    ASSERT_EQ(AwaitReplies(), 0);
    hour(c.back);
    server_.Enter(me);
    server_.Arrange([](Player me) {
      me.Info().stage = 101013;
      me.Info().progress = 13;
      me.One<character_statistic_info>().stage_progress = 13;
    });
    Protocol_character::SyncDailyInfo();  // a word, but no campaign battle
    ASSERT_EQ(AwaitReplies(), 0);
    hour(c.again);
    server_.Enter(me);
    Protocol_character::EndBattle(101013, 1, 0, "", "");
    ASSERT_EQ(AwaitReplies(), 0);
    const battle_offline_info& award = *Mine().my_battle_offline_info;
    const int before = c.back * 60;
    const int after = c.paid / 60 - before;
    EXPECT_EQ(award.offline_time, c.paid);
    EXPECT_EQ(award.gold, before * first->gold + after * second->gold);
    EXPECT_EQ(award.exp, before * first->exp + after * second->exp);

    server_.Arrange([](Player me) { me.One<battle_offline_info>() = {}; });
    Protocol_character::EndBattle(101013, 1, 0, "", "");  // paid once
    ASSERT_EQ(AwaitReplies(), 0);
    EXPECT_EQ(Mine().my_battle_offline_info->offline_time, 0);
    server_.Arrange([](Player me) {
      me.Info().stage = 101012;
      me.Info().progress = 12;
    });
    ++day;
  }
}

// An absence saved by an older build pays at its own stage and pay, or at today's with no stage, and a return before
// the campaign battle adds to it.
TEST_F(CampaignEarnings, AnAbsenceSavedByOlderBuildsStillPays) {
  const auto at = [](int day, int hour) {
    Time::StepDateFrom(DateTime(2030, 1, day, hour, 0).UnixSeconds() * 1000, Time::UtcOffsetSeconds());
  };
  const int me = DataManager::my_character_id();
  struct Case {
    int stage;
    int again;  // hours away before a second return, on 101012's card: 64 gold, 108 experience a minute
    int gold;
    int exp;
  };
  const Case cases[] = {
      {101012, 0, 120 * 10, 120 * 20},
      {0, 0, 120 * 64, 120 * 108},
      {101012, 3, 120 * 10 + 180 * 64, 120 * 20 + 180 * 108},
  };
  int day = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stage << " " << c.again);
    at(day, 0);
    server_.Enter(me);
    Protocol_character::EndBattle(101012, 1, 0, "", "");  // takes any earlier absence
    ASSERT_EQ(AwaitReplies(), 0);
    server_->Edit([&](server::Request& request) {
      auto pending = request.store.Shared<pending_offline_award>(me);
      pending.Clear();
      auto saved = MakeRef<pending_offline_award>();
      saved->seconds = 2 * 3600;
      saved->stage = c.stage;
      saved->exp = c.stage ? 20 : 0;
      saved->gold = c.stage ? 10 : 0;
      pending.Add(saved);
    });
    at(day, c.again);
    server_.Enter(me);
    Protocol_character::EndBattle(101012, 1, 0, "", "");
    ASSERT_EQ(AwaitReplies(), 0);
    const battle_offline_info& award = *Mine().my_battle_offline_info;
    EXPECT_EQ(award.offline_time, (2 + c.again) * 3600);
    EXPECT_EQ(award.gold, c.gold);
    EXPECT_EQ(award.exp, c.exp);
    ++day;
  }
}

TEST_F(CampaignEarnings, OnlyTimeAwayCountsAsAnAbsence) {
  const auto at = [](int hour, int minute) {
    Time::StepDateFrom(DateTime(2030, 1, 2, hour, minute).UnixSeconds() * 1000, Time::UtcOffsetSeconds());
  };
  // What the next campaign battle pays for the absence, from a record emptied after each reading.
  const auto away_paid = [&] {
    Protocol_character::EndBattle(101012, 1, 0, "", "");
    EXPECT_EQ(AwaitReplies(), 0);
    const int paid = Mine().my_battle_offline_info ? Mine().my_battle_offline_info->offline_time : 0;
    server_.Arrange([](Player me) { me.One<battle_offline_info>() = {}; });
    return paid;
  };
  const int me = DataManager::my_character_id();
  at(10, 0);
  server_.Enter(me);
  away_paid();
  // Three hours of play, never four minutes without a word, and the game entered again.
  for (int minute = 3; minute <= 180; minute += 3) {
    at(10 + minute / 60, minute % 60);
    Protocol_character::SyncDailyInfo();
    ASSERT_EQ(AwaitReplies(), 0) << minute;
  }
  at(13, 1);
  server_.Enter(me);
  EXPECT_EQ(away_paid(), 0) << "the player was here all along";

  // Two hours away from the last word.
  at(15, 1);
  server_.Enter(me);
  EXPECT_NEAR(away_paid(), 2 * 3600, 60);
}

}  // namespace
}  // namespace tavu
