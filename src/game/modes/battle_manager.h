#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/signal.h"
#include "game/modes/battle_log.h"
#include "game/modes/battle_results.h"
#include "game/player/items/item_types.h"

namespace tavu {

/// In `TD::obj`: the guild raid's progress text, which the battle's end report carries.
inline constexpr std::string_view kRaidProgressKey = "GuildRaid_progress";

/// Which qualities of equipment are sold as they drop.
class BattleSetting {
 public:
  void UpdateByStorage();
  bool GetAutoSellState(ItemQualityType quality) { return AutoSellEquipment[quality]; }

  std::map<ItemQualityType, bool> AutoSellEquipment{{ItemQualityType::White, false},
                                                    {ItemQualityType::Green, false},
                                                    {ItemQualityType::Blue, false},
                                                    {ItemQualityType::Purple, false},
                                                    {ItemQualityType::Orange, false}};
};

/// Reports battles to the server, and keeps what crosses a change of mode.
class BattleManager : public Tracked {
 public:
  static BattleManager& Instance();

  /// Whether the server wants this player's boss fights logged.
  static bool IsLogWanted(bool isBoss);
  static BattleLog ParseLog(std::string_view data) { return BattleLog::Parse(data); }

  // Neither does anything unless it is running. `log` may be null.
  void BeginBattle(int stageId, bool isBoss, BattleLog* log);
  void EndBattle(int stageId, BattleResultType result, bool isBoss, BattleLog* log);

  /// False while a rebirth awaits the server's answer.
  bool Running() const { return !rebirthing_; }
  bool Rebirthing() const { return rebirthing_; }

  /// Records into `BattleLogConstant`, across battles.
  void StartRecordBattleLog();
  void StopRecordBattleLog();
  bool IsRecordBattleLog() const { return isRecordBattleLog_; }

  void RegisterServerEvents() { ListenToServer(true); }
  void UnRegisterServerEvents() { ListenToServer(false); }
  /// "ui_click_skill_button" (slot), "ui_click_skill_auto" (bool) and "UI_Reborn".
  void RegisterUIEvents() { ListenToUI(true); }
  void UnRegisterUIEvents() { ListenToUI(false); }
  void Release();
  void ClearEvents();
  /// Also forgets the last mode request, the logs and the settings, as at launch.
  void Reset();

  BattleLog battleLog;
  BattleLog BattleLogConstant;
  OfflineBattleResult OfflineResult;
  BattleSetting battleSetting;

  // The last mode request.
  GameModeType NextGameMode = GameModeType::None;
  /// The running mode's opponent and extra argument, which its start and end report: a request queued behind it
  /// keeps its own (`QueueRequest`) until its mode takes over (`TakeQueuedRequest`).
  int OpponentId = 0;
  std::string ArgString;
  void QueueRequest(int opponentId, std::string arg);
  void TakeQueuedRequest();
  /// Both the running mode's and the queued request's, as at a sign-out.
  void ForgetRequests();

  /// Cutscenes and the guide clear it; the end of a battle sets it again.
  bool ShowOfflineResult = true;
  /// A maze fight is on.
  bool IsFighting = false;

  Signal<const GameBattleEventArgs&> OnBattleBegin;
  Signal<const GameBattleEventArgs&> OnBattleEnd;
  /// The server has let the battle begin, or didn't need asking.
  Signal<> OnServerBeginBattle;
  /// The server has refused the battle's start, and said why.
  Signal<> OnServerRefusedBattle;
  /// The server has answered the end, whether or not it agreed.
  Signal<> OnServerEndBattle;

 private:
  void ListenToServer(bool isAdd);
  void ListenToUI(bool isAdd);
  std::string ExtraResult(int stageId, bool isBoss) const;
  /// Raises `OnServerEndBattle` once the character's stage has been read again, or couldn't be.
  void RereadStage();

  void OnOfflineInfo();
  void OnSettingInfo() { battleSetting.UpdateByStorage(); }
  void OnGameBattleBegin(const GameBattleEventArgs& args) { battleLog.Init(args); }
  void OnGameBattleEnd() { ShowOfflineResult = true; }
  void OnClickSkillButton(int slot);
  void OnClickSkillAuto(bool flag);
  void OnUIReborn();
  void OnServerReborn();

  bool rebirthing_ = false;
  bool isRecordBattleLog_ = false;
  int queuedOpponentId_ = 0;
  std::string queuedArg_;
  /// The campaign stage whose end report awaits its answer.
  int reportedStage_ = 0;
};

/// {stage, damage, 0 for a fight or 1 for a sweep, progress x 100}, which the award panel shows.
inline constexpr std::string_view kRaidResultKey = "GuildRaid_result_info";

}  // namespace tavu
