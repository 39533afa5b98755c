// The character test scene's controls and fight pages, on a bare field with the sample game's content.
#include <gmock/gmock.h>

#include "data/prototype_storage.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/gui/immediate.h"
#include "engine/navigation/navigation.h"
#include "engine/physics/collider.h"
#include "engine/platform/input.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"
#include "game/actors/actor_manager.h"
#include "game/actors/camera/camera_character.h"
#include "game/actors/camera/camera_manager.h"
#include "game/character/character_events.h"
#include "game/character/player.h"
#include "game/character/stats/actor_stat.h"
#include "game/character/stats/stat_collection.h"
#include "game/modes/stages/spawners.h"
#include "game/modes/stages/stage_manager.h"
#include "game/player/activities.h"
#include "game/skills/skill.h"
#include "game/skills/skill_collection.h"
#include "game/skills/skill_manager.h"
#include "protocol/config_sync.h"
#include "protocol/events.h"
#include "shell/game_debug.h"
#include "shell/level_loader.h"
#include "shell/notify_mgr.h"
#include "shell/object_pool.h"
#include "tests/support/data/stores.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/characters.h"
#include "tests/support/server/live_server.h"
#include "tests/support/ui/running_ui.h"
#include "tools/testscenes/local_game_entry.h"
#include "tools/testscenes/small_components.h"
#include "tools/testscenes/test_command.h"
#include "tools/testscenes/test_fight_panel.h"
#include "tools/testscenes/test_level.h"
#include "tools/testscenes/test_main_panel.h"
#include "tools/testscenes/test_scenes.h"

namespace tavu {
namespace {

/// One page of controls, drawn in a window of its own in every pass.
class PageWindow : public TestModePanel {
 public:
  // The controls are drawn if the window opens, but EndWindow is called either way to pair with
  // BeginWindow.
  PageWindow() {
    immediate::AddPass([this] {
      if (immediate::BeginWindow("Page", {{0, 0}, {500, 400}})) UpdateWindow();
      immediate::EndWindow();
    });
  }
  template <class Control, class... Args>
  Ref<Control> Put(Args&&... args) {
    return Add<Control>(std::forward<Args>(args)...);
  }
};

// Touches the widget of that label. The frames before the lookup draw the page, so text set just
// before the call has been filtered by the time of the press. As elsewhere, y is turned over,
// because areas count from the top and touches from the bottom.
void Press(const std::string& label) {
  StepFrames(2);
  const immediate::Widget* widget = immediate::FindWidget(label);
  ASSERT_TRUE(widget) << label;
  const Vec2 centre{widget->area.Center().x, screen::Size().y - widget->area.Center().y};
  input::PressTouch(0, centre);
  StepFrames(2);
  input::ReleaseTouch(0, centre);
  StepFrames(2);
}

TEST(TestPanel, ControlsKeepTheirCharactersAndPassWhatTheyParse) {
  StartUi();
  PageWindow page;
  std::vector<int> numbers;
  std::vector<std::string> texts;
  std::vector<std::pair<int, float>> pairs;
  // The last argument says whether the button has an input field. The handler gets what was parsed
  // from the field, or 0 without one.
  const auto number = page.Put<TestButton>(0, 0, "Number", DelTestFunc([&](int n) { numbers.push_back(n); }), true);
  const auto plain = page.Put<TestButton>(0, 1, "Plain", DelTestFunc([&](int n) { numbers.push_back(n); }), false);
  const auto text =
      page.Put<TestButton>(0, 2, "Text", DelTestArgFunc([&](std::string t) { texts.push_back(t); }), true);
  const auto two =
      page.Put<TestButton>(1, 0, "Two", DelTestParamFunc([&](int n, float f) { pairs.emplace_back(n, f); }), true);
  const auto none =
      page.Put<TestButton>(1, 1, "None", DelTestParamFunc([&](int n, float f) { pairs.emplace_back(n, f); }), false);
  const auto labelled = page.Put<testInputButton>(1, 2, "Label me", true);

  struct Case {
    std::string typed;
    std::string kept;
    int passed;
  };
  // A number field keeps digits alone, so "1,2.5" becomes 125. Eleven nines stay in the field but
  // don't fit an int, and 0 is passed.
  for (const Case& c :
       {Case{"12a3", "123", 123}, Case{"", "", 0}, Case{"99999999999", "99999999999", 0}, Case{"1,2.5", "125", 125}}) {
    number->SetTextValue(c.typed);
    Press("Number");
    EXPECT_EQ(number->TextValue(), c.kept);
    ASSERT_FALSE(numbers.empty());
    EXPECT_EQ(numbers.back(), c.passed) << c.typed;
  }
  Press("Plain");
  EXPECT_EQ(numbers.back(), 0);

  // A text field also keeps commas and points; here just the x is dropped.
  text->SetTextValue("1,2.5x");
  Press("Text");
  EXPECT_EQ(texts, std::vector<std::string>{"1,2.5"});

  two->SetTextValue("7b");
  // The second field keeps both points, but "1.2.3" is no number and arrives as 0.
  two->text2 = "1.2.3";
  Press("Two");
  // The text is set but the button has no field, so both values arrive as 0.
  none->SetTextValue("5");
  Press("None");
  EXPECT_EQ(pairs, (std::vector<std::pair<int, float>>{{7, 0.f}, {0, 0.f}}));

  labelled->SetTextValue("4a,5.5");
  // No press is needed: drawing the field is what filters its text.
  StepFrames(2);
  EXPECT_EQ(labelled->TextValue(), "4,5.5");
  // The widget's name has an underscore where the label has a space.
  EXPECT_TRUE(immediate::FindWidget("Label_me")) << "a labelled field is found by its label";
}

TEST(TestPanel, HeightCountsThirtyALineAndTheFirstControlOfACellIsFound) {
  TestModePanel empty;
  EXPECT_EQ(empty.Height(), 0);
  PageWindow page;
  const auto first = page.Put<testInputButton>(0, 8, "first", false);
  page.Put<testInputButton>(0, 8, "second", false);
  EXPECT_EQ(page.Height(), 240);
  // Two controls share this cell, and the lookup gives the one added first.
  EXPECT_EQ(page.GetButton(0, 8), first);
  EXPECT_FALSE(page.GetButton(1, 8));
}

// Sets up what a fight needs: the UI, the game's content, the test scene components and a walkable
// field of 40 by 40. The panels and the actor manager are shared instances, so the destructor
// clears what a test leaves in them.
class TestPagesTest : public testing::Test {
 protected:
  TestPagesTest() {
    StartUi();
    LoadGameContent();
    RegisterTestScenes();
    SceneObject::Create("Ground")->AddComponent<NavGround>()->size = {40, 40};
  }
  ~TestPagesTest() override {
    // The series is stopped before the actors are released, as it would otherwise still be running
    // with fighters that are gone.
    testBattlePanel::Instance().StopSeries();
    ActorManager::Instance().Release();
  }

  static void Type(TestModePanel& page, int row, int line, std::string text) {
    // A control is addressed by its cell; a missing one fails the test here instead of being
    // dereferenced.
    const Ref<TestButton> control = page.GetButton(row, line);
    ASSERT_TRUE(control);
    control->SetTextValue(std::move(text));
  }

  /// A strong first fighter against a weak second, at triple speed.
  static testBattlePanel& Duel() {
    testBattlePanel& page = testBattlePanel::Instance();
    page.Init();
    Type(page, 0, 0, "1");
    Type(page, 0, 1, "40");
    Type(page, 1, 0, "2");
    Type(page, 1, 1, "1");
    Type(page, 0, 6, "300");
    return page;
  }
};

TEST_F(TestPagesTest, ADuelSeriesFightsEveryBoutAndGivesTheSpeedAndTheListenerBack) {
  testBattlePanel& page = Duel();
  // Counted before the series starts, because the series adds a listener of its own that must be
  // gone at the end.
  const int listeners = ActorManager::Instance().OnCharacterKilled.Count();
  page.Fight(2);
  StepFrames(3);
  EXPECT_FLOAT_EQ(Time::Scale(), 3);
  ASSERT_TRUE(StepUntil([&] { return !page.IsFighting(); }, 600));
  // The sum is checked rather than the winner, so the test doesn't depend on who wins a bout.
  EXPECT_EQ(page.P1WinCount() + page.P2WinCount(), 2);
  EXPECT_FLOAT_EQ(Time::Scale(), 1);
  EXPECT_EQ(ActorManager::Instance().OnCharacterKilled.Count(), listeners);
}

TEST_F(TestPagesTest, AKillCountsOnlyWhileABoutIsUnderWay) {
  testBattlePanel& page = Duel();
  page.Fight(3);
  // State 2 is a bout under way, the state in which a kill counts.
  ASSERT_TRUE(StepUntil([&] { return page.FightState() == 2; }));
  const Ref<Player> p1 = ActorManager::Instance().player();
  ASSERT_TRUE(p1);
  // Both fighters fall in one frame: the second death would end the next bout before it began.
  ActorManager::Instance().OnCharacterKilled.Raise({nullptr, p1});
  // No killer is given, so the win follows from who fell: p1's death is a point for the second
  // fighter. The first call moves the state on to 3, and this second one must then be ignored,
  // leaving the score at 1.
  ActorManager::Instance().OnCharacterKilled.Raise({nullptr, p1});
  EXPECT_EQ(page.P2WinCount(), 1);
  EXPECT_EQ(page.FightState(), 3);
  StepFrames(3);
  EXPECT_TRUE(page.IsFighting()) << "two bouts are still to come";
}

TEST_F(TestPagesTest, FightDuringASeriesEndsItAndStartsAnother) {
  testBattlePanel& page = Duel();
  // The first series is cut off halfway. Had its listener stayed behind, this count would be
  // higher at the end.
  const int listeners = ActorManager::Instance().OnCharacterKilled.Count();
  page.Fight(5);
  ASSERT_TRUE(StepUntil([&] { return page.P1WinCount() + page.P2WinCount() == 1; }, 300));
  page.Fight(1);
  // The score is back to zero as soon as Fight returns, without waiting for a frame.
  EXPECT_EQ(page.P1WinCount() + page.P2WinCount(), 0);
  ASSERT_TRUE(StepUntil([&] { return !page.IsFighting(); }, 300));
  EXPECT_EQ(page.P1WinCount() + page.P2WinCount(), 1);
  EXPECT_EQ(ActorManager::Instance().OnCharacterKilled.Count(), listeners);
  EXPECT_FLOAT_EQ(Time::Scale(), 1);
}

TEST_F(TestPagesTest, ASeriesWithoutASecondFighterEndsAtOnce) {
  testBattlePanel& page = Duel();
  // No character has this id, so the second fighter can't be made.
  Type(page, 1, 0, "987");
  page.Fight(3);
  // The limit is short on purpose: the series has to give up instead of waiting for a bout that
  // can't begin.
  ASSERT_TRUE(StepUntil([&] { return !page.IsFighting(); }, 1));
  EXPECT_EQ(page.P1WinCount() + page.P2WinCount(), 0);
  EXPECT_FLOAT_EQ(Time::Scale(), 1);
}

TEST_F(TestPagesTest, LeavingTheSceneEndsTheSeries) {
  testBattlePanel& page = Duel();
  page.Fight(5);
  // Stops in the middle of a bout, when both the raised speed and the fighters have to be cleared
  // away.
  ASSERT_TRUE(StepUntil([&] { return page.FightState() == 2; }));
  page.StopSeries();
  EXPECT_FALSE(page.IsFighting());
  // The series is over at once, but the speed and the field are checked a little later, after two
  // frames.
  StepFrames(2);
  EXPECT_FLOAT_EQ(Time::Scale(), 1);
  EXPECT_FALSE(ActorManager::Instance().player());
}

TEST_F(TestPagesTest, SkillsTakeTheSlotOfTheirPlaceAndTheMainPageReplacesARecycledPlayer) {
  testMainPanel& main = testMainPanel::Instance();
  main.Init();
  const Ref<Player> first = main.player();
  ASSERT_TRUE(first);
  // Its skill slots open with its level.
  main.SetPlayerLevel(30);
  // The place in the list decides the slot. The 0 fills the first place with no skill, so 1002
  // comes second and goes to slot 2.
  testBattlePanel::AddSkills(*first, "0,1002");
  EquipableSkillBag& bag = first->SkillMgr().skillBagPVE();
  // Slot 1 may be empty or hold something else, as long as it isn't 1002.
  EXPECT_FALSE(bag.GetSkillBySlot(1) && bag.GetSkillBySlot(1)->Id() == 1002);
  ASSERT_TRUE(bag.GetSkillBySlot(2));
  EXPECT_EQ(bag.GetSkillBySlot(2)->Id(), 1002);

  // The fight pages recycle the field's player at the end of their series.
  ActorManager::Instance().RemovePlayer();
  // Once its player has been recycled, the page reports none rather than handing out the old
  // object.
  EXPECT_FALSE(main.player());
  // A second Init makes a new player, which is also the one the actor manager holds.
  main.Init();
  ASSERT_TRUE(main.player());
  EXPECT_EQ(main.player()->Id(), 1);
  EXPECT_EQ(ActorManager::Instance().player(), main.player());
}

TEST_F(TestPagesTest, SpawnPointsAreNumberedOverBothTeamsAndADragWritesOnlyItsOwnPlace) {
  const Handle<SceneObject> ground = SceneObject::Create("Ground");
  ground->SetLayer(Layers::Find("Collision"));
  ground->GetTransform().SetPosition({0, -0.5f, 0});
  // The box is 1 high, so half a unit down puts its top at height 0, level with the spawn points.
  ground->AddComponent<BoxCollider>()->SetSize({40, 1, 40});
  const Handle<SceneObject> root = SceneObject::Create("Level");
  const Handle<SceneObject> holder = SceneObject::Create("Spawners");
  holder->SetParent(root);
  const Handle<testLevel> level = root->AddComponent<testLevel>();
  level->Spawners = holder;
  // Filled in after the component is added but before any frame runs, so the level starts with
  // these positions.
  level->Setup = {.Team1SpawnerTemplate = "TestSpawnerTeam1",
                  .Team2SpawnerTemplate = "TestSpawnerTeam2",
                  .Team1Positions = {{-3, 0, -4}, {0, 0, -5}, {3, 0, -4}},
                  .Team2Positions = {{-2, 0, 4}, {2, 0, 4}}};
  const Handle<CameraCharacter> rig = CameraManager::Instance().MainCamera();
  ASSERT_TRUE(rig && rig->mainCamera);
  // The camera needs something to follow and time to settle, since the touches below are worked
  // out from its view.
  CameraManager::Instance().Target = holder;
  StepFrames(30);

  std::vector<int> ids;
  // Numbers run on from one team to the next: 1 to 3 for the first, 4 and 5 for the second.
  for (const auto* team : {&level->Team1Spawners, &level->Team2Spawners}) {
    for (const Handle<MonsterSpawner>& spawner : *team) ids.push_back(spawner->Id);
  }
  EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4, 5}));

  const Camera& camera = *rig->mainCamera;
  // The camera's screen points are passed to the touches as they are, so y isn't turned over here
  // as it is for widgets.
  const auto screenOf = [&](Vec3 world) {
    const Vec3 point = camera.WorldToScreenPoint(world);
    return Vec2(point.x, point.y);
  };
  // A copy from before the drag, to show afterwards that the other team hasn't moved.
  const std::vector<Vec3> team1 = level->Setup.Team1Positions;
  const Vec3 to{4, 0, 1};
  // Aims slightly above the ground at the second team's second spawner, which stands at (2, 0, 4).
  input::PressTouch(0, screenOf({2, 0.4f, 4}));
  StepFrames(2);
  input::MoveTouch(0, screenOf(to));
  StepFrames(2);
  input::ReleaseTouch(0, screenOf(to));
  StepFrames(3);
  // The way through screen coordinates and back costs some precision, hence the tolerance. Both
  // the stored position and the spawner itself must have moved.
  EXPECT_LT(Distance(level->Setup.Team2Positions[1], to), 0.1f);
  EXPECT_LT(Distance(level->Team2Spawners[1]->GetTransform().Position(), to), 0.1f);
  // Compared exactly, because a place that wasn't dragged must not be written at all.
  EXPECT_EQ(level->Setup.Team2Positions[0], Vec3(-2, 0, 4));
  EXPECT_EQ(level->Setup.Team1Positions, team1);
}

TEST(TestAI, FindsAPathToTheMeshPointNearestItsTargetAndKeepsItsLastWithoutOne) {
  RegisterTestScenes();
  // Centred on the origin, the mesh runs from -10 to 10 along x.
  SceneObject::Create("Ground")->AddComponent<NavGround>()->size = {20, 20};
  const Handle<SceneObject> walker = SceneObject::Create("Walker");
  walker->GetTransform().SetPosition({-5, 0, 0});
  const Handle<testAI> ai = walker->AddComponent<testAI>();
  const Handle<SceneObject> target = SceneObject::Create("Target");
  // 30 units from the mesh: only the wider search reaches it.
  target->GetTransform().SetPosition({40, 0, 0});
  ai->target = target;
  StepFrames(2);
  // Guards front and back below, and a path needs at least a start and an end.
  ASSERT_GE(ai->waypoints.size(), 2U);
  EXPECT_NEAR(ai->waypoints.front().x, -5, 0.3f);
  // The path stops near the mesh's edge at 10, on the side of the target at 40.
  EXPECT_NEAR(ai->waypoints.back().x, 9.5f, 0.6f);

  ai->target = nullptr;
  // The object moves onto the mesh, where a path would be easy to find; the old end shows that
  // none was looked for.
  target->GetTransform().SetPosition({0, 0, 5});
  StepFrames(2);
  EXPECT_NEAR(ai->waypoints.back().x, 9.5f, 0.6f) << "no target, no new path";
}

TEST(StatTest, WritesEachStatThatTheCollectionHoldsInTheOrderOfTheirTypes) {
  LoadGameContent();
  const auto stats = MakeRef<ActorStatsCollection>();
  // AttackPower is created before Health but is expected second, so the output can't simply follow
  // the order of creation.
  stats->CreateOrGetAttribute(ActorStatType::AttackPower)->SetStatBaseValue(12.5f);
  stats->CreateOrGetAttribute(ActorStatType::Health)->SetStatBaseValue(300);
  std::vector<std::string> lines;
  const int observer = AddLogObserver([&](LogSeverity, std::string_view text) {
    // Other log text is left out, so the count of lines covers the stats alone.
    if (text.starts_with("Stat ")) lines.emplace_back(text);
  });
  StatTest::DisplayStatValues(*stats);
  RemoveLogObserver(observer);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(lines[0].starts_with("Stat Health's value is ")) << lines[0];
  EXPECT_EQ(lines[1], "Stat AttackPower's value is 12.5");
}

// The scratch component of the test scenes: the activities are those of the tables as the scene starts, and follow
// the tables that replies bring; the tables are synchronised with their notices.
TEST(TestCommand, LogsItsBufferHasTheActivitiesFollowTheTablesAndSynchronisesThem) {
  LiveServer server;
  RegisterTestScenes();
  LoadContentTables();
  PrototypeStorage::Instance().dict_server_config.Clear();  // Requests then go to the practice server.
  std::vector<std::string> lines;
  const int observer = AddLogObserver([&](LogSeverity, std::string_view text) { lines.emplace_back(text); });
  int completed = 0;
  NotifyMgr::AddListener(Events::ServerPrototypeCompleteProgress, [&] { ++completed; });
  // Static so that the sampler's lambdas can reach it without a capture.
  static std::vector<std::string> samples;
  // The first function opens a sample under a name and the second closes it; both write to one
  // list, which shows their order.
  GameDebug::Sampler = {[](std::string_view name) { samples.emplace_back(name); }, [] { samples.emplace_back("end"); }};
  const Handle<TestCommand> command = SceneObject::Create("Command")->AddComponent<TestCommand>();
  command->dicts.emplace(1, ObjectPool<ActorAttribute>::Instance().GetObjectFromPool());
  StepFrames(1);
  RemoveLogObserver(observer);
  // The line is 100 characters long, an "l" and 99 zero characters, so the buffer is logged whole
  // and not cut at the first zero.
  EXPECT_THAT(lines, testing::Contains("l" + std::string(99, '\0')));
  const std::size_t rows = PrototypeStorage::Instance().dict_activity_config.size();
  EXPECT_GT(rows, 0u);
  // One activity for each row of the table, checked before the synchronisation is waited for.
  EXPECT_EQ(ActivityManager::Instance().Activities().size(), rows);
  ASSERT_TRUE(StepUntil([] { return !DataManager::IsSynchronising(); }));
  EXPECT_EQ(completed, 1);
  // One sample a frame, ended before the next begins.
  ASSERT_GE(samples.size(), 2u);
  // Even places hold the name and odd ones "end": two samples open in a row would break the
  // pattern.
  for (std::size_t i = 0; i < samples.size(); ++i) EXPECT_EQ(samples[i], i % 2 ? "end" : "test Performance 1") << i;
  // An even count means that the last sample was closed too.
  EXPECT_EQ(samples.size() % 2, 0u);
  // Takes the sampler out again, since it would otherwise go on being called in later tests.
  GameDebug::ResetSwitches();

  // Stands for a reply that brings a table, with no server involved. The new row must turn up
  // among the activities without restarting the component.
  BindReply({{"activity_config", R"([{"id": 990001, "name": "A new one"}])"}});
  ASSERT_NE(ActivityManager::Instance().GetActivityByID(990001), nullptr);
  EXPECT_EQ(ActivityManager::Instance().GetActivityByID(990001)->Name, "A new one");
}

// The entry asks for its map's stage and switches its controller on once the map has loaded. Without the switch it
// leaves the tables alone; without a controller the change does nothing more; and once the map is there, the change
// comes within the request, before the entry listens, so a later entry's controller stays off.
TEST(LocalGameEntry, SwitchesItsControllerOnOnceItsMapHasLoaded) {
  LoadGameContent();
  RegisterTestScenes();
  // Returns the controller even when the entry isn't given it, so the test can see that it stays
  // off.
  const auto entry = [](std::string map, bool controlled) {
    const Handle<SceneObject> controller = SceneObject::Create("Controller");
    controller->SetActive(false);
    const Handle<LocalGameEntry> made = SceneObject::Create("Entry")->AddComponent<LocalGameEntry>();
    // The map is set after the component is added, which works because the entry acts on it in a
    // later frame.
    made->mapName = std::move(map);
    if (controlled) made->testController = controller;
    return controller;
  };
  const Handle<SceneObject> first = entry("Map_Meadow", true);
  // Asks for a second map before the first entry has seen one load, so both are waiting when
  // Map_Desert arrives.
  const Handle<SceneObject> uncontrolled = entry("Map_Desert", false);
  StepFrames(1);
  EXPECT_FALSE(DataManager::IsSynchronising());
  ASSERT_TRUE(StepUntil([] { return LevelLoader::Instance().IsSceneLoaded("Map_Desert"); }));
  StepFrames(2);
  EXPECT_EQ(StageManager::Instance().CurrentStage()->MapName, "Map_Desert");
  // The first entry asked for Map_Meadow, yet the load of Map_Desert switches its controller on:
  // it reacts to a map change, whichever map it is.
  EXPECT_TRUE(first->ActiveSelf()) << "the first entry still listens";
  EXPECT_FALSE(uncontrolled->ActiveSelf());

  // Its map is already there, so no later change comes to switch this controller on.
  const Handle<SceneObject> late = entry("Map_Desert", true);
  StepFrames(3);
  EXPECT_FALSE(late->ActiveSelf());
  EXPECT_FALSE(DataManager::IsSynchronising());
}

// The handler zeroes the value of a change record it is given, and leaves a null one alone; the routine ends on the
// frame after it starts.
TEST(TestCommand, ZeroesAStatsChangeAndItsRoutineYieldsOnce) {
  const Handle<SceneObject> object = SceneObject::Create("Command");
  object->SetActive(false);  // Its start-up would synchronise the tables.
  const Handle<TestCommand> command = object->AddComponent<TestCommand>();
  // The values are the change, the resulting value and the ratio, in that order, and differ so
  // that a wrong write would show.
  StatsChangeEventArgs change{15, 40, 0.5f};
  command->OnEvent.Add(command.Get(), &TestCommand::TestCommand_OnEvent);
  // The handler gets a pointer to the local record, so what it writes can be read back here.
  // Raising the event directly works although the object is inactive.
  command->OnEvent.Raise(&change);
  EXPECT_EQ(change.FinalValue, 0);
  EXPECT_EQ(change.DelataValue, 15) << "only the value is zeroed";
  EXPECT_EQ(change.Ratio, 0.5f);
  // Has no expectation of its own: the handler must simply return when there is no record.
  command->OnEvent.Raise(nullptr);

  Routine job = StartRoutine(command->testJob());
  // Starting runs the routine as far as its first yield, so it isn't finished yet; one frame later
  // it is.
  EXPECT_FALSE(job.IsDone());
  StepFrames(1);
  EXPECT_TRUE(job.IsDone());
}

}  // namespace
}  // namespace tavu
