/*
 * Prepares the buff assets and makes buffs from them. The database's `UpdateByPrototype` first
 * sets assets without behaviours aside, still reachable by id, then writes each configuration row
 * into its asset, creating one where none exists. Gifts are checked after that, when the rows have
 * their assets. `CreateBuffInstance` looks an asset up and has the pool hand out a buff for it, or
 * logs an error and returns null for an unknown id.
 */
#include "game/buffs/buff_database.h"

#include <algorithm>

#include "data/prototype_storage.h"
#include "engine/core/reflect.h"
#include "game/buffs/behaviours/buff_handling.h"
#include "game/buffs/behaviours/presentation.h"
#include "game/buffs/buff.h"
#include "game/buffs/buff_condition.h"
#include "game/buffs/buff_parameter.h"
#include "game/skills/skill_database.h"
#include "game/skills/timing_node.h"

namespace tavu {
namespace {

/// A gift of a buff that isn't there gives nothing when the buff runs, so the giver stays, for its other effects.
void ReportGiftsOfMissingBuffs(const BuffDatabase& database) {
  for (const Ref<BuffAsset>& asset : database.Objects()) {
    for (const Ref<BuffBehaviour>& behaviour : asset->Behaviours) {
      const auto giver = behaviour.As<AddNewBuffBehaviour>();
      // An id below 1 counts as no gift.
      if (!giver || giver->NewBuffId < 1 || database.GetById(giver->NewBuffId)) continue;
      LogError("Buff {} ({}) gives the missing buff {}, which it skips", asset->Id, asset->Name, giver->NewBuffId);
    }
  }
}

}  // namespace

TAVU_REFLECT(BuffAsset, BaseDatabaseAsset, IconName, Description, Duration, IsUnique, StackMax, buffType, SourceType,
             DisplayType, Behaviours, Conditions, Parameters, TimingNodes);

void BuffAsset::OnAfterLoad() {
  std::erase_if(TimingNodes, [](const Ref<TimingNode>& node) { return !node->IsValid(); });
  for (const Ref<BuffParameter>& parameter : Parameters) {
    // An invalid timing node is simply dropped above, but a parameter without its target node
    // throws.
    if (parameter->HasTarget(Behaviours, Conditions)) continue;
    throw ReflectError(
        fmt::format("parameter {} of buff {} names the missing node {}", parameter->Id(), Id, parameter->ComponentId));
  }
}

void BuffAsset::UpdateByPrototype(const buff_config& config) {
  Id = config.id;
  Name = config.name;
  IconName = config.icon;
  Description = config.descripition;
  Duration = static_cast<float>(config.last_time);
  SourceType = static_cast<BuffSourceType>(config.buff_type);
  DisplayType = config.buff_display;
  // Other source types keep the `buffType` that the asset already has.
  if (SourceType == BuffSourceType::MazeBuff) buffType = BuffType::Maze;
  if (SourceType == BuffSourceType::SystemBuff) buffType = BuffType::System;
  if (!config.effect.empty()) SetLastingEffect(config.effect);
}

void BuffAsset::SetLastingEffect(const std::string& effect) {
  for (const Ref<BuffBehaviour>& behaviour : Behaviours) {
    if (const auto lasting = behaviour.As<PlayEffectBehaviour>();
        lasting && lasting->Timing == BuffTiming::BeginToEnd) {
      // Reusing the first such behaviour keeps its placement and stops a repeated update from
      // adding a second effect.
      lasting->ParticleName = effect;
      return;
    }
  }
  const auto added = MakeRef<PlayEffectBehaviour>();
  added->SetId(CreateComponentID());
  added->Timing = BuffTiming::BeginToEnd;
  added->PosSubType = HelpPointType::Center;
  added->BindToParent = true;
  added->ParticleName = effect;
  Behaviours.push_back(added);
}

void BuffAsset::CopyFrom(const BaseDatabaseAsset& other) {
  BaseDatabaseAsset::CopyFrom(other);
  const auto* source = dynamic_cast<const BuffAsset*>(&other);
  // An asset of another kind gives only its base part.
  if (!source) return;
  Duration = source->Duration;
  IsUnique = source->IsUnique;
  buffType = source->buffType;
  Behaviours = CloneNodes(source->Behaviours);
  Conditions = CloneNodes(source->Conditions);
  Parameters = CloneNodes(source->Parameters);
  TimingNodes = CloneNodes(source->TimingNodes);
}

void BuffAsset::CopyComponentFrom(const BaseDatabaseAsset& other, int componentId) {
  // Walks a copy, since `other` may be this very asset, whose list grows in the loop.
  for (const Ref<BuffBehaviour>& behaviour : std::vector(dynamic_cast<const BuffAsset&>(other).Behaviours)) {
    if (behaviour->Id() == componentId) Behaviours.push_back(CloneNode(*behaviour));
  }
}

int BuffAsset::CreateComponentID() {
  // With behaviour ids 3 and 8 and the counter at 0, the next id is 9. The counter never falls, so
  // an id made here isn't given again after its behaviour goes.
  for (const Ref<BuffBehaviour>& behaviour : Behaviours) buffComponentId_ = std::max(buffComponentId_, behaviour->Id());
  return ++buffComponentId_;
}

Ref<BuffAsset> BuffDatabase::GetById(int id) const {
  const auto unlisted = unlisted_.find(id);
  return unlisted != unlisted_.end() ? unlisted->second : BaseDatabase::GetById(id);
}

Ref<Buff> BuffDatabase::CreateBuffInstance(int id) {
  if (const Ref<BuffAsset> asset = GetById(id)) return ObjectPool<Buff>::Instance().GetObjectFromPool(asset);
  LogError("Buff asset not found! Id = {}", id);
  return nullptr;
}

void BuffDatabase::UpdateByPrototype() {
  UpdateDictionary();
  // Copied, since `Remove` takes assets out of the list during the walk.
  for (const Ref<BuffAsset>& asset : std::vector(Objects())) {
    if (!asset->Behaviours.empty()) continue;
    unlisted_[asset->Id] = asset;
    Remove(asset);
  }
  for (const Ref<buff_config>& row : PrototypeStorage::Instance().dict_buff_config) {
    // `GetById` also looks among those set aside, so a row updates such an asset rather than
    // adding a listed twin.
    const Ref<BuffAsset> asset = GetById(row->id);
    (asset ? asset : GetOrAdd(row->id))->UpdateByPrototype(*row);
  }
  // Only now, since a configuration row alone makes a buff.
  ReportGiftsOfMissingBuffs(*this);
  SkillDatabase::LeaveOutDanglingAssets();
}

}  // namespace tavu
