// GuildFn_ScienceMain, the guild's research: the guild's funds and level over a cell per tech, and its cell
// ItemGuildScienceDetail, which shows the step a leader or co-leader may take next and asks the server for it.
#include <string>
#include <vector>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "engine/core/text.h"
#include "game/actors/audio/audio_manager.h"
#include "game/rules/guild/guild_rules.h"
#include "game/rules/guild/guild_science_rules.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/common/root/markers.h"
#include "ui/features/guild/guild_keys.h"
#include "ui/framework/panel.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu {
namespace {

// Shows the guild's techs and turns a press on one into a request to the server. The panel asks
// for the tech list as it opens, and the answer, like that to an unlock or an upgrade, leads to
// RefreshScience, which reads DataStorage and hands the ordered rows to the list. A cell draws its
// row by the tech's state and offers one step to a player of co-leader's place or above. A press
// goes through Step, which sends the request and leaves the row as it is.
enum Slot {
  Txt_money = 1,
  Txt_level = 2,
  Lst_GuildScienceDetail = 3,
  Btn_Close = 4,
  Txt_moneyTitle = 5,
  Txt_Title = 6
};
enum Event { Close_GuildScience = 1 };

constexpr MessageId kGuildLevel{4878};
constexpr MessageId kTitle{13065};

class UIBinderGuildFn_ScienceMain final : public ClosableBinder {
 public:
  void OnStart() override {
    UIHub::DimOnceOverWindowUnder(insID);
    onUpdateTxt(Txt_Title, kTitle);
    onUpdateTxt(Txt_moneyTitle, Messages::kFunds);
    onUpdateName(Btn_Close, Messages::kBack);
    Protocol_guild::GuildTechGetList();
  }

  // Runs on the answer to the list, an unlock or an upgrade. With no guild in storage the two
  // texts stay as they were, while the list is still rebuilt.
  void RefreshScience() {
    const Ref<guild_info>& guild = DataStorage::Instance().my_guild_info;
    if (guild) {
      onUpdateTxt(Txt_money, guild->money);
      onUpdateTxt(Txt_level, DataParserHelper::getMessage(kGuildLevel) + ToText(guild->level));
    }
    // The old list goes in with the new rows so that OrderScience can keep the places; it is empty
    // on the first call.
    _mysciencelist = UIFeatureGuild::OrderScience(UIFeatureGuild::GetMyGuildScience(), _mysciencelist);
    onUpdateLst(Lst_GuildScienceDetail, _mysciencelist);
  }

 private:
  /// The rows as shown, whose places hold while the panel is open.
  std::vector<MyGduildScienceSKill> _mysciencelist;
};

enum CellSlot {
  Image_science_icon = 1,
  Text_science_level = 2,
  Text_science_name = 3,
  Text_science_award = 4,
  Text_science_next = 5,
  Txt_Money = 6,
  Btn_Upgrade = 9,
  Btn_GuildLock = 10,
  Img_Top = 11,
  Txt_Lock = 12,
  Txt_Top = 13,
  Txt_Limit = 14,
  Btn_Vector = 15,
  Image_Limit = 16,
  Txt_Limit_Upgrade = 17,
  Img_UpNew = 18,
  Img_LearnedNew = 19,
  Fx_UI_SkillLevelUp = 20,
};
enum CellEvent { Btn_Upgrade_Evt = 1, Btn_GuildLock_Evt = 2 };

using Messages::kLevel;
constexpr MessageId kAtTop{4934};
constexpr MessageId kNeedsGuildLevel{3041};
constexpr MessageId kNoFunds{4383};
constexpr int kOperationTip = 55;  // TIPS_GUILD_TECH_OPERATION
constexpr int kUnlockTip = 56;     // TIPS_GUILD_TECH_UNLOCK

/// A tech: its level and effect, and the one step the player's place and the guild's level allow.
class UIBinderItemGuildScienceDetail final : public ItemBinder<MyGduildScienceSKill> {
 public:
  void Refresh() override {
    onUpdateName(Btn_GuildLock, Messages::kUnlock);
    onUpdateName(Btn_Upgrade, Messages::kUpgrade);
    onUpdateTxt(Txt_Top, kAtTop);
    onUpdateTxt(Txt_Lock, Messages::kLocked);
    onUpdateTxt(Txt_Limit_Upgrade, Messages::kUpgrade);
    // A reference, not a copy: the proto_config_id written below must stay in data, where OnEnd
    // reads it to mark the tip as read.
    MyGduildScienceSKill& tech = data;
    onUpdateImg(Image_science_icon, tech.skill_icon_name);
    // A tech not yet unlocked reads level 0, whatever its row holds: with skill_level 1 and
    // CAN_UNLOCK the text ends in 0, with CAN_UPGRADE in 1.
    const bool learnt = tech.state != Guild_Tech_State::CAN_UNLOCK && tech.state != Guild_Tech_State::CANT_UNLOCK;
    onUpdateTxt(Text_science_level, DataParserHelper::getMessage(kLevel) + ToText(learnt ? tech.skill_level : 0));
    onUpdateTxt(Text_science_name, tech.skill_name);
    onUpdateTxt(Text_science_award, tech.text_effect);
    onUpdateTxt(Text_science_next, tech.text_next_condition);
    if (const Ref<guild_tech_config> shown = UIFeatureGuild::GetTechLevel(tech.skill_id, tech.skill_level)) {
      tech.proto_config_id = shown->id;
    }
    LearnedNewKey = "56_" + ToText(tech.proto_config_id);
    // Empty stands for no step on offer. The cell may be drawn again for a tech in another state,
    // so the key of the last drawing must not remain; OnEnd tests for it.
    UpNewKey.clear();
    onUpdateState_ShowOrHide(Img_UpNew, false);
    onUpdateState_ShowOrHide(Img_LearnedNew, false);
    const bool mayAct = UIFeatureGuild::MyPlace() >= COLEADER;
    switch (tech.state) {
      case Guild_Tech_State::CAN_UNLOCK:
        if (mayAct) {
          Show({Btn_Vector, Btn_GuildLock}, {Txt_Lock, Image_Limit, Btn_Upgrade, Img_Top});
          onUpdateTxt(Txt_Money, tech.skill_cost);
          UpNewKeyParam = tech.proto_config_id;
          UpNewKey = "55_" + ToText(UpNewKeyParam);
        } else {
          Show({Txt_Lock}, {Btn_Vector, Image_Limit});
        }
        break;
      case Guild_Tech_State::CAN_UPGRADE:
        if (mayAct) {
          Show({Btn_Vector, Btn_Upgrade}, {Btn_GuildLock, Txt_Lock, Image_Limit, Img_Top});
          onUpdateTxt(Txt_Money, tech.skill_cost);
          // An upgrade is marked by the row it leads to: at level 3 the key holds the id of the
          // level 4 row, or 0 if there is none.
          const Ref<guild_tech_config> next = UIFeatureGuild::GetTechLevel(tech.skill_id, tech.skill_level + 1);
          UpNewKeyParam = next ? next->id : 0;
          UpNewKey = "55_" + ToText(UpNewKeyParam);
        } else {
          Show({}, {Btn_Vector, Txt_Lock, Image_Limit});
        }
        break;
      case Guild_Tech_State::CANT_UPGRADE:
        Show({Image_Limit}, {Btn_Vector, Btn_Upgrade, Btn_GuildLock, Txt_Lock, Img_Top});
        onUpdateTxt(Txt_Limit,
                    Replace(DataParserHelper::getMessage(kNeedsGuildLevel), "%num%", ToText(tech.limit_level)));
        break;
      case Guild_Tech_State::CANT_UNLOCK:
        Show({Txt_Lock}, {Btn_Vector, Btn_GuildLock, Image_Limit, Btn_Upgrade, Img_Top});
        break;
      case Guild_Tech_State::MAX:
        Show({Img_Top}, {Image_Limit, Btn_Vector, Btn_Upgrade, Btn_GuildLock, Txt_Lock});
        break;
    }
    UIFeatureNew::Instance().Add(UpNewKey, insID, Img_UpNew, false);
    UIFeatureNew::Instance().Add(LearnedNewKey, insID, Img_LearnedNew, false);
  }

  void Upgrade() { Step(true); }
  void UnLock() { Step(false); }

  // The tips are reported as read when the cell ends, not when it is drawn, and only if their
  // value is still above 0, so a tip without a value costs no request.
  void OnEnd() override {
    UIFeatureNew::Instance().Remove(LearnedNewKey, insID, Img_LearnedNew, false);
    UIFeatureNew::Instance().Remove(UpNewKey, insID, Img_UpNew, false);
    if (UIFeatureTips::getTipsValue(LearnedNewKey) > 0) {
      Protocol_character::TipsRead(kUnlockTip, ToText(data.proto_config_id));
    }
    if (!UpNewKey.empty() && UIFeatureTips::getTipsValue(UpNewKey) > 0) {
      Protocol_character::TipsRead(kOperationTip, ToText(UpNewKeyParam));
    }
  }

  std::string LearnedNewKey;
  std::string UpNewKey;
  // The id within UpNewKey, kept as a number for TipsRead: with 12 the key is 55_12 and the
  // request carries kOperationTip and 12.
  int UpNewKeyParam = 0;

 private:
  void Show(std::initializer_list<int> shown, std::initializer_list<int> hidden) const {
    for (const int slot : shown) onUpdateState_ShowOrHide(slot, true);
    for (const int slot : hidden) onUpdateState_ShowOrHide(slot, false);
  }

  /// The funds are checked here so that a short guild is told at once; the server checks the rest.
  void Step(bool upgrade) {
    AudioManager& audio = AudioManager::Instance();
    // Set before either way out, as both play a sound of their own in place of the button's.
    audio.Skip_Default_Button_Sound = true;
    const Ref<guild_info>& guild = DataStorage::Instance().my_guild_info;
    // Funds equal to the cost are enough: 500 against a cost of 500 goes on, 499 is refused. A
    // missing guild is refused with the same tip, which also keeps the null from being read.
    if (!guild || guild->money < data.skill_cost) {
      UIHudText_ValsChangeTip::Instance().Show(DataParserHelper::getMessage(kNoFunds), 640, 3000);
      audio.PlayUISESkipDefCheckSuccess(UISound::kLevelUp, false);
      return;
    }
    if (upgrade) {
      Protocol_guild::GuildTechUpgrade(data.skill_id);
    } else {
      Protocol_guild::GuildTechUnlock(data.skill_id);
    }
    Protocol_guild::GuildMemberGetList();
    // The effect and the sound follow the sending, not the server's answer, so they play even if
    // it then refuses.
    onPlayEfx(Fx_UI_SkillLevelUp);
    audio.PlayUISESkipDefCheckSuccess(UISound::kLevelUp, true);
  }
};

}  // namespace

void RegisterGuildScience(UIHandler& handlers) {
  using Main = UIBinderGuildFn_ScienceMain;
  handlers.Panel<Main>(UIPanelType::GuildFn_ScienceMain)
      .OnClose(Close_GuildScience)
      .OnSuccess(Events::ServerGuildTechGetList, &Main::RefreshScience)
      .OnSuccess(Events::ServerGuildTechUnlock, &Main::RefreshScience)
      .OnSuccess(Events::ServerGuildTechUpgrade, &Main::RefreshScience);
  using Cell = UIBinderItemGuildScienceDetail;
  handlers.Panel<Cell>(UIPanelType::ItemGuildScienceDetail)
      .On(Btn_Upgrade_Evt, &Cell::Upgrade)
      .On(Btn_GuildLock_Evt, &Cell::UnLock);
}

}  // namespace tavu
