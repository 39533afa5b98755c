// GuildFn_PrayMain, the guild's prayer: the day's bar with its four chests, the kinds of prayer and the counts left,
// with GuildPray_Help, GuildPray_Log, the kind cell ItemGuildPray_Type and the log line ItemGuildPray_LogDetail.
#include <string>
#include <vector>

#include "data/conditions/data_get_helper.h"
#include "data/conditions/data_parser_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/temp_data.h"
#include "data/wire/task_type.h"
#include "engine/core/text.h"
#include "game/actors/audio/audio_manager.h"
#include "game/rules/guild/guild_pray_rules.h"
#include "game/rules/guild/guild_rules.h"
#include "net/protocol_manager.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/common/helpers/guild_resources.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/features/guild/guild_keys.h"
#include "ui/framework/panel.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu {
namespace {

// Shows the guild's prayer progress for the day, opens its chests, sends prayers and lists the
// log. Fill redraws the main panel from the data stores when it opens and after each successful
// prayer or task reply: first the bar, then the counts and the kinds, then the chests, which are
// judged against the bar. The number of prayers left reaches the kind cells through shared
// temporary data, where a zero disables their button. The log panel asks the server for its lines,
// while the help panel writes fixed messages only.
enum Slot {
  Progress_Pray = 1,
  Chest_Closed = 2,  // 2 to 5, a chest each; so the others.
  Chest_Ready = 6,
  Txt_Speed_Num = 10,
  Txt_Surplus_Num = 11,
  Lst_GuildPrayType = 12,
  Chest_Opened = 13,
  Btn_Log = 17,
  Btn_Close = 18,
  Txt_Desc1 = 19,
  Txt_Desc2 = 20,
  Txt_Desc3 = 21,
  Txt_Desc4 = 22,
  Txt_Ticket_Num = 23,
  Txt_Tickets_Held = 24,
  Img_CanOpen = 25,
  Fx_Open = 29,
  Txt_Title = 33,
  Txt_ChestAt = 34,  // 34 to 37: the progress that opens each chest.
};
enum Event {
  Chest_GuildPrey = 1,
  Help_GuildPrey = 2,
  Log_GuildPrey = 3,
  Close_GuildPrey = 4,
  Add_Ticket_GuildPrey = 5
};

// Each run of chest slots is reached as its first slot plus k, so this number cannot grow without
// renumbering the slots: a fifth closed chest would be slot 6, which is already Chest_Ready.
constexpr int kChests = 4;
constexpr int kFullBar = 100;
constexpr MessageId kTitle{13062};
constexpr MessageId kLogLabel{4927};
constexpr int kDescriptions = 4928;  // 4928 to 4931.
constexpr MessageId kProgress{4888};
constexpr MessageId kNoPrayerYet{4889};
constexpr MessageId kPrayersLeft{4890};
constexpr MessageId kTicketPrayersLeft{3073};
constexpr MessageId kTicketsHeld{3080};
constexpr MessageId kNoPrayerLeft{3081};
constexpr std::string_view kPrayersLeftKey = "Surplus_ItemGuildPray_Type";

std::string Message(MessageId id) { return DataParserHelper::getMessage(id); }

void Tip(MessageId id) { UIHudText_ValsChangeTip::Instance().Show(Message(id), 640, 3000); }

class UIBinderItemGuildPray_Type;

class UIBinderGuildFn_PrayMain final : public ClosableBinder {
 public:
  void OnStart() override {
    UIHub::DimOnceOverWindowUnder(insID);
    Fill();
  }

  /// The whole panel from the stores, as it opens and after each prayer or chest.
  void Fill() {
    onUpdateTxt(Txt_Title, kTitle);
    onUpdateName(Btn_Log, kLogLabel);
    onUpdateName(Btn_Close, Messages::kBack);
    for (int i = 0; i < 4; ++i) onUpdateTxt(Txt_Desc1 + i, Message(MessageId{kDescriptions + i}));
    // Without a daily row the progress counts as 0, and a message takes the place of the figure.
    if (const Ref<guild_daily_info>& daily = DataStorage::Instance().my_guild_daily_info) {
      SetProgressbar(daily->pray_progress);
      onUpdateTxt(Txt_Surplus_Num, Message(kProgress) + ToText(daily->pray_progress));
    } else {
      SetProgressbar(0);
      onUpdateTxt(Txt_Surplus_Num, kNoPrayerYet);
    }
    // The order from here matters: RefreshNum hands _pray to the list, and InitChest compares the
    // chests with the progress set above.
    _pray = PrototypeStorage::Instance().dict_guild_pray_config.ToVector();
    RefreshNum();
    InitChest();
  }

  // Sets ticket_ before RefreshTicketsCount, which looks up the amount held by it; ShowResource
  // uses the same value later. With 1 daily prayer and 2 ticket prayers left the cells are given
  // 3, so a kind is disabled only when both counts together come to 0.
  void RefreshNum() {
    const UIFeatureGuild::PrayCounts counts = UIFeatureGuild::GetPrayCounts();
    ticket_ = counts.ticket;
    RefreshTicketsCount();
    onUpdateTxt(Txt_Ticket_Num,
                Message(kTicketPrayersLeft) + ToText(counts.ticketLeft) + "/" + ToText(counts.ticketMax));
    onUpdateTxt(Txt_Speed_Num, Message(kPrayersLeft) + ToText(counts.dailyLeft) + "/" + ToText(counts.dailyMax));
    // The cells read it as they fill, so it goes first.
    TD::val.Set(kPrayersLeftKey, counts.dailyLeft + counts.ticketLeft);
    onUpdateLst(Lst_GuildPrayType, _pray);
  }

  // Also bound by itself to an item purchase, after which only the tickets held are redrawn. It
  // relies on the ticket_ kept from the last RefreshNum.
  void RefreshTicketsCount() {
    onUpdateTxt(Txt_Tickets_Held, Message(kTicketsHeld) + ToText(DataGetHelper::GetConditionValue(ticket_)));
  }

  // Sets all the chests to closed, raises those reached to ready, then turns those already taken
  // to opened, so each step overrides the one before. With fewer than four tasks the remaining
  // chests stay closed with an empty label.
  void InitChest() {
    taskList = UIFeatureGuild::GetPrayChests();
    for (int k = 0; k < kChests; ++k) {
      onUpdateState_ShowOrHide(Chest_Closed + k, true);
      onUpdateState_ShowOrHide(Chest_Ready + k, false);
      onUpdateState_ShowOrHide(Chest_Opened + k, false);
      onUpdateState_ShowOrHide(Img_CanOpen + k, false);
    }
    const int shown = std::min<int>(kChests, static_cast<int>(taskList.size()));
    for (int k = 0; k < kChests; ++k) onUpdateTxt(Txt_ChestAt + k, k < shown ? ToText(taskList[k]->condition_num) : "");
    // The loop ends at the first chest not reached, so it relies on the tasks rising by
    // condition_num. With thresholds of 20, 50, 80 and 100 and a progress of 60, the first two
    // chests become ready.
    for (int k = 0; k < shown && progressbar_ >= taskList[k]->condition_num; ++k) {
      onUpdateState_ShowOrHide(Chest_Ready + k, true);
      onUpdateState_ShowOrHide(Chest_Closed + k, false);
      onUpdateState_ShowOrHide(Img_CanOpen + k, true);
    }
    for (int k = 0; k < shown; ++k) {
      // A task that has a row in the store counts as opened, whatever the bar says.
      if (!DataStorage::Instance().my_task_info_arr.Find(&task_info::task_id, taskList[k]->id)) continue;
      onUpdateState_ShowOrHide(Chest_Ready + k, false);
      onUpdateState_ShowOrHide(Chest_Closed + k, false);
      onUpdateState_ShowOrHide(Chest_Opened + k, true);
      onUpdateState_ShowOrHide(Img_CanOpen + k, false);
    }
  }

  /// The server decides whether the chest may open; its looks say which may.
  void SelectBtn(int idx) {
    // taskList is empty until InitChest has run and may hold fewer than four tasks, so the index
    // is tested against both limits.
    if (idx < 0 || idx >= kChests || idx >= static_cast<int>(taskList.size())) return;
    Protocol_activity::CompleteTask(taskList[idx]->id, ENUM_TASK_TYPE_GUILD_PRAY_PROGRESS);
    // The effect starts with the press and does not wait for the reply. A successful reply runs
    // Fill, which redraws the chests and leaves the effect slots alone.
    onUpdateState_ShowOrHide(Fx_Open + idx, true);
    onPlayEfx(Fx_Open + idx);
  }

  void ShowResource();

  std::vector<Ref<task_config>> taskList;

 private:
  void SetProgressbar(int value) {
    progressbar_ = value;
    onUpdateProgress(Progress_Pray, value, kFullBar);
  }

  // The progress last drawn, kept because InitChest compares it with the threshold of each chest.
  int progressbar_ = 0;
  int ticket_ = 0;
  std::vector<Ref<guild_pray_config>> _pray;
};

enum TypeSlot {
  Txt_Speed_add = 3,
  Txt_Active_add = 4,
  Txt_Money_add = 5,
  Txt_Contribution_add = 6,
  Img_Money = 7,
  Txt_Money = 8,
  Btn_Pray = 9,
  Img_Tech = 10,
  Txt_Tech = 11,
  Con_type_1 = 12,  // 12 to 14, a kind each.
  Efx_Type1 = 15,   // 15 to 17.
};
enum TypeEvent { Pray_ItemGuildPray_Type = 1 };

constexpr int kPrayKinds = 3;
constexpr MessageId kPrayCaption{212501};  // 4856 names the service in the guild's menu.
constexpr MessageId kSpeedAdd{4883};
constexpr MessageId kActiveAdd{4884};
constexpr MessageId kContributionAdd{4886};
// Indexed by the kind's id minus 1, so it needs one entry for each of the kPrayKinds. Kinds 2 and
// 3 share an icon.
constexpr const char* kMoneyIcons[] = {"Icon_Curreny_Coin01", "Icon_Curreny_Diam02", "Icon_Curreny_Diam02"};
constexpr int kPraySound = 910012;

std::string WithNumber(MessageId id, int num) { return Replace(Message(id), "%num%", ToText(num)); }

/// One kind of prayer: what it brings, its price and the button, disabled once no prayer is left today.
class UIBinderItemGuildPray_Type final : public ItemBinder<Ref<guild_pray_config>> {
 public:
  void Refresh() override {
    onUpdateName(Btn_Pray, kPrayCaption);
    if (!data) return;
    const guild_pray_config& row = *data;
    const auto& cost = DataParserHelper::getIdAndNumsFromString(row.cost);
    // Only a price with exactly one entry is taken. Otherwise money_type and money_num stay as
    // they were, which is 1 and 1000 at first.
    if (cost.size() == 1) {
      money_type = cost.front().id;
      money_num = cost.front().num;
    }
    // Id 2 shows slot 13 and hides 12 and 14. An id outside 1 to 3 hides all three, and the test
    // on the next line keeps it from reading past the ends of kMoneyIcons.
    for (int kind = 1; kind <= kPrayKinds; ++kind) onUpdateState_ShowOrHide(Con_type_1 + kind - 1, row.id == kind);
    if (row.id >= 1 && row.id <= kPrayKinds) onUpdateImg(Img_Money, kMoneyIcons[row.id - 1]);
    onUpdateTxt(Txt_Speed_add, WithNumber(kSpeedAdd, row.pray_prgress));
    onUpdateTxt(Txt_Active_add, WithNumber(kActiveAdd, row.activity));
    onUpdateTxt(Txt_Money_add, WithNumber(Messages::kGuildFundsGained, row.guild_money));
    const int bonus = UIFeatureGuild::GetMyGuildTech(GUILD_TECH_PRAY_CONTRIBUTION);
    // A bonus of 5 reads "+5%". Below 1 the text is not written and the image is hidden.
    if (bonus >= 1) onUpdateTxt(Txt_Tech, "+" + ToText(bonus) + "%");
    onUpdateState_ShowOrHide(Img_Tech, bonus >= 1);
    onUpdateTxt(Txt_Contribution_add, WithNumber(kContributionAdd, row.contribution));
    onUpdateTxt(Txt_Money, money_num);
    // A missing key leaves the button enabled; only a stored 0 disables it.
    const bool none = TD::val.Contains(kPrayersLeftKey) && TD::val.Get<int>(kPrayersLeftKey) == 0;
    onUpdateState(Btn_Pray, none ? UIStateType::Disable : UIStateType::Enable);
  }

  // Tests the price first and then whether a prayer is left, and sends only when both pass. Either
  // refusal plays the refusing sound. The new counts and the bar come from Fill on the successful
  // reply, while the callback adds the effect of this kind.
  void Pray() {
    AudioManager& audio = AudioManager::Instance();
    audio.Skip_Default_Button_Sound = true;
    if (!data) return;
    if (!UIFeatureCommon::CheckCostMoneyEnough(money_type, money_num, true)) {
      audio.PlayUISESkipDef(UISound::kRefuse);
      return;
    }
    if (!UIFeatureGuild::CheckCanUseTicketPray()) {
      audio.PlayUISESkipDef(UISound::kRefuse);
      return Tip(kNoPrayerLeft);
    }
    Protocol_guild::GuildPray(data->id);
    ProtocolManager::SetHttpCallback(this, &UIBinderItemGuildPray_Type::GuildPrayCallBack);
    audio.PlayUISESkipDef(kPraySound);
  }

  void GuildPrayCallBack() {
    // The effect slots cover kinds 1 to 3 only: kind 2 plays slot 16, and any other id would fall
    // outside 15 to 17.
    if (!data || data->id < 1 || data->id > kPrayKinds) return;
    onPlayEfx(Efx_Type1 + data->id - 1);
  }

  void OnFakeEnd() {
    for (int kind = 0; kind < kPrayKinds; ++kind) onUpdateState_ShowOrHide(Efx_Type1 + kind, false);
  }

  int money_type = 1;
  int money_num = 1000;
};

// Defined after the cell class because calling OnFakeEnd needs its complete type. Besides showing
// the resources for the current ticket, it hides the prayer effects on every cell found.
void UIBinderGuildFn_PrayMain::ShowResource() {
  UIFeatureGuild::ShowGuildShopItemResources(ticket_);
  for (const auto& cell : UIHub::GetBinders<UIBinderItemGuildPray_Type>(UIPanelType::ItemGuildPray_Type)) {
    if (cell) cell->OnFakeEnd();
  }
}

enum HelpSlot { Txt_Detail = 1, Txt_Box1 = 2, Txt_AwardTitle = 6, Txt_HelpTitle = 7 };
enum HelpEvent { Close_GuildPray = 1 };
constexpr MessageId kHelpDetail{8001};
constexpr int kHelpChests = 8002;  // 8002 to 8005.
constexpr MessageId kHelpAwardTitle{4932};
constexpr MessageId kHelpTitle{13063};

class UIBinderGuildPray_Help final : public ClosableBinder {
 public:
  void OnStart() override {
    UIHub::DimOnceOverWindowUnder(insID);
    onUpdateTxt(Txt_Detail, kHelpDetail);
    // Messages 8002 to 8005 go to slots 2 to 5. Txt_AwardTitle is slot 6, so a higher kChests
    // would write into it.
    for (int k = 0; k < kChests; ++k) onUpdateTxt(Txt_Box1 + k, Message(MessageId{kHelpChests + k}));
    onUpdateTxt(Txt_AwardTitle, kHelpAwardTitle);
    onUpdateTxt(Txt_HelpTitle, kHelpTitle);
  }
};

enum LogSlot { Txt_LogTitle = 1, Lst_GuildMemberPrayDetail = 2, Btn_Back = 3 };
enum LogEvent { Close_GuildPray_Log = 1, Back_GuildPray_Log = 2 };
constexpr MessageId kLogTitle{13064};

class UIBinderGuildPray_Log final : public ClosableBinder {
 public:
  // Asks for the log each time the panel opens; InitPray fills the list when the successful reply
  // arrives.
  void OnStart() override {
    UIHub::DimOnceOverWindowUnder(insID);
    onUpdateTxt(Txt_LogTitle, kLogTitle);
    onUpdateName(Btn_Back, Messages::kBack);
    Protocol_guild::GuildPrayLog();
  }

  void InitPray() { onUpdateLst(Lst_GuildMemberPrayDetail, DataStorage::Instance().my_guild_pray_daily_log_info_arr); }
};

enum LineSlot { Txt_PrayDeatail = 1 };
constexpr MessageId kLogLine{4887};

/// Who prayed which kind, and when.
class UIBinderItemGuildPray_LogDetail final : public ItemBinder<Ref<guild_pray_daily_log_info>> {
 public:
  void Refresh() override {
    if (!data) return;
    // Cleared first so that a cell used again for another line does not keep the earlier name.
    // Someone who is not in the member store is shown without a name.
    charaName.clear();
    for (const Ref<guild_member_info>& member : DataStorage::Instance().my_guild_member_info_arr) {
      if (member->character_id == data->character_id) charaName = member->name;
    }
    std::string time;
    // A time that cannot be parsed leaves its place in the line empty, and the line is still
    // shown. Five past nine is written 09:05.
    if (const std::optional<DateTime> at = DateTime::TryParse(data->event_time)) {
      time = FormatText("{0:d2}:{1:d2}", at->Hour(), at->Minute());
    }
    std::string line = Replace(Message(kLogLine), "%time%", time);
    line = Replace(line, "%name%", charaName);
    onUpdateTxt(Txt_PrayDeatail, Replace(line, "%type%", UIFeatureGuild::GetPrayType(data->pray_type)));
  }

  std::string charaName;
};

}  // namespace

// Matches each reply to the smallest redraw it needs: a prayer or a finished task runs the whole
// Fill, a guild shop purchase only the counts and kinds, and an item purchase only the tickets
// held. The log panel has two events that close it.
void RegisterGuildPray(UIHandler& handlers) {
  using Main = UIBinderGuildFn_PrayMain;
  handlers.Panel<Main>(UIPanelType::GuildFn_PrayMain)
      .On(Chest_GuildPrey, &Main::SelectBtn)
      .On(Help_GuildPrey, [] { UIHub::LoadUI(UIPanelType::GuildPray_Help); })
      .On(Log_GuildPrey, [] { UIHub::LoadUI(UIPanelType::GuildPray_Log); })
      .OnClose(Close_GuildPrey)
      .On(Add_Ticket_GuildPrey, &Main::ShowResource)
      .OnSuccess(Events::ServerGuildPray, &Main::Fill)
      .OnSuccess(Events::ServerCompleteTask, &Main::Fill)
      .OnSuccess(Events::ServerGuildShopBuy, &Main::RefreshNum)
      .OnSuccess(Events::ServerItemBuy, &Main::RefreshTicketsCount);
  handlers.Panel<UIBinderGuildPray_Help>(UIPanelType::GuildPray_Help).OnClose(Close_GuildPray);
  handlers.Panel<UIBinderGuildPray_Log>(UIPanelType::GuildPray_Log)
      .OnClose(Close_GuildPray_Log)
      .OnClose(Back_GuildPray_Log)
      .OnSuccess(Events::ServerGuildPrayLog, &UIBinderGuildPray_Log::InitPray);
  handlers.Panel<UIBinderItemGuildPray_Type>(UIPanelType::ItemGuildPray_Type)
      .On(Pray_ItemGuildPray_Type, &UIBinderItemGuildPray_Type::Pray);
  handlers.Panel<UIBinderItemGuildPray_LogDetail>(UIPanelType::ItemGuildPray_LogDetail);
}

}  // namespace tavu
