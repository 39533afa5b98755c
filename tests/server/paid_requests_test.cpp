#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/conditions/enum_condition_helper.h"
#include "data/wire/operation_table.h"
#include "data/wire/wire_codec.h"
#include "engine/core/date_time.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/device/http.h"
#include "net/http_manager.h"
#include "protocol/requests.h"
#include "tests/support/server/live_server.h"

namespace tavu {
namespace {

using server::ErrorCode;
using server::Player;

constexpr int kWhetstone = 310001, kSampleChest = 700002, kSweepTicket = 390001, kWeapon = 1, kVoucher = 350098;

/// Sends an operation as the client does, under a request number, and tells whether it was carried out.
bool SendNumbered(const LiveServer& server, const std::string& operation, std::vector<std::string> values, int number) {
  const Operation* row = ProtocolHelper::Find(operation);
  if (!row) throw std::invalid_argument("There is no operation " + operation);
  const std::string content =
      HttpManager::Instance().GetSendContent(operation, row->WithValues(std::move(values)), number);
  HttpRequest call = HttpRequest::PostForm(server->Url() + "ProtocolHandle.php", {{"content", content}});
  while (!call.IsDone()) HttpRequest::WaitForAll();
  return call.Error().empty() && WireCodec::DeCompress(call.TakeBody()).find("\"error_code\"") == std::string::npos;
}

struct PaidRequest {
  const char* what;
  /// Sets the character up and gives the request's arguments.
  std::function<std::vector<std::string>(Player)> arrange;
  /// What the client asks first, once arranged: a guild to pray in, a maze to buy moves for.
  std::function<void()> before;
  std::string operation;
  /// What the request changes: an amount held or spent, a count, a level.
  std::function<int(Player)> measure;
  int first;
  /// What the same request, tapped again, changes; none when it is refused.
  std::optional<int> again;
};

int Diamonds(Player me) { return me.Amount(ENUM_CONDITION_DIAMOND); }
int Gold(Player me) { return me.Amount(ENUM_CONDITION_GOLD); }
std::function<int(Player)> Held(int item) {
  return [item](Player me) { return me.Amount(item); };
}
int WeaponLevel(Player me) { return me.Rows<equipslot_info>().Find(&equipslot_info::equip_type, kWeapon)->level; }

/// Requests that take, give or count, each with what it changes the first time and when tapped again.
const std::vector<PaidRequest>& PaidRequests() {
  static const std::vector<PaidRequest> cases = {
      {"a shop buy, any number a day",
       [](Player me) {
         me.Give(ENUM_CONDITION_DIAMOND, 1000);
         return std::vector<std::string>{"101", "1"};
       },
       {},
       "ShopBuy",
       Diamonds,
       -20,
       -20},
      {"a shop buy of the day's last five",
       [](Player me) {
         me.Give(ENUM_CONDITION_DIAMOND, 1000);
         return std::vector<std::string>{"102", "5"};
       },
       {},
       "ShopBuy",
       Diamonds,
       -200,
       std::nullopt},
      {"a single chest draw, the first free",
       [](Player me) {
         me.Give(ENUM_CONDITION_DIAMOND, 1000);
         return std::vector<std::string>{"1033", "0"};
       },
       {},
       "ShopOpenChest",
       Diamonds,
       0,
       -28},
      {"ten chest draws, at half price once a day",
       [](Player me) {
         me.Give(ENUM_CONDITION_DIAMOND, 1000);
         return std::vector<std::string>{"1034", "0"};
       },
       {},
       "ShopOpenChest",
       Diamonds,
       -140,
       -250},
      {"a chest opened from the bag",
       [](Player me) {
         me.Give(kSampleChest, 1);
         return std::vector<std::string>{ToText(kSampleChest), "1", "", "0"};
       },
       {},
       "UseItem",
       Held(kSampleChest),
       -1,
       std::nullopt},
      {"the first week's first gift",
       [](Player) { return std::vector<std::string>{"4001", "4"}; },
       {},
       "CompleteTask",
       Diamonds,
       100,
       std::nullopt},
      {"the day's sign-in",
       [](Player) { return std::vector<std::string>{"1"}; },
       {},
       "SignIn",
       Gold,
       2000,
       std::nullopt},
      {"a mail's attachments",
       [](Player me) {
         mail_info& mail = me.Add<mail_info>();
         mail.attachment = "(310001,2)";
         return std::vector<std::string>{ToText(mail.id)};
       },
       {},
       "OpenEmail",
       Held(kWhetstone),
       2,
       std::nullopt},
      {"a bag expansion's step",
       [](Player me) {
         me.Give(ENUM_CONDITION_DIAMOND, 1000);
         return std::vector<std::string>{"0"};
       },
       {},
       "BagExpand",
       Diamonds,
       -100,
       std::nullopt},
      {"a tech's next level",
       [](Player me) {
         me.SetLevel(25);
         me.Give(ENUM_CONDITION_GOLD, 100000);
         return std::vector<std::string>{"2"};
       },
       {},
       "TechLevelUp",
       Gold,
       -2000,
       -6000},
      {"an equipment slot's next level",
       [](Player me) {
         me.SetLevel(20);
         me.Give("(1,1000000)&(310001,500)");
         return std::vector<std::string>{ToText(kWeapon), ToText(WeaponLevel(me) + 1), "0"};
       },
       {},
       "EquipSlotLevelup",
       WeaponLevel,
       1,
       std::nullopt},
      {"ten stamp temple draws",
       [](Player me) {
         me.SetLevel(40);
         me.Give(ENUM_CONDITION_GOLD, 1000000);
         return std::vector<std::string>{"10", "1"};
       },
       {},
       "StampTempleGet",
       [](Player me) { return static_cast<int>(me.Rows<stamp_info>().Count()); },
       10,
       10},
      {"a stage sweep",
       [](Player me) {
         me.Give(kSweepTicket, 2);
         return std::vector<std::string>{"101005", "1"};
       },
       [] { Protocol_gm::GMJumpStage(101012); }, "FarmBoss", Held(kSweepTicket), -1, -1},
      {"a grand guild prayer",
       [](Player me) {
         me.SetLevel(15);
         me.Give(ENUM_CONDITION_DIAMOND, 2000);
         return std::vector<std::string>{"3"};
       },
       [] { Protocol_guild::GuildCreate("Lamplighters", ""); }, "GuildPray",
       [](Player me) { return me.One<character_daily_info>().guild_pray_count; }, 1, 1},
      {"maze moves",
       [](Player me) {
         me.SetLevel(20);
         me.Give(ENUM_CONDITION_DIAMOND, 100);
         return std::vector<std::string>{ToText(ENUM_CONDITION_DAILY_BUY_MAZE_MOVE), "1"};
       },
       [] { Protocol_character::MazeGetInfo(); }, "BuyDailyLimit", Diamonds, -10, -10},
      {"an arena shop's blank scrolls",
       [](Player me) {
         me.SetLevel(12);
         me.Give(ENUM_CONDITION_ARENA_MONEY, 200);
         return std::vector<std::string>{"1037", "1"};
       },
       {},
       "ArenaBuyRuneReel",
       [](Player me) { return me.Amount(ENUM_CONDITION_ARENA_MONEY); },
       -40,
       -40},
      {"the emblem's commission of the day",
       [](Player me) {
         me.SetLevel(30);
         me.Give(ENUM_CONDITION_GOLD, 500);
         return std::vector<std::string>{};
       },
       [] { Protocol_character::EmblemUp(); }, "EmblemAwardGet", Gold, 300, std::nullopt},
      {"a guild shop's voucher",
       [](Player me) {
         me.SetLevel(15);
         me.Give(ENUM_CONDITION_DIAMOND, 2000);
         return std::vector<std::string>{"1", "1"};
       },
       [] {
         Protocol_guild::GuildCreate("Lamplighters", "");
         for (int prayer = 0; prayer < 3; ++prayer) Protocol_guild::GuildPray(3);
       },
       "GuildShopBuy", Held(kVoucher), 1, 1},
      {"a diamond pet wish",
       [](Player me) {
         me.SetLevel(30);
         me.Give(ENUM_CONDITION_DIAMOND, 5000);
         return std::vector<std::string>{"2", "0"};
       },
       {},
       "PetWish",
       Diamonds,
       -20,
       -20},
      {"the day's last free pet wish",
       [](Player me) {
         me.SetLevel(30);
         me.Give(ENUM_CONDITION_DAILY_PET_WISH, 2);  // Two of the three used.
         return std::vector<std::string>{"0", "0"};
       },
       {},
       "PetWish",
       [](Player me) { return me.One<character_statistic_info>().pet_wish_box_count; },
       1,
       std::nullopt},
      {"a vault's won run",
       [](Player me) {
         me.SetLevel(25);
         return std::vector<std::string>{"1101001", "1", "0", "", ""};
       },
       [] { Protocol_character::StartBattle(1101001, 0, ""); }, "EndBattle",
       [](Player me) { return me.One<character_daily_info>().melting_stage_count; }, 1, std::nullopt},
      {"a seven-day festival's task of its first day",
       [](Player me) {
         me.SetLevel(5);
         return std::vector<std::string>{"20101"};
       },
       {},
       "ActivityQuestCommit",
       Gold,
       1000,
       std::nullopt},
      {"a seven-day festival's bargain of its first day",
       [](Player me) {
         me.Give(ENUM_CONDITION_DIAMOND, 100);
         return std::vector<std::string>{"20111"};
       },
       {},
       "ActivityQuestCommit",
       Diamonds,
       -30,
       std::nullopt},
      {"a gift code",
       [](Player me) {
         me.SetLevel(5);
         return std::vector<std::string>{"WELCOME"};
       },
       {},
       "GiftCodeExchange",
       Diamonds,
       200,
       std::nullopt},
      {"a market's good",
       [](Player me) {
         me.SetLevel(20);
         me.Give(ENUM_CONDITION_GOLD, 1000000);
         me.Give(ENUM_CONDITION_DIAMOND, 10000);
         me.Give(ENUM_CONDITION_FRIEND_MONEY, 10000);
         return std::vector<std::string>{"1", "1", "0"};
       },
       [] { Protocol_utility::MarketRefresh(0, 1, 0); }, "MarketBuy",
       [](Player me) {
         int sold = 0;
         for (const Ref<market_info>& row : me.Rows<market_info>()) sold += row->sold;
         return sold;
       },
       1, std::nullopt},
      {"the sample egg",
       [](Player me) {
         me.Give(700001, 1);
         return std::vector<std::string>{"700001", "1", "", "0"};
       },
       {},
       "UseItem",
       [](Player me) { return static_cast<int>(me.Rows<pet_info>().Count()); },
       1,
       std::nullopt},
  };
  return cases;
}

/// Sets a new character up for the request, and gives a way to measure what it changes.
std::function<int()> Arrange(LiveServer& server, const PaidRequest& paid, std::vector<std::string>& values) {
  const int id = server.EnterNewCharacter();
  server.Arrange([&](Player me) { values = paid.arrange(me); });
  if (paid.before) {
    paid.before();
    EXPECT_EQ(AwaitReplies(), 0);
  }
  return [&server, &paid, id] {
    int value = 0;
    server->Edit([&](server::Request& request) { value = paid.measure(request.Character(id)); });
    return value;
  };
}

/// A reply lost on the way makes the client send the same request again under its number: it is answered as at first
/// and costs or pays nothing more. Tapped again, under a new number, a claim is refused and a purchase costs again,
/// until its limit.
TEST(PaidRequests, ARequestSentAgainPaysOnceAndATapAgainPaysOnlyWhatMayBeRepeated) {
  for (const PaidRequest& paid : PaidRequests()) {
    SCOPED_TRACE(paid.what);
    LiveServer server;
    std::vector<std::string> values;
    const std::function<int()> measure = Arrange(server, paid, values);
    const int before = measure();
    ASSERT_TRUE(SendNumbered(server, paid.operation, values, 9001));
    EXPECT_EQ(measure() - before, paid.first);
    EXPECT_TRUE(SendNumbered(server, paid.operation, values, 9001)) << "answered as at first";
    EXPECT_EQ(measure() - before, paid.first) << "and not carried out again";

    EXPECT_EQ(SendNumbered(server, paid.operation, values, 9002), paid.again.has_value());
    EXPECT_EQ(measure() - before, paid.first + paid.again.value_or(0));
  }
}

/// Twenty copies of a request that may be carried out once, sent at once under no number, as a script might: the
/// first passes the limit and the others meet it, so it pays or counts once.
TEST(PaidRequests, ALimitOfOneHoldsForCopiesSentAtOnce) {
  for (const PaidRequest& paid : PaidRequests()) {
    if (paid.again) continue;
    SCOPED_TRACE(paid.what);
    LiveServer server;
    std::vector<std::string> values;
    const std::function<int()> measure = Arrange(server, paid, values);
    const int before = measure();
    EXPECT_EQ(server.SendAtOnce(20, paid.operation, values), 1);
    EXPECT_EQ(measure() - before, paid.first);
  }
}

/// A sign-in sent again after the day has turned, its reply lost before five, is answered as it was and doesn't count
/// as the new day's: that one is the next request's, once, however many come at once.
TEST(PaidRequests, ASignInSentAgainAcrossTheDaysTurnIsStillYesterdays) {
  const auto at = [](int day, int hour, int minute, int second) {
    Time::StepDateFrom(DateTime(2030, 3, day, hour, minute, second).UnixSeconds() * 1000);
  };
  at(1, 4, 59, 30);
  LiveServer server;
  const int id = server.EnterNewCharacter();
  const auto signed_days = [&] {
    int days = 0;
    server->Edit(
        [&](server::Request& request) { days = request.Character(id).One<character_statistic_info>().signin_days; });
    return days;
  };
  const int before = signed_days();
  ASSERT_TRUE(SendNumbered(server, "SignIn", {"1"}, 9001));
  at(1, 5, 0, 1);
  EXPECT_TRUE(SendNumbered(server, "SignIn", {"1"}, 9001)) << "answered as before five";
  EXPECT_EQ(signed_days() - before, 1);
  EXPECT_TRUE(SendNumbered(server, "SignIn", {"1"}, 9002)) << "the new day's";
  EXPECT_FALSE(SendNumbered(server, "SignIn", {"1"}, 9003)) << "once";
  EXPECT_EQ(signed_days() - before, 2);
  at(2, 5, 0, 0);
  EXPECT_EQ(server.SendAtOnce(20, "SignIn", {"1"}), 1) << "twenty at once as the day turns";
  EXPECT_EQ(signed_days() - before, 3);
}

/// What is bought more of a count that follows the server's day is counted on that day too: a day of the player's
/// that a moved clock began sells none again until the server's day turns.
TEST(PaidRequests, TheDaysPurchasesOfWhatPlayersShareAreTheServersDays) {
  struct Purchase {
    const char* what;
    int module;
    int most;
  };
  const Purchase purchases[] = {
      {"ranking-arena challenges", ENUM_CONDITION_DAILY_BUY_PRESTIGE_COUNT, 5},
      {"guild-battle challenges", ENUM_CONDITION_DAILY_BUY_GUILD_BATTLE_COUNT, 10},
      {"guild raid fights", ENUM_CONDITION_DAILY_BUY_GUILD_STAGE, 3},
  };
  for (const Purchase& purchase : purchases) {
    SCOPED_TRACE(purchase.what);
    Time::StepDateFrom(DateTime(2030, 3, 1, 12, 0, 0).UnixSeconds() * 1000);
    LiveServer server;
    server.EnterNewCharacter();
    server.Arrange([](Player me) { me.Give("(2,5000)"); });
    Protocol_character::BuyDailyLimit(purchase.module, purchase.most);
    ASSERT_EQ(AwaitReplies(), 0);
    Protocol_character::BuyDailyLimit(purchase.module, 1);
    EXPECT_EQ(AwaitReplies(), static_cast<int>(ErrorCode::NotAllowed)) << "all the day's bought";

    Protocol_gm::GMTimeForward(24 * 60, 0);
    ASSERT_EQ(AwaitReplies(), 0);
    Protocol_character::BuyDailyLimit(purchase.module, 1);
    EXPECT_EQ(AwaitReplies(), static_cast<int>(ErrorCode::NotAllowed)) << "the server's day still lasts";

    Time::StepDateFrom(DateTime(2030, 3, 2, 12, 0, 0).UnixSeconds() * 1000);
    Protocol_character::BuyDailyLimit(purchase.module, purchase.most);
    EXPECT_EQ(AwaitReplies(), 0) << "the server's next day";
  }
}

/// The general purchase of daily uses sells only what the buy-count dialog offers. A count that its own feature buys,
/// and pays out, is refused here and nothing is taken for it.
TEST(PaidRequests, ADailyCountThatItsOwnFeatureBuysIsNotSoldOnItsOwn) {
  struct Purchase {
    const char* what;
    int module;
  };
  const Purchase purchases[] = {
      {"a paid gold exchange", ENUM_CONDITION_DAILY_BUY_GOLD_EXCHANGE},
      {"a diamond chest draw", ENUM_CONDITION_DAILY_BUY_DIAMOND_CHEST_ONE},
      {"a market refresh", ENUM_CONDITION_DAILY_BUY_MARKET},
      {"a stamp draw", ENUM_CONDITION_DAILY_BUY_STAMP_DIAMOND},
  };
  LiveServer server;
  const int id = server.EnterNewCharacter();
  server.Arrange([](Player me) { me.Give("(1,50000),(2,5000)"); });
  const auto held = [&] {
    std::vector<int> amounts;
    server->Edit([&](server::Request& request) {
      const Player me = request.Character(id);
      amounts = {Gold(me), Diamonds(me)};
      for (const Purchase& purchase : purchases) amounts.push_back(me.Amount(purchase.module));
    });
    return amounts;
  };
  const std::vector<int> before = held();
  for (const Purchase& purchase : purchases) {
    SCOPED_TRACE(purchase.what);
    Protocol_character::BuyDailyLimit(purchase.module, 1);
    EXPECT_EQ(AwaitReplies(), static_cast<int>(ErrorCode::NotAllowed));
  }
  EXPECT_EQ(held(), before) << "nothing paid and no purchase counted";
  Protocol_character::BuyDailyLimit(ENUM_CONDITION_DAILY_BUY_ARENA, 1);
  EXPECT_EQ(AwaitReplies(), 0) << "what the dialog sells still sells";
}

}  // namespace
}  // namespace tavu
