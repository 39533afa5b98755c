#pragma once

#include <string_view>
#include <vector>

#include "data/databases/database.h"
#include "engine/core/signal.h"
#include "game/ai/fsm_nodes.h"

namespace tavu {

class FSMAIController;
class TimingNode;

struct AIActionEventArg {
  Ref<AIAction> action;
};

class AIState final : public GameComponent {
  TAVU_REFLECTED(AIState);

  void CopyFrom(const GameComponent& other) override;
  void Recycle() override;
  void ClearEvents();
  /// Its controller's; may be empty.
  Handle<Character> ParentChara() const;
  void AddAction(const Ref<AIAction>& action);

  void OnEnter() { DoActionByTiming(AITiming::EnterState); }
  void OnUpdate();
  /// Acts the actions of `ExitState` and stops the running ones. The controller itself leaves by `OnStop`.
  void OnExit();
  /// Stops every action, also those that wait for their delay.
  void OnStop();
  void OnPause();
  void OnResume();
  /// The first that is valid; may be empty.
  Ref<AITransition> CheckTransitions() const;
  void DoActionByTiming(AITiming timing, std::string_view name = {}, int subId = 0);

  void TriggerOnActionBegin(const Ref<AIAction>& action) { Report(AITiming::ActionBegin, OnActionBegin, action); }
  void TriggerOnActionUpdate(const Ref<AIAction>& action) { Report(AITiming::ActionUpdate, OnActionUpdate, action); }
  void TriggerOnActionEnd(const Ref<AIAction>& action) { Report(AITiming::ActionEnd, OnActionEnd, action); }

  Handle<FSMAIController> Controller;
  std::vector<Ref<AIAction>> Actions;
  std::vector<Ref<AITransition>> Transitions;
  std::vector<Ref<TimingNode>> TimingNodes;
  Signal<const AIActionEventArg&> OnActionBegin;
  Signal<const AIActionEventArg&> OnActionUpdate;
  Signal<const AIActionEventArg&> OnActionEnd;

 private:
  void Report(AITiming timing, const Signal<const AIActionEventArg&>& event, const Ref<AIAction>& action);
};

class FSMAIControllerAsset final : public BaseDatabaseAsset {
  TAVU_REFLECTED(FSMAIControllerAsset);

  int DefaultStateId = 0;
  std::vector<Ref<AIState>> States;
};

/// An authored state machine, which takes at most one transition a frame. Whoever makes one sets its character, runs
/// it and recycles it.
class FSMAIController final : public GameComponent {
 public:
  void InitWithAsset(const FSMAIControllerAsset& asset);
  void Recycle() override;

  const std::vector<Ref<AIState>>& States() const { return states_; }
  void AddAIState(const Ref<AIState>& state);
  void RemoveAIState(const Ref<AIState>& state) { std::erase(states_, state); }
  /// These three may be empty.
  Ref<AIState> GetState(int id) const;
  const Ref<AIState>& DefaultState() const { return defaultState_; }
  const Ref<AIState>& CurrentState() const { return currentState_; }
  /// Only one of its own states is accepted.
  void SetDefaultState(const Ref<AIState>& state);

  /// Enters the default state, or else the first.
  void Run();
  void Stop();
  void Pause();
  void Resume();
  bool IsRunning() const { return isRunning_; }
  bool IsPaused() const { return isPaused_; }
  void EnterState(Ref<AIState> state);
  void ExitState();

  Handle<Character> ParentChara;

 private:
  void Update();
  Routine UpdateEveryFrame();

  std::vector<Ref<AIState>> states_;
  Ref<AIState> defaultState_;
  Ref<AIState> currentState_;
  bool isRunning_ = false;
  bool isPaused_ = false;
  Handle<Job> updateJob_;
};

class AIControllerDatabase final : public BaseDatabase<FSMAIControllerAsset> {
 public:
  static constexpr std::string_view kFileName = "AIControllerDatabase";
  static AIControllerDatabase& Instance() { return DatabaseManager::Instance().Get<AIControllerDatabase>(); }

  /// Pooled; empty if there is no such asset.
  Ref<FSMAIController> CreateAIInstance(int id) const;
  Ref<FSMAIController> CreateAIInstance(std::string_view name) const;
};

}  // namespace tavu
