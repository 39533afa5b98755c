// The utility AI: selectors choose among qualifiers by their scorers, and the winner runs its actions (docs/ai.md).
#pragma once

#include <string>
#include <vector>

#include "data/databases/database.h"
#include "engine/core/enum_names.h"
#include "engine/core/math.h"
#include "game/skills/game_component.h"

namespace tavu {

class Character;
class Skill;
class UAIController;
struct AIMemoryManager;

TAVU_ENUM(AITargetType, None, Self, Target, Master, Friend, Custom);

/// One character's use of a definition.
class UAIControllerInst final : public GameComponent {
 public:
  /// Runs the definition once, if it is enabled and its character has a body. The two flags only record calls.
  void Update();
  void Run() { IsRunning = true; }
  void Stop() { IsRunning = false; }
  void Pause() { IsPaused = true; }
  void Resume() { IsPaused = false; }
  void Recycle() override;
  /// Shared by all the character's instances.
  AIMemoryManager& Memories() const;

  bool Enabled = true;
  Ref<UAIController> Controller;
  Handle<Character> Chara;
  bool IsRunning = false;
  bool IsPaused = false;
  /// How many selectors are running, one inside the other.
  int Depth = 0;
};

/// A node of a definition. Definitions are shared, so a node keeps nothing of a run.
class UAIComponent : public SODatabaseAsset {
  TAVU_REFLECTED(UAIComponent);

 protected:
  /// The master, the blackboard's character of that name, or for any other type the character itself. May be empty.
  static Handle<Character> GetTarget(const UAIControllerInst& instance, AITargetType type, const std::string& name);
};

/// Rates the situation or a candidate. A kind answers the forms that it knows, and 0 to the others.
class UAIScorer : public UAIComponent {
  TAVU_REFLECTED(UAIScorer);

  virtual float Score(UAIControllerInst& /*instance*/) const { return 0; }
  virtual float ScoreSkill(UAIControllerInst& /*instance*/, Skill& /*skill*/) const { return 0; }
  virtual float ScoreCharacter(UAIControllerInst& /*instance*/, Handle<Character> /*chara*/) const { return 0; }
  virtual float ScorePosition(UAIControllerInst& /*instance*/, Vec3 /*position*/) const { return 0; }

  bool Not = false;
  float ScoreValue = 0;
  /// The blackboard entry that it reads.
  std::string ParamName;

 protected:
  float ScoreIf(bool test) const { return test != Not ? ScoreValue : 0; }
};

class UAIAction : public UAIComponent {
  TAVU_REFLECTED(UAIAction);

  virtual void Act(UAIControllerInst& instance) const = 0;

  std::vector<Ref<UAIScorer>> Scorers;
  std::string ParamToReadName;
  std::string ParamToSaveName;
  /// The least time between two runs, for the kinds that are throttled.
  float UpdateInterval = 0;

 protected:
  /// Whether it is due. The timer is the blackboard's `key`, so all of a character's actions of a kind share it.
  bool UpdateActionInterval(UAIControllerInst& instance, const std::string& key) const;
};

class UAIQualifier : public UAIComponent {
  TAVU_REFLECTED(UAIQualifier);

  virtual float Qualify(UAIControllerInst& instance) const = 0;
  /// Runs its actions, then the linked selector of the instance's own definition.
  void Act(UAIControllerInst& instance) const;

  std::vector<Ref<UAIScorer>> Scorers;
  std::vector<Ref<UAIAction>> Actions;
  /// 0 for none.
  int LinkedSelectorID = 0;
};

class UAIQualifierFixedScore : public UAIQualifier {
  TAVU_REFLECTED(UAIQualifierFixedScore);

  float Qualify(UAIControllerInst& /*instance*/) const override { return Score; }

  float Score = 0;
};

class UAIQualifierDefaultAction final : public UAIQualifierFixedScore {
  TAVU_REFLECTED(UAIQualifierDefaultAction);
};

/// The sum of its scorers, or 0 as soon as one gives exactly 0.
class UAIQualifierAllOrNothing final : public UAIQualifier {
  TAVU_REFLECTED(UAIQualifierAllOrNothing);

  float Qualify(UAIControllerInst& instance) const override;
};

class UAISumOfChildren final : public UAIQualifier {
  TAVU_REFLECTED(UAISumOfChildren);

  float Qualify(UAIControllerInst& instance) const override;
};

/// Never scores, and so acts only as a default qualifier.
class UAISumWhileAboveThreshold final : public UAIQualifier {
  TAVU_REFLECTED(UAISumWhileAboveThreshold);

  float Qualify(UAIControllerInst& /*instance*/) const override { return 0; }
};

class UAISelector : public UAIComponent {
  TAVU_REFLECTED(UAISelector);

  /// Selectors that lead to each other in a ring are cut off at this depth.
  static constexpr int kMaxDepth = 32;

  void Run(UAIControllerInst& instance) const;

  std::vector<Ref<UAIQualifier>> Qualifiers;
  /// Acts when no other scores above 0; may be empty.
  Ref<UAIQualifier> DefaultQualifier;

 private:
  virtual void Select(UAIControllerInst& instance) const = 0;
};

class UAISelectorFirstScore final : public UAISelector {
  TAVU_REFLECTED(UAISelectorFirstScore);

 private:
  void Select(UAIControllerInst& instance) const override;
};

/// Of equal scores the earlier wins.
class UAISelectorHighScore final : public UAISelector {
  TAVU_REFLECTED(UAISelectorHighScore);

 private:
  void Select(UAIControllerInst& instance) const override;
};

/// Runs another definition for the same instance.
class UAISelectorActiveAI final : public UAISelector {
  TAVU_REFLECTED(UAISelectorActiveAI);

  /// The definition's id.
  int ActiveAI = 0;

 private:
  void Select(UAIControllerInst& instance) const override;
};

/// A definition.
class UAIController final : public UAIComponent {
  TAVU_REFLECTED(UAIController);

  void Run(UAIControllerInst& instance) const;
  /// May be empty.
  Ref<UAISelector> GetSelector(int id) const;
  /// The first selector if none has the default id.
  Ref<UAISelector> DefaultSelector() const;

  std::vector<Ref<UAISelector>> Selectors;
  int DefaultSelectorId = 0;
};

class UAIDatabase final : public BaseDatabase<UAIController> {
 public:
  static constexpr std::string_view kFileName = "AIDatabase";
  static UAIDatabase& Instance() { return DatabaseManager::Instance().Get<UAIDatabase>(); }

  /// Pooled; empty for an unknown id.
  static Ref<UAIControllerInst> CreateUAIInstance(int id);
};

}  // namespace tavu
