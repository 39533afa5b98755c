/*
 * Runs a shared definition for one character, from the controller's default selector down to the
 * actions of the chosen qualifier. Update enters through UAIController::Run; a selector has its
 * qualifiers rate the situation and lets one of them act, and that qualifier may pass control on
 * to a linked selector. The nodes are const during a run, so what changes is kept in the instance,
 * which counts the nesting depth, and in the character's memories, which hold the action timers.
 */
#include "game/ai/uai_nodes.h"

#include "engine/core/reflect.h"
#include "engine/core/time.h"
#include "game/actors/actor.h"
#include "game/ai/uai_manager.h"
#include "game/character/character.h"

namespace tavu {

TAVU_REFLECT(UAIComponent, SODatabaseAsset);
TAVU_REFLECT(UAIScorer, UAIComponent, Not, ScoreValue, ParamName);
TAVU_REFLECT(UAIAction, UAIComponent, Scorers, ParamToReadName, ParamToSaveName, UpdateInterval);
TAVU_REFLECT(UAIQualifier, UAIComponent, Scorers, Actions, LinkedSelectorID);
TAVU_REFLECT(UAIQualifierFixedScore, UAIQualifier, Score);
TAVU_REFLECT(UAIQualifierDefaultAction, UAIQualifierFixedScore);
TAVU_REFLECT(UAIQualifierAllOrNothing, UAIQualifier);
TAVU_REFLECT(UAISumOfChildren, UAIQualifier);
TAVU_REFLECT(UAISumWhileAboveThreshold, UAIQualifier);
TAVU_REFLECT(UAISelector, UAIComponent, Qualifiers, DefaultQualifier);
TAVU_REFLECT(UAISelectorFirstScore, UAISelector);
TAVU_REFLECT(UAISelectorHighScore, UAISelector);
TAVU_REFLECT(UAISelectorActiveAI, UAISelector, ActiveAI);
TAVU_REFLECT(UAIController, UAIComponent, Selectors, DefaultSelectorId);

// These tests let the nodes further down use the instance's Chara and Controller without testing
// them again.
void UAIControllerInst::Update() {
  Depth = 0;
  if (Enabled && Controller && Chara && Chara->OwnerActor) Controller->Run(*this);
}

// Depth needs no reset here, as Update sets it before each run.
void UAIControllerInst::Recycle() {
  Enabled = true;
  IsRunning = IsPaused = false;
  Controller = nullptr;
  Chara = nullptr;
  GameComponent::Recycle();
}

AIMemoryManager& UAIControllerInst::Memories() const { return Chara->UAI()->Memories; }

Handle<Character> UAIComponent::GetTarget(const UAIControllerInst& instance, AITargetType type,
                                          const std::string& name) {
  if (type == AITargetType::Master) return instance.Chara->MasterHandle();
  if (type == AITargetType::Target) return instance.Memories().MemoryChara.GetParam(name);
  return instance.Chara;
}

// The timer grows only when the action is called. With an interval of 1 and calls 0.25 apart, a
// timer at 0 reaches 1 after four calls; the fifth finds it due and puts it back to 0. Without an
// interval the action is due on every call and touches no timer.
bool UAIAction::UpdateActionInterval(UAIControllerInst& instance, const std::string& key) const {
  if (UpdateInterval <= 0) return true;
  AIMemory<float>& timers = instance.Memories().MemoryFloat;
  const float elapsed = timers.GetParam(key);
  const bool due = elapsed >= UpdateInterval;
  timers.AddParam(key, due ? 0 : elapsed + Time::Delta());
  return due;
}

// The actions come first, so what they write to the memories is there for the linked selector's
// scorers.
void UAIQualifier::Act(UAIControllerInst& instance) const {
  for (const Ref<UAIAction>& action : Actions) action->Act(instance);
  if (LinkedSelectorID < 1) return;
  if (const Ref<UAISelector> next = instance.Controller->GetSelector(LinkedSelectorID)) next->Run(instance);
}

// Scores of 2 and 3 give 5, while 2, 0 and 3 give 0 without asking the third scorer. With no
// scorers the sum is 0, which no selector here counts as a win.
float UAIQualifierAllOrNothing::Qualify(UAIControllerInst& instance) const {
  float sum = 0;
  for (const Ref<UAIScorer>& scorer : Scorers) {
    const float score = scorer->Score(instance);
    if (score == 0) return 0;
    sum += score;
  }
  return sum;
}

float UAISumOfChildren::Qualify(UAIControllerInst& instance) const {
  float sum = 0;
  for (const Ref<UAIScorer>& scorer : Scorers) sum += scorer->Score(instance);
  return sum;
}

// Depth counts nesting, not the total of selectors run, so it goes down again once Select returns.
// Levels 0 to 31 run; a call at 32 returns without choosing, which ends a ring of links.
void UAISelector::Run(UAIControllerInst& instance) const {
  if (instance.Depth >= kMaxDepth) return;
  ++instance.Depth;
  Select(instance);
  --instance.Depth;
}

void UAISelectorFirstScore::Select(UAIControllerInst& instance) const {
  for (const Ref<UAIQualifier>& qualifier : Qualifiers) {
    if (qualifier && qualifier->Qualify(instance) > 0) return qualifier->Act(instance);
  }
  if (DefaultQualifier) DefaultQualifier->Act(instance);
}

// Scores of 3, 5 and 5 choose the second qualifier, as a later one must be strictly higher. If
// none is above 0 the default keeps its place, and it is not scored for that.
void UAISelectorHighScore::Select(UAIControllerInst& instance) const {
  Ref<UAIQualifier> choice = DefaultQualifier;
  float best = 0;
  for (const Ref<UAIQualifier>& qualifier : Qualifiers) {
    if (const float score = qualifier ? qualifier->Qualify(instance) : 0; score > best) {
      best = score;
      choice = qualifier;
    }
  }
  if (choice) choice->Act(instance);
}

// The other definition starts at its own default selector but counts on in the same Depth, so
// definitions that run each other are cut off too.
void UAISelectorActiveAI::Select(UAIControllerInst& instance) const {
  if (const Ref<UAIController> other = UAIDatabase::Instance().GetById(ActiveAI)) other->Run(instance);
}

void UAIController::Run(UAIControllerInst& instance) const {
  if (const Ref<UAISelector> selector = DefaultSelector()) selector->Run(instance);
}

Ref<UAISelector> UAIController::GetSelector(int id) const {
  const auto found = std::ranges::find(Selectors, id, [](const Ref<UAISelector>& each) { return each->Id; });
  return found != Selectors.end() ? *found : nullptr;
}

Ref<UAISelector> UAIController::DefaultSelector() const {
  Ref<UAISelector> named = GetSelector(DefaultSelectorId);
  return named || Selectors.empty() ? named : Selectors.front();
}

// The character isn't set here, and Update does nothing until the caller has set it.
Ref<UAIControllerInst> UAIDatabase::CreateUAIInstance(int id) {
  const Ref<UAIController> controller = Instance().GetById(id);
  if (!controller) return nullptr;
  Ref<UAIControllerInst> instance = ObjectPool<UAIControllerInst>::Instance().GetObjectFromPool();
  instance->Controller = controller;
  return instance;
}

}  // namespace tavu
