/*
 * Checks the life of components in the world: the order of their callbacks, what may be changed
 * from inside them, and when destruction takes effect. The Probe component writes each callback
 * into a shared journal and can run a reaction at that point, so a test arranges objects, steps
 * frames and compares the journal with the expected order. The last tests cover searches, lookup
 * by base class or interface, and singletons.
 */
#include "engine/scene/world.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <map>

#include "engine/core/dispatcher.h"
#include "engine/core/scope_exit.h"
#include "engine/core/time.h"
#include "engine/scene/singleton.h"
#include "tests/support/engine/expected_error.h"
#include "tests/support/engine/frames.h"
#include "tests/support/engine/program_state.h"

namespace tavu {
namespace {

std::string journal;

// Empties the journal as it returns it, so the next check sees only what came after.
std::string TakeJournal() { return std::exchange(journal, {}); }

// Each test reads only its own journal, not what the objects of the one before noted as the program reset.
const bool kJournalIsReset =
    (ProgramState::AddReset("world journal", ProgramState::kTest, [] { journal.clear(); }), true);

// Not a component itself. It lets tests look components up, and hold handles to them, through an
// interface.
struct INamed {
  virtual ~INamed() = default;
  virtual std::string Label() const = 0;
};

/// Notes each callback as "object.event", then runs the reaction set for that event.
class Probe : public Component, public INamed {
 public:
  std::string Label() const override { return Object().Name(); }

  // The entry is written before the reaction runs, so whatever the reaction causes is noted after
  // it. The reaction is taken out of the map first, which makes it run once and keeps it from
  // calling itself through the same event. It also lives in a local here, so it outlasts the
  // component if it destroys it.
  void Note(const std::string& event) {
    journal += (journal.empty() ? "" : " ") + Label() + "." + event;
    if (const auto reaction = std::exchange(on[event], nullptr)) reaction();
  }

  // The note shows where in the frame a waiting routine is resumed.
  Routine NoteNextFrame() {
    co_await NextFrame();
    Note("routine");
  }

  // Keyed by the bare event name, such as "late", without the object's name.
  std::map<std::string, std::function<void()>> on;

 private:
  void OnCreated() override { Note("created"); }
  void OnEnabled() override { Note("enabled"); }
  void OnStarted() override { Note("started"); }
  void OnDisabled() override { Note("disabled"); }
  void OnDestroyed() override { Note("destroyed"); }
};

// Probe has no per-frame callbacks, so tests that don't need them in the journal use it instead.
class Ticker : public Probe {
  void FixedUpdate() override { Note("fixed"); }
  void Update() override { Note("update"); }
  void LateUpdate() override { Note("late"); }
};

// On an object active in the hierarchy, "created" and "enabled" are noted before this returns. A
// test that wants a reaction to either on the first run must build under an inactive parent.
template <class T = Probe>
Handle<T> Make(std::string name, Handle<SceneObject> parent = {}) {
  return SceneObject::Create(std::move(name), parent)->AddComponent<T>();
}

// "started" comes only with the next frame. Stepping one and dropping its notes leaves later
// checks with just the effects of the test's own actions.
void Settle() {
  StepFrames();
  journal.clear();
}

TEST(World, RunsThePartsOfAFrameInOrder) {
  const Handle<Ticker> a = Make<Ticker>("a");
  EXPECT_EQ(TakeJournal(), "a.created a.enabled");
  a->StartRoutine(a->NoteNextFrame());
  Dispatcher::Post([&] { a->Note("posted"); });
  // The hooks are added out of frame order on purpose, so the expected journal shows that the
  // phase decides when each one runs.
  const std::array hooks = {World::AddHook(FramePhase::Draw, [&] { a->Note("draw"); }),
                            World::AddHook(FramePhase::Animation, [&] { a->Note("animate"); }),
                            World::AddHook(FramePhase::FixedStep, [&] { a->Note("contacts"); }),
                            World::AddHook(FramePhase::Input, [&] { a->Note("input"); })};
  // The hooks refer to the local handle a. This guard is declared last and so removes them before
  // that handle goes away.
  const ScopeExit remove_hooks([&] { std::ranges::for_each(hooks, World::RemoveHook); });
  // An object made during the late update is still started in the same frame. Destroying a from
  // there takes effect only at the end of the frame, which is why "a.draw" comes before
  // "a.disabled".
  a->on["late"] = [&] { Make("b")->on["started"] = [&] { a->Object().Destroy(); }; };
  // A frame exactly as long as the fixed step gives one fixed update.
  StepFrames(1, Time::kFixedDelta);
  EXPECT_EQ(journal,
            "a.input a.posted a.started a.fixed a.contacts a.update a.routine a.animate a.late "
            "b.created b.enabled b.started a.draw a.disabled a.destroyed");
}

TEST(World, AHookMayRemoveItselfAndOthersWhileHooksRun) {
  std::string ran;
  // Declared ahead of the callbacks because the first one reads both ids when it runs, by which
  // time they have been set.
  World::HookId first{}, third{};
  first = World::AddHook(FramePhase::EndOfFrame, [&] {
    ran += 'a';
    World::RemoveHook(first);
    World::RemoveHook(third);
  });
  const World::HookId second = World::AddHook(FramePhase::EndOfFrame, [&] { ran += 'b'; });
  third = World::AddHook(FramePhase::EndOfFrame, [&] { ran += 'c'; });
  const ScopeExit remove_hooks([&] { World::RemoveHook(second); });
  StepFrames(2, Time::kFixedDelta);
  // The first frame gives "ab": the first hook removes itself and the third, which no longer gets
  // its turn, but the second still runs. The second frame adds one more "b".
  EXPECT_EQ(ran, "abb");
}

TEST(World, ActivationWakesParentsFirstAndStartsOnce) {
  const Handle<SceneObject> root = SceneObject::Create("a");
  root->SetActive(false);
  // Under an inactive root neither component is woken, so no callback runs until the root is
  // activated.
  Make("b", root);
  const Handle<Probe> a = root->AddComponent<Probe>();
  a->SetEnabled(false);
  StepFrames();
  EXPECT_EQ(journal, "");

  root->SetActive(true);
  root->SetActive(false);
  StepFrames();
  // The disabled component is created along with the others but not enabled. b is enabled and then
  // disabled before a frame came, so it is never started.
  EXPECT_EQ(TakeJournal(), "a.created b.created b.enabled b.disabled");

  a->SetEnabled(true);
  // Switching on and off again must not repeat "created", and "started" must come once even after
  // two activations before the frame.
  for (const bool active : {true, false, true}) root->SetActive(active);
  journal.clear();
  StepFrames(2);
  EXPECT_EQ(journal, "a.started b.started");
}

TEST(World, AnObjectThatHidesItselfWhileCreatedWakesNoFurther) {
  const Handle<SceneObject> root = SceneObject::Create("a");
  root->SetActive(false);
  // Hiding the root during "created" stops the activation there: a is not enabled, and b below it
  // is not even created.
  root->AddComponent<Probe>()->on["created"] = [&] { root->SetActive(false); };
  Make("b", root);
  root->SetActive(true);
  StepFrames();
  EXPECT_EQ(journal, "a.created");
}

TEST(World, ActivationAndMovesFromInsideCallbacksFinishEveryTree) {
  const Handle<SceneObject> first = SceneObject::Create("a");
  const Handle<SceneObject> second = SceneObject::Create("c");
  for (const Handle<SceneObject>& root : {first, second}) root->SetActive(false);
  const Handle<Probe> a = first->AddComponent<Probe>();
  Make("b", first);
  second->AddComponent<Probe>();
  const Handle<Probe> d = Make("d", second);
  Make("e", &d->Object());
  // The two reactions cross: enabling a wakes the second tree, and enabling d hides the first.
  // When control returns to the outer activation, a is already disabled and b is never woken,
  // while the second tree still goes on to e.
  a->on["enabled"] = [&] { second->SetActive(true); };
  d->on["enabled"] = [&] { first->SetActive(false); };
  first->SetActive(true);
  EXPECT_EQ(TakeJournal(),
            "a.created a.enabled c.created c.enabled d.created d.enabled a.disabled e.created e.enabled");

  // Hiding the moved tree from inside the walk over its components still leaves the walk whole.
  const Handle<SceneObject> mover = SceneObject::Create("f");
  struct Mover : Probe {
    void OnParentChanged() override { Note("moved"); }
  };
  const Handle<Mover> f = mover->AddComponent<Mover>();
  const Handle<Mover> g = Make<Mover>("g", mover);
  f->on["moved"] = [&] { second->SetActive(false); };
  journal.clear();
  // The new parent is inactive by now, so f and g are disabled before either hears of the move.
  // The reaction to "f.moved" then hides the second tree midway, and g must still be told.
  mover->SetParent(first);
  EXPECT_EQ(TakeJournal(), "f.disabled g.disabled f.moved c.disabled d.disabled e.disabled g.moved");
  EXPECT_TRUE(g);
}

TEST(World, EveryMoveReachesEachComponentThatHearsParentChangesAndOnlyThose) {
  struct Mover : Probe {
    void OnParentChanged() override { Note("moved"); }
  };
  const Handle<SceneObject> first = SceneObject::Create("first");
  const Handle<SceneObject> second = SceneObject::Create("second");
  const Handle<SceneObject> tree = SceneObject::Create("a");
  tree->AddComponent<Probe>();
  const Handle<Probe> b = Make("b", tree);
  Make<Mover>("c", &b->Object());
  Settle();
  journal.clear();
  // The tree changes parent on each of the three rounds. Only c, two levels below the moved
  // object, overrides the callback, so the plain probes stay silent.
  for (const Handle<SceneObject>& parent : {first, second, first}) tree->SetParent(parent);
  EXPECT_EQ(TakeJournal(), "c.moved c.moved c.moved");
  // Listeners added after earlier moves must be found too. The notes follow the hierarchy, a then
  // c then d, although d was added before the one on a.
  Make<Mover>("d", tree);
  tree->AddComponent<Mover>();
  Settle();
  journal.clear();
  tree->SetParent(second);
  EXPECT_EQ(TakeJournal(), "a.moved c.moved d.moved");
}

TEST(World, AnyCallbackMayDestroyItsOwnTree) {
  for (const char* event : {"created", "enabled", "started", "fixed", "update", "late", "disabled", "destroyed"}) {
    SCOPED_TRACE(event);
    const Handle<SceneObject> root = SceneObject::Create("root");
    // Starting inactive lets the reaction be set before "created" runs. With an active root, that
    // callback would already be over when Make returns.
    root->SetActive(false);
    const Handle<Ticker> a = Make<Ticker>("a", root);
    const Handle<Ticker> b = Make<Ticker>("b", root);
    a->on[event] = [&] { root->DestroyNow(); };
    root->SetActive(true);
    StepFrames();
    // A frame alone doesn't bring about "disabled" or "destroyed", so in those rounds the
    // component is removed by hand to trigger the reaction.
    if (a) a->DestroyComponentNow();
    EXPECT_FALSE(root || a || b);
    // The first and last occurrence are the same, so the event was noted at most once. The next
    // check rules out that it is missing altogether.
    EXPECT_EQ(journal.find("a.destroyed"), journal.rfind("a.destroyed"));
    EXPECT_THAT(TakeJournal(), testing::HasSubstr("a.destroyed"));
    // One more frame must bring no late callbacks to what has been destroyed.
    StepFrames();
    EXPECT_EQ(journal, "");
    EXPECT_TRUE(World::Roots().empty());
  }
}

TEST(World, DestructionWaitsForTheEndOfTheFrameAndSparesWhatMovedAway) {
  const Handle<Probe> parent = Make("parent");
  const Handle<Probe> lost = Make("lost", &parent->Object());
  const Handle<Probe> saved = Make("saved", &parent->Object());
  const Handle<INamed> named = lost->GetComponent<INamed>();
  // Runs while the tree is being taken down. A child moved out at this point escapes, and its mark
  // for destruction is lifted.
  parent->on["destroyed"] = [&] { saved->Object().SetParent({}); };
  // A parent's handle must still hold while its child's "destroyed" runs, although the parent was
  // notified first.
  lost->on["destroyed"] = [&] { EXPECT_TRUE(parent); };
  Settle();

  parent->Object().Destroy();
  // Destroy marks the whole tree at once, but no callback runs before the end of the frame.
  EXPECT_TRUE(lost->Object().IsBeingDestroyed());
  StepFrames();
  EXPECT_EQ(journal, "parent.disabled parent.destroyed lost.disabled lost.destroyed");
  // Handles of each kind go empty, including the one taken through an interface. Using an empty
  // one throws rather than reaching freed memory.
  EXPECT_FALSE(parent || lost || named);
  EXPECT_THROW(lost->Label(), EmptyAccess);
  EXPECT_FALSE(saved->Object().IsBeingDestroyed());
}

TEST(World, UpdatesSurviveExceptionsAndChangesDuringThePass) {
  const Handle<Ticker> a = Make<Ticker>("a");
  const Handle<Ticker> b = Make<Ticker>("b");
  Make<Ticker>("c");
  Settle();
  // Stopped time keeps fixed updates out of the journal, whatever the length of the frame.
  Time::SetScale(0);
  const ExpectedError error("on a");
  // The reaction first disables the next component in line and then throws through an empty
  // handle. b must be skipped in this very pass, c must still be updated, and a must still get its
  // late update.
  a->on["update"] = [&] {
    b->SetEnabled(false);
    Handle<Probe>()->Label();
  };
  StepFrames();
  EXPECT_EQ(TakeJournal(), "a.update b.disabled c.update a.late c.late");
  b->SetEnabled(true);
  StepFrames();
  // Enabling again puts b at the end of the line, behind c. It was started before, so that isn't
  // repeated.
  EXPECT_EQ(journal, "b.enabled a.update c.update b.update a.late c.late b.late");
}

// Each compaction moves only those after the first gap, which must then be found in their new places.
TEST(World, ThoseThatLeaveFromTheMiddleLeaveTheRestInOrder) {
  std::vector<Handle<Ticker>> tickers;
  for (const char* name : {"a", "b", "c", "d", "e"}) tickers.push_back(Make<Ticker>(name));
  Settle();
  Time::SetScale(0);
  // Leaves gaps at places 3 and 1, so c and e move up to places 1 and 2.
  tickers[3]->SetEnabled(false);
  tickers[1]->SetEnabled(false);
  StepFrames();
  EXPECT_EQ(TakeJournal(), "d.disabled b.disabled a.update c.update e.update a.late c.late e.late");
  // e and c must now be found at their new places. b returns at the same time and lines up behind
  // a.
  tickers[4]->SetEnabled(false);
  tickers[2]->SetEnabled(false);
  tickers[1]->SetEnabled(true);
  StepFrames();
  EXPECT_EQ(TakeJournal(), "e.disabled c.disabled b.enabled a.update b.update a.late b.late");
}

TEST(World, UpdatesComeInTheOrderOfEnablingAlsoForThoseThatComeBack) {
  const Handle<Ticker> pooled = Make<Ticker>("pooled");
  Settle();
  Time::SetScale(0);
  // Leaving and coming back costs the object its place: "new" is enabled in between and is updated
  // first from then on.
  pooled->Object().SetActive(false);
  Make<Ticker>("new");
  pooled->Object().SetActive(true);
  StepFrames();
  EXPECT_EQ(TakeJournal(),
            "pooled.disabled new.created new.enabled pooled.enabled new.started new.update "
            "pooled.update new.late pooled.late");
}

TEST(World, HidingStopsRoutinesButNotDelayedCalls) {
  const Handle<Probe> a = Make("a");
  a->StartRoutine(a->NoteNextFrame());
  a->CallLater(0.3f, [&] { a->Note("once"); });
  a->CallLater(0.3f, [&] { a->Note("cancelled"); }, "doomed");
  a->CallRepeating(0.1f, 0.25f, [&] { a->Note("beat"); }, "beat");
  a->CancelCalls("doomed");
  a->Object().SetActive(false);
  // Delays count on while the object is hidden, and this one ends the repeating call as well.
  a->Object().DestroyAfter(0.7f);
  EXPECT_TRUE(a->HasPendingCall("beat"));
  EXPECT_FALSE(a->HasPendingCall("doomed"));
  journal.clear();
  StepFrames(20, 0.1f);
  // The beats fall due at 0.1, 0.35 and 0.6, and with steps of 0.1 the second is noted at 0.4,
  // after "once" at 0.3. The next would be due at 0.85, but the object is gone at 0.7. The
  // routine, stopped by hiding, never writes its note.
  EXPECT_EQ(journal, "a.beat a.once a.beat a.beat a.destroyed");
}

TEST(World, SearchesGoDepthFirstAndSkipInactiveObjectsUnlessAsked) {
  const Handle<SceneObject> root = SceneObject::Create("root");
  const Handle<SceneObject> hidden = &Make("hidden", root)->Object();
  const Handle<SceneObject> deep = SceneObject::Create("x", hidden);
  const Handle<SceneObject> shallow = &Make<Ticker>("x", root)->Object();
  hidden->SetActive(false);
  deep->SetTag("Goal");
  shallow->SetTag("Goal");

  // Searches from an object include inactive ones, and depth comes first, so the x inside "hidden"
  // is met before the one directly under the root. Searches through World pass over it.
  EXPECT_EQ(root->FindInTree("x"), deep);
  EXPECT_EQ(root->FindChild("hidden/x"), deep);
  EXPECT_EQ(World::Find("x"), shallow);
  EXPECT_FALSE(World::Find("root/hidden"));
  EXPECT_EQ(World::FindWithTag("Goal"), shallow);
  EXPECT_EQ(World::FindComponent<INamed>()->Label(), "x");
  EXPECT_EQ(root->GetComponentsInChildren<Probe>(Inactive::Include).size(), 2u);
  // The only probe above deep is on the inactive object, so it has to be asked for explicitly.
  EXPECT_FALSE(deep->GetComponentInParent<Probe>());
  EXPECT_TRUE(deep->GetComponentInParent<Probe>(Inactive::Include));

  // Order among siblings decides which of two equal names is found first.
  shallow->SetAsFirstSibling();
  EXPECT_EQ(root->FindInTree("x"), shallow);
  const ExpectedError error("can't be put under");
  // Putting an object under its own descendant would close a loop, so the call reports an error
  // and leaves the root where it was.
  root->SetParent(deep);
  EXPECT_FALSE(root->Parent());
}

struct ICounted {
  virtual ~ICounted() = default;
  virtual int Count() const = 0;
};

/// Its interfaces stand at other offsets than `Probe`'s.
class Counter : public Probe, public ICounted {
 public:
  int Count() const override { return count; }
  int count = 0;
};

TEST(World, EachObjectGivesItsOwnComponentThroughEveryBaseAndInterfaceAsked) {
  const Handle<SceneObject> plain = &Make("plain")->Object();
  std::vector<Handle<Counter>> counters;
  for (int n = 0; n < 3; ++n) {
    counters.push_back(Make<Counter>("counter" + std::to_string(n)));
    // Gives each counter its own value, so an answer taken from another object would show.
    counters.back()->count = n;
  }
  // Twice each: the second asks again a class already asked.
  for (int round = 0; round < 2; ++round) {
    for (int n = 0; n < 3; ++n) {
      const SceneObject& object = counters[n]->Object();
      ASSERT_TRUE(object.GetComponent<ICounted>());
      EXPECT_EQ(object.GetComponent<ICounted>()->Count(), n);
      EXPECT_EQ(object.GetComponent<INamed>()->Label(), "counter" + std::to_string(n));
      // The same component must come back whichever class is asked for, so the addresses are
      // compared too.
      EXPECT_EQ(object.GetComponent<Probe>().Get(), counters[n].Get());
      EXPECT_EQ(object.GetComponent<Counter>().Get(), counters[n].Get());
    }
    // An object with only a Probe must answer with nothing for Counter and its interface, even
    // right after other objects gave one.
    EXPECT_FALSE(plain->GetComponent<ICounted>());
    EXPECT_FALSE(plain->GetComponent<Counter>());
    EXPECT_EQ(plain->GetComponent<INamed>()->Label(), "plain");
  }
}

TEST(World, ASingletonIsMadeOnDemandAndTurnsRivalsAway) {
  Probe& first = Singleton<Probe>::FindOrCreate("Manager");
  const Handle<Probe> rival = Make("rival");
  // Claiming again is harmless for the holder. The rival is refused and is gone after the next
  // frame.
  EXPECT_TRUE(Singleton<Probe>::Claim(first));
  EXPECT_FALSE(Singleton<Probe>::Claim(*rival));
  StepFrames();
  EXPECT_FALSE(rival);

  // With the holder gone, a component already in the world is taken up before a new one is made,
  // so the label is "placed" and not "Manager".
  first.Object().DestroyNow();
  Make("placed");
  EXPECT_EQ(Singleton<Probe>::FindOrCreate("Manager").Label(), "placed");
}

}  // namespace
}  // namespace tavu
