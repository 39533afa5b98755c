/*
 * Plays the ranking arena through client requests to a live test server and checks the answers. A
 * test builds a LiveServer, enters a character and raises it to level 30 through Arrange, which
 * edits the server's side. A Protocol_ call then sends a request, AwaitReplies gives zero or an
 * error code, and the assertions read the result from the DataStorage singleton. As replies change
 * that store, values to be compared across requests are copied out beforehand.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "data/conditions/enum_short.h"
#include "data/data_manager.h"
#include "data/data_storage.h"
#include "engine/core/date_time.h"
#include "engine/core/json.h"
#include "engine/core/reflect.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "protocol/requests.h"
#include "tests/support/server/live_server.h"

namespace tavu {
namespace {

using server::ErrorCode;

// The stage id that StartBattle, EndBattle and FarmBoss are all given for an arena fight.
constexpr int kLadderStage = 1001001;
// The id BuyDailyLimit takes for one more arena challenge.
constexpr int kPrestigeDailyBuy = 1272;

// Looks the record up at each call, so an assertion after AwaitReplies reads what the store holds
// by then. The pointer is followed unchecked: the store must already hold the record.
const character_prestige_info& Prestige() { return *DataStorage::Instance().my_character_prestige_info; }

// The opponents' character ids in card order. After a plain refresh the last one, Cards()[4],
// holds the place just above the player. The vector is a copy, so it can be kept and compared
// after a later reply has changed the cards.
std::vector<int> Cards() {
  const character_prestige_info& p = Prestige();
  return {p.match_id_1, p.match_id_2, p.match_id_3, p.match_id_4, p.match_id_5};
}

// A card's place isn't a field of its own but stands in the JSON text of its info, so each of the
// five is parsed at each call. The order is that of Cards().
std::vector<int> CardRanks() {
  const character_prestige_info& p = Prestige();
  std::vector<int> ranks;
  for (const std::string* info :
       {&p.match_1_info, &p.match_2_info, &p.match_3_info, &p.match_4_info, &p.match_5_info}) {
    const JsonDocument json(*info);
    ranks.push_back(json["rank"].AsInt());
  }
  return ranks;
}

// Waits like AwaitReplies, but typed so that a refusal compares by name. Success is zero, that is
// ErrorCode{}.
ErrorCode Await() { return static_cast<ErrorCode>(AwaitReplies()); }

TEST(RankingArena, ANewcomerJoinsTheLaddersFootWithTheFivePlacesAboveAndRefreshesOnceAWhile) {
  LiveServer server;
  server.EnterNewCharacter();
  // Refused at a new character's level; the same request passes once the level is 30.
  Protocol_utility::PrestigeRefresh(0);
  EXPECT_EQ(Await(), ErrorCode::NotAllowed);
  server.Arrange([](server::Player me) { me.SetLevel(30); });

  Protocol_utility::PrestigeRefresh(0);
  ASSERT_EQ(AwaitReplies(), 0);
  // Twelve places are taken on a new server, so the newcomer is 13th and the cards show 13 - 5 = 8
  // to 12.
  EXPECT_EQ(Prestige().rank, 13);
  EXPECT_THAT(CardRanks(), testing::ElementsAre(8, 9, 10, 11, 12));
  const JsonDocument first(Prestige().match_1_info);
  EXPECT_EQ(first["name"].AsString(), "Rook");
  EXPECT_EQ(first["career"].AsInt(), 2);
  EXPECT_GT(first["power"].AsInt(), 0);

  // Opening again keeps them; a forced refresh picks among the ten above, and waits out its cooldown.
  const std::vector<int> cards = Cards();
  Protocol_utility::PrestigeRefresh(0);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Cards(), cards);
  Protocol_utility::PrestigeRefresh(1);
  ASSERT_EQ(AwaitReplies(), 0);
  // Ten above the 13th are the places 3 to 12. The draw may vary, so the range is checked and not
  // the exact cards.
  EXPECT_THAT(CardRanks(), testing::Each(testing::AllOf(testing::Ge(3), testing::Le(12))));
  const std::vector<int> refreshed = Cards();
  // Sent straight after the first forced refresh, so it falls within the cooldown; the refusal
  // must leave the cards as they were.
  Protocol_utility::PrestigeRefresh(1);
  EXPECT_EQ(Await(), ErrorCode::NotAllowed);
  EXPECT_EQ(Cards(), refreshed);
}

TEST(RankingArena, AFightMustBeginAgainstACardAndAWinOverABetterPlaceTakesItWithTheFixedAward) {
  LiveServer server;
  server.EnterNewCharacter();
  server.Arrange([](server::Player me) { me.SetLevel(30); });
  Protocol_utility::PrestigeRefresh(0);
  ASSERT_EQ(AwaitReplies(), 0);
  const int me = DataStorage::Instance().my_character_info->id;
  // Kept now, since the win below deals new cards. The fifth holds the 12th place.
  const int fifth = Cards()[4];

  // No report without a fight begun, nor against oneself or one off the cards.
  Protocol_character::EndBattle(kLadderStage, 1, 0, "", ToText(fifth));
  EXPECT_EQ(Await(), ErrorCode::NotAllowed);
  Protocol_character::StartBattle(kLadderStage, 0, "RankingArena");
  ASSERT_EQ(AwaitReplies(), 0);
  // A refused report doesn't use up the fight: the valid report after this loop succeeds on the
  // same StartBattle.
  for (const int wrong : {me, Cards()[0] + 1000}) {
    Protocol_character::EndBattle(kLadderStage, 1, 0, "", ToText(wrong));
    EXPECT_EQ(Await(), ErrorCode::NotAllowed) << wrong;
  }
  const int money = DataStorage::Instance().my_character_info->prestige_money;
  Protocol_character::EndBattle(kLadderStage, 1, 0, "", ToText(fifth));
  ASSERT_EQ(AwaitReplies(), 0);
  // The winner goes from 13 to the loser's 12, so the cards move up with them, to 12 - 5 = 7 up to
  // 11.
  EXPECT_EQ(Prestige().rank, 12);
  EXPECT_EQ(Prestige().best_rank, 12);
  EXPECT_EQ(Prestige().win_counts, 1);
  EXPECT_EQ(DataStorage::Instance().my_character_info->prestige_money, money + 30);
  EXPECT_THAT(CardRanks(), testing::ElementsAre(7, 8, 9, 10, 11));
  // The same report again finds no fight under way.
  Protocol_character::EndBattle(kLadderStage, 1, 0, "", ToText(Cards()[4]));
  EXPECT_EQ(Await(), ErrorCode::NotAllowed);

  // A loss keeps the place and pays the lesser award; both sides' logs hold the fights.
  Protocol_character::StartBattle(kLadderStage, 0, "RankingArena");
  // Start and report go out together, and one wait covers both replies.
  Protocol_character::EndBattle(kLadderStage, 0, 0, "", ToText(Cards()[0]));
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Prestige().rank, 12);
  // Counted from before both fights: 30 for the win and 10 for the loss.
  EXPECT_EQ(DataStorage::Instance().my_character_info->prestige_money, money + 40);
  Protocol_utility::PrestigeGetLog();
  ASSERT_EQ(AwaitReplies(), 0);
  // Newest first: log[0] is the loss, log[1] the win. Places are logged as they stood before the
  // fight, 13 against 12, and the refused reports left no line, hence two.
  const auto& log = DataStorage::Instance().my_prestige_battle_log_info_arr;
  ASSERT_EQ(log.Count(), 2);
  EXPECT_EQ(log[1]->target_id, fifth);
  EXPECT_EQ(log[1]->character_rank, 13);
  EXPECT_EQ(log[1]->target_rank, 12);
  EXPECT_EQ(log[1]->result, 1);
  EXPECT_EQ(log[0]->result, 0);
}

TEST(RankingArena, OneWhoBeatThePlayerMayBeFoughtOffTheCards) {
  LiveServer server;
  server.EnterNewCharacter();
  server.Arrange([](server::Player me) { me.SetLevel(30); });
  Protocol_utility::PrestigeRefresh(0);
  ASSERT_EQ(AwaitReplies(), 0);
  const int me = DataStorage::Instance().my_character_info->id;
  // Beaten, the fifth falls below the player and off the cards.
  const int fifth = Cards()[4];
  Protocol_character::StartBattle(kLadderStage, 0, "RankingArena");
  Protocol_character::EndBattle(kLadderStage, 1, 0, "", ToText(fifth));
  ASSERT_EQ(AwaitReplies(), 0);
  ASSERT_THAT(Cards(), testing::Not(testing::Contains(fifth)));
  Protocol_character::StartBattle(kLadderStage, 0, "RankingArena");
  // The refusal leaves this fight under way, so the report after Arrange needs no new StartBattle.
  Protocol_character::EndBattle(kLadderStage, 1, 0, "", ToText(fifth));
  EXPECT_EQ(Await(), ErrorCode::NotAllowed);
  // Once it has beaten the player, it may be.
  server.Arrange([&](server::Player player) {
    // The line is written from the opponent's side: they challenged, the player was the target,
    // and a result of 1 means that the challenger won.
    auto& line = player.Add<prestige_battle_log_info>();
    line.character_id = fifth;
    line.target_id = me;
    line.result = 1;
  });
  Protocol_character::EndBattle(kLadderStage, 1, 0, "", ToText(fifth));
  ASSERT_EQ(AwaitReplies(), 0);
  // The win counts, but the beaten one already stood below, at 13, so the player keeps the 12th
  // place.
  EXPECT_EQ(Prestige().rank, 12);
  EXPECT_EQ(Prestige().win_counts, 2);
}

TEST(RankingArena, FiveChallengesADayAndEachBoughtOneMoreWhetherFoughtOrAutomatic) {
  LiveServer server;
  server.EnterNewCharacter();
  server.Arrange([](server::Player me) {
    me.SetLevel(30);
    me.Info().battle_power = 2200;
    me.Give("(2,100)");
  });
  Protocol_utility::PrestigeRefresh(0);
  ASSERT_EQ(AwaitReplies(), 0);
  // A challenge is spent when it starts: none of these four is ever reported, yet they count
  // towards the day's five.
  for (int fight = 0; fight < 4; ++fight) Protocol_character::StartBattle(kLadderStage, 0, "RankingArena");
  ASSERT_EQ(AwaitReplies(), 0);
  // The auto challenge beats the best placed card whom the player outpowers: 8th has 2340, 9th 2171.
  Protocol_character::FarmBoss(kLadderStage, 1);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Prestige().rank, 9);
  // prestige_count is the number spent, four started and one automatic. Buying one lowers it, from
  // 5 to 4 below, rather than raising a limit.
  EXPECT_EQ(DataStorage::Instance().my_character_daily_info->prestige_count, 5);
  Protocol_character::StartBattle(kLadderStage, 0, "RankingArena");
  EXPECT_EQ(Await(), ErrorCode::NotEnough);
  Protocol_character::FarmBoss(kLadderStage, 1);
  EXPECT_EQ(Await(), ErrorCode::NotEnough);

  Protocol_character::BuyDailyLimit(kPrestigeDailyBuy, 1);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(DataStorage::Instance().my_character_daily_info->prestige_count, 4);
  // Only one automatic challenge may be asked for at a time here. The refusal spends nothing, so
  // the bought one is still there for the StartBattle that follows.
  Protocol_character::FarmBoss(kLadderStage, 2);
  EXPECT_EQ(Await(), ErrorCode::BadRequest);
  Protocol_character::StartBattle(kLadderStage, 0, "RankingArena");
  ASSERT_EQ(AwaitReplies(), 0);
  Protocol_character::StartBattle(kLadderStage, 0, "RankingArena");
  EXPECT_EQ(Await(), ErrorCode::NotEnough);
}

/// A challenge may take another player's place, so the day's challenges are the server's: a day of the player's that a
/// moved clock began brings none back until the server's day turns.
TEST(RankingArena, AClockMovedOnADayBringsNoChallengeBackBeforeTheServersDayTurns) {
  LiveServer server;
  server.EnterNewCharacter();
  server.Arrange([](server::Player me) {
    me.SetLevel(30);
    me.One<character_daily_info>().prestige_count = 5;
  });
  Protocol_utility::PrestigeRefresh(0);
  ASSERT_EQ(AwaitReplies(), 0);
  // The argument is in minutes, so this is one whole day, on the player's clock alone.
  Protocol_gm::GMTimeForward(24 * 60, 0);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(DataStorage::Instance().my_character_daily_info->prestige_count, 5) << "the panel shows none left";
  Protocol_character::StartBattle(kLadderStage, 0, "RankingArena");
  EXPECT_EQ(Await(), ErrorCode::NotEnough);

  constexpr std::int64_t kDay = 24 * 3600 * 1000;
  // Moves the server's own clock a day on, in milliseconds, keeping the UTC offset. Now the
  // challenges do come back.
  Time::StepDateFrom(Time::UnixMilliseconds() + kDay, Time::UtcOffsetSeconds());
  Protocol_character::StartBattle(kLadderStage, 0, "RankingArena");
  EXPECT_EQ(Await(), ErrorCode{});
}

/// The same when the player's own day turns on an ordinary request, as a clock moved on by hours turns it before the
/// server's: the challenge asked for then finds the day's spent.
TEST(RankingArena, AChallengeAsTheFirstRequestOfADayOfThePlayersIsNoneOfANewDay) {
  // Set before the server is built, so that it starts at 22:00. Five hours on, the player's clock
  // reads 03:00; at the server's 00:00:30 it reads 05:00:30, just past the turn of the player's
  // day but not of the server's.
  Time::StepDateFrom(DateTime(2025, 6, 4, 22, 0).UnixSeconds() * 1000);
  LiveServer server;
  server.EnterNewCharacter();
  Protocol_gm::GMTimeForward(300, 0);  // Five hours on: the player's day turns at the server's midnight.
  ASSERT_EQ(AwaitReplies(), 0);
  // Done after the clock was moved, so that the five spent belong to the day the player is then
  // on.
  server.Arrange([](server::Player me) {
    me.SetLevel(30);
    me.One<character_daily_info>().prestige_count = 5;
  });
  Protocol_utility::PrestigeRefresh(0);
  ASSERT_EQ(AwaitReplies(), 0);
  Time::StepDateFrom(DateTime(2025, 6, 5, 0, 0, 30).UnixSeconds() * 1000);  // The player's day turns.
  // Must be the first request after the step: an earlier one would turn the player's day itself,
  // and the case would go untested.
  Protocol_character::StartBattle(kLadderStage, 0, "RankingArena");
  EXPECT_EQ(Await(), ErrorCode::NotEnough);
}

TEST(RankingArena, TheBoardListsThePlacesAndTheHeroesAreAdmiredOnceADay) {
  LiveServer server;
  server.EnterNewCharacter();
  server.Arrange([](server::Player me) { me.SetLevel(30); });
  const DataStorage& store = DataStorage::Instance();
  Protocol_utility::PrestigeGetTop(0);
  ASSERT_EQ(AwaitReplies(), 0);
  // Twelve and the player, whom asking for the board is enough to place on the ladder, with no
  // refresh before it. Having had no place the day before, they show a yesterday_rank of 0.
  ASSERT_EQ(store.dict_lb_prestige_info.Count(), 13);
  const Ref<lb_prestige_info> mine = store.dict_lb_prestige_info.Get(store.my_character_info->id);
  ASSERT_TRUE(mine);
  EXPECT_EQ(mine->rank, 13);
  EXPECT_EQ(mine->yesterday_rank, 0);

  // Emptied so that the rows counted next are those of the second reply alone.
  DataStorage::Instance().dict_lb_prestige_info.Clear();
  Protocol_utility::PrestigeGetTop(1);
  ASSERT_EQ(AwaitReplies(), 0);
  std::vector<int> heroes;
  for (const Ref<lb_prestige_info>& row : store.dict_lb_prestige_info) {
    heroes.push_back(row->yesterday_rank);
    EXPECT_TRUE(store.dict_character_info.Get(row->character_id)) << row->name;
  }
  EXPECT_THAT(heroes, testing::ElementsAre(1, 2, 3));
  Protocol_utility::PrestigeGetTop(2);
  EXPECT_EQ(Await(), ErrorCode::BadRequest);

  const int diamonds = store.my_character_info->diamond;
  Protocol_utility::PrestigeAdmire(2);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(store.my_character_info->diamond, diamonds + 5);
  EXPECT_EQ(store.my_temp_bag_info_arr.Last()->source, EnumShort::ReadId("preisitge_income"));
  // The places admired, joined by commas in the order of admiring and not sorted: "2", then "2,1".
  EXPECT_EQ(store.my_character_daily_info->prestige_admire, "2");
  Protocol_utility::PrestigeAdmire(2);
  EXPECT_EQ(Await(), ErrorCode::NotAllowed);
  Protocol_utility::PrestigeAdmire(0);
  EXPECT_EQ(Await(), ErrorCode::BadRequest);
  Protocol_utility::PrestigeAdmire(1);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(store.my_character_daily_info->prestige_admire, "2,1");
  // Five for each of the two admired; the two refusals between them paid nothing.
  EXPECT_EQ(store.my_character_info->diamond, diamonds + 10);
}

/// A place of a server's ladder as the server keeps it, the list's order the ranking.
struct prestige_place : Record {
  TAVU_REFLECTED(prestige_place);
  int character_id = 0;
};
TAVU_REFLECT(prestige_place, void, character_id);

/// The heroes of the day are the ladder's first three as the server's game day began: a look from a clock moved on a
/// day doesn't note them afresh from the ladder as it stands, nor does the next look from a clock that wasn't moved.
TEST(RankingArena, TheDaysHeroesStayWhateverTheClockOfWhoLooks) {
  LiveServer server;
  const int stays = server.EnterNewCharacter();
  const int traveller = server.CreateCharacter("Traveller");
  const DataStorage& store = DataStorage::Instance();
  // Asks for the heroes and returns their ids in listed order, clearing the board first so that no
  // earlier rows slip in. The check inside is an EXPECT because ASSERT needs a function that
  // returns void.
  const auto heroes = [&] {
    DataStorage::Instance().dict_lb_prestige_info.Clear();
    Protocol_utility::PrestigeGetTop(1);
    EXPECT_EQ(AwaitReplies(), 0);
    std::vector<int> ids;
    for (const Ref<lb_prestige_info>& row : store.dict_lb_prestige_info) ids.push_back(row->character_id);
    return ids;
  };
  server.Arrange([](server::Player me) { me.SetLevel(30); });
  const std::vector<int> noted = heroes();
  // Also keeps the later comparisons from passing on two empty lists.
  ASSERT_EQ(noted.size(), 3u);
  // The ladder changes during the day: its foot, the player, goes to its head.
  const int server_id = store.my_character_info->server_id;
  server->Edit([&](server::Request& request) {
    RecordList<prestige_place> ladder = request.store.Shared<prestige_place>(server_id);
    std::vector<Ref<prestige_place>> places = ladder.ToVector();
    // The last comes first and the rest move down one: 1, 2, ..., 13 becomes 13, 1, ..., 12. The
    // list's order is the ranking, so it is then emptied and filled again. There must be at least
    // one place, which the look at the heroes above has seen to.
    std::ranges::rotate(places, places.end() - 1);
    ladder.Clear();
    for (const Ref<prestige_place>& place : places) ladder.Add(place);
  });

  server.Enter(traveller);
  server.Arrange([](server::Player me) { me.SetLevel(30); });
  Protocol_gm::GMTimeForward(24 * 60, 0);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(heroes(), noted);
  server.Enter(stays);
  EXPECT_EQ(heroes(), noted);
  Protocol_utility::PrestigeRefresh(0);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Prestige().rank, 1) << "the ladder did change";
}

/// Two characters of one account join the ladder; the one entered last finds the other on its fifth card, whose id
/// this returns.
int JoinBehindAnother(LiveServer& server) {
  const int stays = server.EnterNewCharacter();
  const int goes = server.CreateCharacter("Goes");
  // The order matters: the first takes the 13th place and the second the 14th, whose cards are 9
  // to 13, so the fifth card is the first character. The loop ends with the second one entered, as
  // the callers need in order to delete the other.
  for (const int joins : {goes, stays}) {
    server.Enter(joins);
    server.Arrange([](server::Player me) { me.SetLevel(30); });
    Protocol_utility::PrestigeRefresh(0);
    EXPECT_EQ(AwaitReplies(), 0);
  }
  EXPECT_EQ(Prestige().rank, 14);
  EXPECT_EQ(Cards()[4], goes);
  return goes;
}

TEST(RankingArena, ADeletedCharacterLeavesTheLadderSoTheCardsAndTheBoardStillServe) {
  LiveServer server;
  const int goes = JoinBehindAnother(server);

  Protocol_login::DeleteCharacter(DataManager::my_account_token(), goes);
  ASSERT_EQ(AwaitReplies(), 0);
  Protocol_utility::PrestigeRefresh(0);
  ASSERT_EQ(AwaitReplies(), 0) << DataManager::getLastError()->desc;
  EXPECT_EQ(Prestige().rank, 13) << "the places below the deleted one move up";
  EXPECT_THAT(Cards(), testing::Not(testing::Contains(goes)));
  Protocol_utility::PrestigeGetTop(0);
  ASSERT_EQ(AwaitReplies(), 0) << DataManager::getLastError()->desc;
  EXPECT_FALSE(DataStorage::Instance().dict_lb_prestige_info.Get(goes));
  Protocol_utility::GetTopLeaderBoard(kLeaderBoardWorshipLadder, 0, 50);
  EXPECT_EQ(AwaitReplies(), 0) << "the other boards leave it out";
}

TEST(RankingArena, AFightWhoseOpponentIsDeletedMidwayCountsAndPaysButTakesNoPlace) {
  const struct {
    int result;
    // The awards are those of an ordinary win and loss. The result serves as the expected win
    // count as well, 1 or 0.
    int prestige_money;
  } cases[] = {{1, 30}, {0, 10}};
  for (const auto& [result, award] : cases) {
    LiveServer server;
    const int goes = JoinBehindAnother(server);
    const int money = DataStorage::Instance().my_character_info->prestige_money;

    Protocol_character::StartBattle(kLadderStage, 0, "RankingArena");
    ASSERT_EQ(AwaitReplies(), 0);
    // Deleted between start and report, so the report names a character who was on the cards when
    // the fight began.
    Protocol_login::DeleteCharacter(DataManager::my_account_token(), goes);
    ASSERT_EQ(AwaitReplies(), 0);
    Protocol_character::EndBattle(kLadderStage, result, 0, "", ToText(goes));
    ASSERT_EQ(AwaitReplies(), 0) << DataManager::getLastError()->desc;
    EXPECT_EQ(Prestige().challenge_counts, 1) << result;
    EXPECT_EQ(Prestige().win_counts, result);
    EXPECT_EQ(DataStorage::Instance().my_character_info->prestige_money, money + award);
    // From 14 to 13 by the deletion alone; a place taken by the win would show as 12.
    EXPECT_EQ(Prestige().rank, 13) << "only the places below the deleted one move up";
    EXPECT_THAT(Cards(), testing::Not(testing::Contains(goes)));
    Protocol_utility::PrestigeGetLog();
    ASSERT_EQ(AwaitReplies(), 0);
    // Unlike a fight with a living opponent, this one leaves no line in the log.
    EXPECT_EQ(DataStorage::Instance().my_prestige_battle_log_info_arr.Count(), 0);
  }
}

TEST(RankingArena, TheAutoChallengePassesOverACardWhoseHeroIsDeleted) {
  LiveServer server;
  const int goes = JoinBehindAnother(server);
  // No refresh may follow before FarmBoss, as it would deal cards without the deleted hero.
  Protocol_login::DeleteCharacter(DataManager::my_account_token(), goes);
  ASSERT_EQ(AwaitReplies(), 0);
  // The cards still name the deleted hero, which the auto challenge must not pick nor stumble on.
  ASSERT_THAT(Cards(), testing::Contains(goes));
  Protocol_character::FarmBoss(kLadderStage, 1);
  ASSERT_EQ(AwaitReplies(), 0) << DataManager::getLastError()->desc;
  EXPECT_EQ(Prestige().challenge_counts, 1);
  EXPECT_THAT(Cards(), testing::Not(testing::Contains(goes)));
  Protocol_utility::PrestigeGetLog();
  ASSERT_EQ(AwaitReplies(), 0);
  // One line shows that a living opponent was fought. Who won isn't checked.
  ASSERT_EQ(DataStorage::Instance().my_prestige_battle_log_info_arr.Count(), 1);
  EXPECT_NE(DataStorage::Instance().my_prestige_battle_log_info_arr.First()->target_id, goes);
}

}  // namespace
}  // namespace tavu
