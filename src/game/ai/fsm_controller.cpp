/*
 * Turns authored state-machine assets into live controllers and drives them frame by frame. A
 * pooled controller clones its asset's states, so the running flags and delays of one character's
 * actions never touch another's. Once run, a job updates the current state each frame and then
 * follows its first valid transition. States start their actions by matching timings, and actions
 * reach the character through links from action to state to controller.
 */
#include "game/ai/fsm_controller.h"

#include "engine/core/reflect.h"
#include "game/character/character.h"
#include "game/skills/skill_asset.h"
#include "game/skills/timing_node.h"
#include "shell/job.h"

namespace tavu {
namespace {

Ref<FSMAIController> Build(const Ref<FSMAIControllerAsset>& asset) {
  if (!asset) return nullptr;
  Ref<FSMAIController> controller = ObjectPool<FSMAIController>::Instance().GetObjectFromPool();
  controller->InitWithAsset(*asset);
  return controller;
}

}  // namespace

TAVU_REFLECT(AIState, GameComponent, Actions, Transitions, TimingNodes);
TAVU_REFLECT(FSMAIControllerAsset, BaseDatabaseAsset, DefaultStateId, States);

// `ParentState` is not a reflected field, so the copied actions are linked to this state here.
// Without the link they could not find their character.
void AIState::CopyFrom(const GameComponent& other) {
  GameComponent::CopyFrom(other);
  for (const Ref<AIAction>& action : Actions) action->ParentState = this;
}

void AIState::Recycle() {
  ClearEvents();
  RecycleNodes(Actions);
  RecycleNodes(Transitions);
  RecycleNodes(TimingNodes);
  Controller = nullptr;
  GameComponent::Recycle();
}

void AIState::ClearEvents() {
  for (auto* event : {&OnActionBegin, &OnActionUpdate, &OnActionEnd}) event->Clear();
}

Handle<Character> AIState::ParentChara() const { return Controller ? Controller->ParentChara : nullptr; }

void AIState::AddAction(const Ref<AIAction>& action) {
  if (!action) return;
  action->ParentState = this;
  Actions.push_back(action);
}

// Actions timed for `UpdateState` act first, so one without a delay already gets its
// `UpdateAction` in the same pass. An action still waiting for its delay is not running and is
// passed over.
void AIState::OnUpdate() {
  DoActionByTiming(AITiming::UpdateState);
  for (const Ref<AIAction>& action : Actions) {
    if (action->IsRunning()) action->UpdateAction();
  }
}

void AIState::OnExit() {
  DoActionByTiming(AITiming::ExitState);
  for (const Ref<AIAction>& action : Actions) {
    if (action->IsRunning()) action->StopAction();
  }
}

void AIState::OnStop() {
  for (const Ref<AIAction>& action : Actions) action->StopAction();
}

void AIState::OnPause() {
  for (const Ref<AIAction>& action : Actions) action->PauseAction();
}

void AIState::OnResume() {
  for (const Ref<AIAction>& action : Actions) action->ResumeAction();
}

// The order of the list is the priority: when two transitions are valid in the same frame, the
// earlier one wins.
Ref<AITransition> AIState::CheckTransitions() const {
  for (const Ref<AITransition>& transition : Transitions) {
    if (transition->IsValid(ParentChara())) return transition;
  }
  return nullptr;
}

// A `TimingSubId` of 0 matches any `subId`, another value only itself. An action with `ActionEnd`
// and 7 answers the end of action 7 but not of action 8. Names are compared only for `Custom`.
void AIState::DoActionByTiming(AITiming timing, std::string_view name, int subId) {
  for (const Ref<AIAction>& action : Actions) {
    if (action->Timing != timing || (action->TimingSubId != 0 && action->TimingSubId != subId)) continue;
    if (timing != AITiming::Custom || action->TimingName == name) action->Act();
  }
}

// The state's own actions react before outside listeners hear of the event.
void AIState::Report(AITiming timing, const Signal<const AIActionEventArg&>& event, const Ref<AIAction>& action) {
  DoActionByTiming(timing, {}, action->Id());
  event.Raise({action});
}

void FSMAIController::InitWithAsset(const FSMAIControllerAsset& asset) {
  SetId(asset.Id);
  Name = asset.Name;
  RecycleNodes(states_);
  for (const Ref<AIState>& state : CloneNodes(asset.States)) AddAIState(state);
  // Looked up among the clones, not in the asset, so it has to follow the loop. An unknown id
  // leaves it empty, and `Run` then takes the first state.
  defaultState_ = GetState(asset.DefaultStateId);
}

// Stopping comes first, while the states still exist, so that their waiting actions are cancelled.
// The pause flag is reset because the next user of this pooled controller would otherwise start
// paused.
void FSMAIController::Recycle() {
  Stop();
  RecycleNodes(states_);
  defaultState_ = nullptr;
  isPaused_ = false;
  ParentChara = nullptr;
  GameComponent::Recycle();
}

void FSMAIController::AddAIState(const Ref<AIState>& state) {
  state->Controller = this;
  states_.push_back(state);
}

Ref<AIState> FSMAIController::GetState(int id) const { return FindNodeById(states_, id); }

void FSMAIController::SetDefaultState(const Ref<AIState>& state) {
  if (std::ranges::find(states_, state) != states_.end()) defaultState_ = state;
}

// Running again restarts the machine: the current state is stopped, and the old job is killed so
// that two loops never update the same states.
void FSMAIController::Run() {
  if (states_.empty()) return;
  isRunning_ = true;
  EnterState(defaultState_ ? defaultState_ : states_.front());
  Job::Kill(updateJob_);
  updateJob_ = Job::Make(UpdateEveryFrame());
}

void FSMAIController::Stop() {
  ExitState();
  isRunning_ = false;
  Job::Kill(updateJob_);
}

// The frame job goes on while paused and merely skips `Update`, so `Resume` has no job to restart.
void FSMAIController::Pause() {
  if (currentState_) currentState_->OnPause();
  isPaused_ = true;
}

void FSMAIController::Resume() {
  if (currentState_) currentState_->OnResume();
  isPaused_ = false;
}

// An empty state is ignored, so a transition to an unknown id leaves the machine where it is. The
// parameter is a copy because `ExitState` empties `currentState_`, which the caller may have
// passed.
void FSMAIController::EnterState(Ref<AIState> state) {
  if (!state) return;
  ExitState();
  currentState_ = state;
  state->OnEnter();
}

void FSMAIController::ExitState() {
  // The member is emptied before the state is stopped, so a second call finds nothing to do.
  if (const Ref<AIState> state = std::exchange(currentState_, nullptr)) state->OnStop();
}

void FSMAIController::Update() {
  // This reference keeps the state alive even if one of its actions makes the controller leave it.
  const Ref<AIState> state = currentState_;
  if (!state) return;
  state->OnUpdate();
  if (const Ref<AITransition> transition = state->CheckTransitions()) EnterState(GetState(transition->NextStateId));
}

Routine FSMAIController::UpdateEveryFrame() {
  while (isRunning_) {
    if (!isPaused_) Update();
    co_await NextFrame();
  }
}

Ref<FSMAIController> AIControllerDatabase::CreateAIInstance(int id) const { return Build(GetById(id)); }

Ref<FSMAIController> AIControllerDatabase::CreateAIInstance(std::string_view name) const {
  // Of several assets with the same name, the first is used.
  const auto found = std::ranges::find_if(Objects(), [name](const auto& asset) { return asset->Name == name; });
  return found != Objects().end() ? Build(*found) : nullptr;
}

}  // namespace tavu
