#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "data/prototype_storage.h"
#include "tests/support/data/stores.h"
#include "tests/support/engine/frames.h"
#include "tests/support/server/scripted_server.h"
#include "tests/support/ui/running_ui.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

enum NoticeEvent { Evt_ConfirmEdit = 2, Evt_Notice = 3 };
enum IconEvent { Evt_Confirm = 2, Evt_Recruit_Info = 3 };
constexpr std::string_view kGuild = R"([{"id": 100001, "notice": "Old notice", "notice_extenal": "Old text"}])";

/// The leader of guild 100001, against a server that accepts every change.
class GuildLeaderEdit : public testing::Test {
 protected:
  GuildLeaderEdit() {
    StartUi();
    PrototypeStorage::Instance().dict_server_config.Clear();  // Requests then go to the scripted server.
    BindReply({{"character_info", R"({"id": 1, "guild_id": 100001})"},
               {"guild_info", kGuild},
               {"guild_member_info", R"([{"guild_id": 100001, "character_id": 1, "name": "Aria", "place": 1}])"}});
  }

  int Sent(std::string_view operation) const {
    const auto calls = server_.Calls();
    return static_cast<int>(std::ranges::count_if(calls, [&](const ScriptedServer::Call& call) {
      const auto protocol = call.fields.find("protocol");
      return protocol != call.fields.end() && protocol->second == operation;
    }));
  }

  ScriptedServer server_;
};

// The recruiting text goes in the notice's request; its reply refreshes the guild's card though no notice editor
// is open, as the notice's own does.
TEST_F(GuildLeaderEdit, ANewRecruitingTextAloneAsksForTheGuildAgainAndClosesTheEditor) {
  UIHolder& editor = OpenPanel(UIPanelType::GuildLeader_EditIcon);
  editor.CallEvent(Evt_Recruit_Info, {.insID = editor.insID, .flag = true, .text = "All welcome"});
  server_.Answer({{"guild_info", R"([{"id": 100001, "notice_extenal": "All welcome"}])"}});
  Click(editor, Evt_Confirm);
  ASSERT_TRUE(StepUntil([&] { return Sent("GuildMemberGetList") == 1; }, 5));
  EXPECT_EQ(Sent("GuildChangeNotice"), 1);
  EXPECT_EQ(Sent("GuildChangeIcon"), 0);
  EXPECT_FALSE(UIHub::IsOpen(UIPanelType::GuildLeader_EditIcon));

  UIHolder& notice = OpenPanel(UIPanelType::GuildLeader_EditNotice);
  notice.CallEvent(Evt_Notice, {.insID = notice.insID, .flag = true, .text = "Raids at eight"});
  Click(notice, Evt_ConfirmEdit);
  ASSERT_TRUE(StepUntil([&] { return Sent("GuildMemberGetList") == 2; }, 5));
  EXPECT_FALSE(UIHub::IsOpen(UIPanelType::GuildLeader_EditNotice));
}

}  // namespace
}  // namespace tavu
