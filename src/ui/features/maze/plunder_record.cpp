// PlunderRecord, the raids on the player and the player's own, in two tabs, with revenge; with its record cells,
// ItemPlunderRecord; a raid's rounds, PlunderRecordDetail; their rows, ItemPlunderRecordDetail; and the units of a
// row, ItemPetInfo_InPlunderDeatil.
#include "ui/features/maze/plunder_record.h"

#include <optional>
#include <string>
#include <vector>

#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/temp_data.h"
#include "engine/core/date_time.h"
#include "engine/core/text.h"
#include "game/player/items/item.h"
#include "game/rules/character/chara_rules.h"
#include "game/rules/common/colors.h"
#include "game/rules/common/costs.h"
#include "game/rules/common/lookups.h"
#include "game/rules/maze/plunder_results.h"
#include "game/rules/maze/plunder_rules.h"
#include "net/protocol_manager.h"
#include "protocol/requests.h"
#include "shell/time_manager.h"
#include "ui/events.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/features/common/helpers/shared_keys.h"
#include "ui/features/common/root/markers.h"
#include "ui/features/maze/plunder_units.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

using namespace PlunderPanels;
using UIFeaturePlunder::PlunderUnitResult;

constexpr MessageId kTitle{13104}, kDefenceTab{211003}, kAttackTab{10140}, kRankings{9368}, kLootTitle{10141};
constexpr MessageId kVersus{13212}, kYouRaided{10143}, kRevengeTaken{10275}, kRaidedYou{10142};
constexpr MessageId kTheyAvenged{10229}, kAvenged{10231}, kTooLate{10233}, kRevengeGone{10232};
constexpr MessageId kRevengeQuestion{10264}, kDetailTitle{13164};
constexpr MessageId kTimeOut{10144};
constexpr MessageId kNoRaidsOnYou{211101}, kNoRaidsOfYours{211102};
// The tab in view, written by SelectTabs and read by the record cells, which draw the same kind of
// record differently for raids suffered and raids made.
constexpr const char* kTab = "PlunderRecordMode_InPlubderRecord";
constexpr const char* kDetailKey = "PlunderRecordDeatil";
// The marker's key as text; kRecordsTipType is the same value as a number for the request that
// marks it read, so the two must change together.
constexpr const char* kRecordsTip = "81";
constexpr int kRecordsTipType = 81;
constexpr int kDefenceTabIndex = 0, kAttackTabIndex = 1;
constexpr int kRankPanelType = 2;
// Revenge without a waiting target needs at least kRevengeSteps of maze_move, and stays open for
// kRevengeDays whole days.
constexpr int kRevengeSteps = 8, kStepsItem = 7, kRevengeDays = 5;
// A result below 1, which counts as lost for the attacker like a round given up, but gets its own
// words in the round's row.
constexpr int kTimedOut = -2;
// Sizes of the revenge button: narrow for the single word, wide for the longer refusals, and
// taller while a countdown stands on a second line.
constexpr Vec2 kNarrow{90, 48}, kWide{120, 48}, kCounting{90, 67};

// Month and day stay as they are while hour and minute get two digits: month 3, day 5, 9:07 gives
// "3/5 09:07". A time that can't be read gives an empty text.
std::string TimeText(std::string_view when) {
  const std::optional<DateTime> time = DateTime::TryParse(when);
  if (!time) return {};
  const auto two = [](int number) { return (number < 10 ? "0" : "") + ToText(number); };
  return ToText(time->Month()) + "/" + ToText(time->Day()) + " " + two(time->Hour()) + ":" + two(time->Minute());
}

void ShowStars(const UIUpdater& cell, int star, std::initializer_list<int> slots) {
  int place = 0;
  // Each slot is compared with its place from 0: with 2 stars, 2 > 0 and 2 > 1 show the first two,
  // and 2 > 2 hides the third.
  for (const int slot : slots) cell.onUpdateState_ShowOrHide(slot, star > place++);
}

// Rows count from 1; one outside 1 to 3 gives 0.
int ResultOf(const rob_result_info& record, int row) {
  return row == 1 ? record.result_1 : row == 2 ? record.result_2 : row == 3 ? record.result_3 : 0;
}

// Gives a reference into the record, which must outlive its use. A row other than 2 or 3 falls
// back to the first squad.
const std::string& DefendSquadOf(const rob_result_info& record, int row) {
  return row == 2 ? record.defend_squad_2 : row == 3 ? record.defend_squad_3 : record.defend_squad_1;
}

// Asks the server for the raid log on opening and fills the list when the reply arrives. Each tab
// then shows its own part of the stored records, so changing tabs needs no new request.
class UIBinderPlunderRecord final : public ClosableBinder {
 public:
  enum Slot {
    GroupTabs = 1,
    Btn_MakeSure = 2,
    Lst_RecordItems = 3,
    Img_DefensiveNew = 4,
    Txt_Title = 5,
    Btn_Ranking = 6,
    // Said in the list of a tab with no raid.
    Txt_Empty = 7,
  };
  enum Event {
    Close_PlunderRecord = 1,
    Close1_PlunderRecord = 2,
    SelectTabs_PlunderRecord = 3,
    Btn_Ranking_PlunderRecord = 4
  };

  void OnStart() override {
    onUpdateTxt(Txt_Title, kTitle);
    onUpdateGroupNames(GroupTabs, {Message(kDefenceTab), Message(kAttackTab)});
    onUpdateName(Btn_MakeSure, Messages::kConfirm);
    onUpdateName(Btn_Ranking, kRankings);
    UIFeatureNew::Instance().Add(kRecordsTip, insID, Img_DefensiveNew);
    Protocol_character::RobGetLog();
    ProtocolManager::SetHttpCallback(this, [this] { RobGetLogCallBack(); });
  }

  void OnEnd() override {
    // Takes back the marker added in OnStart, with the same key, panel and slot.
    UIFeatureNew::Instance().Remove(kRecordsTip, insID, Img_DefensiveNew);
    // The records are reported as read on leaving, and only if some were still counted as new.
    if (UIFeatureTips::getTipsValue(kRecordsTip) > 0) Protocol_character::TipsRead(kRecordsTipType, "");
  }

  /// Setting the tabs' index raises no tab event here, so the defence tab is filled at once.
  void RobGetLogCallBack() {
    onUpdateGroupIdx(GroupTabs, kDefenceTabIndex);
    SelectTabs(kDefenceTabIndex);
  }

  void SelectTabs(int index) {
    if (index != kDefenceTabIndex && index != kAttackTabIndex) return;
    // Must come before the list is filled, because the cells read the tab when they refresh.
    TD::val.Set(kTab, index);
    const auto records = UIFeaturePlunder::GetPlunderRecordLst(index);
    onUpdateLst(Lst_RecordItems, records);
    onUpdateTxt(Txt_Empty, index == kDefenceTabIndex ? kNoRaidsOnYou : kNoRaidsOfYours);
    // The notice for an empty tab was worded just above; it shows only when there is no record.
    onUpdateState_ShowOrHide(Txt_Empty, records.empty());
  }

  void JumpToRank() {
    // Leaves word of which ranking to open before the ranking panel loads.
    TD::val.Set(kRankTabJumpKey, kRankPanelType);
    if (UIFeatureCommon::CheckAvailable(UIPanelType::RankMain)) UIHub::LoadUI(UIPanelType::RankMain);
  }
};

// Draws one raid and, for a raid on the player, follows its revenge. Refresh chooses the layout by
// tab, ShowDefence settles the button's first state, and OnUpdate keeps its countdown going until
// overTime stops it.
class UIBinderItemPlunderRecord final : public ItemBinder<Ref<rob_result_info>> {
 public:
  enum Slot {
    Img_Star1 = 1,
    Img_Star2 = 2,
    Img_Star3 = 3,
    Txt_PlunderResourcesTitle = 4,
    Txt_PlunderDes = 5,
    Txt_PlunderTime = 6,
    Lst_Awards = 7,
    Txt_None = 8,
    Img_New = 9,
    Con_BeRevenged = 10,
    Txt_BeRevenged = 11,
    Btn_Revenged = 12,
    Txt_Df = 13,
  };
  enum Event { ToDetail_ItemPlunderRecord = 1, ToRevenge_ItemPlunderRecord = 2 };

  void Refresh() override {
    resultinfo = data;
    if (!resultinfo) return;
    onUpdateTxt(Txt_Df, kVersus);
    onUpdateTxt(Txt_None, Messages::kNothingThisTime);
    onUpdateTxt(Txt_PlunderResourcesTitle, kLootTitle);
    // Joins the general marker key and the record's id, so record 12 has "81_12". It is kept in a
    // member because OnEnd needs the same key to remove the marker.
    NewKey = std::string(kRecordsTip) + "_" + ToText(resultinfo->id);
    UIFeatureNew::Instance().Add(NewKey, insID, Img_New);
    ShowStars(*this, resultinfo->star, {Img_Star1, Img_Star2, Img_Star3});
    onUpdateTxt(Txt_PlunderTime, TimeText(resultinfo->battle_start_time));
    // Cleared before the layout is chosen, as an earlier record in this cell may have ended its
    // countdown.
    overTime = false;
    // Without a stored tab the record is drawn as a raid on the player.
    if (TD::val.Contains(kTab) && TD::val.Get(kTab) == kAttackTabIndex) {
      onUpdateTxt(Txt_PlunderDes, Replace(Message(kYouRaided), "%name%", resultinfo->target_name));
      onUpdateState_ShowOrHide(Btn_Revenged, false);
      // On the player's own raids there is no revenge button; the cell only tells whether the
      // target has struck back.
      onUpdateState_ShowOrHide(Con_BeRevenged, resultinfo->is_revenge >= 1);
      if (resultinfo->is_revenge >= 1) onUpdateTxt(Txt_BeRevenged, kRevengeTaken);
    } else {
      ShowDefence();
    }
    const std::vector<Ref<Item>> loot = UIFeaturePlunder::GetPlunderSource(*resultinfo);
    onUpdateLst(Lst_Awards, loot);
    onUpdateState_ShowOrHide(Txt_None, loot.empty());
  }

  void OnEnd() override {
    if (!NewKey.empty()) UIFeatureNew::Instance().Remove(NewKey, insID, Img_New);
  }

  void OnUpdate() override { InitRevengeButton(); }

  // Called on every update, so it does its work only while a target waits and the time isn't over.
  // On reaching 0 it disables the button once and sets overTime, after which the button is left
  // alone.
  void InitRevengeButton() {
    if (!targetinfo || overTime) return;
    if (const int left = SecondsLeft(*targetinfo); left > 0) {
      SetRevengeButton(Message(Messages::kRevenge) + "\n" + UIFeaturePlunder::GetPlunderCoolDownTimeStr(left),
                       kCounting, true);
      return;
    }
    SetRevengeButton(Message(kRevengeGone), kWide, false);
    overTime = true;
  }

  void ToDetail() {
    // The record is handed over under a key that the detail panel empties when it starts.
    TD::obj.Set(kDetailKey, resultinfo);
    UIHub::LoadUI(UIPanelType::PlunderRecordDetail);
  }

  // There are two ways to take revenge. A target whose countdown still runs is opened at once,
  // without a question or a check of steps. Otherwise the player is asked first, and TakeRevenge
  // then checks the steps.
  void ToRevenge() {
    if (!resultinfo) return;
    if (!targetinfo || overTime) {
      // The dialog answers later, so the action carries a Ref to the cell instead of a bare this.
      return Ask(kRevengeQuestion, [self = RefTo(this)] { self->TakeRevenge(); });
    }
    // The time may have run out since the last update, before the button was disabled.
    if (SecondsLeft(*targetinfo) <= 0) return;
    OpenTarget(PlunderKeys::kRevenged);
  }

  Ref<rob_result_info> resultinfo;
  std::string NewKey;
  Ref<rob_target_info> targetinfo;
  // True once the button has its final text, either because the countdown ended or because revenge
  // was already taken.
  bool overTime = false;

 private:
  // Tests the states in order: a raid that was itself an act of revenge gets no button, one with a
  // revenge under way shows the countdown or its outcome, and the rest depend on the raid's age.
  void ShowDefence() {
    onUpdateTxt(Txt_PlunderDes, Replace(Message(kRaidedYou), "%name%", resultinfo->character_name));
    if (resultinfo->is_revenge >= 1) {
      onUpdateState_ShowOrHide(Con_BeRevenged, true);
      onUpdateTxt(Txt_BeRevenged, kTheyAvenged);
      onUpdateState_ShowOrHide(Btn_Revenged, false);
      return;
    }
    onUpdateState_ShowOrHide(Btn_Revenged, true);
    onUpdateState_ShowOrHide(Con_BeRevenged, false);
    if (resultinfo->have_revenge == 1) {
      // The target of a revenge carries the id of the raid it answers, which is how the two are
      // matched.
      targetinfo = DataStorage::Instance().my_rob_target_info_arr.Find(&rob_target_info::revenge_id, resultinfo->id);
      // A target that already has a result has been fought, and one that can't be found is treated
      // the same way.
      if (targetinfo && !UIFeaturePlunder::GetRobResultInfoByRobTargetInfoId(targetinfo->id)) {
        InitRevengeButton();
      } else {
        SetRevengeButton(Message(kAvenged), kWide, false);
        // Without this the next update would find targetinfo and could write a countdown over the
        // final text.
        overTime = true;
      }
      return;
    }
    const std::optional<DateTime> when = DateTime::TryParse(resultinfo->battle_start_time);
    // Whole days are compared, the fraction dropped: 5.9 days count as 5 and revenge is still
    // open, from 6 on it is too late. A time that can't be read counts as 0 days, so the button
    // stays enabled.
    const int days = when ? static_cast<int>((TimeManager::Now() - *when).TotalDays()) : 0;
    if (days > kRevengeDays) {
      SetRevengeButton(Message(kTooLate), kWide, false);
    } else {
      SetRevengeButton(Message(Messages::kRevenge), kNarrow, true);
    }
  }

  void SetRevengeButton(const std::string& text, Vec2 size, bool enabled) const {
    onUpdateName(Btn_Revenged, text);
    onUpdateSize(Btn_Revenged, size);
    onUpdateState(Btn_Revenged, enabled ? UIStateType::Enable : UIStateType::Disable);
  }

  void TakeRevenge() {
    const Ref<character_maze_info>& maze = DataStorage::Instance().my_character_maze_info;
    // 8 steps are enough, 7 are not. With no maze data the player gets the same notice as with too
    // few steps.
    if (maze && maze->maze_move >= kRevengeSteps) return OpenTarget(PlunderKeys::kRevenge);
    UIHub::LoadCheckDialog_Notify(UIFeatureCommon::GetItemName(kStepsItem) + Message(Messages::kNotEnoughOf), {});
  }

  // The key says which kind of revenge it is, kRevenge or kRevenged, and its value is the record's
  // id. Both values are stored before the target panel loads, and the records close so they aren't
  // left under it. The caller must have checked resultinfo.
  void OpenTarget(const char* key) const {
    TD::val.Set(PlunderKeys::kMode, kRevengeMode);
    TD::val.Set(key, resultinfo->id);
    UIHub::CloseUI(UIPanelType::PlunderRecord);
    UIHub::LoadUI(UIPanelType::PlunderedChara);
  }
};

// Shows a raid in two steps: the names, power and score come at once from the record handed over,
// and the rounds follow when the server's reply raises its event.
class UIBinderPlunderRecordDetail final : public ClosableBinder {
 public:
  enum Slot {
    Img_Star1 = 1,
    Img_Star2 = 2,
    Img_Star3 = 3,
    Txt_Score = 4,
    Img_MyDefensive = 5,
    Img_MyFight = 6,
    Txt_MyName = 7,
    Img_MyAvter = 8,
    Txt_MyLevel = 9,
    Txt_MyFightTitle = 10,
    Txt_MyFight = 11,
    Txt_OtherName = 12,
    Img_OtherAvter = 13,
    Txt_OtherLevel = 14,
    Txt_OtherFightTitle = 15,
    Txt_OtherFight = 16,
    Lst_RoundDetails = 17,
    Btn_MakeSure = 18,
    Img_MyVip = 19,
    Img_OtherVip = 20,
    Txt_Title = 21,
  };
  enum Event { Close1_PlunderRecordDetail = 1, Close_PlunderRecordDetail = 2 };

  void OnStart() override {
    // Where it covers the records' window whole, it dims the room no further.
    UIHub::DimOnceOverWindowUnder(insID);
    onUpdateTxt(Txt_Title, kDetailTitle);
    onUpdateTxt(Txt_MyFightTitle, Messages::kPower);
    onUpdateTxt(Txt_OtherFightTitle, Messages::kPower);
    onUpdateName(Btn_MakeSure, Messages::kConfirm);
    robresult = TD::obj.Take<rob_result_info>(kDetailKey);
    // Opened without a record, the panel shows just its fixed texts and asks the server for
    // nothing.
    if (!robresult) return;
    ShowStars(*this, robresult->star, {Img_Star1, Img_Star2, Img_Star3});
    initInfo();
    // The rounds of an earlier raid are dropped before the request, so the list is built from what
    // this reply brings.
    DataStorage::Instance().my_rob_battle_info_arr = {};
    Protocol_character::RobGetLogDetail(robresult->id);
  }

  void initInfo() {
    // The player is on the left whether raiding or raided; this flag decides which half of the
    // record fills that side.
    const bool attacker = robresult->character_id == MyId();
    // Fills one side of the window from the raider's fields or the target's. The two calls below
    // pass opposite flags, so each half of the record is used once.
    const auto side = [this](int name, int avatar, int level, int power, int vipSlot, bool raider) {
      const rob_result_info& r = *robresult;
      onUpdatePlayerTxt(name, raider ? r.character_name : r.target_name);
      onUpdateImg(avatar, raider ? r.character_avatar : r.target_avatar);
      onUpdateTxt(level, Message(Messages::kLevelWord) + ToText(raider ? r.character_level : r.target_level));
      onUpdateTxt(power, raider ? r.character_battle_power : r.target_battle_power);
      const int vip = raider ? r.character_vip : r.target_vip;
      if (vip > 0) onUpdateImg(vipSlot, UIFeatureCommon::getVipImgByVipLv(vip));
      // Hides the badge at level 0, where no image was set.
      onUpdateState_ShowOrHide(vipSlot, vip > 0);
    };
    side(Txt_MyName, Img_MyAvter, Txt_MyLevel, Txt_MyFight, Img_MyVip, attacker);
    side(Txt_OtherName, Img_OtherAvter, Txt_OtherLevel, Txt_OtherFight, Img_OtherVip, !attacker);
    onUpdateState_ShowOrHide(Img_MyDefensive, !attacker);
    onUpdateState_ShowOrHide(Img_MyFight, attacker);
    // The stars are the rounds won by the attacker, out of 3. With 2 stars the attacker reads 2:1
    // and the defender 1:2, the player's number first in both.
    const int won = robresult->star, lost = 3 - robresult->star;
    onUpdateTxt(Txt_Score, attacker ? ToText(won) + ":" + ToText(lost) : ToText(lost) + ":" + ToText(won));
  }

  // The event isn't tied to this panel's record, so the rounds are looked up by its rob_id. With
  // none found the list is empty and no placeholder is added.
  void UpdateRobBattleInfo() {
    if (!robresult) return;
    std::vector<Ref<rob_battle_info>> rows = UIFeaturePlunder::GetRobBattleInfoByRobId(robresult->rob_id);
    if (!rows.empty()) {
      // Rounds not fought show too, as the squads that stood ready for them.
      for (int row = static_cast<int>(rows.size()) + 1; row <= 3; ++row) {
        const auto placeholder = MakeRef<rob_battle_info>();
        // The ids are copied from the first round because the row's cell needs them to tell the
        // player's side and to find the record. With two rounds fought, one placeholder is added
        // as row 3, its squads left empty.
        placeholder->character_id = rows.front()->character_id;
        placeholder->target_id = rows.front()->target_id;
        placeholder->result_id = rows.front()->result_id;
        placeholder->row = row;
        rows.push_back(placeholder);
      }
    }
    onUpdateLst(Lst_RoundDetails, rows);
  }

  Ref<rob_result_info> robresult;
};

// Draws one round with the player's units on the left. What it shows comes from two sources: the
// round holds the squads that fought, while the record holds the results of all rows, the names
// and the squads set for defence.
class UIBinderItemPlunderRecordDetail final : public ItemBinder<Ref<rob_battle_info>> {
 public:
  enum Slot {
    Img_MyDefensive = 1,
    Img_MyFight = 2,
    Img_Win = 3,
    Img_Failed = 4,
    Lst_MyPets = 5,
    Lst_OtherPets = 6,
    Txt_MyFightGiveUp = 7,
    Txt_MyDefensiveGiveUp = 8,
    Txt_TimeOut = 9,
    Txt_RoundIndex = 10,
  };

  void Refresh() override {
    robBattle = data;
    if (!robBattle) return;
    onUpdateTxt(Txt_MyDefensiveGiveUp, Messages::kGiveUp);
    onUpdateTxt(Txt_MyFightGiveUp, Messages::kGiveUp);
    onUpdateTxt(Txt_TimeOut, kTimeOut);
    // The round's name is found by adding the row to the message id, so the messages for rounds 1
    // to 3 must follow kRound in order.
    onUpdateTxt(Txt_RoundIndex, MessageId{static_cast<int>(Messages::kRound) + robBattle->row});
    onUpdateState_ShowOrHide(Txt_TimeOut, false);
    const bool attacker = robBattle->character_id == MyId();
    // The cell may have shown the other side before, so both icons are set each time rather than
    // just the one that is needed.
    onUpdateState_ShowOrHide(Img_MyFight, attacker);
    onUpdateState_ShowOrHide(Img_MyDefensive, !attacker);
    // The player's side is always slot 5; the attack's give-up word stands on the attacking side.
    const int attackList = attacker ? Lst_MyPets : Lst_OtherPets;
    const int defenceList = attacker ? Lst_OtherPets : Lst_MyPets;
    const int attackGaveUp = attacker ? Txt_MyFightGiveUp : Txt_MyDefensiveGiveUp;
    // The defending side has no give-up state, so its words are hidden for good.
    onUpdateState_ShowOrHide(attacker ? Txt_MyDefensiveGiveUp : Txt_MyFightGiveUp, false);
    onUpdateState_ShowOrHide(defenceList, true);
    const int row = robBattle->row;
    const Ref<rob_result_info> record = UIFeaturePlunder::GetRobResultInfoByRobId(robBattle->result_id, attacker);
    // With no record, or a row that has no result field, the win and loss marks and the unit lists
    // are left as they were.
    if (!record || row < 1 || row > 3) return;
    const int result = ResultOf(*record, row);
    // Results are kept from the attacker's view: above 0 the attacker won. A defender wins with
    // any result below 1, time-outs and rounds given up included.
    onUpdateState_ShowOrHide(Img_Win, attacker ? result > 0 : result < 1);
    onUpdateState_ShowOrHide(Img_Failed, attacker ? result < 1 : result > 0);
    // Only the second and third rounds can be given up; the first is drawn as fought whatever its
    // result.
    const bool notFought = row >= 2 && result == kGivenUp;
    onUpdateState_ShowOrHide(attackList, !notFought);
    onUpdateState_ShowOrHide(attackGaveUp, notFought);
    if (notFought) {
      // No fight left any squad in the round itself, so the defenders come from the record, and
      // their remaining health is derived from the same squad text.
      const std::string& ready = DefendSquadOf(*record, row);
      onUpdateLst(defenceList,
                  UIFeaturePlunder::GetUnitResultLst(ready, UIFeaturePlunder::GetRobBattleDefendSquadHpLeftSrt(ready),
                                                     robBattle->target_id, record->target_name, record->target_avatar,
                                                     record->target_vip));
      return;
    }
    onUpdateState_ShowOrHide(Txt_TimeOut, row >= 2 && result == kTimedOut);
    // Both lists pair a squad with what was left of it after the fight. The raider's identity
    // comes wholly from the record, the defender's id from the round.
    onUpdateLst(attackList, UIFeaturePlunder::GetUnitResultLst(robBattle->attack_squad, robBattle->attack_squad_left,
                                                               record->character_id, record->character_name,
                                                               record->character_avatar, record->character_vip));
    onUpdateLst(defenceList, UIFeaturePlunder::GetUnitResultLst(robBattle->defend_squad, robBattle->defend_squad_left,
                                                                robBattle->target_id, record->target_name,
                                                                record->target_avatar, record->target_vip));
  }

  Ref<rob_battle_info> robBattle;
};

// Draws one unit of a squad, either a character or a pet. Characters show a name and a VIP badge,
// pets a star and an awakening icon, and whatever belongs to the other kind is hidden, as the cell
// may have held it before.
class UIBinderItemPetInfo_InPlunderDeatil final : public ItemBinder<PlunderUnitResult> {
 public:
  enum Slot {
    Img_Icon = 1,
    Img_Star = 2,
    Txt_LevelTitle = 3,
    Txt_Level = 4,
    Prog_Hp = 5,
    Img_VIP = 6,
    Img_Die = 7,
    Txt_Name = 8,
    Img_FrameQuality = 9,
    Img_Awaken = 10,
  };

  void Refresh() override {
    result = data;
    onUpdateImg(Img_Icon, result.avter);
    onUpdateTxt(Txt_LevelTitle, Messages::kLevelWord);
    onUpdateTxt(Txt_Level, result.Level);
    onUpdateState_ShowOrHide(Img_Star, !result.IsChara);
    onUpdateState_ShowOrHide(Txt_Name, result.IsChara);
    if (result.IsChara) {
      onUpdateState_ShowOrHide(Img_Awaken, false);
      // Asked by the unit's id and not read from the result, as it is a character's.
      const int vip = UIFeatureChara::IsVip(result.Unitid);
      if (vip > 0) onUpdateImg(Img_VIP, UIFeatureCommon::getVipImgByVipLv(vip));
      onUpdateState_ShowOrHide(Img_VIP, vip > 0);
      onUpdatePlayerTxt(Txt_Name, result.name);
    } else {
      onUpdateImg(Img_Star, UIFeatureCommon::GetStarIcon(result.Star));
      onUpdateState_ShowOrHide(Img_VIP, false);
      // An icon exists to be set only for an awakened pet; at 0 the slot is hidden.
      if (result.Awaken > 0) onUpdateImg(Img_Awaken, UIFeatureCommon::GetWakeUpStarIcon(result.Awaken));
      onUpdateState_ShowOrHide(Img_Awaken, result.Awaken > 0);
    }
    // Characters have no quality of their own here and get the frame of quality 1.
    onUpdateImg(Img_FrameQuality, UIFeatureCommon::GetQualityImg(result.IsChara ? 1 : result.Quality));
    // A unit with no health left shows the fallen mark in place of its bar, never both.
    const bool standing = result.hp_per > 0;
    onUpdateState_ShowOrHide(Img_Die, !standing);
    onUpdateState_ShowOrHide(Prog_Hp, standing);
    // Health is a fraction turned into whole hundredths, the rest dropped: 0.456 fills 45 of 100.
    // At 0.004 the bar is empty, yet the unit still counts as standing.
    if (standing) onUpdateProgress(Prog_Hp, static_cast<int>(result.hp_per * 100), 100);
  }

  PlunderUnitResult result;
};

}  // namespace

void RegisterPlunderRecord(UIHandler& handlers) {
  using Records = UIBinderPlunderRecord;
  using Record = UIBinderItemPlunderRecord;
  using Detail = UIBinderPlunderRecordDetail;
  handlers.Panel<Records>(UIPanelType::PlunderRecord)
      .OnClose(Records::Close_PlunderRecord)
      .OnClose(Records::Close1_PlunderRecord)
      .On(Records::SelectTabs_PlunderRecord, &Records::SelectTabs)
      .On(Records::Btn_Ranking_PlunderRecord, &Records::JumpToRank);
  handlers.Panel<Record>(UIPanelType::ItemPlunderRecord)
      .On(Record::ToDetail_ItemPlunderRecord, &Record::ToDetail)
      .On(Record::ToRevenge_ItemPlunderRecord, &Record::ToRevenge);
  // The detail panel alone waits for a server event here, and just for its success; the records
  // window uses a callback on its request.
  handlers.Panel<Detail>(UIPanelType::PlunderRecordDetail)
      .OnClose(Detail::Close1_PlunderRecordDetail)
      .OnClose(Detail::Close_PlunderRecordDetail)
      .OnSuccess(Events::ServerRobGetLogDetail, &Detail::UpdateRobBattleInfo);
  handlers.Panel<UIBinderItemPlunderRecordDetail>(UIPanelType::ItemPlunderRecordDetail);
  handlers.Panel<UIBinderItemPetInfo_InPlunderDeatil>(UIPanelType::ItemPetInfo_InPlunderDeatil);
}

}  // namespace tavu
