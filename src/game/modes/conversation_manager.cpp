/*
 * Lets characters speak lines in reaction to game events. A Conversation ties one balloon_config
 * row to a trigger; when that fires and no cooldown blocks the line, it enters a pool shared by
 * all characters. DrawJob picks at most one line from the pool on a later frame, sets the
 * cooldowns and has the line spoken. The pool and the cooldowns are static, so the lines of
 * different characters compete with and silence one another.
 */
#include "game/modes/conversation_manager.h"

#include "data/conditions/data_get_helper.h"
#include "data/prototype_storage.h"
#include "engine/core/random.h"
#include "game/actors/actor.h"
#include "game/character/character.h"
#include "game/events.h"
#include "game/modes/mode_views.h"
#include "game/modes/story/game_event_trigger.h"
#include "game/skills/cool_down.h"
#include "shell/game_debug.h"
#include "shell/game_log.h"
#include "shell/job.h"
#include "shell/notify_mgr.h"

namespace tavu {
namespace {

using enum GameEventTriggerType;

// Timings 4 and 7 share one trigger. A timing without a case gives None, and such a line gets no
// trigger and can't start.
GameEventTriggerType TriggerOfTiming(int timing) {
  switch (timing) {
    case 1:
      return GameStartTrigger;
    case 2:
      return BattleStartTrigger;
    case 3:
      return CharacterAttackTrigger;
    case 4:
    case 7:
      return CharacterDamagedTrigger;
    case 5:
      return CharacterKillTrigger;
    case 6:
      return FriendDieTrigger;
    case 8:
      return EnemyTalkTrigger;
    case 9:
      return FriendTalkTrigger;
    case 10:
      return CharacterTalkTrigger;
    case 11:
      return EnemyCastSkillTrigger;
    case 12:
      return FriendCastSkillTrigger;
    case 13:
      return CharacterCastSkillTrigger;
    case 20:
      return CharacterIdleTrigger;
    default:
      return None;
  }
}

bool IsReply(const balloon_config& line) {
  const GameEventTriggerType type = TriggerOfTiming(line.timing);
  return type == EnemyTalkTrigger || type == FriendTalkTrigger || type == CharacterTalkTrigger;
}

/// An exchange lets only its own replies through; otherwise a speaker waits out its last line.
bool Blocks(const CoolDown& coolDown, const balloon_config& line, Handle<Actor> speaker) {
  // While an exchange runs, for example group 7, a line of group 7 with a talk timing passes; an
  // opening line of group 7 and the lines of other groups wait.
  if (coolDown.Type == CoolDownType::ConversationGroup) return coolDown.Id != line.group || !IsReply(line);
  if (coolDown.Id == line.id) return true;
  // A reply within a group may follow the speaker's own last line at once, but the test above
  // still keeps the same line from repeating.
  return speaker && coolDown.Owner == speaker && !(line.group > 0 && IsReply(line));
}

/// The lines that wait for the draw.
struct Pool {
  std::vector<Handle<Conversation>> lines;
  Handle<Job> drawJob;
};

Pool& SharedPool() {
  static Pool pool;
  return pool;
}

// Weights 1 and 3 make a total of 4: a draw of 0.5 takes the first line, a draw of 2.5 the second.
// The strict comparison means a line of weight 0 is never taken, and an empty pool, or one with
// only zero weights, gives null.
Handle<Conversation> DrawByWeight(std::vector<Handle<Conversation>> lines) {
  std::erase_if(lines, [](const Handle<Conversation>& line) { return !line || !line->Chara; });
  float total = 0;
  for (const Handle<Conversation>& line : lines) total += static_cast<float>(line->Config->weight);
  const float draw = Random::Range(0.0f, total);
  float passed = 0;
  for (const Handle<Conversation>& line : lines) {
    passed += static_cast<float>(line->Config->weight);
    if (passed > draw) return line;
  }
  return nullptr;
}

Routine DrawJob() {
  co_await NextFrame();
  // The pool is emptied before the choice, so the losers are dropped and must be triggered again
  // to compete. The rate is tried on the winner alone: if it fails, nobody speaks and no cooldown
  // starts.
  const Handle<Conversation> chosen = DrawByWeight(std::exchange(SharedPool().lines, {}));
  if (!chosen || Random::Value() >= chosen->Config->rate) co_return;

  const balloon_config& line = *chosen->Config;
  // The cooldowns are in place before the line is spoken, so whatever its broadcast triggers is
  // already judged against them.
  CoolDownCollection& coolDowns = ConversationManager::CoolDowns();
  if (line.group > 0) coolDowns.AddCoolDown(CoolDownType::ConversationGroup, line.group, line.group_duration);
  if (line.duration + line.cooldown > 0) {
    // With a delay of 1, a duration of 3 and a cooldown of 5, the line is held back for 9.
    coolDowns.AddCoolDown(CoolDownType::Conversation, line.id, line.delay + line.duration + line.cooldown,
                          chosen->Chara->OwnerActor);
  }
  chosen->TriggerConversation();
}

}  // namespace

Conversation::Conversation(Handle<Character> chara, const balloon_config& config)
    : Id(config.id),
      Chara(chara),
      Config(MakeRef<balloon_config>(config)),
      Trigger(CreateConversationTrigger(config)) {}

Ref<GameEventTrigger> Conversation::CreateConversationTrigger(const balloon_config& config) {
  const GameEventTriggerType type = TriggerOfTiming(config.timing);
  return type == None ? nullptr : MakeRef<GameEventTrigger>(type, config.timing_arg);
}

// Does nothing when the line has no trigger or is already listening, so repeated calls don't bind
// it twice.
void Conversation::Start() {
  if (!Trigger || Trigger->OnTrigger.Contains(this, &Conversation::OnTriggered)) return;
  Trigger->Chara = Chara;
  Trigger->GameType = GameModeType::Singleplay;
  Trigger->BindEvents();
  Trigger->OnTrigger.Add(this, &Conversation::OnTriggered);
  Trigger->Start();
}

void Conversation::Stop() {
  // The local reference keeps the trigger alive while it is unbound. With the member already
  // empty, a second Stop returns early and a later Start does nothing.
  const Ref<GameEventTrigger> trigger = std::exchange(Trigger, nullptr);
  if (!trigger) return;
  trigger->UnbindEvents();
  trigger->OnTrigger.RemoveAll(this);
  trigger->Stop();
}

void Conversation::OnTriggered() {
  if (!Chara) return;
  const auto blocks = [&](const Ref<CoolDown>& coolDown) { return Blocks(*coolDown, *Config, Chara->OwnerActor); };
  if (std::ranges::none_of(ConversationManager::CoolDowns().CoolDowns(), blocks)) {
    ConversationManager::AddTriggeredConversation(*this);
  }
}

void Conversation::TriggerConversation() {
  // The broadcast goes out even if the line has no text or its speaker is gone; only the log and
  // the bubble need both.
  NotifyMgr::Broadcast(Events::GameConversation, ConversationEventArg{this});
  if (!Chara || !Chara->OwnerActor || Config->content.empty()) return;
  if (GameDebug::CheatOpen > 0) {
    GameLogManager::Instance().AddLog(fmt::format("{0}\tsays\t{1}:\t{2}", Chara->Name, Id, Config->content),
                                      GameLogCatergoryType::Conversation, GameLogLevel::Normal);
  }
  ModeViews::Instance().OnSpeak.Raise(Id, &Chara->OwnerActor->Object());
}

CoolDownCollection& ConversationManager::CoolDowns() {
  static CoolDownCollection coolDowns;
  return coolDowns;
}

void ConversationManager::AddTriggeredConversation(Conversation& conv) {
  if (!DataGetHelper::CheckConditionString(conv.Config->condition)) return;
  Pool& pool = SharedPool();
  pool.lines.push_back(&conv);
  // Each entry replaces the waiting job, so lines triggered together share a single draw.
  Job::Kill(pool.drawJob);
  pool.drawJob = Job::Make(DrawJob());
}

Ref<Conversation> ConversationManager::AddConversationByPrototype(const balloon_config& config) {
  // ParentChara must be set before this, because the line takes its speaker when it is made.
  const Ref<Conversation> conversation = conversations_.emplace_back(MakeRef<Conversation>(ParentChara, config));
  conversation->Start();
  return conversation;
}

void ConversationManager::Start() {
  for (const Ref<Conversation>& conversation : conversations_) conversation->Start();
}

void ConversationManager::Stop() {
  for (const Ref<Conversation>& conversation : conversations_) conversation->Stop();
}

void ConversationManager::Clear() {
  // Callers may still hold a line that AddConversationByPrototype returned, so each is unbound
  // before the list lets go of it.
  Stop();
  conversations_.clear();
}

}  // namespace tavu
