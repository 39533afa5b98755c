/*
 * Runs an Animator on small state graphs written in XML and checks the exact order in which its
 * hooks are called. Each RecordingHook writes its label to a global list: with + on entering,
 * plain on updating, with - on leaving. Step clears that list, advances frames of an eighth of a
 * second and returns what was called meanwhile. A test can also set a callback that runs inside
 * the entry to state B, to disturb the animator in the middle of a transition. The later tests
 * cover events, missing clips, cross-fades and error messages.
 */
#include "engine/animation/animator.h"

#include <gmock/gmock.h>

#include "engine/animation/animation_files.h"
#include "engine/animation/state_graph.h"
#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/engine.h"
#include "tests/support/engine/expected_error.h"
#include "tests/support/engine/frames.h"

namespace tavu {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Global because the graph creates the hooks from their type name, so a test can't hand them a
// place to write to.
std::vector<std::string> calls;
// Run by the hook labelled b alone; empty means that nothing extra happens.
std::function<void(Animator&)> on_enter_b;

class RecordingHook : public StateHook {
  TAVU_REFLECTED(RecordingHook);
  std::string label;
  int entries = 0;

  // The callback runs before the entry is recorded. One that throws therefore leaves no "+b", and
  // after one that destroys the animator the hook must still be alive to add it.
  void OnStateEnter(Animator& animator, const StateInfo&) override {
    if (label == "b" && on_enter_b) on_enter_b(animator);
    ++entries;
    calls.push_back("+" + label);
  }
  void OnStateUpdate(Animator&, const StateInfo&) override { calls.push_back(label); }
  void OnStateExit(Animator&, const StateInfo&) override { calls.push_back("-" + label); }
};
// Only the label can be set from the graph; entries isn't reflected.
TAVU_REFLECT(RecordingHook, StateHook, label);

struct EventCounter : Component, IAnimationEventReceiver {
  void OnAnimationEvent(std::string_view) override { ++count; }
  int count = 0;
};

// A loops with an event halfway. B lasts 0.5 seconds, which is four frames of Step, and then
// returns to A. C has no way out and is reached only through AnyState or Play.
constexpr char kGraph[] = R"(<Graph>
  <Trigger name="Go"/> <Bool name="Open" default="true"/> <Int name="Combo"/> <Float name="speed"/>
  <State name="A" loop="true">
    <Hook type="RecordingHook" label="a"/>
    <Event time="0.5" name="Step"/>
    <To state="B" when="Go and Open"/>
  </State>
  <State name="B" length="0.5">
    <Hook type="RecordingHook" label="b"/> <Hook type="RecordingHook" label="b2"/>
    <To state="A" exit="1"/>
  </State>
  <State name="C"><Hook type="RecordingHook" label="c"/></State>
  <AnyState><To state="C" when="Combo is 2 and speed above 0.5"/></AnyState>
</Graph>)";

class AnimatorTest : public testing::Test {
 protected:
  // The last step enters A, so each test starts inside it; its "+a" is wiped by the test's first
  // Step.
  AnimatorTest() {
    RegisterEngine();
    RegisterTypes<RecordingHook>();
    animator_ = object_->AddComponent<Animator>();
    animator_->SetGraph(ReadStateGraph({"graphs/test.xml", "test", kGraph}));
    Step();
  }
  // An eighth of a second is exact in binary, so the ends of states fall on a definite frame with
  // no rounding.
  static std::vector<std::string> Step(int frames = 1) {
    calls.clear();
    StepFrames(frames, 0.125f);
    return calls;
  }

  Handle<SceneObject> object_ = SceneObject::Create();
  Handle<Animator> animator_;
};

TEST_F(AnimatorTest, ATriggerWaitsForTheOtherConditionsAndIsThenConsumed) {
  animator_->SetBool("Open", false);
  animator_->SetTrigger("Go");
  // The trigger isn't lost while Open is false: A just goes on updating, and the move happens as
  // soon as both conditions hold.
  EXPECT_THAT(Step(), ElementsAre("a"));
  animator_->SetBool("Open", true);
  EXPECT_THAT(Step(), ElementsAre("-a", "+b", "+b2"));
  // Taking the transition resets the trigger, while the Bool that was also part of the condition
  // keeps its value.
  EXPECT_FALSE(animator_->GetBool("Go"));
  EXPECT_TRUE(animator_->GetBool("Open"));

  // B was entered in the previous step. Three frames bring it to 0.375 seconds, and the fourth
  // reaches 0.5, its full length, which exit="1" waits for.
  Step(3);
  EXPECT_THAT(Step(), ElementsAre("-b", "-b2", "+a"));
}

TEST_F(AnimatorTest, AnyStateWinsAndDoesNotRestartItsTargetButPlayDoes) {
  animator_->SetTrigger("Go");
  animator_->SetInteger("Combo", 2);
  animator_->SetFloat("speed", 1);
  // The way to B is open too, but AnyState is preferred. Its condition still holds in the second
  // frame, and yet C is only updated, not entered again.
  EXPECT_THAT(Step(2), ElementsAre("-a", "+c", "c"));
  animator_->Play("C");
  EXPECT_THAT(Step(), ElementsAre("-c", "+c"));
}

TEST_F(AnimatorTest, DisablingFreezesAndSwitchingTheObjectOffRestarts) {
  animator_->SetTrigger("Go");
  Step();
  animator_->SetEnabled(false);
  // Ten frames are 1.25 seconds, well past the end of B. That B is merely updated afterwards shows
  // that its time stood still.
  EXPECT_THAT(Step(10), IsEmpty());
  animator_->SetEnabled(true);
  EXPECT_THAT(Step(), ElementsAre("b", "b2"));

  animator_->SetBool("Open", false);
  animator_->SetEnabled(false);
  object_->SetActive(false);
  // Set while the object is off, this trigger doesn't survive the restart: A is entered and then
  // updated, with no move to B. Open likewise returns to its default, true.
  animator_->SetTrigger("Go");
  object_->SetActive(true);
  animator_->SetEnabled(true);
  EXPECT_THAT(Step(2), ElementsAre("+a", "a"));
  EXPECT_TRUE(animator_->GetBool("Open"));
  EXPECT_EQ(animator_->GetHook<RecordingHook>()->entries, 1);
}

TEST_F(AnimatorTest, AHookMayRestartOrDestroyItsAnimator) {
  // Three ways to restart from within the entry to B. Each time b2 is never entered, because the
  // rest of the old transition is dropped, and the graph begins again at A. The Go that led here
  // is gone too, or A would be left at once.
  const std::function<void(Animator&)> restarts[] = {
      [](Animator& animator) { animator.Rebind(); },
      [](Animator& animator) { animator.SetGraph(ReadStateGraph({"", "", kGraph})); },
      [](Animator& animator) {
        animator.Object().SetActive(false);
        animator.Object().SetActive(true);
      },
  };
  for (const auto& restart : restarts) {
    on_enter_b = restart;
    animator_->SetTrigger("Go");
    EXPECT_THAT(Step(2), ElementsAre("-a", "+b", "+a"));
  }
  // Destroying the object inside the hook ends everything after that call: neither b2 nor the
  // second frame adds an entry.
  on_enter_b = [](Animator& animator) { animator.Object().DestroyNow(); };
  animator_->SetTrigger("Go");
  EXPECT_THAT(Step(2), ElementsAre("-a", "+b"));
}

TEST_F(AnimatorTest, AThrowingHookDoesNotStopTheOthers) {
  const ExpectedError error("broken");
  on_enter_b = [](Animator&) { throw std::runtime_error("broken"); };
  animator_->SetTrigger("Go");
  // "+b" is missing since the hook threw before recording itself; b2 is entered regardless, and
  // the error is reported.
  EXPECT_THAT(Step(), ElementsAre("-a", "+b2"));
}

TEST_F(AnimatorTest, EventsComeOnceALoop) {
  const auto counter = object_->AddComponent<EventCounter>();
  // 24 frames are 3 seconds, three rounds of A at one second each, so the event at 0.5 fires three
  // times.
  Step(24);
  EXPECT_EQ(counter->count, 3);
}

TEST_F(AnimatorTest, AStateWhoseClipIsMissingSaysSoOnceAndAClipFreeStateSaysNothing) {
  std::vector<std::string> warnings;
  // The observer writes to a local vector, so it has to be removed before the test ends.
  const int observer = AddLogObserver([&](LogSeverity severity, std::string_view line) {
    if (severity == LogSeverity::Warning) warnings.emplace_back(line);
  });
  object_->SetName("Golem");
  animator_->SetGraph(ReadStateGraph({"", "", R"(<Graph><State name="Walk" clip="walk" length="0.25">
    <To state="Rest" exit="1"/></State><State name="Rest" length="0.25"><To state="Walk" exit="1"/></State></Graph>)"}));
  // Two seconds of states lasting a quarter each enter Walk several times, but the missing clip is
  // named only once. Rest asks for no clip, so it has nothing to report.
  Step(8);
  RemoveLogObserver(observer);
  EXPECT_THAT(warnings, ElementsAre("Golem: the state Walk plays the clip walk, which it lacks"));
}

TEST_F(AnimatorTest, CrossFadesAndReturnsUnkeyedBonesToRest) {
  // Supplies the clips from a component on the animator's own object. The arm is two levels below
  // it, so the target is found by its name at any depth, not as a direct child.
  struct Model : Component, IClipSource {
    const ClipSet& Clips() const override { return *clips; }
    Ref<ClipSet> clips = ReadClipSet({"", "", R"(<Clips>
      <Clip name="low"><Position target="Arm" keys="0: 0; 1: 0"/><Scale target="Arm" keys="0: 3"/></Clip>
      <Clip name="high"><Position target="Arm" keys="0: 0 4 0; 2: 0 4 0"/></Clip></Clips>)"});
  };
  object_->AddComponent<Model>();
  const Transform& arm = SceneObject::Create("Arm", SceneObject::Create("Hips", object_))->GetTransform();
  animator_->SetGraph(ReadStateGraph({"", "", R"(<Graph><Trigger name="Go"/>
    <State name="Low" clip="low"><To state="High" when="Go" fade="0.5"/></State>
    <State name="High" clip="high"/></Graph>)"}));
  Step();
  animator_->SetTrigger("Go");
  // Two frames are half of the 0.5 second fade. The height is halfway between 0 and 4; the scale
  // is halfway between the 3 of "low" and the resting 1, because "high" has no key for it: (3 + 1)
  // / 2 = 2.
  Step(2);
  // Already during the fade the current state is the target, and its length comes from the last
  // key of its clip.
  EXPECT_EQ(animator_->CurrentState().length, 2);
  EXPECT_FLOAT_EQ(arm.LocalPosition().y, 2);
  EXPECT_FLOAT_EQ(arm.LocalScale().x, 2);
  Step(2);
  EXPECT_FLOAT_EQ(arm.LocalPosition().y, 4);
  EXPECT_FLOAT_EQ(arm.LocalScale().x, 1);
}

TEST_F(AnimatorTest, AMalformedGraphIsReportedWithItsFileAndLine) {
  const std::pair<std::string, std::string> cases[] = {
      {R"(<To state="Nowhere"/>)", "no state \"Nowhere\""},
      {R"(<To state="A" when="Typo"/>)", "no parameter \"Typo\""},
      {R"(<To state="A" when="Go over 2"/>)", "not a condition"},
      {R"(<To state="A" exit="soon"/>)", "not a number"},
      {R"(<To state="A" wen="Go"/>)", "unknown attribute"},
      {R"(<Hook type="Animator"/>)", "not a state hook"},
      {R"(<Hook type="RecordingHook" lable="x"/>)", "lable"},
  };
  for (const auto& [line, problem] : cases) {
    const AssetFile file{"graphs/bad.xml", "bad",
                         "<Graph><Bool name='Go'/><State name='A'>\n" + line + "</State></Graph>"};
    EXPECT_THAT([&] { ReadStateGraph(file); },
                testing::ThrowsMessage<ContentError>(testing::AllOf(HasSubstr("bad.xml:2"), HasSubstr(problem))));
  }
}

}  // namespace
}  // namespace tavu
