/*
 * Times cooldowns and keeps the running ones of an owner in a list. A CoolDown ends through its
 * job or at the start of a battle, and both ways meet in End, whose event makes the collection
 * drop it. The collection subscribes before it starts a cooldown and unsubscribes on removal.
 * Loops that may remove entries walk a copy of the list.
 */
#include "game/skills/cool_down.h"

#include <algorithm>

#include "engine/core/time.h"
#include "game/character/character.h"
#include "game/modes/battle_manager.h"
#include "game/skills/skill_manager.h"
#include "shell/job.h"

namespace tavu {
namespace {

template <class Predicate>
Ref<CoolDown> FirstOf(const std::vector<Ref<CoolDown>>& list, Predicate matches) {
  const auto found = std::ranges::find_if(list, [&](const Ref<CoolDown>& cd) { return matches(*cd); });
  return found != list.end() ? *found : nullptr;
}

}  // namespace

// A Duration of 10 started at 100 leaves 6 at time 104.
float CoolDown::TimeLeft() const { return IsCool ? 0 : std::max(Duration - (Time::Now() - StartTime), 0.0f); }

void CoolDown::StartCoolDown() {
  if (PerformType == CoolDownPerformType::NextBattle) {
    BattleManager::Instance().OnBattleBegin.Add(this, [this] { OnBattleBeginCallback(); });
  } else if (PerformType != CoolDownPerformType::Constant) {
    // A countdown raises OnCoolDownBegin in the other overload, so it returns here to avoid
    // raising it twice.
    return StartCoolDown(Duration);
  }
  OnCoolDownBegin.Raise({RefTo(this), Duration});
}

// Restarts a running countdown. Only the wait uses `seconds`; the event still reports the full
// Duration.
void CoolDown::StartCoolDown(float seconds) {
  KillCoolDown();
  job_ = Job::Make(CoolDownWork(seconds));
  OnCoolDownBegin.Raise({RefTo(this), Duration});
}

void CoolDown::KillCoolDown() { Job::Kill(job_); }

Routine CoolDown::CoolDownWork(float seconds) {
  IsCool = false;
  // Only the first start sets the time, and only if none was given. Restarts keep it, because
  // TimeLeft measures the whole Duration from there and ReduceCoolDown shifts it.
  if (!std::exchange(hasStarted_, true) && StartTime == 0) StartTime = Time::Now();
  co_await WaitSeconds(seconds);
  End();
}

void CoolDown::OnBattleBeginCallback() {
  BattleManager::Instance().OnBattleBegin.RemoveAll(this);
  End();
}

void CoolDown::End() {
  IsCool = true;
  OnCoolDownEnd.Raise({RefTo(this), Duration});
}

Ref<CoolDown> CoolDownCollection::GetCoolDown(CoolDownType type, int id) const {
  return FirstOf(coolDowns_, [=](const CoolDown& cd) { return cd.Type == type && cd.Id == id; });
}

Ref<CoolDown> CoolDownCollection::GetCoolDown(CoolDownType type) const {
  return FirstOf(coolDowns_, [=](const CoolDown& cd) { return cd.Type == type; });
}

Ref<CoolDown> CoolDownCollection::GetCoolDown(int id) const {
  return FirstOf(coolDowns_, [=](const CoolDown& cd) { return cd.Id == id; });
}

void CoolDownCollection::AddCoolDown(CoolDownType type, int id, float seconds, Handle<Actor> owner) {
  if (seconds <= 0) return;
  // Without this, two entries could share a type and id, and lookups would find just the older
  // one.
  RemoveCoolDown(GetCoolDown(type, id));
  const Ref<CoolDown> cd = MakeRef<CoolDown>();
  cd->Id = id;
  cd->Type = type;
  cd->Duration = seconds;
  cd->Owner = owner;
  AddCoolDown(cd);
}

void CoolDownCollection::AddCoolDown(const Ref<CoolDown>& cd) {
  // Keeps empty references out of the list, which is why RemoveCoolDown can be given an empty one
  // and simply finds nothing.
  if (!cd) return;
  cd->OnCoolDownEnd.Add(this, &CoolDownCollection::OnRemoveCoolDownCallback);
  cd->StartCoolDown();
  coolDowns_.push_back(cd);
  OnAddCoolDown.Raise();
}

// Taken by value, since the caller's reference may be to the very entry that is erased. The erase
// count makes a second removal do nothing, so the event is raised once per cooldown.
void CoolDownCollection::RemoveCoolDown(Ref<CoolDown> cd) {
  if (std::erase(coolDowns_, cd) == 0) return;
  cd->KillCoolDown();
  cd->OnCoolDownEnd.RemoveAll(this);
  OnRemoveCoolDown.Raise({cd, cd->Duration});
}

void CoolDownCollection::ReduceCoolDown(Ref<CoolDown> cd, float timeReduce) {
  if (!cd) return;
  const int slot = ParentChara->SkillMgr().activeEquipBag().GetSlotBySkill(cd->Id);
  const float seconds = cd->TimeLeft() - timeReduce;
  // The slot's cooldown follows the skill's remaining time, not its own. Both are looked up before
  // either is removed.
  for (const Ref<CoolDown>& each : {cd, GetCoolDown(CoolDownType::SkillSlot, slot)}) {
    if (seconds <= 0) {
      RemoveCoolDown(each);
    } else if (each) {
      each->StartCoolDown(seconds);
      // Keeps TimeLeft in step with the new wait. With a Duration of 10, 4 seconds gone and a cut
      // of 2, the job waits 4; moving the start back by 2 makes TimeLeft 10 - 6 = 4 as well.
      each->StartTime -= timeReduce;
    }
  }
}

void CoolDownCollection::ReduceAllSkillCoolDown(float timeReduce) {
  for (const Ref<CoolDown>& cd : std::vector(coolDowns_)) {
    if (cd->Type == CoolDownType::Skill) ReduceCoolDown(cd, timeReduce);
  }
}

void CoolDownCollection::Clear() {
  for (const Ref<CoolDown>& cd : std::vector(coolDowns_)) RemoveCoolDown(cd);
}

void CoolDownCollection::ClearBattleCoolDown() {
  for (const Ref<CoolDown>& cd : std::vector(coolDowns_)) {
    if (cd->Type != CoolDownType::Conversation && cd->Type != CoolDownType::ConversationGroup) RemoveCoolDown(cd);
  }
}

void CoolDownCollection::Release() {
  // Comes first, so that the removals in Clear find no listeners.
  ClearEvents();
  Clear();
}

void CoolDownCollection::ClearEvents() {
  OnAddCoolDown.Clear();
  OnRemoveCoolDown.Clear();
}

}  // namespace tavu
