#include "game/skills/skill_database.h"

#include "data/prototype_storage.h"
#include "game/skills/skill.h"
#include "game/skills/skill_manager.h"

namespace tavu {
namespace {

template <class Kind>
Ref<Skill> Instantiate(const Ref<SkillAsset>& asset) {
  return asset ? ObjectPool<Kind>::Instance().GetObjectFromPool(asset) : nullptr;
}

}  // namespace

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
    if (!related || rune->Lock) continue;
    const auto identity = std::tuple(rune->Id, rune->Name, rune->IconName);
    rune->CopyFrom(*related);
    std::tie(rune->Id, rune->Name, rune->IconName) = identity;
    rune->BaseType = related->BaseType == SkillBaseType::NextSkill ? SkillBaseType::RuneNextSkill : SkillBaseType::Rune;
  }
}

}  // namespace tavu
