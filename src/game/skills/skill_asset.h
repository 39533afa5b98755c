#pragma once

#include <algorithm>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "data/databases/database_asset.h"
#include "engine/core/ref.h"
#include "game/skills/skill_types.h"

namespace tavu {

class SkillAI;
class SkillBehaviour;
class SkillCondition;
class SkillLevelScaler;
class SkillParameter;
class TimingNode;
struct pet_battle_skill_config;
struct rune_config;
struct skill_config;
struct skill_parameter_config;

/// The nodes of a skill.
struct SkillGraph {
  /// Pooled copies of all the nodes.
  SkillGraph Copy() const;
  /// Also empties the lists.
  void RecycleAll();
  /// The value at `level` of what the level scaler at `index` scales; 0 if there is no such scaler.
  float LevelupParam(int level, int index, float coolDown, float castRange) const;

  /// Those of the top level.
  std::vector<Ref<SkillBehaviour>> Behaviours;
  std::vector<Ref<SkillCondition>> Conditions;
  std::vector<Ref<SkillAI>> AIs;
  std::vector<Ref<SkillLevelScaler>> LevelScalers;
  std::vector<Ref<SkillParameter>> Parameters;
  std::vector<Ref<TimingNode>> TimingNodes;
};

/// Whether the node is of that kind. The AI asks this of every fighter's skills in every frame: a kind that has no
/// subclasses is told by its type alone.
template <class Kind, class Node>
bool IsNode(const Ref<Node>& node) {
  if constexpr (std::is_final_v<Kind>) {
    return node && typeid(*node) == typeid(Kind);
  } else {
    return dynamic_cast<const Kind*>(node.Get()) != nullptr;
  }
}

/// The first node of that kind; may be empty.
template <class Kind, class Node>
Ref<Kind> FindNode(const std::vector<Ref<Node>>& nodes) {
  for (const Ref<Node>& node : nodes) {
    if (IsNode<Kind>(node)) return node.template As<Kind>();
  }
  return nullptr;
}

template <class Kind, class Node>
bool HasNode(const std::vector<Ref<Node>>& nodes) {
  return std::ranges::any_of(nodes, [](const Ref<Node>& node) { return IsNode<Kind>(node); });
}

template <class Node>
Ref<Node> FindNodeById(const std::vector<Ref<Node>>& nodes, int id) {
  for (const Ref<Node>& node : nodes) {
    if (node->Id() == id) return node;
  }
  return nullptr;
}

/// The authored form of a skill or a rune (docs/skills.md). Skills are built from copies of its nodes.
class SkillAsset final : public BaseDatabaseAsset, public SkillGraph {
  TAVU_REFLECTED(SkillAsset);

  void OnAfterLoad() override { InitAssets(); }
  /// Numbers the behaviours, hangs each under its parent and makes the prototypes.
  void InitAssets();
  /// A top-level behaviour; may be empty.
  Ref<SkillBehaviour> GetBehaviourById(int id) const;

  /// Takes everything but the description and the related skill.
  void CopyFrom(const BaseDatabaseAsset& other) override;
  /// Appends one of the other's behaviours, with its sub-behaviours.
  void CopyComponentFrom(const BaseDatabaseAsset& other, int componentId) override;
  void CopyLevelFrom(const SkillAsset& other);

  void UpdateByPrototype(const skill_config& row);
  void UpdateByPrototype(const rune_config& row);
  /// Apart from the cooldown, these two change only the prototypes, and so no skill.
  void UpdateByPrototype(const skill_parameter_config& row);
  void UpdateByPrototype(const pet_battle_skill_config& row);

  /// The nodes as the configuration has patched them, which is what panels show.
  const SkillGraph& Prototypes() const { return prototypes_; }
  float GetLevelupParam(int level, int index) const;

  std::string Description;
  std::string IconName;
  SkillType Type = SkillType::None;
  SkillBaseType BaseType = SkillBaseType::Normal;
  SkillAlignment skillAlignment = SkillAlignment::None;
  SkillTargetType CastTargetType = SkillTargetType::None;
  float CoolDown = 0;
  /// 0 takes it from a range condition.
  float CastRange = 0;
  /// The passes of one cast; 0 and 1 both mean one.
  int PerformCount = 0;
  /// The skill that a rune stands for.
  int RelatedSkillId = 0;
  /// Whether casting shows the skill's name.
  bool ShowCastText = true;

 private:
  void NumberBehaviours();
  void NestBehaviours();

  SkillGraph prototypes_;
};

}  // namespace tavu
