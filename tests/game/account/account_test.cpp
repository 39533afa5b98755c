#include <gmock/gmock.h>

#include "data/data_manager.h"
#include "engine/core/text.h"
#include "engine/device/activity_bridge.h"
#include "engine/device/http.h"
#include "game/account/account.h"
#include "game/account/json_helper.h"
#include "game/account/k4gc_plugin.h"
#include "game/account/nq_plugin.h"
#include "game/account/pay_manager.h"
#include "game/account/system_statistic.h"
#include "game/account/wd_plugin.h"
#include "game/events.h"
#include "game/player/items/currency_manager.h"
#include "net/events.h"
#include "net/http_manager.h"
#include "net/platform_manager.h"
#include "net/protocol_manager.h"
#include "net/socket_manager.h"
#include "protocol/config_sync.h"
#include "protocol/requests.h"
#include "shell/notify_mgr.h"
#include "tests/support/data/stores.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/characters.h"
#include "tests/support/game/entered_player.h"

namespace tavu {
namespace {

using testing::ElementsAre;

// The cast is to a reference, so a bridge of another kind throws std::bad_cast here instead of
// letting a test go on without its script.
ScriptedBridge& Bridge() { return dynamic_cast<ScriptedBridge&>(ActivityBridge::Current()); }

// Says that dialogs can be shown and that no guide is playing, then records the notices instead of
// drawing them.
struct RecordedDialogs final : IRequestDialogs {
  bool CanShowDialogs() const override { return true; }
  bool IsGuidePlaying() const override { return false; }
  void LoadWaiting() override {}
  void CloseWaiting() override {}
  void ShowNotice(const std::string& text, const std::string&, std::function<void()> on_closed) override {
    texts.push_back(text);
    // The callback is kept and not run, so the test chooses when the player closes the notice. A
    // later notice replaces it, which leaves only the last one's to call.
    close = std::move(on_closed);
  }

  std::vector<std::string> texts;
  std::function<void()> close;
};

/// Tests stand in for the hooks and dialogs that the interface would set; this gives back what was there before.
class KeptHooks {
 public:
  KeptHooks() = default;
  // A copy would put the same hooks back a second time, at the end of its own life.
  KeptHooks(const KeptHooks&) = delete;
  ~KeptHooks() {
    AccountHooks::Instance() = hooks_;
    ProtocolManager::SetDialogs(dialogs_);
  }

 private:
  // Read when the object is built, so it has to exist before a test sets anything. As a fixture
  // member it is built before the test body and destroyed after it.
  AccountHooks hooks_ = AccountHooks::Instance();
  Ref<IRequestDialogs> dialogs_ = ProtocolManager::Dialogs();
};

class ServerNotices : public testing::Test {
  KeptHooks kept_;
};

// Covers the kinds of notice in three rounds: events and a sign-in, a synchronisation, then
// dialogs of which one signs the player out.
TEST_F(ServerNotices, EachKindActsOnceAndASignOutEndsTheList) {
  EnteredPlayer game;
  const auto dialogs = MakeRef<RecordedDialogs>();
  ProtocolManager::SetDialogs(dialogs);
  AccountHooks::Instance().exitLobby = [&] { game.SignOut(); };
  std::vector<std::string> heard;
  // Hears only events with exactly a text and a number. "ping(a,7)" gives "a7", "ping(b,x)" gives
  // "b0" because x is no number, and "ping(c,1,2)" has one argument too many and reaches nobody.
  Messenger::AddListener("ping", [&](const std::string& text, int n) { heard.push_back(text + std::to_string(n)); });
  Messenger::AddListener("pong", [&](const std::string& text) { heard.push_back("pong:" + text); });
  Messenger::AddListener("bare", [&] { heard.push_back("bare"); });
  // Clears the rows first, so that each round consists of just the notices passed to it.
  const auto push = [&](std::initializer_list<std::pair<int, std::string>> notices) {
    game.Arrange([&](server::Player me) {
      me.Rows<server_notify_info>().Clear();
      for (const auto& [kind, content] : notices) {
        auto& notice = me.Add<server_notify_info>();
        notice.notify_enum = kind;
        notice.content = content;
      }
    });
  };

  push({{5, "ping(a,7)"},
        {5, "ping(b,x)"},
        {5, "ping(c,1,2)"},
        {5, "pong"},
        {5, "pong()"},
        {5, "bare"},
        {4, "SignIn(1)"},
        {9, ""}});
  // Without arguments an event goes out with one empty text, which a listener of none doesn't hear.
  EXPECT_THAT(heard, ElementsAre("a7", "b0", "pong:", "pong:"));
  // The notice "SignIn(1)" has signed the character in once. The list is empty afterwards, so the
  // last notice, of kind 9 and without content, was used up as well.
  EXPECT_EQ(DataStorage::Instance().my_character_daily_info->signin_count, 1);
  EXPECT_TRUE(DataStorage::Instance().my_server_notify_info_arr.empty());

  // Binds the notice as a reply would. The synchronisation has begun by the time the binding
  // returns, and it takes further frames to end.
  BindReply({{"server_notify_info", fmt::format(R"([{{"character_id": {}, "notify_enum": 2}}])", game.id)}});
  EXPECT_TRUE(DataManager::IsSynchronising());
  ASSERT_TRUE(StepUntil([] { return !DataManager::IsSynchronising(); }));

  // Kinds 3 and 1 both show their text, but kind 1 also ends the list, so "Unseen" behind it is
  // never shown.
  push({{3, "Hello"}, {1, "Goodbye"}, {3, "Unseen"}});
  EXPECT_THAT(dialogs->texts, ElementsAre("Hello", "Goodbye"));
  // This is the callback of "Goodbye", the last notice shown. Closing it signs the player out
  // through the exitLobby hook.
  dialogs->close();
  EXPECT_FALSE(game.Me());
}

// What one distribution's SDK sends, and what the client should call in return.
struct Publisher {
  EDistributionType type;
  /// The callbacks that start the SDK, that aren't a login, and that are one.
  std::vector<std::pair<std::string, std::string>> init, malformed, login;
  // The bridge method that must be the latest one called once the character has entered.
  std::string enterReport;
  std::size_t payArguments;
};

// GoogleTest finds this by argument-dependent lookup and prints the distribution's name instead of
// the bytes of the struct.
void PrintTo(const Publisher& publisher, std::ostream* out) { *out << EnumName(publisher.type); }

class PublisherTest : public testing::TestWithParam<Publisher> {
 protected:
  PublisherTest() {
    Deployment::Current().distribution.disType = GetParam().type;
    // The plugins as a program starts with them, not listening yet, and that of this distribution in use.
    Renew(*NqPlugin::Instance());
    Renew(*WdPlugin::Instance());
    Renew(*K4GCPlugin::Instance());
    OfferPublisherPlugins();
  }
  // Keeps the order of the list. K4 depends on it, as its text comes in OnResult and the code that
  // goes with it follows in OnResultType.
  static void Deliver(const std::vector<std::pair<std::string, std::string>>& callbacks) {
    for (const auto& [method, text] : callbacks) Bridge().Deliver(method, text);
  }

 private:
  // The plugin keeps its address when a new value is assigned to it, so listeners registered under
  // that address would outlive the reset unless they are removed first.
  template <class Plugin>
  static void Renew(Plugin& plugin) {
    NotifyMgr::RemoveListeners(&plugin);
    plugin = Plugin();
  }

  KeptHooks kept_;
};

/// A form posted to one of the stand-in store's pages: the reply, or the transfer's error.
std::string Post(const std::string& page, const FormFields& fields) {
  HttpRequest post = HttpRequest::PostForm(ProtocolManager::baseUrl() + page, fields);
  while (!post.IsDone()) HttpRequest::WaitForAll();
  // A failed transfer becomes a text that starts with "refused", so a caller can check either
  // outcome on the one string.
  return post.Error().empty() ? post.TakeBody() : "refused: " + post.Error();
}

/// The stand-in store's signed receipt of a checkout, which is also its notice of the payment.
std::string Receipt(int iap_id) {
  // Uses the id and token of the character now playing, so a player must have entered before a
  // receipt is asked for.
  return Post("Checkout.php", {{"character_id", ToText(DataManager::my_character_id())},
                               {"access_token", DataManager::my_access_token()},
                               {"iap_id", ToText(iap_id)}});
}

// Follows one publisher from login to a confirmed purchase. The login listener is added before any
// callback, so the single 10003 at the end also shows that neither the init nor the malformed
// callbacks announced a login.
TEST_P(PublisherTest, LogsInReportsTheCharacterAndPays) {
  EnteredPlayer game(1);
  const Ref<PlatformPluginBase> plugin = PlatformManager::Instance().CurrentPlugin();
  std::vector<int> logins;
  NotifyMgr::AddListener(Events::GamePlatformLogin, [&](int code) { logins.push_back(code); });
  Deliver(GetParam().init);
  Deliver(GetParam().malformed);
  EXPECT_FALSE(plugin->Logined);
  // The SDK answers from within the call: the callbacks arrive before Login returns, and the comma
  // expression then yields true.
  Bridge().On("Login", [](const auto&) { return Deliver(GetParam().login), true; });
  PlatformManager::Instance().Login();
  EXPECT_THAT(logins, ElementsAre(10003));
  // The scripts differ but must give the same pair. For K4 the account is the uuid sent at init,
  // not the k4gc_user_id "7" of the login.
  EXPECT_EQ(plugin->UserToken() + " " + plugin->AccountId(), "secret me");
  EXPECT_THAT(plugin->msgs, testing::Each(testing::Not(testing::HasSubstr("secret"))));

  game.Enter(game.id);
  EXPECT_EQ(Bridge().Calls().back().method, GetParam().enterReport);

  PayManager::Instance().Pay(2);
  // Copied, because later calls are added to the bridge's record.
  const ScriptedBridge::RecordedCall pay = Bridge().Calls().back();
  const bool isNq = GetParam().type == EDistributionType::Nq;
  EXPECT_EQ(pay.arguments.size(), GetParam().payArguments);
  EXPECT_THAT(pay.arguments, testing::Contains(ActivityBridge::Argument(fmt::format(
                                 "{},1,diamonds_300,2,{}{}", game.id, PayManager::ServerAddress(), isNq ? ",0" : ""))));
  // The grant is told over the socket, so the client must be in its room before the store is
  // notified.
  EXPECT_TRUE(AwaitSocket([] { return SocketManager::Instance().RoomId() == 1; }));

  // The store's notice grants the order and the server tells the socket, whereupon the client confirms it. A notice
  // again gives and tells nothing; a forged one is refused; an order that was never granted isn't confirmed.
  std::vector<int> bought;
  NotifyMgr::AddListener(Events::GamePlatformBuySuccess, [&](int product) { bought.push_back(product); });
  const std::string first = Receipt(2), third = Receipt(4);
  EXPECT_EQ(Post("PayNotice.php", {{"receipt", first}}), "OK");
  // The predicate also awaits replies each time, since the client answers the socket's message
  // with a request.
  EXPECT_TRUE(AwaitSocket([&] { return AwaitReplies(), bought.size() == 1; }));
  // Read after the first grant, so the difference taken at the end covers only what follows it.
  const int diamonds = DataStorage::Instance().my_character_info->diamond;
  EXPECT_EQ(Post("PayNotice.php", {{"receipt", first}}), "OK");
  // Changing the product from 4 to 2 inside the signed text leaves a signature that no longer
  // matches.
  EXPECT_THAT(Post("PayNotice.php", {{"receipt", Replace(third, "|4|", "|2|")}}), testing::StartsWith("refused"));
  NotifyMgr::Broadcast(Events::ServerPayResult, 3, "unpaid");
  EXPECT_EQ(Post("PayNotice.php", {{"receipt", third}}), "OK");
  EXPECT_TRUE(AwaitSocket([&] { return AwaitReplies(), bought.size() == 2; }));
  AwaitReplies();
  EXPECT_THAT(bought, ElementsAre(2, 4));
  Protocol_character::SyncDailyInfo();
  AwaitReplies();
  // Product 4 is bought for the first time here, so it gives its num and its first_time once. Any
  // diamonds from the repeated or the forged notice would break the sum.
  const int fourth = PrototypeStorage::Instance().dict_iap_product_config.Get(4)->num;
  EXPECT_EQ(DataStorage::Instance().my_character_info->diamond - diamonds,
            fourth + PrototypeStorage::Instance().dict_iap_product_config.Get(4)->first_time);
}

TEST_P(PublisherTest, ReportsGrowthAndSignsOutWhenTheSdkLogsOut) {
  Deployment::Current().wdIosChannel = 5;
  EnteredPlayer game;
  AccountHooks::Instance().exitLobby = [&] { game.SignOut(); };
  const EDistributionType type = GetParam().type;
  const Ref<PlatformPluginBase> plugin = PlatformManager::Instance().CurrentPlugin();
  Deliver(GetParam().init);
  Deliver(GetParam().login);

  const std::size_t calls = Bridge().Calls().size();
  NotifyMgr::Broadcast(Events::GamePlayerLevelUpdate);
  // Nq has no call for a new level; the other two make exactly one.
  EXPECT_EQ(Bridge().Calls().size(), calls + (type == EDistributionType::Nq ? 0 : 1));
  if (type == EDistributionType::Wd) {
    const JsonDocument report(std::get<std::string>(Bridge().Calls().back().arguments.at(0)));
    EXPECT_EQ(report["playerName"].AsText() + " " + report["sceneValue"].AsText(), "Tester 3");
  }

  std::vector<int> logouts;
  NotifyMgr::AddListener(Events::GamePlatformLogout, [&](int code) { logouts.push_back(code); });
  // K4 sends the bare code through OnResultType, while the others wrap it in brackets and send it
  // through OnResult.
  type == EDistributionType::K4 ? Deliver({{"OnResultType", "10008"}}) : Deliver({{"OnResult", "(10008)"}});
  EXPECT_FALSE(plugin->Logined || game.Me());
  // With Nq the player is signed out too, but no logout event is broadcast.
  EXPECT_EQ(logouts, type == EDistributionType::Nq ? std::vector<int>() : std::vector{10008});

  game.CreateCharacter("Second", 2);
  if (type == EDistributionType::Nq) return;
  EXPECT_THAT(Bridge().Calls().back().arguments,
              testing::Contains(testing::VariantWith<std::string>(testing::HasSubstr("Second"))));
}

// Each malformed list has the login code 10003 but lacks something: Nq the fourth value, Wd the
// account, K4 readable JSON. Nq sends the account before the token and Wd the token before the
// account.
INSTANTIATE_TEST_SUITE_P(
    Each, PublisherTest,
    testing::Values(Publisher{EDistributionType::Nq,
                              {{"OnResult", "(10001)"}},
                              {{"OnResult", "(10003),(me),(web)"}, {"OnResult", "?"}},
                              {{"OnResult", "(10003),(me),(web),(secret)"}},
                              "UpdateUserInfo",
                              4},
                    Publisher{EDistributionType::Wd,
                              {{"OnResult", "(10001)"}},
                              {{"OnResult", "(10003),(secret)"}},
                              {{"OnResult", "(10003),(secret),(me)"}},
                              "UpdateUserInfo",
                              7},
                    Publisher{EDistributionType::K4,
                              {{"OnResult", R"({"channel": "c", "subchannel": "s", "plat": "p", "uuid": "me"})"},
                               {"OnResultType", "10001"}},
                              {{"OnResult", "{"}, {"OnResultType", "10003"}},
                              {{"OnResult", R"({"k4gc_user_token": "secret", "k4gc_user_id": "7"})"},
                               {"OnResultType", "10003"}},
                              "EnterGameHome",
                              9}));

TEST(Recharge, WithoutAPublisherItIsOneRequestAndTheFirstIsDoubled) {
  EnteredPlayer game;
  const Ref<Currency> diamonds = CurrencyManager::Instance().GetCurrency(CurrencyType::Diamond);
  const int before = diamonds->Value();
  for (const int product : {1, 1, 999}) {
    PayManager::Instance().Pay(product);
    EXPECT_EQ(AwaitReplies(), 0);
  }
  // Product 1 gives 120 the first time and 60 the second, which makes 180. The unknown product 999
  // adds nothing, though its request is answered without an error.
  EXPECT_EQ(diamonds->Value(), before + 180);
  EXPECT_FALSE(SocketManager::Instance().connected());
}

class ClientStatistics : public testing::Test {
  KeptHooks kept_;
};

TEST_F(ClientStatistics, WaitForTheCampaignAndReportTheFrameRateOnce) {
  EnteredPlayer game;
  int reports = 0;
  Messenger::AddListener("Server_SyncSystemInfo", [&](int) { ++reports; });
  AccountHooks::Instance().frameRate = [] { return 30.f; };
  // The totals run on across the stages: none at 101019, three at 101020, and only two more at
  // 101021, because the frame rate has been reported by then.
  for (const auto& [stage, total] : {std::pair(101019, 0), {101020, 3}, {101021, 5}}) {
    game.Arrange([&](server::Player me) { me.Info().stage = stage; });
    SystemStatistic::SyncDeviceInfo();
    SystemStatistic::SyncFps();
    AwaitReplies();
    EXPECT_EQ(reports, total);
  }
}

// Reads a bare array, the object with an "array" member that ArrayToJson writes, and a single
// object, which becomes a list of one.
TEST(JsonArrays, AreReadFromAnyOfTheirForms) {
  const auto rows = JsonHelper::getJsonArray<task_info>(R"([{"task_id": 4}, {"task_id": 5}])");
  EXPECT_EQ(JsonHelper::getJsonArray<task_info>(JsonHelper::ArrayToJson(rows)).at(1)->task_id, 5);
  EXPECT_EQ(JsonHelper::getJsonArray<task_info>(R"({"task_id": 4})").size(), 1u);
  EXPECT_EQ(JsonHelper::ArrayToJson<task_info>({}), R"({"array":[]})");
}

}  // namespace
}  // namespace tavu
