/*
 * Translates between the type of a timing node and the moments of skills, buffs and AI states. One
 * table holds the pairs, and the lookups in both directions read it, so a new moment needs only a
 * new row. A type without a row counts as no moment.
 */
#include "game/skills/timing_node.h"

#include "engine/core/reflect.h"
#include "game/ai/fsm_nodes.h"
#include "game/buffs/buff_types.h"

namespace tavu {
namespace {

// A timing that a row leaves out keeps its default: `Attack` has a buff timing, but its skill
// timing is `None`.
struct Moment {
  TimingNodeType type;
  SkillTiming skill = SkillTiming::None;
  BuffTiming buff{};
  AITiming ai{};
};

constexpr Moment kMoments[] = {
    {.type = TimingNodeType::Begin, .skill = SkillTiming::Beginning, .buff = BuffTiming::Beginning},
    {.type = TimingNodeType::End, .skill = SkillTiming::Ending, .buff = BuffTiming::Ending},
    {.type = TimingNodeType::Attack, .buff = BuffTiming::NormalAttack},
    {.type = TimingNodeType::BeHit, .buff = BuffTiming::BeHit},
    {.type = TimingNodeType::StateBegin, .ai = AITiming::EnterState},
    {.type = TimingNodeType::StateUpdate, .ai = AITiming::UpdateState},
    {.type = TimingNodeType::StateEnd, .ai = AITiming::ExitState},
};

Moment MomentOf(TimingNodeType type) {
  for (const Moment& moment : kMoments) {
    if (moment.type == type) return moment;
  }
  // `AITimingBegin` ends here, for example: it only marks where the AI types start, so
  // `CreateInstance` gives nothing for it.
  return {TimingNodeType::None};
}

}  // namespace

TAVU_REFLECT(TimingNode, GameComponent, NodeType);

Ref<TimingNode> TimingNode::CreateInstance(TimingNodeType type) {
  if (MomentOf(type).type == TimingNodeType::None) return nullptr;
  const Ref<TimingNode> node = ObjectPool<TimingNode>::Instance().GetObjectFromPool();
  node->NodeType = type;
  return node;
}

TimingNodeType TimingNode::GetTimingNodeTypeByAITiming(AITiming timing) {
  for (const Moment& moment : kMoments) {
    // The rows for skills and buffs hold the zero value as their AI timing, so without the first
    // check a search for `None` could stop at `Begin`.
    if (timing != AITiming::None && moment.ai == timing) return moment.type;
  }
  return TimingNodeType::None;
}

bool TimingNode::IsValid() const { return MomentOf(NodeType).type != TimingNodeType::None; }

SkillTiming TimingNode::GetSkillTiming() const { return MomentOf(NodeType).skill; }

BuffTiming TimingNode::GetBuffTiming() const { return MomentOf(NodeType).buff; }

AITiming TimingNode::GetAITiming() const { return MomentOf(NodeType).ai; }

}  // namespace tavu
