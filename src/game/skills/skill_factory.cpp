/*
 * Creates skills, runes and buffs by id and applies the configured patches to each new instance.
 * `UpdateSkillPatchConfig` sorts the patch rows by target and id, and the create methods look them
 * up there, so an object made before that call goes without them. Patches change the instance and
 * not its asset, which is why instances taken straight from a database lack them.
 */
#include "game/skills/skill_manager.h"

#include <array>
#include <unordered_map>

#include "data/prototype_storage.h"
#include "engine/core/log.h"
#include "game/buffs/buff.h"
#include "game/buffs/buff_database.h"
#include "game/skills/skill.h"
#include "game/skills/skill_database.h"
#include "shell/game_manager.h"

namespace tavu {
namespace {

/// The `skill_type` of a patch row.
enum PatchTarget { kSkillPatches, kRunePatches, kBuffPatches, kPatchTargetCount };

using PatchesById = std::unordered_map<int, std::vector<Ref<skill_patch_config>>>;

std::array<PatchesById, kPatchTargetCount>& Patches() {
  static std::array<PatchesById, kPatchTargetCount> patches;
  return patches;
}

// Passes null through, so callers needn't check first. Several patches for one id are applied in
// the order of their rows.
template <class T>
Ref<T> Patched(Ref<T> object, PatchTarget target, int id) {
  const PatchesById& patches = Patches()[target];
  if (const auto found = patches.find(id); object && found != patches.end()) {
    for (const Ref<skill_patch_config>& patch : found->second) object->ApplyPatch(*patch);
  }
  return object;
}

}  // namespace

void SkillManager::UpdateSkillPatchConfig() {
  // Starting from empty keeps a repeated call from filing each row twice.
  Patches() = {};
  // With client version 12, rows for 12 and 15 are kept, and rows for 11 or 0 are skipped.
  const int version = GameManager::ClientVersionInt();
  for (const Ref<skill_patch_config>& row : PrototypeStorage::Instance().dict_skill_patch_config) {
    // A later client has the change in its own databases.
    if (row->app_version < 1 || row->app_version < version) continue;
    // The type becomes an array index below, so anything outside 0 to 2 is dropped here.
    if (row->skill_type >= 0 && row->skill_type < kPatchTargetCount) {
      Patches()[row->skill_type][row->skill_id].push_back(row);
    }
  }
}

Ref<Skill> SkillManager::CreateSkill(int skillId) {
  const Ref<Skill> skill = skillId != 0 ? SkillDatabase::Instance().CreateSkillInstance(skillId) : nullptr;
  if (!skill) LogError("Skill not found! Id = {}", skillId);
  return Patched(skill, kSkillPatches, skillId);
}

Ref<Skill> SkillManager::CreateSkillByPrototype(const skill_config& config) {
  const Ref<Skill> skill = CreateSkill(config.id);
  if (!skill) return nullptr;
  // Set after the patches, so the configured texts win over patched ones.
  skill->Name = config.name;
  skill->Description = config.descripition;
  return skill;
}

Ref<SkillRune> SkillManager::CreateRune(int runeId) {
  // Id 0 gives null without an error, unlike in `CreateSkill`.
  if (runeId == 0) return nullptr;
  return Patched(SkillRuneDatabase::Instance().CreateSkillInstance(runeId).As<SkillRune>(), kRunePatches, runeId);
}

Ref<SkillRune> SkillManager::CreateRuneByPrototype(const rune_config& config) {
  const Ref<SkillRune> rune = CreateRune(config.id);
  if (!rune) return nullptr;
  rune->BaseType = SkillBaseType::Rune;
  rune->Name = config.name;
  rune->Description = config.descripition;
  rune->RelatedSkillId = config.skillid;
  // Comes after the patches, so the rune's parameters are applied to a patched rune.
  rune->ApplyRuneParams(config, 1);
  return rune;
}

Ref<Buff> SkillManager::CreateBuff(int buffId) {
  if (!BuffDatabase::Instance().GetById(buffId)) return nullptr;
  return Patched(BuffDatabase::Instance().CreateBuffInstance(buffId), kBuffPatches, buffId);
}

Ref<Skill> SkillManager::CreateEmptySkill() { return ObjectPool<Skill>::Instance().GetObjectFromPool(); }

Ref<SkillRune> SkillManager::CreateEmptyRune() { return ObjectPool<SkillRune>::Instance().GetObjectFromPool(); }

}  // namespace tavu
