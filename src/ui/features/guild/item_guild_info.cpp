// ItemGuildInfo, one guild in the guild lists, the search result and the own guild's card.
#include <algorithm>
#include <vector>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/temp_data.h"
#include "engine/core/text.h"
#include "game/actors/audio/audio_manager.h"
#include "game/rules/campaign/world_boss_rules.h"
#include "game/rules/guild/guild_rules.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/guild/guild_keys.h"
#include "ui/framework/panel.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu {
namespace {

enum Slot {
  Text_name = 1,
  Img_Icon = 2,
  Txt_Notice = 3,
  Txt_Lv = 4,
  Text_ranknum = 5,
  Text_leaguer_num = 6,
  Text_active = 7,
  Btn_Apply = 8,
  Img_Num_bg = 9,
  Btn_SignSet = 10,
  Btn_NoticeSet = 11,
  Progress = 12,
  Txt_LeaderName = 13,
  Txt_GuildID = 14,
  Txt_GuildExperience = 15,
  Con_other = 16,
  Con_my = 17,
  Txt_Apply = 18,
  Txt_Notice_Title = 19,
  Text_money = 20,
  Img_ApplyingBg = 21,
  Txt_Applying = 22,
  Txt_Recruit_Info = 23,
  Txt_NoNotice = 24,
};
enum Event { Btn_apply = 1, Evt_SignSet = 2, Evt_NoticeSet = 3 };
constexpr MessageId kMembers{4710};
constexpr MessageId kActivity{4711};
constexpr MessageId kNumber{4712};
constexpr MessageId kLeader{4713};
constexpr MessageId kApplying{4714};
constexpr MessageId kApply{4715};
constexpr MessageId kNoticeTitle{4910};
constexpr MessageId kGuildFull{3170};
constexpr int kBadgedRanks = 3;
/// The refresh reads the next level's row up to this level, whatever the table's top.
constexpr int kRefreshedLevels = 8;

std::string Message(MessageId id) { return DataParserHelper::getMessage(id); }

// A cell keeps the guild it was started with. Three things change it later: a join reply redraws
// the apply button, news of the player's own guild refreshes the numbers, and SetGuildCellIcons
// swaps the picture.
class UIBinderItemGuildInfo final : public UIBinder {
 public:
  void OnStart(const AnyValue& value) override {
    onUpdateTxt(Txt_Apply, kApply);
    onUpdateTxt(Txt_Applying, kApplying);
    onUpdateTxt(Txt_Notice_Title, kNoticeTitle);
    bool mine = false;
    // A wrapped guild can ask for the own guild's card, while a bare one is drawn as any other
    // guild. If the value is neither, the cell stops after its fixed labels with a null `guild_`.
    if (const Ref<UI_guild_info> wrapped = value.Object<UI_guild_info>()) {
      guild_ = wrapped->info;
      mine = wrapped->use_con_my;
    } else {
      guild_ = value.Object<guild_info>();
    }
    if (!guild_) return;
    onUpdatePlayerTxt(Text_name, guild_->name);
    // An empty icon name leaves the picture that is already there.
    if (!guild_->icon.empty()) onUpdateImg(Img_Icon, guild_->icon);
    onUpdatePlayerTxt(Txt_Notice, guild_->notice);
    onUpdateState_ShowOrHide(Txt_NoNotice, guild_->notice.empty());
    ShowNumbers();
    ShowProgress(guild_->level < UIFeatureGuild::GetGuildConfigMaxLevel());
    // The two containers are switched just for the own card; other cells keep whatever the layout
    // shows.
    if (mine) {
      onUpdateState_ShowOrHide(Con_my, true);
      onUpdateState_ShowOrHide(Con_other, false);
    }
    onUpdatePlayerTxt(Txt_Recruit_Info, guild_->notice_extenal);
    GetGuildRank();
    InitBtn_Apply();
    LeaderPower();
  }

  // The rank is the guild's place in a list of ids in the temporary store. The third id has
  // position 2 and gets the picture for rank 3; the fourth gets the number 4. Without a list the
  // cell's rank display isn't touched.
  void GetGuildRank() {
    const Ref<std::vector<int>> order = TD::obj.Get<std::vector<int>>(kGuildOrderKey);
    if (!order || !guild_) return;
    onUpdateState_ShowOrHide(Img_Num_bg, true);
    const auto found = std::find(order->begin(), order->end(), guild_->id);
    // A guild missing from the list gets -1 and so shows 0. The test for `position >= 0` below
    // keeps it from being given a badge.
    const int position = found == order->end() ? -1 : static_cast<int>(found - order->begin());
    onUpdateTxt(Text_ranknum, position + 1);
    const bool badged = position >= 0 && position < kBadgedRanks;
    onUpdateState_ShowOrHide(Img_Num_bg, badged);
    onUpdateState_ShowOrHide(Text_ranknum, !badged);
    if (badged) onUpdateImg(Img_Num_bg, UIFeatureWorldBoss::GetRankImg(position + 1));
  }

  // Shows either the button or the "applying" mark, depending on whether the player's applications
  // hold this guild. It runs again after a join request succeeds, and that is what turns the
  // button into the mark.
  void InitBtn_Apply() {
    if (!guild_) return;
    const bool applied = static_cast<bool>(
        DataStorage::Instance().my_guild_application_info_arr.Find(&guild_application_info::guild_id, guild_->id));
    onUpdateState_ShowOrHide(Btn_Apply, !applied);
    onUpdateState_ShowOrHide(Img_ApplyingBg, applied);
  }

  // The buttons for icon and notice appear just for the guild's leader, and they are hidden
  // explicitly for everyone else.
  void LeaderPower() {
    const bool leader = guild_ && guild_->leader == DataManager::my_character_id();
    onUpdateState_ShowOrHide(Btn_SignSet, leader);
    onUpdateState_ShowOrHide(Btn_NoticeSet, leader);
  }

  void Apply() {
    if (!guild_) {
      LogError("====== tesmaran ===> you has not joined a guild yet!");
      return;
    }
    AudioManager& audio = AudioManager::Instance();
    // Judged by the numbers this cell holds: 29 of 30 sends the request, 30 of 30 shows the tip.
    // The button isn't changed here but by InitBtn_Apply after the reply.
    if (guild_->member_num < guild_->member_max) {
      Protocol_guild::GuildJoin(guild_->id);
      audio.PlayUISESkipDefCheckSuccess(UISound::kConfirm, true);
    } else {
      UIHudText_ValsChangeTip::Instance().Show(Message(kGuildFull));
      audio.PlayUISESkipDefCheckSuccess(UISound::kRefuse, false);
    }
  }

  // Changes the picture alone; the icon name in `guild_` stays as it was.
  void SetIcon(const std::string& icon) { onUpdateImg(Img_Icon, icon); }
  // Gives 0 for a cell without a guild.
  int GetGuildID() const { return guild_ ? guild_->id : 0; }

  void RefreshGuildInfo() {
    const Ref<guild_info>& mine = DataStorage::Instance().my_guild_info;
    // Each cell hears the event, including those of other guilds in a list. A cell goes on just if
    // it shows the player's guild and the store's record is of that same guild.
    if (!guild_ || !mine || guild_->id != DataManager::my_guild_id() || mine->id != guild_->id) return;
    // Takes the store's record in place of the one from the start, so later presses read the new
    // member numbers. Name, icon, notices and rank aren't redrawn here.
    guild_ = mine;
    ShowNumbers();
    // At level 8 the row of level 9 is still looked up; from level 9 on the bar is hidden without
    // a lookup. OnStart uses the configured top level instead.
    ShowProgress(guild_->level <= kRefreshedLevels);
  }

 private:
  // Expects a guild: both callers have checked `guild_` before.
  void ShowNumbers() {
    onUpdateTxt(Txt_Lv, Message(Messages::kLevel) + ToText(guild_->level));
    onUpdateTxt(Text_leaguer_num, Message(kMembers) + ToText(guild_->member_num) + "/" + ToText(guild_->member_max));
    onUpdateTxt(Text_active, Message(kActivity) + ToText(guild_->activity));
    onUpdateTxt(Text_money, Message(Messages::kFunds) + ToText(guild_->money));
    onUpdateTxt(Txt_GuildID, Message(kNumber) + ToText(guild_->id));
    onUpdateTxt(Txt_LeaderName, Message(kLeader) + guild_->leader_name);
  }

  /// Without the next level's row there is nothing to fill towards, so the bar is hidden.
  void ShowProgress(bool belowTop) {
    // The current activity is set against what the next level's row asks for: 300 at level 4, with
    // 500 in the row of level 5, gives "300/500". A row that is missing below the top counts like
    // the top itself.
    const Ref<guild_level_config> next =
        belowTop ? PrototypeStorage::Instance().dict_guild_level_config.Get(guild_->level + 1) : nullptr;
    onUpdateState_ShowOrHide(Progress, static_cast<bool>(next));
    if (!next) return;
    onUpdateProgress(Progress, guild_->activity, next->activity);
    onUpdateTxt(Txt_GuildExperience, ToText(guild_->activity) + "/" + ToText(next->activity));
  }

  Ref<guild_info> guild_;
};

}  // namespace

// Goes through the open cells because the same guild can be shown in more than one, such as a list
// and the own card.
void SetGuildCellIcons(int guild_id, const std::string& icon) {
  for (const auto& cell : UIHub::GetBinders<UIBinderItemGuildInfo>(UIPanelType::ItemGuildInfo)) {
    if (cell && cell->GetGuildID() == guild_id) cell->SetIcon(icon);
  }
}

// The two leader events open their panels without a check of their own; LeaderPower limits them by
// hiding the buttons.
void RegisterItemGuildInfo(UIHandler& handlers) {
  handlers.Panel<UIBinderItemGuildInfo>(UIPanelType::ItemGuildInfo)
      .On(Btn_apply, &UIBinderItemGuildInfo::Apply)
      .On(Evt_SignSet, [] { UIHub::LoadUI(UIPanelType::GuildLeader_EditIcon); })
      .On(Evt_NoticeSet, [] { UIHub::LoadUI(UIPanelType::GuildLeader_EditNotice); })
      .OnSuccess(Events::ServerGuildJoin, &UIBinderItemGuildInfo::InitBtn_Apply)
      .Listen(Events::StorageMyGuildInfo, &UIBinderItemGuildInfo::RefreshGuildInfo);
}

}  // namespace tavu
