/*
 * Runs the game's requests against a scripted HTTP server and checks both what reached the server
 * and what the player's side was told. Most tests queue their answers first, make requests through
 * the Protocol_ classes, attach callbacks right after each one, step until the replies are in,
 * then compare. Queued answers are used up in the order in which requests arrive, and a request
 * that finds none left gets a sound reply. Broadcasts, callbacks and the waiting indicator all
 * write to the one list `ui->events`, so a single comparison fixes their order relative to each
 * other.
 */
#include "data/data_manager.h"
#include "data/wire/wire_codec.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/world.h"
#include "net/http_manager.h"
#include "net/redaction.h"
#include "protocol/automation_command_protocol.h"
#include "protocol/requests.h"
#include "shell/deployment.h"
#include "shell/notify_mgr.h"
#include "tests/support/engine/expected_error.h"
#include "tests/support/engine/frames.h"
#include "tests/support/server/live_server.h"
#include "tests/support/server/scripted_server.h"

namespace tavu {
namespace {

using ::testing::_;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::Pair;

// Records what would be shown instead of showing it. A notice stays unanswered until the test
// calls `on_closed`, so the test decides when the player confirms.
struct FakeDialogs : IRequestDialogs {
  bool CanShowDialogs() const override { return has_root; }
  bool IsGuidePlaying() const override { return guide_playing; }
  void LoadWaiting() override { events.push_back("wait"); }
  void CloseWaiting() override { events.push_back("unwait"); }
  void ShowNotice(const std::string& text, const std::string& button, std::function<void()> closed) override {
    notices.push_back(text + "|" + button);
    // Only the latest notice can be confirmed, as each one replaces the callback of the one
    // before.
    on_closed = std::move(closed);
  }

  // Without a root, or while a guide plays, a failed request goes again without a notice.
  bool has_root = true;
  bool guide_playing = false;
  std::vector<std::string> events;
  std::vector<std::string> notices;
  std::function<void()> on_closed;
};

class Transport : public ::testing::Test {
 protected:
  // Member initializers run before this body, so `ui` already holds the dialogs here although it
  // is declared further down.
  Transport() { ProtocolManager::SetDialogs(ui); }

  CustomCallbackDelegate Note(std::string event) {
    return [this, event] { ui->events.push_back(event); };
  }
  void NoteReplies(const std::string& operation) {
    // A broadcast is noted with its code, as "GuildJoin 1001", which tells it apart from a
    // callback's bare word in the same list.
    Messenger::AddListener("Server_" + operation,
                           [this, operation](int code) { ui->events.push_back(operation + " " + ToText(code)); });
  }
  // Queues one dropped connection for the next request that reaches the server, so it has to be
  // called before that request is sent.
  void HangUp() { server.Answer(server::HttpAnswer{server::HttpAnswer::kHangUp}); }

  ScriptedServer server;
  Ref<FakeDialogs> ui = MakeRef<FakeDialogs>();
};

TEST_F(Transport, RepliesAndCallbacksComeInOrderUnderOneIndicator) {
  NoteReplies("GuildJoin");
  NoteReplies("GuildQuit");
  // Meant for GuildJoin, the first to be sent. The error code picks the second callback of its
  // pair, "refused".
  server.Answer({{"error_code", R"({"code": 1001})"}});

  Protocol_guild::GuildJoin(17);
  ProtocolManager::SetHttpCallback(Note("joined"), Note("refused"));
  // The request already has its callbacks, so this pair must be ignored: "second pair" is missing
  // from the events below.
  ProtocolManager::SetHttpCallback(Note("second pair"), Note("second pair"));
  Protocol_guild::GuildQuit();
  ProtocolManager::SetHttpCallback([&] {
    // Made while an older request is being handled and a newer one waits: each keeps its own callbacks.
    Protocol_guild::GuildPray(1);
    ProtocolManager::SetHttpCallback(Note("prayed"));
  });
  // Made before GuildPray, although it stands below it, because the lambda above runs only when
  // GuildQuit's reply is handled.
  Protocol_guild::GuildPrayLog();
  ProtocolManager::SetHttpCallback(Note("log"));
  AwaitReplies();

  // The indicator stays up while any of the four requests still holds it, hence one "wait" and one
  // "unwait". A request releases its hold after its broadcast and before its callback, so "unwait"
  // comes ahead of "prayed", the last callback.
  EXPECT_THAT(ui->events, ElementsAre("wait", "GuildJoin 1001", "refused", "GuildQuit 0", "log", "unwait", "prayed"));
  EXPECT_EQ(HttpManager::Instance().RequestCount(), 4);
}

TEST_F(Transport, CallbacksOfAReceiverThatIsGoneAreSkipped) {
  struct Panel : Tracked {
    void OnJoined() { ADD_FAILURE(); }
  };
  auto panel = std::make_unique<Panel>();
  Protocol_guild::GuildJoin(17);
  ProtocolManager::SetHttpCallback(panel.get(), &Panel::OnJoined);
  // Nothing has been stepped since the request was made, so the receiver goes before the reply can
  // be handled.
  panel.reset();
  AwaitReplies();
}

TEST_F(Transport, RequestsCarryTheirFieldsInWireOrder) {
  Protocol_login::ServerSelect(2, "abc");
  Protocol_utility::SDKCheck("t", "u", -5);
  AwaitReplies();
  // With a character in the store, later requests also carry its `cid` and `access_token`.
  BindReply({{"character_info", R"({"id": 200001, "access_token": "key"})"}});
  Protocol_gm::GMBatchReport(1, 2, 3, 4, 5, 0.5f, 1, 8, 9, "a \"b\"");
  AwaitReplies();
  // With these two settings a request goes to a path named after its protocol, and its fields no
  // longer include the protocol, the timestamp or the request number.
  HttpManager::Instance().compress_send = false;
  HttpManager::Instance().ignore_bz = true;
  server.Answer(server::HttpAnswer{.body = "{}"});
  Protocol_guild::GuildCreate("A&B", "");
  AwaitReplies();

  const auto calls = server.Calls();
  ASSERT_EQ(calls.size(), 4U);
  // ElementsAre compares the order as well as the values. The timestamp may be anything, since it
  // differs from run to run.
  EXPECT_THAT(calls[0].fields,
              ElementsAre(Pair("protocol", "ServerSelect"), Pair("server_id", "2"), Pair("account_token", "abc"),
                          Pair("timestamp", _), Pair("request_number", "1")));
  // The protocol's own fields come first and the common ones follow. The request number closes the
  // list and counts on from ServerSelect's 1, whatever the protocol.
  EXPECT_THAT(calls[1].fields, ElementsAre(Pair("protocol", "SDKCheck"), Pair("token", "t"), Pair("udid", "u"),
                                           Pair("type", "-5"), Pair("timestamp", _), Pair("server_id", "1"),
                                           Pair("device_id", ""), Pair("channel", ""), Pair("request_number", "2")));
  EXPECT_THAT(calls[2].fields, ::testing::IsSupersetOf({Pair("red_hp", "0.5"), Pair("content", "a \"b\""),
                                                        Pair("access_token", "key"), Pair("cid", "200001")}));
  EXPECT_EQ(calls[3].path, "/GuildCreate.php");
  // The ampersand must arrive as part of the name rather than part one field from the next, and an
  // empty icon is still sent as a field.
  EXPECT_THAT(calls[3].fields,
              ElementsAre(Pair("name", "A&B"), Pair("icon", ""), Pair("FromClient", "1"), Pair("ignore_bz", "1")));
}

// A sign-out clears the store before the requests made until then are sent, and the next character's token may be
// there by the time they are: each acts for the character that made it.
TEST_F(Transport, RequestsMadeBeforeASignOutCarryTheTokenOfTheCharacterThatMadeThem) {
  // The doubled braces are fmt's escape for single ones, so the record reads {"id": 200001,
  // "access_token": "ann"}.
  const auto signIn = [](int id, std::string_view token) {
    BindReply({{"character_info", fmt::format(R"({{"id": {}, "access_token": "{}"}})", id, token)}});
  };
  signIn(200001, "ann");
  Protocol_gm::GMAddItem(300001, 1);  // On its way.
  Protocol_gm::GMAddItem(300001, 2);  // Waiting its turn.
  // Forgetting does not stop the two requests above from being sent: the server still gets all
  // four.
  HttpManager::Instance().ForgetRequestsSoFar();
  DataManager::ClearMyStorageData();
  // Made while the store holds no character, so it is signed by the one who is there when it is
  // sent, which is bob.
  Protocol_gm::GMAddItem(300001, 3);  // The next sign-in's, such as its log-in.
  signIn(200002, "bob");
  Protocol_gm::GMAddItem(300001, 4);
  AwaitReplies();

  std::vector<std::pair<std::string, std::string>> signers;
  for (const ScriptedServer::Call& call : server.Calls()) {
    const auto field = [&call](const std::string& name) {
      const auto found = call.fields.find(name);
      // A dash marks a field that was not sent, so that it can't pass for one sent empty.
      return found == call.fields.end() ? std::string("-") : found->second;
    };
    signers.emplace_back(field("cid"), field("access_token"));
  }
  EXPECT_THAT(signers,
              ElementsAre(Pair("200001", "ann"), Pair("200001", "ann"), Pair("200002", "bob"), Pair("200002", "bob")));
}

TEST_F(Transport, ABackgroundRequestTimesOutInGameTimeAndIsNotRetried) {
  // Port 0 lets the system pick a free port. Nothing answers on it, so the request can only time
  // out.
  const server::Listener silent(0);
  Deployment::Current().distribution.entryUrlOverride = fmt::format("http://127.0.0.1:{}/", silent.Port());
  NoteReplies("ChatRead");
  Protocol_utility::ChatRead(1);
  ProtocolManager::SetHttpCallback(Note("read"), Note("lost"));

  // 80 steps of 0.25 seconds make 20 seconds of game time, in which nothing may happen. The one
  // step after the loop passes the limit.
  for (int frame = 0; frame < 80; ++frame) World::Step(0.25f);
  EXPECT_THAT(ui->events, IsEmpty());
  const ExpectedError error("ChatRead failed:Time out");
  World::Step(0.25f);
  // A lost request is broadcast as 404. There is no "wait", because a background request raises no
  // indicator.
  EXPECT_THAT(ui->events, ElementsAre("ChatRead 404", "lost"));
  EXPECT_FALSE(HttpManager::Instance().IsBusy());
}

// A melting changes what the player owns, so its loss must not leave the pieces unmelted; the player is never asked.
TEST_F(Transport, AMeltingWhoseReplyIsLostGoesAgainQuietlyUnderItsNumberAFewTimes) {
  const ExpectedError error("MeltingEquipment failed:");
  NoteReplies("MeltingEquipment");
  // One dropped connection and one status 500 use up two attempts, and the third finds no queued
  // answer and succeeds.
  HangUp();
  server.Answer(server::HttpAnswer{500});
  Protocol_character::MeltingEquipment(1, 2, 0, 0, 0, 0);
  ProtocolManager::SetHttpCallback(Note("melted"), Note("lost"));
  AwaitReplies();
  EXPECT_THAT(ui->events, ElementsAre("MeltingEquipment 0", "melted"));

  ui->events.clear();
  // Four faults cover the first attempt and the three retries, after which the request is given up
  // as lost.
  for (int attempt = 0; attempt < 4; ++attempt) HangUp();
  Protocol_character::MeltingEquipment(3, 0, 0, 0, 0, 0);
  ProtocolManager::SetHttpCallback(Note("melted"), Note("lost"));
  AwaitReplies();
  EXPECT_THAT(ui->events, ElementsAre("MeltingEquipment 404", "lost"));

  std::vector<std::string> numbers;
  for (const ScriptedServer::Call& call : server.Calls()) numbers.push_back(call.fields.at("request_number"));
  // The first melting took three attempts and the second four, each under the one number it was
  // given.
  EXPECT_THAT(numbers, ElementsAre("1", "1", "1", "2", "2", "2", "2"));
  EXPECT_THAT(ui->notices, IsEmpty());
  EXPECT_EQ(ProtocolManager::blockOverlapCount(BlockType::UI), 0);
}

TEST_F(Transport, ADroppedConnectionIsRetriedOnceThePlayerConfirms) {
  const ExpectedError error("GuildJoin failed:");
  HangUp();
  Protocol_guild::GuildJoin(17);
  ProtocolManager::SetHttpCallback(Note("joined"));
  StepSeconds(5);
  // Made while the notice is still open, so it has to wait until the retry of GuildJoin is done.
  Protocol_guild::GuildQuit();
  ProtocolManager::SetHttpCallback(Note("quit"));

  // No table is loaded, so the texts are the built-in pack's.
  EXPECT_THAT(ui->notices, ElementsAre(::testing::AllOf(HasSubstr("reached"), HasSubstr("|OK"))));
  ui->on_closed();
  // The retry does not start at once: 1.4 seconds after the confirmation the server has still seen
  // only the first attempt.
  StepSeconds(1.4f);
  EXPECT_EQ(server.Calls().size(), 1U);
  AwaitReplies();
  const auto calls = server.Calls();
  ASSERT_EQ(calls.size(), 3U);
  EXPECT_THAT(ui->events, ElementsAre("wait", "joined", "unwait", "quit"));
  // The server can tell the retry from a new request.
  EXPECT_EQ(calls[1].fields.at("request_number"), calls[0].fields.at("request_number"));
  // GuildQuit is a request of its own and gets a new number, though it was made before the retry
  // was sent.
  EXPECT_NE(calls[2].fields.at("request_number"), calls[1].fields.at("request_number"));
}

// So that the server can answer a request that it has already carried out as it did then.
TEST_F(Transport, EveryRetryCarriesTheNumberOfItsRequestAndEveryNewRequestANewOne) {
  const BriefReplyPatience stalled;  // The third answer never comes.
  // One fault of each kind: a dropped connection, an error status, an answer that stalls and a
  // body that can't be read.
  const server::HttpAnswer faults[] = {
      {server::HttpAnswer::kHangUp}, {500}, {server::HttpAnswer::kStall}, {.body = "<html>"}};
  const ExpectedError error("GuildJoin failed:");
  // Takes number 1, so that the retried request has a number that differs from the very first.
  Protocol_utility::ChatRead(1);
  AwaitReplies();
  for (const server::HttpAnswer& fault : faults) server.Answer(fault);
  Protocol_guild::GuildJoin(17);
  for (std::size_t asked = 1; asked <= std::size(faults); ++asked) {
    // Waits for exactly one more notice per fault before confirming it, since `on_closed` belongs
    // to the latest notice.
    ASSERT_TRUE(StepUntil([&] { return ui->notices.size() == asked; }, 30));
    ui->on_closed();
  }
  AwaitReplies();
  Protocol_guild::GuildQuit();
  AwaitReplies();

  std::vector<std::string> numbers;
  for (const ScriptedServer::Call& call : server.Calls()) numbers.push_back(call.fields.at("request_number"));
  ASSERT_EQ(numbers.size(), std::size(faults) + 3);
  // ChatRead is sent once, GuildJoin once and then again for each of the four faults, and
  // GuildQuit once, which makes seven calls.
  EXPECT_THAT(numbers, ElementsAre("1", "2", "2", "2", "2", "2", "3"));
}

TEST_F(Transport, RetriesGoOnWithoutAnAnswerFromThePlayer) {
  const ExpectedError error("GuildQuit failed:");
  // Queues a failure for the first attempt only, and steps long enough for it to be met before the
  // caller changes the dialogs.
  const auto fail_once = [&] {
    server.Answer(server::HttpAnswer{503});
    Protocol_guild::GuildQuit();
    StepSeconds(1);
  };

  fail_once();
  ui->on_closed = nullptr;  // The dialog went with its scene.
  AwaitReplies();
  ui->guide_playing = true;
  fail_once();
  AwaitReplies();
  // With no root no dialog can be shown, so this retry must not wait for one either.
  ui->guide_playing = ui->has_root = false;
  fail_once();
  AwaitReplies();

  // Only the first round showed a notice. Each of the three rounds took a failed attempt and a
  // retry, hence six calls.
  EXPECT_EQ(ui->notices.size(), 1U);
  EXPECT_EQ(server.Calls().size(), 6U);
  EXPECT_EQ(ProtocolManager::blockOverlapCount(BlockType::UI), 0);
}

TEST_F(Transport, ACutOrGarbledReplyGoesAgainAsIfItHadBeenLost) {
  std::string garbled = WireCodec::Compress(MakeReply({{"account_info", R"({"account_token": "new"})"}}));
  // Taken before the loop below spoils the bytes, so this reply is damaged only by being short.
  const std::string cut = garbled.substr(0, garbled.size() / 2);
  for (std::size_t at = 3; at < garbled.size(); at += 7) garbled[at] = '\x9c';
  // The last two are valid JSON of the wrong shape: a bare number, and an object with a value that
  // is not a string.
  const std::string damaged[] = {cut, garbled, "<html>", "123", R"({"account_info": "{}", "n": 1})"};
  const ExpectedError error("failed:Damaged reply");
  NoteReplies("GuildJoin");
  NoteReplies("ChatRead");
  for (const std::string& reply : damaged) {
    SCOPED_TRACE(&reply - damaged);
    ui->events.clear();
    ui->notices.clear();
    server.Answer(server::HttpAnswer{.body = reply});
    Protocol_guild::GuildJoin(17);
    ProtocolManager::SetHttpCallback(Note("joined"), Note("refused"));
    StepSeconds(1);
    ASSERT_EQ(ui->notices.size(), 1U);
    // Neither the broadcast nor "refused" may come yet: the request is still open and keeps the
    // indicator up until its retry is answered.
    EXPECT_THAT(ui->events, ElementsAre("wait"));
    ui->on_closed();
    AwaitReplies();
    EXPECT_THAT(ui->events, ElementsAre("wait", "GuildJoin 0", "unwait", "joined"));

    // One that is never retried meets its failure.
    server.Answer(server::HttpAnswer{.body = reply});
    Protocol_utility::ChatRead(1);
    ProtocolManager::SetHttpCallback(Note("read"), Note("unread"));
    AwaitReplies();
    EXPECT_THAT(ui->events, ElementsAre("wait", "GuildJoin 0", "unwait", "joined", "ChatRead 404", "unread"));
    // Nothing of a damaged reply may reach the store, not even from the cut and garbled ones,
    // which were made from a sound account record.
    EXPECT_EQ(DataStorage::Instance().my_account_info, nullptr);
    EXPECT_TRUE(server.BugReports().empty());
  }
  EXPECT_EQ(ProtocolManager::blockOverlapCount(BlockType::UI), 0);
}

// Each retry is one more notice that the player can only confirm, so a reply that is always damaged must end.
TEST_F(Transport, AReplyDamagedTimeAfterTimeFailsAndIsReportedOnceThePlayerHasBeenAskedOftenEnough) {
  // Counts the first attempt too, so the loop below confirms nine notices and the tenth damaged
  // answer ends the request.
  constexpr int kAttempts = 10;
  const ExpectedError error("GuildJoin failed:Damaged reply");
  const ExpectedError result("PHP Result:<html>");
  const ExpectedError description("GuildJoin Args:");
  for (int attempt = 0; attempt < kAttempts; ++attempt) server.Answer(server::HttpAnswer{.body = "<html>"});
  NoteReplies("GuildJoin");
  Protocol_guild::GuildJoin(17);
  ProtocolManager::SetHttpCallback(Note("joined"), Note("refused"));
  Protocol_guild::GuildQuit();
  ProtocolManager::SetHttpCallback(Note("quit"));
  for (int retry = 1; retry < kAttempts; ++retry) {
    StepSeconds(2);
    ASSERT_EQ(ui->notices.size(), static_cast<std::size_t>(retry));
    ui->on_closed();
  }
  AwaitReplies();
  StepFrames();

  // Ten attempts of GuildJoin and one of GuildQuit, which waited behind it all the while.
  EXPECT_EQ(server.Calls().size(), static_cast<std::size_t>(kAttempts) + 1);
  EXPECT_THAT(ui->notices.back(), HasSubstr("wrong"));
  ASSERT_EQ(server.BugReports().size(), 1U);
  EXPECT_THAT(server.BugReports().front(), HasSubstr("PHP Result:<html>"));
  // Then it fails as a lost one would, so that nobody waits for its answer for ever.
  EXPECT_THAT(ui->events, ElementsAre("wait", "GuildJoin 404", "refused", "unwait", "quit"));
  EXPECT_EQ(ProtocolManager::blockOverlapCount(BlockType::UI), 0);

  // Silent retries are not counted: they go on as for a lost reply.
  ui->guide_playing = true;
  ui->events.clear();
  // The loop runs to kAttempts inclusive and queues eleven damaged answers, one more than ended
  // the request above. The twelfth attempt gets a sound reply.
  for (int attempt = 0; attempt <= kAttempts; ++attempt) server.Answer(server::HttpAnswer{.body = "<html>"});
  Protocol_guild::GuildJoin(17);
  ProtocolManager::SetHttpCallback(Note("joined"), Note("refused"));
  AwaitReplies();
  EXPECT_THAT(ui->events, ElementsAre("wait", "GuildJoin 0", "unwait", "joined"));
  EXPECT_EQ(server.BugReports().size(), 1U);
}

TEST_F(Transport, AFailedReplyStageReleasesOnlyItsOwnBlock) {
  const ExpectedError result("PHP Result:");
  const ExpectedError description(" Args:");
  // The reply itself can be read but the record inside can't, so the request fails at once instead
  // of going again.
  server.Answer({{"item_info", "<html>"}});
  Protocol_utility::ChatRead(1);  // Holds no UI block.
  ProtocolManager::SetHttpCallback(Note("read"), Note("unread"));
  Protocol_guild::GuildJoin(17);  // Has released its block by the time it fails.
  // Thrown from the callback, after the reply has been broadcast and the block released. Releasing
  // it again here would take away the block that GuildQuit still holds.
  ProtocolManager::SetHttpCallback([] { throw std::runtime_error("oops"); });
  Protocol_guild::GuildQuit();
  NoteReplies("ChatRead");
  NoteReplies("GuildQuit");
  AwaitReplies();

  // Only a failure before the callbacks gives its request an outcome: that of a lost one.
  EXPECT_THAT(ui->events, ElementsAre("wait", "ChatRead 404", "unread", "GuildQuit 0", "unwait"));
  EXPECT_EQ(ProtocolManager::blockOverlapCount(BlockType::UI), 0);
  EXPECT_EQ(ProtocolManager::blockOverlapCount(BlockType::Counted), 0);
  EXPECT_THAT(ui->notices, ElementsAre(HasSubstr("wrong"), HasSubstr("wrong")));
}

// Whoever waits for "Server_" or a callback hears one outcome, whichever part of the reply stage failed.
TEST_F(Transport, AReplyThatCantBeHandledHasOneOutcome) {
  struct Case {
    const char* name;
    /// Else the reply is sound, and a listener throws.
    bool malformed;
    // The message whose listener throws, or empty when no listener is to be added.
    const char* thrower;
    // What has to follow the "wait" that each case begins with.
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {"a malformed record", true, "", {"GuildJoin 404", "unwait", "refused"}},
      {"a store's listener", false, "Storage_my_account_info", {"GuildJoin 404", "unwait", "refused"}},
      // No second broadcast: those who heard the first have their answer.
      {"a listener of the answer", false, "Server_GuildJoin", {"GuildJoin 0", "unwait", "refused"}},
  };
  const ExpectedError result("PHP Result:");
  const ExpectedError description("GuildJoin Args:");
  NoteReplies("GuildJoin");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    struct Thrower : Tracked {
    } thrower;
    const auto fault = [] { throw std::runtime_error("a listener's fault"); };
    // A listener of an answer takes the code and a store's listener takes nothing, so the two need
    // different signatures.
    if (std::string_view(c.thrower).starts_with("Server_")) {
      Messenger::AddListener(c.thrower, &thrower, [&](int /*code*/) { fault(); });
    } else if (*c.thrower) {
      Messenger::AddListener(c.thrower, &thrower, fault);
    }
    ui->events.clear();
    if (c.malformed) {
      server.Answer({{"item_info", "<html>"}});
    } else {
      server.Answer({{"account_info", R"({"account_token": "new"})"}});
    }
    Protocol_guild::GuildJoin(17);
    ProtocolManager::SetHttpCallback(Note("joined"), Note("refused"));
    AwaitReplies();
    // `thrower` lives for one pass of the loop, and its listener must not throw in the next case.
    NotifyMgr::RemoveListeners(&thrower);

    std::vector<std::string> expected{"wait"};
    expected.insert(expected.end(), c.events.begin(), c.events.end());
    EXPECT_EQ(ui->events, expected);
    EXPECT_EQ(ProtocolManager::blockOverlapCount(BlockType::UI), 0);
  }
  // Each case leads to exactly one report. They may still be on their way when the replies are in,
  // so this steps until they arrive.
  EXPECT_TRUE(StepUntil([&] { return server.BugReports().size() == std::size(cases); }));
}

TEST_F(Transport, LogsAndBugReportsHoldNoSecrets) {
  const ExpectedError result("PHP Result:");
  const ExpectedError description("LoginAccount Args: account_name=ann, password=***,");
  std::string everything;
  const int observer = AddLogObserver([&](LogSeverity, std::string_view line) { everything += line; });
  HttpManager::Instance().recode_protocol = 2;
  // The 600 question marks are no valid record, which brings about a report, and they are long
  // enough to show that it is cut.
  server.Answer({{"account_info", R"({"account_token": "SECRET"})"}, {"item_info", std::string(600, '?')}});
  Protocol_login::LoginAccount("ann", "SECRET", "");
  AwaitReplies();
  StepFrames();
  // The observer writes to a local string, so it has to go before the test ends.
  RemoveLogObserver(observer);

  ASSERT_EQ(server.BugReports().size(), 1U);
  const std::string report = server.BugReports().front();
  // What follows the marker is cut to 499 characters, although the bad record alone has 600.
  EXPECT_EQ(Split(report, "\r\nPHP Result:").back().size(), 499U);
  EXPECT_THAT(HttpManager::Instance().protocol_output, HasSubstr("LoginAccount Args:"));
  // The same word serves as the password sent and the token received, so one search covers both
  // directions.
  EXPECT_THAT(everything + report + HttpManager::Instance().protocol_output, Not(HasSubstr("SECRET")));
}

TEST(Redaction, FindsTheEndOfASecretAtAnyDepth) {
  // An escaped quote or backslash does not end a secret. One level deeper the closing quote is
  // itself written \", and \\\" is part of the secret. A reply cut short is masked to its end,
  // while a number, or "token" as a value, stays as it is.
  const std::pair<std::string, std::string> cases[] = {
      {R"({"password": "a\"b\\", "n": "1"})", R"({"password": "***", "n": "1"})"},
      {R"({"x":"{\"access_token\":\"a\\\"b\",\"n\":1}"})", R"({"x":"{\"access_token\":\"***\",\"n\":1}"})"},
      {R"({"token":"cut sho)", R"({"token":"***)"},
      {R"({"alt_token":1,"a":"token"})", R"({"alt_token":1,"a":"token"})"},
  };
  for (const auto& [text, redacted] : cases) EXPECT_EQ(RedactedReply(text), redacted);
  EXPECT_THAT(RedactedReply(WireCodec::Compress("secret")), ::testing::StartsWith("***"));
}

TEST_F(Transport, ProtocolStringsArePairedWithTheTable) {
  // An unknown name and arguments that the protocol does not take are refused, and nothing is
  // sent: only the three strings below reach the server.
  for (const char* refused : {"NoSuchThing(1)", "GetAllEmail(1)", "GuildQuit(1,2)"}) {
    EXPECT_FALSE(AutomationCommandProtocol::ExcuteProtocolString(refused)) << refused;
  }
  // Arguments may follow a space or stand in brackets, and blanks and line ends around them are
  // dropped.
  EXPECT_TRUE(AutomationCommandProtocol::ExcuteProtocolString(" ChatRead 3\r\n"));
  EXPECT_THAT(ui->events, IsEmpty());
  EXPECT_TRUE(AutomationCommandProtocol::ExcuteProtocolString("StartBattle( 7, 1, x )"));
  EXPECT_THAT(ui->events, ElementsAre("wait"));
  EXPECT_TRUE(AutomationCommandProtocol::ExcuteProtocolString("ShareGame"));
  AwaitReplies();

  ASSERT_EQ(server.Calls().size(), 3U);
  EXPECT_EQ(server.Calls()[0].fields.at("target_id"), "3");
  EXPECT_THAT(server.Calls()[1].fields,
              ::testing::IsSupersetOf({Pair("stage_id", "7"), Pair("is_boss", "1"), Pair("battle_arg", "x")}));
  EXPECT_EQ(ProtocolManager::blockOverlapCount(BlockType::UI), 0);
}

TEST_F(Transport, AddressesNarrowFromTheEntryToTheSelectedServer) {
  EXPECT_THAT(ProtocolManager::getServerUrl(), ::testing::MatchesRegex("http://127.0.0.1:[0-9]+/"));
  AddTableRows("server_config", R"([{"id": 2, "url": "http://two/", "chat_url": "ws://two/"}])");
  BindReply({{"version_info", R"({"server_url": "http://base/"})"}});
  EXPECT_EQ(ProtocolManager::getServerUrl(), "http://base/");
  // The chat address has no fallback to the base address: it stays empty until a server is
  // selected.
  EXPECT_EQ(ProtocolManager::getChatServerUrl(), "");
  // The table's row 2 has been loaded all along, but it counts only once the account names it as
  // its server.
  BindReply({{"account_info", R"({"server_id": 2})"}});
  EXPECT_EQ(ProtocolManager::getServerUrl(), "http://two/");
  EXPECT_EQ(ProtocolManager::getChatServerUrl(), "ws://two/");
}

}  // namespace
}  // namespace tavu
