/*
 * Carries a battle through its begin and end: it tells local listeners, sends the requests to the
 * server and raises the OnServer signals that let the flow go on. Campaign and tower fights begin
 * at once, while others wait for the reply. A campaign fight whose report fails has its stage read
 * again before the flow continues. The manager also holds the state between fights, such as the
 * queued request for the next mode, the offline result and a pending rebirth, and Reset returns it
 * to its defaults for another character.
 */
#include "game/modes/battle_manager.h"

#include <utility>

#include "data/data_manager.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "data/temp_data.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "game/account/system_statistic.h"
#include "game/actors/actor_manager.h"
#include "game/ai/ai_normal.h"
#include "game/character/player.h"
#include "game/events.h"
#include "game/modes/game_root.h"
#include "game/modes/stages/stage_database.h"
#include "game/modes/stages/stage_manager.h"
#include "game/player/player_manager.h"
#include "game/skills/skill.h"
#include "game/skills/skill_collection.h"
#include "game/skills/skill_manager.h"
#include "net/protocol_manager.h"
#include "protocol/requests.h"
#include "shell/game_debug.h"
#include "shell/notify_mgr.h"

namespace tavu {
namespace {

/// Such battles begin without a request.
bool IsCampaignOrTower(StageKind kind) { return kind == StageKind::Singleplay || kind == StageKind::SkyTower; }

// Empties the log and unbinds it, so that it neither keeps old records nor gathers new ones.
void StopLogging(BattleLog& log) {
  log.Clear();
  log.UnBindBattleEvents();
}

/// The end's flow goes on whether or not the server agrees.
void RaiseOnAnswer(const Signal<>& event) {
  // The callback holds a reference to the signal, which therefore has to outlive the reply.
  const auto raise = [&event] { event.Raise(); };
  ProtocolManager::SetHttpCallback(raise, raise);
}

}  // namespace

// Replaces the whole result before the broadcast, so listeners already read the new one. The
// stored record must be present, as it is dereferenced here.
void OfflineBattleResult::UpdateByStorage(int earnedOn) {
  const battle_offline_info& info = *DataStorage::Instance().my_battle_offline_info;
  *this = {info.offline_time, info.start_time, info.equip_total, info.equip_sold, info.gold, info.exp, earnedOn};
  NotifyMgr::Broadcast(Events::GameOfflineResult);
}

void BattleSetting::UpdateByStorage() {
  const character_setting_info& info = *DataStorage::Instance().my_character_setting_info;
  AutoSellEquipment[ItemQualityType::White] = info.sell_rare_1 > 0;
  AutoSellEquipment[ItemQualityType::Green] = info.sell_rare_2 > 0;
  AutoSellEquipment[ItemQualityType::Blue] = info.sell_rare_3 > 0;
  AutoSellEquipment[ItemQualityType::Purple] = info.sell_rare_4 > 0;
  AutoSellEquipment[ItemQualityType::Orange] = info.sell_rare_5 > 0;
}

BattleManager& BattleManager::Instance() {
  static BattleManager instance;
  return instance;
}

// The level has to be strictly above the limit: with a limit of 2, a character at 2 isn't logged
// and one at 3 is. Without statistics no log is wanted.
bool BattleManager::IsLogWanted(bool isBoss) {
  const Ref<character_statistic_info>& statistic = DataStorage::Instance().my_character_statistic_info;
  return isBoss && statistic && statistic->cheat_level > PrototypeStorage::Instance().s_battle_setting->sync_log_level;
}

void BattleManager::BeginBattle(int stageId, bool isBoss, BattleLog* log) {
  if (!Running()) return;
  if (const Ref<Player> player = PlayerManager::LocalPlayer()) player->SyncPower();

  if (IsCampaignOrTower(KindOfStage(stageId))) {
    // Raised ahead of OnBattleBegin below, whereas the other branch raises it from the reply's
    // callback, so listeners can't count on one order of the two.
    OnServerBeginBattle.Raise();
  } else {
    Protocol_character::StartBattle(stageId, isBoss, ArgString);
    // A refused fight would bring nothing, and its end would be refused in turn.
    ProtocolManager::SetHttpCallback([this] { OnServerBeginBattle.Raise(); },
                                     [this] { OnServerRefusedBattle.Raise(); });
  }

  // The fight has no outcome yet, so the Lose passed here tells listeners nothing.
  const GameBattleEventArgs args{BattleResultType::Lose, stageId, isBoss};
  OnBattleBegin.Raise(args);
  NotifyMgr::Broadcast(Events::GameBattleBegin, args);

  if (!log) return;
  // Decided anew at each begin, since the debug switch or the character's statistics may have
  // changed. A log that isn't wanted is also unbound in case it was still recording.
  if (GameDebug::DebugLog || IsLogWanted(isBoss)) {
    log->BindBattleEvents();
  } else {
    StopLogging(*log);
  }
}

// The first match wins. A guild raid without stored progress falls through to ArgString, and a
// prestige fight sends its opponent's id as text.
std::string BattleManager::ExtraResult(int stageId, bool isBoss) const {
  const StageKind kind = KindOfStage(stageId);
  if (kind == StageKind::GuildRaid && TD::obj.Contains(kRaidProgressKey)) {
    return TD::obj.Value<std::string>(kRaidProgressKey);
  }
  if (isBoss && IsCampaignOrTower(kind)) return "isBoss";
  return kind == StageKind::Prestige ? ToText(OpponentId) : ArgString;
}

void BattleManager::EndBattle(int stageId, BattleResultType result, bool isBoss, BattleLog* log) {
  if (!Running()) return;
  // Listeners run before the extra result is worked out, so raid progress that they store now
  // still reaches the report.
  OnBattleEnd.Raise({result, stageId, isBoss});
  NotifyMgr::Broadcast(Events::GameBattlePreEnd);

  const std::string extraResult = ExtraResult(stageId, isBoss);
  const int resultCode = static_cast<int>(result);
  // The log is turned into text here, before StopLogging empties it further down.
  Protocol_character::EndBattle(stageId, resultCode, 0, log ? log->GetLogString() : "", extraResult);
  if (KindOfStage(stageId) == StageKind::Singleplay) {
    // Kept until one of the callbacks runs, so that an award arriving in between is credited to
    // this stage.
    reportedStage_ = stageId;
    ProtocolManager::SetHttpCallback(
        [this] {
          // Zeroed before the signal is raised: if a listener reported another fight, clearing it
          // afterwards would wipe that fight's stage.
          reportedStage_ = 0;
          OnServerEndBattle.Raise();
        },
        [this] {
          reportedStage_ = 0;
          RereadStage();
        });
  } else {
    RaiseOnAnswer(OnServerEndBattle);
  }
  if (log) StopLogging(*log);
  SystemStatistic::SyncFps();

  if (GameRoot::CurrentModeType() == GameModeType::GuildRaid) {
    // The progress is read as a fraction, so "0.375" becomes 37. It goes last in the stored list,
    // after the stage, the result code and a 0.
    const int percent = TruncateToInt(ParseFloat(extraResult) * 100);
    TD::obj.Set(kRaidResultKey, std::vector<int>{stageId, resultCode, 0, percent});
  }
  // This carries the stage that is current by now, which need not be the stageId reported above.
  NotifyMgr::Broadcast(Events::GameBattleEnd,
                       GameBattleEventArgs{result, StageManager::Instance().CurrentStageId(), isBoss});
}

// A campaign report whose answer never came may still have been carried out and have moved the character on, and the
// next level is chosen from the character's stage: it is read again from the server first.
void BattleManager::RereadStage() {
  const int characterId = DataManager::my_character_id();
  // There is no character to ask for, but the signal still has to be raised, or the mode would go
  // on waiting.
  if (characterId < 1) return OnServerEndBattle.Raise();
  Protocol_character::GetCharacterDetail(characterId);
  const auto adopt = [this, characterId] {
    const DataStorage& store = DataStorage::Instance();
    const Ref<character_info> theirs = store.dict_character_info.Get(characterId);
    const Ref<character_info>& mine = store.my_character_info;
    // The own record may have changed while the request was under way, so its id is compared
    // again. Equal stages need no replacement.
    if (theirs && mine && mine->id == characterId && theirs->stage != mine->stage) {
      // The changes go into a copy, so stage and progress reach the store together when the record
      // is replaced.
      const auto moved = MakeRef<character_info>(*mine);
      moved->stage = theirs->stage;
      moved->progress = theirs->progress;
      // Bound as a reply's record is, so that whoever follows the stage hears of it. The mode waits for the answer
      // whatever a listener does.
      Guarded("Storage_my_character_info", [&] { DataManager::ReplaceOwnRecord("my_character_info", moved); });
    }
    OnServerEndBattle.Raise();
  };
  // Unread, the stage stays as it was.
  ProtocolManager::SetHttpCallback(adopt, [this] { OnServerEndBattle.Raise(); });
}

void BattleManager::StartRecordBattleLog() {
  // Reset reads this flag to tell whether the recording still has to be stopped.
  isRecordBattleLog_ = true;
  BattleLogConstant.BindBattleEvents();
}

void BattleManager::StopRecordBattleLog() {
  isRecordBattleLog_ = false;
  BattleLogConstant.UnBindBattleEvents();
}

// Drops the subscribers, so a reply still on its way raises a signal that nobody hears until
// someone subscribes again.
void BattleManager::Release() {
  ClearEvents();
  // The answer to a rebirth is no longer heard, and the next character's levels would wait for it.
  rebirthing_ = false;
}

void BattleManager::Reset() {
  // This has to come before the logs are replaced. Assigning an empty log clears its eventBinded_
  // flag, after which UnBindBattleEvents would return early and leave the listeners registered.
  if (isRecordBattleLog_) StopRecordBattleLog();
  Release();
  battleLog = {};
  BattleLogConstant = {};
  OfflineResult = {};
  reportedStage_ = 0;
  battleSetting = {};
  NextGameMode = GameModeType::None;
  ForgetRequests();
  ShowOfflineResult = true;
  IsFighting = false;
}

// Kept apart from the current request, because a mode that is still running needs its own
// OpponentId and ArgString for the report at its end.
void BattleManager::QueueRequest(int opponentId, std::string arg) {
  queuedOpponentId_ = opponentId;
  queuedArg_ = std::move(arg);
}

// A mode that no panel asked for, such as the return to the campaign, has neither.
void BattleManager::TakeQueuedRequest() {
  // Taking a request also empties the queue, so it serves one mode: a second take yields 0 and an
  // empty text.
  OpponentId = std::exchange(queuedOpponentId_, 0);
  ArgString = std::exchange(queuedArg_, {});
}

void BattleManager::ForgetRequests() {
  OpponentId = queuedOpponentId_ = 0;
  ArgString.clear();
  queuedArg_.clear();
}

void BattleManager::ClearEvents() {
  OnBattleBegin.Clear();
  OnBattleEnd.Clear();
  OnServerBeginBattle.Clear();
  OnServerRefusedBattle.Clear();
  OnServerEndBattle.Clear();
}

// Adding and removing share one list of events and handlers, so a listener added here is also
// covered when the call is made with false.
void BattleManager::ListenToServer(bool isAdd) {
  using NotifyMgr::SetListening;
  SetListening(isAdd, Events::StorageMyBattleOfflineInfo, this, &BattleManager::OnOfflineInfo);
  SetListening(isAdd, Events::StorageMyCharacterSettingInfo, this, &BattleManager::OnSettingInfo);
  SetListening<int>(isAdd, Events::ServerReborn, this, &BattleManager::OnServerReborn);
  SetListening(isAdd, Events::GameBattleBegin, this, &BattleManager::OnGameBattleBegin);
  SetListening<GameBattleEventArgs>(isAdd, Events::GameBattleEnd, this, &BattleManager::OnGameBattleEnd);
}

void BattleManager::ListenToUI(bool isAdd) {
  using NotifyMgr::SetListening;
  SetListening(isAdd, Events::UiClickSkillButton, this, &BattleManager::OnClickSkillButton);
  SetListening(isAdd, Events::UiClickSkillAuto, this, &BattleManager::OnClickSkillAuto);
  SetListening(isAdd, Events::UIReborn, this, &BattleManager::OnUIReborn);
}

// The award that a campaign fight's report brings was earned on that fight's stage.
void BattleManager::OnOfflineInfo() {
  // The stage is 0 unless a campaign report is pending, so an award that comes at another time is
  // tied to no stage.
  if (ShowOfflineResult) OfflineResult.UpdateByStorage(reportedStage_);
}

void BattleManager::OnClickSkillButton(int slot) {
  const Ref<Player> player = ActorManager::Instance().player();
  if (!player) return;
  if (const Ref<Skill> skill = player->SkillMgr().GetEquipedSkill(SkillCollectionType::PVESkillBag, slot)) {
    // The cast works on a clone with no target given, not on the equipped skill object itself.
    skill->Clone()->Cast(player, nullptr);
  }
}

void BattleManager::OnClickSkillAuto(bool flag) {
  const Ref<Player> player = ActorManager::Instance().player();
  // Without a player, or with an AI of another kind, the switch has no effect.
  if (const Ref<AI_Normal> ai = player ? player->AI().As<AI_Normal>() : nullptr) ai->SetAutoCastSkill(flag);
}

void BattleManager::OnUIReborn() {
  // Further clicks are ignored until the server's answer or a Release clears the flag.
  if (std::exchange(rebirthing_, true)) return;
  // Set before GameEnd, so that whatever runs as the mode ends already finds the campaign as the
  // next one.
  NextGameMode = GameModeType::Singleplay;
  if (const Handle<GameModeBase> mode = GameRoot::CurrentGameMode()) mode->GameEnd();
}

// Allows another rebirth and drops the stage that was lined up before the answer came.
void BattleManager::OnServerReborn() {
  rebirthing_ = false;
  StageManager::Instance().NextStage = nullptr;
}

}  // namespace tavu
