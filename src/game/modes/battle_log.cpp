/*
 * Records a fight as a list of actions and converts it to compressed JSON and back. Once bound,
 * the log hears of skill results, casts and buff changes; a MakeLog overload turns each into a
 * BattleActionLog, which is appended in order of arrival. GetLogString writes the list and Parse
 * reads it, so the keys of the two must stay the same. GetDPS works from the same records.
 */
#include "game/modes/battle_log.h"

#include "data/wire/wire_codec.h"
#include "engine/core/date_time.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "game/buffs/buff.h"
#include "game/character/character.h"
#include "game/events.h"
#include "game/skills/damage.h"
#include "game/skills/skill.h"
#include "game/skills/skill_calculator.h"
#include "game/skills/skill_result.h"
#include "shell/notify_mgr.h"

namespace tavu {
namespace {

/// The pairs of a record, in the order and with the keys that the server reads.
constexpr std::pair<std::string_view, IDAndName BattleActionLog::*> kPairs[] = {
    {"_caster", &BattleActionLog::Caster},   {"_target", &BattleActionLog::Target},
    {"_skill", &BattleActionLog::SkillData}, {"_buff", &BattleActionLog::BuffData},
    {"_damage", &BattleActionLog::Damage},
};

// A missing character gives a default pair, so a record can be made without a caster or target.
IDAndName Identify(const Ref<Character>& chara) { return chara ? IDAndName{chara->UID, chara->Name} : IDAndName{}; }

BattleActionLog Stamped(BattleActionType type) {
  BattleActionLog log;
  log.ActionType = type;
  log.Time = Time::LocalNow().ToString();
  return log;
}

// The counterpart of GetActionString. Both walk kPairs, so a pair added there is written and read
// alike, but the single fields have to be kept in step by hand.
BattleActionLog ReadAction(JsonValue json) {
  BattleActionLog log;
  log.ActionType = static_cast<BattleActionType>(json["_actionType"].AsInt());
  for (const auto& [key, pair] : kPairs) log.*pair = {json[key]["_id"].AsInt(), json[key]["_name"].AsText()};
  log.ResultType = static_cast<SkillResultType>(json["_resultType"].AsInt());
  log.IsCritical = json["_isCritical"].AsBool();
  log.Time = json["_time"].AsText();
  return log;
}

}  // namespace

// The skill takes precedence over the buff as the origin of the hit. A hit that comes from a buff
// keeps IsCritical false, and one without final damage keeps the default Damage. The Result in the
// arguments must be set.
BattleActionLog BattleActionLog::MakeLog(const SkillResultArgs& args) {
  const SkillResult& result = *args.Result;
  BattleActionLog log = Stamped(BattleActionType::SkillResult);
  log.Caster = Identify(result.Source());
  if (result.skill) {
    log.SkillData = {result.skill->Id(), result.skill->Name};
    log.IsCritical = result.FinalDamage && result.FinalDamage->IsCritical;
  } else if (result.buff) {
    log.SkillData = {result.buff->Id(), result.buff->Name};
  }
  if (const auto& damage = result.FinalDamage) {
    // The type goes in as the id and the truncated value as the name: 153.8 is kept as "153",
    // which GetDPS parses back into a number.
    log.Damage = {static_cast<int>(damage->DamageType), ToText(TruncateToInt(damage->DamageValue))};
  }
  log.ResultType = result.ResultType;
  return log;
}

BattleActionLog BattleActionLog::MakeLog(const Skill& skill) {
  BattleActionLog log = Stamped(BattleActionType::CastSkill);
  log.Caster = Identify(skill.Caster());
  log.Target = Identify(skill.CastTarget());
  return log;
}

BattleActionLog BattleActionLog::MakeLog(BattleActionType type, const Buff& buff) {
  BattleActionLog log = Stamped(type);
  log.Caster = Identify(buff.Caster());
  log.Target = Identify(buff.Owner());
  log.BuffData = {buff.Id(), buff.Name};
  return log;
}

std::string BattleActionLog::GetActionString() const {
  JsonWriter json;
  json.BeginObject().Member("_actionType", static_cast<int>(ActionType));
  for (const auto& [key, pair] : kPairs) {
    json.Key(key).BeginObject().Member("_id", (this->*pair).Id).Member("_name", (this->*pair).Name).EndObject();
  }
  json.Member("_resultType", static_cast<int>(ResultType)).Member("_isCritical", IsCritical).Member("_time", Time);
  return json.EndObject().Text();
}

BattleLog BattleLog::Parse(std::string_view data) {
  BattleLog log;
  try {
    // Fields are filled in one by one inside the try block, so after an error the log holds
    // whatever had been read up to that point.
    const JsonDocument json(WireCodec::DeCompress(data));
    log.StageId = json["_stageId"].AsInt();
    log.gameMode = static_cast<GameModeType>(json["_gameMode"].AsInt());
    log.IsBoss = json["_isBoss"].AsBool();
    for (const JsonValue& action : json["_resultLogs"].Items()) log.ResultLogs.push_back(ReadAction(action));
    log.BattleResult = static_cast<BattleResultType>(json["_battleResult"].AsInt());
  } catch (const JsonError& error) {
    LogWarning("Not a battle log: {}", error.what());
  }
  return log;
}

// Prepares the log for another fight but leaves gameMode, BattleResult and the event binding as
// they are.
void BattleLog::Init(const GameBattleEventArgs& args) {
  StageId = args.StageId;
  IsBoss = args.IsBoss;
  Clear();
}

void BattleLog::BindBattleEvents() {
  // Binding twice would append each action twice, so the flag turns a repeated call into a no-op.
  if (std::exchange(eventBinded_, true)) return;
  SkillCalculator::Instance().OnResult.Add(
      this, [this](const SkillResultArgs& args) { ResultLogs.push_back(BattleActionLog::MakeLog(args)); });
  NotifyMgr::AddListener(Events::GameCharacterCastSkill, this,
                         [this](const Ref<Skill>& skill) { ResultLogs.push_back(BattleActionLog::MakeLog(*skill)); });
  // Both buff events share this factory. The inner lambda copies the type, since it is called long
  // after this method has returned.
  const auto recordBuff = [this](BattleActionType type) {
    return [this, type](const Ref<Buff>& buff) { ResultLogs.push_back(BattleActionLog::MakeLog(type, *buff)); };
  };
  NotifyMgr::AddListener(Events::GameCharacterAddBuff, this, recordBuff(BattleActionType::AddBuff));
  NotifyMgr::AddListener(Events::GameCharacterRemoveBuff, this, recordBuff(BattleActionType::RemoveBuff));
}

void BattleLog::UnBindBattleEvents() {
  // The flag is cleared here as well, so the log can be bound again later. Both removals below go
  // by owner and take out whatever is registered under this log.
  if (!std::exchange(eventBinded_, false)) return;
  SkillCalculator::Instance().OnResult.RemoveAll(this);
  NotifyMgr::RemoveListeners(this);
}

std::string BattleLog::GetLogString() const {
  JsonWriter json;
  json.BeginObject().Member("_stageId", StageId).Member("_gameMode", static_cast<int>(gameMode));
  json.Member("_isBoss", IsBoss).Key("_resultLogs").BeginArray();
  // Each action is already JSON text and goes in raw; written as a string it would be quoted and
  // escaped, and ReadAction couldn't find its keys.
  for (const BattleActionLog& action : ResultLogs) json.Raw(action.GetActionString());
  json.EndArray().Member("_battleResult", static_cast<int>(BattleResult)).EndObject();
  return WireCodec::Compress(json.Text());
}

float BattleLog::GetDPS(const Character& target) const {
  const BattleActionLog* first = nullptr;
  const BattleActionLog* last = nullptr;
  double total = 0;
  for (const BattleActionLog& action : ResultLogs) {
    // A skipped heal neither adds to the total nor stretches the time span.
    if (action.Caster.Id != target.UID || action.Damage.Id == static_cast<int>(SkillDamageType::Heal)) continue;
    if (!first) first = &action;
    last = &action;
    total += ParseInt(action.Damage.Name);
  }
  // Hits of 100, 200 and 300 at seconds 10, 12 and 15 total 600 over 5 seconds, which gives 120.
  const double seconds = first ? (DateTime::Parse(last->Time) - DateTime::Parse(first->Time)).TotalSeconds() : 0;
  // A single record, or several within the same second, span no time and report 0 instead of
  // dividing by zero.
  return seconds >= 0.01 ? static_cast<float>(total / seconds) : 0;
}

}  // namespace tavu
