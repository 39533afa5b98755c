#include <gtest/gtest.h>

#include <string>

#include "data/conditions/enum_condition_helper.h"
#include "data/data_manager.h"
#include "data/data_storage.h"
#include "data/wire/income_source.h"
#include "engine/core/reflect.h"
#include "engine/core/time.h"
#include "protocol/requests.h"
#include "tests/support/server/live_server.h"

namespace tavu {
namespace {

using server::ErrorCode;
using server::Player;

constexpr int kFirstBoss = 1;
constexpr int kWorldBossLevel = 25;

DataStorage& Mine() { return DataStorage::Instance(); }

void SetClock(int hour, int minute = 0, int day = 2) {
  Time::StepDateFrom(DateTime(2030, 1, day, hour, minute).UnixSeconds() * 1000, Time::UtcOffsetSeconds());
}

ErrorCode Send(auto&& request) {
  request();
  return static_cast<ErrorCode>(AwaitReplies());
}

ErrorCode Fight(int damage) {
  if (const ErrorCode code = Send([] { Protocol_activity::WorldBossBattleStart(kFirstBoss); }); code != ErrorCode{})
    return code;
  return Send([=] { Protocol_activity::WorldBossBattleEnd(kFirstBoss, damage); });
}

int Diamonds() { return Mine().my_character_info->diamond; }

/// The first boss's window runs from noon for an hour; the cooldown between fights is the settings'.
class WorldBoss : public testing::Test {
 protected:
  void SetUp() override { Enter(12, 5); }

  void Enter(int hour, int minute) {
    SetClock(hour, minute);
    server_.EnterNewCharacter();
    server_.Arrange([](Player me) {
      me.SetLevel(kWorldBossLevel);
      me.Give(ENUM_CONDITION_DIAMOND, 1000);
    });
    server_.Synchronise();
  }

  LiveServer server_;
};

TEST(WorldBossSystem, EveryActionIsRefusedUntilTheSystemOpens) {
  SetClock(12, 5);
  LiveServer server;
  server.EnterNewCharacter();
  server.Arrange([](Player me) { me.Give(ENUM_CONDITION_DIAMOND, 1000); });
  server.Synchronise();
  const int diamonds = Diamonds();
  EXPECT_EQ(Send([] { Protocol_activity::WorldBossBuyBuff(kFirstBoss); }), ErrorCode::NotAllowed);
  EXPECT_EQ(Send([] { Protocol_activity::WorldBossBattleStart(kFirstBoss); }), ErrorCode::NotAllowed);
  EXPECT_EQ(Send([] { Protocol_activity::WorldBossGetAward(); }), ErrorCode::NotAllowed);
  EXPECT_EQ(Diamonds(), diamonds);
  EXPECT_FALSE(Mine().my_world_boss_daily_info_arr.Find(&world_boss_daily_info::boss_id, kFirstBoss));

  server.Arrange([](Player me) { me.SetLevel(kWorldBossLevel); });
  EXPECT_EQ(Send([] { Protocol_activity::WorldBossBuyBuff(kFirstBoss); }), ErrorCode{});
  EXPECT_EQ(Fight(100), ErrorCode{});
}

TEST_F(WorldBoss, AFightIsPaidRankedLoggedAndCountedAgainstTheSharedHealth) {
  ASSERT_EQ(Send([] { Protocol_activity::WorldBossGetDetail(kFirstBoss); }), ErrorCode{});
  const Ref<world_boss_info> boss = Mine().dict_world_boss_info.Get(kFirstBoss);
  ASSERT_TRUE(boss);
  const int full = boss->hp_max;
  EXPECT_EQ(boss->hp_left, full);

  EXPECT_NE(Send([] { Protocol_activity::WorldBossFarm(kFirstBoss); }), ErrorCode{});  // Nothing dealt yet to sweep.
  ASSERT_EQ(Fight(5000), ErrorCode{});
  EXPECT_EQ(Mine().dict_world_boss_info.Get(kFirstBoss)->hp_left, full - 5000);
  EXPECT_EQ(Mine().my_character_daily_info->world_boss_fight_count_1, 1);
  EXPECT_EQ(Mine().my_character_statistic_info->world_boss_damage_1, 5000);
  ASSERT_EQ(Mine().dict_world_boss_rank_info.Count(), 1);
  EXPECT_EQ(Mine().dict_world_boss_rank_info.First()->rank, 1);
  EXPECT_EQ(Mine().dict_world_boss_rank_info.First()->total_damage, 5000);
  EXPECT_EQ(Mine().dict_world_boss_daily_log_info.Count(), 1);
  ASSERT_FALSE(Mine().my_temp_bag_info_arr.empty());
  EXPECT_EQ(Mine().my_temp_bag_info_arr.Last()->source, ENUM_INCOME_SOURCE_WORLD_BOSS_AWARD);

  // Straight after a fight the boss rests: fighting or sweeping now is bought.
  ASSERT_EQ(Send([] { Protocol_activity::WorldBossFarm(kFirstBoss); }), ErrorCode{});
  EXPECT_EQ(Mine().my_character_daily_buy_info->world_boss_fight_count, 1);
  EXPECT_EQ(Mine().my_character_daily_info->world_boss_fight_count_1, 2);
  EXPECT_EQ(Mine().dict_world_boss_rank_info.First()->total_damage, 10000);

  SetClock(12, 30);  // Past the cooldown: free again.
  ASSERT_EQ(Fight(1000), ErrorCode{});
  EXPECT_EQ(Mine().my_character_daily_buy_info->world_boss_fight_count, 1);

  SetClock(13, 30);  // The window is over.
  EXPECT_NE(Send([] { Protocol_activity::WorldBossBattleStart(kFirstBoss); }), ErrorCode{});
  EXPECT_NE(Send([] { Protocol_activity::WorldBossBuyBuff(kFirstBoss); }), ErrorCode{});
  EXPECT_NE(Send([] { Protocol_activity::WorldBossGetAward(); }), ErrorCode{});                 // Fought: no find-back.
  EXPECT_NE(Send([] { Protocol_activity::WorldBossBattleEnd(kFirstBoss, 10); }), ErrorCode{});  // No fight open.
}

/// The boss's health, ranking and log are everyone's: a look at it from a clock moved on a day raises no new boss
/// over the one being fought, and the next look from the server's own clock doesn't raise it again.
TEST_F(WorldBoss, AClockMovedOnADayRaisesNoNewBossOverTheOneBeingFought) {
  const int fighter = Mine().my_character_info->id;
  ASSERT_EQ(Fight(5000), ErrorCode{});
  const int left = Mine().dict_world_boss_info.Get(kFirstBoss)->hp_left;
  server_.Enter(server_.CreateCharacter("Traveller"));
  ASSERT_EQ(Send([] { Protocol_gm::GMTimeForward(24 * 60, 0); }), ErrorCode{});
  for (const int who : {0, fighter}) {
    if (who != 0) server_.Enter(who);
    ASSERT_EQ(Send([] { Protocol_activity::WorldBossGetDetail(kFirstBoss); }), ErrorCode{});
    EXPECT_EQ(Mine().dict_world_boss_info.Get(kFirstBoss)->hp_left, left) << who;
    ASSERT_EQ(Mine().dict_world_boss_rank_info.Count(), 1) << who;
    EXPECT_EQ(Mine().dict_world_boss_rank_info.First()->character_id, fighter);
    EXPECT_EQ(Mine().dict_world_boss_daily_log_info.Count(), 1) << who;
  }
}

/// The boss is fought in the server's windows, whatever the player's clock says: one moved on into a window that the
/// server has closed strikes, sweeps and blesses nothing, and one moved out of the server's open window finds nothing
/// back while that boss may still be fought, and fights it.
TEST_F(WorldBoss, AClockMovedIntoItsWindowStrikesNoBossWhoseWindowTheServerHasClosed) {
  ASSERT_EQ(Fight(5000), ErrorCode{});  // A best blow to sweep with.
  SetClock(13, 30);
  ASSERT_EQ(Send([] { Protocol_gm::GMTimeForward(23 * 60, 0); }), ErrorCode{});  // 12:30 by the player's clock.
  const int left = Mine().dict_world_boss_info.Get(kFirstBoss)->hp_left;
  const int diamonds = Diamonds(), gold = Mine().my_character_info->gold;
  EXPECT_EQ(Send([] { Protocol_activity::WorldBossBattleStart(kFirstBoss); }), ErrorCode::NotAllowed);
  EXPECT_EQ(Send([] { Protocol_activity::WorldBossBattleEnd(kFirstBoss, 5000); }), ErrorCode::NotAllowed);
  EXPECT_EQ(Send([] { Protocol_activity::WorldBossFarm(kFirstBoss); }), ErrorCode::NotAllowed);
  EXPECT_EQ(Send([] { Protocol_activity::WorldBossBuyBuff(kFirstBoss); }), ErrorCode::NotAllowed);
  ASSERT_EQ(Send([] { Protocol_activity::WorldBossGetDetail(kFirstBoss); }), ErrorCode{});
  EXPECT_EQ(Mine().dict_world_boss_info.Get(kFirstBoss)->hp_left, left);
  EXPECT_EQ(Diamonds(), diamonds);
  EXPECT_EQ(Mine().my_character_info->gold, gold);

  SetClock(11, 0, 3);
  server_.EnterNewCharacter("Traveller");
  server_.Arrange([](Player me) {
    me.SetLevel(kWorldBossLevel);
    me.Give(ENUM_CONDITION_DIAMOND, 100);
  });
  SetClock(12, 10, 3);
  ASSERT_EQ(Send([] { Protocol_gm::GMTimeForward(23 * 60, 0); }), ErrorCode{});  // 11:10 by the player's clock.
  EXPECT_EQ(Send([] { Protocol_activity::WorldBossGetAward(); }), ErrorCode::NotAllowed);
  EXPECT_EQ(Fight(100), ErrorCode{});
}

/// The find-back pays once for each of the server's windows that the player missed: a clock moved on a day finds back
/// no window of its own, and the server's next window, once closed, is found back in turn.
TEST_F(WorldBoss, AClockMovedOnADayFindsBackOnlyTheServersWindows) {
  SetClock(11, 0);
  server_.EnterNewCharacter("Absent");
  server_.Arrange([](Player me) {
    me.SetLevel(kWorldBossLevel);
    me.Give(ENUM_CONDITION_DIAMOND, 100);
  });
  SetClock(13, 30);
  EXPECT_EQ(Send([] { Protocol_activity::WorldBossGetAward(); }), ErrorCode{});
  ASSERT_EQ(Send([] { Protocol_gm::GMTimeForward(24 * 60, 0); }), ErrorCode{});
  const int gold = Mine().my_character_info->gold;
  EXPECT_EQ(Send([] { Protocol_activity::WorldBossGetAward(); }), ErrorCode::NotAllowed);
  EXPECT_EQ(Mine().my_character_info->gold, gold);
  SetClock(13, 30, 3);
  EXPECT_EQ(Send([] { Protocol_activity::WorldBossGetAward(); }), ErrorCode{});
  EXPECT_GT(Mine().my_character_info->gold, gold);
}

TEST_F(WorldBoss, TheFellingBlowPaysTheLootTwiceAndAllOfItIsShownAsTheFightsAward) {
  ASSERT_EQ(Send([] { Protocol_activity::WorldBossGetDetail(kFirstBoss); }), ErrorCode{});
  const int full = Mine().dict_world_boss_info.Get(kFirstBoss)->hp_max;
  ASSERT_EQ(Fight(full), ErrorCode{});  // One fight deals no more than the boss's most.
  SetClock(12, 30);
  Mine().my_temp_bag_info_arr.Clear();
  ASSERT_EQ(Fight(full), ErrorCode{});
  ASSERT_LE(Mine().dict_world_boss_info.Get(kFirstBoss)->hp_left, 0);
  int golds = 0;
  for (const Ref<temp_bag_info>& shown : Mine().my_temp_bag_info_arr) {
    EXPECT_EQ(shown->source, ENUM_INCOME_SOURCE_WORLD_BOSS_AWARD) << shown->item_id;
    golds += shown->item_id == ENUM_CONDITION_GOLD;
  }
  EXPECT_EQ(golds, 2);
}

/// The boss is everyone's, so its rest after a fight is measured on the server's calendar: a clock moved on past the
/// rest, or into a day of the player's own, fights again neither free nor at a price that the panel doesn't show.
TEST_F(WorldBoss, TheRestAfterAFightIsTheServersWhateverThePlayersClockSays) {
  ASSERT_EQ(Fight(5000), ErrorCode{});
  const int diamonds = Diamonds();
  for (const int minutes : {3, 24 * 60}) {
    SCOPED_TRACE(minutes);
    ASSERT_EQ(Send([=] { Protocol_gm::GMTimeForward(minutes, 0); }), ErrorCode{});
    EXPECT_EQ(Send([] { Protocol_activity::WorldBossBattleStart(kFirstBoss); }), ErrorCode::NotAllowed);
    EXPECT_EQ(Send([] { Protocol_activity::WorldBossFarm(kFirstBoss); }), ErrorCode::NotAllowed);
    EXPECT_EQ(Diamonds(), diamonds);
    EXPECT_EQ(Mine().my_character_daily_buy_info->world_boss_fight_count, 0);
  }

  SetClock(12, 8);  // The server's rest is over.
  ASSERT_EQ(Fight(100), ErrorCode{});
  EXPECT_EQ(Mine().my_character_daily_buy_info->world_boss_fight_count, 0);
  ASSERT_EQ(Send([] { Protocol_activity::WorldBossFarm(kFirstBoss); }), ErrorCode{});  // Both clocks count the rest.
  EXPECT_EQ(Mine().my_character_daily_buy_info->world_boss_fight_count, 1);
}

/// The ranking is the window's, as the boss is: a day of the player's that a moved clock began keeps what they dealt.
TEST_F(WorldBoss, TheRankingKeepsTheWindowsDamageThroughADayOfThePlayersOwn) {
  ASSERT_EQ(Fight(5000), ErrorCode{});
  ASSERT_EQ(Send([] { Protocol_gm::GMTimeForward(24 * 60, 0); }), ErrorCode{});
  SetClock(12, 10);
  ASSERT_EQ(Fight(1000), ErrorCode{});
  ASSERT_EQ(Mine().dict_world_boss_rank_info.Count(), 1);
  EXPECT_EQ(Mine().dict_world_boss_rank_info.First()->total_damage, 6000);
}

/// The fights bought during the rest and the blessings bought strike the shared boss harder, so they are counted on
/// the server's day: a day of the player's that a moved clock began sells none again until the server's day turns.
TEST_F(WorldBoss, TheFightsAndBlessingsBoughtAreCountedOnTheServersDay) {
  ErrorCode last{};
  int blessings = 0;
  for (; blessings < 20 && last == ErrorCode{}; ++blessings)
    last = Send([] { Protocol_activity::WorldBossBuyBuff(kFirstBoss); });
  ASSERT_EQ(blessings, 11);
  ASSERT_EQ(Fight(5000), ErrorCode{});
  int fights = 0;
  for (last = {}; fights < 20 && last == ErrorCode{}; ++fights)
    last = Send([] { Protocol_activity::WorldBossFarm(kFirstBoss); });
  ASSERT_EQ(fights, 11);
  ASSERT_EQ(Mine().my_character_daily_buy_info->world_boss_fight_count, 10);

  ASSERT_EQ(Send([] { Protocol_gm::GMTimeForward(24 * 60, 0); }), ErrorCode{});
  EXPECT_EQ(Mine().my_character_daily_buy_info->world_boss_fight_count, 10) << "the panel prices the next one";
  EXPECT_EQ(Mine().my_character_daily_buy_info->daily_buy_world_boss_buff_1_count, 10);
  const int diamonds = Diamonds();
  EXPECT_EQ(Send([] { Protocol_activity::WorldBossBuyBuff(kFirstBoss); }), ErrorCode::NotAllowed);
  EXPECT_EQ(Diamonds(), diamonds);
  SetClock(12, 10);
  ASSERT_EQ(Fight(100), ErrorCode{}) << "the rest is over";
  const int after = Diamonds();
  EXPECT_EQ(Send([] { Protocol_activity::WorldBossFarm(kFirstBoss); }), ErrorCode::NotAllowed);
  EXPECT_EQ(Diamonds(), after);

  SetClock(12, 10, 3);  // The server's next day.
  EXPECT_EQ(Send([] { Protocol_activity::WorldBossBuyBuff(kFirstBoss); }), ErrorCode{});
  EXPECT_EQ(Mine().my_character_daily_buy_info->daily_buy_world_boss_buff_1_count, 1);
}

/// A start whose reply was lost leaves the panel as it was, so trying again is free where the panel shows it free; the
/// start itself begins the rest, so a sweep while its fight runs is bought.
TEST_F(WorldBoss, AStartTriedAgainAfterALostReplyIsAsThePanelShowsIt) {
  for (const int minute : {5, 30}) {
    SCOPED_TRACE(minute);
    SetClock(12, minute);
    ASSERT_EQ(Send([] { Protocol_activity::WorldBossBattleStart(kFirstBoss); }), ErrorCode{});
    ASSERT_EQ(Fight(1000), ErrorCode{});
    EXPECT_EQ(Mine().my_character_daily_buy_info->world_boss_fight_count, 0);
  }

  SetClock(12, 40);
  ASSERT_EQ(Send([] { Protocol_activity::WorldBossBattleStart(kFirstBoss); }), ErrorCode{});
  ASSERT_EQ(Send([] { Protocol_activity::WorldBossFarm(kFirstBoss); }), ErrorCode{});
  EXPECT_EQ(Mine().my_character_daily_buy_info->world_boss_fight_count, 1);
}

/// The blessings bought are the server's day's, and so is what they strike with: a day of the player's that a moved
/// clock began holds them, and the next is bought on top of them.
TEST_F(WorldBoss, TheBlessingsBoughtAreHeldThroughADayOfThePlayersOwn) {
  const auto held = [] {
    const Ref<world_boss_daily_info> day =
        Mine().my_world_boss_daily_info_arr.Find(&world_boss_daily_info::boss_id, kFirstBoss);
    return day ? day->buff_count : 0;
  };
  for (int n = 0; n < 3; ++n) ASSERT_EQ(Send([] { Protocol_activity::WorldBossBuyBuff(kFirstBoss); }), ErrorCode{});
  ASSERT_EQ(Send([] { Protocol_gm::GMTimeForward(24 * 60, 0); }), ErrorCode{});
  EXPECT_EQ(held(), 3);
  ASSERT_EQ(Send([] { Protocol_activity::WorldBossBuyBuff(kFirstBoss); }), ErrorCode{});
  EXPECT_EQ(held(), 4);

  SetClock(12, 10, 3);  // The server's next day: none held.
  ASSERT_EQ(Send([] { Protocol_activity::WorldBossGetDetail(kFirstBoss); }), ErrorCode{});
  EXPECT_EQ(held(), 0);
}

TEST_F(WorldBoss, BlessingsAreBoughtUpToTheBossesMost) {
  const int before = Diamonds();
  ASSERT_EQ(Send([] { Protocol_activity::WorldBossBuyBuff(kFirstBoss); }), ErrorCode{});
  EXPECT_LT(Diamonds(), before);
  const auto first = [] {
    return Mine().my_world_boss_daily_info_arr.Find(&world_boss_daily_info::boss_id, kFirstBoss);
  };
  ASSERT_TRUE(first());
  EXPECT_EQ(first()->buff_count, 1);
  EXPECT_EQ(Mine().my_character_daily_buy_info->daily_buy_world_boss_buff_1_count, 1);
  ErrorCode last{};
  for (int i = 0; i < 20 && last == ErrorCode{}; ++i)
    last = Send([] { Protocol_activity::WorldBossBuyBuff(kFirstBoss); });
  EXPECT_NE(last, ErrorCode{});
  EXPECT_EQ(first()->buff_count, 10);
}

TEST_F(WorldBoss, AnAbsentPlayerFindsTheAwardBackOnceAtItsPrice) {
  SetClock(12, 30);
  server_.EnterNewCharacter("Latecomer");  // Made while the boss is up.
  server_.Arrange([](Player me) {
    me.SetLevel(kWorldBossLevel);
    me.Give(ENUM_CONDITION_DIAMOND, 100);
  });
  server_.Synchronise();
  SetClock(13, 30);
  const int diamonds = Diamonds();
  const int gold = Mine().my_character_info->gold;
  ASSERT_EQ(Send([] { Protocol_activity::WorldBossGetAward(); }), ErrorCode{});
  EXPECT_EQ(Diamonds(), diamonds - 20);
  EXPECT_GT(Mine().my_character_info->gold, gold);
  EXPECT_NE(Send([] { Protocol_activity::WorldBossGetAward(); }), ErrorCode{});
  EXPECT_EQ(Diamonds(), diamonds - 20);
}

/// A player made before the first day's noon boss.
class WorldBossFindBack : public WorldBoss {
 protected:
  void SetUp() override { Enter(11, 30); }
};

TEST_F(WorldBossFindBack, EachBossIsFoundBackOnceHoweverTheGameDayTurnsBeforeItRisesAgain) {
  SetClock(13, 30);  // The noon boss has come and gone without the player.
  ASSERT_EQ(Send([] { Protocol_activity::WorldBossGetAward(); }), ErrorCode{});
  const int diamonds = Diamonds(), gold = Mine().my_character_info->gold;

  SetClock(6, 30, 3);  // A new game day, but the last boss is still the one already found back.
  EXPECT_EQ(Send([] { Protocol_activity::WorldBossGetAward(); }), ErrorCode::NotAllowed);
  EXPECT_EQ(Diamonds(), diamonds);
  EXPECT_EQ(Mine().my_character_info->gold, gold);

  SetClock(13, 30, 3);  // The next boss, missed too, is found back in its turn.
  ASSERT_EQ(Send([] { Protocol_activity::WorldBossGetAward(); }), ErrorCode{});
  EXPECT_EQ(Diamonds(), diamonds - 20);
  EXPECT_GT(Mine().my_character_info->gold, gold);
}

TEST_F(WorldBossFindBack, AFightOfAnEarlierWindowKeepsNoOneFromTheAwardOfTheLast) {
  SetClock(12, 30);
  ASSERT_EQ(Fight(100), ErrorCode{});
  // The next day's boss comes and goes with nobody there; its award is asked for without a look at the panel.
  SetClock(13, 30, 3);
  const int gold = Mine().my_character_info->gold;
  ASSERT_EQ(Send([] { Protocol_activity::WorldBossGetAward(); }), ErrorCode{});
  EXPECT_GT(Mine().my_character_info->gold, gold);
}

/// The panel offers the award to whoever holds no record of the boss dated today.
bool Offered(int day) {
  return !Mine().my_world_boss_daily_info_arr.Find([&](const world_boss_daily_info& record) {
    return record.boss_id == kFirstBoss && DateTime::Parse(record.last_fight).Date() == DateTime(2030, 1, day);
  });
}

struct Moment {
  int day, hour, minute;
  bool paid;
};

/// At each moment the panel is opened and the award asked for: it is offered exactly when it is paid.
void OfferedExactlyWhenPaid(std::initializer_list<Moment> moments) {
  for (const Moment& at : moments) {
    SCOPED_TRACE(testing::Message() << "day " << at.day << " at " << at.hour << ":" << at.minute);
    SetClock(at.hour, at.minute, at.day);
    ASSERT_EQ(Send([] { Protocol_activity::WorldBossGetDetail(kFirstBoss); }), ErrorCode{});
    EXPECT_EQ(Offered(at.day), at.paid);
    const int gold = Mine().my_character_info->gold;
    EXPECT_EQ(Send([] { Protocol_activity::WorldBossGetAward(); }) == ErrorCode{}, at.paid);
    EXPECT_EQ(Mine().my_character_info->gold > gold, at.paid);
  }
}

TEST_F(WorldBossFindBack, AMissedBossIsOfferedExactlyWhenItsAwardWouldBePaid) {
  // Taken as soon as it is missed, it stays had past midnight and the game day's turn, until the boss has come again.
  OfferedExactlyWhenPaid({{2, 13, 30, true},
                          {2, 23, 30, false},
                          {3, 0, 30, false},
                          {3, 5, 1, false},
                          {3, 11, 55, false},
                          {3, 13, 30, true},
                          {4, 0, 30, false},
                          {4, 6, 30, false}});
}

/// A window that closed before the player was made brings nothing, and the panel offers nothing: made after the noon
/// boss had gone, then the next morning while yesterday's is still the last, the player finds back the next one.
TEST_F(WorldBoss, OnlyAWindowThatThePlayerWasThereForIsFoundBack) {
  SetClock(13, 30);
  server_.EnterNewCharacter("Latecomer");
  server_.Arrange([](Player me) { me.SetLevel(kWorldBossLevel); });
  OfferedExactlyWhenPaid({{2, 13, 30, false}, {2, 23, 59, false}});
  SetClock(6, 0, 3);
  server_.EnterNewCharacter("Early");
  server_.Arrange([](Player me) {
    me.SetLevel(kWorldBossLevel);
    me.Give(ENUM_CONDITION_DIAMOND, 100);
  });
  OfferedExactlyWhenPaid({{3, 6, 0, false}, {3, 11, 55, false}, {3, 13, 30, true}, {3, 14, 0, false}});
}

TEST_F(WorldBossFindBack, ABlessingBoughtWithoutAFightKeepsTheAwardForTheNextGameDay) {
  SetClock(12, 10);
  ASSERT_EQ(Send([] { Protocol_activity::WorldBossBuyBuff(kFirstBoss); }), ErrorCode{});
  OfferedExactlyWhenPaid({{2, 13, 30, false}, {3, 0, 30, false}, {3, 5, 1, true}, {3, 6, 0, false}});
}

/// A find-back award as the server saved it before it kept when the award was taken.
struct world_boss_found_back : Record {
  TAVU_REFLECTED(world_boss_found_back);
  int boss_id = 0;
  std::string window;
};
TAVU_REFLECT(world_boss_found_back, void, boss_id, window);

TEST_F(WorldBossFindBack, AnAwardSavedWithoutItsTimeIsStillHadOnceAGameDay) {
  // The morning after the first noon boss, its award was had: the window was saved, and the time on the day's record.
  SetClock(6, 0, 3);
  ASSERT_EQ(Send([] { Protocol_activity::WorldBossGetDetail(kFirstBoss); }), ErrorCode{});
  const int id = Mine().my_character_info->id;
  server_->Edit([&](server::Request& request) {
    RecordList<world_boss_found_back> found = request.store.Shared<world_boss_found_back>(id);
    found.Add(MakeRef<world_boss_found_back>());
    found.Last()->boss_id = kFirstBoss;
    found.Last()->window = DateTime(2030, 1, 2, 12, 0).ToString();
    world_boss_daily_info& day = request.Character(id).Add<world_boss_daily_info>();
    day.boss_id = kFirstBoss;
    day.last_fight = DateTime(2030, 1, 3, 6, 0).ToString();
  });
  OfferedExactlyWhenPaid({{3, 13, 30, false}, {4, 5, 1, true}});
}

/// What the server keeps of a character's rest after a fight, and of the day's counts it keeps on its own day.
struct world_boss_rest : Record {
  TAVU_REFLECTED(world_boss_rest);
  int boss_id = 0;
};
TAVU_REFLECT(world_boss_rest, void, boss_id);
struct server_day_count : Record {
  TAVU_REFLECTED(server_day_count);
  std::string name;
};
TAVU_REFLECT(server_day_count, void, name);

/// A deleted character's rest, find-back and counts of the server's day go with it, and only if the deletion goes
/// through: one refused keeps them all.
TEST_F(WorldBoss, ADeletedCharactersRestAndFindBackGoWithItInTheSameTransaction) {
  ASSERT_EQ(Fight(5000), ErrorCode{});
  const int goes = Mine().my_character_info->id;
  const auto found_back = [&](server::Request& request) {
    RecordList<world_boss_found_back> found = request.store.Shared<world_boss_found_back>(goes);
    found.Add(MakeRef<world_boss_found_back>());
    found.Last()->boss_id = kFirstBoss;
  };
  server_->Edit(found_back);
  server_->Edit([&](server::Request& request) { request.Character(goes).Info().guild_id = 1; });
  server_.Enter(server_.CreateCharacter("Stays"));

  Protocol_login::DeleteCharacter(DataManager::my_account_token(), goes);
  ASSERT_EQ(AwaitReplies(), static_cast<int>(ErrorCode::NotAllowed)) << "a member of a guild";
  server_->Edit([&](server::Request& request) {
    EXPECT_EQ(request.store.Shared<world_boss_rest>(goes).size(), 1U);
    EXPECT_EQ(request.store.Shared<world_boss_found_back>(goes).size(), 1U);
    EXPECT_GT(request.store.Shared<server_day_count>(goes).size(), 0U);
    request.Character(goes).Info().guild_id = 0;
  });

  Protocol_login::DeleteCharacter(DataManager::my_account_token(), goes);
  ASSERT_EQ(AwaitReplies(), 0);
  server_->Edit([&](server::Request& request) {
    EXPECT_EQ(request.store.Shared<world_boss_rest>(goes).size(), 0U);
    EXPECT_EQ(request.store.Shared<world_boss_found_back>(goes).size(), 0U);
    EXPECT_EQ(request.store.Shared<server_day_count>(goes).size(), 0U);
  });
}

}  // namespace
}  // namespace tavu
