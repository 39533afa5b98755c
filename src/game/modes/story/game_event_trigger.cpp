/*
 * Turns one game event of a chosen kind into `OnTrigger`. Binding picks the source by kind: the
 * notification bus, a signal of the game mode or a signal of the watched character. A handler then
 * narrows the event by skill, conversation, side or health, and most paths end in `Fire`, which
 * checks mode, level and boss fight before it raises. `source_` remembers a bound signal so that
 * unbinding knows where to go. The idle kind has no event and runs on a timer instead.
 */
#include "game/modes/story/game_event_trigger.h"

#include "engine/core/random.h"
#include "game/ai/ai_normal.h"
#include "game/character/character.h"
#include "game/character/stats/character_stats.h"
#include "game/events.h"
#include "game/modes/conversation_manager.h"
#include "game/modes/game_root.h"
#include "game/modes/stages/stage_manager.h"
#include "game/skills/skill.h"
#include "shell/job.h"
#include "shell/notify_mgr.h"

namespace tavu {

using enum GameEventTriggerType;

void GameEventTrigger::BindEvents() {
  switch (type_) {
    case CharacterTalkTrigger:
    case EnemyTalkTrigger:
    case FriendTalkTrigger:
      return NotifyMgr::AddListener(Events::GameConversation, this, &GameEventTrigger::OnTalk);
    case EnemyCastSkillTrigger:
    case FriendCastSkillTrigger:
      return NotifyMgr::AddListener(Events::GameCharacterCastSkill, this, &GameEventTrigger::OnAnyCast);
    case FriendDieTrigger:
      return NotifyMgr::AddListener(Events::GameCharacterDie, this, &GameEventTrigger::OnAnyDeath);
    case GameStartTrigger:
      return BindMode(&GameModeBase::OnGameStart);
    case LevelCutSceneTrigger:
      return BindMode(&GameModeBase::OnLevelStartCutscene);
    case LevelCompleteTrigger:
      return BindMode(&GameModeBase::OnBossAwardEnd);
    case BossFightStartTrigger:
      return BindMode(&GameModeBase::OnBossBattleBegin);
    case BossFightChallengeTrigger:
      // With any other `GameType`, this kind binds nothing.
      if (GameType == GameModeType::Singleplay) BindMode(&GameModeBase::OnFightBoss);
      return;
    default:
      if (Chara) BindCharacter(*Chara);
  }
}

// If the mode can't be found, nothing is bound and nothing retries later, so the mode must exist
// when `BindEvents` is called.
void GameEventTrigger::BindMode(Signal<> GameModeBase::* event) {
  if (const Handle<GameModeBase> mode = GameRoot::GetGameMode(GameType)) {
    Listen(mode, *mode.*event, &GameEventTrigger::Fire);
  }
}

void GameEventTrigger::BindCharacter(Character& chara) {
  switch (type_) {
    case BattleStartTrigger:
      if (const Ref<AI_Normal> ai = chara.AI().As<AI_Normal>())
        Listen(ai.Get(), ai->OnSeeEnemy, &GameEventTrigger::Fire);
      return;
    case CharacterAttackTrigger:
    case CharacterCastSkillTrigger:
      return Listen(&chara, chara.OnCastSkill, &GameEventTrigger::OnOwnCast);
    case CharacterDamagedTrigger:
      return Listen(&chara, chara.OnTakeDamage, &GameEventTrigger::OnDamaged);
    case CharacterDieTrigger:
      return Listen(&chara, chara.OnCharacterDie, &GameEventTrigger::Fire);
    case CharacterKillTrigger:
      return Listen(&chara, chara.OnKillCharacter, &GameEventTrigger::Fire);
    default:
      return;
  }
}

// Stores the signal's address with its owner's lifetime, because the signal is a member and dies
// with the owner.
template <class Event, class Handler>
void GameEventTrigger::Listen(Handle<Tracked> owner, Event& event, Handler handler) {
  event.Add(this, handler);
  source_ = {&event, owner.GetLifetime()};
}

void GameEventTrigger::UnbindEvents() {
  // An empty `source_` means a bus kind, a trigger that bound nothing or an owner that is gone;
  // removing it from the bus serves all three. The exchange also leaves the trigger ready to be
  // bound again.
  if (const Handle<SignalBase> source = std::exchange(source_, nullptr)) {
    source->RemoveAll(this);
  } else {
    NotifyMgr::RemoveListeners(this);
  }
}

void GameEventTrigger::Start() {
  // A second start replaces the running timer, so two never run side by side.
  Stop();
  if (type_ == CharacterIdleTrigger) idleJob_ = Job::Make(IdleJob());
}

void GameEventTrigger::Stop() { Job::Kill(idleJob_); }

Routine GameEventTrigger::IdleJob() {
  while (true) {
    // The wait is drawn anew for each round.
    co_await WaitSeconds(static_cast<float>(Random::Range(3, 5)));
    TriggerEvent();
  }
}

// A limit left at its default isn't checked: with `StageLevel` 0 the stage may even be missing,
// while with 5 a missing stage fails.
bool GameEventTrigger::CheckBaseCondition() const {
  const Handle<GameModeBase> mode = GameRoot::CurrentGameMode();
  if (!mode || (GameType != GameModeType::None && GameType != mode->ModeType())) return false;
  const Ref<Stage>& stage = StageManager::Instance().CurrentStage();
  if (StageLevel != 0 && (!stage || StageLevel != stage->DisplayLevel)) return false;
  return checkFightBoss == CheckFightBoss::None || mode->IsFightBoss() == (checkFightBoss == CheckFightBoss::Boss);
}

void GameEventTrigger::Fire() {
  if (CheckBaseCondition()) TriggerEvent();
}

bool GameEventTrigger::IsWantedCast(const Skill& skill) const {
  return skill.Type() == SkillType::CastSkill && Matches(skill.Id());
}

bool GameEventTrigger::IsFriend(const Character& other) const {
  return other.ActorAlignment() == Chara->ActorAlignment();
}

void GameEventTrigger::OnOwnCast(const SkillCastEventArgs& args) {
  const Skill& skill = *args.skill;
  // An attack is any hostile skill, whatever `ParamId` says; the other kind asks for a cast skill
  // with a matching id.
  if (type_ == CharacterAttackTrigger ? skill.skillAlignment == SkillAlignment::Hostile : IsWantedCast(skill)) Fire();
}

void GameEventTrigger::OnDamaged() {
  const auto health = Chara->Stats().GetVital(ActorStatType::Health);
  // Strictly below the percentage: with `ParamId` 50, 499 of 1000 health fires and 500 doesn't.
  // With 0, any damage does.
  if (ParamId == 0 || health->CurrentValue() / health->StatValue() * 100 < static_cast<float>(ParamId)) Fire();
}

void GameEventTrigger::OnTalk(const ConversationEventArg& args) {
  const Handle<Character> speaker = args.conversation ? args.conversation->Chara : nullptr;
  // An empty conversation gives an empty speaker, so this returns before its id is read.
  if (!Chara || !speaker || !Matches(args.conversation->Id)) return;
  // For the friend kind the right side is true and for the enemy kind false, so one comparison
  // serves both.
  if (type_ == CharacterTalkTrigger ? speaker == Chara : IsFriend(*speaker) == (type_ == FriendTalkTrigger)) Fire();
}

void GameEventTrigger::OnAnyCast(const Ref<Skill>& skill) {
  if (!Chara || !skill || !skill->Caster() || !IsWantedCast(*skill)) return;
  const Character& caster = *skill->Caster();
  if (type_ == EnemyCastSkillTrigger) {
    // This kind fires in every mode.
    if (!IsFriend(caster)) TriggerEvent();
  } else if (Chara != &caster && IsFriend(caster)) {
    Fire();
  }
}

void GameEventTrigger::OnAnyDeath(const CharacterEventArgs& args) {
  // The character's own death is left to `CharacterDieTrigger`.
  if (Chara && Chara != args.Chara.Get() && IsFriend(*args.Chara)) Fire();
}

}  // namespace tavu
