/*
 * Runs two independent trackers that each drop their state when a timed job runs out. Combo
 * listens to the skill calculator and counts its character's damaging hits until none lands for
 * two seconds. SkillCombo follows a chain of animation steps: InitCombo chooses where a cast
 * starts, BeginCombo records the step that plays, and EndCombo or the timeout clears the chain.
 * New progress kills the pending job first, so an old timeout can't cut off a newer hit or step.
 */
#include "game/skills/combo.h"

#include <algorithm>
#include <set>

#include "engine/animation/animator.h"
#include "engine/core/random.h"
#include "game/character/animation_manager.h"
#include "game/character/character.h"
#include "game/skills/behaviours/play_anim_behaviour.h"
#include "game/skills/damage.h"
#include "game/skills/skill.h"
#include "game/skills/skill_calculator.h"
#include "shell/game_debug.h"
#include "shell/job.h"

namespace tavu {
namespace {

constexpr float kComboBreakSeconds = 2;

/// The steps that no other leads to, in the order of their behaviours.
std::vector<int> StartSteps(const Skill& skill) {
  // With steps 1 to 2, 2 to 3 and a lone 4, the followers are 2 and 3 and the starts are 1 and 4.
  // A closed loop such as 1 to 2 to 1 has no start at all.
  std::vector<int> starts;
  std::set<int> followers;
  for (const Ref<SkillBehaviour>& behaviour : skill.SkillBehaviours()) {
    const auto step = behaviour.As<PlayAnimBehaviour>();
    if (!step || !step->IsCombo) continue;
    if (std::ranges::count(starts, step->ComboId) == 0) starts.push_back(step->ComboId);
    if (step->NextComboId > 0) followers.insert(step->NextComboId);
  }
  std::erase_if(starts, [&](int step) { return followers.contains(step); });
  return starts;
}

}  // namespace

void Combo::Init(Character& chara) {
  // The flag keeps a repeated Init from subscribing twice, which would count each hit double.
  // Release resets it so that a later Init subscribes again.
  if (!std::exchange(inited_, true)) SkillCalculator::Instance().OnResult.Add(this, &Combo::OnHitCallback);
  ParentChara = &chara;
  SetComboHit(0);
}

void Combo::Release() {
  ClearEvents();
  SkillCalculator::Instance().OnResult.RemoveAll(this);
  inited_ = false;
  Job::Kill(comboJob_);
  ParentChara.Reset();
}

void Combo::ClearEvents() {
  OnComboHit.Clear();
  OnComboBreak.Clear();
}

// Listeners run before the stored count changes: during either event ComboHit() still gives the
// old value, so they should read the new count from the arguments. An unchanged count raises
// nothing and doesn't renew the timeout.
void Combo::SetComboHit(int count) {
  if (count == comboHit_) return;
  if (count > 0) {
    Job::Kill(comboJob_);
    comboJob_ = Job::Make(ComboJob());
    OnComboHit.Raise({count});
  } else {
    OnComboBreak.Raise({comboHit_});
  }
  comboHit_ = count;
}

void Combo::OnHitCallback(const SkillResultArgs& args) {
  const SkillResult& result = *args.Result;
  if (!result.skill || !result.FinalDamage || result.ResultType != SkillResultType::Hit) return;
  const Damage& damage = *result.FinalDamage;
  if (damage.DamageValue <= 0 || damage.DamageType == SkillDamageType::Heal) return;
  // Damage from a buff has no source skill and so doesn't extend the combo.
  if (damage.SourceSkill && ParentChara == damage.SourceSkill->Caster().Get()) SetComboHit(comboHit_ + 1);
}

Routine Combo::ComboJob() {
  co_await WaitSeconds(kComboBreakSeconds);
  SetComboHit(0);
}

void SkillCombo::InitCombo(const Skill& skill) {
  // Stops the timeout even when the chain goes on, so it can't expire between here and the next
  // BeginCombo.
  Job::Kill(comboJob_);
  if (chain_.SkillId == skill.Id() && chain_.ComboId > 0) return;
  ResetStartComboId();
  const std::vector<int> starts = StartSteps(skill);
  const int count = static_cast<int>(starts.size());
  if (count == 0) return;

  int index = Random::Range(0, count);
  // The debug limit counts from 1: with starts 1 and 4, a limit of 2 picks step 4.
  if (GameDebug::ComboLimit > 0 && GameDebug::ComboLimit <= count) index = GameDebug::ComboLimit - 1;
  // A variant is always followed by the plain chain.
  if (lastStartComboId_ >= 2) index = 0;
  // After a start at step 4, the next pick is forced to the first entry, and only the one after
  // that is free again.
  chain_.NextComboId = lastStartComboId_ = starts[index];
}

void SkillCombo::BeginCombo(const Skill& skill, int comboId, int nextId, float time) {
  Checked = true;
  chain_ = {skill.Id(), comboId, nextId};
  if (const Handle<Animator> animator = parentChara_->AnimationMgr().animator())
    animator->SetInteger("ComboId", comboId);
  OnCombo.Raise(chain_);
  // The last step ends the chain at once, after OnCombo has been raised for it.
  if (nextId == 0) return EndCombo();
  if (time <= 0) return;
  Job::Kill(comboJob_);
  comboJob_ = Job::Make(ComboJob(time));
}

void SkillCombo::EndCombo() {
  if (chain_.SkillId == 0) return;
  Job::Kill(comboJob_);
  // Raised before the chain is cleared, so listeners can still read it. The check on SkillId keeps
  // a second call from raising it again.
  OnComboEnd.Raise(chain_);
  chain_ = {};
}

Routine SkillCombo::ComboJob(float time) {
  co_await WaitSeconds(time);
  OnComboTimeOver.Raise(chain_);
  chain_ = {};
}

}  // namespace tavu
