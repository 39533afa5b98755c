#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/core/ref.h"
#include "engine/core/time.h"
#include "engine/gui/button.h"
#include "engine/gui/canvas.h"
#include "engine/gui/group.h"
#include "engine/gui/image.h"
#include "engine/gui/rect_transform.h"
#include "engine/gui/sprite.h"
#include "engine/gui/text.h"
#include "protocol/requests.h"
#include "tests/support/data/stores.h"
#include "tests/support/engine/frames.h"
#include "tests/support/server/live_server.h"
#include "tests/support/ui/covered_screen.h"
#include "tests/support/ui/running_ui.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/features/common/root/loading.h"
#include "ui/framework/ui_asset.h"
#include "ui/framework/ui_scene.h"
#include "ui/modules/guide/guide_views.h"
#include "ui/modules/guide/module_guide.h"
#include "ui/modules/hud/damage_text.h"
#include "ui/modules/hud/hud_action.h"
#include "ui/modules/hud/hud_text.h"
#include "ui/modules/hud/notice_board.h"
#include "ui/modules/hud/notice_places.h"
#include "ui/modules/hud/vals_change_tip.h"
#include "ui/widgets/ui_prog_bar.h"

namespace tavu {
namespace {

class CommonDialogs : public testing::Test {
 protected:
  void SetUp() override {
    StartUi();
    LoadContentTables();
    UIHudText_ValsChangeTip::Instance().isEnable = true;
  }
  static UIHolder& View(UIPanelType type) { return *UIHub::GetHolders(type).at(0); }
  /// A one-line tip over a title of the town's, both shown.
  static gui::Text& TownTitleUnderATip() {
    UIHudText_ValsChangeTip::Instance().Show("Done! It is in your bag.");
    SceneObject& titles = *UIHudText::Instance()->root_MainTownTitle;
    titles.SetActive(true);
    const auto title = gui::CreateRect("Title", &titles, Vec2(0));
    gui::Text& text = *title->Object().AddComponent<gui::Text>();
    text.SetText("Sky Tower");
    title->SetSize({text.PreferredWidth(), text.PreferredHeight()});
    StepFrames(2);
    return text;
  }
  static void Wait(float seconds) {
    for (const float end = Time::RealNow() + seconds; Time::RealNow() < end;) StepFrames();
  }
  /// A window over the town, as the page is without its backdrop.
  static UIHolder& BareWindow() {
    UIHolder& page = OpenPanel(UIPanelType::Test);
    for (SceneObject* child : page.Object().ChildList()) child->SetActive(false);
    page.Object().GetComponent<gui::Image>()->SetEnabled(false);
    return page;
  }
};

TEST_F(CommonDialogs, TheCodeChoosesBetweenTipAndNotice) {
  BindReply({{"error_code", R"({"code": 1, "desc": "No."})"}});
  for (const auto& [code, isTip] : {std::pair(1000, false), {1001, true}, {1999, true}, {2000, false}}) {
    UIHub::ClearSceneAll();
    UIFeatureCommon::ShowErrorCode(code);
    EXPECT_EQ(UIHub::IsOpen(UIPanelType::Tip_StrsChange), isTip) << code;
    EXPECT_NE(UIHub::IsOpen(UIPanelType::CheckDialog_Notify), isTip) << code;
  }
}

TEST_F(CommonDialogs, AnyCurrencyIsComparedWithWhatIsOwned) {
  constexpr int kMazeSteps = 7;
  BindReply({{"character_info", R"({"id": 1})"}, {"character_maze_info", R"({"id": 1, "maze_move": 5})"}});
  EXPECT_TRUE(UIFeatureCommon::CheckCostMoneyEnough(kMazeSteps, 5, false));
  EXPECT_FALSE(UIHub::IsOpen(UIPanelType::CheckDialog_Warning));
  EXPECT_FALSE(UIFeatureCommon::CheckCostMoneyEnough(kMazeSteps, 6, false));
  EXPECT_TRUE(UIHub::IsOpen(UIPanelType::CheckDialog_Warning));
}

TEST_F(CommonDialogs, AFailedLoadClaimsNoSuccessAndGoesNowhere) {
  UIFeatureLoading::LoadingMapResource(0.01f);
  StepFrames(2);
  UIFeatureLoading::DownloadAssetBundleComplete(false);
  EXPECT_EQ(TextOf(View(UIPanelType::Loading), 1), "Loading...");
  const int scene = UIScene::curSceneID();
  UIFeatureLoading::CancelLoading();
  Wait(3);
  EXPECT_FALSE(UIHub::IsOpen(UIPanelType::Loading));
  EXPECT_EQ(UIScene::curSceneID(), scene);
}

TEST_F(CommonDialogs, TheLowerNoticeMovesUpWhenTheUpperEnds) {
  const auto board = UIHudText_CacheTwo::Instance();
  const auto lines = board->GetComponentsInChildren<HudNotifyer>(Inactive::Include);
  for (const char* text : {"one", "two", "three"}) board->Show(text);
  EXPECT_TRUE(lines[0]->isComplete());
  board->SetEnable(true);
  Wait(3.5f);
  EXPECT_EQ(lines[0]->msg(), "two");
  EXPECT_EQ(lines[1]->msg(), "three");
  EXPECT_FALSE(lines[1]->isComplete());
  EXPECT_GT(NoticePlaces::OnScreen(lines[0]->Object()).min.y, NoticePlaces::OnScreen(lines[1]->Object()).max.y);
}

TEST_F(CommonDialogs, NoticesAndTipsKeepClearOfAPagesTitleTabsAndButtonsAndOfEachOther) {
  const auto board = UIHudText_CacheTwo::Instance();
  board->SetEnable(true);
  const auto lines = board->GetComponentsInChildren<HudNotifyer>(Inactive::Include);
  board->Show("Unlocked: Sky Tower!");
  StepFrames(2);
  const Rect alone = NoticePlaces::OnScreen(lines.at(0)->Object());
  UIHolder& page = OpenPanel(UIPanelType::Test);
  // The title band, the card and the tabs beneath it, and the row of buttons: what a page writes outside its lists.
  std::vector<Rect> written;
  for (const char* name : {"TitleBar", "Btn_Test", "Btn_Guide", "Btn_Refresh"}) {
    written.push_back(NoticePlaces::OnScreen(*page.Object().FindInTree(name)));
  }
  for (const int slot : {1, 2, 7}) written.push_back(NoticePlaces::OnScreen(*page.GetObj(slot)));
  board->Show("Unlocked: Market!");
  const TipPairs levelUp(6, {"Health", "+630"}), powerDown{{"Power", "-64"}, {"Attack", "-17"}, {"Damage", "-17"}};
  for (const bool titled : {true, false}) {
    SCOPED_TRACE(titled ? "the level-up's box" : "a power change's box");
    UIHudText_ValsChangeTip& tips = UIHudText_ValsChangeTip::Instance();
    if (titled) {
      tips.Show(levelUp, "Font_City_RWSJ", 1);
    } else {
      tips.Show(powerDown);
    }
    tips.Show("Done! It is in your bag.");
    StepFrames(3);
    std::vector<Rect> notices;
    for (const auto& line : lines) notices.push_back(NoticePlaces::OnScreen(line->Object()));
    const UIHolder& box = View(UIPanelType::Tip_ValsChange);
    notices.push_back(NoticePlaces::OnScreen(*box.GetObj(titled ? 1 : 5)));
    notices.push_back(NoticePlaces::OnScreen(*View(UIPanelType::Tip_StrsChange).GetObj(1)));
    for (std::size_t i = 0; i < notices.size(); ++i) {
      for (const Rect& text : written) EXPECT_TRUE(notices[i].Intersection(text).IsEmpty()) << "notice " << i;
      for (std::size_t j = i + 1; j < notices.size(); ++j) {
        EXPECT_TRUE(notices[i].Intersection(notices[j]).IsEmpty()) << "notices " << i << " and " << j;
      }
    }
  }
  UIHub::CloseUI(UIPanelType::Test);
  UIHub::CloseUI(UIPanelType::Tip_ValsChange);
  UIHub::CloseUI(UIPanelType::Tip_StrsChange);
  Wait(0.5f);
  EXPECT_EQ(NoticePlaces::OnScreen(lines.at(0)->Object()).max.y, alone.max.y);
}

// On a bar as narrow as the phone's, the hero's experience and health bars stand in the top bar's foot, where the
// unlock lines rest. Here a window's ribbon lies right below the bar, and rows of words beneath it leave room for one
// line between them, not for two: the lines keep off both bars and the ribbon, apart, the upper still above the lower.
TEST_F(CommonDialogs, TheUnlockLinesKeepOffTheHerosBarsAndARibbonRightBelowThem) {
  UIHolder& top = OpenTopBar();
  std::vector<Rect> bars;
  for (const auto& bar : top.Object().GetComponentsInChildren<UIProgBar>()) {
    bars.push_back(NoticePlaces::OnScreen(bar->Object()));
  }
  ASSERT_EQ(bars.size(), 2u) << "the health bar, and the experience bar on the hero's card";
  UIHolder& page = BareWindow();
  const auto put = [&](gui::RectTransform& rect, Vec2 center) {
    rect.SetAnchoredPosition(rect.AnchoredPosition() + center - NoticePlaces::OnScreen(rect.Object()).Center());
  };
  const Rect screen = NoticePlaces::Read().area;
  const float foot = NoticePlaces::OnScreen(*top.Object().FindInTree("Bar")).min.y;
  const auto band = gui::CreateRect("Ribbon", &page.Object(), Vec2(440, 60));
  band->Object().AddComponent<gui::Image>()->SetSprite(gui::FindSprite("ribbon"));
  put(*band, {0, foot - 34});
  const Rect ribbon = NoticePlaces::OnScreen(band->Object());
  for (float y = ribbon.min.y - 30; y > screen.min.y + 20; y -= 90) {
    const auto row = gui::CreateRect("Row", &page.Object());
    gui::Text& text = *row->Object().AddComponent<gui::Text>();
    text.SetText("A row of words across the window");
    row->SetSize({text.PreferredWidth(), text.PreferredHeight()});
    put(*row, {0, y});
  }
  const auto board = UIHudText_CacheTwo::Instance();
  board->SetEnable(true);
  const auto lines = board->GetComponentsInChildren<HudNotifyer>(Inactive::Include);
  board->Show("Unlocked: Forge!");
  board->Show("Unlocked: Melting!");
  StepFrames(3);
  std::vector<Rect> shown;
  for (const auto& line : lines) {
    ASSERT_TRUE(line->Object().ActiveInHierarchy());
    shown.push_back(NoticePlaces::OnScreen(line->Object()));
    for (const Rect& bar : bars) EXPECT_TRUE(shown.back().Intersection(bar).IsEmpty()) << line->msg();
    EXPECT_TRUE(shown.back().Intersection(ribbon).IsEmpty()) << line->msg();
  }
  EXPECT_GT(shown.at(0).min.y, shown.at(1).max.y);
  UIHub::CloseUI(UIPanelType::Test);
  UIHub::CloseUI(UIPanelType::CommonTop);
}

// At a line's turn the lower line moves up where the upper stood; where it no longer fits there, as a longer line
// between two pictures that left room for a shorter one, the lines stand where they would stand shown anew, placed from
// where they rest. Where the upper stood was tried ahead, in a frame of its own, so the turn's frame places them once.
TEST_F(CommonDialogs, AtALinesTurnTheLinesThatDontFitWhereTheUpperStoodStandWhereTheyWouldShownAnew) {
  UIHolder& page = BareWindow();
  const auto board = UIHudText_CacheTwo::Instance();
  board->SetEnable(true);
  const auto lines = board->GetComponentsInChildren<HudNotifyer>(Inactive::Include);
  const auto shown = [&] {
    std::vector<Rect> rects;
    for (const auto& line : lines) rects.push_back(NoticePlaces::OnScreen(line->Object()));
    return rects;
  };
  const auto put = [&](Vec2 center, Vec2 size, bool words) {
    const auto rect = gui::CreateRect("Put", &page.Object(), size);
    if (words) {
      rect->Object().AddComponent<gui::Text>()->SetText("Word");
    } else {
      rect->Object().AddComponent<gui::Image>()->SetSprite(gui::FindSprite("Story_TitleScroll"));
    }
    rect->SetAnchoredPosition(rect->AnchoredPosition() + center - NoticePlaces::OnScreen(rect->Object()).Center());
    return NoticePlaces::OnScreen(rect->Object());
  };
  const std::string longer = "Unlocked: The Guild's Great Hall of Banners!";
  board->Show("Unlocked: Inn!");
  board->Show("Unlocked: Gym!");
  StepFrames(3);
  // A word where they rest moves them; then a picture on each side of the short lines, on the height of both.
  const Rect rest = shown().at(0);
  std::vector<Rect> covers{put(rest.Center(), {rest.Width(), 20}, true)};
  StepFrames(3);
  const std::vector<Rect> moved = shown();
  ASSERT_NE(moved.at(0), rest);
  for (const float side : {-1.f, 1.f}) {
    const Vec2 at{moved.at(0).Center().x + side * (moved.at(0).Width() / 2 + 80),
                  (moved.at(0).max.y + moved.at(1).min.y) / 2};
    covers.push_back(put(at, {120, moved.at(0).max.y - moved.at(1).min.y}, false));
  }
  StepFrames(3);
  ASSERT_EQ(shown(), moved) << "the short lines stand between the pictures";
  board->Show(longer);
  const std::uint64_t ahead = board->TurnsPlacedAhead();
  ASSERT_TRUE(StepUntil([&] { return lines.at(0)->msg() == "Unlocked: Gym!"; }, 5));
  // Its first placing, where the upper stood, was found in a quiet frame before it.
  EXPECT_EQ(board->TurnsPlacedAhead(), ahead + 1);
  StepFrames(2);
  ASSERT_EQ(lines.at(1)->msg(), longer);
  const std::vector<Rect> turned = shown();
  for (const Rect& line : turned) {
    for (const Rect& each : covers) EXPECT_TRUE(line.Intersection(each).IsEmpty());
  }
  board->ClearAll();
  // A word far below, which the board reads as a change: they are placed anew.
  const Rect area = NoticePlaces::Read().area;
  put({area.Center().x, area.min.y + 40}, {120, 20}, true);
  StepFrames(2);
  board->Show("Unlocked: Gym!");
  board->Show(longer);
  StepFrames(3);
  EXPECT_EQ(turned, shown());
  UIHub::CloseUI(UIPanelType::Test);
}

// A value bar in a window, as the wish bar, is read as the window's words are: the unlock line moves off one that
// comes where it stands.
TEST_F(CommonDialogs, TheUnlockLinesKeepOffAWindowsValueBar) {
  UIHolder& page = BareWindow();
  const auto board = UIHudText_CacheTwo::Instance();
  board->SetEnable(true);
  board->Show("Unlocked: Forge!");
  StepFrames(3);
  const SceneObject& line = board->GetComponentsInChildren<HudNotifyer>(Inactive::Include).at(0)->Object();
  const Rect rest = NoticePlaces::OnScreen(line);
  const auto gauge = gui::CreateRect("Gauge", &page.Object(), Vec2(600, 22));
  gauge->Object().AddComponent<UIProgBar>();
  gauge->SetAnchoredPosition(gauge->AnchoredPosition() + rest.Center() -
                             NoticePlaces::OnScreen(gauge->Object()).Center());
  StepFrames(3);
  const Rect bar = NoticePlaces::OnScreen(gauge->Object());
  ASSERT_FALSE(bar.Intersection(rest).IsEmpty());
  EXPECT_TRUE(NoticePlaces::OnScreen(line).Intersection(bar).IsEmpty());
  UIHub::CloseUI(UIPanelType::Test);
}

// The lines are placed again once the screen or where they rest has changed, not at each frame: neither while they
// stand moved off a window's words, where their rest, read back from where they stand, rounds a little differently
// from one frame to the next (the board off the canvas's whole units shows it), nor for a change that leaves what
// they keep off as it was, as a word's colour.
TEST_F(CommonDialogs, TheLinesArePlacedAgainOnlyOnceWhatTheyKeepOffChanges) {
  UIHolder& page = BareWindow();
  const auto board = UIHudText_CacheTwo::Instance();
  board->SetEnable(true);
  const auto lines = board->GetComponentsInChildren<HudNotifyer>(Inactive::Include);
  gui::RectTransform& boardRect = *board->GetComponent<gui::RectTransform>();
  boardRect.SetAnchoredPosition(boardRect.AnchoredPosition() + Vec2(0.37f, 0.61f));
  board->Show("Unlocked: Guild!");
  board->Show("Unlocked: Arena!");
  StepFrames(3);
  const Rect rest = NoticePlaces::OnScreen(lines.at(0)->Object());
  const auto row = gui::CreateRect("Row", &page.Object());
  gui::Text& words = *row->Object().AddComponent<gui::Text>();
  words.SetText("Hold a tech to see what it does; tap it to unlock or raise it.");
  row->SetSize({words.PreferredWidth(), words.PreferredHeight()});
  row->SetAnchoredPosition(row->AnchoredPosition() + Vec2(0.3f, rest.Center().y + 7.7f) -
                           NoticePlaces::OnScreen(row->Object()).Center());
  StepFrames(3);
  const Rect moved = NoticePlaces::OnScreen(lines.at(0)->Object());
  ASSERT_TRUE(moved.Intersection(NoticePlaces::OnScreen(row->Object())).IsEmpty());
  ASSERT_NE(moved, rest);
  const std::uint64_t placed = board->Placings();
  for (int frame = 0; frame < 30; ++frame) {
    words.SetColor(frame % 2 == 0 ? Color{1, 0.8f, 0.3f, 1} : Color{1, 1, 1, 1});
    StepFrames(1);
  }
  EXPECT_EQ(board->Placings(), placed);
  EXPECT_EQ(NoticePlaces::OnScreen(lines.at(0)->Object()), moved);
  // What they keep off moves: they are placed once for it.
  row->SetAnchoredPosition(row->AnchoredPosition() + Vec2(0, -40));
  StepFrames(3);
  EXPECT_EQ(board->Placings(), placed + 1);
  UIHub::CloseUI(UIPanelType::Test);
}

// The screen is read once and kept while nothing on it changes: each kind of change below must be seen at the next
// frame, both ways.
TEST_F(CommonDialogs, ATipMovesClearOfWhatComesUnderItAndBackOnceItGoes) {
  UIHudText_ValsChangeTip::Instance().Show("Done! It is in your bag.");
  StepFrames(3);
  const SceneObject& strip = *View(UIPanelType::Tip_StrsChange).GetObj(1);
  const Rect rest = NoticePlaces::OnScreen(strip);
  SceneObject& root = UIAsset::Instance()->Object();
  const auto probe = gui::CreateRect("Probe", &root, Vec2(0));
  gui::Text& text = *probe->Object().AddComponent<gui::Text>();
  text.SetText("Sample name");
  probe->SetSize({text.PreferredWidth(), text.PreferredHeight()});
  const Vec2 under = probe->AnchoredPosition() + rest.Center() - NoticePlaces::OnScreen(probe->Object()).Center();
  gui::CanvasGroup& group = *probe->Object().AddComponent<gui::CanvasGroup>();
  const struct {
    const char* what;
    std::function<void(bool)> put;
  } changes[] = {
      {"moved", [&](bool there) { probe->SetAnchoredPosition(there ? under : under + Vec2(0, 400)); }},
      {"shown", [&](bool there) { probe->Object().SetActive(there); }},
      {"written", [&](bool there) { text.SetText(there ? "Sample name" : ""); }},
      {"coloured", [&](bool there) { text.SetAlpha(there ? 1 : 0); }},
      {"faded in", [&](bool there) { group.SetAlpha(there ? 1 : 0); }},
      {"enabled", [&](bool there) { text.SetEnabled(there); }},
  };
  for (const auto& change : changes) {
    SCOPED_TRACE(change.what);
    for (const auto& other : changes) other.put(&other == &change ? false : true);
    StepFrames(2);
    EXPECT_EQ(NoticePlaces::OnScreen(strip), rest);
    EXPECT_EQ(NoticePlaces::MovedOf(strip), Vec2(0));
    change.put(true);
    StepFrames(1);
    EXPECT_TRUE(NoticePlaces::OnScreen(strip).Intersection(NoticePlaces::OnScreen(probe->Object())).IsEmpty());
    const Vec2 moved = NoticePlaces::OnScreen(strip).min - rest.min;
    ASSERT_TRUE(NoticePlaces::MovedOf(strip));
    EXPECT_LT(glm::distance(*NoticePlaces::MovedOf(strip), moved), 0.01f) << "moved " << moved.x << ", " << moved.y;
    change.put(false);
    StepFrames(1);
    EXPECT_EQ(NoticePlaces::OnScreen(strip), rest);
    EXPECT_EQ(NoticePlaces::Read().writing, NoticePlaces::ReadAfresh().writing);
  }
  probe->Object().Destroy();
}

// What is kept is what a whole read finds, at each frame: while a town's title moves (read again alone), while a page
// opens over it and hides it, and as the title is shown, hidden and sent behind the other labels.
// A lesson's box and the face over its edge are read whole, as a notice: a tip resting on the face moves off both,
// though nothing of them but the lesson's words was read before.
TEST_F(CommonDialogs, ATipKeepsOffALessonsBoxAndFace) {
  GuideDesc& desc = *Module_Guide::Instance()->DescDialog();
  desc.SetInfo("Tap the tower.", 0, Vec2(0), "", "");
  desc.Object().SetActive(true);
  StepFrames(2);
  const Rect box = NoticePlaces::OnScreen(desc.Object());
  const Rect face = NoticePlaces::OnScreen(*desc.Object().FindChild("Face"));
  ASSERT_FALSE(box.IsEmpty());
  ASSERT_FALSE(face.IsEmpty());
  const Rect rest{face.Center() - Vec2(60, 20), face.Center() + Vec2(60, 20)};
  const NoticePlaces::Screen screen = NoticePlaces::ReadAfresh();
  const Vec2 by = NoticePlaces::Place(rest, screen, {});
  const Rect placed{rest.min + by, rest.max + by};
  EXPECT_TRUE(placed.Intersection(box).IsEmpty()) << by.x << ", " << by.y;
  EXPECT_TRUE(placed.Intersection(face).IsEmpty()) << by.x << ", " << by.y;
  desc.Object().SetActive(false);
}

TEST_F(CommonDialogs, TheKeptReadingOfTheScreenIsWhatAWholeReadFinds) {
  gui::Text& text = TownTitleUnderATip();
  const Handle<gui::RectTransform> title = &text.GetRect();
  SceneObject& titles = *UIHudText::Instance()->root_MainTownTitle;
  const std::uint64_t quiet = NoticePlaces::Read().version;
  StepFrames(2);
  EXPECT_EQ(NoticePlaces::Read().version, quiet) << "read again with nothing changed";
  Handle<SceneObject> cover;
  const struct {
    const char* what;
    std::function<void()> change;
  } steps[] = {
      {"moved", [&] { title->SetAnchoredPosition({200, 600}); }},
      {"moved again", [&] { title->SetAnchoredPosition({360, 1180}); }},
      {"renamed", [&] { text.SetText("Market"); }},
      {"covered",
       [&] {
         UIHolder& page = OpenPanel(UIPanelType::Test);
         const auto backdrop = gui::CreateRect("Backdrop", &page.Object());
         backdrop->Stretch();
         backdrop->Object().AddComponent<gui::Image>();
         cover = &backdrop->Object();
       }},
      {"moved under the page", [&] { title->SetAnchoredPosition({300, 640}); }},
      {"uncovered", [&] { cover->SetActive(false); }},
      {"sent behind", [&] { titles.SetAsLastSibling(); }},
      {"hidden", [&] { titles.SetActive(false); }},
      {"moved while hidden", [&] { title->SetAnchoredPosition({100, 300}); }},
      {"shown", [&] { titles.SetActive(true); }},
      {"closed", [&] { UIHub::CloseUI(UIPanelType::Test); }},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    StepFrames(1);
    EXPECT_EQ(NoticePlaces::Read().writing, NoticePlaces::ReadAfresh().writing);
  }
  title->Object().Destroy();
}

// A canvas within the screen's is drawn by its own order: a backdrop on one beneath the screen's hides nothing of it,
// one over it hides all.
TEST_F(CommonDialogs, ACanvasWithinTheScreensIsReadInItsOwnOrder) {
  UIHolder& page = OpenPanel(UIPanelType::Test);
  const auto label = gui::CreateRect("Label", &page.Object(), Vec2(0));
  gui::Text& text = *label->Object().AddComponent<gui::Text>();
  text.SetText("Sky Tower");
  label->SetSize({text.PreferredWidth(), text.PreferredHeight()});
  const auto layer = gui::CreateRect("Layer", &page.Object());
  layer->Stretch();
  gui::Canvas& canvas = *layer->Object().AddComponent<gui::Canvas>();
  const auto backdrop = gui::CreateRect("Backdrop", &layer->Object());
  backdrop->Stretch();
  backdrop->Object().AddComponent<gui::Image>();
  for (const auto& [order, read] : {std::pair(-1, true), std::pair(1, false)}) {
    canvas.sorting_order = order;
    StepFrames(1);
    const Rect at = NoticePlaces::OnScreen(label->Object());
    const auto over = [&](const NoticePlaces::Writing& writing) { return !writing.ink.Intersection(at).IsEmpty(); };
    EXPECT_EQ(std::ranges::any_of(NoticePlaces::ReadAfresh().writing, over), read) << order;
  }
  UIHub::CloseUI(UIPanelType::Test);
}

// A window's room yields its own pictures to a notice, whatever it is tagged; a card's face only in a room over buttons
// and what holds no words in a list's row, as its red dot, only in a room over rows; all of them still weigh as
// yielded; never words, the row's as little as those outside the list, nor another window's picture drawn within the
// room.
TEST_F(CommonDialogs, ARoomYieldsOnlyWhatItsTagLetsOfItsOwnWindow) {
  UIHolder& page = OpenPanel(UIPanelType::Test);
  const auto add = [](const char* name, SceneObject* parent, Vec2 size, Vec2 at) {
    const auto rect = gui::CreateRect(name, parent, size);
    rect->SetAnchoredPosition(at);
    return rect;
  };
  const auto picture = [&](const char* name, SceneObject* parent, Vec2 at) {
    const auto rect = add(name, parent, Vec2(64), at);
    const auto sprite = MakeRef<gui::Sprite>();
    sprite->name = name;
    rect->Object().AddComponent<gui::Image>()->SetSprite(sprite);
    return rect;
  };
  const auto words = [&](const char* name, SceneObject* parent, Vec2 at) {
    const auto rect = add(name, parent, Vec2(0), at);
    gui::Text& text = *rect->Object().AddComponent<gui::Text>();
    text.SetText(name);
    rect->SetSize({text.PreferredWidth(), text.PreferredHeight()});
    return rect;
  };
  const auto room = add("Room", &page.Object(), Vec2(600, 600), Vec2(0));
  const auto card = add("Card", &room->Object(), Vec2(200, 260), Vec2(-150, 100));
  card->Object().AddComponent<gui::Button>();
  const auto name = words("Ember Fox", &card->Object(), Vec2(0));
  const auto own = picture("FoxPortrait", &room->Object(), Vec2(150, 150));
  const auto list = add("List", &room->Object(), Vec2(500, 120), Vec2(0, -200));
  list->Object().AddComponent<gui::Mask>();
  const auto row = words("Rank 4 Mira", &list->Object(), Vec2(0));
  const auto dot = add("Dot", &list->Object(), Vec2(30), Vec2(200, 0));
  dot->Object().AddComponent<gui::Image>()->SetSprite(gui::FindSprite("red_dot"));
  // Another window over it, of nothing but a picture.
  UIHolder& over = OpenPanel(UIPanelType::Test);
  for (SceneObject* child : over.Object().ChildList()) child->SetActive(false);
  if (const auto backdrop = over.Object().GetComponent<gui::Image>()) backdrop->SetEnabled(false);
  const auto other = picture("Badge", &over.Object(), Vec2(150, -50));
  const struct {
    const char* tag;
    bool faceRead, dotRead;
  } cases[] = {{"NoticeRoom", true, true}, {"NoticeRoomOverButtons", false, true}, {"NoticeRoomOverRows", true, false}};
  for (const auto& test : cases) {
    room->Object().SetTag(test.tag);
    StepFrames(1);
    const NoticePlaces::Screen read = NoticePlaces::ReadAfresh();
    // Read as it is written, or as what the room yields.
    const auto covers = [&](const Rect& what, bool yielded = false) {
      return std::ranges::any_of(read.writing, [&](const NoticePlaces::Writing& each) {
        if ((each.kind == NoticePlaces::Writing::Kind::Yielded) != yielded) return false;
        const Rect both = each.ink.Intersection(what);
        return !both.IsEmpty() && both.Width() * both.Height() >= 0.9f * what.Width() * what.Height();
      });
    };
    const auto at = [](const auto& rect) { return NoticePlaces::OnScreen(rect->Object()); };
    // The face's corner, away from the name.
    const Rect corner{at(card).min, at(card).min + Vec2(20)};
    EXPECT_EQ(covers(corner), test.faceRead) << test.tag;
    EXPECT_EQ(covers(corner, true), !test.faceRead) << test.tag;
    EXPECT_EQ(covers(at(dot)), test.dotRead) << test.tag;
    EXPECT_EQ(covers(at(dot), true), !test.dotRead) << test.tag;
    EXPECT_TRUE(covers(at(row))) << test.tag;
    EXPECT_FALSE(covers(at(row), true)) << test.tag;
    EXPECT_TRUE(covers(at(name))) << test.tag;
    EXPECT_FALSE(covers(at(own))) << test.tag;
    EXPECT_TRUE(covers(at(own), true)) << test.tag;
    ASSERT_EQ(at(other).Intersection(at(room)), at(other)) << "drawn within the room";
    EXPECT_TRUE(covers(at(other))) << test.tag;
    ASSERT_EQ(read.rooms.size(), 1u) << test.tag;
    EXPECT_EQ(read.rooms[0].window, page.Object().Id()) << test.tag;
  }
  UIHub::CloseUI(UIPanelType::Test);
}

// A picture of a unit's size, a stand-in that a panel's code fills and no player sees, as a chapter's slots in the
// middle of its picture, is nothing a notice keeps clear of; a picture beside it is.
TEST_F(CommonDialogs, AStandInPictureOfAUnitsSizeIsNotRead) {
  UIHolder& page = OpenPanel(UIPanelType::Test);
  for (SceneObject* child : page.Object().ChildList()) child->SetActive(false);
  const auto picture = [&](const char* name, Vec2 size, Vec2 at) {
    const auto rect = gui::CreateRect(name, &page.Object(), size);
    rect->SetAnchoredPosition(at);
    const auto sprite = MakeRef<gui::Sprite>();
    sprite->name = name;
    rect->Object().AddComponent<gui::Image>()->SetSprite(sprite);
    return NoticePlaces::OnScreen(rect->Object());
  };
  const Rect standIn = picture("ChapterSlot", Vec2(1), Vec2(0)), sword = picture("Sword", Vec2(64), Vec2(-200, 150));
  StepFrames(1);
  const auto read = [&](const Rect& at) {
    return std::ranges::any_of(NoticePlaces::ReadAfresh().writing, [&](const NoticePlaces::Writing& writing) {
      return !writing.ink.Intersection(at).IsEmpty();
    });
  };
  EXPECT_FALSE(read(standIn));
  EXPECT_TRUE(read(sword));
  UIHub::CloseUI(UIPanelType::Test);
}

// A text is read as letters, whose line a one-line tip keeps off; a frame's rims are not.
TEST_F(CommonDialogs, AShownTextIsReadAsLetters) {
  UIHolder& page = OpenPanel(UIPanelType::Test);
  for (SceneObject* child : page.Object().ChildList()) child->SetActive(false);
  const auto band = gui::CreateRect("Foot", &page.Object(), Vec2(600, 120));
  band->Object().AddComponent<gui::Image>()->SetSprite(gui::FindSprite("band"));
  const auto label = gui::CreateRect("Runs", &page.Object(), Vec2(300, 40));
  label->SetAnchoredPosition({0, 200});
  label->Object().AddComponent<gui::Text>()->SetText("Runs left today: 3");
  StepFrames(1);
  const Rect drawn = NoticePlaces::OnScreen(band->Object()), said = NoticePlaces::OnScreen(label->Object());
  int letters = 0, rims = 0;
  for (const NoticePlaces::Writing& writing : NoticePlaces::ReadAfresh().writing) {
    if (!writing.ink.Intersection(drawn).IsEmpty()) rims += writing.letters ? 0 : 1;
    if (!writing.ink.Intersection(said).IsEmpty()) letters += writing.letters ? 1 : 0;
  }
  EXPECT_EQ(rims, 2);
  EXPECT_EQ(letters, 1);
  UIHub::CloseUI(UIPanelType::Test);
}

// Where nothing is clear, a box goes over what holds no words before it hides what a player reads: a list's words and
// its Buy button in a room over rows, the picture of what the window is about in a room over buttons. A greyed
// button's face is read, not its word alone, though it takes no taps; a box covers it before a live one.
TEST_F(CommonDialogs, ABoxKeepsOffARoomsRowWordsTheWindowsSubjectAndAGreyedButton) {
  UIHolder& page = OpenPanel(UIPanelType::Test);
  for (SceneObject* child : page.Object().ChildList()) child->SetActive(false);
  const auto add = [](const char* name, SceneObject* parent, Vec2 size, Vec2 at) {
    const auto rect = gui::CreateRect(name, parent, size);
    rect->SetAnchoredPosition(at);
    return rect;
  };
  const auto show = [](const Handle<gui::RectTransform>& rect, const char* sprite) {
    rect->Object().AddComponent<gui::Image>()->SetSprite(gui::FindSprite(sprite));
  };
  const auto button = [&](const char* word, SceneObject* parent, Vec2 size, Vec2 at) {
    const auto rect = add(word, parent, size, at);
    show(rect, "card");
    rect->Object().AddComponent<gui::Button>();
    const auto label = add("Label", &rect->Object(), {size.x, 40}, {0, 20 - size.y / 2});
    label->Object().AddComponent<gui::Text>()->SetText(word);
    return rect;
  };
  const auto at = [](const auto& rect) { return NoticePlaces::OnScreen(rect->Object()); };
  enum class Case { RowsButton, Subject, Greyed, LiveBesideGreyed };
  for (const Case test : {Case::RowsButton, Case::Subject, Case::Greyed, Case::LiveBesideGreyed}) {
    const auto scene = add("Scene", &page.Object(), Vec2(600, 320), Vec2(0));
    Handle<gui::RectTransform> kept;
    switch (test) {
      case Case::RowsButton: {
        // A row's Buy button below a title's ribbon, all the room holds.
        scene->Object().SetTag("NoticeRoomOverRows");
        show(add("Ribbon", &scene->Object(), Vec2(600, 120), Vec2(0, 100)), "ribbon");
        const auto list = add("List", &scene->Object(), Vec2(600, 200), Vec2(0, -60));
        list->Object().AddComponent<gui::Mask>();
        kept = button("Buy", &list->Object(), Vec2(560, 200), Vec2(0));
        break;
      }
      case Case::Subject: {
        // The fighter's card, all picture but for its rim, below a title's ribbon.
        scene->Object().SetTag("NoticeRoomOverButtons");
        show(add("Ribbon", &scene->Object(), Vec2(600, 120), Vec2(0, 100)), "ribbon");
        const auto card = button("Bear", &scene->Object(), Vec2(560, 200), Vec2(0, -60));
        kept = add("Pet", &card->Object(), Vec2(540, 150), Vec2(0, 15));
        kept->Object().SetTag("NoticeSubject");
        const auto sprite = MakeRef<gui::Sprite>();
        sprite->name = "BearPortrait";
        kept->Object().AddComponent<gui::Image>()->SetSprite(sprite);
        break;
      }
      case Case::Greyed:
        kept = button("Wear", &scene->Object(), Vec2(400, 280), Vec2(0));
        kept->Object().GetComponent<gui::Button>()->SetEnabled(false);
        break;
      case Case::LiveBesideGreyed:
        button("Sweep", &scene->Object(), Vec2(560, 160), Vec2(0, 80))
            ->Object()
            .GetComponent<gui::Button>()
            ->SetEnabled(false);
        kept = button("Fight", &scene->Object(), Vec2(560, 160), Vec2(0, -80));
        break;
    }
    StepFrames(1);
    NoticePlaces::Screen screen = NoticePlaces::ReadAfresh();
    // Words everywhere outside the scene but where the greyed button stands alone.
    if (test != Case::Greyed) {
      const Rect area = screen.area, inside = at(scene);
      for (const Rect& piece : {Rect{area.min, {area.max.x, inside.min.y}}, Rect{{area.min.x, inside.max.y}, area.max},
                                Rect{{area.min.x, inside.min.y}, {inside.min.x, inside.max.y}},
                                Rect{{inside.max.x, inside.min.y}, {area.max.x, inside.max.y}}})
        screen.writing.push_back({piece});
    }
    const Rect target = at(kept);
    const Rect rest{{target.Center().x - 150, target.max.y - 60}, {target.Center().x + 150, target.max.y - 20}};
    const Vec2 by = NoticePlaces::Place(rest, screen, {});
    EXPECT_TRUE((Rect{rest.min + by, rest.max + by}).Intersection(target).IsEmpty()) << static_cast<int>(test);
    scene->Object().Destroy();
    StepFrames(1);
  }
  UIHub::CloseUI(UIPanelType::Test);
}

// A title's ribbon, a page's title bar and a red dot are read whole as frames, their ends as much as their words; a
// window's frame by its rim, as wide as its trim, a card's and an inset's by the edge drawn, not their middles, and a
// list's own inset too, though it clips what lies within it, and a card that is a list's row, within the list; a page's
// band by the gold rims drawn along it, not its buttons' room; a frame of another kind not at all.
TEST_F(CommonDialogs, ATitlesBandIsReadWholeAndAWindowByItsRim) {
  UIHolder& page = OpenPanel(UIPanelType::Test);
  for (SceneObject* child : page.Object().ChildList()) child->SetActive(false);
  enum class In { Page, List, ItsOwnMask };
  using enum NoticePlaces::Writing::Kind;
  const struct {
    const char* name;
    const char* sprite;
    bool end, rim, middle;
    In in = In::Page;
    bool edge = false;
    NoticePlaces::Writing::Kind kind = Frame;
  } cases[] = {{"Ribbon", "ribbon", true, true, true},
               {"TitleBar", "band", true, true, true},
               {"RedDot", "red_dot", true, true, true},
               {"Frame", "window", false, true, false},
               {"Card", "card", false, true, false, In::Page, true},
               {"Parchment", "parchment", false, true, false, In::Page, true},
               {"Inset", "inset", false, true, false, In::Page, true},
               {"Band", "band", false, true, false, In::Page, true},
               {"Divider", "divider", false, false, false},
               {"ListsInset", "inset", false, true, false, In::ItsOwnMask, true},
               {"RowsCard", "card", false, true, false, In::List, true}};
  for (const auto& test : cases) {
    const auto list = gui::CreateRect("List", &page.Object(), Vec2(600, 400));
    if (test.in == In::List) list->Object().AddComponent<gui::Mask>();
    const auto frame = gui::CreateRect(test.name, &list->Object(), Vec2(440, 200));
    gui::Image& image = *frame->Object().AddComponent<gui::Image>();
    image.SetSprite(gui::FindSprite(test.sprite));
    ASSERT_TRUE(image.ShownSprite()) << test.sprite;
    if (test.in == In::ItsOwnMask) frame->Object().AddComponent<gui::Mask>();
    StepFrames(1);
    const Rect at = NoticePlaces::OnScreen(frame->Object());
    const NoticePlaces::Screen screen = NoticePlaces::ReadAfresh();
    // A card's whole area is kept apart for tips and the board's lines alone; what is read here is its edge.
    const auto read = [&](const Rect& part, bool asKind = true) {
      return std::ranges::any_of(screen.writing, [&](const NoticePlaces::Writing& writing) {
        return !writing.card && writing.ink.Intersection(part) == part &&
               (!asKind || (writing.kind == test.kind && writing.edge == test.edge));
      });
    };
    const Rect rim{at.min + Vec2(40, 0), {at.max.x - 40, at.min.y + 4}};
    const Rect trim{at.min + Vec2(40, 6), {at.max.x - 40, at.min.y + 10}};
    EXPECT_EQ(read({at.min, at.min + Vec2(30)}), test.end) << test.name;
    EXPECT_EQ(read(rim), test.rim) << test.name;
    EXPECT_EQ(read(rim, false), test.rim) << test.name << ": read as another kind";
    EXPECT_EQ(read(trim, false), test.rim && !test.edge) << test.name << ": its edge as wide as a window's rim";
    EXPECT_EQ(read({at.Center() - Vec2(15), at.Center() + Vec2(15)}), test.middle) << test.name;
    list->Object().Destroy();
  }
  UIHub::CloseUI(UIPanelType::Test);
}

// Art that a window's library draws from a file of its own, as a chapter's scroll or the loading screen's hills, is
// read as a picture, as an icon is; a sprite made like one of the theme's frames or shapes, wherever it is declared, is
// still that frame or shape.
TEST_F(CommonDialogs, ArtThatALibraryDrawsFromItsOwnFileIsReadAsAPicture) {
  UIHolder& page = OpenPanel(UIPanelType::Test);
  for (SceneObject* child : page.Object().ChildList()) child->SetActive(false);
  using enum NoticePlaces::Writing::Kind;
  const struct {
    const char* sprite;
    std::optional<NoticePlaces::Writing::Kind> kind;
  } cases[] = {{"Story_TitleScroll", Picture},
               {"loading_hills", Picture},
               {"Font_title_bar_GXHD", Frame},
               {"UI_Progress_006_G", std::nullopt}};
  for (const auto& test : cases) {
    const auto art = gui::CreateRect(test.sprite, &page.Object(), Vec2(300, 120));
    gui::Image& image = *art->Object().AddComponent<gui::Image>();
    image.SetSprite(gui::FindSprite(test.sprite));
    ASSERT_TRUE(image.ShownSprite()) << test.sprite;
    StepFrames(1);
    const Vec2 middle = NoticePlaces::OnScreen(art->Object()).Center();
    const Rect part{middle - Vec2(15), middle + Vec2(15)};
    std::optional<NoticePlaces::Writing::Kind> read;
    for (const NoticePlaces::Writing& writing : NoticePlaces::ReadAfresh().writing) {
      if (writing.ink.Intersection(part) == part) read = writing.kind;
    }
    EXPECT_EQ(read, test.kind) << test.sprite;
    art->Object().Destroy();
  }
  UIHub::CloseUI(UIPanelType::Test);
}

// While only a town's title moves, frame after frame, its titles alone are read again and the rest of the reading
// stands.
TEST_F(CommonDialogs, WhileOnlyATownsTitleMovesTheRestOfTheReadingStands) {
  const Handle<gui::RectTransform> title = &TownTitleUnderATip().GetRect();
  const std::uint64_t whole = NoticePlaces::Read().whole;
  for (int frame = 0; frame < 4; ++frame) {
    SCOPED_TRACE(frame);
    const std::uint64_t before = NoticePlaces::Read().version;
    title->SetAnchoredPosition({100.0f + 40.0f * static_cast<float>(frame), 600});
    StepFrames(1);
    EXPECT_NE(NoticePlaces::Read().version, before);
    EXPECT_EQ(NoticePlaces::Read().whole, whole);
    EXPECT_EQ(NoticePlaces::Read().writing, NoticePlaces::ReadAfresh().writing);
  }
  title->Object().Destroy();
}

// A level-up's box opens late; until it fades in, the strip keeps the place it would have alone.
TEST_F(CommonDialogs, ABoxWhoseOpeningWaitsTakesNoRoomUntilItShows) {
  UIHudText_ValsChangeTip& tips = UIHudText_ValsChangeTip::Instance();
  const auto strip = [] { return NoticePlaces::OnScreen(*View(UIPanelType::Tip_StrsChange).GetObj(1)); };
  tips.Show("Done! It is in your bag.");
  StepFrames(3);
  const Rect alone = strip();
  UIHub::CloseUI(UIPanelType::Tip_StrsChange);
  StepFrames(1);
  UIHudText_ValsChangeTip::delay = 1.5f;
  // So many rows that the box reaches down to where the strip rests.
  tips.Show(TipPairs(30, {"Health", "+630"}), "Font_City_RWSJ", 1);
  tips.Show("Done! It is in your bag.");
  StepFrames(3);
  EXPECT_EQ(strip(), alone);
  Wait(1.8f);
  const Rect box = NoticePlaces::OnScreen(*View(UIPanelType::Tip_ValsChange).GetObj(1));
  ASSERT_FALSE(box.Intersection(alone).IsEmpty()) << "the box would reach over the strip";
  EXPECT_TRUE(box.Intersection(strip()).IsEmpty());
}

// The pairs' box draws its frame below an empty margin, where the opener's rows leave room: only what is drawn keeps
// clear, so a text over the margin, just clear of the frame, leaves the box where it rests.
TEST_F(CommonDialogs, APairsBoxKeepsClearByItsFrameNotByItsEmptyMargin) {
  UIHudText_ValsChangeTip::Instance().Show(TipPairs(3, {"Health", "+630"}));
  StepFrames(3);
  const SceneObject& box = *View(UIPanelType::Tip_ValsChange).GetObj(5);
  const auto frame = std::ranges::find_if(
      box.ChildList(), [](const SceneObject* child) { return child->GetComponent<gui::Image>().Get() != nullptr; });
  ASSERT_NE(frame, box.ChildList().end());
  const Rect rest = NoticePlaces::OnScreen(box), drawn = NoticePlaces::OnScreen(**frame);
  ASSERT_GT(rest.max.y - drawn.max.y, 12) << "the frame is drawn below a margin";
  SceneObject& root = UIAsset::Instance()->Object();
  const auto probe = gui::CreateRect("Probe", &root, Vec2(0));
  gui::Text& text = *probe->Object().AddComponent<gui::Text>();
  text.SetText("Sample name");
  probe->SetSize({text.PreferredWidth(), text.PreferredHeight()});
  // Its letters' foot just beyond the room a notice leaves around them.
  const Rect at = NoticePlaces::OnScreen(probe->Object());
  probe->SetAnchoredPosition(probe->AnchoredPosition() +
                             Vec2(drawn.Center().x - at.Center().x, drawn.max.y + 9 + at.Height() / 2 - at.Center().y));
  StepFrames(2);
  ASSERT_FALSE(NoticePlaces::OnScreen(probe->Object()).Intersection(rest).IsEmpty()) << "the text lies over the margin";
  EXPECT_EQ(NoticePlaces::OnScreen(box), rest);
  probe->Object().Destroy();
}

// The top bar's words are its figures, which a notice covers last; not an announcement that scrolls under the mask of
// the strip along its foot, where the board's lines rest: that is a row's.
TEST_F(CommonDialogs, TheTopBarsMaskedAnnouncementIsReadAsARowNotAFigure) {
  UIHolder& top = OpenPanel(UIPanelType::CommonTop);
  SceneObject& strip = *top.GetObj(5);
  strip.SetActive(true);
  top.GetObj(6)->GetComponent<gui::Text>()->SetText("The arena opens at noon");
  for (const bool masked : {true, false}) {
    SCOPED_TRACE(masked ? "masked" : "unmasked");
    strip.GetComponent<gui::Mask>()->SetEnabled(masked);
    StepFrames(1);
    const Rect along = NoticePlaces::OnScreen(strip);
    const NoticePlaces::Screen read = NoticePlaces::ReadAfresh();
    const auto words = std::ranges::find_if(read.writing, [&](const NoticePlaces::Writing& writing) {
      return writing.words && !writing.ink.Intersection(along).IsEmpty();
    });
    ASSERT_NE(words, read.writing.end());
    EXPECT_EQ(words->kind, masked ? NoticePlaces::Writing::Kind::Row : NoticePlaces::Writing::Kind::Fixed);
    EXPECT_EQ(words->figure, !masked);
  }
  UIHub::CloseUI(UIPanelType::CommonTop);
}

// The top bar's VIP mark and power line stand one over the other, closer than a finger: each is tapped over more than
// it is drawn, and each takes every tap on what it draws.
TEST_F(CommonDialogs, TheTopBarsVipMarkAndPowerLineEachTakeTheTapsOnWhatTheyDraw) {
  UIHolder& top = OpenTopBar();
  const Handle<SceneObject> vip = top.Object().FindInTree("Btn_Vip");
  const Handle<SceneObject> power = top.Object().FindInTree("Btn_PowerShow");
  ASSERT_TRUE(vip && power);
  vip->SetActive(true);
  StepFrames(1);
  EXPECT_EQ(TapTakers(*vip, {vip, power}), std::vector<int>(5, 0));
  EXPECT_EQ(TapTakers(*power, {vip, power}), std::vector<int>(5, 1));
  UIHub::CloseUI(UIPanelType::CommonTop);
}

TEST(NoticePlaces, ABoxMovesToTheNearestPlaceThatCoversNothingOrElseToWhereItCoversTheLeast) {
  using NoticePlaces::Writing;
  constexpr auto kRow = Writing::Kind::Row, kPicture = Writing::Kind::Picture, kDimmed = Writing::Kind::Dimmed,
                 kBar = Writing::Kind::Bar, kFrame = Writing::Kind::Frame, kYielded = Writing::Kind::Yielded;
  const auto at = [](float x, float y, float width, float height) { return Rect{{x, y}, {x + width, y + height}}; };
  const Rect screen = at(0, 0, 720, 1280), top = at(210, 1208, 300, 36);
  const struct {
    const char* what;
    Rect rest;
    std::vector<Writing> writing;
    std::vector<Rect> taken;
    float lift;
  } cases[] = {
      {"nothing written", top, {}, {}, 0},
      {"a text beside it", top, {{at(520, 1208, 100, 36)}}, {}, 0},
      {"a title band where it rests: just below", top, {{at(200, 1184, 320, 96)}}, {}, -68},
      {"a title band and a row of tabs: below both",
       top,
       {{at(200, 1184, 320, 96)}, {at(20, 1100, 680, 60)}},
       {},
       -152},
      {"another notice where it rests: below that", top, {}, {at(140, 1150, 440, 104)}, -104},
      {"a text at the foot of the screen: above it", at(210, 10, 300, 36), {{at(0, 0, 720, 60)}}, {}, 60},
      {"a picture where it rests: clear of it, as of a text", top, {{at(300, 1100, 100, 140), kPicture}}, {}, -152},
      {"what a dimmed screen lies over: clear of it where it can be", top, {{at(0, 1180, 720, 100), kDimmed}}, {}, -72},
      {"beneath a dialog, dimmed words where it rests and a dimmed band just below: the band, which holds no words",
       top,
       {{at(0, 1180, 720, 100), kDimmed},
        {.ink = at(0, 1100, 720, 80), .kind = kDimmed, .beneath = kFrame},
        {at(0, 0, 720, 1100), kDimmed}},
       {},
       -72},
      {"a bar where it rests and rows beneath: over the bar, which holds no words",
       top,
       {{at(0, 1180, 720, 100), kBar}, {at(0, 0, 720, 1180), kRow}},
       {},
       0},
      {"rows up to where it rests, a title's band just above: over the band, not the rows",
       at(210, 1102, 300, 36),
       {{at(0, 0, 720, 1130), kRow}, {at(0, 1140, 720, 140), kFrame}},
       {},
       36},
      {"rows where it rests and a bar far off: the bar, clear of the rows",
       at(210, 600, 300, 36),
       {{at(0, 0, 720, 1180), kRow}, {at(0, 1180, 720, 100), kBar}},
       {},
       588},
      {"cells where it rests, a card's edge and a text beneath: across the edge, by its length, over fewer cells",
       at(210, 560, 300, 300),
       {{at(0, 700, 720, 150), kRow},
        {.ink = at(0, 460, 720, 4), .kind = kFrame, .edge = true},
        {at(0, 0, 720, 430)},
        {at(0, 900, 720, 380)}},
       {},
       -120},
      {"no clear place between a card's edge and a row's words: across the edge, within the room kept about the words, "
       "not over them",
       at(60, 660, 600, 60),
       {{at(0, 0, 720, 640)},
        {.ink = at(0, 652, 720, 4), .kind = kFrame, .edge = true},
        {.ink = at(300, 714, 120, 20), .kind = kRow, .words = true},
        {at(0, 760, 720, 520)}},
       {},
       -12},
      {"no clear place between two figures side by side and a row's long word: over the long word, one word cut, "
       "not the two figures, though they are smaller, and its room off them rather than flush against their line",
       at(60, 600, 600, 100),
       {{at(0, 0, 720, 560)},
        {at(0, 760, 720, 520)},
        {.ink = at(100, 700, 400, 20), .kind = kRow, .words = true},
        {.ink = at(560, 600, 40, 20), .kind = kRow, .words = true},
        {.ink = at(610, 600, 40, 20), .kind = kRow, .words = true}},
       {},
       28},
      {"a window's rim where it rests, words beneath: over as little of the rim as it can, not the words",
       top,
       {{at(0, 1230, 720, 12), kFrame}, {at(0, 0, 720, 1200)}},
       {},
       36},
      {"rows that a room yields where it rests: a clear place further off",
       top,
       {{at(0, 1000, 720, 280), kYielded}},
       {},
       -252},
      {"rows that a room yields far off and rows all about it: the room's",
       at(210, 500, 300, 36),
       {{at(0, 0, 720, 1000), kRow}, {at(0, 1000, 720, 280), kYielded}},
       {},
       508},
      {"only list rows: the place that covers the least of them",
       at(210, 1150, 300, 36),
       {{at(0, 0, 720, 1100)}, {at(0, 1100, 720, 90), kRow}, {at(0, 1190, 300, 90), kRow}},
       {},
       48},
      {"a dialog's list, and far off what it dims: what it dims",
       at(210, 900, 300, 36),
       {{at(0, 100, 720, 1180), kRow}, {at(0, 0, 720, 100), kDimmed}},
       {},
       -844},
      {"fixed texts everywhere but over pictures: the pictures",
       at(210, 560, 300, 36),
       {{at(0, 0, 720, 580)}, {at(0, 700, 720, 580)}, {at(0, 580, 720, 120), kPicture}},
       {},
       28},
      {"fixed texts only: the place that covers the least of them",
       at(210, 1100, 300, 36),
       {{at(0, 0, 720, 1190)}, {at(250, 1190, 50, 90)}},
       {},
       100},
      {"pictures everywhere: a near place that covers a little more, not a far one that covers a little less",
       at(210, 100, 300, 36),
       {{at(0, 0, 720, 600), kPicture}, {at(0, 600, 720, 400)}, {at(0, 1000, 500, 280), kPicture}},
       {},
       0},
      {"a list's words so close that each place cuts one: where it hides one whole, not where part of one still shows",
       at(210, 572, 300, 100),
       [&] {
         std::vector<Writing> rows{{at(0, 0, 720, 1280), kRow}};
         for (float y = 0; y < 1280; y += 110)
           rows.push_back({.ink = at(300, y, 100, 20), .kind = kRow, .words = true});
         return rows;
       }(),
       {},
       8},
      {"the top bar's gold where it rests, a page's words below: over the least of the words, not the gold",
       at(210, 1200, 300, 36),
       {{.ink = at(300, 1220, 100, 30), .figure = true}, {at(0, 0, 720, 1200)}},
       {},
       -24},
      {"text everywhere: where it rests", top, {{at(0, 0, 720, 1280)}}, {}, 0},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(NoticePlaces::Place(test.rest, {screen, test.writing}, test.taken), Vec2(0, test.lift)) << test.what;
  }
}

TEST(NoticePlaces, ABoxStandsAtTheSideOrMiddleOfAWindowsRoomWhereItsOwnColumnHasNoClearPlace) {
  using NoticePlaces::Writing;
  const auto at = [](float x, float y, float width, float height) { return Rect{{x, y}, {x + width, y + height}}; };
  const Rect screen = at(0, 0, 720, 1280), rest = at(210, 600, 300, 100);
  // A page whose words fill the left of the middle; the right is empty, and a room there takes a box.
  const std::vector<Writing> page{{at(180, 0, 220, 1280)}};
  const struct {
    const char* what;
    std::vector<Writing> writing;
    std::vector<NoticePlaces::Room> rooms;
    Vec2 by;
  } cases[] = {
      {"no room: where it rests, covering the least", page, {}, {0, 0}},
      {"a room at the right: in it, as near as it can", page, {{at(420, 700, 300, 400)}}, {210, 100}},
      {"a room across the screen: its nearest place clear of the words and the screen's side",
       page,
       {{at(0, 700, 720, 400)}},
       {202, 100}},
      {"a room too narrow for it: where it rests", page, {{at(560, 700, 160, 400)}}, {0, 0}},
      {"a room past the screen's edge: in what the screen shows of it", page, {{at(380, 0, 500, 1280)}}, {202, 0}},
      {"a clear place in its column: there, before the room",
       {{at(180, 0, 220, 500)}},
       {{at(420, 600, 300, 200)}},
       {0, 0}},
      {"words in the room too: where it rests", {{at(0, 0, 720, 1280)}}, {{at(420, 700, 300, 400)}}, {0, 0}},
  };
  for (const auto& test : cases) {
    const NoticePlaces::Screen read{.area = screen, .writing = test.writing, .rooms = test.rooms};
    EXPECT_EQ(NoticePlaces::Place(rest, read, {}), test.by) << test.what;
  }
  // A screen wider than tall, its middle written from top to foot: beside the words, at the height where it rests.
  const NoticePlaces::Screen wide{.area = at(0, 0, 2000, 1280), .writing = {{at(600, 0, 800, 1280)}}};
  EXPECT_EQ(NoticePlaces::Place(at(850, 600, 300, 100), wide, {}), Vec2(558, 0));
  // Resting on a bar's rim at the foot: beside the words and up, off the bar.
  NoticePlaces::Screen barred = wide;
  barred.writing.push_back({at(0, 0, 2000, 100), Writing::Kind::Bar});
  EXPECT_EQ(NoticePlaces::Place(at(850, 60, 300, 66), barred, {}), Vec2(558, 48));
  // Rows that a room yields beside them on one side: the clear side, though further.
  NoticePlaces::Screen yielding = wide;
  yielding.writing.push_back({at(1400, 0, 600, 1280), Writing::Kind::Yielded});
  EXPECT_EQ(NoticePlaces::Place(at(850, 600, 300, 100), yielding, {}), Vec2(-562, 0));
  // A page's column written but for a gap far above where a tip rests at its foot: over the page, in the gap, as on a
  // phone, not beside the page's words; over the field, beside them, as near as that is. Only where the column has no
  // clear place does the page's tip stand beside it.
  NoticePlaces::Screen gapped = wide;
  gapped.writing = {{at(600, 0, 800, 900)}, {at(600, 1100, 800, 180)}};
  const Rect foot = at(850, 100, 300, 66);
  EXPECT_EQ(NoticePlaces::Place(foot, gapped, {}), Vec2(558, 0));
  gapped.paged = true;
  EXPECT_EQ(NoticePlaces::Place(foot, gapped, {}), Vec2(0, 808));
  NoticePlaces::Screen paged = wide;
  paged.paged = true;
  EXPECT_EQ(NoticePlaces::Place(at(850, 600, 300, 100), paged, {}), Vec2(558, 0));
  // A move across by less than its width, off a word in the column where it rests, is no move beside the page: it
  // goes before a clear place further up.
  NoticePlaces::Screen stepped = paged;
  stepped.writing = {{at(800, 0, 200, 1000)}};
  EXPECT_EQ(NoticePlaces::Place(at(850, 600, 300, 100), stepped, {}), Vec2(158, 0));
}

// A box and the board's wider lines over a page with one wide gap near them and a narrow one far off: the box alone
// would take the near gap and leave the lines over the words; placed together, the lines take it and the box the far
// one. Where both fit, nothing moves that needn't.
TEST(NoticePlaces, TheBoxesAndTheLinesArePlacedTogetherSoThatNeitherCoversWhatTheOtherCouldSpare) {
  using NoticePlaces::Writing;
  const auto at = [](float x, float y, float width, float height) { return Rect{{x, y}, {x + width, y + height}}; };
  const Rect box = at(210, 540, 300, 200), lines = at(60, 540, 600, 40);
  const std::vector<Writing> page{{at(0, 0, 720, 500)},
                                  {at(0, 760, 720, 240)},
                                  {at(0, 1000, 190, 220)},
                                  {at(530, 1000, 190, 220)},
                                  {at(0, 1220, 720, 60)}};
  const NoticePlaces::Screen read{.area = at(0, 0, 720, 1280), .writing = page};
  EXPECT_EQ(NoticePlaces::PlaceTogether({box, lines}, read), (std::vector<Vec2>{{0, 468}, {0, 0}}));
  EXPECT_EQ(NoticePlaces::PlaceTogether({lines, box}, read), (std::vector<Vec2>{{0, 0}, {0, 468}}));
  // One at a time, the box first, the lines find no clear place.
  const Vec2 alone = NoticePlaces::Place(box, read, {});
  EXPECT_EQ(alone, Vec2(0, 0));
  // Wherever the lines can stand clear with the box left where it rests, they do so, and the box stays.
  const NoticePlaces::Screen open{.area = read.area, .writing = {{at(0, 0, 720, 500)}}};
  EXPECT_EQ(NoticePlaces::PlaceTogether({box, lines}, open), (std::vector<Vec2>{{0, 0}, {0, 208}}));
  EXPECT_TRUE(NoticePlaces::PlaceTogether({}, read).empty());
  // Two boxes in a gap that holds both only one above the other: whichever goes first takes the middle, where it
  // rests, and leaves the other nowhere; chosen together, they share the gap.
  const NoticePlaces::Screen gap{.area = read.area, .writing = {{at(0, 0, 720, 500)}, {at(0, 740, 720, 540)}}};
  const Rect middle = at(210, 570, 300, 100);
  EXPECT_EQ(NoticePlaces::Place(middle, gap, {}), Vec2(0, 0));
  EXPECT_EQ(NoticePlaces::PlaceTogether({middle, middle}, gap), (std::vector<Vec2>{{0, -48}, {0, 60}}));
  // Rows about a gap between two bands that holds one box clear or two over the bands: both over the bands, though
  // one clear and the other over a row would cover less.
  const NoticePlaces::Screen banded{.area = read.area,
                                    .writing = {{at(0, 0, 720, 600), Writing::Kind::Row},
                                                {at(0, 704, 720, 576), Writing::Kind::Row},
                                                {at(0, 600, 720, 24), Writing::Kind::Frame},
                                                {at(0, 680, 720, 24), Writing::Kind::Frame}}};
  const Rect inGap = at(210, 632, 300, 40);
  EXPECT_EQ(NoticePlaces::Place(inGap, banded, {}), Vec2(0, 0));
  EXPECT_EQ(NoticePlaces::PlaceTogether({inGap, inGap}, banded), (std::vector<Vec2>{{0, -24}, {0, 24}}));
  // A box that no gap holds, over a picture about the only gap the lines fit in clear, or over rows below it: over
  // the picture, with the lines across a band, since the rows would hide far more than the picture.
  const NoticePlaces::Screen pictured{.area = read.area,
                                      .writing = {{at(0, 0, 720, 400)},
                                                  {at(0, 400, 720, 300), Writing::Kind::Row},
                                                  {at(0, 700, 720, 140), Writing::Kind::Picture},
                                                  {at(0, 900, 720, 100), Writing::Kind::Picture},
                                                  {at(0, 1000, 720, 100), Writing::Kind::Frame},
                                                  {at(0, 1100, 720, 180)}}};
  const Rect tall = at(210, 700, 300, 300), inPicture = at(60, 850, 600, 40);
  EXPECT_EQ(NoticePlaces::PlaceTogether({tall, inPicture}, pictured), (std::vector<Vec2>{{0, -8}, {0, 160}}));
}

// A box of values keeps off the bars, the top bar's foot too, a title's band and a window's rim before it weighs
// anything else, where other notices cross them before they cover a word; the board's lines, apart, stay one column.
TEST(NoticePlaces, ABoxOfValuesKeepsOffWhatFramesTheScreenAndTheLinesKeepToOneColumn) {
  using NoticePlaces::Writing;
  const auto at = [](float x, float y, float width, float height) { return Rect{{x, y}, {x + width, y + height}}; };
  const Rect area = at(0, 0, 720, 1280);
  // Words below, a bar above: resting over the bar, a box of values goes down into the words; another stays.
  const NoticePlaces::Screen barred{
      .area = area,
      .writing = {{at(0, 0, 720, 1000)}, {.ink = at(0, 1000, 720, 280), .kind = Writing::Kind::Bar, .framing = true}}};
  const Rect box = at(210, 1100, 300, 100);
  EXPECT_EQ(NoticePlaces::PlaceTogether({box}, barred, nullptr, NoticePlaces::Search::Quick, 1),
            (std::vector<Vec2>{{0, -200}}));
  EXPECT_EQ(NoticePlaces::PlaceTogether({box}, barred), (std::vector<Vec2>{{0, 0}}));
  // The top bar's foot is where the lines rest, and only a box of values weighs it. Beneath a dialog's dimmed screen a
  // box of values leaves a bar for what else the dialog dims, but not for the dialog's own words or pictures; a
  // window's rim or title dimmed there weighs as nothing framing.
  const Writing foot{.ink = at(0, 1168, 720, 44), .kind = Writing::Kind::Bar, .framing = true, .foot = true};
  const Rect line = at(210, 1170, 300, 36);
  const NoticePlaces::Screen footed{.area = area, .writing = {foot}};
  EXPECT_EQ(NoticePlaces::PlaceTogether({line}, footed), (std::vector<Vec2>{{0, 0}}));
  EXPECT_NE(NoticePlaces::PlaceTogether({line}, footed, nullptr, NoticePlaces::Search::Quick, 1),
            (std::vector<Vec2>{{0, 0}}));
  Writing dimmed = foot;
  dimmed.ink = at(0, 1120, 720, 160);
  dimmed.foot = false;
  dimmed.kind = Writing::Kind::Dimmed;
  const Writing dimmedWords{.ink = at(0, 0, 720, 1120), .kind = Writing::Kind::Dimmed},
      words{.ink = at(0, 0, 720, 1120)}, pictures{.ink = at(0, 0, 720, 1120), .kind = Writing::Kind::Picture};
  const struct {
    Writing::Kind beneath;
    const Writing& rest;
    bool leaves;
  } dims[] = {{Writing::Kind::Bar, dimmedWords, true},
              {Writing::Kind::Bar, words, false},
              {Writing::Kind::Bar, pictures, false},
              {Writing::Kind::Frame, dimmedWords, false},
              {Writing::Kind::Fixed, dimmedWords, false}};
  for (const auto& each : dims) {
    dimmed.beneath = each.beneath;
    const NoticePlaces::Screen dim{.area = area, .writing = {each.rest, dimmed}};
    const std::vector<Vec2> box = NoticePlaces::PlaceTogether({line}, dim, nullptr, NoticePlaces::Search::Quick, 1);
    ASSERT_EQ(box.size(), 1u);
    EXPECT_EQ(box[0] != Vec2(0), each.leaves) << static_cast<int>(each.beneath);
    EXPECT_EQ(box[0].y <= -86, each.leaves) << "off the bar, or not at all";
    if (each.beneath == Writing::Kind::Bar)
      EXPECT_EQ(NoticePlaces::PlaceTogether({line}, dim), (std::vector<Vec2>{{0, 0}}));
  }
  // A dialog's words fill the middle; above and below it, a gap holds one line clear, not two. Apart, they would stand
  // at the screen's two ends: they stand together over what the dialog dims, near where they rest.
  const NoticePlaces::Screen dialog{.area = area,
                                    .writing = {{at(0, 1230, 720, 50), Writing::Kind::Dimmed},
                                                {at(0, 160, 720, 990)},
                                                {at(0, 0, 720, 100), Writing::Kind::Dimmed}}};
  const Rect upper = at(210, 1190, 300, 36), lower = at(210, 1152, 300, 36);
  const std::vector<Vec2> moves = NoticePlaces::PlaceWithLines({}, {upper, lower}, dialog);
  ASSERT_EQ(moves.size(), 2u);
  EXPECT_EQ(moves[0], moves[1]);
  EXPECT_GT(moves[0].y, 0);
  // Where the gaps lie one row apart, the lines take one each, one right beneath the other.
  const NoticePlaces::Screen rows{.area = area,
                                  .writing = {{at(0, 1230, 720, 50)}, {at(0, 1140, 720, 30)}, {at(0, 0, 720, 1080)}}};
  const std::vector<Vec2> apart = NoticePlaces::PlaceWithLines({}, {upper, lower}, rows);
  ASSERT_EQ(apart.size(), 2u);
  EXPECT_NE(apart[0], apart[1]);
}

// Three boxes over a screen written in stripes from top to foot, with a room as wide as the screen: thousands of places
// each, none clear, so the places chosen together are searched only so far.
TEST(NoticePlaces, TheBoxesPlacedTogetherOverAScreenCoveredEverywhereAreSearchedOnlyToTheirBound) {
  using NoticePlaces::Writing;
  const auto at = [](float x, float y, float width, float height) { return Rect{{x, y}, {x + width, y + height}}; };
  std::vector<Writing> stripes;
  for (int y = 0; y < 1280; y += 40) stripes.push_back({at(0, static_cast<float>(y), 720, 20)});
  const NoticePlaces::Screen read{
      .area = at(0, 0, 720, 1280), .writing = stripes, .rooms = {{.area = at(0, 400, 720, 300)}}};
  const Rect box = at(210, 540, 300, 200);
  NoticePlaces::Work work;
  const std::vector<Vec2> moves = NoticePlaces::PlaceTogether({box, box, box}, read, &work);
  EXPECT_EQ(moves.size(), 3u);
  EXPECT_GT(work.tried, 0u);
  EXPECT_LE(work.tried, NoticePlaces::kTriedTogether);
}

// Over the worst screens built, on a phone held upright and on a wide one, the boxes placed together take the places
// that weighing every word and sorting every ranking whole finds, and the search runs to its bound (their time is the
// NoticesPlaced benchmark's).
TEST(NoticePlaces, TheBoxesPlacedTogetherOverTheWorstScreensTakeThePlacesWeighingEveryWordFinds) {
  const std::pair<Vec2, std::vector<Vec2>> cases[] = {
      {{720, 1280}, {{2, 12}, {2, 0}, {0, 340}}},
      {{2276, 1080}, {{0, 0}, {0, -4}, {0, 140}}},
  };
  for (const auto& [size, expected] : cases) {
    const CoveredScreen covered(size);
    NoticePlaces::Work work;
    EXPECT_EQ(NoticePlaces::PlaceTogether(covered.boxes, covered.screen, &work), expected) << size.x;
    EXPECT_EQ(work.tried, NoticePlaces::kTriedTogether) << size.x;
  }
}

TEST_F(CommonDialogs, DamageNumbersAndEmotesRemoveThemselves) {
  for (const int emphasis : {0, 1, 2}) UIHudText_Damage::Instance()->SetHpInfo(Vec3(0), 12, {emphasis, true});
  UIHudAction::Instance()->Set(UIEnum_HudAct_Typ::Boom);
  Wait(2.5f);
  EXPECT_EQ(UIHudText::Instance()->root_HP->ChildCount(), 0);
  EXPECT_EQ(UHUDAction::Instance()->CanvasParent->ChildCount(), 1);
  Wait(0.6f);
  EXPECT_EQ(UHUDAction::Instance()->CanvasParent->ChildCount(), 0);
}

TEST(DailyOperations, AGiftCodeWorksOnceAndPurchasesStopAtTheLimit) {
  LiveServer server;
  server.EnterNewCharacter();
  Protocol_activity::GiftCodeExchange("WELCOME");
  EXPECT_NE(AwaitReplies(), 0) << "gift codes open at level 2";
  server.Arrange([](server::Player me) { me.SetLevel(2); });
  Protocol_activity::GiftCodeExchange("WELCOME");
  EXPECT_EQ(AwaitReplies(), 0);
  Protocol_activity::GiftCodeExchange("welcome");
  EXPECT_NE(AwaitReplies(), 0);
  Protocol_character::BuyDailyLimit(1212, 4);
  EXPECT_NE(AwaitReplies(), 0);
  Protocol_character::BuyDailyLimit(1212, 3);
  EXPECT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(DataStorage::Instance().my_character_statistic_info->guild_farm_ticket_count, 3);
}

}  // namespace
}  // namespace tavu
