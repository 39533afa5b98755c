/*
 * Runs a buff from its filling with an asset's settings and node copies until it is recycled.
 * `Perform` starts the early behaviours and, for a timed buff, one job that waits for the end.
 * That job, `StopBuff` and the end of a master buff all arrive at `PerformEnd`, which winds the
 * behaviours down, clears `running` and raises `OnBuffEnd`. The container later sees the cleared
 * flag and calls `Recycle`. Behaviours and listeners may stop or recycle the buff in the middle of
 * these methods, so the order in which flags and handles change matters.
 */
#include "game/buffs/buff.h"

#include <algorithm>
#include <cmath>

#include "data/records/records.h"
#include "engine/core/time.h"
#include "game/buffs/behaviours/buff_behaviour.h"
#include "game/buffs/buff_condition.h"
#include "game/buffs/buff_container.h"
#include "game/buffs/buff_database.h"
#include "game/buffs/buff_parameter.h"
#include "game/character/character.h"
#include "game/character/icons.h"
#include "game/skills/cool_down.h"
#include "game/skills/timing_node.h"
#include "game/skills/value_source.h"
#include "shell/job.h"
#include "shell/time_manager.h"

namespace tavu {
namespace {

/// A start time this near to 0 was never set.
constexpr double kUnsetStartTime = 0.1;
/// So that the server's record has run out too by the time the buff ends.
constexpr float kServerTimeMargin = 0.1f;

template <class Node>
std::vector<Ref<Node>> CopiesFor(Buff& buff, const std::vector<Ref<Node>>& nodes) {
  std::vector<Ref<Node>> copies = CloneNodes(nodes);
  for (const Ref<Node>& copy : copies) copy->SetParentBuff(RefTo(&buff));
  return copies;
}

}  // namespace

void Buff::InitWithAsset(const Ref<BuffAsset>& asset) {
  if (!asset) return;
  buffAsset = asset;
  SetId(asset->Id);
  Name = asset->Name;
  static_cast<BuffSettings&>(*this) = *asset;
  TakeCopiesOf(asset->Behaviours, asset->Conditions, asset->Parameters);
  life_.timingNodes = CloneNodes(asset->TimingNodes);
}

void Buff::CopyFrom(const Buff& buff) {
  // Copying itself would recycle the nodes in `TakeCopiesOf` before they could be cloned.
  if (&buff == this) return;
  SetId(buff.Id());
  Name = buff.Name;
  IconName = buff.IconName;
  Duration = buff.Duration;
  buffType = buff.buffType;
  SourceType = buff.SourceType;
  StackMax = buff.StackMax;
  IsUnique = buff.IsUnique;
  TakeCopiesOf(buff.BuffBehaviours(), buff.BuffConditions(), buff.Parameters());
}

void Buff::TakeCopiesOf(const std::vector<Ref<BuffBehaviour>>& behaviours,
                        const std::vector<Ref<BuffCondition>>& conditions,
                        const std::vector<Ref<BuffParameter>>& parameters) {
  RecycleNodes(life_.behaviours);
  RecycleNodes(life_.conditions);
  RecycleNodes(life_.parameters);
  life_.behaviours = CopiesFor(*this, behaviours);
  life_.conditions = CopiesFor(*this, conditions);
  life_.parameters = CopiesFor(*this, parameters);
}

void Buff::PreloadAssets() {
  for (const Ref<BuffBehaviour>& behaviour : life_.behaviours) behaviour->PreloadAssets();
}

void Buff::UpdateByStorage(const buff_info& info) { UpdateTimeLeft(info.start_time, info.end_time); }

void Buff::UpdateTimeLeft(std::string_view startTime, std::string_view endTime) {
  const double now = TimeManager::Seconds();
  // Moves the server's times onto the local clock. With `now` 100, 30 seconds passed since the
  // start and -20 since the end, `StartTime` is 70, `EndTime` 120 and `Duration` 50.
  StartTime = now - TimeManager::GetPassedTime(startTime);
  EndTime = now - TimeManager::GetPassedTime(endTime);
  Duration = static_cast<float>((TimeManager::ParseTime(endTime) - TimeManager::ParseTime(startTime)).TotalSeconds());
}

void Buff::SetMasterBuff(Handle<Buff> buff) {
  // The former master must be unhooked, or its end would still stop this buff.
  if (life_.masterBuff) life_.masterBuff->OnBuffEnd.Remove(this, &Buff::OnMasterBuffEndCallback);
  life_.masterBuff = buff;
  if (buff) buff->OnBuffEnd.Add(this, &Buff::OnMasterBuffEndCallback);
}

Ref<gui::Sprite> Buff::Icon() const { return IconOrDummy(IconName); }

bool Buff::IsControlDebuff() const {
  return std::ranges::any_of(life_.behaviours, [](const auto& behaviour) { return behaviour->IsControlBehaviour(); });
}

bool Buff::CheckCondition() {
  Character& owner = *Owner();
  if (SourceType != BuffSourceType::PetBuff && owner.CoolDowns().GetCoolDown(CoolDownType::Buff, Id())) return false;
  // A `BehaviourTarget` condition has no target to test yet, so it passes here; a buff without
  // conditions passes too.
  return std::ranges::all_of(life_.conditions, [&](const Ref<BuffCondition>& condition) {
    return condition->TargetType == BuffConditionTargetType::BehaviourTarget || condition->CheckCondition(owner);
  });
}

Ref<Character> Buff::Caster() const { return life_.caster ? RefTo(life_.caster.Get()) : nullptr; }

void Buff::SetCaster(const Ref<Character>& caster) {
  if (const Ref<Character> before = Caster()) before->Buffs().OnReleasing.Remove(this, &Buff::ReadCasterStats);
  life_.caster = caster.Get();
  // Cleared first, so that the former caster's readings are neither kept nor passed to
  // `StatReadings::Of` for the new one.
  life_.casterStats = nullptr;
  if (!caster) return;
  ReadCasterStats();
  // Its object may go before the next tick, fallen or not, and may have grown stronger since the last.
  if (caster != Owner()) caster->Buffs().OnReleasing.Add(this, &Buff::ReadCasterStats);
}

void Buff::SetCasterAs(const Buff& other) {
  SetCaster(other.Caster());
  // `SetCaster` has just wiped the readings, so those of a gone caster are carried over after it.
  if (!life_.caster) life_.casterStats = other.life_.casterStats;
}

const Ref<const StatReadings>& Buff::CasterStats() {
  ReadCasterStats();
  return life_.casterStats;
}

void Buff::ReadCasterStats() {
  if (const Ref<Character> caster = Caster()) life_.casterStats = StatReadings::Of(*caster, life_.casterStats.Get());
}

void Buff::Perform() {
  SetSavedValue(0);
  // Set before the event and the behaviours, since `StopBuff` ignores a buff that isn't running.
  life_.running = true;
  OnBuffBegin.Raise({RefTo(this)});
  Prepare();
  ForEachBehaviour([](BuffBehaviour& behaviour) {
    if (behaviour.Timing == BuffTiming::Beginning || behaviour.Timing == BuffTiming::BeginToEnd) behaviour.Perform();
  });
  Job::Kill(life_.buffJob);
  // A behaviour may have stopped or recycled the buff by now. Pet buffs and those without a
  // positive duration get no job and last until something stops them.
  if (!life_.running || SourceType == BuffSourceType::PetBuff || Duration <= 0) return;
  if (std::abs(StartTime) < kUnsetStartTime) StartTime = TimeManager::Seconds();
  StartBuffTimeJob();
}

float Buff::TimeLeft() const {
  // Frame time may overshoot: 5 seconds with 5.02 passed gives -0.02. Only the server branch stops
  // at 0; there, duration 50, start 70 and clock 100 leave 20.
  if (!UseServerTime()) return Duration - life_.timePassed;
  return std::max(0.0f, static_cast<float>(Duration - (TimeManager::Seconds() - StartTime)));
}

void Buff::StartBuffTimeJob() {
  Job::Kill(life_.buffJob);
  life_.buffJob = Job::Make(UseServerTime() ? BuffJob() : BuffNormalJob());
}

Routine Buff::BuffJob() {
  // With 20 seconds left it waits 20.1; with none left it ends without waiting.
  if (TimeLeft() > 0) co_await WaitSeconds(TimeLeft() + kServerTimeMargin);
  PerformEnd(false);
}

Routine Buff::BuffNormalJob() {
  life_.timePassed = 0;
  while (Duration > life_.timePassed) {
    co_await NextFrame();
    life_.timePassed += Time::Delta();
  }
  PerformEnd(false);
}

void Buff::Refresh(float duration) {
  Job::Kill(life_.buffJob);
  Duration = duration;
  life_.timePassed = 0;
  life_.running = true;
  StartTime = TimeManager::Seconds();
  if (Duration > 0) StartBuffTimeJob();
}

void Buff::RefreshByServerTime(double startTime, double endTime) {
  StartTime = startTime;
  EndTime = endTime;
  Job::Kill(life_.buffJob);
  if (Duration <= 0) return;
  // The new start may lie too far back: with duration 50, start 40 and clock 100 nothing is left.
  if (TimeLeft() <= 0) return StopBuff(false);
  life_.running = true;
  StartBuffTimeJob();
}

void Buff::StopBuff(bool instant) {
  if (!life_.running) return;
  Job::Kill(life_.buffJob);
  PerformEnd(instant);
}

void Buff::PerformEnd(bool instant) {
  // What an ending behaviour sets off may stop this buff again.
  if (std::exchange(life_.ending, true)) return;
  // A behaviour may recycle the buff, which empties this handle; the flags have then been reset
  // for the object's next use and mustn't be touched.
  const Handle<Buff> self = this;
  ForEachBehaviour([instant](BuffBehaviour& behaviour) {
    if (behaviour.Timing == BuffTiming::Ending && behaviour.State() == SkillBehaviourState::Idle) behaviour.Perform();
    if (behaviour.State() == SkillBehaviourState::Performing) behaviour.StopBehaviour(instant);
  });
  if (!self) return;
  life_.ending = false;
  // Cleared before the event, so that a listener's `StopBuff` does nothing.
  life_.running = false;
  OnBuffEnd.Raise({RefTo(this)});
}

void Buff::SetSavedValue(int value) {
  if (std::exchange(life_.savedValue, value) != value) OnSavedValueChange.Raise({RefTo(this)});
}

void Buff::ClearCallbacks() {
  OnBuffBegin.Clear();
  OnBuffEnd.Clear();
}

void Buff::Recycle() {
  // Cut off in the middle of its end, it still has to tell the buffs that depend on it.
  if (life_.ending) OnBuffEnd.Raise({RefTo(this)});
  UnbindEvents();
  Job::Kill(life_.buffJob);
  lastSkillResultCopy.Recycle();
  TakeCopiesOf({}, {}, {});
  RecycleNodes(life_.timingNodes);
  // Listeners still hear the value return to 0, as their signal is cleared only afterwards.
  SetSavedValue(0);
  ClearCallbacks();
  OnSavedValueChange.Clear();
  life_ = {};
  static_cast<BuffFields&>(*this) = {};
  SetId(0);
  // Expired before `Dispose`, so that calls still under way in `PerformEnd` or `AddBuff` notice
  // that the buff has gone.
  ExpireHandles();
  Dispose();
}

}  // namespace tavu
