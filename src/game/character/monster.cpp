/*
 * Runs a monster from activation to removal, with the timed parts as jobs whose handles it keeps.
 * Active starts the AI; SetLife and BossBattleBegin start countdowns that lead to death or to
 * recurring buffs. Unless removal is instant, Die starts RemoveJob, which waits, deactivates the
 * monster and takes it out of ActorManager. A job is killed before it is started again, and
 * Recycle kills all three so that none acts on a reused object.
 */
#include "game/character/monster.h"

#include <algorithm>

#include "data/prototype_storage.h"
#include "game/actors/actor.h"
#include "game/actors/actor_manager.h"
#include "game/actors/audio/audio_manager.h"
#include "game/actors/bodies.h"
#include "game/actors/character_movement.h"
#include "game/actors/navigation_agent.h"
#include "game/ai/ai_base.h"
#include "game/buffs/buff_container.h"
#include "game/skills/combo.h"
#include "game/skills/skill_manager.h"
#include "shell/job.h"

namespace tavu {
namespace {

// Real time, since a boss dies in slow motion.
constexpr float kBossRemovalSeconds = 1;
constexpr int kMonsterDeathSound = 600301;

}  // namespace

void Monster::InitWithAsset(const Ref<CharacterAsset>& asset, int statId) {
  Character::InitWithAsset(asset, statId);
  if (DeathEffectName.empty()) DeathEffectName = MonsterDefaultDeathEffectName;
}

void Monster::Active() {
  Character::Active();
  combo().Init(*this);
  if (!AI()) SetAI(kDefaultAIName);
  if (AI()) AI()->Run();
}

void Monster::Deactive() {
  if (OwnerActor) AINaviAgent()->Disable();
  if (AI()) AI()->Stop();
  if (OwnerActor) Movement()->PushForce = Vec3(0);
  Character::Deactive();
}

void Monster::UpdateHealthBar() {
  // At least one bar, even if the boss's row says 0 or is missing.
  const int barCount = IsBoss() && bossConfig ? std::max(bossConfig->hp_bar_count, 1) : 1;
  ShowHealthBar(barCount, IsBoss());
}

void Monster::InitConversation() {
  Character::InitConversation();
  AddBalloons(IsBoss() ? Speaker::Boss : Speaker::Monster, MonsterId);
}

void Monster::ApplyDamage(const Ref<Damage>& damage) {
  Character::ApplyDamage(damage);
  if (OwnerActor) OwnerActor->PlayHitEffect(damage);
}

bool Monster::Die(const Ref<Damage>& damage, bool instantRemove) {
  if (!Character::Die(damage, instantRemove)) return false;
  // The death may already have led to Recycle, after which no job must be started on this object.
  if (Recycled()) return true;
  Job::Kill(furyJob_);
  if (instantRemove) {
    IsDeleted = true;
  } else {
    Job::Kill(removeJob_);
    removeJob_ = Job::Make(RemoveJob());
  }
  return true;
}

Routine Monster::RemoveJob() {
  // A boss that goes without being killed waits as long as any other monster would.
  co_await (IsBoss() && IsKilled ? WaitRealSeconds(kBossRemovalSeconds) : WaitSeconds(DieDisappearDelay()));
  PlayDieParticle();
  Deactive();
  ActorManager::Instance().RemoveMonster(RefTo(this));
}

void Monster::PlayDieParticle() {
  if (!OwnerActor) return;
  AudioManager::Instance().PlayUniversalEventByEnum(kMonsterDeathSound, OwnerActor->GetTransform().Position());
}

void Monster::SetLife(float seconds) {
  if (seconds <= 0) return;
  lifeTime_ = seconds;
  Job::Kill(lifeJob_);
  lifeJob_ = Job::Make(LifeJob());
}

Routine Monster::LifeJob() {
  co_await NextFrame();
  co_await WaitSeconds(lifeTime_);
  Die(nullptr, false);
}

void Monster::BossBattleBegin() {
  Job::Kill(furyJob_);
  furyJob_ = Job::Make(FuryJob());
}

Routine Monster::FuryJob() {
  const Ref<battle_setting> setting = PrototypeStorage::Instance().s_battle_setting;
  // An interval of 0 means no fury, and would divide by zero below.
  if (!setting || setting->boss_fury_buff_inverval == 0) co_return;
  for (int seconds = 1;; ++seconds) {
    co_await WaitSeconds(1);
    // Seconds count from the start of the battle: with a fury time of 60 and an interval of 25,
    // buffs come at 75, 100 and so on.
    if (seconds < setting->boss_fury_time || seconds % setting->boss_fury_buff_inverval != 0) continue;
    if (const Ref<Buff> buff = SkillManager::CreateBuff(setting->boss_fury_buff)) Buffs().AddBuff(buff);
  }
}

void Monster::Recycle() {
  for (Handle<Job>* job : {&removeJob_, &lifeJob_, &furyJob_}) Job::Kill(*job);
  // Holds the object while the base class lets go of it, since fields are still written below.
  const Ref<Monster> self = RefTo(this);
  Character::Recycle();
  MonsterId = BossId = LootExp = LootGold = 0;
  lifeTime_ = 0;
  monsterConfig = nullptr;
  bossConfig = nullptr;
}

}  // namespace tavu
