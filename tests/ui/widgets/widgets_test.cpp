#include <numeric>
#include <optional>
#include <tuple>

#include <gmock/gmock.h>

#include "data/localization.h"
#include "engine/animation/clip.h"
#include "engine/animation/clip_player.h"
#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/gui/button.h"
#include "engine/gui/input_field.h"
#include "engine/gui/template.h"
#include "engine/gui/text.h"
#include "engine/platform/input.h"
#include "engine/platform/screen.h"
#include "game/events.h"
#include "shell/deployment.h"
#include "shell/time_scale.h"
#include "tests/support/engine/frames.h"
#include "tests/support/ui/running_ui.h"
#include "ui/events.h"
#include "ui/framework/ui_notify_mgr.h"
#include "ui/framework/ui_updater.h"

#include "ui/widgets/lists/dynamic_rows.h"
#include "ui/widgets/lists/fixed_lists.h"
#include "ui/widgets/lists/list_room_note.h"
#include "ui/widgets/lists/ui_list.h"
#include "ui/widgets/lists/ui_scroll_infi.h"
#include "ui/widgets/small_widgets.h"
#include "ui/widgets/ui_adapt_screen.h"
#include "ui/widgets/ui_anim_clone_and_move.h"
#include "ui/widgets/ui_button.h"
#include "ui/widgets/ui_controls.h"
#include "ui/widgets/ui_event_animator.h"
#include "ui/widgets/ui_frame_anim_player.h"
#include "ui/widgets/ui_group.h"
#include "ui/widgets/ui_prog_bar.h"
#include "ui/widgets/ui_state_animator.h"

namespace tavu {
namespace {

using testing::ElementsAre;

/// So many words, for a row that measures its text.
std::string Words(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += i == 0 ? "word" : " word";
  return text;
}

class Row : public ItemBinder<int> {
  void Refresh() override {
    onUpdateTxt(1, data);
    const Handle<UIHolder> view = UIHub::GetHolder(insID);
    if (const auto row = view->GetComponent<UIDynamicCon>()) row->SetSize(data);
    if (const auto row = view->GetComponent<UIDynamicTxt>()) {
      row->SetTxt(Words(data), false, Enum_Cutscene_Dialogue::Left);
      row->ResetCon();
    }
  }
};

class Widgets : public testing::Test {
 protected:
  void SetUp() override { StartUi(); }

  /// Opens a panel of that markup, whose lists show `item` for `ItemButton`, in a root of that size.
  void Open(std::string_view body, std::string_view item = R"(<Text slot="1"/>)",
            std::string_view item_size = R"(size="100 50")") {
    gui::AddLibrary(fmt::format(R"(<Library><Template name="Host"><Box panel="Test">{}</Box></Template>
        <Template name="UI_ItemButton_mj"><Box panel="ItemButton" {}>{}</Box></Template></Library>)",
                                body, item_size, item));
    standIns_.Put(UIPanelType::Test);
    standIns_.Put<Row>(UIPanelType::ItemButton);
    view_ = &OpenPanel(UIPanelType::Test, "Host");
  }
  template <class T = gui::RectTransform>
  T& Find(std::string_view name) {
    return *view_->Object().FindInTree(name)->GetComponent<T>();
  }
  /// Opens it on a screen of that many pixels, which the test's end puts back.
  void OpenOnScreen(int width, int height, std::string_view body) {
    screen_before_ = screen::Size();
    screen::SetResolution(width, height);
    StepFrames();
    Open(body);
  }
  void TearDown() override {
    if (screen_before_) screen::SetResolution(static_cast<int>(screen_before_->x), static_cast<int>(screen_before_->y));
  }
  /// Where a cell lies in its list, for a list inside the element of that name.
  Vec2 CellOf(std::string_view list, int index) {
    return Find(list)
        .Object()
        .FindInTree(fmt::format("ItemButton{}", index))
        ->GetComponent<gui::RectTransform>()
        ->AnchoredPosition();
  }
  std::vector<int> Fill(int count) { return view_->SetLstCon(1, ToAnyList(std::vector<int>(count, 7))); }
  Vec2 At(std::string_view name) { return Find(name).AnchoredPosition(); }
  bool Shown(std::string_view name) { return Find(name).Object().ActiveInHierarchy(); }
  void Hold(std::string_view name, float seconds = 0.05f) {
    const Vec2 at = Find(name).ScreenCenter();
    input::PressTouch(0, at);
    StepSeconds(seconds);
    input::ReleaseTouch(0, at);
    StepFrames(2);
  }

  Handle<UIHolder> view_;
  StandInPanels standIns_;
  std::optional<Vec2> screen_before_;
};

TEST_F(Widgets, ButtonClicksOrLongPressesAndNeverFiresAfterItsRelease) {
  Open(R"(<Button name="B" event="1" is-long-press-enable="true"/>)");
  UIButton& button = Find<UIButton>("B");
  std::vector<Btn_EvtTyp> kinds;
  button.onCallEvent = [&](int, const UIEventArgs& args) { kinds.push_back(args.kind); };
  Hold("B");
  Hold("B", 1.3f);

  // The release of a scroll, and a press that is cut short by hiding.
  const Vec2 at = Find("B").ScreenCenter();
  for (const bool hide : {false, true}) {
    input::PressTouch(0, at);
    StepFrames();
    button.SkipNextAction();
    button.Object().SetActive(!hide);
    input::ReleaseTouch(0, at);
    StepSeconds(1.5f);
  }
  button.Object().SetActive(true);
  Hold("B");
  button.SetStateType(UIStateType::Disable);
  Hold("B");
  using enum Btn_EvtTyp;
  EXPECT_THAT(kinds, ElementsAre(NormalClick, LongPress_MouseDown, LongPress_MouseUp, NormalClick));
}

// A button pressed as the game pauses, as at a fight's last blow, and let go while it stands still comes back to its
// size at once: its clips would stand still too, and leave it shrunk until the next press.
TEST_F(Widgets, AButtonLetGoWhileTheGameIsPausedStandsAsItWasBeforeThePress) {
  Open(R"(<Button name="B" event="1" size="100 100"/>)");
  Find<UIButton>("B").onCallEvent = [](int, const UIEventArgs&) {};
  const Transform& button = Find("B").Object().GetTransform();
  const Vec2 at = Find("B").ScreenCenter();
  input::PressTouch(0, at);
  StepSeconds(0.3f);
  ASSERT_LT(button.LocalScale().x, 1);
  TimeScaleOverride pause(0);
  StepFrames();
  input::ReleaseTouch(0, at);
  StepFrames(2);
  EXPECT_EQ(button.LocalScale(), Vec3(1));
  pause.Lift();
  StepSeconds(0.3f);
  EXPECT_EQ(button.LocalScale(), Vec3(1));
}

// A cell that greys or lights a button before showing it: the button shows as it was set, and only then clicks.
TEST_F(Widgets, AButtonKeepsTheStateItWasGivenWhileHidden) {
  Open(R"(<Button name="B" slot="2" event="1" size="100 100"/>)");
  UIButton& button = Find<UIButton>("B");
  int clicks = 0;
  button.onCallEvent = [&](int, const UIEventArgs&) { ++clicks; };
  const UIUpdater panel(view_->insID);
  for (const bool enabled : {false, true}) {
    panel.onUpdateState_ShowOrHide(2, false);
    StepFrames();
    panel.onUpdateEnabled(2, enabled);
    panel.onUpdateState_ShowOrHide(2, true);
    StepFrames();
    EXPECT_EQ(button.IsEnable(), enabled);
    EXPECT_EQ(Find<gui::Button>("B").Interactable(), enabled);
    Hold("B");
    EXPECT_EQ(clicks, enabled ? 1 : 0);
  }
}

// Greyed by the Disable state, a button that explains itself still clicks; a plain one doesn't.
TEST_F(Widgets, AButtonThatExplainsItselfStillClicksWhenDisabled) {
  Open(R"(<Row size="400 100"><Button name="A" event="1" presses-when-disabled="true" size="100 100"/>
      <Button name="B" event="2" size="100 100"/></Row>)");
  std::vector<int> clicks;
  for (const std::string_view name : {"A", "B"}) {
    UIButton& button = Find<UIButton>(name);
    button.onCallEvent = [&](int event, const UIEventArgs&) { clicks.push_back(event); };
    button.SetStateType(UIStateType::Disable);
    EXPECT_FALSE(button.IsEnable()) << name;
    EXPECT_FALSE(Find<gui::Button>(name).Interactable()) << name;
    Hold(name);
  }
  EXPECT_THAT(clicks, ElementsAre(1));
}

// A stepper: a tap steps once with its sound; a hold steps silently from the long press, more than 100 ms apart, and
// neither the release nor leaving the button steps again.
TEST_F(Widgets, ButtonRepeatsItsClickWhileHeld) {
  Open(R"(<Button name="B" event="1" repeat-while-held="true"/>)");
  UIButton& button = Find<UIButton>("B");
  std::vector<int> clicks;
  int frame = 0;
  button.onCallEvent = [&](int, const UIEventArgs& args) {
    EXPECT_EQ(args.kind, Btn_EvtTyp::NormalClick);
    clicks.push_back(frame);
  };
  Hold("B");
  EXPECT_EQ(clicks.size(), 1u);

  const Vec2 at = Find("B").ScreenCenter();
  constexpr float kFrame = 0.05f;
  for (const bool leave : {false, true}) {
    clicks.clear();
    input::PressTouch(0, at);
    for (frame = 0; frame < 40; ++frame) StepFrames(1, kFrame);
    if (leave) input::MoveTouch(0, at + Vec2(0, 400));
    StepFrames(1, kFrame);
    input::ReleaseTouch(0, at + Vec2(0, leave ? 400 : 0));
    for (; frame < 60; ++frame) StepFrames(1, kFrame);

    ASSERT_GE(clicks.size(), 6u) << "leave " << leave;
    EXPECT_GE(clicks.front(), 19);  // The long press takes a second.
    // 100 ms is two frames, which is not more than 100 ms.
    for (std::size_t i = 1; i < clicks.size(); ++i) EXPECT_EQ(clicks[i] - clicks[i - 1], 3) << i;
    EXPECT_LE(clicks.back(), 40);
  }

  // Disabled while held, it steps no more.
  clicks.clear();
  input::PressTouch(0, at);
  for (frame = 0; frame < 40; ++frame) {
    if (frame == 25) button.SetEnable(false);
    StepFrames(1, kFrame);
  }
  input::ReleaseTouch(0, at);
  StepFrames(2, kFrame);
  ASSERT_FALSE(clicks.empty());
  EXPECT_LE(clicks.back(), 25);
}

// Two fingers on a panel's steppers: they share one step clock, so only one of them steps, the one marked first or else
// the one held last, and the other goes on once it is let go.
TEST_F(Widgets, HeldSteppersOfAPanelStepOneAtATime) {
  Open(
      R"(<Row size="400 100"><Button name="Plus" event="1" repeat-while-held="true" repeats-first="true" size="100 100"/>
      <Button name="Minus" event="2" repeat-while-held="true" size="100 100"/></Row>)");
  ASSERT_TRUE(Find<UIButton>("Plus").repeatsFirst);
  std::vector<std::pair<int, char>> steps;
  int frame = 0;
  Find<UIButton>("Plus").onCallEvent = [&](int, const UIEventArgs&) { steps.emplace_back(frame, '+'); };
  Find<UIButton>("Minus").onCallEvent = [&](int, const UIEventArgs&) { steps.emplace_back(frame, '-'); };
  const Vec2 plus = Find("Plus").ScreenCenter(), minus = Find("Minus").ScreenCenter();
  int firstMinus = -1;
  // + is pressed first, then -; one of them is let go at frame 45, the other at 60.
  const auto walk = [&](bool plusLetGoFirst) {
    steps.clear();
    for (frame = 0; frame < 70; ++frame) {
      if (frame == 0) input::PressTouch(0, plus);
      if (frame == 10) input::PressTouch(1, minus);
      if (frame == (plusLetGoFirst ? 45 : 60)) input::ReleaseTouch(0, plus);
      if (frame == (plusLetGoFirst ? 60 : 45)) input::ReleaseTouch(1, minus);
      StepFrames(1, 0.05f);
    }
    std::string order;
    firstMinus = -1;
    for (std::size_t i = 0; i < steps.size(); ++i) {
      if (firstMinus < 0 && steps[i].second == '-') firstMinus = steps[i].first;
      if (i == 0 || steps[i].second != steps[i - 1].second) order += steps[i].second;
      if (i > 0) EXPECT_GE(steps[i].first - steps[i - 1].first, 3) << i;  // One clock for both.
    }
    return order;
  };

  // + keeps stepping, and - waits for it to be let go.
  EXPECT_EQ(walk(true), "+-");
  EXPECT_GE(firstMinus, 45);
  // Unmarked, the later hold takes over, and the earlier one comes back when it is let go.
  Find<UIButton>("Plus").repeatsFirst = false;
  EXPECT_EQ(walk(false), "+-+");
  EXPECT_THAT(firstMinus, testing::AllOf(testing::Ge(30), testing::Le(33)));
  // Keeping one hold at a time, the earlier one never comes back, and letting go of either ends the hold.
  for (const char* name : {"Plus", "Minus"}) Find<UIButton>(name).oneHoldAtATime = true;
  for (const bool plusLetGoFirst : {false, true}) {
    EXPECT_EQ(walk(plusLetGoFirst), "+-");
    EXPECT_LE(steps.back().first, 45);
  }
}

TEST_F(Widgets, DraggingATabOntoAnotherReportsBoth) {
  Open(R"(<Box name="Copies" size="10 10"/><Box name="G"/>
      <Row size="400 100"><Image name="A" size="100 100"/><Image name="B" size="100 100"/></Row>)");
  SceneObject& host = Find("G").Object();
  host.SetActive(false);
  UIGroup& group = *host.AddComponent<UIGroup>();
  group.dragItemCon = &Find("Copies");
  for (const char* name : {"A", "B"}) {
    SceneObject& tab = Find(name).Object();
    Find<gui::Graphic>(name).SetRaycastTarget(true);
    tab.SetActive(false);
    tab.AddComponent<UIActionGetter>()->btnObj = &tab;
    tab.SetActive(true);
    group.actionObjList.emplace_back(&tab);
  }
  host.SetActive(true);
  std::vector<std::pair<int, int>> reports;
  group.onCallEvent = [&](int, const UIEventArgs& args) { reports.emplace_back(args.index, args.otherIndex); };

  const Vec2 a = Find("A").ScreenCenter(), b = Find("B").ScreenCenter();
  for (const Vec2& end : {b, b + Vec2(0, 300), a}) {
    input::PressTouch(0, a);
    StepFrames(2);
    if (end != a) input::MoveTouch(0, b);
    StepFrames(2);
    input::MoveTouch(0, end);
    StepFrames(2);
    EXPECT_EQ(Find("Copies").Object().Children().size(), 1u);
    input::ReleaseTouch(0, end);
    StepFrames(2);
    EXPECT_TRUE(Find("Copies").Object().Children().empty());
  }
  EXPECT_THAT(reports, ElementsAre(std::pair(0, 1), std::pair(0, static_cast<int>(UIActionType::Click))));
}

TEST_F(Widgets, ATabRowsLabelsShareTheSizeAtWhichTheLongestFitsItsTab) {
  Open(R"(<Tabs name="Bar" size="450 60" gap="0"><Box name="A"><Text name="Label" font-size="26" size="fill"/></Box>
      <Box name="B"><Text name="Label" font-size="26" size="fill"/></Box>
      <Box name="C"><Text name="Label" font-size="26" size="fill"/></Box></Tabs>)");
  const auto label = [&](std::string_view tab) {
    return Find(tab).Object().FindInTree("Label")->GetComponent<gui::Text>();
  };
  const auto sizes = [&] {
    StepFrames(2);
    return std::vector{label("A")->FontSize(), label("B")->FontSize(), label("C")->FontSize()};
  };
  label("A")->SetText("Power");
  label("B")->SetText("Shop");
  label("C")->SetText("Sky Tower");
  EXPECT_THAT(sizes(), ElementsAre(26, 26, 26)) << "labels that fit keep their size";

  label("C")->SetText("Ranking Arena");
  const std::vector<int> shrunk = sizes();
  EXPECT_LT(shrunk[0], 26);
  EXPECT_THAT(shrunk, ElementsAre(shrunk[0], shrunk[0], shrunk[0]));
  EXPECT_LE(label("C")->PreferredWidth(), label("C")->GetRect().Width()) << "the longest fits within its tab";
  EXPECT_GT(label("C")->PreferredWidth(), label("C")->GetRect().Width() - 30) << "and is no smaller than it needs";

  Find("C").Object().SetActive(false);
  EXPECT_THAT(sizes(), ElementsAre(26, 26, 26)) << "a hidden tab's label sets no size";
  Find("C").Object().SetActive(true);
  label("C")->SetText("Towers");
  EXPECT_THAT(sizes(), ElementsAre(26, 26, 26)) << "and a shorter word gives the row its size back";

  // Two lines of 26 stand 63 tall in a tab of 60: the row takes the size at which both lines fit, and that is still
  // larger than the one line's.
  label("C")->SetText("Ranking\nArena");
  const std::vector<int> two_lines = sizes();
  EXPECT_THAT(two_lines, ElementsAre(two_lines[0], two_lines[0], two_lines[0]));
  EXPECT_GT(two_lines[0], shrunk[0]) << "a label on two lines is measured by its lines";
  EXPECT_LE(label("C")->HeightAt(0), label("C")->GetRect().Height()) << "and both fit within its tab";
  EXPECT_GT(label("C")->HeightAt(0), label("C")->GetRect().Height() - 6) << "at the largest size they can";
  EXPECT_LE(label("C")->PreferredWidth(), label("C")->GetRect().Width());
}

TEST_F(Widgets, FrameAnimationWrapsAndStops) {
  UIFrameAnimPlayer& player = *SceneObject::Create()->AddComponent<UIFrameAnimPlayer>();
  player.lSprites.resize(3);
  player.fSep = 0;
  int rounds = 0;
  player.MovieEvent(0).Add(&player, [&] { ++rounds; });
  StepFrames();
  player.StartPlay();
  StepFrames(7);
  player.StopPlay();
  StepFrames(7);
  EXPECT_EQ(rounds, 3);
}

TEST_F(Widgets, InputFieldKeepsItsTextOutOfTheLog) {
  Open(R"(<Input name="I" slot="1" kind="Password"/>)");
  std::string log;
  const int observer = AddLogObserver([&](LogSeverity, std::string_view line) { log += line; });
  Find<gui::InputField>("I").Focus();
  view_->SetInput(1, "hunter2");
  Find<gui::InputField>("I").EndEdit();
  RemoveLogObserver(observer);
  EXPECT_THAT(log, testing::HasSubstr("EndEdit"));
  EXPECT_THAT(log, testing::Not(testing::HasSubstr("hunter2")));
}

TEST_F(Widgets, LocalizationFontSwapsTheTypefaceOnlyInTheTraditionalChineseEdition) {
  const Handle<LocalizationManager> manager = SceneObject::Create("L")->AddComponent<LocalizationManager>();
  StepFrames(1);
  ASSERT_EQ(LocalizationManager::instance, manager);
  for (const auto [edition, typeface] : {std::pair{NqLanguageType::CHT, gui::Typeface::Cjk},
                                         {NqLanguageType::ENG, gui::Typeface::Latin},
                                         {NqLanguageType::CHS, gui::Typeface::Latin}}) {
    Deployment::Current().distribution.languageType = edition;
    const Handle<SceneObject> label = SceneObject::Create("Label");
    const Handle<gui::Text> text = label->AddComponent<gui::Text>();
    label->AddComponent<LocalizationFont>();
    EXPECT_EQ(text->GetTypeface(), typeface) << EnumName(edition);
  }
  Deployment::Current().distribution.languageType = NqLanguageType::CHT;
  Open(R"(<Text name="Name" slot="1" with="LocalizationFont"/>)");
  EXPECT_EQ(Find<gui::Text>("Name").GetTypeface(), gui::Typeface::Cjk);
}

TEST_F(Widgets, ProgressShowsCountsOrRoundedPercentages) {
  Open(R"(<Progress name="P"/>)");
  UIProgBar& bar = Find<UIProgBar>("P");
  const std::tuple<bool, int, int, const char*> cases[] = {
      {false, 3, 4, "3 / 4"}, {false, 5, 0, "0 / 0"}, {true, 1, 8, "12%"}, {true, 3, 8, "38%"}, {true, 6, 4, "100%"}};
  for (const auto& [rate, cur, max, text] : cases) {
    bar.isRateLayout = rate;
    bar.SetValue(cur, max);
    EXPECT_EQ(bar.txtInfo->GetText(), text);
  }
}

TEST_F(Widgets, StateCompletesOnceEvenWhilePausedAndHideDeactivates) {
  Open(R"(<Box name="A" anim="fade" on-hide="UI_FadeOut"/>)");
  UIStateAnimator& animator = Find<UIStateAnimator>("A");
  int done = 0;
  EXPECT_FALSE(animator.Play(UIStateType::Action1));
  EXPECT_TRUE(animator.Play(UIStateType::Open, [&] { ++done; }));
  EXPECT_TRUE(animator.Play(UIStateType::Open, [&] { done += 100; }));
  EXPECT_EQ(Find<gui::CanvasGroup>("A").Alpha(), 0);
  TimeScaleOverride pause(0);
  StepFrames(3);
  EXPECT_EQ(Find<gui::CanvasGroup>("A").Alpha(), 1);
  pause.Lift();
  StepSeconds(1);
  EXPECT_EQ(done, 1);

  EXPECT_TRUE(animator.PlayAndDisable(UIStateType::Hide));
  EXPECT_TRUE(Shown("A"));
  StepSeconds(0.3f);
  EXPECT_FALSE(Shown("A"));
}

TEST_F(Widgets, ReplacedMoverLeavesItsSuccessorInPlace) {
  const auto first = SceneObject::Create()->AddComponent<UIAnimCloneAndMove>();
  StepFrames();
  SceneObject::Create()->AddComponent<UIAnimCloneAndMove>();
  StepFrames();
  first->Object().DestroyNow();
  const Handle<SceneObject> item = SceneObject::Create();
  item->GetTransform().SetPosition({1, 0, 0});
  UIAnimMoveBag::Play(item);
  StepSeconds(0.5f);
  EXPECT_NEAR(item->GetTransform().Position().x, 0.5f, 0.05f);
  StepSeconds(0.6f);
  EXPECT_FALSE(item);
}

TEST_F(Widgets, ListLaysOutReusesAndAppends) {
  Open(R"(<List slot="1" item="ItemButton" columns="3" gap="10" edge="20" delayed="false" size="340 100"/>)");
  const std::vector<int> ids = Fill(12);
  EXPECT_EQ(Find("Content").Size(), Vec2(340, 270));
  // In the middle of the width left of the scroll bar's strip, as the lines are longer than the view.
  EXPECT_EQ(At("ItemButton4"), Vec2(165, -105));
  view_->SetListPos(1, 4);
  EXPECT_EQ(At("Content"), Vec2(0, 55));

  EXPECT_THAT(Fill(2), ElementsAre(ids[0], ids[1]));
  EXPECT_FALSE(Shown("ItemButton2"));
  EXPECT_EQ(Find<UIHolder>("ItemButton2").curIdxInList, kNoId);
  EXPECT_EQ(At("Content"), Vec2(0, 0));

  Fill(0);
  EXPECT_FALSE(Shown("Content"));
  EXPECT_EQ(view_->SetAppendLstCon(1, ToAnyList(std::vector<int>(14, 9))).size(), 14u);
  EXPECT_EQ(TextOf(Find<UIHolder>("ItemButton13"), 1), "9");
}

// A chest's later cells are appended to a centred row: those already shown move over to make room.
TEST_F(Widgets, ACentredRowMakesRoomForTheCellsAppended) {
  Open(R"(<ListContent name="Content" slot="1" item="ItemButton" anchor="top-left" size="400 100" rows="1"
                       line-gap="4" isUCenterAlign="true"/>)");
  Fill(1);
  EXPECT_EQ(CellOf("Content", 0).x, 200);
  view_->SetAppendLstCon(1, ToAnyList(std::vector<int>{8}));
  view_->SetAppendLstCon(1, ToAnyList(std::vector<int>{9}));
  EXPECT_EQ(CellOf("Content", 1).x - CellOf("Content", 0).x, 104);
  EXPECT_EQ(CellOf("Content", 2).x - CellOf("Content", 1).x, 104);
  EXPECT_EQ(CellOf("Content", 1).x, 200);
}

// Cells that fill a line, of a column's width or of their own, end before the scroll bar while the lines are longer
// than the view; while they fit, no bar shows and the cells spread over the whole width again. Cells that keep the
// middle leave the strip on both sides; a bar that stands beside the view leaves the cells the whole width.
TEST_F(Widgets, AListsScrollBarHasAStripOfItsOwn) {
  Open(R"(<Column size="fill">
        <List name="Columns" slot="1" item="ItemButton" columns="3" gap="10" delayed="false" size="300 200"/>
        <List name="Cells" slot="2" item="ItemButton" columns="3" gap="10" cell="96 50" size="300 200"/>
        <List name="Middle" slot="3" item="ItemButton" gap="10" delayed="false" keep-middle="true" size="300 200"/>
        <List name="Beside" slot="4" item="ItemButton" columns="3" gap="10" delayed="false" size="300 200">
          <Set target="Scrollbar" x="10"/></List>
      </Column>)",
       R"(<Text slot="1"/>)", R"(w="fill" h="50")");
  const auto edges = [&](std::string_view list, std::string_view name) {
    const gui::RectTransform& rect = *Find(list).Object().FindInTree(name)->GetComponent<gui::RectTransform>();
    return std::pair(rect.LocalToScreen(rect.LocalRect().min).x, rect.LocalToScreen(rect.LocalRect().max).x);
  };
  const struct {
    int count;
    bool scrolls;
  } cases[] = {{12, true}, {3, false}, {14, true}};
  for (const auto& [count, scrolls] : cases) {
    for (int slot : {1, 2, 3, 4}) view_->SetLstCon(slot, ToAnyList(std::vector<int>(count, 7)));
    StepFrames(3);
    for (const std::string_view list : {"Columns", "Cells", "Middle", "Beside"}) {
      SCOPED_TRACE(fmt::format("{} of {}", list, count));
      const auto [view_left, view_right] = edges(list, list);
      const float bar_left = edges(list, "Scrollbar").first;
      if (list == "Beside") {
        EXPECT_GE(bar_left, view_right);
        EXPECT_FLOAT_EQ(edges(list, "ItemButton2").second - edges(list, "ItemButton0").first, view_right - view_left);
        continue;
      }
      ASSERT_LT(bar_left, view_right);
      EXPECT_EQ(Find(list).Object().FindInTree("Handle")->GetComponent<gui::RectTransform>()->Height() > 0, scrolls);
      const float first_left = edges(list, "ItemButton0").first, last_right = edges(list, "ItemButton2").second;
      if (scrolls) {
        EXPECT_LT(last_right, bar_left);
        EXPECT_LT(edges(list, fmt::format("ItemButton{}", count - 1)).second, bar_left);
        EXPECT_GE(first_left, view_left);
      }
      if (!scrolls || list == "Middle") EXPECT_NEAR(first_left - view_left, view_right - last_right, 0.01f);
      if (list == "Middle") {
        EXPECT_FLOAT_EQ(last_right - first_left, scrolls ? 300 - 2 * (view_right - bar_left + 4) : 300);
      }
    }
  }
  EXPECT_FLOAT_EQ(Find("Cells").Object().FindInTree("ItemButton13")->GetComponent<gui::RectTransform>()->Width(), 96);
}

// Lines that a layout leaves a rounding error longer than their view fit it: no bar, and cells that keep the middle
// take the whole width, as a panel laid out anew where it shows again measures so.
TEST_F(Widgets, LinesLongerThanTheirViewByARoundingErrorFitIt) {
  Open(
      R"(<List name="Middle" slot="1" item="ItemButton" gap="10" delayed="false" keep-middle="true" size="300 169.99998"/>)",
      R"(<Text slot="1"/>)", R"(w="fill" h="50")");
  const struct {
    int rows;
    bool scrolls;
  } cases[] = {{3, false}, {4, true}, {3, false}};
  for (const auto& [rows, scrolls] : cases) {
    SCOPED_TRACE(rows);
    Fill(rows);
    StepFrames(2);
    ASSERT_GT(Find("Content").Height(), Find("Middle").Height());
    EXPECT_EQ(Find("Handle").Height() > 0, scrolls);
    EXPECT_EQ(Find("ItemButton0").Width() < 300, scrolls);
  }
}

// Rows that measure their text stand in the content's middle, so while they scroll they leave the bar's strip on both
// sides, and measure their text again at that width.
TEST_F(Widgets, TextRowsNarrowBesideTheScrollBarAndMeasureAgain) {
  Open(R"(<List name="Lines" slot="1" item="ItemButton" kind="UICom_LstIrreg" gap="10" size="300 400"/>
          <Text name="Probe" wrap="true" size="300 40"/>)",
       R"(<Add type="UIDynamicTxt" con="." txt="T" paddingY="20"/><Text name="T" slot="1" wrap="true"/>)",
       R"(w="fill" h="60")");
  const auto edges = [&](std::string_view name) {
    const gui::RectTransform& rect = *Find("Lines").Object().FindInTree(name)->GetComponent<gui::RectTransform>();
    return std::pair(rect.LocalToScreen(rect.LocalRect().min).x, rect.LocalToScreen(rect.LocalRect().max).x);
  };
  const auto [view_left, view_right] = edges("Lines");
  const float bar_left = edges("Scrollbar").first;
  const float narrowed = 2 * (view_right - bar_left + 4);
  // A text whose lines break otherwise beside the bar, so that a row left at the old height shows.
  gui::Text& probe = Find<gui::Text>("Probe");
  int words = 1;
  while (words < 80 && probe.HeightAt(300) == probe.HeightAt(300 - narrowed)) {
    probe.SetText(Words(++words));
  }
  ASSERT_LT(words, 80);
  const struct {
    int rows;
    bool scrolls;
  } cases[] = {{2, false}, {12, true}, {1, false}};
  for (const auto& [rows, scrolls] : cases) {
    SCOPED_TRACE(rows);
    view_->SetLstCon(1, ToAnyList(std::vector<int>(rows, words)));
    StepFrames(2);
    float length = -10;
    for (int i = 0; i < rows; ++i) {
      const auto name = fmt::format("ItemButton{}", i);
      const auto [left, right] = edges(name);
      EXPECT_FLOAT_EQ(right - left, scrolls ? 300 - narrowed : 300);
      EXPECT_NEAR(left - view_left, view_right - right, 0.01f);
      if (scrolls) EXPECT_LT(right, bar_left);
      gui::RectTransform& row = Find(name);
      EXPECT_FLOAT_EQ(row.Height(), row.GetComponentInChildren<gui::Text>()->HeightAt(right - left) + 20);
      length += row.Height() + 10;
    }
    EXPECT_FLOAT_EQ(Find("Content").Height(), length + 10);
    EXPECT_EQ(Find("Content").Height() > 400, scrolls);
  }
}

// The embedded list stands in its host's content, so its cells leave the host's bar the strip too, whichever of the
// two grew.
TEST_F(Widgets, AnEmbeddedListLeavesItsHostsBarTheStrip) {
  Open(R"(<ScrollView name="View" size="200 300">
            <ListContent name="Content" slot="1" item="ItemButton" anchor="top-left" size="fill" delay-initial="false"
                         embed-lst="Tail" embed-offset="10">
              <ListContent name="Tail" slot="2" item="ItemButton" size="fill" delay-initial="false"/>
            </ListContent></ScrollView>)",
       R"(<Text slot="1"/>)", R"(w="fill" h="50")");
  const auto edges = [&](SceneObject& in, std::string_view name) {
    const gui::RectTransform& rect = *in.FindInTree(name)->GetComponent<gui::RectTransform>();
    return std::pair(rect.LocalToScreen(rect.LocalRect().min).x, rect.LocalToScreen(rect.LocalRect().max).x);
  };
  SceneObject& view = Find("View").Object();
  const float view_right = edges(view, "View").second, bar_left = edges(view, "Scrollbar").first;
  const float strip = view_right - bar_left + 4;
  Fill(2);
  const struct {
    int host, tail;
    bool scrolls;
  } cases[] = {{2, 1, false}, {2, 5, true}, {2, 2, false}, {5, 2, true}, {1, 1, false}};
  for (const auto& [host, tail, scrolls] : cases) {
    SCOPED_TRACE(fmt::format("{} and {}", host, tail));
    Fill(host);
    view_->SetLstCon(2, ToAnyList(std::vector<int>(tail, 7)));
    StepFrames(2);
    EXPECT_EQ(Find("Content").Height(), 50 * host + 10 + 50 * tail);
    for (SceneObject* list : {&Find("Content").Object(), &Find("Tail").Object()}) {
      const auto [left, right] = edges(*list, "ItemButton0");
      EXPECT_FLOAT_EQ(right - left, scrolls ? 200 - strip : 200) << list->Name();
      if (scrolls) EXPECT_LT(right, bar_left) << list->Name();
    }
  }
}

// A dialog as tall as its list's rows, up to its greatest height, past which the list scrolls.
TEST_F(Widgets, AListThatFollowsItsRowsSizesWhatHoldsIt) {
  Open(R"(<Column name="Window" anchor="top" w="300" max-h="400" padding="20" gap="10">
        <Box h="30"/>
        <Box grow="1"><List name="View" slot="1" item="ItemButton" gap="10" delayed="false" follow-rows="true"/></Box>
      </Column>)");
  const struct {
    int rows;
    float window, view;
  } cases[] = {{2, 190, 110}, {12, 400, 320}, {0, 80, 0}, {3, 250, 170}};
  for (const auto& [rows, window, view] : cases) {
    Fill(rows);
    EXPECT_EQ(Find("Window").Height(), window) << rows;
    EXPECT_EQ(Find("View").Height(), view) << rows;
    if (rows > 0) EXPECT_EQ(Find("Content").Height(), 60 * rows - 10) << rows;
  }
}

// A view ends on a whole line by giving up what lies past its last whole line, counting the room beside it that it may
// take, and always keeps one line; a line a hair short of the room counts whole, as it does for a view of whole lines.
TEST_F(Widgets, AViewGivesUpWhatLiesPastItsWholeLines) {
  Open(R"(<List slot="1" item="ItemButton" gap="10" edge="5" delayed="false" size="100 250"/>)");
  const ListBase& list = Find<ListBase>("Content");
  EXPECT_EQ(list.RoomPastWholeLines(), 0) << "before its items have a height";
  Fill(3);
  // Lines of 50 and gaps of 10 within margins of 5: four lines take 240 of 250.
  const struct {
    float beside, past;
  } cases[] = {{0, 10}, {30, 40}, {50, 0}, {49.6f, 0}, {-200, 0}};
  for (const auto& [beside, past] : cases) EXPECT_EQ(list.RoomPastWholeLines(beside), past) << beside;
}

// A note under a list's few lines stands in the middle of the room they leave in the box, or where its template puts
// it, while that room holds it whole and the panel lets it show; it is placed again only when that middle moves.
TEST_F(Widgets, ANoteStandsInTheMiddleOfTheRoomUnderAListsFewLines) {
  Open(R"(<Column anchor="top" size="300 500"><Box name="Box" slot="3" grow="1" w="fill" padding="20">
        <List slot="1" item="ItemButton" columns="2" gap="10" edge="5" delayed="false" w="fill" h="400"/>
        <Box name="Note" slot="2" anchor="top" w="fill" h="100" hidden="true"/>
        <Box name="BoxNote" slot="4" anchor="top" w="fill" h="100" hidden="true"/>
        <Box name="KeptNote" slot="5" anchor="top" w="fill" h="100"/>
      </Box></Column>)",
       R"(<Text slot="1"/>)", R"(size="120 50")");
  const UIBinder& panel = *view_->GetBinder();
  ListRoomNote inView(1, 2), inBox(1, 4, 3), kept(1, 5, 3, ListRoomNote::Placing::AsTemplate);
  // Lines of 50 and gaps of 10 within margins of 5, in a view of 400 or a box of 500 with a padding of 20: the note's
  // top, or none.
  const struct {
    int items;
    bool allowed;
    std::optional<float> inView, inBox;
  } cases[] = {{0, true, {}, {}},      {1, true, -175, -205}, {2, true, -175, -205}, {8, true, -265, -295},
               {10, true, -295, -325}, {12, true, {}, -355},  {14, true, {}, {}},    {3, false, {}, {}}};
  for (const auto& [items, allowed, viewTop, boxTop] : cases) {
    Fill(items);
    inView.PlaceUnderItems(panel, items, allowed);
    EXPECT_EQ(inView.Shown(), viewTop.has_value()) << items;
    EXPECT_EQ(Shown("Note"), viewTop.has_value()) << items;
    if (viewTop) EXPECT_EQ(At("Note").y, *viewTop) << items;
    inBox.PlaceUnderItems(panel, items, allowed);
    EXPECT_EQ(inBox.Shown(), boxTop.has_value()) << items;
    EXPECT_EQ(Shown("BoxNote"), boxTop.has_value()) << items;
    if (boxTop) EXPECT_EQ(At("BoxNote").y, *boxTop) << items;
    // One that keeps its template's place shows and hides alike, shown by its template before the first frame.
    kept.PlaceUnderItems(panel, items, allowed);
    EXPECT_EQ(Shown("KeptNote"), boxTop.has_value()) << items;
    EXPECT_EQ(At("KeptNote").y, 0) << items;
  }
  // Where the room stays, the note stays where the panel moved it.
  Fill(2);
  inView.Place(panel, 1);
  EXPECT_EQ(At("Note").y, -175);
  view_->SetElementPos(2, {0, -20});
  inView.Place(panel, 1);
  EXPECT_EQ(At("Note").y, -20);
  inView.Place(panel, 2);
  EXPECT_EQ(At("Note").y, -205);
  // Beside a box of longer lines, it takes the room under their length, where that box's note stands, and hides
  // where that room is too small for it.
  inView.Place(panel, 1);
  ASSERT_EQ(inView.Length(panel, 2), 110);
  inView.Place(panel, 1, true, inView.Length(panel, 2));
  EXPECT_EQ(At("Note").y, -205);
  inView.Place(panel, 1, true, 300);
  EXPECT_FALSE(inView.Shown());
}

// Cut short by its room, a list of whole lines ends at the last row it holds whole, and its window with it; a taller
// screen's added room holds more of them.
constexpr std::string_view kWholeLines =
    R"(<Column name="Window" anchor="top" w="300" max-h="400+extra" padding="20" gap="10">
      <Box h="30"/>
      <Box grow="1"><List name="View" slot="1" item="ItemButton" gap="10" delayed="false" follow-rows="true"
                          whole-lines="true"/></Box>
    </Column>)";

TEST_F(Widgets, AListOfWholeLinesShowsNoRowCutByItsFoot) {
  Open(kWholeLines);
  const struct {
    int rows;
    float window, view;
  } cases[] = {{2, 190, 110}, {5, 370, 290}, {12, 370, 290}, {0, 80, 0}, {6, 370, 290}, {1, 130, 50}};
  for (const auto& [rows, window, view] : cases) {
    Fill(rows);
    EXPECT_EQ(Find("Window").Height(), window) << rows;
    EXPECT_EQ(Find("View").Height(), view) << rows;
    if (rows > 0) EXPECT_EQ(Find("Content").Height(), 60 * rows - 10) << rows;
  }
}

TEST_F(Widgets, AListOfWholeLinesTakesAsManyMoreAsATallScreenHolds) {
  // 1080 x 2400 is 720 x 1600 units: 320 more for the list, which holds ten rows whole and cuts none.
  OpenOnScreen(1080, 2400, kWholeLines);
  Fill(12);
  EXPECT_EQ(Find("View").Height(), 590);
  EXPECT_EQ(Find("Window").Height(), 670);
}

// A grid made for the portrait screen fills a wider one with more cells a line at its portrait gap; one that doesn't
// grow with the screen, or whose count is a map's width, keeps its count, and a portrait screen changes nothing.
TEST_F(Widgets, AGridThatGrowsWithAWideScreenTakesMoreCellsALine) {
  OpenOnScreen(1600, 900, R"(<Column size="fill">
        <Box name="Wide" h="200" w="fill"><List slot="1" item="ItemButton" columns="3" gap="10" delayed="false"/></Box>
        <Box name="Fixed" size="340 200"><List slot="2" item="ItemButton" columns="3" gap="10" delayed="false"/></Box>
        <Box name="Map" h="200" w="fill"><List slot="3" item="ItemButton" columns="3" gap="10" delayed="false">
          <Set target="Content" fitColumns="false"/></List></Box>
        <Box name="Late" h="200" w="fill"><List slot="4" item="ItemButton" columns="3" gap="10"/></Box></Column>)");
  const float wide = Find("Wide").Width();
  ASSERT_GT(wide, 2000);
  const auto cell = [&](std::string_view list, int index) { return CellOf(list, index); };
  for (int slot = 1; slot <= 4; ++slot) view_->SetLstCon(slot, ToAnyList(std::vector<int>(12, 7)));
  StepFrames(5);
  // 720 units held three at a gap of 105; the whole width holds ten at that gap.
  const float gap = (wide - 10 * 100) / 11;
  for (const char* list : {"Wide", "Late"}) {
    SCOPED_TRACE(list);
    EXPECT_FLOAT_EQ(cell(list, 9).y, -25);
    EXPECT_FLOAT_EQ(cell(list, 10).y, -85);
    EXPECT_NEAR(cell(list, 1).x - cell(list, 0).x, 100 + gap, 0.01f);
    EXPECT_NEAR(gap, 105, 30);
  }
  EXPECT_FLOAT_EQ(cell("Fixed", 3).y, -85);
  EXPECT_FLOAT_EQ(cell("Map", 3).y, -85);
  EXPECT_FLOAT_EQ(cell("Map", 2).y, -25);

  // Fewer cells than fit stand in one line in the middle, at the same gap.
  for (const int count : {5, 2}) {
    view_->SetLstCon(1, ToAnyList(std::vector<int>(count, 7)));
    EXPECT_FLOAT_EQ(cell("Wide", count - 1).y, -25);
    EXPECT_NEAR(cell("Wide", 0).x + cell("Wide", count - 1).x, wide, 0.01f);
    EXPECT_NEAR(cell("Wide", 1).x - cell("Wide", 0).x, 100 + gap, 0.01f);
  }
}

// On a tablet a grid judges its columns by how much it has grown itself: one held to a phone's width, or inside a box
// that is, keeps its count while the canvas is wider.
TEST_F(Widgets, AGridHeldToAPhonesWidthKeepsItsCountOnATablet) {
  OpenOnScreen(1536, 2048, R"(<Column size="fill">
        <Box name="Wide" h="200" w="fill"><List slot="1" item="ItemButton" columns="3" gap="10" delayed="false"/></Box>
        <Box name="Capped" h="200" w="fill" max-w="720">
          <List slot="2" item="ItemButton" columns="3" gap="10" delayed="false"/></Box>
        <Column name="Page" h="200" w="fill" max-w="720"><Box grow="1">
          <List slot="3" item="ItemButton" columns="3" gap="10" delayed="false"/></Box></Column></Column>)");
  ASSERT_FLOAT_EQ(Find("Wide").Width(), 960);
  const struct {
    const char* box;
    int slot, per_line;
  } cases[] = {{"Wide", 1, 4}, {"Capped", 2, 3}, {"Page", 3, 3}};
  for (const auto& [box, slot, per_line] : cases) view_->SetLstCon(slot, ToAnyList(std::vector<int>(12, 7)));
  StepFrames(5);
  for (const auto& [box, slot, per_line] : cases) {
    const auto row = [&](int index) { return CellOf(box, index).y; };
    EXPECT_FLOAT_EQ(row(per_line - 1), row(0)) << box;
    EXPECT_LT(row(per_line), row(0)) << box;
  }
}

TEST_F(Widgets, AFingersReachKeepsItsShareOfTheScreensShorterSide) {
  // A window's close: as large as on the phone on a taller phone, and as large a share of the shorter side on a
  // landscape screen and a tablet, growing away from its corner.
  Open(R"(<Box name="Close" anchor="top-right" size="56">
        <Box name="Reach" hit="true" anchor="bottom-left" size="56" with="UIFingerReach" phoneSide="56"/></Box>)");
  screen_before_ = screen::Size();
  const struct {
    int width, height;
    float side;
  } cases[] = {{720, 1280, 56}, {1080, 2400, 56}, {1600, 900, 56 * 1280 / 720.0f}, {1536, 2048, 56 * 960 / 720.0f}};
  for (const auto& [width, height, side] : cases) {
    screen::SetResolution(width, height);
    StepFrames();
    Find("Reach").Object().SetActive(false);
    Find("Reach").Object().SetActive(true);
    EXPECT_NEAR(Find("Reach").Width(), side, 0.01f) << width << " x " << height;
    EXPECT_NEAR(Find("Reach").Height(), side, 0.01f) << width << " x " << height;
    EXPECT_EQ(Find("Reach").OffsetMin(), Vec2(0, 0)) << width << " x " << height;
  }
}

TEST_F(Widgets, DelayedListKeepsToItsBudgetAndClipsWhatIsOffTheScreen) {
  Open(R"(<List slot="1" item="ItemButton"/>)");
  UIList& list = Find<UIList>("Content");
  list.InitJobInterval = -1;
  EXPECT_TRUE(Fill(30).empty());
  StepFrames(3);
  EXPECT_EQ(list.gameObjList.size(), 3u);
  StepFrames(35);
  EXPECT_FALSE(Shown("ItemButton29"));
  list.SetItemFocused(29);
  StepFrames(2);
  EXPECT_TRUE(Shown("ItemButton29"));
  EXPECT_FALSE(Shown("ItemButton0"));
}

TEST_F(Widgets, AValueReplacedInPlaceReachesOnlyItsItemAndOneYetToBeBuiltGetsIt) {
  Open(R"(<List slot="1" item="ItemButton"/>)");
  Find<UIList>("Content").InitJobInterval = -1;
  view_->SetLstCon(1, ToAnyList(std::vector<int>{1, 2, 3}));
  StepFrames(2);
  ASSERT_EQ(Find<UIList>("Content").gameObjList.size(), 2u);
  Find<UIHolder>("ItemButton1").SetText(1, "untouched");

  EXPECT_TRUE(view_->SetLstItemCon(1, 0, AnyValue(5)));
  EXPECT_TRUE(view_->SetLstItemCon(1, 2, AnyValue(9)));
  EXPECT_FALSE(view_->SetLstItemCon(1, 3, AnyValue(4)));
  EXPECT_EQ(TextOf(Find<UIHolder>("ItemButton0"), 1), "5");
  EXPECT_EQ(TextOf(Find<UIHolder>("ItemButton1"), 1), "untouched");
  StepFrames(2);
  EXPECT_EQ(TextOf(Find<UIHolder>("ItemButton2"), 1), "9");
}

TEST_F(Widgets, VerticalListPagesAlongItsOwnAxis) {
  Open(R"(<List slot="1" item="ItemButton" gap="0" size="100 200" prev="Up" next="Down"/>
          <Button name="Up" anchor="top"/><Button name="Down" anchor="bottom"/>)");
  Fill(7);
  StepFrames(3);
  EXPECT_FALSE(Shown("Up"));
  Hold("Down");
  Hold("Down");
  EXPECT_EQ(At("Content"), Vec2(0, 100));
  EXPECT_FALSE(Shown("Down"));
  Hold("Up");
  EXPECT_EQ(At("Content"), Vec2(0, 50));
}

// A centred row, of an odd or even count and with or without gaps, spans as far left of the middle as right of it,
// one cell and its gap between neighbours. The counts come in an order that both grows and shrinks the row.
TEST_F(Widgets, CentredListSpreadsEvenlyAboutItsMiddle) {
  Open(R"(<Column size="fill">
        <CentredItems name="Tight" slot="1" item="ItemButton" gap="0" size="500 80"/>
        <CentredItems name="Spaced" slot="2" item="ItemButton" gap="10" size="500 80"/></Column>)");
  for (const auto& [list, slot, gap] : {std::tuple{"Tight", 1, 0.0f}, {"Spaced", 2, 10.0f}}) {
    for (const int shown : {4, 1, 3, 2}) {
      SCOPED_TRACE(fmt::format("{} items, gap {}", shown, gap));
      view_->SetLstCon(slot, ToAnyList(std::vector<int>(shown, 7)));
      const float left = CellOf(list, 0).x - 50, right = CellOf(list, shown - 1).x + 50;
      EXPECT_FLOAT_EQ(250 - left, right - 250);
      EXPECT_FLOAT_EQ(right - left, 100.0f * shown + gap * (shown - 1));
      for (int i = 0; i < shown; ++i) EXPECT_EQ(CellOf(list, i).y, -40);
    }
  }
}

TEST_F(Widgets, AFixedListOpensEveryItemItHoldsBeforeShowingTheFirstOnes) {
  Open(R"(<CentredItems slot="1" item="ItemButton" gap="10" size="500 80"/>)", R"(<Text name="T" slot="1"/>
      <Add type="UIStateAnimator"><uiStatesObj><UIStateObj animType="Open">
        <objAnimList><UIObjAnim obj="T" anim="UI_FadeOut"/></objAnimList></UIStateObj></uiStatesObj></Add>)");
  Fill(3);
  UICom_LstMid& list = Find<UICom_LstMid>("Content");
  list.interval4Anim = 0.5f;
  list.group4Anim = 2;
  Fill(1);
  // The third item, past the values, took the new stagger and was hidden after it.
  UIStateAnimator& third = Find<UIStateAnimator>("ItemButton2");
  EXPECT_NEAR(third.uiStatesObj[0].objAnimList[0].delayAdd, 1, 0.1f);
  EXPECT_FALSE(Shown("ItemButton2"));
  EXPECT_TRUE(Shown("ItemButton0"));
  // A centred list leaves its items' clip group as their template has it.
  EXPECT_EQ(third.current_group_filter, 0);
}

TEST_F(Widgets, FoldingListUnfoldsOneItemAtATime) {
  Open(
      R"(<List slot="1" item="ItemButton" kind="UICom_LstFold" gap="0" size="100 400"/>)",
      R"(<Add type="UILstFolder" fold-ref="S" unfold-ref="L"/><Text name="S" slot="1"/><Box name="L" size="100 150"/>)");
  Fill(3);
  Find<UILstFolder>("ItemButton0").FoldOrUnfold();
  Find<UILstFolder>("ItemButton1").FoldOrUnfold();
  EXPECT_TRUE(Find<UILstFolder>("ItemButton0").IsFolded());
  EXPECT_THAT((std::vector{At("ItemButton0").y, At("ItemButton1").y, At("ItemButton2").y}),
              ElementsAre(-25, -125, -225));
  EXPECT_EQ(Find("Content").Height(), 250);
  Find<UILstFolder>("ItemButton1").FoldOrUnfold();
  EXPECT_EQ(Find("Content").Height(), 150);
}

TEST_F(Widgets, RowsOfTheirOwnHeightsStack) {
  Open(R"(<List slot="1" item="ItemButton" kind="UICom_LstMess" gap="10" size="300 400"/>)",
       R"(<Add type="UIDynamicCon" con="." size-lst="40 60"/><Text slot="1"/>)");
  view_->SetLstCon(1, ToAnyList(std::vector{0, 1}));
  EXPECT_EQ(At("ItemButton0"), Vec2(150, -20));
  EXPECT_EQ(At("ItemButton1"), Vec2(150, -80));
  EXPECT_EQ(Find("Content").Height(), 120);
}

TEST_F(Widgets, TextRowTypesWholeCharactersThenReports) {
  Open(R"(<Box name="R" with="UIDynamicTxt" con="." txt="T" size="300 100"><Text name="T"/></Box>)");
  UIDynamicTxt& row = Find<UIDynamicTxt>("R");
  bool done = false;
  row.onUpateTxtConDone.Add([&] { done = true; });
  row.SetTxt("éab", true, Enum_Cutscene_Dialogue::Aside);
  StepFrames(1, 0.15f);
  EXPECT_EQ(row.txt->GetText(), "é");
  EXPECT_FLOAT_EQ(Find("R").Height(), row.txt->PreferredHeight() + 60);
  EXPECT_TRUE(row.FastTyping());
  StepFrames(3);
  EXPECT_TRUE(done);
  EXPECT_FALSE(row.FastTyping());
}

TEST_F(Widgets, OwnChatLineGrowsLeftwardsAndWraps) {
  Open(
      R"(<Box name="R" size="600 40"><Add type="UIDynamicChatPanel" con="." my.con="M" my.name="N" my.content="T" my.vip="V"/>
          <Box name="M"><Text name="N" text="Ann" anchor="right"/><Box name="V" size="30" anchor="right"/>
          <Text name="T" wrap="true" anchor="right" size="10"/></Box></Box>)");
  gui::Text& text = Find<gui::Text>("T");
  text.SetText("A message that is far too long to fit on one line of this narrow chat row");
  Find<UIDynamicChatPanel>("R").ResetCon();
  const float reach = Find("N").Width() + 15 + 30 + 15;
  EXPECT_FLOAT_EQ(At("T").x, -reach);
  EXPECT_FLOAT_EQ(Find("T").Width(), 600 - reach - 60);
  EXPECT_FLOAT_EQ(Find("R").Height(), text.HeightOfLines(2) + 10.5f);
}

// On the battle's narrow strip a name as wide as names go left its message a letter's width a line.
TEST_F(Widgets, AOneLineRowsNameLeavesItsMessageNearlyHalfTheRow) {
  Open(R"(<Box name="R" size="288 28"><Add type="UIDynamicChatPanel" con="." TxtLeft="8"
              other.con="O" other.name="ON" other.content="OT" my.con="M" my.name="MN" my.content="MT"/>
          <Box name="O" size="fill"><Text name="ON" font-size="18" anchor="top-left"/>
            <Text name="OT" font-size="18" wrap="true" anchor="top-left"/></Box>
          <Box name="M" size="fill"><Text name="MN" font-size="18" anchor="top-right"/>
            <Text name="MT" font-size="18" wrap="true" anchor="top-right"/></Box></Box>)");
  for (const std::string_view name : {"Ann", "WWWWWWWWWWWW"}) {
    for (const float direction : {1.0f, -1.0f}) {
      const bool other = direction > 0;
      Find("O").Object().SetActive(other);
      Find("M").Object().SetActive(!other);
      gui::Text& shown = Find<gui::Text>(other ? "ON" : "MN");
      shown.SetText(std::string(name));
      gui::Text& message = Find<gui::Text>(other ? "OT" : "MT");
      message.SetText("Looking for friends");
      Find<UIDynamicChatPanel>("R").ResetCon();
      const float width = std::min(shown.PreferredWidth(), 288 * 0.55f);
      EXPECT_FLOAT_EQ(Find(other ? "ON" : "MN").Width(), width) << name;
      // The rest of the row is the message's.
      EXPECT_FLOAT_EQ(At(other ? "OT" : "MT").x, direction * (width + 15)) << name;
      EXPECT_FLOAT_EQ(Find(other ? "OT" : "MT").Width(), std::min(message.PreferredWidth(), 288 - width - 15 - 8))
          << name;
    }
  }
  EXPECT_GT(Find<gui::Text>("MN").PreferredWidth(), 288 * 0.55f);
}

TEST_F(Widgets, ABubblesNameStandsClearOfItsBadgeOnEitherSide) {
  Open(R"(<Box name="R" size="600 40"><Add type="UIDynamicChatPanel" con="." ChatMode="2"
              other.con="O" other.name="ON" other.vip="OV" my.con="M" my.name="MN" my.vip="MV"/>
          <Box name="O"><Box name="OV" size="30" anchor="left" x="10"/><Text name="ON" text="Ann" anchor="left"/></Box>
          <Box name="M" hidden="true"><Box name="MV" size="30" anchor="right" x="-10"/>
            <Text name="MN" text="Bo" anchor="right"/></Box></Box>)");
  UIDynamicChatPanel& row = Find<UIDynamicChatPanel>("R");
  for (const auto& [block, name, badge, direction] :
       {std::tuple{"O", "ON", "OV", 1.0f}, std::tuple{"M", "MN", "MV", -1.0f}}) {
    Find("O").Object().SetActive(block == std::string_view("O"));
    Find("M").Object().SetActive(block == std::string_view("M"));
    row.ResetCon();
    EXPECT_FLOAT_EQ(At(name).x, direction * (10 + 30 + 15)) << block;
    // Without a badge the name takes its place.
    Find(badge).Object().SetActive(false);
    row.ResetCon();
    EXPECT_FLOAT_EQ(At(name).x, direction * 10) << block;
  }
}

TEST_F(Widgets, InfiniteGridRecyclesItsLines) {
  Open(R"(<Box name="G" size="10" with="UIScrollInfi" m_Cell="C" m_Page="3 2" m_BufferNo="2" direction="Vertical">
          <Box name="C" size="100 50"/></Box>)");
  Find<UIScrollInfi>("G").SetData(AnyList(20));
  EXPECT_EQ(Find("G").Size(), Vec2(200, 500));
  for (const auto& [offset, first_y] : {std::pair{120, -250}, {30, 0}}) {
    Find("G").SetAnchoredPosition(Vec2(0, offset));
    StepFrames();
    EXPECT_EQ(At("item1"), Vec2(100, first_y));
  }
  EXPECT_EQ(Find<UIScrollInfi>("G").Cells().size(), 10u);
}

// Told that its list is built, a panel may place or focus it by its size, which must be the size of what was built.
TEST_F(Widgets, APanelToldThatItsListIsBuiltFindsItSizedForItsItems) {
  struct Measurer : UIBinder {
    void OnListInited(int objId) override { heights.push_back(GetRect(objId)->Size().y); }
    std::vector<float> heights;
  };
  Open(R"(<List slot="1" item="ItemButton" gap="10" edge="20" size="100 100"/>)");
  standIns_.Put<Measurer>(UIPanelType::Test);
  view_ = &OpenPanel(UIPanelType::Test, "Host");
  Fill(3);
  StepFrames(5);
  Fill(1);
  StepFrames(5);
  EXPECT_THAT(view_->GetBinder<Measurer>()->heights, ElementsAre(210, 90));
}

TEST_F(Widgets, ItemsBuiltOverFramesCloseWithTheirPanel) {
  Open(R"(<List slot="1" item="ItemButton"/>)");
  Find<UIList>("Content").InitJobInterval = -1;
  EXPECT_TRUE(Fill(3).empty());
  StepFrames(2);
  std::vector<int> items;
  for (const char* name : {"ItemButton0", "ItemButton1"}) items.push_back(Find<UIHolder>(name).insID);
  // Closed in mid-build, with one item still to come, and slowly.
  view_->Object().AddComponent<UIStateAnimator>()->InitStateObjs(
      {{.animType = UIStateType::Close,
        .finishNotifyTime = 1,
        .objAnimList = {{.obj = &view_->Object(), .anim = Assets::Load<AnimationClip>("UI_FadeOut")}}}});
  UIHub::CloseUI(view_->insID);
  for (const int item : items) EXPECT_FALSE(UIHub::GetHolder(item)) << "item " << item << " outlives its panel's end";
  StepFrames(3);
  EXPECT_TRUE(view_);
  EXPECT_TRUE(UIHub::GetHolders(UIPanelType::ItemButton).empty());
}

TEST_F(Widgets, TooltipReportsPressAndReleaseOfItsTarget) {
  Open(R"(<Tooltip name="T" event="3" size="100 100"/>)");
  std::vector<std::pair<bool, SceneObject*>> reports;
  Find<UITooltip>("T").onCallEvent = [&](int, const UIEventArgs& args) {
    reports.emplace_back(args.flag, args.target.Get());
  };
  const Vec2 at = Find("T").ScreenCenter();
  input::PressTouch(0, at);
  StepFrames(2);
  input::ReleaseTouch(0, at);
  StepFrames(2);
  SceneObject* const target = &Find("T").Object();
  EXPECT_THAT(reports, ElementsAre(std::pair(true, target), std::pair(false, target)));
}

TEST_F(Widgets, EventAnimatorPlaysOnItsEventAndAnnouncesEachStop) {
  static std::vector<UIEventType> finished;
  finished.clear();
  constexpr auto kHeard = +[](UIEventType type) { finished.push_back(type); };
  UINotifyMgr::Register(kHeard, Events::UIEventAnimFinish);
  const Handle<SceneObject> object = SceneObject::Create();
  const Ref<AnimationClip> clip = Assets::Load<AnimationClip>("UI_Pulse");
  UIEventAnimator& animator = *object->AddComponent<UIEventAnimator>();
  using enum UIEventType;
  animator.uiEventAnimList = {
      {.EventName = GoldOnTarget, .delay = 0.2f, .finishTime = 0.3f, .obj = object, .anim = clip},
      {.EventName = DiamondOnTarget, .obj = object, .anim = clip},
      {.EventName = GoldOnTarget, .anim = clip}};
  StepFrames();
  const auto playing = [&] {
    return object->GetComponent<ClipPlayer>() && object->GetComponent<ClipPlayer>()->IsPlaying();
  };

  UINotifyMgr::Broadcast(Events::UIEventAnim, GoldOnTarget);
  StepSeconds(0.1f);
  EXPECT_FALSE(playing());
  StepSeconds(0.15f);
  EXPECT_TRUE(playing());
  StepSeconds(0.35f);
  EXPECT_FALSE(playing());
  EXPECT_THAT(finished, ElementsAre(GoldOnTarget));

  // One without a time plays until it is stopped.
  UINotifyMgr::Broadcast(Events::UIEventAnim, DiamondOnTarget);
  StepSeconds(3);
  EXPECT_THAT(finished, ElementsAre(GoldOnTarget));
  UINotifyMgr::Broadcast(Events::UIEventAnimStop, DiamondOnTarget);
  EXPECT_THAT(finished, ElementsAre(GoldOnTarget, DiamondOnTarget));

  object->DestroyNow();
  UINotifyMgr::Broadcast(Events::UIEventAnim, GoldOnTarget);
  UINotifyMgr::Broadcast(Events::UIEventAnimStop, GoldOnTarget);
  StepSeconds(1);
  UINotifyMgr::Remove(kHeard);
  EXPECT_EQ(finished.size(), 2u);
}

TEST_F(Widgets, StaticListShowsAsManyOfItsItemsAsItHasValues) {
  Open(R"(<Box name="View" size="100 100" with="ScrollView" content="S"><Box name="Port" size="fill">
          <StaticList name="S" slot="1" anchor="top-left" size="100 300">
            <UI_ItemButton_mj name="A" y="-25"/><UI_ItemButton_mj name="B" y="-75"/><UI_ItemButton_mj name="C" y="-125"/>
          </StaticList></Box></Box>)");
  const auto texts = [&] {
    std::vector<std::string> shown;
    for (const char* name : {"A", "B", "C"}) shown.push_back(Shown(name) ? TextOf(Find<UIHolder>(name), 1) : "-");
    return shown;
  };
  EXPECT_EQ(view_->SetLstCon(1, ToAnyList(std::vector{1, 2, 3, 4})).size(), 3u);
  EXPECT_THAT(texts(), ElementsAre("1", "2", "3"));
  EXPECT_EQ(view_->SetLstCon(1, ToAnyList(std::vector{5, 6})).size(), 2u);
  EXPECT_THAT(texts(), ElementsAre("5", "6", "-"));
  EXPECT_EQ(Find<UIHolder>("C").curIdxInList, kNoId);

  UICom_LstStatic& list = Find<UICom_LstStatic>("S");
  list.isStillShow = true;
  view_->SetLstCon(1, ToAnyList(std::vector{7}));
  EXPECT_THAT(texts(), ElementsAre("7", "6", "-"));
  EXPECT_EQ(Find<UIHolder>("B").curIdxInList, kNoId);
}

TEST_F(Widgets, EmbeddedListFollowsTheItemsOfItsHost) {
  Open(R"(<ScrollView size="100 300">
            <ListContent name="Content" slot="1" item="ItemButton" anchor="top-left" size="fill" delay-initial="false"
                         embed-lst="Tail" embed-offset="10">
              <ListContent name="Tail" slot="2" item="ItemButton" size="fill" delay-initial="false"/>
            </ListContent></ScrollView>)");
  Fill(3);
  view_->SetLstCon(2, ToAnyList(std::vector{1, 2}));
  EXPECT_EQ(Find("Content").Height(), 150 + 10 + 100);
  EXPECT_EQ(At("Tail"), Vec2(0, -160));
  Fill(1);
  EXPECT_EQ(Find("Content").Height(), 50 + 10 + 100);
  EXPECT_EQ(At("Tail"), Vec2(0, -60));
}

TEST_F(Widgets, LoopRollCarriesTwoCopiesUpwardsWithoutASeam) {
  // The lists build their items over frames, so the roll learns their height late.
  Open(R"(<Box name="Roll" size="100 150" with="UILoopRoll" lst1="L1" lst2="L2" speed="3">
            <ListContent name="L1" item="ItemButton" anchor="top-left" size="fill"/>
            <ListContent name="L2" item="ItemButton" anchor="top-left" size="fill"/></Box>)");
  Find<UILoopRoll>("Roll").SetInfo(ToAnyList(std::vector{1, 2, 3, 4, 5, 6}));
  StepFrames(3);
  const float start = At("L1").y;
  EXPECT_LT(start, 10);
  EXPECT_EQ(At("L2").y, start - 300);
  StepFrames((300 - static_cast<int>(start)) / 3 - 1);
  EXPECT_EQ(At("L1").y, 297);
  EXPECT_EQ(At("L2").y, -3);
  StepFrames();
  EXPECT_EQ(At("L1").y, -300);
  EXPECT_EQ(At("L2").y, 0);
  EXPECT_EQ(TextOf(*Find("L2").Object().FindInTree("ItemButton5")->GetComponent<UIHolder>(), 1), "6");
}

// A log shorter than its box would otherwise show each of its lines twice, the first copy half out of the top.
TEST_F(Widgets, LoopRollStandsStillWithOneCopyWhileTheListFits) {
  Open(R"(<Box name="Roll" size="100 150" with="UILoopRoll" lst1="L1" lst2="L2" speed="3">
            <ListContent name="L1" item="ItemButton" anchor="top-left" size="fill"/>
            <ListContent name="L2" item="ItemButton" anchor="top-left" size="fill"/></Box>)");
  UILoopRoll& roll = Find<UILoopRoll>("Roll");
  const auto second = [&] { return Find("L2").Object().ActiveInHierarchy(); };
  for (const auto& [count, rolls] : {std::pair{3, false}, {6, true}, {2, false}}) {
    std::vector<int> values(count);
    std::iota(values.begin(), values.end(), 1);
    roll.SetInfo(ToAnyList(values));
    StepFrames(10);
    EXPECT_EQ(second(), rolls) << count;
    EXPECT_EQ(At("L1").y > 0, rolls) << count;
  }
  StepFrames(100);
  EXPECT_EQ(At("L1").y, 0);
}

TEST_F(Widgets, AdapterScalesForATabletOnce) {
  const Vec2 screen = screen::Size();
  const std::tuple<int, int, float, float> cases[] = {
      {1080, 1920, 0.5f, 1},
      {1536, 2048, 0.9f, 0.9f * 0.75f},
      {1536, 2048, 1, 0.75f},
      {1200, 1920, 0.5f, 0.9f},
      {1080, 2400, 0.5f, 1},
      // Held sideways the refit counts too, over a rate of (1280 / 720)².
      {1280, 720, 0.9f, 0.9f * 0.31640625f}};
  for (const auto& [width, height, refit, scale] : cases) {
    screen::SetResolution(width, height);
    const Handle<SceneObject> object = SceneObject::Create();
    object->AddComponent<gui::RectTransform>();
    object->SetActive(false);
    UIAdapter& adapter = *object->AddComponent<UIAdapter>();
    adapter.Refit = refit;
    object->SetActive(true);
    EXPECT_FLOAT_EQ(object->GetTransform().LocalScale().x, scale) << width << " x " << height;
  }
  screen::SetResolution(static_cast<int>(screen.x), static_cast<int>(screen.y));
}

// Labels over the world and drags go by it: on a landscape screen the root canvas matches the height.
TEST_F(Widgets, AScreenPixelIsAsManyUIUnitsAsTheRootCanvasMakesIt) {
  const Vec2 screen = screen::Size();
  const std::tuple<int, int, float> cases[] = {
      {720, 1280, 1}, {1080, 1920, 720.0f / 1080}, {1080, 2400, 720.0f / 1080}, {1600, 900, 1280.0f / 900}};
  for (const auto& [width, height, units] : cases) {
    screen::SetResolution(width, height);
    EXPECT_FLOAT_EQ(UIAdaptScreen::Instance()->GetScaleValue(), units) << width << " x " << height;
  }
  screen::SetResolution(static_cast<int>(screen.x), static_cast<int>(screen.y));
}

// The guide's boxes and holes go by it: a canvas that expands shows every panel at one scale on any screen.
TEST_F(Widgets, OnlyACanvasThatKeepsTheReferenceShapeRescalesItsPanels) {
  const Vec2 screen = screen::Size();
  UIAdaptScreen& adapt = *UIAdaptScreen::Instance();
  const gui::ScreenMatchMode authored = adapt.canvasScaler->screen_match_mode;
  using enum gui::ScreenMatchMode;
  const std::tuple<int, int, gui::ScreenMatchMode, float> cases[] = {{1080, 2400, Expand, 1},
                                                                     {1536, 2048, Expand, 1},
                                                                     {1600, 900, Expand, 1},
                                                                     {1536, 2048, MatchWidthOrHeight, 4.0f / 3},
                                                                     {1080, 2400, MatchWidthOrHeight, 0.8f}};
  for (const auto& [width, height, mode, rate] : cases) {
    screen::SetResolution(width, height);
    adapt.canvasScaler->screen_match_mode = mode;
    EXPECT_FLOAT_EQ(adapt.GetPanelScaleRate(), rate) << width << " x " << height;
  }
  adapt.canvasScaler->screen_match_mode = authored;
  screen::SetResolution(static_cast<int>(screen.x), static_cast<int>(screen.y));
}

TEST_F(Widgets, ChatBubbleWrapsAtItsWidthOrShowsAVoiceMessage) {
  Open(R"(<Box name="R" size="600 40"><Add type="UIDynamicChatPanel" con="." ChatMode="2" SystemTxt="S"
              other.con="O" other.name="N" other.vip="V" other.content="T" other.contentBg="B" other.voiceBg="VB"
              other.voiceTxt="VT"/>
          <Box name="O"><Box name="V" size="30" anchor="left" x="10"/><Text name="N" text="Ann" anchor="left"/>
            <Box name="B" anchor="left"/><Text name="T" wrap="true" anchor="left" size="10"/>
            <Box name="VB" hidden="true" anchor="left"><Text name="VT" text="12 s"/></Box></Box>
          <Text name="S" text="A system line" hidden="true"/></Box>)");
  UIDynamicChatPanel& row = Find<UIDynamicChatPanel>("R");
  gui::Text& text = Find<gui::Text>("T");
  for (const char* message :
       {"Hi", "A message far too long for one bubble, whose words wrap onto a second line and a third"}) {
    text.SetText(message);
    row.ResetCon();
    const float width = std::min(text.PreferredWidth(), 443.0f);
    EXPECT_FLOAT_EQ(Find("T").Width(), width);
    EXPECT_FLOAT_EQ(Find("B").Width(), width + 20);
    EXPECT_FLOAT_EQ(Find("R").Height(), text.HeightAt(width) + 10.5f);
  }
  EXPECT_GT(Find("T").Width(), 400);
  EXPECT_FLOAT_EQ(At("N").x, 10 + 30 + 15);

  Find("VB").Object().SetActive(true);
  row.ResetCon();
  EXPECT_FLOAT_EQ(Find("VB").Width(), Find<gui::Text>("VT").PreferredWidth() + 40);
  EXPECT_EQ(Find("R").Height(), 80);

  Find("O").Object().SetActive(false);
  Find("S").Object().SetActive(true);
  row.ResetCon();
  EXPECT_FLOAT_EQ(Find("R").Height(), Find<gui::Text>("S").PreferredHeight() + 11);
}

}  // namespace
}  // namespace tavu
