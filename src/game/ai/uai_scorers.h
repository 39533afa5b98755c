#pragma once

#include "game/ai/uai_nodes.h"
#include "game/modes/mode_types.h"

namespace tavu {

class ScorerFixed : public UAIScorer {
  TAVU_REFLECTED(ScorerFixed);

  float Score(UAIControllerInst& /*instance*/) const override { return ScoreValue; }
};

/// Always scores; it reads no health.
class ScorerHealthBelowThreshold final : public ScorerFixed {
  TAVU_REFLECTED(ScorerHealthBelowThreshold);
};

/// Always scores; it reads no mode.
class ScorerCurrentGameMode final : public ScorerFixed {
  TAVU_REFLECTED(ScorerCurrentGameMode);

  GameModeType gameModeType = GameModeType::None;
};

/// Never scores.
class ScorerCloseToWaypoint final : public UAIScorer {
  TAVU_REFLECTED(ScorerCloseToWaypoint);
};

/// The blackboard's list of characters isn't empty.
class ScorerHasEnemies final : public UAIScorer {
  TAVU_REFLECTED(ScorerHasEnemies);

  ScorerHasEnemies() { ParamName = "enemies"; }
  float Score(UAIControllerInst& instance) const override;
};

/// The blackboard's character is set.
class ScorerHasTarget final : public UAIScorer {
  TAVU_REFLECTED(ScorerHasTarget);

  float Score(UAIControllerInst& instance) const override;
};

class ScorerIsCasting final : public UAIScorer {
  TAVU_REFLECTED(ScorerIsCasting);

  float Score(UAIControllerInst& instance) const override;
};

/// For a qualifier, the character meant is its own.
class ScorerTargetIsAlive final : public UAIScorer {
  TAVU_REFLECTED(ScorerTargetIsAlive);

  float Score(UAIControllerInst& instance) const override { return ScoreCharacter(instance, instance.Chara); }
  float ScoreCharacter(UAIControllerInst& instance, Handle<Character> chara) const override;
};

/// For a qualifier, the character meant is its own.
class ScorerHasSkillToCast final : public UAIScorer {
  TAVU_REFLECTED(ScorerHasSkillToCast);

  float Score(UAIControllerInst& instance) const override { return ScoreCharacter(instance, instance.Chara); }
  float ScoreCharacter(UAIControllerInst& instance, Handle<Character> chara) const override;
};

/// The candidate is the character itself, its master or the blackboard's target.
class ScorerCheckTargetType final : public UAIScorer {
  TAVU_REFLECTED(ScorerCheckTargetType);

  ScorerCheckTargetType() { ParamName = "target"; }
  float ScoreCharacter(UAIControllerInst& instance, Handle<Character> chara) const override;

  AITargetType CharaType = AITargetType::None;
};

/// Within the band, the position's distance from the target as a share of the band's width.
class ScorerTargetDistance final : public UAIScorer {
  TAVU_REFLECTED(ScorerTargetDistance);

  ScorerTargetDistance() { ParamName = "target"; }
  float ScorePosition(UAIControllerInst& instance, Vec3 position) const override;

  bool PreferFarther = false;
  float DistanceMin = 0;
  float DistanceMax = 0;
  AITargetType TargetType = AITargetType::Self;
};

/// Somebody else stands at the position.
class ScorerPosHasOther final : public UAIScorer {
  TAVU_REFLECTED(ScorerPosHasOther);

  float ScorePosition(UAIControllerInst& instance, Vec3 position) const override;

  bool CheckSelfRadius = false;
  float CheckRadius = 0;
};

}  // namespace tavu
