/*
 * Changes numbers for as long as a buff needs: a stat of its owner, the damage about to be
 * applied, or a player's stats by way of the pets. `ModifyStatBehaviour` holds at most one
 * modifier and replaces it when it acts, when its linked stat changes or when its timer ticks; all
 * three go through `UpdateBehaviour`. The pet behaviour likewise takes off its whole set and
 * builds it anew on each pet update. Both remove what they added in `Release`. The damage
 * behaviour keeps nothing, and writes straight into the hit's result.
 */
#include "game/buffs/behaviours/stat_behaviours.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "game/buffs/buff.h"
#include "game/character/character_states.h"
#include "game/character/player.h"
#include "game/character/stats/character_stats.h"
#include "game/player/pets/pet.h"
#include "game/player/pets/pet_manager.h"
#include "game/skills/damage.h"
#include "game/skills/value_source.h"
#include "shell/job.h"

namespace tavu {
namespace {

/// A time link whose limit is below this has none.
constexpr float kNoTimeLimit = 0.00001f;

bool IsSpeed(ActorStatType type) {
  return type == ActorStatType::MoveSpeed || type == ActorStatType::AttackSpeed ||
         type == ActorStatType::AttackSpeedPower;
}

}  // namespace

TAVU_REFLECT(ModifyStatBehaviour, BuffBehaviour, StatType, ModifyStatMethod, ModifyValue, SetToMax, LinkType,
             LinkMethod, LinkValue, SubLinkType, StatValueType, ValueExtend, UpdateWithStat, LinkTimeInterval,
             LinkTimeMax);
TAVU_REFLECT(ModifyApplyDamageBehaviour, BuffBehaviour, ApplyType, LinkValue);
TAVU_REFLECT(ModifyPetAttrBehaviour, BuffBehaviour, ModifyValue);

void ModifyStatBehaviour::OnAfterLoad() {
  BuffBehaviour::OnAfterLoad();
  // A factor of 0 would cancel a multiplied `ModifyValue`, so 0 is taken as not set.
  if (LinkValue == 0) LinkValue = 1;
}

void ModifyStatBehaviour::DescribeParameters(GameParameters& parameters) {
  parameters.Add("ModifyValue", ModifyValue);
  parameters.Add("LinkValue", LinkValue);
  BuffBehaviour::DescribeParameters(parameters);
}

bool ModifyStatBehaviour::IsControlBehaviour() const {
  // The sign of the product decides: -0.3 times 1 is a slow, while -0.3 times -1 speeds the owner
  // up and isn't control.
  return (StatType == ActorStatType::MoveSpeed || StatType == ActorStatType::AttackSpeed) &&
         ModifyValue * LinkValue < 0;
}

void ModifyStatBehaviour::Prepare() {
  FollowLinkedStat(true);
  BuffBehaviour::Prepare();
}

void ModifyStatBehaviour::FollowLinkedStat(bool follow) {
  if (!Owner() || LinkType != SkillLinkType::Stats || !UpdateWithStat) return;
  const auto listen = [&](auto& change) {
    // Removing first keeps a second `Prepare` from subscribing twice, which would update twice for
    // each change.
    change.RemoveAll(this);
    if (follow) change.Add(this, &ModifyStatBehaviour::UpdateBehaviour);
  };
  if (const Ref<ActorVital> vital = Owner()->Stats().GetVital(SubLinkType)) listen(vital->OnCurrentValueChange);
  if (const Ref<ActorAttribute>& stat = Owner()->Stats().GetStat(SubLinkType)) listen(stat->OnValueChange);
}

void ModifyStatBehaviour::DoPerform() {
  BuffBehaviour::DoPerform();
  UpdateBehaviour();
  // Acting again while the job runs doesn't restart its count. The update above has already
  // applied the value for the time so far, 0 at the start.
  if (LinkType == SkillLinkType::Time && !timeJob_) timeJob_ = Job::Make(TimeJob());
}

Routine ModifyStatBehaviour::TimeJob() {
  timeCount_ = 0;
  // With a step of 0.5 and a limit of 2 it updates at 0.5, 1, 1.5 and 2 seconds, then ends and
  // leaves the last modifier in place. Without a limit it runs until `Release` kills it.
  while (timeCount_ < LinkTimeMax || LinkTimeMax < kNoTimeLimit) {
    co_await WaitSeconds(LinkTimeInterval);
    timeCount_ += LinkTimeInterval;
    UpdateBehaviour();
  }
}

void ModifyStatBehaviour::UpdateBehaviour() {
  const Ref<Character> owner = Owner();
  if (!owner) return LogError("Buff {} has no owner!", ParentBuff()->Name);
  // The linked stat may be the modified one, or be fed by it.
  if (ModifyStatMethod == StatModifierType::None || std::exchange(isUpdating_, true)) return;
  // The old modifier must come off before the link is read. A stat of 100 that adds a tenth of
  // itself then gets 10 each time; with the old 10 still on, it would read 110 and get 11.
  ResetBehaviour();
  ApplyModifier(*owner);
  isUpdating_ = false;
}

void ModifyStatBehaviour::ApplyModifier(Character& owner) {
  const float factor = LinkFactor(owner);
  // A factor of 20 and a `ModifyValue` of 5 make 25 with `Add`, or else 100.
  const float value = LinkMethod == SkillLinkMethod::Add ? factor + ModifyValue : factor * ModifyValue;
  // `modifier_` stays null here. As the old one is already off, an owner who has come to resist
  // control loses the slow at the next update, and a later update can bring it back.
  if (IsSpeed(StatType) && value < 0 && owner.CharaStates().ResistsControl()) return;
  modifier_ = StatModifier::CreateInstance(ModifyStatMethod, value, StatModifierSource::Buff);
  owner.Stats().AddModifier(StatType, modifier_, true);
  // Done after the modifier is added, so that the vital fills to its new maximum. This happens at
  // each update, not just the first.
  if (const Ref<ActorVital> vital = owner.Stats().GetVital(StatType); vital && SetToMax) vital->SetToMax();
}

float ModifyStatBehaviour::LinkFactor(Character& owner) const {
  if (LinkType == SkillLinkType::Time) return LinkValue * timeCount_;
  // Without a link, or without that stat on the owner, a factor of 1 leaves a multiplied
  // `ModifyValue` as it is.
  if (LinkType != SkillLinkType::Stats || !owner.Stats().ContainStat(SubLinkType)) return 1;
  const float linked = ReadStatAsAsked(owner, SubLinkType, StatValueType);
  // The qualified name is needed because the field `ModifyValue` hides the function of that name.
  // `ValueExtend` applies to vitals only.
  return (ActorStat::IsVital(SubLinkType) ? tavu::ModifyValue(linked, ValueExtend) : linked) * LinkValue;
}

void ModifyStatBehaviour::ResetBehaviour() {
  // The field is emptied before the stats are touched, so a nested call can't remove the same
  // modifier twice. It is recycled last, once the stats no longer hold it.
  const Ref<StatModifier> modifier = std::exchange(modifier_, nullptr);
  if (!modifier) return;
  if (Owner()) Owner()->Stats().RemoveModifier(StatType, modifier, true);
  modifier->Recycle();
}

void ModifyStatBehaviour::StopBehaviour(bool instant) {
  // First, so that what its next timing performs sees the stat without it.
  Release();
  BuffBehaviour::StopBehaviour(instant);
}

void ModifyStatBehaviour::Release() {
  // Listening and the timer end before the modifier comes off. Otherwise the change made by its
  // removal could call `UpdateBehaviour`, which would put a new one on.
  FollowLinkedStat(false);
  Job::Kill(timeJob_);
  timeCount_ = 0;
  isUpdating_ = false;
  ResetBehaviour();
}

void ModifyApplyDamageBehaviour::DescribeParameters(GameParameters& parameters) {
  parameters.Add("LinkValue", LinkValue);
  BuffBehaviour::DescribeParameters(parameters);
}

void ModifyApplyDamageBehaviour::DoPerform() {
  BuffBehaviour::DoPerform();
  const Ref<SkillResult> result = ParentBuff()->lastSkillResult.Result;
  if (!result || !result->FinalDamage) return;
  float& value = result->FinalDamage->DamageValue;
  // The targets' changes build on one another: 100 damage at a factor of 0.5 becomes 25 with two
  // targets. The floor keeps a negative factor from taking the damage below 0.
  for (const Ref<Character>& target : GetTargets()) value = std::max(0.0f, Modified(value, *target));
}

float ModifyApplyDamageBehaviour::Modified(float value, Character& target) const {
  if (ApplyType == ModifyApplyDamageType::Multiply) return Round(LinkValue * value);
  const Ref<ActorVital> health = target.Stats().GetVital(ActorStatType::Health);
  if (ApplyType != ModifyApplyDamageType::LimitToMaxHealthRate || !health) return value;
  // With a maximum health of 1000 and a `LinkValue` of 0.1, damage of 250 is cut to 100, while 80
  // stays as it is.
  return std::min(value, Round(health->StatValue() * LinkValue));
}

void ModifyPetAttrBehaviour::DescribeParameters(GameParameters& parameters) {
  parameters.Add("ModifyValue", ModifyValue);
  BuffBehaviour::DescribeParameters(parameters);
}

void ModifyPetAttrBehaviour::DoPerform() {
  BuffBehaviour::DoPerform();
  // The player is looked up and subscribed to once, however often this acts. An owner who isn't a
  // player makes the behaviour decline.
  if (!parentPlayer_) {
    parentPlayer_ = Owner().As<Player>().Get();
    if (!parentPlayer_) return Decline();
    parentPlayer_->PetMgr().OnServerPetUpdate.Add(this, &ModifyPetAttrBehaviour::OnPetUpdate);
  }
  OnPetUpdate();
}

void ModifyPetAttrBehaviour::OnPetUpdate() {
  if (!parentPlayer_) return;
  const bool removed = RemoveModifiers();
  // `AddModifiers` must stand first: after a true `removed`, `||` would skip it and the player
  // would lose the bonus. An update is also due when modifiers came off and none were added.
  if (AddModifiers() || removed) parentPlayer_->Stats().UpdateAllStatModifiers();
}

bool ModifyPetAttrBehaviour::RemoveModifiers() {
  for (const auto& [type, modifier] : mods_) {
    parentPlayer_->Stats().RemoveModifier(type, modifier, false);
    modifier->Recycle();
  }
  return !std::exchange(mods_, {}).empty();
}

bool ModifyPetAttrBehaviour::AddModifiers() {
  for (const auto& [index, slot] : parentPlayer_->PetMgr().PetSlots()) {
    if (!slot->pet) continue;
    const AttribData& attribute = slot->pet->MainAttribute;
    // A main attribute of 200 at a `ModifyValue` of 0.1 adds 20. A result of 0 or less adds no
    // modifier.
    const float value = attribute.statValue * ModifyValue;
    if (value <= 0) continue;
    const Ref<StatModifier> modifier =
        StatModifier::CreateInstance(StatModifierType::StatModifierBaseAdd, value, StatModifierSource::PetSpecial);
    parentPlayer_->Stats().AddModifier(attribute.statType, modifier, false);
    mods_.emplace_back(attribute.statType, modifier);
  }
  return !mods_.empty();
}

void ModifyPetAttrBehaviour::Release() {
  // The stats and pets of a player who is being recycled are left alone, and only the references
  // below are dropped. `parentPlayer_` is reset last because `RemoveModifiers` needs it.
  if (parentPlayer_ && !parentPlayer_->Recycling()) {
    parentPlayer_->PetMgr().OnServerPetUpdate.RemoveAll(this);
    if (RemoveModifiers()) parentPlayer_->Stats().UpdateAllStatModifiers();
  }
  mods_.clear();
  parentPlayer_.Reset();
}

}  // namespace tavu
