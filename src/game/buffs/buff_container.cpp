#include "game/buffs/buff_container.h"

#include <algorithm>
#include <utility>

#include "game/character/character.h"
#include "game/character/character_states.h"
#include "game/events.h"
#include "game/skills/skill_manager.h"
#include "shell/job.h"
#include "shell/notify_mgr.h"

namespace tavu {

template <class Test>
void BuffContainer::StopWhere(bool instant, Test test) {
  // A stopping buff may add others, which are to stay.
  for (const Ref<Buff>& buff : std::vector(buffs_)) {
    if (test(*buff)) buff->StopBuff(instant);
  }
}

void BuffContainer::Init() {
  Job::Kill(updateJob_);
  updateJob_ = Job::Make(UpdateEveryFrame());
}

void BuffContainer::Release() {
  // Its next character casts buffs of its own.
  const Signal<> releasing = std::exchange(OnReleasing, {});
  releasing.Raise();
  Job::Kill(updateJob_);
  ClearCallbacks();
  // Forgotten first, so that an ending buff can't leave another behind.
  ParentChara.Reset();
  ClearAllBuff(false);
  // One that still counts as running is the one whose end brought this about.
  for (const Ref<Buff>& buff : std::exchange(buffs_, {})) {
    TriggerRemoveBuffEvent(buff);
    buff->Recycle();
  }
}

void BuffContainer::ClearCallbacks() {
  OnAddBuff.Clear();
  OnRemoveBuff.Clear();
}

Ref<Buff> BuffContainer::GetBuff(int id) const {
  const auto found = std::ranges::find_if(buffs_, [id](const Ref<Buff>& buff) { return buff->Id() == id; });
  return found == buffs_.end() ? nullptr : *found;
}

int BuffContainer::GetBuffStack(int buffId) const {
  return static_cast<int>(
      std::ranges::count_if(buffs_, [buffId](const auto& buff) { return buff->IsRunning() && buff->Id() == buffId; }));
}

bool BuffContainer::AddBuff(int buffId) { return AddBuff(SkillManager::CreateBuff(buffId)); }

bool BuffContainer::AddBuff(const Ref<Buff>& buff) {
  if (!buff) return false;
  buff->SetOwner(RefTo(ParentChara.Get()));
  // One handed on by a buff whose caster has gone keeps that caster's stats, not its new owner's.
  if (!buff->Caster() && !buff->KeepsGoneCaster()) buff->SetCaster(buff->Owner());
  if (!Admits(*buff) || !MakeRoomFor(*buff)) {
    buff->Recycle();
    return false;
  }
  buffs_.push_back(buff);
  const Handle<Buff> added = buff.Get();
  buff->Perform();
  // Its start may have taken the character off the field, and this container with it.
  if (!added) return false;
  OnAddBuff.Raise({buff});
  NotifyMgr::Broadcast(Events::GameCharacterAddBuff, buff);
  return true;
}

bool BuffContainer::Admits(Buff& buff) const {
  if (!ParentChara || ParentChara->IsDead() || !buff.CheckCondition()) return false;
  return buff.buffType != BuffType::Debuff || !ParentChara->CharaStates().HasState(CharacterStateType::Invincible);
}

bool BuffContainer::MakeRoomFor(const Buff& buff) {
  int count = 0;
  for (const Ref<Buff>& held : std::vector(buffs_)) {
    if (!held->IsRunning() || held->Id() != buff.Id()) continue;
    if (held->IsUnique && buff.Duration > 0 && buff.TimeLeft() > 0) {
      if (buff.UseServerTime()) {
        held->RefreshByServerTime(buff.StartTime, buff.EndTime);
      } else {
        held->Refresh(buff.Duration);
      }
    }
    if (held->IsRunning() && ++count == buff.StackMax) return false;
  }
  return true;
}

void BuffContainer::RemoveBuff(const Ref<Buff>& buff) {
  StopWhere(false, [&buff](const Buff& held) { return &held == buff.Get(); });
}

void BuffContainer::RemoveBuff(int id) {
  StopWhere(false, [id](const Buff& held) { return held.Id() == id; });
}

void BuffContainer::RemoveBuffBySource(BuffSourceType type) {
  StopWhere(false, [type](const Buff& held) { return held.SourceType == type; });
}

void BuffContainer::ClearAllBuff(bool instant) {
  StopWhere(instant, [](const Buff&) { return true; });
}

Routine BuffContainer::UpdateEveryFrame() {
  while (true) {
    Update();
    co_await NextFrame();
  }
}

void BuffContainer::Update() {
  for (std::size_t i = 0; i < buffs_.size();) {
    if (buffs_[i]->IsRunning()) {
      ++i;
      continue;
    }
    const Ref<Buff> buff = buffs_[i];
    buffs_.erase(buffs_.begin() + static_cast<std::ptrdiff_t>(i));
    TriggerRemoveBuffEvent(buff);
    buff->Recycle();
  }
}

void BuffContainer::TriggerRemoveBuffEvent(const Ref<Buff>& buff) {
  NotifyMgr::Broadcast(Events::GameCharacterRemoveBuff, buff);
  OnRemoveBuff.Raise({buff});
}

}  // namespace tavu
