/*
 * Switches equipped skills on and off and runs the window in which a follow-up may be cast. `Init`
 * ties a skill to its caster and links its follow-up back to it. `ActiveNextSkill` then opens the
 * window with a timer and a cast listener, and whichever ends it first goes through
 * `DisableThisSkillAndActiveParentSkill`, which hands activation back to the opener.
 */
#include "game/events.h"
#include "game/skills/skill.h"

#include "game/character/character.h"
#include "game/skills/behaviours/skill_behaviour.h"
#include "game/skills/skill_condition.h"
#include "game/skills/skill_manager.h"
#include "shell/job.h"
#include "shell/notify_mgr.h"

namespace tavu {
namespace {

void SetActiveWithRune(Skill& skill, bool active) {
  skill.IsActive = active;
  // Only the rune for the caster's current bag follows; the other one keeps its state.
  if (const Ref<Skill>& rune = skill.RuneSkill()) rune->IsActive = active;
}

}  // namespace

void Skill::Init(const Ref<Character>& chara) {
  if (IsActive) return;
  IsActive = true;
  // The caster must be set before the steps below, since linking the follow-up goes through it.
  SetCaster(chara);
  for (const Ref<SkillCondition>& condition : graph_.Conditions) condition->InitCondition();
  for (const Ref<SkillBehaviour>& behaviour : graph_.Behaviours) behaviour->InitCondition();
  if (NextActiveSkillId != 0) LinkNextSkill();
  PerformByTiming(SkillTiming::Active);
  PreloadAssets();
}

void Skill::LinkNextSkill() {
  const Ref<Skill> next = Caster()->SkillMgr().skillBag().AddSkill(NextActiveSkillId);
  if (!next) return;
  NextSkill = next;
  // A rune is cast in its skill's place, so it counts as the opener if there is one, and
  // `ParentSkillId` is then the rune's id.
  next->ParentSkill = RuneSkill() ? RuneSkill() : RefTo(this);
  next->ParentSkillId = next->ParentSkill->Id();
}

void Skill::Shutdown() {
  if (!IsActive) return;
  IsActive = false;
  for (const Ref<SkillCondition>& condition : graph_.Conditions) condition->ShutDown();
}

void Skill::PreloadAssets() {
  ForEachBehaviour([](SkillBehaviour& behaviour) { behaviour.PreloadAssets(); });
}

const Ref<Skill>& Skill::RuneSkill() const {
  // Without a caster the PVE rune is used.
  return Caster() && Caster()->SkillMgr().IsPVPBagChosen() ? PVPRuneSkill : PVERuneSkill;
}

void Skill::ActiveNextSkill(float activeTime, int activeCount) {
  NextSkillCastedCount = 0;
  NextSkillActiveCount = activeCount;
  // A window that is opened again must not count each cast twice.
  Caster()->OnCastSkill.RemoveAll(this);
  Caster()->OnCastSkill.Add(this, &Skill::OnCastSkillCallback);
  Caster()->TriggerActiveNextSkillEvent(RefTo(this));
  // Otherwise the timer of an earlier opening would close the new window too soon.
  Job::Kill(life_.activeSkillJob);
  life_.activeSkillJob = Job::Make(CloseWindowAfter(activeTime));
}

Routine Skill::CloseWindowAfter(float seconds) {
  co_await WaitSeconds(seconds);
  DisableThisSkillAndActiveParentSkill();
}

void Skill::OnCastSkillCallback(const SkillCastEventArgs& args) {
  // Compares ids because the skill that is cast is a clone. With a count of 2, casts one and two
  // leave the window open and a third closes it.
  if (args.skill->Id() == Id() && ++NextSkillCastedCount > NextSkillActiveCount) DisableThisSkillAndActiveParentSkill();
}

void Skill::DisableThisSkillAndActiveParentSkill() {
  SetActiveWithRune(*this, false);
  Job::Kill(life_.activeSkillJob);
  const Ref<Character> caster = Caster();
  // Without a usable caster the skill is already inactive and its timer stopped, but no cooldown
  // starts and the opener is not reactivated.
  if (!caster || caster->Recycling()) return;

  caster->OnCastSkill.RemoveAll(this);
  DoCoolDown(*caster);
  ActivateParentSkill();
  if (caster->HasLocalPlayerUID()) NotifyMgr::Broadcast(Events::GamePlayerDisableNextSkill, RefTo(this));
  caster->TriggerDisableNextSkillEvent(RefTo(this));
}

void Skill::ActivateParentSkill() {
  if (ParentSkillId <= 0 || !ParentSkill || !ParentSkill->Caster()) return;
  const EquipableSkillBag& bag = ParentSkill->Caster()->SkillMgr().activeEquipBag();
  // Looks the opener up again by id, so one that is no longer in the active equip bag is not
  // switched on.
  if (const Ref<Skill> opener = bag.GetSkillById(ParentSkillId, true)) SetActiveWithRune(*opener, true);
}

}  // namespace tavu
