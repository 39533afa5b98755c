#include <gtest/gtest.h>

#include <map>

#include "data/records/records.h"
#include "data/temp_data.h"
#include "engine/core/handle.h"
#include "engine/gui/rect_transform.h"
#include "game/actors/actor_manager.h"
#include "game/character/monster.h"
#include "game/modes/stages/stage_manager.h"
#include "shell/object_pool.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/modes.h"
#include "tests/support/ui/running_ui.h"
#include "ui/events.h"
#include "ui/features/campaign/stages/item_stage_info.h"
#include "ui/features/campaign/stages/pve_main.h"
#include "ui/features/lobby/lobby_scene.h"
#include "ui/framework/panel.h"
#include "ui/widgets/lists/list_base.h"

namespace tavu {
namespace {

using ChapterMap::MarkerPlace;

TEST(ChapterMap, PutsTheSwordOnThePointOrTheStepOfTheCurrentStage) {
  struct Case {
    int current, first;
    MarkerPlace place;
  };
  for (const Case& c : std::initializer_list<Case>{
           {0, 1, {0, 0, true}},     // Before the first fight.
           {1, 1, {0, 0, true}},     // On the chapter's first stage.
           {3, 1, {1, 2, false}},    // On the way to the first boss.
           {5, 1, {1, 0, true}},     // On the first boss.
           {13, 1, {3, 3, false}},   // The third step up to stage 15,
           {15, 1, {3, 0, true}},    // and stage 15 itself.
           {54, 51, {1, 3, false}},  // The second chapter counts from its own start.
           {56, 51, {2, 1, false}},
           {100, 51, {10, 0, true}},
       }) {
    EXPECT_EQ(ChapterMap::PlaceMarker(c.current, c.first), c.place) << c.current;
  }
}

TEST(ChapterMap, ScrollsToTheStartTheSwordOrTheEnd) {
  constexpr float kPicture = 1920, kView = 1000, kSword = -900;
  for (const auto& [progress, y] : {std::pair(60, kPicture - kView),
                                    {76, kPicture - kView},
                                    {78, -0.5f * kView - kSword + 50},
                                    {79, -0.5f * kView - kSword + 50},
                                    {80, 0.0f},
                                    {100, 0.0f}}) {
    EXPECT_EQ(ChapterMap::ScrollFor(progress, 51, 50, kPicture, kView, kSword), y) << progress;
  }
}

TEST(ChapterMap, FitsThePictureToThePointsItShows) {
  using ChapterMap::PictureFit;
  struct Case {
    int shown;
    float view;
    PictureFit fit;
  };
  // All eleven keep the drawn picture; five spread up a phone's or a tall screen's view; eleven's worth of room, or
  // a view too short, keep the drawn rise.
  for (const Case& c : {Case{11, 1000, {1920, 160}}, Case{5, 1000, {1000, 182.5f}}, Case{5, 1290, {1290, 255}},
                        Case{5, 400, {910, 160}}, Case{10, 1000, {1710, 160}}}) {
    EXPECT_EQ(ChapterMap::FitPicture(c.shown, 11, c.view), c.fit) << c.shown << " in " << c.view;
  }
  // The first point keeps its room over the foot, and the last shown its room under the top.
  const PictureFit phone = ChapterMap::FitPicture(5, 11, 1000);
  EXPECT_EQ(phone.PointY(0), 120 - 1000);
  EXPECT_EQ(phone.PointY(4), -150);
  EXPECT_EQ(ChapterMap::FitPicture(11, 11, 1000).PointY(10), -200);
}

TEST(ChapterMap, AStageCellAddsItsTechBonusCutToAWholeNumber) {
  for (const auto& [figure, percent, text] : {std::tuple(42, std::optional(10.0f), "42(+4)"),
                                              {100, std::optional(29.0f), "100(+29)"},  // Not 28.999...
                                              {7, std::optional(10.0f), "7(+0)"},
                                              {33, std::optional<float>(), "33"}}) {
    EXPECT_EQ(StageCell::WithBonus(figure, percent), text) << figure;
  }
}

class ChapterMapInPlay : public ModeTest {
 protected:
  void SetUp() override {
    StartUi();
    Play(ReachTheMaze);
  }

  struct Lessons : Tracked {
    void Start() { ++starts; }
    int starts = 0;
  };

  static void OpenAndClose() {
    UIHub::GetBinder(OpenPanel(UIPanelType::PVEMain).insID)->OnBtnClose();
    StepFrames(2);
  }
};

TEST_F(ChapterMapInPlay, ClosedOnTheBattleTabItGoesOnWithTheMazeLessons) {
  Lessons lessons;
  UINotifyMgr::Register(&lessons, &Lessons::Start, Events::StartMazeGuideInBattleMain);
  OpenAndClose();
  EXPECT_EQ(lessons.starts, 0) << "in the campaign";
  ASSERT_TRUE(Enter(GameModeType::MazeAdventure, 801));
  OpenAndClose();
  EXPECT_EQ(lessons.starts, 1);
  UIScene_Lobby::Instance().bottomMenu = UIEnum_MainMenu::Major;
  OpenAndClose();
  EXPECT_EQ(lessons.starts, 1) << "in the town";
  UINotifyMgr::Remove(&lessons, &Lessons::Start);
}

// The left bar's hints and the power lesson wait for the battle to be the topmost panel again.
TEST_F(ChapterMapInPlay, OnceClosedItsSwordIsNoTopmostPanel) {
  const UIPanelType before = UIHub::GetHolderToppest();
  const int map = OpenPanel(UIPanelType::PVEMain).insID;
  StepFrames(2);
  ASSERT_FALSE(UIHub::GetHolders(UIPanelType::ItemMapPVESword).empty());
  UIHub::GetBinder(map)->OnBtnClose();
  StepFrames(2);
  EXPECT_EQ(UIHub::GetHolderToppest(), before);
}

// Pooled bodies hold themselves through their parts, so one never given back outlives the game.
TEST_F(ChapterMapInPlay, AStageEntryAndItsBossDetailsGiveBackTheBossTheyRead) {
  constexpr int kBossStage = 5;
  // The battle goes on meanwhile: its fighters are in the field.
  const auto offTheField = [] {
    const CharacterList field = ActorManager::Instance().AllCharacters();
    return std::ranges::count_if(ObjectPool<Monster>::Instance().UsingObjects(), [&](const auto& body) {
      return !body->IsInPool() && std::ranges::count(field, body) == 0;
    });
  };
  PoolManager::DebugObjectPool = true;
  TD::val.Set("SinglePlayerStage_StageLevel", kBossStage);
  const int entry = OpenPanel(UIPanelType::LevelInfo).insID;
  TD::obj.Set("BossId_LevelInfo", StageManager::CreateStage(StageType::SingleplayStage, 0, kBossStage));
  const int details = OpenPanel(UIPanelType::BossInfo).insID;
  StepFrames(2);
  EXPECT_EQ(offTheField(), 0);
  PoolManager::DebugObjectPool = false;
  UIHub::CloseUI(details);
  UIHub::CloseUI(entry);
}

/// Stands in for a chapter's card on the overview and counts the chapters it is handed.
class CountedChapter final : public UIBinder {
 public:
  using UIBinder::OnStart;
  void OnStart(const AnyValue& chapter) override { ++handed[chapter.As<int>()]; }
  static inline std::map<int, int> handed;
};

// The overview fitted its map to its view by filling its list again, which handed the map and every card their
// values a second time, the cards building anew.
TEST_F(ChapterMapInPlay, TheOverviewFitsItsMapToItsViewHandingEachCardItsChapterOnce) {
  StandInPanels stands;
  stands.Put<CountedChapter>(UIPanelType::ItemChapter);
  CountedChapter::handed.clear();
  OpenPanel(UIPanelType::PVEBigMain);
  StepFrames(10);
  ASSERT_GE(CountedChapter::handed.size(), 2U) << "the chapters opened and the next";
  for (const auto& [chapter, times] : CountedChapter::handed) EXPECT_EQ(times, 1) << "chapter " << chapter;
  // As tall as its view, the map leaves the list nothing to scroll.
  const auto maps = UIHub::GetHolders(UIPanelType::ItemPVEMap);
  ASSERT_EQ(maps.size(), 1U);
  const Handle<ListBase> list = maps.front()->Object().Parent()->GetComponent<ListBase>();
  ASSERT_TRUE(list);
  EXPECT_NEAR(gui::RectTransform::Of(maps.front()->Object())->Height(), list->RoomBeyondLines(1, 0), 0.5f);
  EXPECT_NEAR(list->rt().Height(), list->RoomBeyondLines(1, 0), 0.5f);
}

/// A player in the second chapter, whose first stage is 51, on the map of it.
class ChapterMapSword : public ModeTest {
 protected:
  void Open(int number) {
    StartUi();
    Play([number](server::Player me) {
      me.SetLevel(30);
      me.Info().stage = 102000 + number;
      me.Info().progress = 50 + number;
      me.One<character_statistic_info>().stage_progress = 50 + number;
    });
    OpenPanel(UIPanelType::PVEMain);
    StepFrames(10);
  }

  /// The corner of an object's box, in the canvas's units: 0 bottom left, 1 top left, 2 top right.
  static Vec2 Corner(const SceneObject& object, int corner) {
    const gui::RectTransform& rect = *gui::RectTransform::Of(object);
    const float units = rect.GetTransform().WorldScale().y;
    const Vec3 at = rect.WorldCorners()[corner] / units;
    return {at.x, at.y};
  }
  static Vec2 Middle(const SceneObject& object) { return (Corner(object, 0) + Corner(object, 2)) / 2.0f; }

  /// The shown object of that name under another: a stage point ("Pos1") of the chapter's picture, or its step.
  static const SceneObject& Shown(std::string_view name, const SceneObject* under = nullptr) {
    const auto pictures = UIHub::GetHolders(UIPanelType::ItemPVECharpter);
    if (!under && pictures.empty()) throw std::runtime_error("no chapter picture");
    for (const auto& rect :
         (under ? *under : pictures.front()->Object()).GetComponentsInChildren<gui::RectTransform>()) {
      if (rect->Object().Name() == name) return rect->Object();
    }
    throw std::runtime_error("no " + std::string(name) + " shown");
  }
  /// The sword's foot: the corner of its box by which its tip stands.
  static Vec2 SwordFoot() {
    const auto swords = UIHub::GetHolders(UIPanelType::ItemMapPVESword);
    if (swords.empty()) throw std::runtime_error("no sword");
    return Corner(swords.front()->Object(), 0);
  }
};

// It stood 55 units over the card with nothing between, left of the trail, and over a step it stood by the stage two
// ahead.
TEST_F(ChapterMapSword, StandsOnTheTopEdgeOfTheCurrentStagesCard) {
  Open(5);
  const SceneObject& card = Shown("Pos1");
  const Vec2 foot = SwordFoot();
  EXPECT_NEAR(foot.x, Middle(card).x, 4);
  const float top = Corner(card, 1).y;
  EXPECT_LT(foot.y, top);
  EXPECT_GT(foot.y, top - 20) << "into the card's name";
}

TEST_F(ChapterMapSword, StandsJustOverTheDotOfAStageBetweenTwoCards) {
  Open(3);
  const Vec2 dot = Middle(Shown("Img_stagepoint2", &Shown("Pos1")));
  const Vec2 foot = SwordFoot();
  EXPECT_NEAR(foot.x, dot.x, 4);
  EXPECT_GE(foot.y, dot.y);
  EXPECT_LT(foot.y, dot.y + 8) << "over the next stage's dot";
}

}  // namespace
}  // namespace tavu
