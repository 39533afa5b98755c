#pragma once

#include "game/actors/character_movement.h"
#include "game/ai/uai_nodes.h"

namespace tavu {

/// Lists everyone of another side, however far, if the character can see at all.
class UAIActionLookForEnemies final : public UAIAction {
  TAVU_REFLECTED(UAIActionLookForEnemies);

  void Act(UAIControllerInst& instance) const override;
};

/// Lists the walkable points of a square grid round the target.
class UAIActionLookForPositions final : public UAIAction {
  TAVU_REFLECTED(UAIActionLookForPositions);

  void Act(UAIControllerInst& instance) const override;

  AITargetType TargetType = AITargetType::None;
  /// The sight range limits the radius.
  bool CheckSight = true;
  /// The square's side, and the grid's step.
  float SampleRadius = 10;
  float SampleDensity = 1.5f;
};

/// Saves the listed position that its scorers like best; of equal ones the earlier.
class UAIActionSetBestPosition final : public UAIAction {
  TAVU_REFLECTED(UAIActionSetBestPosition);

  void Act(UAIControllerInst& instance) const override;
};

/// Heads for the blackboard's position.
class UAIActionMoveToTarget final : public UAIAction {
  TAVU_REFLECTED(UAIActionMoveToTarget);

  void Act(UAIControllerInst& instance) const override;

  std::string TargetPosName;
  MovementType MoveType = MovementType::Normal;
};

/// Walks up to, or behind, the blackboard's character.
class UAIActionMoveToCharaSimple final : public UAIAction {
  TAVU_REFLECTED(UAIActionMoveToCharaSimple);

  void Act(UAIControllerInst& instance) const override;

  bool Back = false;
};

/// Saves the castable skill that its scorers like best for the blackboard's character, or else the first.
class UAIActionSetBestSkillAndTarget final : public UAIAction {
  TAVU_REFLECTED(UAIActionSetBestSkillAndTarget);

  void Act(UAIControllerInst& instance) const override;
};

/// A marker in a definition, with no effect.
class UAIActionLookToPosition final : public UAIAction {
  TAVU_REFLECTED(UAIActionLookToPosition);

  void Act(UAIControllerInst& /*instance*/) const override {}
};

/// A marker in a definition, with no effect.
class UAIActionSetBestTarget final : public UAIAction {
  TAVU_REFLECTED(UAIActionSetBestTarget);

  void Act(UAIControllerInst& /*instance*/) const override {}
};

}  // namespace tavu
