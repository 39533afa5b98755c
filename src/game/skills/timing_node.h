#pragma once

#include "game/skills/game_component.h"
#include "game/skills/skill_types.h"

namespace tavu {

enum class AITiming;
enum class BuffTiming;

TAVU_ENUM(TimingNodeType, None, Begin, End, Attack, BeHit, AITimingBegin = 1000, StateBegin, StateUpdate, StateEnd);

/// Stands for a moment in a graph of a skill, a buff or an AI state. It is only a label: behaviours name their own
/// timing, and raising one never consults the nodes.
class TimingNode final : public GameComponent {
  TAVU_REFLECTED(TimingNode);

  /// Empty for a type that stands for no moment.
  static Ref<TimingNode> CreateInstance(TimingNodeType type);
  static TimingNodeType GetTimingNodeTypeByAITiming(AITiming timing);

  /// False for a malformed node, which its graph leaves out.
  bool IsValid() const;
  SkillTiming GetSkillTiming() const;
  BuffTiming GetBuffTiming() const;
  AITiming GetAITiming() const;

  TimingNodeType NodeType = TimingNodeType::None;
};

}  // namespace tavu
