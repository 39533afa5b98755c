#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data/data_storage.h"
#include "data/databases/database_manager.h"
#include "data/temp_data.h"
#include "engine/core/scope_exit.h"
#include "engine/gui/button.h"
#include "engine/gui/image.h"
#include "engine/gui/library.h"
#include "engine/gui/rect_transform.h"
#include "engine/gui/template.h"
#include "engine/gui/text.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/texture.h"
#include "game/actors/actor.h"
#include "game/character/character.h"
#include "game/events.h"
#include "game/player/items/item.h"
#include "protocol/requests.h"
#include "shell/notify_mgr.h"
#include "tests/support/data/stores.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/characters.h"
#include "tests/support/game/entered_player.h"
#include "tests/support/server/live_server.h"
#include "tests/support/ui/running_ui.h"
#include "tests/support/ui/untemplated_types.h"
#include "ui/features/campaign/tower/tower_main.h"
#include "ui/framework/module_asset.h"
#include "ui/framework/ui_asset.h"
#include "ui/framework/ui_handler.h"
#include "ui/framework/ui_preview.h"
#include "ui/modules/cutscene/module_cutscene.h"
#include "ui/modules/efx_particle.h"
#include "ui/modules/guide/guide_rules.h"
#include "ui/modules/guide/guide_views.h"
#include "ui/modules/guide/module_guide.h"
#include "ui/modules/hud/hud_text.h"
#include "ui/modules/hud/vals_change_tip.h"
#include "ui/modules/module_bubble.h"
#include "ui/modules/preview/character_stage.h"
#include "ui/modules/preview/model_camera.h"
#include "ui/modules/preview/model_config.h"
#include "ui/modules/prog_simulator.h"

namespace tavu {
namespace {

bool ScreenIsBlocked() { return static_cast<bool>(gui::HitTest({20, 20})); }

class GuideTest : public testing::Test {
 protected:
  void SetUp() override {
    StartUi();
    server.EnterNewCharacter();
    PrototypeStorage::Instance().dict_guide_config.Clear();
  }

  Module_Guide& Load(std::string_view rows) {
    AddTableRows("guide_config", rows);
    Module_Guide::Instance()->RegistCondition4Guide();
    return *Module_Guide::Instance();
  }

  LiveServer server;
};

TEST_F(GuideTest, StepsAdvanceOnTheirOwnButtonAndTheLastIsRecorded) {
  Module_Guide& guide = Load(R"([
    {"id": 1012, "group": 1, "index": 2, "panel_type": "BattleMain", "panel_button": "Btn_B"},
    {"id": 1011, "group": 1, "index": 1, "complete": 0},
    {"id": 1081, "group": 8, "pre_guide": 1}])");
  EXPECT_EQ(guide.GetGuideNoLimitPanelCanGuideCount(), 1);
  guide.StartGuide();
  EXPECT_TRUE(guide.GoNext());
  AwaitReplies();
  EXPECT_FALSE(guide.CheckHasComplete(1));
  EXPECT_FALSE(guide.GoNext("BattleMain", "Btn_A"));
  EXPECT_TRUE(guide.GoNext("BattleMain", "Btn_B"));
  EXPECT_TRUE(UIFeatureModule_Guide::CheckIsGuiding());
  EXPECT_EQ(AwaitReplies(), 0);
  EXPECT_TRUE(guide.CheckHasComplete(1));
  EXPECT_FALSE(UIFeatureModule_Guide::CheckIsGuiding());

  Protocol_character::GuideComplete(-1);
  EXPECT_EQ(AwaitReplies(), 0);
  guide.StartGuide();
  EXPECT_FALSE(guide.isPlaying());
}

TEST_F(GuideTest, NothingBlocksTheScreenAfterASkipOrAReset) {
  Module_Guide& guide = Load(R"([
    {"id": 1011, "group": 1, "content_confirm": 0, "hollow_size": "100x100", "content_position": "0;0", "delay_time": 1},
    {"id": 1081, "group": 8, "content_confirm": 0, "hollow_size": "100x100", "content_position": "0;0"}])");
  guide.StartGuide();
  guide.ForcePass();
  StepSeconds(2);
  EXPECT_FALSE(ScreenIsBlocked());
  EXPECT_FALSE(guide.DescDialog()->Object().ActiveSelf());

  guide.StartGuide();
  StepFrames();
  ASSERT_EQ(guide.curGroupId(), 8);
  EXPECT_TRUE(ScreenIsBlocked());
  EXPECT_FALSE(gui::HitTest({360, 640}));
  guide.OnReset();
  StepFrames();
  EXPECT_FALSE(ScreenIsBlocked());
}

TEST_F(GuideTest, AStepsBoxSaysItsOwnWordsOrIsNotShown) {
  // Only the first step gives the box a place; the others keep it there.
  Module_Guide& guide = Load(R"([
    {"id": 1011, "group": 1, "content": "First words.", "content_position": "0;-100", "content_confirm": 0,
     "hollow_size": "100x100"},
    {"id": 1012, "group": 1, "index": 2, "content": "Second words."},
    {"id": 1081, "group": 8, "pre_guide": 1, "content": "Third words.", "content_confirm": 0, "hollow_size": "100x100"},
    {"id": 1091, "group": 9, "pre_guide": 8, "content_confirm": 0, "hollow_size": "100x100"}])");
  const GuideDesc& box = *guide.DescDialog();
  const auto reads = [&]() -> std::string {
    if (!box.Object().ActiveInHierarchy()) return "(hidden)";
    const bool canGoOn = box.Object().FindChild("Btn_Know")->ActiveSelf();
    return box.Object().FindChild("Text")->GetComponent<gui::Text>()->GetText() + (canGoOn ? " [Got it]" : "");
  };
  const auto startNext = [&] {
    EXPECT_TRUE(guide.GoNext());
    EXPECT_EQ(AwaitReplies(), 0);
    guide.StartGuide();
    StepFrames();
  };
  guide.StartGuide();
  StepFrames();
  EXPECT_EQ(reads(), "First words.");
  const Vec2 place = box.GetRect().AnchoredPosition();
  EXPECT_TRUE(guide.GoNext());
  EXPECT_EQ(reads(), "Second words. [Got it]");
  startNext();
  ASSERT_EQ(guide.curGroupId(), 8);
  EXPECT_EQ(reads(), "Third words.");
  EXPECT_EQ(box.GetRect().AnchoredPosition(), place);
  startNext();
  ASSERT_EQ(guide.curGroupId(), 9);
  EXPECT_EQ(reads(), "(hidden)");
  EXPECT_TRUE(guide.Hollow()->Object().ActiveSelf());
}

// A position is its first two numbers from the middle, whatever follows them.
TEST_F(GuideTest, ABoxStandsWhereItsFirstTwoNumbersSay) {
  Module_Guide& guide = Load(R"([
    {"id": 1011, "group": 1, "content": "Top.", "content_position": ";0;435;top", "content_confirm": 0,
     "hollow_size": "100x100"}])");
  guide.StartGuide();
  StepFrames();
  const gui::RectTransform& rect = guide.DescDialog()->GetRect();
  EXPECT_EQ(rect.AnchorMin(), Vec2(0.5f));
  EXPECT_EQ(rect.AnchoredPosition(), Vec2(0, 435));
}

// A label's words fill its hole, so a hand that points at one from outside stands back along the way it points, its
// tip at the rim; elsewhere it stands where its pose says, its finger on the button.
TEST_F(GuideTest, AHandForALabelPointsAtItsHoleFromOutside) {
  Module_Guide& guide = Load(R"([{"id": 1011, "group": 1, "content_confirm": 0, "hollow_size": "100x100"}])");
  guide.StartGuide();
  StepFrames();
  GuideHollow& hollow = *guide.Hollow();
  const auto onScreen = [](const gui::RectTransform& rect) {
    const Rect local = rect.LocalRect();
    Rect bounds{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
    for (const Vec2& corner : {local.min, local.max, Vec2(local.min.x, local.max.y), Vec2(local.max.x, local.min.y)}) {
      const Vec2 point = rect.LocalToScreen(corner);
      bounds = {glm::min(bounds.min, point), glm::max(bounds.max, point)};
    }
    return bounds;
  };
  // The way each pose points.
  for (const auto& [pose, label] :
       {std::pair{8, "up"}, std::pair{2, "right"}, std::pair{4, "down"}, std::pair{6, "left"}}) {
    SCOPED_TRACE(label);
    for (const bool outside : {false, true}) {
      hollow.SetInfo(Vec2(0), Vec2(160, 120), pose, outside);
      StepFrames();
      const Rect hole = onScreen(*hollow.arrow);
      const Rect hand = onScreen(*hollow.hand);
      if (!outside) {
        EXPECT_FALSE(hole.Intersection(hand).IsEmpty()) << "the pose's own place reaches into the hole";
        continue;
      }
      const float gap = std::max(
          {hand.min.x - hole.max.x, hole.min.x - hand.max.x, hand.min.y - hole.max.y, hole.min.y - hand.max.y});
      EXPECT_GE(gap, 0);
      EXPECT_LE(gap, 8);
    }
  }
}

// Skip stands in the box, which a step with nothing to say doesn't show; a missing button must not leave the player
// under the mask with no way out.
TEST_F(GuideTest, SkipStaysWithinReachOfAStepWithNothingToSay) {
  Module_Guide& guide = Load(R"([
    {"id": 1011, "group": 1, "content_confirm": 0, "panel_type": "BattleMain", "panel_button": "Btn_Gone",
     "content_position": "0;0"},
    {"id": 1012, "group": 1, "index": 2, "content_confirm": 0, "hollow_size": "100x100", "content_position": "0;0"}])");
  guide.StartGuide();
  StepSeconds(6);
  ASSERT_EQ(guide.curGroupId(), 1);
  const Handle<SceneObject> skip = guide.DescDialog()->Object().FindChild("Btn_ForcePass");
  ASSERT_TRUE(skip);
  ASSERT_TRUE(skip->ActiveInHierarchy());
  EXPECT_EQ(gui::HitTest(skip->GetComponent<gui::RectTransform>()->ScreenCenter()), skip);
  // The recorded step hides Skip until the next one's time, and no empty box stands meanwhile.
  EXPECT_TRUE(guide.GoNext());
  EXPECT_EQ(AwaitReplies(), 0);
  EXPECT_FALSE(guide.DescDialog()->Object().ActiveSelf());
  StepSeconds(6);
  EXPECT_TRUE(skip->ActiveInHierarchy());
  guide.ForcePass();
  EXPECT_EQ(AwaitReplies(), 0);
  EXPECT_TRUE(guide.CheckHasComplete(1));
  StepFrames();
  EXPECT_FALSE(ScreenIsBlocked());
}

TEST_F(GuideTest, ResetForgetsTheConditionsItFollowed) {
  const int before = Messenger::ListenerCount();
  Module_Guide& guide = Load(R"j([{"id": 1081, "group": 8, "panel_limit": "401", "condition": "(113>=1)"}])j");
  ASSERT_GT(Messenger::ListenerCount(), before);
  guide.OnReset();
  EXPECT_EQ(Messenger::ListenerCount(), before);
  guide.RegistCondition4Guide();
  guide.RegistCondition4Guide();
  guide.OnReset();
  EXPECT_EQ(Messenger::ListenerCount(), before);
}

TEST_F(GuideTest, PopUpsWaitForTheGuideAndComeOnceAfterIt) {
  Module_Guide& guide = Load(R"([
    {"id": 1011, "group": 1, "index": 1, "complete": 0, "content_position": "0;0"},
    {"id": 1012, "group": 1, "index": 2, "content_position": "0;0"}])");
  guide.StartGuide();
  ASSERT_TRUE(guide.isPlaying());
  for (int time = 0; time < 2; ++time) UIHub::LoadUI(UIPanelType::OffLineAward);
  StepFrames(2);
  EXPECT_FALSE(UIHub::IsOpen(UIPanelType::OffLineAward));

  EXPECT_TRUE(guide.GoNext());
  EXPECT_TRUE(guide.GoNext());
  // Until the server has recorded the group, it still counts as running.
  EXPECT_TRUE(UIFeatureModule_Guide::CheckIsGuiding());
  EXPECT_EQ(AwaitReplies(), 0);
  EXPECT_FALSE(UIFeatureModule_Guide::CheckIsGuiding());
  UIFeatureModule_Guide::ShowDelayShowUI();
  UIFeatureModule_Guide::ShowDelayShowUI();
  StepFrames(2);
  EXPECT_EQ(UIHub::GetHolders(UIPanelType::OffLineAward).size(), 1u);
}

// Closing a maze monster's spoils records the maze's battle lesson, which the server refuses in a game without it.
TEST_F(GuideTest, AMazeMonstersSpoilsRecordItsLessonOnlyWhereTheGameHasIt) {
  constexpr std::string_view kLesson =
      R"([{"id": 1161, "group": 16, "panel_limit": "1229", "content_position": "0;0"}])";
  Module_Guide& guide = *Module_Guide::Instance();
  std::vector<int> replies;
  NotifyMgr::AddListener(Events::ServerGuideComplete, [&](int code) { replies.push_back(code); });
  for (const bool taught : {false, true}) {
    SCOPED_TRACE(taught);
    if (taught) {
      server.options.tables["guide_config"] = kLesson;
      server.Restart();
      Load(kLesson);
    }
    replies.clear();
    TD::obj.Set("MazeMosterAward_INCOME_InMaze", std::vector<Ref<Item>>{});
    Click(OpenPanel(UIPanelType::AwardNormal), 1);
    StepFrames(2);
    EXPECT_FALSE(UIHub::IsOpen(UIPanelType::AwardNormal));
    AwaitReplies();
    EXPECT_EQ(replies, taught ? std::vector{0} : std::vector<int>{});
    EXPECT_EQ(guide.CheckHasComplete(16), taught);
  }
}

TEST_F(GuideTest, ANewPlayerIsAskedOnceWhetherToSkipEveryGuide) {
  Module_Guide& guide = Load(R"([{"id": 1011, "group": 1, "complete": 0, "content_position": "0;0"}])");
  const auto answer = [&](int button) {
    guide.CheckSkipAllGuide();
    StepFrames(2);
    const auto dialogs = UIHub::GetHolders(UIPanelType::CheckDialog);
    if (dialogs.empty()) return false;
    EXPECT_EQ(TextOf(*dialogs.front(), 1), "Skip the tutorial for this hero?");
    Click(*dialogs.front(), button);
    // The answer comes once the dialog has closed.
    StepSeconds(1);
    EXPECT_EQ(AwaitReplies(), 0);
    return true;
  };
  constexpr int kConfirm = 1, kCancel = 2;
  ASSERT_TRUE(answer(kCancel));
  EXPECT_FALSE(guide.HasSkipAll());
  ASSERT_TRUE(answer(kConfirm));
  EXPECT_TRUE(guide.HasSkipAll());
  EXPECT_EQ(guide.GetGuideNoLimitPanelCanGuideCount(), 0);
  guide.StartGuide();
  EXPECT_FALSE(guide.isPlaying());
  // Only a player with no progress at all is asked.
  EXPECT_FALSE(answer(kConfirm));
}

TEST_F(GuideTest, TheTowersFloorStepPointsAtTheFirstFloorAndALaterStepWaitsForItsListsCells) {
  // The floors' bosses come from the stage databases.
  LoadGameDatabases();
  DatabaseManager::Instance().UpdateByPrototype();
  // The first three floors are open, and the highest is the first that a lookup by name meets.
  DataStorage::Instance().my_character_info->progress = 25;
  Module_Guide& guide = Load(R"([
    {"id": 1073, "group": 7, "content_confirm": 0, "content_position": "0;0", "panel_type": "ItemTowerFloor",
     "panel_button": "Btn_Check"},
    {"id": 1075, "group": 7, "index": 2, "content_confirm": 0, "panel_type": "ItemTowerStageDetail",
     "panel_button": "Btn_Challenge"}])");
  UIHub::LoadUI(UIPanelType::TowerMain);
  StepFrames(2);
  guide.StartGuide();
  StepFrames(2);
  const auto passesTo = [](const Handle<SceneObject>& button) {
    const Handle<SceneObject> hit = gui::HitTest(button->GetComponent<gui::RectTransform>()->ScreenCenter());
    return hit && (hit == button || hit->IsChildOf(*button));
  };
  const Handle<SceneObject> first = UIFeatureModule_Guide::getTowerFloorButton();
  const Handle<SceneObject> highest = UIFeatureModule_Guide::getButton("ItemTowerFloor", "Btn_Check", 0);
  ASSERT_TRUE(first && highest);
  ASSERT_NE(first, highest);
  EXPECT_TRUE(passesTo(first));
  EXPECT_FALSE(passesTo(highest));

  // The next step shows before the floor's layers are listed, and finds the challenge once they are.
  ASSERT_TRUE(guide.GoNext("ItemTowerFloor", "Btn_Check"));
  TD::val.Set(kFloorNumberKey, 1);
  UIHub::LoadUI(UIPanelType::TowerFloor);
  StepFrames(3);
  const Handle<SceneObject> challenge = UIFeatureModule_Guide::getButton("ItemTowerStageDetail", "Btn_Challenge", 0);
  ASSERT_TRUE(challenge);
  EXPECT_TRUE(passesTo(challenge));
}

TEST_F(GuideTest, AStepWhoseButtonIsBuiltAfterItShowsStillWaitsOutItsDelay) {
  LoadGameDatabases();
  DatabaseManager::Instance().UpdateByPrototype();
  Module_Guide& guide = Load(R"([
    {"id": 1075, "group": 7, "content_confirm": 0, "content_position": "0;0", "panel_type": "ItemTowerStageDetail",
     "panel_button": "Btn_Challenge", "delay_time": 1}])");
  guide.StartGuide();
  StepFrames(2);
  TD::val.Set(kFloorNumberKey, 1);
  UIHub::LoadUI(UIPanelType::TowerFloor);
  StepFrames(3);
  const Handle<SceneObject> challenge = UIFeatureModule_Guide::getButton("ItemTowerStageDetail", "Btn_Challenge", 0);
  ASSERT_TRUE(challenge);
  const auto passesTo = [&] {
    const Handle<SceneObject> hit = gui::HitTest(challenge->GetComponent<gui::RectTransform>()->ScreenCenter());
    return hit && (hit == challenge || hit->IsChildOf(*challenge));
  };
  // Found within the delay, the hole stays hidden and the screen held until the delay is over.
  EXPECT_FALSE(guide.Hollow()->Object().ActiveSelf());
  EXPECT_FALSE(passesTo());
  StepSeconds(1);
  EXPECT_TRUE(guide.Hollow()->Object().ActiveSelf());
  EXPECT_TRUE(passesTo());
}

// Sized or not, a hole stays on the button that a list builds after the step shows.
TEST_F(GuideTest, AStepFindsItsButtonBuiltLateWhateverItsHolesSize) {
  LoadGameDatabases();
  DatabaseManager::Instance().UpdateByPrototype();
  // A skip records the group, so each case has its own.
  for (const auto& [step, group, size] : {std::tuple{1075, 7, ""}, std::tuple{1081, 8, "200x80"}}) {
    SCOPED_TRACE(size);
    PrototypeStorage::Instance().dict_guide_config.Clear();
    Module_Guide& guide = Load(fmt::format(R"([{{"id": {}, "group": {}, "content_confirm": 0,
      "content_position": "0;0", "panel_type": "ItemTowerStageDetail", "panel_button": "Btn_Challenge",
      "hollow_size": "{}"}}])",
                                           step, group, size));
    guide.StartGuide();
    StepFrames(2);
    ASSERT_EQ(guide.curGroupId(), group);
    TD::val.Set(kFloorNumberKey, 1);
    UIHub::LoadUI(UIPanelType::TowerFloor);
    StepFrames(3);
    const Handle<SceneObject> challenge = UIFeatureModule_Guide::getButton("ItemTowerStageDetail", "Btn_Challenge", 0);
    ASSERT_TRUE(challenge);
    const Handle<SceneObject> hit = gui::HitTest(challenge->GetComponent<gui::RectTransform>()->ScreenCenter());
    EXPECT_TRUE(hit && (hit == challenge || hit->IsChildOf(*challenge)));
    guide.ForcePass();
    UIHub::CloseUI(UIPanelType::TowerFloor);
    EXPECT_EQ(AwaitReplies(), 0);
    StepSeconds(1);
  }
}

// The elite map's step points at its first band still to be beaten, a band without a record being one, or at the last
// band when all are beaten; a map with fewer markers than that band's place gives no point, and the next map may.
TEST_F(GuideTest, TheEliteMapsStepPointsAtTheFirstBandStillToBeBeaten) {
  LoadGameDatabases();
  DatabaseManager::Instance().UpdateByPrototype();
  auto& bands = PrototypeStorage::Instance().dict_elite_stage_config;
  ASSERT_GE(bands.size(), 3U);
  std::vector<int> bandIds;
  for (const Ref<elite_stage_config>& band : bands) bandIds.push_back(band->id);
  Module_Guide& guide = Load(R"([{"id": 1281, "group": 28, "content_confirm": 0, "content_position": "0;300",
    "panel_type": "EliteStageMapMain", "panel_button": "Btn_GuideButton", "hollow_size": "200x150"}])");
  // The step shows before the map is built, and finds its band once it is.
  guide.StartGuide();
  StepFrames(2);
  UIHub::LoadUI(UIPanelType::EliteStageMapMain);
  // The map glides to the band.
  StepSeconds(1);
  auto& markersOf = GuideHooks::Instance().eliteStageMarkers;
  ASSERT_TRUE(markersOf);
  const std::vector<Handle<SceneObject>> markers = markersOf().at(0);
  ASSERT_EQ(markers.size(), bandIds.size());
  const auto holeOn = [&](const Handle<SceneObject>& marker) {
    const Vec2 hole = guide.Hollow()->arrow->ScreenCenter();
    const Vec2 point = marker->GetComponent<gui::RectTransform>()->ScreenCenter();
    return std::abs(hole.x - point.x) < 2 && std::abs(hole.y - point.y) < 2;
  };
  auto& records = DataStorage::Instance().my_elite_stage_info_arr;
  const int last = static_cast<int>(bandIds.size()) - 1;
  const std::vector<int> allBeaten(bandIds.size(), 2);
  // Each band's `cleared`, in the map's order; -1 for a band with no record.
  for (const auto& [cleared, place] : {std::pair{std::vector<int>{}, 0}, std::pair{std::vector<int>{2, 0}, 1},
                                       std::pair{std::vector<int>{1, 2, -1}, 2}, std::pair{allBeaten, last}}) {
    SCOPED_TRACE(place);
    records.Clear();
    for (std::size_t i = 0; i < cleared.size(); ++i) {
      if (cleared[i] < 0) continue;
      const Ref<elite_stage_info> record = MakeRef<elite_stage_info>();
      record->stage_id = bandIds[i];
      record->cleared = cleared[i];
      records.Add(record);
    }
    StepFrames(2);
    EXPECT_TRUE(holeOn(markers[place]));
  }

  // The second band's turn: a map with one marker gives no point, and the next one does.
  records.Clear();
  const Ref<elite_stage_info> first = MakeRef<elite_stage_info>();
  first->stage_id = bandIds[0];
  first->cleared = 2;
  records.Add(first);
  {
    // The stand-ins capture this test's locals: the map's own hook comes back on every way out.
    const ScopeExit restore{[&markersOf, shown = markersOf] { markersOf = shown; }};
    markersOf = [&] { return std::vector<std::vector<Handle<SceneObject>>>{{markers[0]}, markers}; };
    StepFrames(2);
    EXPECT_TRUE(holeOn(markers[1]));
    markersOf = [&] { return std::vector<std::vector<Handle<SceneObject>>>{{markers[0]}}; };
    StepFrames(2);
    EXPECT_FALSE(holeOn(markers[0]) || holeOn(markers[1]));
  }

  // With no bands at all there is nothing to point at.
  bands.Clear();
  StepFrames(2);
  for (const Handle<SceneObject>& marker : markers) EXPECT_FALSE(holeOn(marker));
}

// A short line's box hugs it, so that it fits between a screen's columns; a long one wraps at the box's full width.
// The fairy stands in the middle of its column until Skip comes to stand there, and then in the box above Skip,
// smaller: nothing of the box stands over the page beyond its edge.
TEST_F(GuideTest, ABoxIsAsWideAsItsWordsAndItsFaceMakesWayForSkip) {
  Module_Guide& guide = Load(R"([
    {"id": 1011, "group": 1, "content": "Tap here!", "content_position": "0;0", "content_confirm": 0,
     "hollow_size": "100x100", "skip_time": 2},
    {"id": 1012, "group": 1, "index": 2, "content_confirm": 0, "hollow_size": "100x100",
     "content": "A line of words that is far too long to stand on one line of the box, so it wraps."}])");
  const auto onScreen = [](const gui::RectTransform& rect) {
    const Rect local = rect.LocalRect();
    return Rect{rect.LocalToScreen(local.min), rect.LocalToScreen(local.max)};
  };
  guide.StartGuide();
  StepFrames(2);
  const SceneObject& box = guide.DescDialog()->Object();
  const gui::RectTransform& boxRect = guide.DescDialog()->GetRect();
  const gui::RectTransform& face = *box.FindChild("Face")->GetComponent<gui::RectTransform>();
  const gui::RectTransform& skip = *box.FindChild("Btn_ForcePass")->GetComponent<gui::RectTransform>();
  EXPECT_LT(boxRect.Width(), 400);
  const Rect boxOnScreen = onScreen(boxRect);
  Rect faceOnScreen = onScreen(face);
  EXPECT_NEAR(faceOnScreen.Center().y, boxOnScreen.Center().y, 1);
  StepSeconds(2.5f);
  ASSERT_TRUE(skip.Object().ActiveInHierarchy());
  faceOnScreen = onScreen(face);
  EXPECT_LE(faceOnScreen.max.y, boxOnScreen.max.y);
  EXPECT_GE(faceOnScreen.min.y, onScreen(skip).max.y);
  EXPECT_GE(faceOnScreen.Width(), 40);
  EXPECT_TRUE(guide.GoNext());
  StepFrames(2);
  EXPECT_NEAR(boxRect.Width(), 640, 0.5f);
}

/// A page of three tasks, each with its own button.
class TaskList : public UIBinder {
  void OnStart() override { onUpdateLst(1, std::vector<int>{1, 2, 3}); }
};
class Task : public ItemBinder<int> {
  void Refresh() override { onUpdateState_ShowOrHide(2, data != 2); }
};

TEST(GuideButtons, AListItemIsFoundByItsPlaceOnScreen) {
  StartUi();
  // A type that the content gives no template, so the stand-in's can't clash with a real one.
  const std::vector<UIPanelType> untemplated = UntemplatedItemTypes(1);
  ASSERT_EQ(untemplated.size(), 1u);
  const UIPanelType itemType = untemplated.front();
  const std::string item = EnumName(itemType);
  gui::AddLibrary(fmt::format(R"(<Library>
      <Template name="GuideTasks"><Box panel="BagMain"><List slot="1" item="{0}" delayed="false"/></Box></Template>
      <Template name="{1}"><Box panel="{0}" size="200 80">
        <Button name="Btn_Go" event="1" size="60"/><Button name="Btn_More" slot="2" size="20"/>
      </Box></Template>
    </Library>)",
                              item, UntemplatedName(itemType)));
  StandInPanels standIns;
  standIns.Put<TaskList>(UIPanelType::BagMain);
  standIns.Put<Task>(itemType);
  OpenPanel(UIPanelType::BagMain, "GuideTasks");
  StepFrames(2);

  using UIFeatureModule_Guide::getButton;
  std::vector<float> heights;
  for (int index = 0; index < 3; ++index) {
    const Handle<SceneObject> button = getButton(item, "1", index);
    ASSERT_TRUE(button) << index;
    heights.push_back(button->GetComponent<gui::RectTransform>()->ScreenCenter().y);
  }
  EXPECT_GT(heights[0], heights[1]);
  EXPECT_GT(heights[1], heights[2]);
  EXPECT_FALSE(getButton(item, "1", 3));
  // By name, a hidden button is passed over.
  EXPECT_EQ(getButton(item, "Btn_More", 1)->GetComponent<gui::RectTransform>()->ScreenCenter().y, heights[2]);
}

TEST(Cutscene, OneWithoutARowIsCompletedAndThePanelsReturn) {
  struct Trigger : ICutsceneTrigger {
    void Module_Cutscene_Complete() override { ++completions; }
    int completions = 0;
  } trigger;
  StartUi();
  LoadContentTables();
  UIHolder& panel = OpenPanel(UIPanelType::Waiting);
  ModeViews::Instance().OnStartCutscene.Raise(999, &trigger);
  StepSeconds(1);
  EXPECT_FALSE(panel.Object().ActiveSelf());
  ModeViews::Instance().OnStartScenario.Raise(999, &trigger);
  EXPECT_EQ(trigger.completions, 1);
  EXPECT_FALSE(Module_Cutscene::Instance()->isPlaying());
  StepSeconds(1);
  EXPECT_TRUE(panel.Object().ActiveSelf());
}

// A warrior listened to the Slime King with a crowned man's face, not the bearded one they start with.
TEST(Cutscene, AHerosPortraitIsTheFaceTheirProfessionStartsWith) {
  const gui::Library& library = gui::Library::Get();
  for (const auto& [portrait, head] :
       {std::pair{"UI_Green_Hands_ZS", "Icon_Avatar_1_1"}, std::pair{"UI_Green_Hands_FS", "Icon_Avatar_2_1"},
        std::pair{"UI_Green_Hands_CK", "Icon_Avatar_3_1"}}) {
    SCOPED_TRACE(portrait);
    const gui::SpriteRecipe* drawn = library.FindSprite(portrait);
    const gui::SpriteRecipe* face = library.FindSprite(head);
    ASSERT_TRUE(drawn && face);
    EXPECT_FALSE(face->glyph.empty());
    EXPECT_EQ(drawn->glyph, face->glyph);
  }
}

TEST(ValueTips, ABoxThatGivesWayGoesAtOnceRatherThanFadingOutWithoutItsRows) {
  StartUi();
  LoadContentTables();
  UIHudText_ValsChangeTip& tips = UIHudText_ValsChangeTip::Instance();
  tips.isEnable = true;
  tips.Show(TipPairs{{"Attack", "+3"}});
  StepSeconds(1);
  const Handle<UIHolder> first = UIHub::GetHolders(UIPanelType::Tip_ValsChange).at(0);
  ASSERT_TRUE(first->Object().ActiveInHierarchy());
  tips.Show(TipPairs{{"Attack", "+4"}, {"Armour", "+1"}});
  EXPECT_TRUE(!first || !first->Object().ActiveInHierarchy());
  const auto shown = UIHub::GetHolders(UIPanelType::Tip_ValsChange);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(shown[0]->Object().ActiveInHierarchy());
}

// The strip that gives way must not stand over its successor while it closes.
TEST(ValueTips, AStripThatGivesWayGoesAtOnceAndItsSuccessorIsTheOneSeen) {
  StartUi();
  LoadContentTables();
  UIHudText_ValsChangeTip& tips = UIHudText_ValsChangeTip::Instance();
  tips.isEnable = true;
  for (const bool battle : {false, true}) {
    const auto show = [&](const std::string& text) { battle ? tips.Show(text, "", 640) : tips.Show(text, 640, 3000); };
    show("Not enough Diamonds.");
    StepSeconds(1);
    const Handle<UIHolder> first = UIHub::GetHolders(UIPanelType::Tip_StrsChange).at(0);
    ASSERT_TRUE(first->Object().ActiveInHierarchy());
    show("Not enough Whetstone.");
    EXPECT_TRUE(!first || !first->Object().ActiveInHierarchy()) << battle;
    const auto shown = UIHub::GetHolders(UIPanelType::Tip_StrsChange);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0]->Object().ActiveInHierarchy());
    EXPECT_EQ(TextOf(*shown[0], battle ? 4 : 2), "Not enough Whetstone.");
    UIHub::CloseUI(UIPanelType::Tip_StrsChange);
    StepSeconds(1);
  }
}

// A short word's strip is no wider than its words need, and a long line's no wider than the opener asks, so that a
// word's strip is placed clear of a window's pictures rather than slid along its room to the screen's edge.
TEST(ValueTips, AStripIsAsWideAsItsWords) {
  StartUi();
  LoadContentTables();
  UIHudText_ValsChangeTip& tips = UIHudText_ValsChangeTip::Instance();
  tips.isEnable = true;
  const auto width = [&](const std::string& text) {
    tips.Show(text, 640, 3000);
    StepSeconds(0.5f);
    const Handle<UIHolder> strip = UIHub::GetHolders(UIPanelType::Tip_StrsChange).at(0);
    const auto words = strip->GetObj(2)->GetComponent<gui::Text>();
    const float drawn = strip->GetObj(1)->GetComponent<gui::RectTransform>()->Width();
    EXPECT_GE(drawn, std::min(words->PreferredWidth(), 600.0f)) << text;
    UIHub::CloseUI(UIPanelType::Tip_StrsChange);
    StepSeconds(0.5f);
    return drawn;
  };
  EXPECT_LT(width("Bought!"), 320.0f);
  EXPECT_GT(width("Not enough Diamonds."), width("Bought!"));
  EXPECT_EQ(width(std::string(200, 'W')), 640.0f);
}

// The lines of what was gained stand above the middle over the field, clear of the chat's last line, and below it
// over a window, where the goods' words stand under their pictures.
TEST(ValueTips, TheLinesOfWhatWasGainedStandOverTheFieldOrOverAWindowsPictures) {
  StartUi();
  LoadContentTables();
  UIHudText_ValsChangeTip& tips = UIHudText_ValsChangeTip::Instance();
  tips.isEnable = true;
  constexpr int kLines = 7;
  const auto height = [&] {
    StepSeconds(0.5f);
    const Handle<UIHolder> box = UIHub::GetHolders(UIPanelType::Tip_ValsChange).at(0);
    return box->GetObj(kLines)->GetComponent<gui::RectTransform>()->AnchoredPosition().y;
  };
  tips.Show(std::vector<std::string>{"The stage's blessing is with you", "Attack speed +20%"}, 500,
            gui::TextAnchor::MiddleCenter);
  EXPECT_GT(height(), 0.0F) << "over the field";
  OpenPanel(UIPanelType::Setting);
  tips.Show(std::vector<std::string>{"Gold ×150"}, gui::TextAnchor::MiddleCenter);
  EXPECT_LT(height(), 0.0F) << "over a window";
}

// Words where the lines of what was gained would stand push them to the nearest band where they cover none.
TEST(ValueTips, TheLinesOfWhatWasGainedGiveWayToWordsOnTheScreen) {
  StartUi();
  LoadContentTables();
  UIHudText_ValsChangeTip& tips = UIHudText_ValsChangeTip::Instance();
  tips.isEnable = true;
  const Handle<SceneObject> word = SceneObject::Create("Word");
  word->SetParent(UIAsset::Instance()->root_UI, Keep::Local);
  const Handle<gui::Text> text = word->AddComponent<gui::Text>();
  text->SetText("A quest of the stage is done");
  gui::RectTransform& place = *word->GetComponent<gui::RectTransform>();
  place.SetSize({text->PreferredWidth(), text->PreferredHeight()});
  place.SetAnchoredPosition({0, 50});
  StepFrames(1);
  tips.Show(std::vector<std::string>{"Gold ×150", "Whetstone ×2"}, gui::TextAnchor::MiddleCenter);
  StepSeconds(0.5f);
  const Handle<UIHolder> box = UIHub::GetHolders(UIPanelType::Tip_ValsChange).at(0);
  constexpr int kLines = 7;
  const Rect lines = OnScreen(*box->GetObj(kLines)), words = OnScreen(*word);
  EXPECT_TRUE(lines.Intersection(words).IsEmpty()) << lines.min.y << "-" << lines.max.y << " over " << words.min.y;
  // Every notice leaves 8 units of room around words, and looks for its place 4 units at a time.
  EXPECT_LE(std::min(std::abs(lines.max.y - words.min.y), std::abs(lines.min.y - words.max.y)), 12.0F)
      << "as near as it may be";
}

// A button is tapped over its whole face, so the lines give way to all of it, not only to its label's letters.
TEST(ValueTips, TheLinesOfWhatWasGainedGiveWayToAButtonsWholeFace) {
  StartUi();
  LoadContentTables();
  UIHudText_ValsChangeTip& tips = UIHudText_ValsChangeTip::Instance();
  tips.isEnable = true;
  // A panel's button.
  const Handle<SceneObject> face = SceneObject::Create("Button");
  face->SetParent(UIAsset::Instance()->root_UI, Keep::Local);
  face->AddComponent<UIHolder>();
  face->AddComponent<gui::Button>();
  gui::RectTransform& place = *face->GetComponent<gui::RectTransform>();
  place.SetSize({260, 120});
  place.SetAnchoredPosition({0, 50});
  const Handle<SceneObject> label = SceneObject::Create("Label");
  label->SetParent(face, Keep::Local);
  const Handle<gui::Text> text = label->AddComponent<gui::Text>();
  text->SetText("Claim");
  label->GetComponent<gui::RectTransform>()->SetSize({text->PreferredWidth(), text->PreferredHeight()});
  StepFrames(1);
  tips.Show(std::vector<std::string>{"Gold ×150", "Whetstone ×2"}, gui::TextAnchor::MiddleCenter);
  StepSeconds(0.5f);
  const Handle<UIHolder> box = UIHub::GetHolders(UIPanelType::Tip_ValsChange).at(0);
  constexpr int kLines = 7;
  const Rect lines = OnScreen(*box->GetObj(kLines)), button = OnScreen(*face);
  EXPECT_TRUE(lines.Intersection(button).IsEmpty())
      << lines.min.y << "-" << lines.max.y << " over " << button.min.y << "-" << button.max.y;
}

TEST(Bubbles, ASpeakerHasOneAtATimeAndClearingFreesTheViews) {
  StartUi();
  AddTableRows("balloon_config", R"([{"id": 1, "content": "Hello", "duration": 2}])");
  Module_Bubble& bubbles = *Module_Bubble::Instance();
  const Handle<SceneObject> root = UIHudText::Instance()->root_Bubble;
  const auto shown = [&] { return std::ranges::count_if(root->ChildList(), &SceneObject::ActiveSelf); };
  const Handle<SceneObject> speaker = SceneObject::Create();
  for (const int id : {1, 1, 404}) bubbles.TurnSpeak(id, speaker);
  StepSeconds(1.8f);
  EXPECT_EQ(shown(), 1);
  StepSeconds(0.7f);
  EXPECT_EQ(shown(), 0);

  bubbles.TurnSpeak(1, speaker);
  EXPECT_EQ(root->ChildCount(), 2);
  bubbles.ClearAll();
  StepSeconds(3);
  EXPECT_EQ(root->ChildCount(), 0);
}

TEST(EfxParticle, OnceHideWaitsToBePlayedAndThenHidesAgain) {
  const Handle<SceneObject> object = SceneObject::Create();
  object->SetActive(false);
  const Handle<ParticleSystem> particles = object->AddComponent<ParticleSystem>();
  const Handle<Efx_Particle> effect = object->AddComponent<Efx_Particle>();
  effect->endTyp = EfxEndTyp::Once_Hide;
  effect->delay = effect->duration = 0.5f;
  effect->Play();
  StepSeconds(0.3f);
  EXPECT_FALSE(particles->IsEmitting());
  StepSeconds(0.4f);
  EXPECT_TRUE(particles->IsEmitting());
  StepSeconds(0.5f);
  EXPECT_FALSE(object->ActiveSelf());
}

// A pooled cell whose panel closes mid-play comes back with its effect hidden, and can play it again.
TEST(EfxParticle, OnceHideCutOffByItsParentClosingIsHiddenWhenItComesBack) {
  const Handle<SceneObject> cell = SceneObject::Create();
  const Handle<SceneObject> object = SceneObject::Create("Effect", cell);
  const Handle<Efx_Particle> effect = object->AddComponent<Efx_Particle>();
  effect->endTyp = EfxEndTyp::Once_Hide;
  effect->duration = 1;
  effect->Play();
  StepSeconds(0.3f);
  cell->SetActive(false);
  EXPECT_FALSE(object->ActiveSelf());
  cell->SetActive(true);
  StepSeconds(2);
  EXPECT_FALSE(object->ActiveSelf());

  effect->Play();
  EXPECT_TRUE(object->ActiveInHierarchy());
  StepSeconds(1.2f);
  EXPECT_FALSE(object->ActiveSelf());
  // Its own end switches it off without counting as a cut.
  cell->SetActive(false);
  cell->SetActive(true);
  effect->Play();
  StepSeconds(0.5f);
  EXPECT_TRUE(object->ActiveInHierarchy());
}

TEST(ProgSimulator, CreepsBehindTheRealProgressAndCompletesAfterIt) {
  ProgSimulator& bar = *SceneObject::Create()->AddComponent<ProgSimulator>();
  std::vector<float> shown;
  int completions = 0;
  bar.SetCompleteCallback([&] { ++completions; });
  bar.SetStart([&](float rate) { shown.push_back(rate); });
  bar.SetMax(1);
  // Two frames gather the interval and the third takes the step.
  StepFrames(6, 0.06f);
  EXPECT_THAT(shown, testing::ElementsAre(testing::FloatEq(0.01f), testing::FloatEq(0.02f)));

  bar.SetMax(0.02f);
  StepFrames(30, 0.06f);
  EXPECT_EQ(shown.size(), 3u);
  bar.SetRealComplete();
  StepSeconds(40);
  EXPECT_FLOAT_EQ(shown.back(), 1);
  EXPECT_EQ(completions, 1);

  bar.isEnable = false;
  bar.SetStart([&](float rate) { shown.push_back(rate); });
  bar.SetMax(0.4f);
  EXPECT_FLOAT_EQ(shown.back(), 0.4f);
  bar.SetRealComplete();
  EXPECT_EQ(completions, 2);
}

TEST(Previews, AnyFigureCanBeProddedAndTurned) {
  StartUi();
  LoadGameContent();
  const Handle<CharacterStage> stage = Module_Asset::LoadModel<CharacterStage>("CharacterStage");
  for (const int id : {1, 2, 3, 201}) {
    ASSERT_TRUE(stage->CreateModelByID(id, UIPreview::CreateTexture({64, 64})));
    for (int click = 0; click < 4; ++click) {
      stage->TriggerAnimation();
      StepSeconds(0.2f);
    }
  }
  const Vec3 facing = stage->actor()->GetTransform().Forward();
  stage->RotateActor(5, true);
  StepFrames(2);
  EXPECT_NE(stage->actor()->GetTransform().Forward(), facing);
  EXPECT_FALSE(stage->CreateModel(7, nullptr));
  EXPECT_FALSE(stage->actor());
}

TEST(Previews, AnEndedStageTakesItsTextureWithIt) {
  StartUi();
  LoadGameContent();
  const Handle<gui::RawImage> image = gui::CreateRect("Figure", {}, {64, 64})->Object().AddComponent<gui::RawImage>();
  const Handle<SceneObject> first = UIPreview::ShowByID(*image, 1, "CharacterStage");
  const std::weak_ptr<Texture> firstTexture = image->GetTexture().Shared();
  const Handle<SceneObject> second = UIPreview::ShowByID(*image, 2, "CharacterStage");
  const std::weak_ptr<Texture> secondTexture = image->GetTexture().Shared();
  first->GetComponent<CharacterStage>()->OnEnd();
  StepFrames(2);
  EXPECT_TRUE(firstTexture.expired());
  EXPECT_FALSE(secondTexture.expired());
  second->GetComponent<CharacterStage>()->OnEnd();
  image->Object().Destroy();
  StepFrames(2);
  EXPECT_TRUE(secondTexture.expired());
}

// Two panels showing figures at once, the potions over the hero's page say, must not film each other's figure.
TEST(Previews, StagesShownAtOnceStandApartAndEachCameraSeesOnlyItsOwnFigure) {
  StartUi();
  LoadGameContent();
  const auto seen = [](const Handle<CharacterStage>& stage, const Handle<CharacterStage>& other) {
    const Vec3 point = stage->ModelCamera()->WorldToViewportPoint(other->actor()->Position() + Vec3{0, 1, 0});
    return point.z > 0 && point.x >= 0 && point.x <= 1 && point.y >= 0 && point.y <= 1;
  };
  std::vector<Handle<CharacterStage>> stages;
  for (const int id : {1, 2}) {
    stages.push_back(Module_Asset::LoadModel<CharacterStage>("CharacterStage"));
    ASSERT_TRUE(stages.back()->CreateModelByID(id, UIPreview::CreateTexture({64, 64})));
  }
  for (const auto& [one, other] : {std::pair(stages[0], stages[1]), std::pair(stages[1], stages[0])}) {
    EXPECT_TRUE(seen(one, one));
    EXPECT_FALSE(seen(one, other));
  }
  // The first one's place is free again for the next.
  const Vec3 firstPlace = stages[0]->GetTransform().Position();
  stages[0]->OnEnd();
  StepFrames(2);
  const Handle<CharacterStage> third = Module_Asset::LoadModel<CharacterStage>("CharacterStage");
  ASSERT_TRUE(third->CreateModelByID(3, UIPreview::CreateTexture({64, 64})));
  EXPECT_EQ(third->GetTransform().Position(), firstPlace);
  EXPECT_TRUE(seen(third, third));
  EXPECT_FALSE(seen(stages[1], third));
}

// A figure's skills hold the figure, so that only recycling it lets it go.
TEST(Previews, AStageTakenDownWithItsFiguresLetsTheirCharactersGo) {
  StartUi();
  LoadGameContent();
  const Handle<CharacterStage> stage = Module_Asset::LoadModel<CharacterStage>("CharacterStage");
  ASSERT_TRUE(stage->CreateModelByID(1, UIPreview::CreateTexture({64, 64})));
  ASSERT_TRUE(stage->AddSideModelByID(2));
  const std::weak_ptr<Character> main = stage->actor()->Chara().Shared();
  const std::weak_ptr<Character> side = stage->Actors().front()->Chara().Shared();
  stage->Object().Destroy();
  StepFrames(2);
  EXPECT_TRUE(main.expired());
  EXPECT_TRUE(side.expired());
}

// Another player's figure, the profile's say, keeps its own clothes when the local player changes gear.
TEST(Previews, OnlyTheLocalPlayersFigureFollowsThePlayersEquipment) {
  StartUi();
  const EnteredPlayer game;
  const Ref<Player> me = game.Me();
  ASSERT_TRUE(me);
  const int listeners = me->OnEquip.Count(), removals = me->OnRemoveEquipment.Count();
  const Ref<Player> rival = PlayerManager::Instance()->Create(1, {.UID = me->PlayerUID() + 1, .Name = "Rival"});
  ASSERT_TRUE(rival);

  const Handle<CharacterStage> theirs = Module_Asset::LoadModel<CharacterStage>("CharacterStage");
  ASSERT_TRUE(theirs->CreateModel(AnyValue(rival), UIPreview::CreateTexture({64, 64})));
  EXPECT_EQ(me->OnEquip.Count(), listeners);
  EXPECT_EQ(me->OnRemoveEquipment.Count(), removals);

  const Handle<CharacterStage> mine = Module_Asset::LoadModel<CharacterStage>("CharacterStage");
  ASSERT_TRUE(mine->CreateModel(AnyValue(me), UIPreview::CreateTexture({64, 64})));
  EXPECT_EQ(me->OnEquip.Count(), listeners + 1);
  EXPECT_EQ(me->OnRemoveEquipment.Count(), removals + 1);

  // Showing another figure on the same stage stops the following; ending it leaves nothing behind.
  ASSERT_TRUE(mine->CreateModel(AnyValue(rival), mine->ModelCamera()->target_texture));
  EXPECT_EQ(me->OnEquip.Count(), listeners);
  ASSERT_TRUE(mine->CreateModel(AnyValue(me), mine->ModelCamera()->target_texture));
  mine->OnEnd();
  theirs->OnEnd();
  EXPECT_EQ(me->OnEquip.Count(), listeners);
  EXPECT_EQ(me->OnRemoveEquipment.Count(), removals);
  rival->Recycle();
}

TEST(Previews, AModelCameraFramesItsRow) {
  StartUi();
  SceneObject::Create()->AddComponent<ConfigLoader2>();
  const Ref<ModelData> row = CD::Get<ModelData>(1);
  ASSERT_EQ(row->AnimData.size(), 5u);
  EXPECT_EQ(row->AnimData[2].KeyFrames, std::vector{12});
  EXPECT_TRUE(row->AnimData[4].KeyFrames.empty());

  EXPECT_EQ(ModelUICamera_New::Create(1)->CameraSize(), row->Scale);
  const Handle<ModelUICamera_New> wide = ModelUICamera_New::Create(-1);
  EXPECT_EQ(wide->GetTransform().Position().y, 1030);
  EXPECT_FLOAT_EQ(wide->GetComponent<Camera>()->orthographic_size, 8.6f);
}

}  // namespace
}  // namespace tavu
