// RankingArenaRecord, the ranking arena's battle log, and its line ItemLogInRankingArenaRecord: who challenged whom,
// what it did to the player's place, and the revenge of a lost defence.
#include <string>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "engine/core/text.h"
#include "net/protocol_manager.h"
#include "protocol/requests.h"
#include "ui/features/arena/arena_panels.h"
#include "ui/features/arena/ranking_arena.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

// The log stores the result as the challenger's: 1 when the one who attacked won, 0 when he lost.
// A line about a defence therefore has to turn it round before showing it.
constexpr int kWon = 1, kLost = 0;
constexpr MessageId kYou{10548}, kChallenged{10549}, kChallengedYou{10550}, kHeld{10551};
constexpr MessageId kRoseTo{10552}, kFellTo{10553}, kUnchanged{10554}, kKeptHigher{10605};
constexpr MessageId kNoFightsYet{213008};

std::string Message(MessageId id) { return DataParserHelper::getMessage(id); }

class UIBinderRankingArenaRecord final : public ClosableBinder {
 public:
  enum Slot { Txt_Title = 1, Lst_Log = 2, Txt_Empty = 3 };
  enum Event { Close_RankingArenaRecord = 1 };

  void OnStart() override {
    onUpdateTxt(Txt_Title, Messages::kBattleLog);
    Protocol_utility::PrestigeGetLog();
    ProtocolManager::SetHttpCallback(this, &UIBinderRankingArenaRecord::PrestigeGetLogCallBack);
  }

  // Takes the log from DataStorage and not from an argument, so the reply must already be stored
  // when this runs.
  void PrestigeGetLogCallBack() {
    const auto log = DataStorage::Instance().my_prestige_battle_log_info_arr.ToVector();
    onUpdateLst(Lst_Log, log);
    // An empty log says why, rather than standing blank.
    if (log.empty()) onUpdateTxt(Txt_Empty, kNoFightsYet);
    onUpdateState_ShowOrHide(Txt_Empty, log.empty());
  }
};

class UIBinderItemLogInRankingArenaRecord final : public ItemBinder<Ref<prestige_battle_log_info>> {
 public:
  enum Slot {
    Img_Failed = 1,
    Img_Success = 2,
    Txt_Des = 3,
    Btn_Revenge = 4,
    Txt_Time = 5,
    Txt_DesTitle = 6,
    Img_RedBg = 7,
    Img_BlueBg = 8,
  };
  enum Event { Revenge_ItemLogInRankingArenaRecord = 1 };

  // Two layouts share the cell: the player's own challenge returns early, and what follows that
  // return is the defender's view. Each branch sets the revenge button's visibility, so a reused
  // cell does not keep the state of its former line.
  void Refresh() override {
    log = data;
    if (!log) return;
    onUpdateName(Btn_Revenge, Messages::kRevenge);
    onUpdateTxt(Txt_Time, log->battle_time);
    const DataStorage& store = DataStorage::Instance();
    // Without character info this is 0, and a line with any other challenger id is then told as a
    // defence.
    const int me = store.my_character_info ? store.my_character_info->id : 0;
    if (log->character_id == me) {
      SetResult(log->result);
      onUpdateState_ShowOrHide(Btn_Revenge, false);
      onUpdateTxt(Txt_DesTitle, Replace(Message(kChallenged), "%name%", Message(kYou)) + log->target_name);
      if (log->result != kWon) {
        onUpdateTxt(Txt_Des, kUnchanged);
      } else if (log->character_rank < log->target_rank) {
        onUpdateTxt(Txt_Des, kKeptHigher);
      } else {
        onUpdateTxt(Txt_Des, Replace(Message(kRoseTo), "%num%", ToText(log->target_rank)));
      }
      return;
    }
    onUpdateTxt(Txt_DesTitle, Replace(Message(kChallenged), "%name%", log->character_name) + Message(kChallengedYou));
    if (log->result == kWon) {
      SetResult(kLost);
      // The same comparison from the other side: an attacker already at 5 who beats the player at
      // 9 takes nothing, while one coming from 9 who beats the player at 5 sends the player down
      // to 9.
      if (log->character_rank < log->target_rank) {
        onUpdateTxt(Txt_Des, kUnchanged);
      } else {
        onUpdateTxt(Txt_Des, Replace(Message(kFellTo), "%num%", ToText(log->character_rank)));
      }
      // A place lost may be fought for again while it is still lost.
      const Ref<character_prestige_info>& prestige = store.my_character_prestige_info;
      // With the place held then at 5 and the present one at 9 the button shows; once the player
      // stands at 5 or better it is hidden. Without prestige info it is hidden too.
      onUpdateState_ShowOrHide(Btn_Revenge, prestige && log->target_rank < prestige->rank);
    } else {
      SetResult(kWon);
      onUpdateTxt(Txt_Des, kHeld);
      onUpdateState_ShowOrHide(Btn_Revenge, false);
    }
  }

  /// A ladder fight against the attacker; it takes none of a challenge's keys, so its result shows no opponent.
  void DoRevenge() const {
    if (log && UIFeatureCommon::CheckNoFightOnItsWay()) StartLadderFight(log->character_id);
  }

  // Kept from the last Refresh for DoRevenge, which runs later on a press; it is null after a
  // refresh without data, and the press then does nothing.
  Ref<prestige_battle_log_info> log;

 private:
  // Takes the result as the player's own, so a defence passes the reverse of the logged value. Red
  // goes with a win and blue with a loss.
  void SetResult(int result) {
    onUpdateState_ShowOrHide(Img_Failed, result == kLost);
    onUpdateState_ShowOrHide(Img_RedBg, result == kWon);
    onUpdateState_ShowOrHide(Img_BlueBg, result == kLost);
    onUpdateState_ShowOrHide(Img_Success, result == kWon);
  }
};

}  // namespace

void RegisterRankingArenaRecord(UIHandler& handlers) {
  handlers.Panel<UIBinderRankingArenaRecord>(UIPanelType::RankingArenaRecord)
      .OnClose(UIBinderRankingArenaRecord::Close_RankingArenaRecord);
  using Line = UIBinderItemLogInRankingArenaRecord;
  handlers.Panel<Line>(UIPanelType::ItemLogInRankingArenaRecord)
      .On(Line::Revenge_ItemLogInRankingArenaRecord, &Line::DoRevenge);
}

}  // namespace tavu
