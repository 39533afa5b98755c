/*
 * Presses rows of the manual protocol console in its immediate-mode window and checks what reaches
 * a live practice server, or the log. The fixture starts the UI, enters a character and switches
 * the utility page off; a test then turns on its page with Show, fills or clears the client's
 * stores, and calls Press. Press empties the request list first, so Sent reads back what the
 * latest press caused. The parse page is checked through LogLines, which gathers log text for the
 * length of a block.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/data_storage.h"
#include "engine/core/log.h"
#include "engine/gui/immediate.h"
#include "engine/platform/input.h"
#include "engine/platform/screen.h"
#include "engine/scene/scene_object.h"
#include "net/http_manager.h"
#include "tests/support/engine/frames.h"
#include "tests/support/server/live_server.h"
#include "tests/support/ui/running_ui.h"
#include "tools/console/console_window.h"
#include "tools/protocol-console/protocol_test_manual.h"

namespace tavu {
namespace {

DataStorage& Mine() { return DataStorage::Instance(); }

/// The manual console with one page, on a live server; what it sends is noted.
class ManualConsole : public testing::Test {
 protected:
  // The console starts with its utility page on, so that page is turned off here and a test sees
  // just the one it shows. Recording has to be on before the first press, as Sent reads the
  // recorded list.
  void SetUp() override {
    StartUi();
    server_.EnterNewCharacter();
    RegisterTools();
    console_ = ConsoleWindow::Instance().ProtocolDebugPanel();
    console_->utility_module = false;
    HttpManager::Instance().recode_protocol = 1;
  }

  void Show(bool ProtocolTestManual::* page) {
    (*console_).*page = true;
    // The rows exist as widgets once the page has been drawn, so frames pass before a label is
    // looked up.
    StepFrames(2);
  }

  /// A press of the row of that label, and the replies to what it sent.
  void Press(std::string_view label) {
    HttpManager::Instance().protocol_list.clear();
    const immediate::Widget* row = immediate::FindWidget(label);
    // A fatal assertion here leaves Press but not the calling test, whose later expectations still
    // run.
    ASSERT_NE(row, nullptr) << label;
    // The window shows a part of its rows; one further down is scrolled to first.
    if (!row->shown) {
      immediate::Reveal(row->label);
      StepFrames(2);
      // Scrolling moves the row, so its widget is looked up again instead of using the area from
      // before.
      row = immediate::FindWidget(label);
      ASSERT_TRUE(row && row->shown) << label;
    }
    const Vec2 centre = row->area.Center();
    // Widget areas count y downwards and touches count it upwards: on a screen 720 high, a centre
    // at 100 is touched at 620.
    const Vec2 at{centre.x, screen::Size().y - centre.y};
    input::PressTouch(0, at);
    StepFrames(1);
    input::ReleaseTouch(0, at);
    StepFrames(1);
    AwaitReplies();
  }

  /// The arguments of each request of that operation since the press, in order.
  static std::vector<std::string> Sent(std::string_view operation) {
    // A recorded "GuildMemberKick Args: character_id=902, time:0.1" gives " character_id=902,",
    // with its leading space and last comma. Matching the name together with " Args:" keeps out
    // operations whose names merely begin the same way.
    std::vector<std::string> sent;
    for (const std::string& line : HttpManager::Instance().protocol_list) {
      if (!line.starts_with(std::string(operation) + " Args:")) continue;
      const size_t from = line.find("Args:") + 5;
      // The last " time:" ends the arguments, so the same text inside an argument doesn't cut them
      // short.
      sent.push_back(line.substr(from, line.rfind(" time:") - from));
    }
    return sent;
  }

  LiveServer server_;
  Handle<ProtocolTestManual> console_;
};

TEST_F(ManualConsole, MeltsTheFirstSixSpareEquipmentPiecesOnly) {
  Show(&ProtocolTestManual::item_module);
  // Whatever the new character owns goes first; otherwise those items could take some of the six
  // places.
  Mine().my_item_info_arr.Clear();
  const auto item = [](int id, int prototype, int part) {
    const Ref<item_info> row = MakeRef<item_info>();
    row->id = id;
    row->item_id = prototype;
    row->part = part;
    Mine().my_item_info_arr.Add(row);
  };
  item(1, 111101, 1);
  item(2, 200401, 0);
  // Item 1 has a part set and item 2 is of another kind, so ids 3 to 10 qualify. The request stops
  // at 8, leaving 9 and 10.
  for (int id = 3; id <= 10; ++id) item(id, 111100 + id, 0);
  Press("character.MeltingEquipment");
  EXPECT_EQ(Sent("MeltingEquipment"),
            std::vector<std::string>{" item_id_1=3, item_id_2=4, item_id_3=5, item_id_4=6, item_id_5=7, item_id_6=8,"});
}

TEST_F(ManualConsole, GuildRowsActOnTheMembersBelowTheLowestPlaceAndSendEveryApplication) {
  Show(&ProtocolTestManual::guild_base_module);
  const auto member = [](int character, int place) {
    const Ref<guild_member_info> row = MakeRef<guild_member_info>();
    row->character_id = character;
    row->place = place;
    Mine().my_guild_member_info_arr.Add(row);
  };
  member(901, 10);
  member(902, 5);
  member(903, 1);
  for (const int id : {7, 12, 30}) {
    const Ref<guild_received_application_info> row = MakeRef<guild_received_application_info>();
    row->id = id;
    Mine().my_guild_received_application_info_arr.Add(row);
  }
  Press("guild.GuildMemberKick");
  // Place 10 is passed over. The kick goes to the first member after it, while promotion sends one
  // request for 902 and another for 903.
  EXPECT_EQ(Sent("GuildMemberKick"), std::vector<std::string>{" character_id=902,"});
  Press("guild.GuildMemberPromote");
  EXPECT_EQ(Sent("GuildMemberPromote"), (std::vector<std::string>{" character_id=902,", " character_id=903,"}));
  Press("guild.GuildApplicationAccept");
  EXPECT_EQ(Sent("GuildApplicationAccept"), std::vector<std::string>{" application_id_arr=7,12,30,"});
  Press("guild.GuildJoin");
  EXPECT_TRUE(Sent("GuildJoin").empty()) << "no recommended list, no request";
}

/// The log lines written while it lives.
class LogLines {
 public:
  // The observer captures this, so the object must stay where it was made. The list is declared
  // before the observer's number and is therefore ready before any line can arrive.
  LogLines() : observer_(AddLogObserver([this](LogSeverity, std::string_view text) { lines.emplace_back(text); })) {}
  ~LogLines() { RemoveLogObserver(observer_); }
  std::vector<std::string> lines;

 private:
  int observer_;
};

TEST_F(ManualConsole, TheParsePageLogsItsDescriptionsInFiveEntriesAndItsParsersNothing) {
  Show(&ProtocolTestManual::parse_module);
  {
    const LogLines log;
    Press("Show Condition Description ");
    // Start, three modes and end make five; the assertion guards the indexing below.
    ASSERT_EQ(log.lines.size(), 5u);
    EXPECT_EQ(log.lines.front(), "=======Show Condition Description START======");
    EXPECT_TRUE(log.lines[1].starts_with("====Mode 1====\n\n"));
    EXPECT_TRUE(log.lines[3].starts_with("====Mode 3====\n\n"));
    EXPECT_EQ(log.lines.back(), "=======Show Condition Description END======");
  }
  {
    const LogLines log;
    Press("DataParserHelper");
    EXPECT_TRUE(log.lines.empty());
  }
  {
    const LogLines log;
    Press("getBuyCountValueFromEnum 1002 ");
    Press("getValueFromEnum 1002 ");
    ASSERT_EQ(log.lines.size(), 2u);
    // Both rows write the same text, the first one too under the name getValueFromEnum.
    EXPECT_EQ(log.lines[0], log.lines[1]);
    EXPECT_TRUE(log.lines[0].starts_with("getValueFromEnum 1002 = "));
  }
  {
    const LogLines log;
    Press("RollItem_0");
    ASSERT_FALSE(log.lines.empty());
    EXPECT_EQ(log.lines.front(), "(20001@1),(20002@1),(20003@1),[2=0.1]");
    EXPECT_EQ(log.lines.back().substr(0, 4), "ID :") << "the last string yields entries";
  }
}

TEST_F(ManualConsole, DeletingWithNoCharactersSendsNothing) {
  Show(&ProtocolTestManual::login_module);
  Mine().dict_character_info.Clear();
  Press("login.DeleteCharacter");
  // The whole list is checked, so a request of any other operation would fail this as well.
  EXPECT_TRUE(HttpManager::Instance().protocol_list.empty());
}

}  // namespace
}  // namespace tavu
