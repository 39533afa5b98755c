/*
 * Turns combat events into performed behaviours. `Prepare` subscribes a buff to the events that
 * its behaviours' timings call for, and `UnbindEvents` takes it off again. The calculator and the
 * notifications report on every character, so each callback first works out what part this buff or
 * its owner played, then performs the behaviours with the fitting timing. Results pass through
 * `KeepResult` first, which stores them on the buff before a behaviour runs.
 */
#include <algorithm>

#include "game/buffs/behaviours/buff_behaviour.h"
#include "game/buffs/buff.h"
#include "game/character/character.h"
#include "game/character/character_states.h"
#include "game/events.h"
#include "game/skills/damage.h"
#include "game/skills/skill.h"
#include "game/skills/skill_calculator.h"
#include "shell/notify_mgr.h"

namespace tavu {
namespace {

using enum BuffTiming;

bool IsNormalAttack(const SkillResult& result) {
  return result.skill && result.skill->Type() == SkillType::NormalAttck;
}
// Not the plain opposite of `IsNormalAttack`: a result without a skill is neither.
bool IsOtherSkill(const SkillResult& result) { return result.skill && !IsNormalAttack(result); }

}  // namespace

void Buff::Prepare() {
  ForEachBehaviour([](BuffBehaviour& behaviour) { behaviour.Prepare(); });

  // Listening only to what is needed keeps a plain buff from costing anything per hit.
  const auto needs = [this](BuffTiming first, BuffTiming last) {
    // Compares the numbers of the timings, so the order and the gaps in `BuffTiming` matter here.
    // A timing moved out of its range would no longer bring its listener along.
    return std::ranges::any_of(life_.behaviours, [&](const Ref<BuffBehaviour>& behaviour) {
      return behaviour->Timing >= first && behaviour->Timing <= last;
    });
  };
  SkillCalculator& calculator = SkillCalculator::Instance();
  if (needs(AddBuff, BeAddBuff)) NotifyMgr::AddListener(Events::GameCharacterAddBuff, this, &Buff::OnAddBuffCallback);
  // `NormalAttackHit` is numbered far below the result timings and needs its own test. The wide
  // range from 100 to 10000 also takes in `AddBuff` at 120 and `Custom`, so buffs with those
  // timings keep the last result too.
  if (needs(NormalAttackHit, NormalAttackHit) || needs(ResultHit, Custom)) {
    calculator.OnResult.Add(this, &Buff::OnBuffResultCallback);
  }
  if (needs(BeforeApplyDamage, BeforeBeApplyDamage)) {
    calculator.OnBeforeApplyDamage.Add(this, &Buff::OnBeforeApplyDamageCallcack);
  }
  if (needs(AddState, BeAddState)) {
    NotifyMgr::AddListener(Events::GameCharacterAddState, this, &Buff::OnCharacterAddStateCallback);
  }
  if (needs(RemoveState, RemoveState)) {
    NotifyMgr::AddListener(Events::GameCharacterRemoveState, this, &Buff::OnCharacterRemoveStateCallback);
  }
  if (needs(BeDead, BeDead) && Owner()) Owner()->OnTargetDead.Add(this, &Buff::OnBeDeadCallback);
}

// Removes each listener whether or not `Prepare` added it, so nobody has to remember which were
// needed. Call it while the owner is still set, or the listener on `OnTargetDead` is not removed.
void Buff::UnbindEvents() {
  NotifyMgr::RemoveListeners(Events::GameCharacterAddBuff, this);
  NotifyMgr::RemoveListeners(Events::GameCharacterAddState, this);
  NotifyMgr::RemoveListeners(Events::GameCharacterRemoveState, this);
  SkillCalculator::Instance().OnResult.RemoveAll(this);
  SkillCalculator::Instance().OnBeforeApplyDamage.RemoveAll(this);
  if (Owner()) Owner()->OnTargetDead.RemoveAll(this);
  SetMasterBuff(nullptr);
}

void Buff::PerformByTiming(BuffTiming timing, std::string_view timingName) {
  ForEachBehaviour([&](BuffBehaviour& behaviour) {
    // The name counts for `Custom` alone; with other timings it is ignored.
    if (behaviour.Timing == timing && (timing != Custom || behaviour.TimingName == timingName)) behaviour.Perform();
  });
}

void Buff::PerformByTimingValue(BuffTiming timing, int value) {
  ForEachBehaviour([&](BuffBehaviour& behaviour) {
    // The value is a buff's id or a state's type, depending on the timing, and must equal the
    // behaviour's own.
    if (behaviour.Timing == timing && behaviour.TimingValue == value) behaviour.Perform();
  });
}

bool Buff::KeepResult(const SkillResultArgs& args) {
  const Ref<Damage>& damage = args.Result->FinalDamage;
  // Extra damage neither replaces the kept result nor performs anything. Otherwise a behaviour
  // that answers a hit with extra damage could set itself off again.
  if (damage && damage->IsExtraDamage) return false;
  lastSkillResult = args;
  lastSkillResultCopy.CopyFrom(args);
  return true;
}

void Buff::OnBuffResultCallback(const SkillResultArgs& args) {
  if (!KeepResult(args)) return;
  const SkillResult& result = *args.Result;
  switch (result.ResultType) {
    case SkillResultType::Miss:
      PerformOutcome(result, ResultMiss, DamageMiss, BeMiss);
      break;
    case SkillResultType::Dodge:
      PerformOutcome(result, ResultDodge, DamageDodge, BeDodge);
      break;
    case SkillResultType::Parry:
      PerformOutcome(result, ResultParry, DamageParry, BeParry);
      break;
    case SkillResultType::Resist:
      PerformOutcome(result, ResultResist, DamageResist, BeResist);
      break;
    case SkillResultType::Hit:
      PerformHitBehaviours(result);
      break;
    default:
      break;
  }
  // Comes on top of the outcome above, so a killing hit performs `ResultHit` and `DamageHit`
  // first, then `ResultDead` and `DamageDead`.
  if (result.Target && result.Target->IsDead()) {
    PerformResultBehaviour(ResultDead, result);
    PerformDamageBehaviour(DamageDead, result);
  }
}

// A critical hit is still a hit: the plain hit timings run first, then the three critical ones.
// The skill timings leave out normal attacks, which have `NormalAttackHit` instead.
void Buff::PerformHitBehaviours(const SkillResult& result) {
  if (IsOtherSkill(result)) PerformDamageBehaviour(SkillHit, result);
  PerformResultBehaviour(ResultHit, result);
  PerformDamageBehaviour(DamageHit, result);
  // `PerformByTiming` does not ask who struck, so the caster is compared here.
  if (IsNormalAttack(result) && result.skill->Caster() == Owner()) PerformByTiming(NormalAttackHit);
  PerformBeResultBehaviour(BeHit, result);
  if (IsOtherSkill(result)) PerformBeResultBehaviour(BeSkillHit, result);
  if (result.FinalDamage && result.FinalDamage->IsCritical) {
    PerformOutcome(result, ResultCriticalHit, DamageCriticalHit, BeCriticalHit);
  }
}

// One outcome seen from three sides: `own` if this buff caused it, `dealt` if the owner's skill
// did, `taken` if the owner was the target. Each call does its own filtering, and more than one
// may pass.
void Buff::PerformOutcome(const SkillResult& result, BuffTiming own, BuffTiming dealt, BuffTiming taken) {
  PerformResultBehaviour(own, result);
  PerformDamageBehaviour(dealt, result);
  PerformBeResultBehaviour(taken, result);
}

void Buff::PerformResultBehaviour(BuffTiming timing, const SkillResult& result) {
  if (result.buff.Get() == this) PerformByTiming(timing);
}

void Buff::PerformDamageBehaviour(BuffTiming timing, const SkillResult& result) {
  // What a buff causes belongs to the `Result` timings, not to these. Healing is no damage dealt
  // either.
  if (result.buff || (result.skill && result.skill->Caster() != Owner())) return;
  if (result.FinalDamage && result.FinalDamage->DamageType == SkillDamageType::Heal) return;
  PerformByTiming(timing);
}

void Buff::PerformBeResultBehaviour(BuffTiming timing, const SkillResult& result) {
  // Results of buffs that run on the owner don't count as being hit, so damage over time from a
  // buff on the owner performs no `BeHit`.
  if (result.Target != Owner() || (result.buff && result.buff->Owner() == Owner())) return;
  PerformByTiming(timing);
}

void Buff::OnBeforeApplyDamageCallcack(const SkillResultArgs& args) {
  if (!KeepResult(args)) return;
  const SkillResult& result = *args.Result;
  // The defending side is performed before the attacking side. An owner who strikes itself with a
  // skill gets both.
  if (result.Target == Owner()) PerformByTiming(BeforeBeApplyDamage);
  if (result.skill && result.skill->Caster() != Owner()) return;
  if (result.buff && result.buff->Owner() != Owner()) return;
  if (result.skill || result.buff) PerformByTiming(BeforeApplyDamage);
}

void Buff::OnAddBuffCallback(const Ref<Buff>& added) {
  // The two tests are independent: a buff that the owner casts on itself performs `AddBuff` and
  // then `BeAddBuff`.
  if (added->Caster() == Owner()) PerformByTimingValue(AddBuff, added->Id());
  if (added->Owner() == Owner()) PerformByTimingValue(BeAddBuff, added->Id());
}

void Buff::OnCharacterAddStateCallback(const Ref<CharacterState>& state) {
  const int type = static_cast<int>(state->StateType());
  if (state->SourceChara == Owner()) PerformByTimingValue(AddState, type);
  if (state->ParentChara == Owner().Get()) PerformByTimingValue(BeAddState, type);
}

void Buff::OnCharacterRemoveStateCallback(const Ref<CharacterState>& state) {
  if (state->ParentChara == Owner().Get()) PerformByTimingValue(RemoveState, static_cast<int>(state->StateType()));
}

}  // namespace tavu
