// GuildInfo_TrainingAward, the awards that partners have earned: one is collected at a time, or two with a voucher, and
// its cell GuildInfo_ItemTrainingAward names who trained and what the award gives on the player's stage.
#include <string>
#include <vector>

#include "data/conditions/data_get_helper.h"
#include "data/conditions/data_parser_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/wire/item_ids.h"
#include "engine/core/text.h"
#include "game/actors/audio/audio_manager.h"
#include "game/rules/common/costs.h"
#include "game/rules/common/lookups.h"
#include "game/rules/guild/guild_rules.h"
#include "game/rules/guild/guild_train_rules.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/common/helpers/guild_resources.h"
#include "ui/features/guild/guild_keys.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

// Lets the player pick one award, or two with a ticket, and asks the server for them. The picks
// and the ticket switch live in UIFeatureGuild, as train_award_id and isUseTrainingTicket, and are
// shared by the panel and its cells. A cell's Toggle reports the pick and sets its own mark to fit
// the answer; the panel's Toggle switches the ticket and may clear the marks. Confirm sends the
// two ids, and success closes the panel, whose OnEnd brings back the training panel.
enum Slot {
  Lst_TrainingAwardList = 1,
  Btn_Confirm = 2,
  Btn_Cancel = 3,
  Txt_Desc = 4,
  Tgl_Ticket = 6,
  Txt_Tickets = 7,
  Img_TicketOn = 8,
  Con_TicketTip = 9,
  Txt_TicketTip = 10,
  Txt_Title = 11,
};
enum Event {
  Close_GuildInfo_TrainingAward = 1,
  Confirm_GuildInfo_TrainingAward = 2,
  Cancel_GuildInfo_TrainingAward = 3,
  Toggle_Ticket_GuildInfo_TrainingAward = 4,
  Add_Ticket_GuildInfo_TrainingAward = 5,
  Tips_GuildInfo_TrainingAward = 6,
};

using Messages::kConfirm;
constexpr MessageId kDesc{4936};
constexpr MessageId kTickets{3078};
constexpr MessageId kTicketTip{3077};
constexpr MessageId kTitle{13068};
constexpr MessageId kChooseTwo{3079};

std::string Message(MessageId id) { return DataParserHelper::getMessage(id); }

// Falls back to a fixed item id when the guild settings aren't loaded, so callers get an id either
// way.
int Ticket() {
  const Ref<guild_setting>& settings = PrototypeStorage::Instance().s_guild_setting;
  return settings ? settings->guild_train_award_ticket : kGuildTrainingTicket;
}

class UIBinderGuildInfo_ItemTrainingAward;

class UIBinderGuildInfo_TrainingAward final : public ClosableBinder {
 public:
  void OnStart() override {
    UIHub::DimOnceOverWindowUnder(insID);
    onUpdateTxt(Txt_Title, kTitle);
    onUpdateState_ShowOrHide(Con_TicketTip, false);
    onUpdateTxt(Txt_TicketTip, kTicketTip);
    // The picks outlive the panel, so they are reset on opening; otherwise ids chosen last time
    // could be sent although no cell shows a mark.
    UIFeatureGuild::ResetTrainingAwards();
    onUpdateToggle(Tgl_Ticket, false);
    onUpdateName(Btn_Cancel, Messages::kBack);
    onUpdateName(Btn_Confirm, kConfirm);
    onUpdateTxt(Txt_Desc, kDesc);
    onUpdateState_ShowOrHide(Img_TicketOn, false);
    // Has to come before the list is filled, because it is what loads awardlist.
    ReadTickets();
    onUpdateLst(Lst_TrainingAwardList, awardlist);
  }

  /// A running training hidden for this panel comes back.
  void OnEnd() override { UIHub::ShowPanel(UIPanelType::GuildInfo_Training); }

  void Confirm() {
    // Bound by reference, so the changes below write to the shared picks themselves.
    auto& [first, second] = UIFeatureGuild::train_award_id;
    // An id below 1 means an empty place. With both places empty there is nothing to ask for.
    if (first < 1 && second < 1) return;
    // Moves a lone second pick to the front: 0 and 7 become 7 and 0. This happens when the first
    // of two picks was taken back, and the check below then needs to look only at second.
    if (first == 0 && second > 0) {
      first = second;
      second = 0;
    }
    // Without the ticket one pick is enough. With it both places must be filled: 7 and 9 are sent,
    // while 7 and 0 bring up the warning, so a ticket isn't spent on a single award.
    if (!UIFeatureGuild::isUseTrainingTicket || second != 0) {
      AudioManager& audio = AudioManager::Instance();
      audio.Skip_Default_Button_Sound = true;
      Protocol_guild::GuildTrainGetAward(first, second);
      audio.PlayUISESkipDef(UISound::kCollect);
      return;
    }
    UIHub::LoadCheckDialog_Warning(Message(kChooseTwo), {{UIEnum_CheckDlgBtnType::Confirm, Message(kConfirm)}});
  }

  void ToResources() const { UIFeatureGuild::ShowGuildShopItemResources(Ticket()); }

  // Defined below the cell class, since it calls that class's Cells.
  void Toggle();

  void ShowTips(bool v) const { onUpdateState_ShowOrHide(Con_TicketTip, v); }

  // Something bought in the guild shop may be tickets, so the number and the toggle are read anew.
  // The light goes out if there is still no ticket or no award to use one on.
  void OnShopBuy() {
    ReadTickets();
    if (have_ticket == 0 || awardlist.empty()) onUpdateState_ShowOrHide(Img_TicketOn, false);
  }

  std::vector<Ref<guild_train_award_info>> awardlist;
  int have_ticket = 0;

 private:
  void ReadTickets() {
    awardlist = DataStorage::Instance().my_guild_train_award_info_arr.ToVector();
    have_ticket = DataGetHelper::GetConditionValue(Ticket());
    // The two placeholders take the tickets owned and the fixed price of one ticket.
    std::string text = Replace(Message(kTickets), "%num1%", ToText(have_ticket));
    onUpdateTxt(Txt_Tickets, Replace(text, "%num2%", "1"));
    // The ticket can be switched on only if the player has one and there is an award to collect.
    onUpdateState(Tgl_Ticket, have_ticket != 0 && !awardlist.empty() ? UIStateType::Enable : UIStateType::Disable);
  }
};

enum CellSlot {
  Img_Avator = 1,
  Img_Vip = 2,
  Txt_Level = 3,
  Txt_Name = 4,
  Txt_Career = 5,
  Txt_Experience = 6,
  Txt_Money = 7,
  Txt_CellTitle = 8,
  Txt_Rewards = 9,
  Tgl_Choose = 10,
};
enum CellEvent { Toggle_GuildInfo_ItemTrainingAward = 1 };

using Messages::kLevel;
using Messages::kTimes;
constexpr MessageId kTrainedBy{3025};
constexpr MessageId kTrainedIn{3024};
constexpr int kAwardGold = 3103, kAwardExperience = 3106;

/// An award: who trained, in what, and the gold and experience it gives on the player's stage.
class UIBinderGuildInfo_ItemTrainingAward final : public ItemBinder<Ref<guild_train_award_info>> {
 public:
  void Refresh() override {
    onUpdateTxt(Txt_Rewards, Messages::kRewardsLabel);
    if (!data) return;
    const guild_train_award_info& award = *data;
    const Ref<guild_member_info> trainee = UIFeatureGuild::GetGuildMember(award.character_id);
    // Hidden first, so that a cell drawn again for someone else doesn't keep the old badge; it is
    // shown again only for a trainee with is_vip above 0.
    onUpdateState_ShowOrHide(Img_Vip, false);
    // A trainee who has left the guild is named by nobody; the award still counts.
    const std::string name = trainee ? trainee->name : std::string();
    onUpdateTxt(Txt_CellTitle, Replace(Message(kTrainedBy), "%num%", name) + Message(kTrainedIn) +
                                   UIFeatureGuild::GetTrainType(award.train_id));
    if (trainee) {
      if (trainee->is_vip > 0) {
        onUpdateImg(Img_Vip, UIFeatureCommon::getVipImgByVipLv(trainee->is_vip));
        onUpdateState_ShowOrHide(Img_Vip, true);
      }
      onUpdateImg(Img_Avator, trainee->avatar);
      onUpdateTxt(Txt_Level, Message(kLevel) + ToText(trainee->raw_level % kLevelsPerRebirth));
      onUpdatePlayerTxt(Txt_Name, trainee->name);
      onUpdateTxt(Txt_Career, UIFeatureCommon::GetCareer(trainee->career));
    }
    // Only the first entry of each kind counts, and later ones with the same id are passed over.
    // The flags tell an entry with the number 0 from no entry at all: the first shows 0, the
    // second hides the text.
    int gold = 0, experience = 0;
    bool hasGold = false, hasExperience = false;
    for (const id_and_num& entry : DataParserHelper::getIdAndNumsFromString(award.friend_loot)) {
      if (entry.id == kAwardGold && !hasGold) {
        hasGold = true;
        gold = entry.num;
      }
      if (entry.id == kAwardExperience && !hasExperience) {
        hasExperience = true;
        experience = entry.num;
      }
    }
    if (hasGold) {
      // The award's number is multiplied by the player's own value for that id, so 50 with a value
      // of 200 shows 10000. Experience is worked out the same way below.
      onUpdateTxt(Txt_Money, Message(kTimes) + ToText(gold * DataGetHelper::GetConditionValue(kAwardGold)));
    } else {
      onUpdateState_ShowOrHide(Txt_Money, false);
    }
    if (hasExperience) {
      onUpdateTxt(Txt_Experience,
                  Message(kTimes) + ToText(experience * DataGetHelper::GetConditionValue(kAwardExperience)));
    } else {
      onUpdateState_ShowOrHide(Txt_Experience, false);
    }
  }

  void Toggle(bool isSelect) {
    if (!data) return;
    // Without the ticket only one award may be marked, so every cell is cleared first, this one
    // included; its mark comes back below if the pick is accepted.
    if (!UIFeatureGuild::isUseTrainingTicket && isSelect) {
      for (const auto& cell : Cells()) cell->ToggleForce(false);
    }
    // The mark follows the answer of ChooseTrainingAward: an accepted change is shown, and a
    // refused pick is switched off again, so the player never sees a mark that doesn't count.
    if (UIFeatureGuild::ChooseTrainingAward(data->id, isSelect)) {
      ToggleForce(isSelect);
    } else if (isSelect) {
      ToggleForce(false);
    }
  }

  // Changes just the picture of the toggle. The shared picks are left alone, which lets other code
  // clear marks without reporting each one.
  void ToggleForce(bool isSelect) const { onUpdateToggle(Tgl_Choose, isSelect); }

  // Collects the award cells that are present and drops empty entries, so callers can use each one
  // without a check.
  static std::vector<Ref<UIBinderGuildInfo_ItemTrainingAward>> Cells() {
    std::vector<Ref<UIBinderGuildInfo_ItemTrainingAward>> cells;
    for (const auto& cell :
         UIHub::GetBinders<UIBinderGuildInfo_ItemTrainingAward>(UIPanelType::GuildInfo_ItemTrainingAward)) {
      if (cell) cells.push_back(cell);
    }
    return cells;
  }
};

// Switches the ticket and lights its picture to match. If that cleared the picks, the marks on the
// cells have to go as well, or they would show awards that Confirm no longer sends.
void UIBinderGuildInfo_TrainingAward::Toggle() {
  const bool cleared = UIFeatureGuild::ToggleTrainingTicket();
  onUpdateState_ShowOrHide(Img_TicketOn, UIFeatureGuild::isUseTrainingTicket);
  if (!cleared) return;
  for (const auto& cell : UIBinderGuildInfo_ItemTrainingAward::Cells()) cell->ToggleForce(false);
}

}  // namespace

void RegisterGuildTrainingAward(UIHandler& handlers) {
  using Main = UIBinderGuildInfo_TrainingAward;
  handlers.Panel<Main>(UIPanelType::GuildInfo_TrainingAward)
      .OnClose(Close_GuildInfo_TrainingAward)
      .On(Confirm_GuildInfo_TrainingAward, &Main::Confirm)
      .OnClose(Cancel_GuildInfo_TrainingAward)
      .On(Toggle_Ticket_GuildInfo_TrainingAward, &Main::Toggle)
      .On(Add_Ticket_GuildInfo_TrainingAward, &Main::ToResources)
      .On(Tips_GuildInfo_TrainingAward,
          [](Main& panel, Btn_EvtTyp type) {
            // The tip stays up only while the button is held. Sliding off the button counts as
            // letting go; without that case the tip would stay open.
            if (type == Btn_EvtTyp::Pressed_MouseDown) panel.ShowTips(true);
            if (type == Btn_EvtTyp::Pressed_MouseUp || type == Btn_EvtTyp::Pressed_MouseOutSide) panel.ShowTips(false);
          })
      .OnSuccess(Events::ServerGuildTrainGetAward, [] { UIHub::CloseUI(UIPanelType::GuildInfo_TrainingAward); })
      .OnSuccess(Events::ServerGuildShopBuy, &Main::OnShopBuy);
  using Cell = UIBinderGuildInfo_ItemTrainingAward;
  handlers.Panel<Cell>(UIPanelType::GuildInfo_ItemTrainingAward).On(Toggle_GuildInfo_ItemTrainingAward, &Cell::Toggle);
}

}  // namespace tavu
