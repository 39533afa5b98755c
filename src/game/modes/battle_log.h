#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/databases/id_values.h"
#include "engine/core/handle.h"
#include "game/modes/battle_results.h"
#include "game/skills/skill_types.h"

namespace tavu {

class Buff;
class Skill;
struct SkillResultArgs;

enum class BattleActionType { None, CastSkill, AddBuff, RemoveBuff, SkillResult };

/// One cast, buff change or hit.
struct BattleActionLog {
  static BattleActionLog MakeLog(const SkillResultArgs& args);
  static BattleActionLog MakeLog(const Skill& skill);
  static BattleActionLog MakeLog(BattleActionType type, const Buff& buff);

  /// The record alone, as JSON.
  std::string GetActionString() const;

  BattleActionType ActionType = BattleActionType::None;
  IDAndName Caster;
  IDAndName Target;
  /// The skill, or the buff, that hit.
  IDAndName SkillData;
  IDAndName BuffData;
  /// The damage type, and the value as text.
  IDAndName Damage;
  SkillResultType ResultType = SkillResultType::None;
  bool IsCritical = false;
  /// The device's time, in whole seconds.
  std::string Time;
};

/// The record of a battle, by which the server checks a boss fight.
class BattleLog : public Tracked {
 public:
  /// The inverse of `GetLogString`; empty for a text that is no log.
  static BattleLog Parse(std::string_view data);

  void Init(const GameBattleEventArgs& args);
  void Clear() { ResultLogs.clear(); }
  /// Starts recording, unless it is.
  void BindBattleEvents();
  void UnBindBattleEvents();

  /// JSON in the wire encoding.
  std::string GetLogString() const;
  /// The damage that the character dealt, over the time from its first record to its last.
  float GetDPS(const Character& target) const;

  int StageId = 0;
  GameModeType gameMode = GameModeType::None;
  bool IsBoss = false;
  std::vector<BattleActionLog> ResultLogs;
  BattleResultType BattleResult = BattleResultType::Lose;

 private:
  bool eventBinded_ = false;
};

}  // namespace tavu
