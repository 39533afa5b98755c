#pragma once

#include <string_view>

#include "data/databases/database.h"
#include "game/skills/skill_asset.h"

namespace tavu {

class Skill;

class SkillDatabase : public BaseDatabase<SkillAsset> {
 public:
  static constexpr std::string_view kFileName = "skillDatabase";
  static SkillDatabase& Instance() { return DatabaseManager::Instance().Get<SkillDatabase>(); }

  /// A pooled skill, without the patches that `SkillManager::CreateSkill` applies; empty for an unknown id.
  virtual Ref<Skill> CreateSkillInstance(int id);
  void UpdateByPrototype() override;
  /// Leaves out, with an error that names it, each skill and rune that gives a buff or opens a follow-up that isn't
  /// there. Runs once the buffs are complete.
  static void LeaveOutDanglingAssets();
};

class SkillRuneDatabase final : public SkillDatabase {
 public:
  static constexpr std::string_view kFileName = "skillRuneDatabase";
  static SkillRuneDatabase& Instance() { return DatabaseManager::Instance().Get<SkillRuneDatabase>(); }

  Ref<Skill> CreateSkillInstance(int id) override;
  /// A configured rune that isn't authored gets an asset without nodes.
  void UpdateByPrototype() override;
  /// For authoring: makes each rune that isn't locked a copy of its related skill.
  void AutoLoadData();
};

}  // namespace tavu
