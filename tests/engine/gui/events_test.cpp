/*
 * Drives touches, keys and typed text through the event system and checks which objects hear of
 * them, in which order, and how the controls respond. Recorder components attached to named
 * objects write each event to one journal, which the pointer tests compare as a whole, so an extra
 * or missing event fails as well as a wrong order. The control tests use the same gestures on
 * scroll views, sliders and input fields and then read the control's own state.
 */
#include "engine/gui/events.h"

#include "engine/gui/group.h"
#include "engine/gui/input_field.h"
#include "engine/gui/scroll_view.h"
#include "engine/gui/slider.h"
#include "tests/engine/gui/gui_fixture.h"
#include "tests/support/engine/expected_error.h"

namespace tavu::gui {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::Not;
using Journal = std::vector<std::string>;

// Writes "<object's name> <event>" for every pointer event. The journal is held by reference and
// belongs to the test, so it has to outlive the component.
class PointerRecorder : public Component, public IPointerHandler {
 public:
  explicit PointerRecorder(Journal& journal) : journal_(journal) {}
  void OnPointerEnter(const PointerEvent&) override { Note("enter"); }
  void OnPointerExit(const PointerEvent&) override { Note("exit"); }
  void OnPointerDown(const PointerEvent&) override { Note("down"); }
  // The drag state is noted on release only, as that is where it tells a plain tap from the end of
  // a drag.
  void OnPointerUp(const PointerEvent& event) override { Note(event.dragging ? "up dragging" : "up"); }
  void OnPointerClick(const PointerEvent&) override { Note("click"); }

 protected:
  void Note(const std::string& what) { journal_.push_back(Object().Name() + " " + what); }

 private:
  Journal& journal_;
};

// Adds the drag and drop events to the same journal, so their order relative to the pointer events
// can be checked.
class DragRecorder : public PointerRecorder, public IDragHandler, public IDropHandler {
 public:
  using PointerRecorder::PointerRecorder;
  void OnBeginDrag(const PointerEvent&) override { Note("begin"); }
  void OnDrag(const PointerEvent&) override { Note("drag"); }
  void OnEndDrag(const PointerEvent&) override { Note("end"); }
  void OnDrop(const PointerEvent&) override { Note("drop"); }
};

class Pointer : public GuiTest {
 protected:
  template <class Recorder = PointerRecorder>
  void Record(std::string_view name) {
    // Each call adds another recorder, so recording an object twice gives it two handlers that
    // both write.
    Find(name)->Object().AddComponent<Recorder>(journal_);
  }
  std::string HitAt(Vec2 point) const { return HitTest(point) ? HitTest(point)->Name() : ""; }

  Journal journal_;
};

// Inner takes hits but is given no recorder by the tests, so what lands on it has to be heard by
// A.
constexpr std::string_view kTwoBoxes = R"(
  <Row><Box name="A" hit="true" size="fill"><Box name="Inner" hit="true" size="50"/></Box><Box name="B" hit="true"/></Row>)";

TEST_F(Pointer, ATapRisesToTheNearestObjectWithHandlersAndReachesThemAll) {
  Show(kTwoBoxes);
  Record("A");
  Record("A");
  // Both recorders hear one event before either hears the next. This tap uses touch 1, whose
  // release also ends its hover with an exit; the journals of tests that use touch 0 show no exit
  // after a release.
  Tap(CenterOf("Inner"), 1);
  EXPECT_THAT(journal_, ElementsAre("A enter", "A enter", "A down", "A down", "A up", "A up", "A click", "A click",
                                    "A exit", "A exit"));
}

TEST_F(Pointer, UpGoesToThePressedObjectAndIsNoClickElsewhere) {
  Show(kTwoBoxes);
  Record("A");
  Record("B");
  Press(CenterOf("A"));
  Release(CenterOf("B"));
  // Moving off A ends its hover and enters B, yet the up still goes to A, where the press began.
  // Neither object gets a click, as press and release fell on different ones.
  EXPECT_THAT(journal_, ElementsAre("A enter", "A down", "A exit", "B enter", "A up"));
}

TEST_F(Pointer, ClickAndDropComeBetweenUpAndTheEndOfTheDrag) {
  Show(kTwoBoxes);
  Record<DragRecorder>("A");
  Record<DragRecorder>("B");
  const Vec2 start = CenterOf("A");
  Press(start);
  Move(start + Vec2(5, 0));
  Move(start + Vec2(40, 0));
  Release(start + Vec2(40, 0));
  // The two moves together give just one begin and one drag. The click still comes after the drag
  // because the release is over A itself, and A is told of no drop on itself.
  EXPECT_THAT(journal_, ElementsAre("A enter", "A down", "A begin", "A drag", "A up dragging", "A click", "A end"));

  Press(start);
  Move(CenterOf("B"));
  // Clearing here leaves only what the release itself causes. Let go over B, A gets no click, and
  // B hears of the drop before A hears of the end.
  journal_.clear();
  Release(CenterOf("B"));
  EXPECT_THAT(journal_, ElementsAre("A up dragging", "B drop", "A end"));
}

TEST_F(Pointer, HitsFollowOrderMasksGroupsAndFilters) {
  class Hollow : public Graphic {
    // The point is in screen coordinates: x 360 is refused and x 50 accepted, as the expectations
    // below show.
    bool AcceptsHit(Vec2 point) const override { return point.x < 100; }
  };
  Show(R"(<Box>
            <Box name="Floor" hit="true"/>
            <Box size="100" clip="true"><Box name="Clipped" hit="true" size="400"/></Box>
            <Box name="Faded" hit="true" alpha="0" blocks-raycasts="false"/>
            <Box name="Shrunk" hit="true" scale="0"/>
            <Box hit="true" hidden="true"/>
            <Box name="Hollow"/>
            <Text text="Texts let presses through"/>
          </Box>)");
  Find("Hollow")->Object().AddComponent<Hollow>();
  // At the middle, Clipped wins over the earlier Floor because later siblings lie on top. Those
  // after it let the press through: Faded by its group's setting, Shrunk by its zero scale, the
  // hidden box, Hollow by its filter, and the text.
  EXPECT_EQ(HitAt({360, 640}), "Clipped");
  // Clipped is 400 wide, but this point is 100 right of the middle and its parent's clip ends at
  // 50, so the floor is hit.
  EXPECT_EQ(HitAt({460, 640}), "Floor");
  EXPECT_EQ(HitAt({50, 640}), "Hollow");

  // A canvas of its own with a negative order puts Hollow behind the main canvas, although it
  // still comes later in the tree.
  Find("Hollow")->Object().AddComponent<Canvas>()->sorting_order = -1;
  EXPECT_EQ(HitAt({50, 640}), "Floor");
}

TEST_F(Pointer, AHandlerMayThrowOrDestroyItsObject) {
  Show(R"(<Box><Button name="Go"/></Box>)");
  const Handle<Button> button = Find<Button>("Go");
  // The handler runs while the click is being delivered, and takes away both the button and the
  // recorder that was added after it. The recorder therefore never notes a click, and the
  // exception has to surface as the expected error instead of escaping from the tap.
  button->on_click.Add([button] {
    button->Object().DestroyNow();
    throw std::runtime_error("broken handler");
  });
  Record("Go");
  ExpectedError error("broken handler");
  Tap(CenterOf("Go"));
  EXPECT_THAT(journal_, ElementsAre("Go enter", "Go down", "Go up"));
}

TEST_F(Pointer, SwitchingInputOffReleasesWhatIsHeldWithoutAClick) {
  Show(kTwoBoxes);
  Record("A");
  Press(CenterOf("A"));
  SceneObject& events = EventSystem::Current()->Object();
  // Switching off delivers the exit and the up at once. The release and the tap that follow find
  // nobody listening and add nothing to the journal.
  events.SetActive(false);
  Release(CenterOf("A"));
  Tap(CenterOf("A"));
  EXPECT_THAT(journal_, ElementsAre("A enter", "A down", "A exit", "A up"));
}

using Controls = Pointer;

TEST_F(Controls, ADragFromAButtonScrollsItsListWhichGlidesAndSettlesAtItsEnd) {
  Show(R"(<Box><Scroll name="List" size="300 400"><Box h="150"/><Button name="Go"/><Box h="762"/></Scroll></Box>)");
  Record("Go");
  const Handle<ScrollView> list = Find<ScrollView>("List");
  const Vec2 start = CenterOf("Go");
  Press(start);
  // The content follows the finger one to one: a rise of 180 scrolls it by 180, with nothing lost
  // to the distance that starts a drag.
  for (const float rise : {60, 120, 180}) Move(start + Vec2(0, rise));
  EXPECT_NEAR(list->content->AnchoredPosition().y, 180, 0.01);
  Release(start + Vec2(0, 200));
  // The button heard the press, but the list took the drag over. So there is no click, even though
  // the button has moved along under the finger.
  EXPECT_THAT(journal_, AllOf(Contains("Go up dragging"), Not(Contains("Go click"))));
  // After letting go at 200 the list keeps its speed, so a tenth of a second later it has passed
  // 240.
  StepSeconds(0.1f);
  EXPECT_GT(list->content->AnchoredPosition().y, 240);

  // The content can scroll by 600 at most. Placed at 900, it is pulled back to that end within the
  // four seconds.
  list->content->SetAnchoredPosition({0, 900});
  StepSeconds(4);
  EXPECT_NEAR(list->content->AnchoredPosition().y, 600, 0.01);
  // No touch is pressed here: the move only puts the pointer over the list, so that the wheel
  // turns this one. A normalized y of 1 is the top.
  Move(CenterOf("List"));
  input::TurnWheel(100);
  StepFrames();
  EXPECT_EQ(list->NormalizedPosition().y, 1);
}

TEST_F(Controls, ADragAcrossAnInnerListScrollsTheOuterOne) {
  Show(R"(<Box><Scroll name="Outer" h="400">
            <ScrollView name="Inner" h="300" horizontal="true" vertical="false">
              <Box anchor="top-left" size="2000 300"/>
            </ScrollView><Box h="900"/>
          </Scroll></Box>)");
  const Vec2 start = CenterOf("Inner");
  Press(start);
  // The drag goes mostly upwards, and the inner list scrolls sideways only. The outer list
  // therefore takes the whole 50, and the inner one doesn't move even by the 5 to the side.
  Move(start + Vec2(-5, 50));
  EXPECT_NEAR(Find<ScrollView>("Outer")->content->AnchoredPosition().y, 50, 0.01);
  EXPECT_EQ(Find<ScrollView>("Inner")->content->AnchoredPosition().x, 0);
}

// The bar's handle spans the share of the content in view, and has no length while the content fits: also when the
// layout leaves it longer by a rounding error, which a drag can't scroll either.
TEST_F(Controls, AScrollBarShowsOnlyWhileTheContentIsLongerThanItsView) {
  Show(
      R"(<Box><ScrollView name="View" size="300 400"><Box name="Rows" anchor="top-left" size="300 400"/></ScrollView></Box>)");
  const Handle<ScrollView> view = Find<ScrollView>("View");
  const float track = Find("Scrollbar")->Height();
  const struct {
    // With a view of 400, the share in view is 400 / length: 400 / 500 = 0.8 and 400 / 800 = 0.5.
    // Content longer by 0.4 still counts as fitting.
    float length, in_view;
  } cases[] = {{400, 1}, {250, 1}, {400.00003f, 1}, {400.4f, 1}, {500, 0.8f}, {800, 0.5f}};
  for (const auto& [length, in_view] : cases) {
    SCOPED_TRACE(length);
    Find("Rows")->SetHeight(length);
    // All cases share one view, so each starts again from the top instead of where the last drag
    // ended.
    view->SetNormalizedPosition({0, 1});
    StepFrames();
    EXPECT_NEAR(Find("Handle")->Height(), in_view < 1 ? track * in_view : 0, 0.01);
    const Vec2 start = CenterOf("View");
    Press(start);
    for (const float rise : {40, 80, 120}) Move(start + Vec2(0, rise));
    Release(start + Vec2(0, 120));
    StepSeconds(2);
    const float moved = view->content->AnchoredPosition().y;
    if (in_view < 1) {
      // The finger rises 120. A length of 500 leaves only 100 to scroll, so the content must
      // settle between 90 and 100; a length of 800 leaves 400 and room to glide on.
      EXPECT_GT(moved, 90);
      EXPECT_LE(moved, length - 400 + 0.01f);
    } else {
      EXPECT_NEAR(moved, 0, 0.01);
    }
  }
}

TEST_F(Controls, ASliderReportsChangesFromCodeLimitsAndPointer) {
  Show(R"(<Box><Slider name="Amount" whole-numbers="true"/></Box>)");
  const Handle<Slider> slider = Find<Slider>("Amount");
  std::vector<float> values;
  slider->on_value_changed.Add([&](float value) { values.push_back(value); });
  slider->SetMaxValue(10);
  slider->SetMinValue(4);
  slider->SetValue(99);
  slider->SetValue(10);
  Tap(CenterOf("Amount"));
  // Raising the minimum to 4 lifts the value and reports 4, and 99 is cut to 10. Setting 10 again
  // changes nothing and stays silent, as did the new maximum. The tap in the middle gives (4 + 10)
  // / 2 = 7, which fills (7 - 4) / (10 - 4) = 0.5.
  EXPECT_THAT(values, ElementsAre(4, 10, 7));
  EXPECT_FLOAT_EQ(slider->Fill()->FillAmount(), 0.5f);
  slider->SetInteractable(false);
  Tap(CenterOf("Amount") + Vec2(200, 0));
  EXPECT_EQ(slider->Value(), 7);
}

TEST_F(Controls, AnInputFieldEditsAtItsCaretWithinItsLimit) {
  Show(R"(<Box><Input name="Name" limit="6" kind="password"/></Box>)");
  const Handle<InputField> field = Find<InputField>("Name");
  field->on_value_changed.Add([&](const std::string& text) { journal_.push_back(text); });
  field->on_end_edit.Add([&](const std::string& text) { journal_.push_back("end " + text); });
  const auto type = [](std::string text) {
    input::EnterText(std::move(text));
    StepFrames();
  };
  // Typed before the field has the focus, so it must leave no trace in the journal.
  type("unheard");
  Tap(CenterOf("Name"));
  type("a😀b");
  // Positions and the limit count UTF-16 units, in which the emoji takes two: 3 is the place
  // between the emoji and "b". The text holds 4 units, so of the four characters typed next only
  // two fit within 6, and "yz" is dropped.
  field->SetCaretPosition(3);
  type("勇xyz");
  input::PressKey(Key::Backspace);
  StepFrames();
  // The caret went from 3 to 5 with the two characters and back to 4 with the Backspace. The
  // stars, in contrast, count whole characters, so the four that remain show as four.
  EXPECT_EQ(field->CaretPosition(), 4);
  EXPECT_EQ(Find<Text>("Text")->GetText(), "****");
  Tap({10, 10});
  EXPECT_FALSE(input::TextEntryActive());
  // The old text is no integer, so the change of kind empties the field and reports "". The text
  // set next is filtered: the letter goes, and a minus is kept only at the front, giving "-12".
  field->SetKind(InputKind::Integer);
  field->SetText("-1a-2");
  EXPECT_THAT(journal_, ElementsAre("a😀b", "a😀勇xb", "a😀勇b", "end a😀勇b", "", "-12"));
}

// A chat line is sent by Enter: the check takes the line feed and sends, emptying the field, and types nothing more.
TEST_F(Controls, AnInputFieldsCheckMayDropATypedCharacterOrTakeTheTextItself) {
  Show(R"(<Box><Input name="Line" kind="multiline"/></Box>)");
  const Handle<InputField> field = Find<InputField>("Line");
  std::vector<std::string> sent;
  // The check sees the text as it was before the typed character, and returning 0 drops that
  // character. The text is a reference, so it is copied to the list before SetText changes the
  // field from within its own check.
  field->on_validate_input = [&](const std::string& text, int, char32_t typed) -> char32_t {
    if (typed == U'#') return 0;
    if (typed != U'\n') return typed;
    sent.push_back(text);
    field->SetText("");
    return 0;
  };
  Tap(CenterOf("Line"));
  input::EnterText("a#b");
  StepFrames();
  EXPECT_EQ(field->GetText(), "ab");
  input::PressKey(Key::Return);
  StepFrames();
  EXPECT_EQ(field->GetText(), "");
  EXPECT_THAT(sent, ElementsAre("ab"));
  field->SetText("set #\n by code");
  EXPECT_EQ(field->GetText(), "set #\n by code") << "only what is typed is checked";
}

// Wrapped lines would stand past a field one line tall: at rest it shows the first, and the whole text while typed in.
TEST_F(Controls, AMultilineFieldAtRestShowsItsFirstLineAlone) {
  Show(R"(<Box><Input name="Line" kind="multiline"/></Box>)");
  const Handle<InputField> field = Find<InputField>("Line");
  const Handle<Text> label = Find<Text>("Text");
  // With no blank to break at, the line has to end within the run of letters.
  const std::string text(200, 'w');
  field->SetText(text);
  // The label holds only the part that is shown, while the field keeps the whole text; the last
  // expectation checks that resting loses nothing.
  ASSERT_LT(label->GetText().size(), text.size());
  EXPECT_TRUE(text.starts_with(label->GetText()));
  EXPECT_EQ(label->PreferredHeight(), label->HeightOfLines(1));
  Tap(CenterOf("Line"));
  EXPECT_EQ(label->GetText(), text);
  Tap({10, 10});
  EXPECT_LT(label->GetText().size(), text.size());
  EXPECT_EQ(field->GetText(), text);
}

// Its first line at rest ends where the line breaks, without the blank it broke at: that would stand past the box.
TEST_F(Controls, AMultilineFieldAtRestShowsItsFirstLineWithoutTheBlankAfterIt) {
  Show(R"(<Box><Input name="Line" kind="multiline" w="300"/></Box>)");
  const Handle<InputField> field = Find<InputField>("Line");
  const Handle<Text> label = Find<Text>("Text");
  std::string text = "99999999999";
  for (int i = 0; i < 20; ++i) text += " [e" + std::to_string(i) + "]";
  field->SetText(text);
  ASSERT_LT(label->GetText().size(), text.size());
  EXPECT_TRUE(text.starts_with(label->GetText()));
  EXPECT_FALSE(label->GetText().ends_with(' ')) << label->GetText();
  // A trailing blank would count towards the preferred width, so this catches one from the other
  // side.
  EXPECT_LE(label->PreferredWidth(), label->GetRect().Width());
}

// A box taller than a line holds as many lines at rest as it has room for, and no more.
TEST_F(Controls, ATallMultilineFieldAtRestShowsTheLinesItsBoxHolds) {
  Show(R"(<Box><Input name="Lines" kind="multiline" w="300" h="200"/></Box>)");
  const Handle<InputField> field = Find<InputField>("Lines");
  const Handle<Text> label = Find<Text>("Text");
  std::string text;
  for (int i = 0; i < 60; ++i) text += "word ";
  field->SetText(text);
  ASSERT_LT(label->GetText().size(), text.size());
  EXPECT_TRUE(text.starts_with(label->GetText()));
  EXPECT_FALSE(label->GetText().ends_with(' ')) << label->GetText();
  // The text is long enough to overflow the box. The lower bound rules out falling back to a line
  // or two, the upper one a line that stands past the edge.
  EXPECT_GT(label->PreferredHeight(), label->HeightOfLines(3));
  EXPECT_LE(label->PreferredHeight(), label->GetRect().Height());
  // Text that fits must be shown whole, with nothing cut from it.
  field->SetText("short");
  EXPECT_EQ(label->GetText(), "short");
}

}  // namespace
}  // namespace tavu::gui
