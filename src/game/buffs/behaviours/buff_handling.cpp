/*
 * Holds the behaviours with which a buff gives or removes other buffs, keeps a running number, or
 * starts a cooldown. Each DoPerform calls the base version first, which sets the state and may
 * start the next timing, and then does its own work on the targets, the parent buff or the owner.
 * Removal goes through a job of its own, while the saved value and the cooldown leave something on
 * the owner that Release takes back.
 */
#include "game/buffs/behaviours/buff_handling.h"

#include <algorithm>
#include <set>

#include "engine/core/reflect.h"
#include "game/buffs/buff_container.h"
#include "game/character/character.h"
#include "game/skills/damage.h"
#include "game/skills/skill_manager.h"
#include "shell/job.h"

namespace tavu {

TAVU_REFLECT(AddNewBuffBehaviour, BuffBehaviour, NewBuffId, Duration, LinkToSelf);
TAVU_REFLECT(RemoveBuffBehaviour, BuffBehaviour, RemoveId, RemoveBuffType, RemoveCount);
TAVU_REFLECT(SaveValueBehaviour, BuffBehaviour, SaveType);
TAVU_REFLECT(BuffCoolDownBehaviour, BuffBehaviour, CDPerformType, Seconds, CoolDownId);

void AddNewBuffBehaviour::DescribeParameters(GameParameters& parameters) {
  parameters.Add("NewBuffId", NewBuffId);
  parameters.Add("Duration", Duration);
  BuffBehaviour::DescribeParameters(parameters);
}

void AddNewBuffBehaviour::DoPerform() {
  BuffBehaviour::DoPerform();
  if (NewBuffId < 1) return;
  const Handle<Buff> giver = ParentBuff().Get();
  for (const Ref<Character>& target : GetTargets()) {
    // Tested for every target, as giving a buff may end the giver; nothing more is given after
    // that.
    if (!giver) return;
    const Ref<Buff> buff = SkillManager::CreateBuff(NewBuffId);
    if (!buff) continue;
    // A Duration of 0 leaves the new buff the one it was created with.
    if (Duration > 0) buff->Duration = Duration;
    buff->SetCasterAs(*giver);
    for (const InputParameter& input : InputParams) buff->SetParam(input.ParamId, input.ParamValue);
    // Only a buff that the container accepted is tied to its giver.
    if (target->Buffs().AddBuff(buff) && LinkToSelf) buff->SetMasterBuff(giver);
  }
}

void AddNewBuffBehaviour::PreloadAssets() {
  // Buffs may give each other.
  static std::set<int> preloading;
  // The set holds the ids now being preloaded. If buff 1 gives 2 and 2 gives 1, the second request
  // for the same id finds it in the set and returns, which ends the recursion. The id is taken out
  // afterwards, so a later preload works again.
  if (!preloading.insert(NewBuffId).second) return;
  if (const Ref<Buff> buff = SkillManager::CreateBuff(NewBuffId)) {
    buff->PreloadAssets();
    buff->Recycle();
  }
  preloading.erase(NewBuffId);
}

void RemoveBuffBehaviour::DoPerform() {
  BuffBehaviour::DoPerform();
  Job::Kill(removeJob_);
  removeJob_ = Job::Make(RemoveJob());
}

Routine RemoveBuffBehaviour::RemoveJob() {
  // An ending buff doesn't last until the next frame.
  if (Timing != BuffTiming::Ending) co_await NextFrame();
  for (const Ref<Character>& target : GetTargets()) RemoveFrom(target->Buffs());
}

// An id takes precedence over the type, and RemoveCount then plays no part. By type, the search
// starts from the back of the list on every pass, because a removal may change it. A RemoveCount
// of 0 or 1 makes one pass, and 3 makes up to three, fewer if no running buff of the type is left.
void RemoveBuffBehaviour::RemoveFrom(BuffContainer& buffs) const {
  if (RemoveId > 0) return buffs.RemoveBuff(RemoveId);
  if (RemoveBuffType == BuffType::None) return;
  for (int pass = 0; pass < std::max(RemoveCount, 1); ++pass) {
    const auto latest = std::find_if(buffs.Buffs().rbegin(), buffs.Buffs().rend(), [this](const Ref<Buff>& buff) {
      return buff->IsRunning() && buff->buffType == RemoveBuffType;
    });
    if (latest == buffs.Buffs().rend()) return;
    buffs.RemoveBuff((*latest)->Id());
  }
}

void RemoveBuffBehaviour::Recycle() {
  // The base class kills only its own two jobs, so this one has to be ended here.
  Job::Kill(removeJob_);
  BuffBehaviour::Recycle();
}

void SaveValueBehaviour::DoPerform() {
  BuffBehaviour::DoPerform();
  // Drops the callbacks of an earlier act, or a repeat would count the same damage twice.
  Release();
  Buff& buff = *ParentBuff();
  switch (SaveType) {
    case BuffSaveValueType::DamageTaken:
      return Owner()->OnTakeDamage.Add(this, &SaveValueBehaviour::OnDamage);
    case BuffSaveValueType::DamageMade:
      return Owner()->OnMadeDamage.Add(this, &SaveValueBehaviour::OnDamage);
    case BuffSaveValueType::PerformCount:
      return buff.SetSavedValue(buff.SavedValue() + 1);
    case BuffSaveValueType::Clear:
      return buff.SetSavedValue(0);
    case BuffSaveValueType::None:
      return;
  }
}

void SaveValueBehaviour::OnDamage(const DamageEventArgs& args) {
  // Damage that comes from a buff isn't counted as made, though it is counted as taken.
  if (SaveType == BuffSaveValueType::DamageMade && args.damage->SourceBuff) return;
  // A saved 10 and damage of 7.9 make 17. Adding as double keeps the sum from overflowing an int
  // before it is converted.
  const double sum = ParentBuff()->SavedValue() + std::trunc(static_cast<double>(args.damage->DamageValue));
  ParentBuff()->SetSavedValue(TruncateToInt(sum));
}

void SaveValueBehaviour::Release() {
  if (!Owner()) return;
  Owner()->OnTakeDamage.RemoveAll(this);
  Owner()->OnMadeDamage.RemoveAll(this);
}

void BuffCoolDownBehaviour::DescribeParameters(GameParameters& parameters) {
  parameters.Add("Seconds", Seconds);
  BuffBehaviour::DescribeParameters(parameters);
}

void BuffCoolDownBehaviour::DoPerform() {
  BuffBehaviour::DoPerform();
  // Behaviours with the same CoolDownId on one owner share a cooldown; with 0 each buff id has its
  // own. While one is running, a further act neither restarts nor prolongs it.
  const int id = CoolDownId != 0 ? CoolDownId : ParentBuff()->Id();
  CoolDownCollection& running = Owner()->CoolDowns();
  if (running.GetCoolDown(CoolDownType::Buff, id)) return;
  coolDown_ = MakeRef<CoolDown>();
  coolDown_->PerformType = CDPerformType;
  coolDown_->Duration = Seconds;
  coolDown_->Id = id;
  coolDown_->Type = CoolDownType::Buff;
  running.AddCoolDown(coolDown_);
}

void BuffCoolDownBehaviour::Release() {
  // Emptying the member first makes a second Release do nothing. Only a Constant cooldown ends
  // with the behaviour; the other types stay with the owner.
  const Ref<CoolDown> held = std::exchange(coolDown_, nullptr);
  if (held && CDPerformType == CoolDownPerformType::Constant && Owner()) Owner()->CoolDowns().RemoveCoolDown(held);
}

}  // namespace tavu
