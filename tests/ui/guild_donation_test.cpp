/*
 * Checks how the guild's donation cell and the detail of the player's own request show limits,
 * remaining time and donors. Limits and Held bind the table and the player's holdings, and Cell
 * then draws a request over them, so they have to be called in that order. The request's id, 7,
 * joins the request to its donation rows, and who asked decides which side of the cell is under
 * test. Times are measured from the noon that the fixture sets as the server's time.
 */
#include <gmock/gmock.h>

#include <string>
#include <utility>
#include <vector>

#include "data/data_storage.h"
#include "data/records/records.h"
#include "engine/core/text.h"
#include "shell/time_manager.h"
#include "tests/support/data/stores.h"
#include "tests/support/engine/expected_error.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/entered_player.h"
#include "tests/support/ui/running_ui.h"
#include "ui/framework/panel.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu {
namespace {

// One id serves as the item, as the key of the donation limits and as the piece a request asks
// for; the cell finds its limits and the player's stock through it.
constexpr int kPiece = 990301;
constexpr int kDonate = 2;
// Places in the cell's object list, as GetObj and TextOf take them; kDonate above is an event for
// Click and counts separately.
enum Slot {
  Txt_Reset_time = 7,
  Txt_Redonation = 10,
  Btn_Donation = 11,
  Txt_Donation = 13,
  Img_Complete = 14,
  Txt_Over = 15,
  Img_Redonation = 22
};

/// The request cell, over requests bound by hand: the player is character 1 of guild 100001, whose research adds one
/// donation to what a member may give a request.
class GuildDonationCell : public testing::Test {
 protected:
  GuildDonationCell() {
    StartUi();
    UIHudText_ValsChangeTip::Instance().isEnable = true;
    InstallLocalPlayer();
    TimeManager::SyncServerTime("2024-05-02 12:00:00");
    AddTableRows("item_config", FormatText(R"([{{"id": {0}, "name": "Test Shard"}}])", kPiece));
    // Research counts through two rows: this one gives skill 98 at level 1 a value of 1, and the
    // guild_tech_info row below says the guild has that level.
    AddTableRows("guild_tech_config", R"([{"id": 99005, "skill_id": 98, "skill_level": 1, "module_effect": 5,
        "module_effect_value": 1}])");
    BindReply({{"character_info", R"({"id": 1, "guild_id": 100001})"},
               {"guild_member_info", R"([{"guild_id": 100001, "character_id": 1, "name": "Aria"},
                   {"guild_id": 100001, "character_id": 2, "name": "Wren"}])"},
               {"guild_tech_info", R"([{"guild_id": 100001, "skill_id": 98, "skill_level": 1}])"}});
  }
  // The server's time is static, so it is dropped here to keep the fixed noon out of later tests.
  ~GuildDonationCell() override { TimeManager::ForgetServerTime(); }

  // The donation limit stays at 2, which the research raises to 3; only the request's size varies.
  static void Limits(int requestLimit) {
    AddTableRows("guild_donate_config", FormatText(R"j([{{"id": {0}, "rare": 2, "donate_limit": 2,
        "request_limit": {1}, "award": "(1,100)"}}])j",
                                                   kPiece, requestLimit));
  }
  // Sets the pieces the player owns and what the player has already given to request 7. With
  // nothing given a row is still bound, with num 0.
  static void Held(int pieces, int given) {
    BindReply({{"item_info",
                FormatText(R"([{{"id": 1, "character_id": 1, "item_id": {0}, "amount": {1}}}])", kPiece, pieces)},
               {"guild_donate_info", FormatText(R"([{{"guild_id": 100001, "character_id": 1, "request_id": 7,
                   "num": {0}}}])",
                                                given)}});
  }

  // Draws a request by the given member: asker 1 is the player, asker 2 is Wren. Current and max
  // are the pieces received and wanted, and end is compared with the fixture's noon.
  static UIHolder& Cell(int asker, int current, int max, std::string_view end) {
    const Ref<UIBinder> cell = UIHub::LoadUI<UIBinder>(UIPanelType::ItemGuildPetDonation, "UI_ItemGuildPetDonation");
    StepFrames(2);
    auto request = MakeRef<guild_request_info>();
    request->id = 7;
    request->guild_id = 100001;
    request->character_id = asker;
    request->pet_piece_id = kPiece;
    request->current = current;
    request->max = max;
    request->end_time = std::string(end);
    cell->OnStart(AnyValue(request));
    StepFrames(1);
    return *cell->Holder();
  }
  static bool Shown(UIHolder& view, int slot) { return view.GetObj(slot)->ActiveSelf(); }
};

TEST_F(GuildDonationCell, AMemberGivesUpToTheLimitWithResearchAndTheRequestsSizeOnlyShowsInTheCount) {
  Limits(5);
  Held(4, 0);
  UIHolder& open = Cell(2, 0, 5, "2024-05-02 13:02:03.5");
  EXPECT_EQ(TextOf(open, Txt_Donation), "Given 0/3");
  EXPECT_TRUE(Shown(open, Btn_Donation));
  EXPECT_FALSE(Shown(open, Img_Redonation));
  // From noon to 13:02:03.5 is one hour, two minutes and 3.5 seconds; the fraction is not shown.
  EXPECT_EQ(TextOf(open, Txt_Reset_time), "Ends in 01:02:03");

  // Three given meets the limit of 2 + 1, so the button gives way to the reason.
  Held(4, 3);
  UIHolder& given = Cell(2, 3, 5, "2024-05-03 13:00:00.5");
  EXPECT_FALSE(Shown(given, Btn_Donation));
  EXPECT_TRUE(Shown(given, Img_Redonation));
  EXPECT_EQ(TextOf(given, Txt_Redonation), "You have given all you may.");
  EXPECT_EQ(TextOf(given, Txt_Reset_time), "Ends in 01:00:00");  // Whole days are not shown.

  // The request's size of 2 lowers the count's second number from 3 to 2. The button stays all the
  // same, because the two given are still below the three that research allows.
  Limits(2);
  Held(4, 2);
  UIHolder& small = Cell(2, 2, 5, "2024-05-02 13:00:00");
  EXPECT_EQ(TextOf(small, Txt_Donation), "Given 2/2");
  EXPECT_TRUE(Shown(small, Btn_Donation));

  // A complete request says so, even to a member who holds none.
  Held(0, 0);
  UIHolder& full = Cell(2, 5, 5, "2024-05-02 13:00:00");
  EXPECT_FALSE(Shown(full, Btn_Donation));
  EXPECT_EQ(TextOf(full, Txt_Redonation), "This request is complete.");
}

// Fullness and time give four outcomes for the player's own request: full and running is complete,
// short and past its end is expired, full and past its end keeps the mark without a word, and
// short and running has no mark.
TEST_F(GuildDonationCell, TheOwnRequestIsCompleteOrExpiredAndNeverOffersADonation) {
  Limits(5);
  Held(2, 0);
  UIHolder& running = Cell(1, 5, 5, "2024-05-02 13:00:00");
  EXPECT_TRUE(Shown(running, Img_Complete));
  EXPECT_EQ(TextOf(running, Txt_Over), "Complete");
  EXPECT_FALSE(Shown(running, Btn_Donation));

  UIHolder& expired = Cell(1, 3, 5, "2024-05-02 11:00:00");
  EXPECT_TRUE(Shown(expired, Img_Complete));
  EXPECT_EQ(TextOf(expired, Txt_Over), "Expired");
  EXPECT_EQ(TextOf(expired, Txt_Reset_time), "");

  UIHolder& done = Cell(1, 5, 5, "2024-05-02 11:00:00");
  EXPECT_TRUE(Shown(done, Img_Complete));
  EXPECT_EQ(TextOf(done, Txt_Over), "");

  UIHolder& open = Cell(1, 2, 5, "2024-05-02 13:00:00");
  EXPECT_FALSE(Shown(open, Img_Complete));
}

TEST_F(GuildDonationCell, ResearchAddsToTheDaysDonationsBeforeTheCellRefusesOne) {
  Limits(5);
  Held(4, 0);
  // Tells whether a click on donate is turned down for the day's count. Old tips are closed before
  // the click, so that a tip found afterwards comes from this click; the check for an empty list
  // comes first because front needs an element.
  const auto refused = [](int donatedToday) {
    BindReply({{"character_daily_info", FormatText(R"({{"id": 1, "guild_donate_count": {0}}})", donatedToday)}});
    UIHolder& cell = Cell(2, 0, 5, "2024-05-02 13:00:00");
    UIHub::CloseUI(UIPanelType::Tip_StrsChange);
    StepFrames(2);
    Click(cell, kDonate);
    StepFrames(2);
    const auto tips = UIHub::GetHolders(UIPanelType::Tip_StrsChange);
    return !tips.empty() && TextOf(*tips.front(), 2) == "You have no donations left today.";
  };
  EXPECT_TRUE(refused(6));                             // Five a day, and one more for the research.
  // Has to stand before the call that sends, so that the error is expected by the time it is
  // raised.
  const ExpectedError sent("GuildDonateSend failed");  // There is no server here: that it was sent is enough.
  EXPECT_FALSE(refused(5));
  EXPECT_GE(sent.Count(), 1);
}

// The detail of the player's own request: one line for each who gave to it, in the order they are kept, one who has
// left unnamed; the log is as long as its lines up to six, past which it scrolls.
TEST_F(GuildDonationCell, TheOwnRequestsDetailListsItsDonorsUpToSixLinesHigh) {
  Limits(8);
  auto request = MakeRef<guild_request_info>();
  request->id = 7;
  request->character_id = 1;
  request->pet_piece_id = kPiece;
  request->max = 8;
  // Opens the detail over the given rows and returns its lines with the height of their viewport.
  // The panel takes its request from TD::obj, so that is set before opening, and the panel of the
  // previous call is closed so that its lines are not counted again.
  const auto detail = [&](const std::string& donations) {
    BindReply({{"guild_donate_info", donations}});
    TD::obj.Set("ForMy_DonationDetail", request);
    UIHub::CloseUI(UIPanelType::GuildPetInfo_DonationDetail);
    StepFrames(2);
    UIHolder& view = OpenPanel(UIPanelType::GuildPetInfo_DonationDetail);
    StepFrames(30);
    std::vector<std::string> lines;
    for (const Handle<UIHolder>& line : UIHub::GetHolders(UIPanelType::ItemPropValue)) {
      lines.push_back(TextOf(*line, 1) + "|" + TextOf(*line, 2));
    }
    // The rows scroll within the list's viewport.
    return std::pair{lines, OnScreen(*view.GetObj(6)->Parent()).Height()};
  };
  // Makes donors with ids from 2 on, so six donors are 2 to 7. Just the first of them is a guild
  // member; the others have no name but still take a line each.
  const auto donors = [](int count) {
    std::string rows;
    for (int donor = 2; donor < 2 + count; ++donor) {
      rows += FormatText(R"({0}{{"guild_id": 100001, "character_id": {1}, "request_id": 7, "num": 1}})",
                         rows.empty() ? "" : ",", donor);
    }
    return "[" + rows + "]";
  };
  // The second row belongs to request 8 and must be left out. Character 3 is not among the
  // members, which is why the second line starts with nothing before the bar.
  const auto [two, twoHigh] = detail(R"([{"guild_id": 100001, "character_id": 2, "request_id": 7, "num": 2},
      {"guild_id": 100001, "character_id": 2, "request_id": 8, "num": 1},
      {"guild_id": 100001, "character_id": 3, "request_id": 7, "num": 1}])");
  EXPECT_THAT(two, testing::ElementsAre("Wren|×2", "|×1"));
  const auto [six, sixHigh] = detail(donors(6));
  EXPECT_EQ(six.size(), 6u);
  const auto [eight, eightHigh] = detail(donors(8));
  EXPECT_EQ(eight.size(), 8u);
  // Two lines times three equals six lines, so the height grows with the lines alone, without a
  // fixed part; eight lines stay at the height of six.
  EXPECT_NEAR(twoHigh * 3, sixHigh, 0.01f);
  EXPECT_NEAR(eightHigh, sixHigh, 0.01f);
}

}  // namespace
}  // namespace tavu
