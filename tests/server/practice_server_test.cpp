/*
 * Plays the client against a running server in the same process and checks both what the client is
 * told and what the server keeps. A test sends operations through the Protocol_ classes, waits for
 * the replies with AwaitReplies or Outcome, then reads the client's storage, or looks into the
 * server's own records with Edit. Where the exact reply or request number matters, it posts the
 * content itself and compares bodies. The client's storage, its managers and the stepped clock are
 * shared by the whole process, so the order of lines counts: the clock is set before what depends
 * on it, and a reply is awaited before its result is read.
 */
#include <tuple>

#include "data/conditions/enum_condition_helper.h"
#include "data/data_manager.h"
#include "data/wire/operation_table.h"
#include "data/wire/wire_codec.h"
#include "engine/assets/packages.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/device/codecs.h"
#include "game/events.h"
#include "net/http_manager.h"
#include "net/socket_manager.h"
#include "protocol/requests.h"
#include "server/core/chat_hub.h"
#include "shell/notify_mgr.h"
#include "tests/support/engine/frames.h"
#include "tests/support/server/live_server.h"

namespace tavu {
namespace {

using server::ErrorCode;
using server::Player;
using server::Request;
using ::testing::HasSubstr;
using ::testing::Not;

// Two swords take two rows of the bag, while ore piles up in the amount of one row; tests count
// the one by rows and the other by amount.
constexpr int kSword = 100001;
constexpr int kOre = 300001;
constexpr int kRenameCard = 800001;

// Small enough to reckon by hand: 15 exp given at level 1 pays the 10 of the second row and leaves
// level 2 with 5 exp.
server::ServerOptions SmallGame() {
  return {.tables = {
              {"item_config", R"([{"id": 100001, "item_type": 1}, {"id": 300001, "item_type": 3, "name": "ore"}])"},
              {"level_config", R"([{"id": 1, "reborn": 0, "level": 1}, {"id": 2, "reborn": 0, "level": 2, "exp": 10},
                                   {"id": 3, "reborn": 0, "level": 3, "exp": 30}])"},
              {"stage_config", R"([{"id": 101005, "progress": 5}])"},
          }};
}

/// A server with none of the game's starting records and rules, whatever features there come to be.
server::ServerOptions BareGame(std::function<void(server::Features&)> extend = {}) {
  server::ServerOptions options = SmallGame();
  // The lambda keeps its own copy of extend, since it runs when a server is built from these
  // options, after this function has returned.
  options.extend = [extend](server::Features& features) {
    features.on_new_character = features.on_new_day = features.on_enter = features.after_operation = {};
    features.on_new_item.clear();
    // Comes after the clearing, so that what a test adds is the one thing left in these hooks. The
    // test for an empty function is needed because calling one throws.
    if (extend) extend(features);
  };
  return options;
}

// Success is the value 0, which tests write as ErrorCode{}.
ErrorCode Outcome() { return static_cast<ErrorCode>(AwaitReplies()); }

// The wait covers all requests under way, not just this one, and its limit of 20 seconds keeps a
// silent server from holding up the tests for good.
HttpRequest Finished(HttpRequest request) {
  HttpRequest::WaitForAll(std::chrono::seconds(20));
  return request;
}

// This is what the client believes, not what the server holds. Some tests write into it on
// purpose, so that the next request carries a wrong token or id.
DataStorage& Mine() { return DataStorage::Instance(); }

TEST(PracticeServer, ACharacterIsFoundAgainAfterARestart) {
  LiveServer server(BareGame());
  const int id = server.EnterNewCharacter("Ann", 2);
  // Ids start apart for the two realms: the first character of realm 1 is 200001, and that of
  // realm 2 is 300001 in a later test.
  EXPECT_EQ(id, 200001);
  EXPECT_EQ(Mine().my_character_info->progress, 1);
  EXPECT_EQ(Mine().dict_character_count_info.Get(1)->character_count, 1);
  Protocol_gm::GMAddItem(kOre, 3);
  Protocol_gm::GMSetLevel(3);
  Protocol_gm::GMJumpStage(101005);
  // The first three numbers come back after the restart as the text "0,5,-1"; the two zeros at the
  // end are not part of it.
  Protocol_character::SyncSetting("maze_unit_2", 0, 5, -1, 0, 0);
  ASSERT_EQ(AwaitReplies(), 0);
  // Taken now because entering again gives the character another token; the save file is searched
  // for this one at the end.
  const std::string access_token = DataManager::my_access_token();

  server.Restart();
  // With the client emptied, what is read below must have come from the restarted server. The
  // account record has to outlast this, since the login takes the account's name from it.
  DataManager::ClearMyStorageData();
  Mine().dict_character_info.Clear();
  Protocol_login::LoginAccount(Mine().my_account_info->account, LiveServer::kGuestPassword, "");
  ASSERT_EQ(AwaitReplies(), 0);
  Protocol_login::GetCharacters(DataManager::my_account_token());
  AwaitReplies();
  EXPECT_EQ(Mine().dict_character_info.Get(id)->name, "Ann");
  // Listing the characters enters none of them: the client has no character of its own until
  // Enter.
  EXPECT_FALSE(Mine().my_character_info);

  server.Enter(id);
  EXPECT_EQ(Mine().my_character_info->level, 3);
  EXPECT_EQ(Mine().my_character_info->progress, 5);
  EXPECT_EQ(Mine().my_item_info_arr.Find(&item_info::item_id, kOre)->amount, 3);
  EXPECT_EQ(Mine().my_character_setting_info->maze_unit_2, "0,5,-1");

  // Finding "Ann" shows that the file holds names as readable text, without which the two searches
  // that must find nothing would prove little.
  const std::string saves = files::Read(server.options.data_dir / "server.db").value();
  EXPECT_THAT(saves, HasSubstr("Ann"));
  EXPECT_THAT(saves, Not(HasSubstr(access_token)));
  EXPECT_THAT(saves, Not(HasSubstr(LiveServer::kGuestPassword)));
}

/// What counts from a realm's opening begins with the players who come to it: the realms open on the game day of the
/// server's first start (before five in the morning, the day before), keep it through a restart, and the client reads
/// it in the tables it is handed.
TEST(PracticeServer, TheRealmsOpenOnTheGameDayOfTheFirstStartAndKeepItAfterARestart) {
  // The clock has to stand at this time before the server is made, because its first start fixes
  // the day.
  Time::StepDateFrom(DateTime(2025, 6, 4, 3, 0).UnixSeconds() * 1000, Time::UtcOffsetSeconds());
  LiveServer server;
  const auto openings = [&] {
    std::vector<std::string> times;
    server->Edit([&](Request& request) {
      for (const Ref<server_config>& realm : request.tables.dict_server_config) times.push_back(realm->open_time);
    });
    return times;
  };
  // One entry for each of the two realms. Three in the morning of 4 June still belongs to 3 June,
  // and the opening is put at that date's midnight, not at five.
  const std::vector<std::string> opened(2, "2025-06-03 00:00:00");
  EXPECT_EQ(openings(), opened);
  // Five days on, so that a day reckoned afresh at the restart would show as 2025-06-09.
  Time::StepDateFrom(DateTime(2025, 6, 9, 12, 0).UnixSeconds() * 1000, Time::UtcOffsetSeconds());
  server.Restart();
  EXPECT_EQ(openings(), opened);
  server.Synchronise();
  EXPECT_EQ(PrototypeStorage::Instance().dict_server_config.Get(1)->open_time, opened.front());
}

TEST(PracticeServer, SpeaksBothCodecsAndPlainMode) {
  LiveServer server;
  // The low bit of the mode turns compress_send on and the next bit ignore_bz, so the four passes
  // try each pairing: mode 2, for one, sends uncompressed with ignore_bz set.
  for (const int mode : {0, 1, 2, 3}) {
    WireCodec::UseLZF = false;
    HttpManager::Instance().compress_send = (mode & 1) != 0;
    HttpManager::Instance().ignore_bz = (mode & 2) != 0;
    // An empty pack on disk and no setting in memory mean that the setting found below was brought
    // by this pass's Synchronise and not left by the pass before.
    files::Write(files::DataFolder() / "local_config_pack.bytes", ConfigPack().EncodeLzf());
    PrototypeStorage::Instance().s_server_setting = nullptr;
    server.Synchronise();
    EXPECT_TRUE(PrototypeStorage::Instance().s_server_setting) << mode;
    server.CreateGuest();
    // Accounts are numbered from 1 and each pass makes one, so mode 0 gives account 1 and mode 3
    // gives account 4.
    EXPECT_EQ(Mine().my_account_info->id, mode + 1);
  }
}

TEST(PracticeServer, ChecksEveryCredential) {
  LiveServer server;
  const int ann = server.EnterNewCharacter("Ann");
  const std::string old_access_token = DataManager::my_access_token();
  // Entering a second time replaces the token, which makes the one kept above out of date though
  // it was good a moment ago.
  server.Enter(ann);
  Mine().my_character_info->access_token = old_access_token;
  Protocol_gm::GMAddItem(1, 100);
  EXPECT_EQ(Outcome(), ErrorCode::BadToken);
  Protocol_login::GetCharacters("1-guess");
  EXPECT_EQ(Outcome(), ErrorCode::BadToken);
  Protocol_login::LoginAccount(Mine().my_account_info->account, "guess", "");
  EXPECT_EQ(Outcome(), ErrorCode::BadLogin);

  // From here on the sender is signed in properly but to another account, so the refusal is
  // NotAllowed and not BadToken: the token is good, but Ann isn't this account's to use.
  server.CreateGuest();
  Protocol_login::EnterCharacter(DataManager::my_account_token(), ann);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);
  Protocol_login::DeleteCharacter(DataManager::my_account_token(), ann);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);
  // Names are compared without regard to case, and across accounts, so "ann" is taken once "Ann"
  // exists.
  Protocol_login::CreateCharacter(DataManager::my_account_token(), "ann", "", 1);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);

  server.Enter(server.CreateCharacter("Bob"));
  Protocol_character::GetCharacterDetail(ann);
  EXPECT_EQ(AwaitReplies(), 0);
  // Anyone may look at another character's details, but the token in them is blanked to "0".
  EXPECT_EQ(Mine().dict_character_info.Get(ann)->access_token, "0");
  // Bob's token is still good, but the request now names Ann. A token has to belong to the
  // character named, not merely be in use.
  Mine().my_character_info->id = ann;
  Protocol_gm::GMAddItem(1, 100);
  EXPECT_EQ(Outcome(), ErrorCode::BadToken);
}

TEST(PracticeServer, ANewCharacterTakesOnlyANameThatItsClientWouldTake) {
  LiveServer server;
  server.CreateGuest();
  // Length isn't counted in bytes: the last name, of nine characters, and the name of eight that
  // is taken below both fill 16 bytes in UTF-8. Of the plain names, the 13 characters of
  // Annabel_Lee_2 are too many and the 12 of Annabel_Lee2 are not.
  for (const char* name : {"", "12345", "a b", "<color=red>Al", "Ann,Bob", "TheAdmin", "\u201CAl\u201D",
                           "Annabel_Lee_2", "\u00C5\u00C5\u00C5\u00C5\u00C5\u00C5\u00C5ab"}) {
    Protocol_login::CreateCharacter(DataManager::my_account_token(), name, "", 1);
    EXPECT_EQ(Outcome(), ErrorCode::NotAllowed) << name;
  }
  // Choosing the realm again makes the server send a new count, so this asks the server and
  // doesn't trust what the client had before.
  const auto made = [] {
    Protocol_login::ServerSelect(1, DataManager::my_account_token());
    EXPECT_EQ(AwaitReplies(), 0);
    return Mine().dict_character_count_info.Get(1)->character_count;
  };
  EXPECT_EQ(made(), 0);
  server.CreateCharacter("Annabel_Lee2");
  server.CreateCharacter("\u00C5\u00C5\u00C5\u00C5\u00C5\u00C5\u00C5\u00C5");
  EXPECT_EQ(made(), 2);
}

// The creation screen lists the free portraits of the chosen profession; one that has none of its own keeps the
// portrait chosen before, or none.
TEST(PracticeServer, ANewCharacterWearsOnlyAPortraitThatItsProfessionOffers) {
  server::ServerOptions options;
  // Assassins have no portrait here, and the warriors' second is not free.
  options.tables.emplace("dress_config", R"([{"id": 810101, "dress_part": 101, "career": 1, "mode": 1},
      {"id": 810102, "dress_part": 101, "career": 1, "mode": 2}, {"id": 810201, "dress_part": 101, "career": 2},
      {"id": 800101, "dress_part": 8, "career": 1, "mode": 1}])");
  LiveServer server(options);
  server.CreateGuest();
  // Profession 3 has no row, so it may keep Icon_Avatar_2_1 from another profession, but not
  // Icon_Avatar_3_1, which no row offers. The item 800101 belongs to profession 1 and is free, yet
  // its dress_part is 8 and not 101, so its icon is no portrait. Having none is accepted even for
  // profession 2, which has one to offer.
  const struct {
    const char* avatar;
    int career;
    bool offered;
  } cases[] = {
      {"Icon_Avatar_2_1", 1, false},
      {"Icon_Avatar_1_2", 1, false},
      {"Icon_Item_800101", 1, false},
      {"Icon_Owl", 1, false},
      {"Icon_Avatar_3_1", 3, false},
      {"Icon_Avatar_1_1", 1, true},
      {"", 2, true},
      {"Icon_Avatar_2_1", 3, true},
  };
  char name[] = "HeroA";
  for (const auto& each : cases) {
    SCOPED_TRACE(each.avatar);
    Protocol_login::CreateCharacter(DataManager::my_account_token(), name, each.avatar, each.career);
    if (!each.offered) {
      EXPECT_EQ(Outcome(), ErrorCode::BadRequest);
      // BadRequest has other causes too, such as a text too long, so the wording is checked to
      // tell that the portrait was refused.
      EXPECT_THAT(DataManager::getLastError()->desc, HasSubstr("portraits"));
      continue;
    }
    ASSERT_EQ(AwaitReplies(), 0);
    EXPECT_EQ(Mine().dict_character_info.Last()->name, name);
    EXPECT_EQ(Mine().dict_character_info.Last()->avatar, each.avatar);
    // Moves on from HeroA to HeroB only after a success, since a name can be used once in a realm.
    // The refused cases all ask for HeroA, and the first accepted one still gets it, so a refusal
    // leaves no name taken.
    ++name[4];
  }
}

TEST(PracticeServer, EachServerHasItsOwnCharacters) {
  LiveServer server;
  server.EnterNewCharacter("Ann");
  Protocol_login::ServerSelect(2, DataManager::my_account_token());
  Protocol_login::GetRandomName(DataManager::my_account_token());
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_NE(Mine().my_account_info->random_name, "");
  // The same name is free again here because the realm chosen above is the second; within one
  // realm it would be refused.
  EXPECT_EQ(server.CreateCharacter("Ann"), 300001);

  Protocol_login::DeleteCharacter(DataManager::my_account_token(), 300001);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Mine().dict_character_count_info.Get(1)->character_count, 1);
  EXPECT_EQ(Mine().dict_character_count_info.Get(2)->character_count, 0);
}

TEST(PracticeServer, ARequestChangesEverythingOrNothing) {
  LiveServer server(BareGame([](server::Features& features) {
    features.after_operation.push_back([](Request&, Player me) {
      // The hook runs after other operations too, so this condition keeps it quiet until
      // SyncAttrib reports a battle power of 7.
      if (!me.Meets("(bp=7)")) return;
      // The gifts come before the price on purpose: when Pay then fails, they have already been
      // made and must be undone with the rest of the request.
      me.Give("(exp,15)&(100001,2)", "shop_buy");
      me.Pay("(gold,10)&(300001,2)");
    });
  }));
  server.EnterNewCharacter();
  // One ore is held and two are asked, so the first try fails on the ore although the gold would
  // do.
  server.Arrange([](Player me) { me.Give("(gold,25)&(300001,1)"); });
  Protocol_character::SyncAttrib(7);
  EXPECT_EQ(Outcome(), ErrorCode::NotEnough);
  EXPECT_EQ(DataManager::getLastError()->desc, "Not enough ore.");

  server.Arrange([](Player me) { me.Give(kOre, 1); });
  // The ore's row alone: the swords given before the failed payment are gone again.
  EXPECT_EQ(Mine().my_item_info_arr.Count(), 1);
  // A reply carries just the lists that changed. Nothing here touches skills, so hearing of that
  // list at all is a failure.
  NotifyMgr::AddListener(Events::StorageMySkillInfoArr, [] { ADD_FAILURE() << "An unchanged list was sent"; });
  Protocol_character::SyncAttrib(7);
  ASSERT_EQ(AwaitReplies(), 0);
  // 25 gold less 10. The 15 exp bring level 2 and leave 5, as they would not if the first try had
  // also counted.
  EXPECT_EQ(Mine().my_character_info->gold, 15);
  EXPECT_EQ(Mine().my_character_info->level, 2);
  EXPECT_EQ(Mine().my_character_info->exp, 5);
  EXPECT_EQ(Mine().my_item_info_arr.FindAll(&item_info::item_id, kSword).size(), 2U);
  // Both ore were paid and their row went with them, leaving the two swords.
  EXPECT_EQ(Mine().my_item_info_arr.Count(), 2);
  EXPECT_EQ(Mine().my_temp_bag_info_arr.Count(), 3);
  EXPECT_EQ(Mine().my_temp_bag_info_arr.Last()->item_instance_id, Mine().my_item_info_arr.Last()->id);
}

TEST(PracticeServer, DailyCountersResetAtFiveInTheMorning) {
  // Steps the clock to that hour of one fixed date, so moving from 1 to 4 to 5 stays within a
  // single calendar day.
  const auto set_clock = [](int hour) { Time::StepDateFrom(DateTime(2030, 1, 2, hour).UnixSeconds() * 1000); };
  const auto arena_count = [] {
    Protocol_character::SyncDailyInfo();
    AwaitReplies();
    return Mine().my_character_daily_info->arena_count;
  };
  set_clock(1);
  LiveServer server(BareGame());
  server.EnterNewCharacter();
  server.Arrange([](Player me) { me.One<character_daily_info>().arena_count = 3; });
  EXPECT_THAT(Mine().my_account_info->last_online, ::testing::StartsWith("2030-01-02 01:00:"));
  set_clock(4);
  EXPECT_EQ(arena_count(), 3);
  // The hour from four to five resets the count, which the three hours from one to four did not.
  set_clock(5);
  EXPECT_EQ(arena_count(), 0);
}

/// The game day is counted in hours from 05:00, so midnight turns nothing, whatever month or year it ends.
TEST(PracticeServer, TheDaysSignInTurnsOnceAtFiveAcrossMonthsAndYears) {
  const auto at = [](const DateTime& time) { Time::StepDateFrom(time.UnixSeconds() * 1000); };
  const auto sign_in = [] {
    Protocol_activity::SignIn(1);
    return AwaitReplies();
  };
  // The day before the first one tried, so that entering falls in an earlier game day than the
  // first sign-in.
  at(DateTime(2030, 1, 30, 12, 0));
  LiveServer server;
  server.EnterNewCharacter();
  // Kept as a base, because this server runs with its full set of rules and the count need not
  // start from zero.
  const int signed_days = Mine().my_character_statistic_info->signin_days;
  for (const DateTime last_day : {DateTime(2030, 1, 31), DateTime(2030, 2, 28), DateTime(2030, 4, 30),
                                  DateTime(2030, 12, 31), DateTime(2032, 2, 29)}) {
    const std::string day = last_day.ToString("yyyy-MM-dd");
    // For 31 January the steps are noon, 00:01 on 1 February, 04:59:59, 05:00:00 and 05:00:01.
    // Noon and five o'clock succeed; the other three are refused, as the game day in force is
    // already signed.
    at(last_day.AddHours(12));
    EXPECT_EQ(sign_in(), 0) << day;
    at(last_day.AddHours(24).AddMinutes(1));
    EXPECT_NE(sign_in(), 0) << day << ": midnight";
    at(last_day.AddHours(29).AddSeconds(-1));
    EXPECT_NE(sign_in(), 0) << day << ": a second before five";
    at(last_day.AddHours(29));
    EXPECT_EQ(sign_in(), 0) << day << ": five";
    at(last_day.AddHours(29).AddSeconds(1));
    EXPECT_NE(sign_in(), 0) << day << ": once";
  }
  // Five dates with two accepted sign-ins each make 10; the refused ones add nothing.
  EXPECT_EQ(Mine().my_character_statistic_info->signin_days, signed_days + 10);
}

TEST(PracticeServer, EveryPlayerMeetsARivalOfItsOwnInTheMaze) {
  LiveServer server;
  const auto reachTheMaze = [](server::Player me) { me.SetLevel(20); };
  server.EnterNewCharacter("Grimble");
  server.Arrange(reachTheMaze);
  Protocol_character::MazeGetInfo();
  EXPECT_EQ(AwaitReplies(), 0);
  for (const char* name : {"Ann", "Bob"}) {
    server.Enter(server.CreateCharacter(name));
    server.Arrange(reachTheMaze);
    Protocol_character::MazeGetInfo();
    EXPECT_EQ(AwaitReplies(), 0) << name;
  }
  std::vector<std::string> names;
  server->Edit([&](Request& request) {
    // Lower case is used because names that differ only in case count as the same.
    for (const int id : request.CharacterIds()) names.push_back(ToLower(request.Character(id).Info().name));
  });
  // Three players and a rival for each make at least six; fewer would mean that a rival is shared
  // or was not made.
  EXPECT_GE(names.size(), 6U);
  // adjacent_find compares neighbours only, so equal names have to be sorted next to each other
  // first.
  std::ranges::sort(names);
  EXPECT_EQ(std::ranges::adjacent_find(names), names.end());
}

TEST(PracticeServer, CountersStopAtTheirLargestAndNeverGoDown) {
  LiveServer server(BareGame());
  const int id = server.EnterNewCharacter();
  constexpr int kLargest = std::numeric_limits<int>::max();
  // The second pass adds 2147483647 to a counter that already holds it, which would overflow an
  // int; the sum has to stay at the largest value.
  for (int twice = 0; twice < 2; ++twice) {
    Protocol_character::SyncStatistic(kLargest, kLargest, 0, 0, 0, "");
    ASSERT_EQ(AwaitReplies(), 0);
  }
  Protocol_character::SyncStatistic(-1, 0, 0, 0, 0, "");
  EXPECT_EQ(Outcome(), ErrorCode::BadRequest);
  Protocol_character::SyncStatistic(0, -1, 0, 0, 0, "");
  EXPECT_EQ(Outcome(), ErrorCode::BadRequest);
  Protocol_character::SyncAttrib(-1);
  EXPECT_EQ(Outcome(), ErrorCode::BadRequest);
  // Read from the server's own record, so that the refused negative numbers are shown to have
  // changed nothing there.
  server->Edit([&](Request& request) {
    const Player me = request.Character(id);
    EXPECT_EQ(me.One<character_statistic_info>().monster_kill, kLargest);
    EXPECT_EQ(me.One<character_statistic_info>().gold_gain, kLargest);
    EXPECT_GE(me.Info().battle_power, 0);
  });
}

TEST(PracticeServer, RefusesTextsLongerThanTheirFields) {
  LiveServer server(BareGame());
  server.EnterNewCharacter("Ann");
  // 1,048,576 characters, far beyond what any of the four fields takes.
  const std::string huge(1 << 20, 'x');
  const std::function<void()> oversized[] = {
      [&] { Protocol_login::CreateCharacter(DataManager::my_account_token(), "Bob", huge, 1); },
      [&] { Protocol_login::EditCharacter("", huge); },
      [&] { Protocol_login::EditAccount(DataManager::my_account_token(), huge); },
      [&] { Protocol_character::TipsRead(1, huge); },
  };
  for (const auto& send : oversized) {
    send();
    EXPECT_EQ(Outcome(), ErrorCode::BadRequest);
  }
  // The other side of the limit: an avatar of 64 characters must be accepted and come back uncut.
  const std::string longest_avatar(64, 'a');
  Protocol_login::EditCharacter("", longest_avatar);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Mine().my_character_info->avatar, longest_avatar);
}

TEST(PracticeServer, AnswersMalformedRequestsWithAnErrorAndKeepsServing) {
  LiveServer server;
  // Each case gets one step further than those before: text that doesn't unpack, then unpacked
  // text that isn't JSON, JSON without an operation, an operation without its argument, one with
  // an argument of the wrong type, and one that this server doesn't serve.
  const std::pair<std::string, std::string> cases[] = {
      {"", "malformed"},
      {"!!!", "malformed"},
      {WireCodec::Compress("{"), "malformed"},
      {WireCodec::Compress("[]"), "Unknown operation"},
      {WireCodec::Compress(R"({"protocol": "GuildJoin"})"), "guild_id"},
      {WireCodec::Compress(R"({"protocol": "GuildJoin", "guild_id": "x"})"), "guild_id"},
      {WireCodec::Compress(R"({"protocol": "SDKCheck", "token": "", "udid": "", "type": "1"})"), "serve SDKCheck"},
  };
  for (const auto& [content, complaint] : cases) {
    const HttpRequest answer =
        Finished(HttpRequest::PostForm(server->Url() + "ProtocolHandle.php", {{"content", content}}));
    // Even the answer to unreadable content is packed as usual, so a client can unpack it and find
    // the error.
    EXPECT_THAT(WireCodec::DeCompress(answer.Body()), ::testing::AllOf(HasSubstr("error_code"), HasSubstr(complaint)));
  }
  // Making and entering a character after all this shows that the server still works.
  server.EnterNewCharacter();
}

/// Sends an operation as the client does, under a request number, and gives the reply's body.
std::string SendNumbered(const LiveServer& server, const std::string& operation, const RequestParameters& arguments,
                         int number) {
  // Posting directly lets a test choose the number and compare whole bodies. The client's storage
  // doesn't take in the reply, so results must be read on the server.
  const std::string content = HttpManager::Instance().GetSendContent(operation, arguments, number);
  return Finished(HttpRequest::PostForm(server->Url() + "ProtocolHandle.php", {{"content", content}})).Body();
}

TEST(PracticeServer, ARequestSentAgainIsAnsweredAsAtFirstAndNotCarriedOutTwice) {
  LiveServer server(BareGame());
  const int id = server.EnterNewCharacter();
  const auto send = [&](int number) {
    return SendNumbered(server, "GMAddItem", {{"id", ToText(kOre)}, {"num", "1"}}, number);
  };
  // Counts what the server holds, because these replies bypass the client's storage.
  const auto ore = [&] {
    int amount = 0;
    server->Edit([&](Request& request) { amount = request.Character(id).Amount(kOre); });
    return amount;
  };

  const std::string first = send(7);
  EXPECT_THAT(WireCodec::DeCompress(first), HasSubstr("item_info"));
  // The very same body comes back and the ore stays at 1: the first answer was kept and the work
  // not done again.
  EXPECT_EQ(send(7), first);
  EXPECT_EQ(ore(), 1);
  // Five new numbers add five ore, 1 + 5 = 6. The late 8 and 7 then add nothing and the two zeros
  // add one each, making 8.
  for (const int number : {8, 9, 10, 11, 12}) send(number);
  EXPECT_EQ(ore(), 6);
  send(8);  // A copy that came late.
  send(7);
  send(0);  // Carries no number, and so is always new.
  send(0);
  EXPECT_EQ(ore(), 8);

  // Long after a newer one was sent, an earlier one can't come again; the one before the latest, and the latest, still
  // can.
  Time::StepDateFrom(Time::UnixMilliseconds() + std::int64_t{10} * 60 * 1000);
  // 13 is new and makes 9. The answer to 11 is no longer kept, so it is carried out as new and
  // makes 10, while 12 and 13 are still remembered.
  send(13);
  send(11);
  EXPECT_EQ(ore(), 10);
  send(12);
  send(13);
  EXPECT_EQ(ore(), 10);

  // Numbers start again with each session.
  server.Enter(id);
  // 13 was used in the session before, but is new in this one and adds the eleventh ore.
  send(13);
  EXPECT_EQ(ore(), 11);
  const std::string saves = files::Read(server.options.data_dir / "server.db").value();
  EXPECT_THAT(saves, Not(HasSubstr(DataManager::my_access_token())));
}

/// A reply to a request sent before a sign-out is the character's that has gone: its handlers never run, so a grant
/// that comes late starts nothing for whoever signs in next; a request still waiting its turn is sent all the same,
/// so that the server keeps what was earned; and neither holds up what is sent after.
TEST(PracticeServer, ARequestSentBeforeASignOutIsAnsweredToNobody) {
  LiveServer server(BareGame());
  const int id = server.EnterNewCharacter();
  const auto ore = [&] {
    int amount = 0;
    server->Edit([&](Request& request) { amount = request.Character(id).Amount(kOre); });
    return amount;
  };
  int heard = 0;
  Protocol_gm::GMAddItem(kOre, 1);
  // Applies to the request just made. Both the success and the failure callback count, so neither
  // can run unnoticed.
  ProtocolManager::SetHttpCallback([&] { ++heard; }, [&] { ++heard; });
  Protocol_gm::GMAddItem(kOre, 1);
  ProtocolManager::SetHttpCallback([&] { ++heard; }, [&] { ++heard; });
  HttpManager::Instance().ForgetRequestsSoFar();  // As a sign-out does.
  EXPECT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(heard, 0);
  EXPECT_EQ(ore(), 2) << "both the one on its way and the one waiting its turn were carried out";
  // A request may block input while it is out. Dropping its reply must still lift that block, or
  // the next player would be left with a screen that doesn't respond.
  for (const BlockType block : {BlockType::Counted, BlockType::UI, BlockType::Logic, BlockType::Graphic}) {
    EXPECT_EQ(ProtocolManager::blockOverlapCount(block), 0) << static_cast<int>(block);
  }

  server.Enter(id);
  Protocol_gm::GMAddItem(kOre, 1);
  ProtocolManager::SetHttpCallback([&] { ++heard; }, [&] { ++heard; });
  EXPECT_EQ(Outcome(), ErrorCode{});
  // Still 1 in all: the new request's callback ran, and none of the old ones came along with it.
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(ore(), 3);
}

TEST(PracticeServer, RefusesEveryGmOperationUnlessItsOptionIsOn) {
  LiveServer server(BareGame());
  const int id = server.EnterNewCharacter();
  const auto state = [&] {
    std::tuple<int, int, int> level_stage_ore;
    server->Edit([&](Request& request) {
      Player me = request.Character(id);
      level_stage_ore = {me.Info().level, me.Info().stage, me.Amount(kOre)};
    });
    return level_stage_ore;
  };
  // Gives each argument a value of its proper type, and ids that exist in these tables, so that
  // the refusal can come from the option and not from a bad argument.
  const auto values = [](const Operation& operation) {
    std::vector<std::string> values;
    for (const Operation::Argument& argument : operation.arguments) {
      values.push_back(argument.type == Operation::ArgumentType::Text ? "1"
                       : argument.name == "id"                        ? ToText(kOre)
                       : argument.name == "stage"                     ? "101005"
                       : argument.name == "level"                     ? "3"
                                                                      : "1");
    }
    return values;
  };
  const auto before = state();

  server.options.gm = false;
  // The changed option takes effect with the restart. The character needn't enter again, since its
  // session outlasts that.
  server.Restart();
  int refused = 0;
  for (const Operation& operation : ProtocolHelper::Operations()) {
    if (operation.family != "gm") continue;
    // Number 0 marks each request as new, so none can be answered from an earlier reply.
    const std::string reply = WireCodec::DeCompress(
        SendNumbered(server, std::string(operation.name), operation.WithValues(values(operation)), 0));
    EXPECT_THAT(reply, ::testing::AllOf(HasSubstr("error_code"), HasSubstr("GM operations are off"))) << operation.name;
    ++refused;
  }
  // Without a lower bound the test would also pass if the loop had found no GM operations at all.
  EXPECT_GT(refused, 30);
  EXPECT_EQ(state(), before);

  server.options.gm = true;
  server.Restart();
  Protocol_gm::GMAddItem(kOre, 2);
  EXPECT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(std::get<2>(state()), 2);
}

TEST(PracticeServer, APurchaseSentAgainAfterARestartIsAnsweredAsAtFirstAndPaidOnce) {
  server::ServerOptions options = BareGame();
  // The price (2,300) is 300 diamonds: of the 1000 given below, one purchase leaves 700 and a
  // second would leave 400.
  options.tables.emplace("shop_config", R"json([{"id": 1, "type": 1, "item": "(300001,1)", "cost": "(2,300)"}])json");
  LiveServer server(options);
  const int id = server.EnterNewCharacter();
  server.Arrange([](Player me) { me.Give(ENUM_CONDITION_DIAMOND, 1000); });
  const RequestParameters purchase = {{"shop_id", "1"}, {"num", "1"}};
  const std::string first = SendNumbered(server, "ShopBuy", purchase, 3);
  // An error sent twice would compare equal as well, so the first answer must be shown to be a
  // real purchase.
  ASSERT_THAT(WireCodec::DeCompress(first), Not(HasSubstr("error_code")));

  server.Restart();
  // The same session and number as before the restart, so the kept answer must have been saved
  // along with the purchase.
  EXPECT_EQ(SendNumbered(server, "ShopBuy", purchase, 3), first);
  server->Edit([&](Request& request) {
    EXPECT_EQ(request.Character(id).Amount(ENUM_CONDITION_DIAMOND), 700);
    EXPECT_EQ(request.Character(id).Amount(kOre), 1);
  });
}

TEST(PracticeServer, OffersPackages) {
  const LiveServer server;
  // Written once the server is already running, so the package must be found without a restart.
  files::Write(server.options.data_dir / "packages/music", "tune");
  const std::string base = server->Url() + "AssetBundle/9007/Android/";
  // The file named after the platform is the manifest of the others in its folder.
  const auto manifest = PackageManifest::FromPackage(Finished(HttpRequest::Get(base + "Android")).Body());
  ASSERT_TRUE(manifest && manifest->Find("music"));
  EXPECT_EQ(manifest->Find("music")->hash, codecs::Md5Hex(Finished(HttpRequest::Get(base + "music")).Body()));
  // %2F is an encoded slash, so the name means server.db one folder above the packages, which is
  // where it lies. It must be answered as not found.
  EXPECT_THAT(Finished(HttpRequest::Get(base + "..%2Fserver.db")).Error(), HasSubstr("404"));
}

TEST(PracticeServer, FilesBugReportsOnlyFromPlayersAndKeepsTheNewest) {
  LiveServer server;
  const files::Path folder = server.options.data_dir / "bug_reports";
  const auto report = [&](const FormFields& fields) {
    return Finished(HttpRequest::PostForm(server->Url() + "BugReport.php", fields)).Error();
  };
  // Nobody has an account yet, so a report under character 0 is refused; the same number is
  // accepted below once a guest exists.
  EXPECT_THAT(report({{"character_id", "0"}, {"bug_desc", "Nobody's"}}), HasSubstr("403"));
  server.Synchronise();
  server.CreateGuest();
  HttpManager::Instance().BugReport("Before entering");
  StepFrames();
  EXPECT_EQ(files::Read(folder / "character_0.txt"), "Before entering");

  const int id = server.CreateCharacter("Ann");
  server.Enter(id);
  HttpManager::Instance().BugReport("It broke");
  StepFrames();
  EXPECT_EQ(files::Read(folder / fmt::format("character_{}.txt", id)), "It broke");
  EXPECT_THAT(report({{"character_id", ToText(id)}, {"access_token", "guess"}, {"bug_desc", "Forged"}}),
              HasSubstr("403"));

  const auto signed_report = [&](std::string text) {
    return report({{"character_id", ToText(id)},
                   {"access_token", DataManager::my_access_token()},
                   {"bug_desc", std::move(text)}});
  };
  // The limit is 64 KiB, or 65,536 bytes, and this is one byte more.
  EXPECT_THAT(signed_report(std::string((64 << 10) + 1, 'x')), HasSubstr("413"));
  // With the two filed before, 132 reports have been accepted. 128 are kept, so the four oldest
  // go, the guest's first of all.
  for (int i = 0; i < 130; ++i) ASSERT_EQ(signed_report(ToText(i)), "") << i;
  // With an error code the iterator doesn't throw: a folder that can't be opened counts as empty
  // and fails the check for 128.
  std::error_code ignored;
  const auto reports = std::filesystem::directory_iterator(folder, ignored);
  EXPECT_EQ(std::distance(begin(reports), end(reports)), 128);
  EXPECT_FALSE(files::Exists(folder / "character_0.txt"));
}

TEST(PracticeServer, ChatChecksTheTokenAndNamesTheSenderItself) {
  LiveServer server;
  const int id = server.EnterNewCharacter("Ann");
  SocketManager& socket = SocketManager::Instance();
  // Puts the wrong token in place and hands back the real one in a single step, for use further
  // down.
  const std::string token = std::exchange(Mine().my_character_info->access_token, "guess");
  socket.Open(ProtocolManager::getChatServerUrl(), 2);
  ASSERT_TRUE(AwaitSocket([] { return static_cast<bool>(DataManager::getLastError()); }));
  EXPECT_EQ(socket.RoomId(), 0);

  Mine().my_character_info->access_token = token;
  // Changed on the client alone. The message must still come from "Ann", because the server takes
  // the name from its own record.
  Mine().my_character_info->name = "Somebody else";
  socket.Login(2);
  ASSERT_TRUE(AwaitSocket([&] { return socket.RoomId() == 2; }));
  socket.Say("hello");
  ASSERT_TRUE(AwaitSocket([] { return !Mine().my_chat_message_info_arr.empty(); }));
  const Ref<chat_message_info> heard = Mine().my_chat_message_info_arr.Last();
  EXPECT_EQ(std::tie(heard->sender_id, heard->sender_name, heard->receiver_group_id, heard->content),
            std::make_tuple(id, "Ann", 2, "hello"));
}

TEST(PracticeServer, EnteringAgainClosesTheChatSocketsOfTheSessionBefore) {
  LiveServer server;
  const int id = server.EnterNewCharacter("Ann");
  const auto next = [](WebSocket& socket) {
    std::optional<WebSocket::Event> event;
    // Once an event has come, event is tested first and the socket isn't polled again, so a
    // following event stays for the next call.
    EXPECT_TRUE(AwaitSocket([&] { return event || (event = socket.Poll()); }));
    return event.value_or(WebSocket::Event{});
  };
  const auto log_in = [&](WebSocket& socket) {
    EXPECT_EQ(next(socket).kind, WebSocket::Event::Kind::Opened);
    // The login text carries the token and the character's id with a comma between. The doubled
    // braces are how fmt writes a single one.
    socket.Send(fmt::format(R"({{"type": "login", "target_id": 2, "target_desc": "{},{}"}})",
                            DataManager::my_access_token(), id));
    EXPECT_THAT(next(socket).text, HasSubstr("login"));
  };
  const std::string url = fmt::format("ws://127.0.0.1:{}/", server->Port());
  WebSocket old(url);
  log_in(old);
  // 513 characters are one too many to say. The reply is an error and the socket stays open, so
  // its end further down is due to the second entry.
  old.Send(fmt::format(R"({{"type": "say", "content": "{}"}})", std::string(513, 'x')));
  EXPECT_THAT(next(old).text, AllOf(HasSubstr("reply"), HasSubstr("too long")));

  server.Enter(id);
  const WebSocket::Event::Kind ending = next(old).kind;
  // How the end shows depends on how the connection goes down, so either kind is accepted.
  EXPECT_TRUE(ending == WebSocket::Event::Kind::Error || ending == WebSocket::Event::Kind::Closed);
  WebSocket current(url);
  log_in(current);
  current.Send(R"({"type": "say", "content": "hello"})");
  EXPECT_THAT(next(current).text, HasSubstr("hello"));
}

TEST(PracticeServer, ABoundGuestLogsInOnlyByTheNewNameAndKeepsItsEdits) {
  LiveServer server(BareGame());
  server.EnterNewCharacter("Bea");
  const int id = server.CreateCharacter("Ann");
  server.Enter(id);
  // This game's tables list no items, so the card is put straight into the bag.
  server.Arrange([](server::Player me) {
    item_info& card = me.Add<item_info>();
    card.item_id = kRenameCard;
    card.amount = 1;
  });
  // The name belongs to Bea, whatever its case. The avatar asked for in the same request must fall
  // with it, which the last line checks.
  Protocol_login::EditCharacter("bea", "Icon_Owl");
  EXPECT_NE(AwaitReplies(), 0);
  Protocol_login::EditCharacter("Anna", "");
  Protocol_login::EditAccount(DataManager::my_account_token(), "Annie");
  // Read before the replies are awaited, because binding replaces this name in the client's
  // record.
  const std::string guest = Mine().my_account_info->account;
  Protocol_login::BindAccount("ann", "secret", 1, "");
  ASSERT_EQ(AwaitReplies(), 0);

  Protocol_login::LoginAccount(guest, LiveServer::kGuestPassword, "");
  // The password is still the right one; it is the guest's old name that no longer opens the
  // account.
  EXPECT_EQ(Outcome(), ErrorCode::BadLogin);
  Protocol_login::LoginAccount("ann", "secret", "");
  ASSERT_EQ(AwaitReplies(), 0);
  server.Enter(id);
  EXPECT_EQ(Mine().my_account_info->nickname, "Annie");
  EXPECT_EQ(Mine().my_character_info->name, "Anna");
  EXPECT_NE(Mine().my_character_info->avatar, "Icon_Owl");
}

TEST(PracticeServer, TheHeartbeatDropsAMemberWhoMissesAPing) {
  LiveServer server;
  const int id = server.EnterNewCharacter();
  // A hub of its own, whose heart beats on request.
  auto listener = std::make_unique<server::Listener>(0);
  server::ChatHub hub(*listener);
  // The word "beat" makes the hub's heart beat instead of being handled as chat. As it travels on
  // the member's own socket, it keeps its place among the member's messages and no timer is
  // needed.
  listener->Start({.on_message = [&](int peer, const std::string& text) {
    if (text == "beat") return hub.OnHeartbeat();
    // The hub is a separate one, but it checks logins against the live server's records, which
    // Edit lends it.
    server->Edit([&](Request& request) { hub.OnMessage(request, peer, text); });
  }});
  WebSocket member(fmt::format("ws://127.0.0.1:{}/", listener->Port()));
  const auto next = [&] {
    std::optional<WebSocket::Event> event;
    EXPECT_TRUE(AwaitSocket([&] { return event || (event = member.Poll()); }));
    return event.value_or(WebSocket::Event{});
  };
  // Takes the event of the socket's opening, so that the next one is the reply to the login.
  next();
  member.Send(fmt::format(R"({{"type": "login", "target_desc": "{},{}"}})", DataManager::my_access_token(), id));
  EXPECT_THAT(next().text, HasSubstr("login"));

  member.Send("beat");
  EXPECT_THAT(next().text, HasSubstr("ping"));
  member.Send(R"({"type": "pong"})");
  // The first ping was answered, so this beat sends another. That one gets no pong, and the third
  // beat finds it unanswered and drops the member.
  member.Send("beat");
  EXPECT_THAT(next().text, HasSubstr("ping"));
  member.Send("beat");
  EXPECT_NE(next().kind, WebSocket::Event::Kind::Message);
  // The listener's handler refers to the hub, which is declared later and so would be destroyed
  // first. Ending the listener here keeps a late message from reaching a hub that is gone.
  listener.reset();
}

}  // namespace
}  // namespace tavu
