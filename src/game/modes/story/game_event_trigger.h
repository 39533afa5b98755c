#pragma once

#include "engine/core/enum_names.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/signal.h"
#include "game/modes/mode_types.h"

namespace tavu {

class Character;
class GameModeBase;
class Job;
class Skill;
struct CharacterEventArgs;
struct ConversationEventArg;
struct SkillCastEventArgs;

TAVU_ENUM(GameEventTriggerType, None, BattleStartTrigger, CharacterAttackTrigger, CharacterDamagedTrigger,
          CharacterDieTrigger, CharacterKillTrigger, CharacterTalkTrigger, EnemyTalkTrigger, FriendTalkTrigger,
          GameStartTrigger, LevelCompleteTrigger, BossFightStartTrigger, BossFightChallengeTrigger,
          CharacterCastSkillTrigger, EnemyCastSkillTrigger, FriendCastSkillTrigger, FriendDieTrigger,
          CharacterIdleTrigger, LevelCutSceneTrigger);

enum class CheckFightBoss { None, Boss, Normal };

/// Watches one kind of game event, and raises `OnTrigger` each time that it happens under its conditions.
class GameEventTrigger final : public Tracked {
 public:
  /// `paramId` narrows the kind: a percentage of health, a conversation's id or a skill's. 0 stands for any.
  explicit GameEventTrigger(GameEventTriggerType type, int paramId = 0) : ParamId(paramId), type_(type) {}

  /// The kind of the level's opening cut-scene reports the value of the game start, which the two share.
  GameEventTriggerType TriggerType() const {
    return type_ == GameEventTriggerType::LevelCutSceneTrigger ? GameEventTriggerType::GameStartTrigger : type_;
  }

  /// Set `Chara` and `GameType` first.
  void BindEvents();
  void UnbindEvents();
  /// The idle kind's timer.
  void Start();
  void Stop();

  /// A mode is running, and it is the one, at the level and in the fight that this trigger is limited to.
  bool CheckBaseCondition() const;
  void TriggerEvent() { OnTrigger.Raise(); }

  /// Whom it watches; empty for a cutscene's.
  Handle<Character> Chara;
  GameModeType GameType = GameModeType::None;
  /// A display level, or 0 for any.
  int StageLevel = 0;
  CheckFightBoss checkFightBoss = CheckFightBoss::None;
  int ParamId = 0;
  Signal<> OnTrigger;

 private:
  void BindCharacter(Character& chara);
  void BindMode(Signal<> GameModeBase::* event);
  template <class Event, class Handler>
  void Listen(Handle<Tracked> owner, Event& event, Handler handler);
  void Fire();
  bool Matches(int id) const { return ParamId == 0 || ParamId == id; }
  bool IsWantedCast(const Skill& skill) const;
  bool IsFriend(const Character& other) const;
  void OnOwnCast(const SkillCastEventArgs& args);
  void OnDamaged();
  void OnTalk(const ConversationEventArg& args);
  void OnAnyCast(const Ref<Skill>& skill);
  void OnAnyDeath(const CharacterEventArgs& args);
  Routine IdleJob();

  GameEventTriggerType type_;
  /// The event that it listens to, unless that is on the bus.
  Handle<SignalBase> source_;
  Handle<Job> idleJob_;
};

}  // namespace tavu
