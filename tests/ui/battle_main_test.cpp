/*
 * Opens the battle panel in a running UI, acts on it by clicks, direct binder calls and
 * broadcasts, then reads back object state, texts and positions. The first fixture puts a
 * recording chat behind IBattleChat::current, so tests see which rooms the panel enters and decide
 * which lines it gets. Tables, unlock rows, replies and stored values live in shared stores, so a
 * test that depends on them at opening sets them before OpenPanel. The last fixture plays a
 * campaign instead, for the kill counter and the speed button. Two tests call static layout
 * functions with plain numbers and need no panel.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "data/data_storage.h"
#include "data/temp_data.h"
#include "engine/gui/group.h"
#include "engine/gui/rect_transform.h"
#include "engine/gui/text.h"
#include "game/modes/game_root.h"
#include "game/modes/mode_views.h"
#include "game/modes/stages/stage.h"
#include "game/modes/stages/stage_manager.h"
#include "game/player/player_manager.h"
#include "game/player/system_unlock_manager.h"
#include "shell/notify_mgr.h"
#include "shell/time_watcher.h"
#include "tests/support/data/stores.h"
#include "tests/support/engine/expected_error.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/campaign.h"
#include "tests/support/game/characters.h"
#include "tests/support/ui/running_ui.h"
#include "ui/events.h"
#include "ui/features/battle/main/battle_main.h"
#include "ui/features/common/helpers/battle_chat.h"
#include "ui/features/common/root/markers.h"
#include "ui/framework/panel.h"
#include "ui/modules/hud/vals_change_tip.h"
#include "ui/widgets/lists/list_base.h"

namespace tavu {
namespace {

// Indices for GetObj and TextOf. They are numbered apart from the click events below: slot 5 holds
// a text, while event 5 unfolds the chat.
enum Slot {
  Btn_FightBoss = 4,
  Btn_ChatReopen = 13,
  Obj_ChatStrip = 14,
  Lst_Chats = 16,
  Obj_SkillMenu = 17,
  Scroll_Chats = 19,
  Obj_LeftMenu = 18,
  Txt_Kills = 34,
  Obj_Chat = 39
};
// Numbers for Click only; passing one to GetObj would compile, since both enums convert to int,
// and reach an unrelated object.
enum Event { ShowChat = 5, HideChat = 7, ExpandChat = 8, GuildChatLock = 9, Hero = 25, Bag = 26 };

constexpr int kWorldRoom = 7, kGuild = 31;

// Stands in for the chat service: it records what the panel asks of it and makes up the lines of a
// room.
struct FakeChat : IBattleChat {
  void GetExpressionKeys() override { ++emotesLoaded; }
  int GetRecommondRoom() const override { return kWorldRoom; }
  void EnterRoom(int room) override {
    entered.push_back(room);
    last = room;
  }
  int lastRoom() const override { return last; }
  std::vector<Ref<chat_message_info>> GetRoomChatMessageInfo(int room) const override {
    std::vector<Ref<chat_message_info>> messages;
    for (int i = 0; i < (room == kGuild ? 2 : worldLines); ++i) {
      const auto message = MakeRef<chat_message_info>();
      message->sender_name = "Ona";
      message->content = i == 1 && !longLine.empty() ? longLine : "line " + std::to_string(i);
      messages.push_back(message);
    }
    return messages;
  }
  void SetExpandFromBattle(bool fromBattle) override { expanded = fromBattle; }

  int emotesLoaded = 0;
  int last = 0;
  /// The second line of the world's room, if given.
  std::string longLine;
  int worldLines = 5;
  bool expanded = false;
  // Rooms in the order they were entered, repeats included, so a needless second entry shows up as
  // a larger size.
  std::vector<int> entered;
};

class BattleMainPanel : public testing::Test {
 protected:
  void SetUp() override {
    LoadGameContent();
    StartUi();
    // The panel reads the character while it opens, so the replies are bound here. This character
    // has no guild_id; a test that needs a guild binds the reply again.
    BindReply({{"character_info", R"({"id": 1, "career": 1, "level": 10})"},
               {"character_statistic_info", "{}"},
               {"character_setting_info", "{}"}});
    DataStorage::Instance().my_version_info = MakeRef<version_info>();
    // The store is shared between tests, and a tab left in it by an earlier one could decide which
    // tab this panel opens on.
    TD::val.Remove("ChatMode_inGame");
    IBattleChat::current = &chat_;
  }
  // The pointer is static and chat_ dies with the fixture, so it would dangle if left set.
  void TearDown() override { IBattleChat::current = nullptr; }

  static UIBinderBattleMain& Panel(const UIHolder& view) {
    // The cast is to a reference, so a binder of another type throws std::bad_cast instead of
    // giving null.
    return dynamic_cast<UIBinderBattleMain&>(*UIHub::GetBinder(view.insID));
  }
  // Reads the object's own active flag; an inactive parent does not make it false.
  static bool Shown(const UIHolder& view, int slot) { return view.GetObj(slot)->ActiveSelf(); }
  static int Listed(const UIHolder& view) {
    // The frames let the list catch up with the last change before it is counted. Checks of the
    // list's place that follow a call to this rely on them too.
    StepFrames(2);
    return view.GetObj(Lst_Chats)->GetComponent<ListBase>()->ShownCount();
  }
  static Vec2 Place(const UIHolder& view, int slot) {
    return view.GetObj(slot)->GetComponent<gui::RectTransform>()->AnchoredPosition();
  }
  // Row 44 locks the whole chat. The rows must be added before initial() is called, and both
  // before the panel opens.
  static void LockChat() {
    AddTableRows("system_unlock_config", R"json([{"id": 44, "condition": "(113>=999)"}])json");
    SystemUnlockManager::initial();
  }

  FakeChat chat_;
};

TEST_F(BattleMainPanel, HidingTheHiddenBossButtonStillStopsTheTimerThatWouldShowIt) {
  UIHolder& view = OpenPanel(UIPanelType::BattleMain);
  ASSERT_FALSE(Shown(view, Btn_FightBoss));
  // As a plain battle's begin leaves it, two seconds before the button shows.
  TimeWatcher::Instance().AddWatcher("ui_battle_fightBossButton", 2000, false, [] {});
  // The button is already inactive here, so an early return for a hidden button would leave the
  // watcher running, and it would show the button later.
  Panel(view).OnChallengeBoss();
  EXPECT_FALSE(TimeWatcher::Instance().ContainKey("ui_battle_fightBossButton"));
}

TEST_F(BattleMainPanel, TheAlternateSkinsHeroOpensTheCharacterAndItsBagOpensTheBag) {
  UIHudText_ValsChangeTip::Instance().isEnable = true;
  // Set before the panel opens, because the skin is chosen from it at that point.
  DataStorage::Instance().my_version_info->client_control = 1;
  // The skin asks for the maze's rooms at start, and there is no server here.
  const ExpectedError offline{"MazeGetInfo failed"};
  UIHolder& view = OpenPanel(UIPanelType::BattleMain);
  StepFrames(2);
  Click(view, Hero);
  StepFrames(2);
  EXPECT_TRUE(UIHub::IsOpen(UIPanelType::CharaMain));
  UIHub::CloseUI(UIPanelType::CharaMain);
  StepFrames(2);
  Click(view, Bag);
  StepFrames(2);
  EXPECT_TRUE(UIHub::IsOpen(UIPanelType::BagMain));
}

TEST_F(BattleMainPanel, EveryFixedWordIsInItsPlace) {
  UIHolder& view = OpenPanel(UIPanelType::BattleMain);
  const auto label = [&](int slot) {
    // Here the text sits on a child named "Label". A missing child yields "no label", so the
    // comparison fails with the slot's number instead of dereferencing null.
    const Handle<SceneObject> text = view.GetObj(slot)->FindChild("Label");
    return text ? text->GetComponent<gui::Text>()->PlainText() : "no label";
  };
  for (const auto& [slot, expected] : std::initializer_list<std::pair<int, std::string_view>>{
           {63, "Resources"}, {64, "Maze"}, {40, "Defence"}, {41, "Plunder Log"}, {70, "Sweep"}, {5, "Story"}}) {
    EXPECT_EQ(label(slot), expected) << slot;
  }
  for (const auto& [slot, expected] : std::initializer_list<std::pair<int, std::string_view>>{
           {65, "Maze"}, {72, "Time Rush"}, {11, "To Battle!"}, {85, "Events"}, {86, "Offers"}, {12, "Speed"}}) {
    EXPECT_EQ(TextOf(view, slot), expected) << slot;
  }
}

TEST_F(BattleMainPanel, TheMazesRecordAndDefenceOpenAndASweepWithNoMoveTellsThePlayer) {
  UIHudText_ValsChangeTip::Instance().isEnable = true;
  UIHolder& view = OpenPanel(UIPanelType::BattleMain);
  for (const auto [button, panel] :
       {std::pair{15, UIPanelType::PlunderRecord}, std::pair{16, UIPanelType::DefensiveSetting}}) {
    Click(view, button);
    EXPECT_TRUE(UIHub::IsOpen(panel)) << button;
    UIHub::CloseUI(panel);
    StepFrames(2);
  }
  // Closes any tip that is already up, so that the check below can only be met by the tip from the
  // sweep.
  UIHub::CloseUI(UIPanelType::Tip_StrsChange);
  StepFrames(2);
  Click(view, 19);
  EXPECT_TRUE(UIHub::IsOpen(UIPanelType::Tip_StrsChange));
}

TEST_F(BattleMainPanel, OpensOnTheWorldsRoomAndFollowsTheChosenTab) {
  UIHolder& view = OpenPanel(UIPanelType::BattleMain);
  EXPECT_EQ(chat_.emotesLoaded, 1);
  EXPECT_EQ(chat_.entered, std::vector{kWorldRoom});
  EXPECT_EQ(TD::val.Get<int>("ChatMode_inGame", -1), 0);
  EXPECT_EQ(Listed(view), 5);
  EXPECT_GT(Place(view, Lst_Chats).y, 0) << "five lines overflow the viewport, so the newest is brought up";
  EXPECT_TRUE(Shown(view, Obj_ChatStrip));
  EXPECT_FALSE(Shown(view, Btn_ChatReopen));
  EXPECT_EQ(Place(view, Obj_SkillMenu), Vec2(-60, 265));
  EXPECT_EQ(Place(view, Obj_LeftMenu), Vec2(0, 250));

  UIBinderBattleMain& panel = Panel(view);
  panel.UpdateChatMode(0);
  EXPECT_EQ(chat_.entered.size(), 1u) << "the tab already chosen";

  // Without a guild the guild's tab is empty and enters no room.
  panel.UpdateChatMode(1);
  // Still one entry, the world's room from the opening.
  EXPECT_EQ(chat_.entered.size(), 1u);
  EXPECT_EQ(Listed(view), 0);

  // The full panel's private and friends tabs are stored, and the strip keeps what it shows.
  panel.UpdateChatMode(0);
  panel.UpdateChatMode(3);
  EXPECT_EQ(TD::val.Get<int>("ChatMode_inGame"), 3);
  EXPECT_EQ(Listed(view), 5);

  // The same character, now in guild 31, which is the room FakeChat answers with two lines.
  BindReply({{"character_info", R"({"id": 1, "career": 1, "level": 10, "guild_id": 31})"}});
  panel.UpdateChatMode(1);
  EXPECT_EQ(chat_.entered.back(), kGuild);
  EXPECT_EQ(Listed(view), 2);
  EXPECT_EQ(Place(view, Lst_Chats), Vec2(0, 0)) << "two lines fit";
}

TEST_F(BattleMainPanel, ALockedGuildChatSaysWhatOpensIt) {
  UIHudText_ValsChangeTip::Instance().isEnable = true;
  AddTableRows("system_unlock_config",
               R"json([{"id": 45, "condition": "(113>=999)", "locked_text": "Join a guild to talk in it."}])json");
  SystemUnlockManager::initial();
  UIHolder& view = OpenPanel(UIPanelType::BattleMain);
  for (const auto& ask : std::initializer_list<std::function<void()>>{[&] { Click(view, GuildChatLock); },
                                                                      [&] { Panel(view).UpdateChatMode(1); }}) {
    // Without this the second way of asking would pass on the tip left by the first.
    UIHub::CloseUI(UIPanelType::Tip_StrsChange);
    StepFrames(2);
    ask();
    EXPECT_TRUE(UIHub::IsOpen(UIPanelType::Tip_StrsChange));
    EXPECT_EQ(TextOf(*UIHub::GetHolders(UIPanelType::Tip_StrsChange).front(), 2), "Join a guild to talk in it.");
  }
}

TEST_F(BattleMainPanel, ExpandingTheStripOpensTheFullChatFromTheBattle) {
  UIHolder& view = OpenPanel(UIPanelType::BattleMain);
  Click(view, ExpandChat);
  EXPECT_TRUE(UIHub::IsOpen(UIPanelType::ChatMain));
  EXPECT_TRUE(chat_.expanded);
}

TEST_F(BattleMainPanel, PutsTheNewestLineAtTheFootOfTheViewport) {
  // The offset is the list's height beyond the viewport, never below zero: 300 in 100 gives 200,
  // while 40 in 100 stays at 0 rather than -60.
  for (const auto& [list, view, y] : {std::tuple(300.0f, 100.0f, 200.0f), {100, 100, 0}, {40, 100, 0}, {0, 0, 0}}) {
    EXPECT_EQ(UIBinderBattleMain::ChatListPosition(list, view), Vec2(0, y)) << list << " in " << view;
  }
}

/// What the masks over an object let it show, from its lowest to its highest edge, in the canvas's units.
std::pair<float, float> ShownBetween(const SceneObject& object, float units) {
  // Starts unbounded, so an object under no mask counts as wholly shown. Each mask can only narrow
  // the range, and masks that do not overlap leave low above high.
  float low = -1e9f, high = 1e9f;
  // The walk begins at the object itself, so its own mask counts as well.
  for (const SceneObject* above = &object; above; above = above->Parent().Get()) {
    if (!above->GetComponent<gui::Mask>()) continue;
    // Corner 0 is at the bottom and corner 1 at the top of the same side; only their heights
    // matter here.
    const std::array<Vec3, 4> corners = gui::RectTransform::Of(*above)->WorldCorners();
    low = std::max(low, corners[0].y / units);
    high = std::min(high, corners[1].y / units);
  }
  return {low, high};
}

// The newest line at the viewport's foot left the top line's letters cut in half by the viewport's top.
TEST_F(BattleMainPanel, EveryLineTheStripShowsIsWhole) {
  UIHolder& view = OpenPanel(UIPanelType::BattleMain);
  // World lengths divided by this scale become canvas units, which keeps the one-unit tolerances
  // below independent of the screen's size.
  const float units = gui::RectTransform::Of(*view.GetObj(Lst_Chats))->GetTransform().WorldScale().y;
  const float viewportFoot = gui::RectTransform::Of(*view.GetObj(Scroll_Chats))->WorldCorners()[0].y / units;
  for (const std::string& second :
       {std::string(), std::string("Looking for three strong friends to clear the tower tonight"),
        std::string("Looking for three strong friends to clear the tower tonight, bring potions and a "
                    "healer, we meet by the old bridge in Greenhollow at dusk")}) {
    SCOPED_TRACE(second.empty() ? "short lines" : "a line that wraps");
    chat_.longLine = second;
    // Four rows, of which one wraps, cut a line in half.
    chat_.worldLines = second.empty() ? 5 : 4;
    Panel(view).UpdateChats();
    // The list glides to its place.
    StepFrames(120);
    // Counts letter gaps that lie fully inside, not lines.
    int whole = 0;
    for (const Handle<gui::Text>& text : view.GetObj(Lst_Chats)->GetComponentsInChildren<gui::Text>()) {
      const std::string& letters = text->GetText();
      const auto [foot, top] = ShownBetween(text->Object(), units);
      const float y = text->GetTransform().Position().y / units;
      const float scale = text->GetTransform().WorldScale().y / units;
      // Each line, by the gaps between its letters.
      for (int gap = 0; !letters.empty() && gap <= static_cast<int>(letters.size()); ++gap) {
        const Rect line = text->CaretRect(gap);
        const float head = y + line.max.y * scale, low = y + line.min.y * scale;
        // A line passes if it is wholly inside or wholly outside, give or take a unit. With 0 to
        // 100 showing, 80 to 100.5 is inside and 99.5 to 120 is outside, but 90 to 110 is neither
        // and fails.
        const bool inside = head <= top + 1 && low >= foot - 1;
        const bool outside = low >= top - 1 || head <= foot + 1;
        ASSERT_TRUE(inside || outside) << "\"" << letters << "\" from its letter " << gap << ": " << head - top
                                       << " over the top of what shows";
        whole += inside;
      }
    }
    // Lines that are all masked away would pass every check above, so at least one must really be
    // seen.
    EXPECT_GT(whole, 0);
    // The newest line still stands at the viewport's foot.
    const float listFoot = gui::RectTransform::Of(*view.GetObj(Lst_Chats))->WorldCorners()[0].y / units;
    EXPECT_NEAR(listFoot, viewportFoot, 1);
  }
}

TEST_F(BattleMainPanel, ShowsTheLinesFromTheFootOfTheLineThatTheViewportsTopWouldCut) {
  // Lines from their heads to their feet, down from the list's top, as a name and a message beside it.
  const std::vector<std::pair<float, float>> lines{{3, 25}, {3.2f, 25.2f}, {31, 53}, {31.2f, 53.2f}, {53, 75}};
  // A cut of a unit is the letters' margin.
  struct Case {
    float top, shown;
  };
  // A top at 10 cuts the first line, so showing starts at its foot, 25; the neighbour ending at
  // 25.2 is then cut by only 0.2, within the margin. A top at 32 is just one unit into the line
  // from 31 and stays, 35 moves on to 53, and 80 lies past every line and stays.
  for (const auto& [top, shown] :
       {Case{0, 0}, {3.5f, 3.5f}, {10, 25}, {25, 25}, {32, 32}, {35, 53}, {60, 75}, {80, 80}}) {
    EXPECT_EQ(UIBinderBattleMain::ChatLinesTop(top, lines), shown) << top;
  }
}

TEST_F(BattleMainPanel, FoldsUnfoldsAndMakesWayForACutscene) {
  UIHolder& view = OpenPanel(UIPanelType::BattleMain);
  Click(view, HideChat);
  EXPECT_FALSE(Shown(view, Obj_ChatStrip));
  EXPECT_TRUE(Shown(view, Btn_ChatReopen));
  Click(view, ShowChat);
  EXPECT_TRUE(Shown(view, Obj_ChatStrip));
  EXPECT_FALSE(Shown(view, Btn_ChatReopen));

  // A cutscene hides Obj_Chat, a different object from the strip and the reopen button that
  // folding switches between.
  ModeViews::Instance().OnHideBattleChat.Raise();
  EXPECT_FALSE(Shown(view, Obj_Chat));
  NotifyMgr::Broadcast(Events::ShowConChatInBattleMain);
  EXPECT_TRUE(Shown(view, Obj_Chat));
}

TEST_F(BattleMainPanel, LockedOrMissingChatFoldsAwayAndLowersTheMenus) {
  for (const bool locked : {true, false}) {
    if (locked) {
      LockChat();
    } else {
      // Lifts the lock of the first round, so that the absent service alone has to fold the chat
      // in this one.
      SystemUnlockManager::Clear();
      IBattleChat::current = nullptr;
    }
    UIHolder& view = OpenPanel(UIPanelType::BattleMain);
    EXPECT_FALSE(Shown(view, Obj_ChatStrip)) << locked;
    EXPECT_FALSE(Shown(view, Btn_ChatReopen)) << locked;
    // Both menus sit 120 lower than with the chat open: 265 becomes 145 and 250 becomes 130.
    EXPECT_EQ(Place(view, Obj_SkillMenu), Vec2(-60, 145)) << locked;
    EXPECT_EQ(Place(view, Obj_LeftMenu), Vec2(0, 130)) << locked;
    EXPECT_TRUE(chat_.entered.empty()) << locked;
    // The controls still fold and unfold.
    Click(view, ShowChat);
    EXPECT_TRUE(Shown(view, Obj_ChatStrip)) << locked;
    Click(view, HideChat);
    EXPECT_TRUE(Shown(view, Btn_ChatReopen)) << locked;
    // The next round needs a newly opened panel, since the fold is decided at opening.
    UIHub::CloseUI(UIPanelType::BattleMain);
    StepFrames(2);
  }
}

class BattleMainInCampaign : public CampaignTest {
 protected:
  void SetUp() override {
    StartUi();
    Play();
  }
};

TEST_F(BattleMainInCampaign, ANewTargetWithTheSameKillsIsShown) {
  const Ref<Stage> stage = PlayerManager::Instance()->StageMgr().CurrentStage();
  ASSERT_TRUE(stage && stage->MonstersToKill > 0);
  const UIHolder& view = OpenPanel(UIPanelType::BattleMain);
  const auto panels = UIHub::GetBinders<UIBinderBattleMain>(UIPanelType::BattleMain);
  // Reads the kills at the moment of the call, so the expected text follows the live count.
  const auto counter = [&](int target) {
    return std::to_string(Mode().KilledMonster()) + "/" + std::to_string(target);
  };
  panels.front()->UpdateStageBuff();
  EXPECT_EQ(TextOf(view, Txt_Kills), counter(stage->MonstersToKill));
  // The next stage asks for more before any of its monsters has fallen.
  stage->MonstersToKill += 5;
  // Only the target has changed: 0/10 would have to become 0/15. A panel that redraws only when
  // the kills change would keep the old text.
  panels.front()->UpdateStageBuff();
  EXPECT_EQ(TextOf(view, Txt_Kills), counter(stage->MonstersToKill));
}

TEST_F(BattleMainInCampaign, TheSpeedButtonCarriesTheLockOfTheModeItWasShownFor) {
  const UIHolder& view = OpenPanel(UIPanelType::BattleMain);
  UIBinderBattleMain& panel = *UIHub::GetFirstBinder<UIBinderBattleMain>(UIPanelType::BattleMain);
  constexpr int kSpeedButton = 79, kTowerSpeed = 97, kEliteSpeed = 96;
  // Counts of locks bound so far. Later checks compare against these, because other objects may
  // already hold locks for the same features.
  const std::size_t tower = UIFeatureUnlock::Bound(kTowerSpeed), elite = UIFeatureUnlock::Bound(kEliteSpeed);
  const auto play = [&](GameModeType type) {
    GameRoot::Instance().SetCurrentGameMode(GameRoot::ModeInSlot(type));
    panel.UpdateGameSpeedUI();
  };
  // The campaign cannot speed up, and the button starts as the template has it.
  const bool asMade = view.GetObj(kSpeedButton)->ActiveSelf();
  play(GameModeType::Singleplay);
  EXPECT_EQ(view.GetObj(kSpeedButton)->ActiveSelf(), asMade);
  play(GameModeType::SkyTower);
  EXPECT_TRUE(view.GetObj(kSpeedButton)->ActiveSelf());
  EXPECT_EQ(UIFeatureUnlock::Bound(kTowerSpeed), tower + 1);
  // Straight on into another mode that speeds up: nothing changes.
  play(GameModeType::EliteFight);
  EXPECT_EQ(UIFeatureUnlock::Bound(kTowerSpeed), tower + 1);
  EXPECT_EQ(UIFeatureUnlock::Bound(kEliteSpeed), elite);
  // Through the campaign, the button takes the new mode's lock in place of the old.
  play(GameModeType::Singleplay);
  // The same mode left the button untouched at first, but now it hides it, as a mode with speed-up
  // has shown it in between.
  EXPECT_FALSE(view.GetObj(kSpeedButton)->ActiveSelf());
  play(GameModeType::EliteFight);
  EXPECT_TRUE(view.GetObj(kSpeedButton)->ActiveSelf());
  EXPECT_EQ(UIFeatureUnlock::Bound(kTowerSpeed), tower);
  EXPECT_EQ(UIFeatureUnlock::Bound(kEliteSpeed), elite + 1);
  // The current mode belongs to the shared GameRoot, so the test ends with the campaign's mode in
  // place.
  play(GameModeType::Singleplay);
}

}  // namespace
}  // namespace tavu
