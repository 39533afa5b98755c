/*
 * Finds skill and rune assets by id, makes pooled instances from them, and brings them up to date
 * from the configuration tables. Skills and runes live in separate databases, but a follow-up
 * skill is looked up among the skills in both cases. Assets with references that lead nowhere are
 * removed as a whole.
 */
#include "game/skills/skill_database.h"

#include "data/prototype_storage.h"
#include "engine/core/log.h"
#include "game/buffs/buff_database.h"
#include "game/skills/behaviours/active_next_skill_behaviour.h"
#include "game/skills/behaviours/add_buff_behaviour.h"
#include "game/skills/skill.h"
#include "game/skills/skill_manager.h"

namespace tavu {
namespace {

template <class Kind>
Ref<Skill> Instantiate(const Ref<SkillAsset>& asset) {
  return asset ? ObjectPool<Kind>::Instance().GetObjectFromPool(asset) : nullptr;
}

/// What the behaviour or one of its sub-behaviours refers to that isn't there; empty when nothing is missing.
std::string MissingReference(const SkillBehaviour& behaviour) {
  // An id of 0 or less means that nothing is referred to, so it isn't missing.
  if (const auto* gift = dynamic_cast<const AddBuffBehaviour*>(&behaviour);
      gift && gift->BuffId > 0 && !BuffDatabase::Instance().GetById(gift->BuffId)) {
    return fmt::format("gives the missing buff {}", gift->BuffId);
  }
  if (const auto* opener = dynamic_cast<const ActiveNextSkillBehaviour*>(&behaviour);
      opener && opener->NextSkillId > 0 && !SkillDatabase::Instance().GetById(opener->NextSkillId)) {
    return fmt::format("opens the missing skill {}", opener->NextSkillId);
  }
  // Goes down through all levels of sub-behaviours and stops at the first gap, so one message
  // names one gap.
  for (const Ref<SkillBehaviour>& sub : behaviour.SubBehaviours) {
    if (std::string missing = MissingReference(*sub); !missing.empty()) return missing;
  }
  return {};
}

/// True when it left one out.
bool LeaveOutDangling(SkillDatabase& database, std::string_view kind) {
  bool dropped = false;
  // Walks a copy of the list, because `Remove` changes the original during the loop.
  for (const Ref<SkillAsset>& asset : std::vector(database.Objects())) {
    for (const Ref<SkillBehaviour>& behaviour : asset->Behaviours) {
      const std::string missing = MissingReference(*behaviour);
      if (missing.empty()) continue;
      LogError("{} {} ({}) {}, and is left out", kind, asset->Id, asset->Name, missing);
      database.Remove(asset);
      dropped = true;
      break;
    }
  }
  return dropped;
}

}  // namespace

// If skill 1 opens skill 2 and skill 2 gives a missing buff, a pass that meets 1 first drops only
// 2, and the next pass drops 1. Runes come last, when the skills they may open are settled. One
// pass is enough for them, as no check here looks up a rune.
void SkillDatabase::LeaveOutDanglingAssets() {
  // A skill left out can leave the one that opens it dangling in turn.
  while (LeaveOutDangling(Instance(), "Skill")) {
  }
  LeaveOutDangling(SkillRuneDatabase::Instance(), "Rune");
}

Ref<Skill> SkillDatabase::CreateSkillInstance(int id) { return Instantiate<Skill>(GetById(id)); }

void SkillDatabase::UpdateByPrototype() {
  UpdateDictionary();
  const PrototypeStorage& tables = PrototypeStorage::Instance();
  for (const Ref<skill_config>& row : tables.dict_skill_config) {
    if (const Ref<SkillAsset> asset = GetById(row->id)) asset->UpdateByPrototype(*row);
  }
  for (const Ref<skill_parameter_config>& row : tables.dict_skill_parameter_config) {
    if (const Ref<SkillAsset> asset = GetById(row->skill_id)) asset->UpdateByPrototype(*row);
  }
  // Only files the patch rows. They reach a skill when `SkillManager` creates it, not the assets
  // updated here.
  SkillManager::UpdateSkillPatchConfig();
}

Ref<Skill> SkillRuneDatabase::CreateSkillInstance(int id) { return Instantiate<SkillRune>(GetById(id)); }

void SkillRuneDatabase::UpdateByPrototype() {
  for (const Ref<rune_config>& row : PrototypeStorage::Instance().dict_rune_config) {
    GetOrAdd(row->id)->UpdateByPrototype(*row);
  }
}

void SkillRuneDatabase::AutoLoadData() {
  for (const Ref<SkillAsset>& rune : Objects()) {
    const Ref<SkillAsset> related = SkillDatabase::Instance().GetById(rune->RelatedSkillId);
    // A locked rune keeps what was authored, and so does one whose related skill is unknown.
    if (!related || rune->Lock) continue;
    // These are copies, so they survive `CopyFrom` and can be put back after it.
    const auto identity = std::tuple(rune->Id, rune->Name, rune->IconName);
    rune->CopyFrom(*related);
    std::tie(rune->Id, rune->Name, rune->IconName) = identity;
    rune->BaseType = related->BaseType == SkillBaseType::NextSkill ? SkillBaseType::RuneNextSkill : SkillBaseType::Rune;
  }
}

}  // namespace tavu
