/*
 * Keeps the records of a hit and of the targets that a check found. Each copied result holds a
 * damage record from the pool, which `Recycle` gives back, so a copy that is kept has to be
 * recycled by its keeper.
 */
#include "game/skills/skill_result.h"

#include <algorithm>

#include "game/buffs/buff.h"
#include "game/skills/damage.h"
#include "game/skills/skill.h"

namespace tavu {

void SkillResult::CopyFrom(const SkillResult& other) {
  // The own record is set aside first, because the assignment of the whole struct below makes
  // `FinalDamage` point at the other's. Without putting it back, recycling one result would hand
  // back a record that the other still uses.
  const Ref<Damage> damage = FinalDamage ? FinalDamage : ObjectPool<Damage>::Instance().GetObjectFromPool();
  *damage = other.FinalDamage ? *other.FinalDamage : Damage();
  *this = other;
  FinalDamage = damage;
}

void SkillResult::Recycle() {
  // Emptying the field first makes a second call do nothing.
  if (const Ref<Damage> damage = std::exchange(FinalDamage, nullptr)) damage->Recycle();
}

Ref<Character> SkillResult::Source() const {
  if (skill) return skill->Caster();
  return buff ? buff->Caster() : nullptr;
}

void SkillResultArgs::CopyFrom(const SkillResultArgs& other) {
  if (!Result) Result = MakeRef<SkillResult>();
  Result->CopyFrom(*other.Result);
}

void SkillResultArgs::Recycle() {
  if (const Ref<SkillResult> result = std::exchange(Result, nullptr)) result->Recycle();
}

void SkillBehaviourResult::AddTarget(const Ref<Character>& target, Vec3 sourcePoint, int order) {
  if (std::ranges::find(Targets, target, &SkillResultTarget::Target) != Targets.end()) return;
  Targets.push_back({target, sourcePoint, order});
}

void SkillBehaviourResult::SortTargetsByOrder() {
  // A target ordered this far back is never taken, and the sort leaves it out.
  constexpr int kOrderBound = 100000000;
  // Orders 1, 0, 1 become 0, 1, 1, and the two equal ones stay in the order in which they were
  // found.
  std::ranges::stable_sort(Targets, {}, &SkillResultTarget::Order);
  std::erase_if(Targets, [](const SkillResultTarget& target) { return target.Order >= kOrderBound; });
}

}  // namespace tavu
