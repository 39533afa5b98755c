/*
 * Drives the guild battle's panels and opponent cell against a scripted server, checking what they
 * send, what they show and which marks they leave in TD::val. The fixture prepares the tables, the
 * character and the temple; a test then clicks and lets AwaitReplies bring the answer in. Whatever
 * a test does between a click and AwaitReplies therefore happens while the request is on its way,
 * and the fight tests rely on that gap. The last two tests feed in lists of different lengths and
 * measure rectangles on the screen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "data/temp_data.h"
#include "engine/core/any_value.h"
#include "engine/core/ordered_map.h"
#include "game/modes/mode_switch.h"
#include "protocol/requests.h"
#include "tests/support/data/stores.h"
#include "tests/support/engine/frames.h"
#include "tests/support/server/live_server.h"
#include "tests/support/server/scripted_server.h"
#include "tests/support/ui/running_ui.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/features/common/helpers/shared_keys.h"
#include "ui/features/guild/guild_battle_panels.h"
#include "ui/framework/panel.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu {
namespace {

// This id ties the data together: it is the id of the reward row that names the temple, the ending
// of astro_targets_3 and the astro of the logged fights.
constexpr int kTemple = 3;
constexpr int kOpponent = 200005;
constexpr int Btn_Refresh = 2, Btn_Challenge = 1;
constexpr int Lst_Challenges = 32;
// Given to server_.Answer as error_code, this refuses one request; the click after it is granted
// again without anything being reset.
constexpr std::string_view kRefused = R"({"code": 1001, "desc": "No."})";

/// A member of guild 100001, at a running battle, with three challenges and a free refresh left, on temple 3.
class GuildBattleTemple : public testing::Test {
 protected:
  // Members are built before this body runs, so server_ already exists when the UI starts.
  GuildBattleTemple() {
    StartUi();
    PrototypeStorage::Instance().dict_server_config.Clear();  // Requests then go to the scripted server.
    AddTableRows("guild_battle_reward_config", R"([{"id": 3, "name": "Temple of the Twins"}])");
    AddTableRows("dailyrefresh_config", R"([{"id": 107700, "module": 1077, "is_vip": 0, "num": 3},
        {"id": 107800, "module": 1078, "is_vip": 0, "num": 1}])");
    BindReply({{"character_info", R"({"id": 1, "guild_id": 100001})"},
               {"world_global_info", R"({"id": 4001, "value": 1})"},
               {"dict_character_info",
                R"([{"id": 200005, "name": "Brisa", "guild_id": 100002, "avatar": "Icon_Avatar_1_3"}])"}});
    TD::val.Set(kTempleKey, kTemple);
  }

  // Counts the calls recorded since the test began whose protocol field equals the operation; a
  // call without that field is passed over. The count is never reset, so a second request is
  // expected as 2, not as 1 more.
  int Sent(std::string_view operation) const {
    const auto calls = server_.Calls();
    return static_cast<int>(std::ranges::count_if(calls, [&](const ScriptedServer::Call& call) {
      const auto protocol = call.fields.find("protocol");
      return protocol != call.fields.end() && protocol->second == operation;
    }));
  }

  // Builds one opponent's cell by itself, with no panel or list around it. The frames before
  // OnStart let the loaded cell settle, and the one after lets it take in the opponent. It is
  // given the same pair, 200005 and 0, that a temple's target list spells as "(200005,0)".
  static UIHolder& Opponent() {
    const Ref<UIBinder> cell = UIHub::LoadUI<UIBinder>(UIPanelType::ItemChallengesInGuildBattle);
    StepFrames(2);
    cell->OnStart(AnyValue(id_and_num{kOpponent, 0}));
    StepFrames(1);
    return *cell->Holder();
  }

  ScriptedServer server_;
};

// Three challenges from the same cell end without a fight: one refused, one granted too late, one
// without a temple. After each the fighting mark must be gone, since a mark left behind would
// still tell of a fight that never began.
TEST_F(GuildBattleTemple, AFightThatIsRefusedOrStartsNoFightLeavesTheNextChallengePossible) {
  UIHolder& cell = Opponent();
  server_.Answer({{"error_code", kRefused}});
  Click(cell, Btn_Challenge);
  EXPECT_TRUE(TD::val.Contains(kFightingKey));
  // The grant spends a challenge: no other fight may take its place while it is on its way.
  EXPECT_FALSE(UIFeatureCommon::StartMode(GameModeType::SkyTower, 1));
  AwaitReplies();
  EXPECT_FALSE(TD::val.Contains(kFightingKey));
  EXPECT_FALSE(GameManager::FightOnItsWay());

  // Granted, but the temple's view has gone meanwhile: no fight, no mark.
  Click(cell, Btn_Challenge);
  TD::val.Remove(kTempleKey);
  AwaitReplies();
  EXPECT_EQ(Sent("GuildBattleFight"), 2);
  EXPECT_FALSE(TD::val.Contains(kFightingKey));
  EXPECT_FALSE(TD::val.Contains(kLastTempleKey));
  EXPECT_FALSE(GameManager::FightOnItsWay());

  // A challenge with no temple known sends nothing and leaves no mark.
  Click(cell, Btn_Challenge);
  AwaitReplies();
  // Still the refused and the granted request: the third click added none.
  EXPECT_EQ(Sent("GuildBattleFight"), 2);
  EXPECT_FALSE(TD::val.Contains(kFightingKey));
}

TEST_F(GuildBattleTemple, AFightGrantedAfterAnotherWasAskedForLeavesNoMark) {
  // The test ends by looking for a tip on the screen, so tips are switched on first.
  UIHudText_ValsChangeTip::Instance().isEnable = true;
  AddTableRows("stage_config", R"([{"id": 1400001, "type_enum": 13}])");
  UIHolder& cell = Opponent();
  Click(cell, Btn_Challenge);
  ASSERT_TRUE(TD::val.Contains(kFightingKey));
  // Asked for while the grant was on its way, the world boss's fight keeps its place.
  GameManager::nextGameModeData = NextGameModeData{.modeType = GameModeType::WorldBoss, .stageId = 1};
  AwaitReplies();
  EXPECT_EQ(Sent("GuildBattleFight"), 1);
  EXPECT_FALSE(TD::val.Contains(kFightingKey));
  EXPECT_FALSE(TD::val.Contains(kLastTempleKey));
  // The late grant must not overwrite the mode that was waiting; the player is told by a tip
  // instead.
  EXPECT_EQ(GameManager::nextGameModeData->modeType, GameModeType::WorldBoss);
  EXPECT_TRUE(UIHub::IsOpen(UIPanelType::Tip_StrsChange));
  // This is static state that outlives the fixture, so the waiting fight is taken back here and
  // not left to the next test.
  GameManager::nextGameModeData.reset();
}

TEST_F(GuildBattleTemple, AnEmptyTempleAsksForOpponentsOnceAndARefusedRefreshChangesNothing) {
  BindReply({{"character_info", R"({"id": 1, "guild_id": 100001})"},
             {"guild_battle_member_info", R"({"id": 1, "astro_targets_3": ""})"}});
  UIHolder& view = OpenPanel(UIPanelType::GvgBattleMain);
  AwaitReplies();  // The ranking, then the refresh that the empty list asks for, which draws nobody.
  AwaitReplies();
  StepFrames(2);
  EXPECT_EQ(Sent("GuildBattleGetLB"), 1);
  EXPECT_EQ(Sent("GuildBattleRefresh"), 1);
  BindReply({{"character_info", R"({"id": 1, "guild_id": 100001})"},
             {"guild_battle_member_info", R"({"id": 1, "astro_point": 5, "astro_targets_3": ""})"}});
  // The member's record has changed, with 5 points now, but its target list is still empty. A view
  // that asked again at each change would send a second refresh here, and could go on doing so as
  // long as nobody is drawn.
  AwaitReplies();
  EXPECT_EQ(Sent("GuildBattleRefresh"), 1);

  // The j in the raw string's delimiter is needed: the value ends in a bracket followed by a
  // quote, which would close a plain raw string early.
  BindReply({{"character_info", R"({"id": 1, "guild_id": 100001})"},
             {"guild_battle_member_info", R"j({"id": 1, "astro_targets_3": "(200005,0)"})j"}});
  StepFrames(2);
  // Reads the list anew at each call, so the same check serves before and after the refused
  // refresh.
  const auto shown = [&] { return ValueOr(view.GetBinder()->lstItems, Lst_Challenges).size(); };
  ASSERT_EQ(shown(), 1u);
  server_.Answer({{"error_code", kRefused}});
  Click(view, Btn_Refresh);
  AwaitReplies();
  StepFrames(2);
  // The click did reach the server, one automatic refresh and one by hand, so the unchanged list
  // below is due to the refusal and not to a click that was lost.
  EXPECT_EQ(Sent("GuildBattleRefresh"), 2);
  EXPECT_EQ(shown(), 1u);
  EXPECT_EQ(TextOf(view, 1), "Temple of the Twins");
}

// The log covers the battle's window: the room under one fight says that no other came, in the room's middle; eight
// fill the window, and the word gives way to them rather than stand over their rows.
TEST_F(GuildBattleTemple, TheLogSaysNoOtherFightCameOnlyWhereItsRowsLeaveRoom) {
  constexpr int Con_Note = 5, Txt_NoMore = 6;
  OpenPanel(UIPanelType::GuildFn_GvgMain);
  AwaitReplies();
  AwaitReplies();
  // One fight leaves room under its row and eight leave none, so the two passes cover the note
  // shown and the note hidden.
  for (const int fights : {1, 8}) {
    std::string rows;
    // Ids run from 1 and a comma goes before each row but the first, which keeps the joined text a
    // valid array.
    for (int id = 1; id <= fights; ++id) {
      rows += fmt::format(R"({}{{"id": {}, "astro": 3, "result": 0, "attack_character_name": "Aria",
          "log_time": "2025-06-04 12:01:00"}})",
                          id > 1 ? "," : "", id);
    }
    server_.Answer({{"guild_battle_log_info", "[" + rows + "]"}});
    UIHolder& log = OpenPanel(UIPanelType::zhanbao);
    AwaitReplies();
    StepFrames(2);
    // Makes sure the rows arrived before the layout is judged; a log that failed to load would
    // also have room for a note.
    ASSERT_EQ(DataStorage::Instance().my_guild_battle_log_info_arr.size(), static_cast<std::size_t>(fights));
    const Handle<SceneObject> note = log.GetObj(Con_Note), more = log.GetObj(Txt_NoMore);
    ASSERT_TRUE(note && more);
    EXPECT_EQ(note->ActiveInHierarchy(), fights == 1) << fights << " fights";
    // ActiveSelf asks for the object's own switch and ignores its parents, so this holds with
    // eight fights too, where the note is not visible.
    EXPECT_TRUE(more->ActiveSelf()) << "a word for a log with fights, not the empty log's";
    if (fights == 1) {
      // The note stands in the room under the rows, which holds nothing else.
      const Rect room = OnScreen(*note->Parent()), shown = OnScreen(*note);
      EXPECT_NEAR(room.At({0.5f, 0.5f}).y, shown.At({0.5f, 0.5f}).y, 1) << "in the room's middle";
      EXPECT_GE(room.Height(), 2 * shown.Height()) << "over the battle's window, as tall";
    }
    // Closed so that the next pass opens the log afresh with its own rows.
    UIHub::CloseUI(log.insID);
    StepFrames(10);
  }
}

TEST_F(GuildBattleTemple, TheFightersBoardSaysWhoJoinsItInTheMiddleOfTheRoomItsRowsLeave) {
  constexpr int SelectTab = 2, Con_Rank2 = 7, Con_Joining = 15, kGuildFightersTab = 1;
  UIHolder& board = OpenPanel(UIPanelType::GvgRankMain);
  AwaitReplies();
  // The counts go from a board with plenty of room to one with little. From five fighters on the
  // note may hide; with one or three it has to show.
  for (const int fighters : {1, 3, 5, 6}) {
    std::string rows;
    for (int place = 1; place <= fighters; ++place) {
      rows += fmt::format(
          R"({}{{"id": {}, "order": {}, "character_id": {}, "name": "Aria", "avatar_url": "Icon_Avatar_1_3", "guild_id": 100001, "guild_icon": "Icon_Avatar_1_3"}})",
          place > 1 ? "," : "", place, place, place);
    }
    server_.Answer({{"lb_guild_battle_member_info", "[" + rows + "]"}});
    board.CallEvent(SelectTab, {.kind = Btn_EvtTyp::NormalClick, .index = kGuildFightersTab});
    AwaitReplies();
    StepFrames(2);
    std::vector<Rect> cells;
    // Cells without a view or hidden in the tree are left out, so that only rows on the screen
    // count towards the number and the foot.
    for (const Ref<UIBinder>& cell : UIHub::GetBinders<UIBinder>(UIPanelType::Itemgonghui2)) {
      const Handle<UIHolder> view = cell->Holder();
      if (view && view->Object().ActiveInHierarchy()) cells.push_back(OnScreen(view->Object()));
    }
    ASSERT_EQ(cells.size(), static_cast<std::size_t>(fighters));
    // Down the screen is up in its units: the rows' foot is the lowest bottom edge.
    const float foot = std::ranges::min(cells, {}, [](const Rect& cell) { return cell.At({0, 0}).y; }).At({0, 0}).y;
    const Rect box = OnScreen(*board.GetObj(Con_Rank2));
    const Handle<SceneObject> joining = board.GetObj(Con_Joining);
    ASSERT_TRUE(joining);
    if (!joining->ActiveInHierarchy()) {
      EXPECT_GE(fighters, 5) << "a few fighters leave it room";
      continue;
    }
    const Rect note = OnScreen(*joining);
    // Both gaps are measured upwards. With the foot at 300, the box's bottom at 100 and a note
    // from 184 to 224, above is 76 and below is 84; less the 8 of padding that is 76 again, so the
    // note is centred.
    const float above = foot - note.At({0, 1}).y, below = note.At({0, 0}).y - box.At({0, 0}).y;
    EXPECT_GE(above, 0) << fighters << " fighters: over the last row";
    EXPECT_NEAR(above, below - 8, 1) << fighters
                                     << " fighters: in the middle of the room under the rows, within the "
                                        "box's padding";
  }
}

}  // namespace
}  // namespace tavu
