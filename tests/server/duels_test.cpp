#include <gmock/gmock.h>

#include <algorithm>
#include <ranges>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "data/conditions/enum_condition_helper.h"
#include "data/data_manager.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "engine/core/date_time.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "protocol/requests.h"
#include "tests/support/server/live_server.h"

namespace tavu {
namespace {

using server::ErrorCode;

constexpr int kArena = 401001;

const character_challenge_info& Matches() { return *DataStorage::Instance().my_character_challenge_info; }

std::vector<int> MatchIds() {
  const character_challenge_info& m = Matches();
  return {m.match_id_1, m.match_id_2, m.match_id_3, m.match_id_4};
}

TEST(Duels, EveryNewCharacterMeetsTheSameFourRivalsOfItsServerAndARivalTakesNoPlayersName) {
  LiveServer server;
  server.Synchronise();
  server.CreateGuest();
  server.CreateCharacter("Vesk");
  const int first = server.CreateCharacter("Tester");
  server.Enter(first);
  const std::vector<int> rivals = MatchIds();
  EXPECT_THAT(rivals, testing::Each(testing::Gt(0)));
  EXPECT_EQ(Matches().battle_power_adjust, "0,0,100,-100");

  Protocol_character::GetCharacterDetail(rivals[2]);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(DataStorage::Instance().dict_character_info.Get(rivals[2])->name, "Vesk 2");

  server.Enter(server.CreateCharacter("Other"));
  EXPECT_EQ(MatchIds(), rivals);

  // Once a rival has its name, a later new player can't take it, in any case.
  for (const char* taken : {"Ysolde", "bRANNOC", "Vesk"}) {
    Protocol_login::CreateCharacter(DataManager::my_account_token(), taken, "", 1);
    EXPECT_EQ(static_cast<ErrorCode>(AwaitReplies()), ErrorCode::NotAllowed) << taken;
  }
  server.Enter(server.CreateCharacter("Ysolda"));
  EXPECT_EQ(MatchIds(), rivals);
}

ErrorCode Start(int slot) {
  Protocol_character::StartBattle(kArena, 0, "ArenaStart," + ToText(slot));
  return static_cast<ErrorCode>(AwaitReplies());
}
ErrorCode End(int slot, bool won = true) {
  Protocol_character::EndBattle(kArena, won ? 1 : 0, 0, "", "ArenaStart," + ToText(slot));
  return static_cast<ErrorCode>(AwaitReplies());
}

TEST(Duels, ANewCharacterIsInTheFirstLeagueAndOneSavedInNoneIsReadAsInIt) {
  LiveServer server;
  server.EnterNewCharacter();
  EXPECT_EQ(Matches().ladder_level, 1);
  server.Arrange([](server::Player me) { me.One<character_challenge_info>().ladder_level = 0; });
  EXPECT_EQ(Matches().ladder_level, 1);
}

TEST(Duels, AnArenaFightNamesAMatchedSlotAndIsPaidByWhatTheSlotIsWorth) {
  LiveServer server;
  server.EnterNewCharacter();
  server.Arrange([](server::Player me) {
    me.SetLevel(12);
    me.Give("(443,10)");
  });
  const int money = DataStorage::Instance().my_character_info->arena_money;
  EXPECT_EQ(Start(5), ErrorCode::NotAllowed);
  ASSERT_EQ(Start(2), ErrorCode{});
  ASSERT_EQ(End(2), ErrorCode{});
  // The second slot is worth 25 ladder points and 12 medals, and the first points reach the first league.
  EXPECT_EQ(DataStorage::Instance().my_character_info->arena_money, money + 12);
  EXPECT_EQ(Matches().win_counts, 1);
  EXPECT_EQ(Matches().ladder_score, 25);
  EXPECT_EQ(Matches().ladder_level, 1);
  ASSERT_EQ(Start(4), ErrorCode{});
  ASSERT_EQ(End(4), ErrorCode{});
  for (int won = 0; won < 5; ++won) {
    ASSERT_EQ(Start(3), ErrorCode{});
    ASSERT_EQ(End(3), ErrorCode{});
  }
  EXPECT_EQ(Matches().ladder_score, 210);
  EXPECT_EQ(Matches().ladder_level, 2);
}

// The rivals' cards show their power with the slot's adjustment; beating a stronger one pays more points and medals.
TEST(Duels, AStrongerRivalPaysMoreForAWin) {
  LiveServer server;
  server.EnterNewCharacter();
  server.Arrange([](server::Player me) {
    me.SetLevel(12);
    me.Give("(443,10)");
  });
  Protocol_utility::ArenaGetMatch();
  ASSERT_EQ(AwaitReplies(), 0);
  const DataStorage& store = DataStorage::Instance();
  const std::vector<int> ids = MatchIds();
  const std::vector<std::string> adjustments = Split(Matches().battle_power_adjust, ',');
  ASSERT_EQ(adjustments.size(), ids.size());
  struct Pay {
    int power, points, medals;
  };
  std::vector<Pay> pays;
  for (int slot = 1; slot <= 4; ++slot) {
    const Ref<character_info> rival = store.dict_character_info.Get(ids[slot - 1]);
    ASSERT_TRUE(rival) << slot;
    const int points = Matches().ladder_score, medals = store.my_character_info->arena_money;
    ASSERT_EQ(Start(slot), ErrorCode{});
    ASSERT_EQ(End(slot), ErrorCode{});
    pays.push_back({rival->battle_power + ParseInt(adjustments[slot - 1]), Matches().ladder_score - points,
                    store.my_character_info->arena_money - medals});
  }
  std::ranges::sort(pays, {}, &Pay::power);
  for (std::size_t weaker = 0; weaker + 1 < pays.size(); ++weaker) {
    const Pay &low = pays[weaker], &high = pays[weaker + 1];
    SCOPED_TRACE(testing::Message() << low.power << " against " << high.power);
    EXPECT_LT(low.power, high.power);
    EXPECT_LT(low.points, high.points);
    EXPECT_LT(low.medals, high.medals);
  }
}

TEST(Duels, OnlyTheStartTakesAChallengeAndItsEndIsPaidOnceForItsOwnSlot) {
  LiveServer server;
  server.EnterNewCharacter();
  server.Arrange([](server::Player me) { me.SetLevel(12); });
  const int money = DataStorage::Instance().my_character_info->arena_money;
  EXPECT_EQ(End(1), ErrorCode::NotAllowed);  // Never started.
  ASSERT_EQ(Start(1), ErrorCode{});
  EXPECT_EQ(End(2), ErrorCode::NotAllowed);  // Another slot than the one started.
  ASSERT_EQ(End(1, false), ErrorCode{});
  EXPECT_EQ(End(1), ErrorCode::NotAllowed);  // Reported already.
  EXPECT_EQ(Matches().challenge_counts, 1);

  ASSERT_EQ(Start(1), ErrorCode{});
  EXPECT_EQ(server.SendAtOnce(20, "EndBattle", {ToText(kArena), "1", "0", "", "ArenaStart,1"}), 1);
  server.Arrange([](server::Player) {});
  EXPECT_EQ(Matches().win_counts, 1);
  EXPECT_EQ(DataStorage::Instance().my_character_info->arena_money, money + 10);
  // Two of the day's five challenges are gone.
  for (int fight = 0; fight < 3; ++fight) ASSERT_EQ(Start(1), ErrorCode{});
  EXPECT_EQ(Start(1), ErrorCode::NotAllowed);
}

/// The arena rests from Monday's midnight until five, when its panel offers no rival: a challenge then is refused and
/// takes nothing, and one as the rest ends is fought.
TEST(Duels, TheArenaTakesNoChallengeWhileItRestsOnMondayMornings) {
  LiveServer server;
  const auto at = [](int day, int hour, int minute) {
    Time::StepDateFrom(DateTime(2030, 1, day, hour, minute, 1).UnixSeconds() * 1000, Time::UtcOffsetSeconds());
  };
  at(6, 23, 59);  // A Sunday.
  server.EnterNewCharacter();
  server.Arrange([](server::Player me) { me.SetLevel(12); });
  ASSERT_EQ(Start(1), ErrorCode{});
  at(7, 0, 0);
  EXPECT_EQ(Start(1), ErrorCode::NotAllowed);
  at(7, 4, 59);
  EXPECT_EQ(Start(1), ErrorCode::NotAllowed);
  EXPECT_EQ(DataStorage::Instance().my_character_daily_info->arena_count, 1) << "nothing taken";
  at(7, 5, 0);
  EXPECT_EQ(Start(1), ErrorCode{});
}

/// A challenge's points buy a place on the ladder that every player's week is paid by, so the day's free challenges
/// and tickets to buy are the server's day's: a day of the player's that a moved clock began brings back neither.
TEST(Duels, AMovedDayBringsNoMoreFreeChallengesNorTicketsToBuy) {
  constexpr int kTicketsADay = 10;
  Time::StepDateFrom(DateTime(2030, 3, 1, 12, 0, 0).UnixSeconds() * 1000);  // A Friday.
  LiveServer server;
  server.EnterNewCharacter();
  server.Arrange([](server::Player me) {
    me.SetLevel(12);
    me.Give("(2,5000)");
  });
  const auto buy = [](int num) {
    Protocol_character::BuyDailyLimit(ENUM_CONDITION_DAILY_BUY_ARENA, num);
    return static_cast<ErrorCode>(AwaitReplies());
  };
  for (int fight = 0; fight < 5; ++fight) ASSERT_EQ(Start(1), ErrorCode{});
  ASSERT_EQ(buy(kTicketsADay), ErrorCode{});
  EXPECT_EQ(buy(1), ErrorCode::NotAllowed) << "all the day's tickets bought";
  for (int fight = 0; fight < kTicketsADay; ++fight) ASSERT_EQ(Start(1), ErrorCode{});
  EXPECT_EQ(Start(1), ErrorCode::NotAllowed);

  Protocol_gm::GMTimeForward(24 * 60, 0);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Start(1), ErrorCode::NotAllowed) << "the server's day still lasts";
  EXPECT_EQ(buy(1), ErrorCode::NotAllowed) << "the server's day still lasts";
  EXPECT_EQ(DataStorage::Instance().my_character_daily_info->arena_count, 5) << "the panel shows none left";

  Time::StepDateFrom(DateTime(2030, 3, 2, 12, 0, 0).UnixSeconds() * 1000);
  for (int fight = 0; fight < 5; ++fight) EXPECT_EQ(Start(1), ErrorCode{}) << "the server's next day";
  EXPECT_EQ(buy(kTicketsADay), ErrorCode{}) << "the server's next day";
}

/// The daily tasks pay for the day's ladder points, which the ladder's week is paid by, so both are the server's day's:
/// a day of the player's that a moved clock began neither forgets the points nor pays a claimed task again.
TEST(Duels, AMovedDayKeepsTheDaysLadderPointsAndClaimedTasks) {
  constexpr int kThirtyPoints = 8001, kArenaTask = 8;
  Time::StepDateFrom(DateTime(2030, 3, 1, 12, 0, 0).UnixSeconds() * 1000);  // A Friday.
  LiveServer server;
  server.EnterNewCharacter();
  server.Arrange([](server::Player me) {
    me.SetLevel(12);
    me.Give(ENUM_CONDITION_TASK_AREAN_SCORE_COUNT, 30);
  });
  const auto claim = [] {
    Protocol_activity::CompleteTask(kThirtyPoints, kArenaTask);
    return static_cast<ErrorCode>(AwaitReplies());
  };
  const auto gold = [] { return DataStorage::Instance().my_character_info->gold; };
  const auto claimed = [] {
    return static_cast<bool>(DataStorage::Instance().my_task_info_arr.Find(&task_info::task_id, kThirtyPoints));
  };
  ASSERT_EQ(claim(), ErrorCode{});
  const int paid = gold();

  Protocol_gm::GMTimeForward(24 * 60, 0);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(DataStorage::Instance().my_character_daily_info->task_ladder_score, 30) << "the server's day still lasts";
  EXPECT_TRUE(claimed()) << "the panel shows it claimed";
  EXPECT_EQ(claim(), ErrorCode::NotAllowed) << "the server's day still lasts";
  EXPECT_EQ(gold(), paid) << "nothing paid again";

  Time::StepDateFrom(DateTime(2030, 3, 2, 12, 0, 0).UnixSeconds() * 1000);
  Protocol_utility::ArenaGetMatch();
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_FALSE(claimed()) << "the server's next day";
  EXPECT_EQ(DataStorage::Instance().my_character_daily_info->task_ladder_score, 0) << "the server's next day";
  EXPECT_EQ(claim(), ErrorCode::NotAllowed) << "no points yet";
  server.Arrange([](server::Player me) { me.Give(ENUM_CONDITION_TASK_AREAN_SCORE_COUNT, 30); });
  EXPECT_EQ(claim(), ErrorCode{}) << "the server's next day";
  EXPECT_GT(gold(), paid);
}

/// A server's clock moved back a day pays no claimed task again, neither as it reads the day before nor as it comes
/// round to the claim's day; nor does a claim saved before the server kept them by its day, read as of its own time.
TEST(Duels, AServersClockMovedBackPaysAClaimedTaskNoMoreThanOnceOnItsDay) {
  constexpr int kThirtyPoints = 8001, kArenaTask = 8;
  const DateTime friday(2030, 3, 1, 12, 0, 0);
  // The server's day turns with the first request on it, which would forget points arranged before.
  const auto stepTo = [](DateTime at) {
    Time::StepDateFrom(at.UnixSeconds() * 1000);
    Protocol_utility::ArenaGetMatch();
    AwaitReplies();
  };
  const auto claim = [] {
    Protocol_activity::CompleteTask(kThirtyPoints, kArenaTask);
    return static_cast<ErrorCode>(AwaitReplies());
  };
  const auto gold = [] { return DataStorage::Instance().my_character_info->gold; };
  const auto claimed = [] {
    return static_cast<bool>(DataStorage::Instance().my_task_info_arr.Find(&task_info::task_id, kThirtyPoints));
  };
  const auto withPoints = [](server::Player me) {
    me.SetLevel(12);
    if (const int held = me.Amount(ENUM_CONDITION_TASK_AREAN_SCORE_COUNT); held < 30) {
      me.Give(ENUM_CONDITION_TASK_AREAN_SCORE_COUNT, 30 - held);
    }
  };
  for (const bool saved_before : {false, true}) {
    SCOPED_TRACE(saved_before ? "a claim saved before the server's day was kept" : "a claim of the server's day");
    Time::StepDateFrom(friday.UnixSeconds() * 1000);
    LiveServer server;
    server.EnterNewCharacter();
    server.Arrange(withPoints);
    if (!saved_before) ASSERT_EQ(claim(), ErrorCode{});
    stepTo(friday.AddDays(-1));
    server.Arrange([&](server::Player me) {
      withPoints(me);
      // Claimed as the clock read Friday noon, and first read by the server now that it reads the day before.
      if (saved_before) me.FindOrAdd(&task_info::task_id, kThirtyPoints).commit_time = friday.ToString();
    });
    const int paid = gold();
    EXPECT_TRUE(claimed()) << "the day before, by the clock";
    EXPECT_EQ(claim(), ErrorCode::NotAllowed) << "the day before, by the clock";
    stepTo(friday.AddHours(1));
    server.Arrange(withPoints);
    EXPECT_TRUE(claimed()) << "the claim's day again";
    EXPECT_EQ(claim(), ErrorCode::NotAllowed) << "the claim's day again";
    EXPECT_EQ(gold(), paid) << "nothing paid again";

    stepTo(friday.AddDays(1));
    server.Arrange(withPoints);
    EXPECT_FALSE(claimed()) << "the server's next day";
    EXPECT_EQ(claim(), ErrorCode{}) << "the server's next day";
    EXPECT_GT(gold(), paid);
  }
}

TEST(Duels, TheArenaOpensAtItsLevelListsItsRivalsAndEachFightTakesAChallenge) {
  LiveServer server;
  server.EnterNewCharacter();
  Protocol_utility::ArenaGetMatch();
  EXPECT_EQ(static_cast<ErrorCode>(AwaitReplies()), ErrorCode::NotAllowed);
  server.Arrange([](server::Player me) { me.SetLevel(12); });
  Protocol_utility::ArenaGetMatch();
  ASSERT_EQ(AwaitReplies(), 0);
  const DataStorage& store = DataStorage::Instance();
  for (const int id : MatchIds()) {
    ASSERT_TRUE(store.dict_character_challenge_info.Get(id)) << id;
    ASSERT_TRUE(store.dict_character_info.Get(id)) << id;
  }
  // Five free challenges a day, then the tickets; with neither the fight is refused and nothing is taken.
  for (int fight = 0; fight < 5; ++fight) Protocol_character::StartBattle(kArena, 0, "ArenaStart,1");
  ASSERT_EQ(AwaitReplies(), 0);
  Protocol_character::StartBattle(kArena, 0, "ArenaStart,1");
  EXPECT_EQ(static_cast<ErrorCode>(AwaitReplies()), ErrorCode::NotAllowed);
  server.Arrange([](server::Player me) { me.Give("(443,1)"); });
  Protocol_character::StartBattle(kArena, 0, "ArenaStart,1");
  ASSERT_EQ(AwaitReplies(), 0);
  Protocol_character::StartBattle(kArena, 0, "ArenaStart,1");
  EXPECT_EQ(static_cast<ErrorCode>(AwaitReplies()), ErrorCode::NotAllowed);
  // The instant win stays closed without its row, and only the first two slots have one.
  Protocol_utility::ArenaWin(1);
  EXPECT_EQ(static_cast<ErrorCode>(AwaitReplies()), ErrorCode::NotAllowed);
  Protocol_utility::ArenaWin(3);
  EXPECT_EQ(static_cast<ErrorCode>(AwaitReplies()), ErrorCode::BadRequest);
}

/// The band of rivals' powers that the slot is matched from, for a player of that power: its row's percentages.
std::pair<double, double> BandOf(int slot, int power) {
  const Ref<ladder_search_match_config> row =
      PrototypeStorage::Instance().dict_ladder_search_match_config.Find(&ladder_search_match_config::id, slot);
  const std::vector<std::string> range = Split(row->bp_rate_range, ',');
  return {power * ParseInt(range.at(0)) / 100.0, power * ParseInt(range.at(1)) / 100.0};
}

/// The power on each slot's card: the rival's, with the slot's adjustment.
std::vector<int> ShownPowers() {
  const std::vector<std::string> adjustments = Split(Matches().battle_power_adjust, ',');
  std::vector<int> shown;
  for (std::size_t slot = 0; slot < MatchIds().size(); ++slot) {
    const Ref<character_info> rival = DataStorage::Instance().dict_character_info.Get(MatchIds()[slot]);
    shown.push_back(rival ? rival->battle_power + ParseInt(adjustments.at(slot)) : -1);
  }
  return shown;
}

void ExpectRivalsInTheirBands(int power) {
  const std::vector<int> shown = ShownPowers();
  for (int slot = 1; slot <= 4; ++slot) {
    const auto [low, high] = BandOf(slot, power);
    const int rival = shown[static_cast<std::size_t>(slot - 1)];
    EXPECT_GE(rival, low) << "slot " << slot;
    EXPECT_LE(rival, high) << "slot " << slot;
  }
}

void GetMatch() {
  Protocol_utility::ArenaGetMatch();
  ASSERT_EQ(AwaitReplies(), 0);
}

// A raised player meets its first rivals until they are due again: after a fight, won or lost, or an instant win, and
// on a new game day. Then each slot's rival comes from its band of the player's power, the first well below it and the
// fourth about its equal, and what each pays still grows with the slot.
TEST(Duels, ARaisedPlayersRivalsAreMatchedByItsPowerAfterAChallengeAndOnANewDay) {
  constexpr int kLevel30Warrior = 3458;
  enum class Due { Fight, Loss, InstantWin, Day };
  for (const Due due : {Due::Fight, Due::Loss, Due::InstantWin, Due::Day}) {
    SCOPED_TRACE(static_cast<int>(due));
    LiveServer server;
    server.EnterNewCharacter();
    const std::vector<int> first = MatchIds();
    server.Arrange([](server::Player me) {
      me.SetLevel(30);
      me.Info().battle_power = kLevel30Warrior;
      me.Give("(443,10)");
    });
    GetMatch();
    EXPECT_EQ(MatchIds(), first);
    switch (due) {
      case Due::Fight:
      case Due::Loss:
        ASSERT_EQ(Start(3), ErrorCode{});
        ASSERT_EQ(End(3, due == Due::Fight), ErrorCode{});
        break;
      case Due::InstantWin:
        Protocol_utility::ArenaWin(1);
        ASSERT_EQ(AwaitReplies(), 0);
        break;
      case Due::Day:
        Protocol_gm::GMTimeForward(24 * 60, 0);
        ASSERT_EQ(AwaitReplies(), 0);
        break;
    }
    GetMatch();
    ExpectRivalsInTheirBands(kLevel30Warrior);
    for (const int id : MatchIds()) {
      const Ref<character_info> rival = DataStorage::Instance().dict_character_info.Get(id);
      ASSERT_TRUE(rival);
      EXPECT_NEAR(rival->level, 30, 14) << rival->name;
      EXPECT_TRUE(DataStorage::Instance().dict_character_challenge_info.Get(id)) << rival->name;
    }
    // Looked at again before anything is due, they stay.
    const std::vector<int> matched = MatchIds();
    GetMatch();
    EXPECT_EQ(MatchIds(), matched);
  }
}

// Each time they are due, the bands give others where they hold them; the rivals stay characters of their own, one
// for each name on the server, whom every player of that strength meets.
TEST(Duels, RivalsDueAgainAreOthersOfTheSameStrength) {
  constexpr int kPower = 3458;
  LiveServer server;
  server.EnterNewCharacter();
  server.Arrange([](server::Player me) {
    me.SetLevel(30);
    me.Info().battle_power = kPower;
    me.Give("(443,20)");
  });
  std::vector<std::vector<int>> seen;
  for (int fight = 0; fight < 4; ++fight) {
    ASSERT_EQ(Start(4), ErrorCode{});
    ASSERT_EQ(End(4), ErrorCode{});
    GetMatch();
    ExpectRivalsInTheirBands(kPower);
    if (!seen.empty()) EXPECT_NE(MatchIds(), seen.back());
    seen.push_back(MatchIds());
  }
  std::vector<int> ids;
  std::vector<std::string> names;
  for (const int id : seen | std::views::join) {
    ids.push_back(id);
    names.push_back(DataStorage::Instance().dict_character_info.Get(id)->name);
  }
  for (auto* each : {&ids}) {
    std::ranges::sort(*each);
    each->erase(std::ranges::unique(*each).begin(), each->end());
  }
  std::ranges::sort(names);
  names.erase(std::ranges::unique(names).begin(), names.end());
  EXPECT_GE(ids.size(), 6u);
  EXPECT_EQ(ids.size(), names.size());
}

// The matching reads the power that the server kept, which a report can't lift past the ceiling of the player's level.
// A claim past every rival's reach meets the strongest four, in order, as a band that holds nobody takes the nearest.
TEST(Duels, AForgedPowerIsMatchedAsTheServerKeptIt) {
  LiveServer server;
  server.EnterNewCharacter();
  server.Arrange([](server::Player me) {
    me.SetLevel(12);
    me.Give("(443,10)");
  });
  Protocol_character::SyncAttrib(1'000'000'000);
  ASSERT_EQ(AwaitReplies(), 0);
  // Ten times the level table's 1390 for level 12.
  EXPECT_EQ(DataStorage::Instance().my_character_info->battle_power, 13'900);
  ASSERT_EQ(Start(1), ErrorCode{});
  ASSERT_EQ(End(1), ErrorCode{});
  GetMatch();
  const std::vector<int> shown = ShownPowers();
  EXPECT_TRUE(std::ranges::is_sorted(shown));
  // The strongest rivals are of levels 76 to 80.
  EXPECT_THAT(shown, testing::Each(testing::Ge(7000)));
}

TEST(Duels, TheArenaShopSellsTheRunesOfThePlayersClassAndTheSuitPiecesWhoseConditionHolds) {
  LiveServer server;
  server.EnterNewCharacter();
  constexpr int kBreach = 1001, kOtherClassRune = 1013, kBlankScrolls = 1037, kFirstSuit = 2001, kSecondSuit = 2002;
  Protocol_utility::ArenaBuyRuneReel(kBreach, 1);
  EXPECT_EQ(static_cast<ErrorCode>(AwaitReplies()), ErrorCode::NotAllowed);
  server.Arrange([](server::Player me) {
    me.SetLevel(12);
    me.Give("(6,200)");
  });
  const DataStorage& store = DataStorage::Instance();
  for (const auto [shop, num, refusal] : {std::tuple{kOtherClassRune, 1, ErrorCode::NotAllowed},
                                          {kBreach, 2, ErrorCode::BadRequest},
                                          {kBlankScrolls, 0, ErrorCode::BadRequest},
                                          {kBlankScrolls, 6, ErrorCode::NotEnough}}) {
    Protocol_utility::ArenaBuyRuneReel(shop, num);
    EXPECT_EQ(static_cast<ErrorCode>(AwaitReplies()), refusal) << shop << " x" << num;
  }
  EXPECT_EQ(store.my_character_info->arena_money, 200);
  Protocol_utility::ArenaBuyRuneReel(kBreach, 1);
  Protocol_utility::ArenaBuyRuneReel(kBlankScrolls, 2);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(store.my_character_info->arena_money, 0);
  EXPECT_TRUE(store.my_item_info_arr.Find(&item_info::item_id, 460011));
  // The second suit waits for level 20; the first costs more than is left.
  Protocol_utility::ArenaBuyEnchant(kSecondSuit);
  EXPECT_EQ(static_cast<ErrorCode>(AwaitReplies()), ErrorCode::NotAllowed);
  Protocol_utility::ArenaBuyEnchant(kFirstSuit);
  EXPECT_EQ(static_cast<ErrorCode>(AwaitReplies()), ErrorCode::NotEnough);
}

}  // namespace
}  // namespace tavu
