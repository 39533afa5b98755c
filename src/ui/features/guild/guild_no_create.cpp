// GuildNo_Create, founding a guild for diamonds, and GuildNo_Recommend, the guilds that have room.
#include <string>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/name_rules.h"
#include "data/temp_data.h"
#include "engine/core/text.h"
#include "game/actors/audio/audio_manager.h"
#include "game/player/items/currency_manager.h"
#include "game/rules/common/amount_text.h"
#include "game/rules/common/lookups.h"
#include "game/rules/guild/guild_rules.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/features/guild/guild_keys.h"
#include "ui/framework/panel.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu {
namespace {

enum CreateSlot {
  Txt_PanelTitle = 1,
  Txt_IptTitle = 2,
  Ipt_Naming = 3,
  Btn_Create = 4,
  Img_CostType = 5,
  Txt_CostNum = 6,
};
enum CreateEvent { Close_GuildNo_Create = 1, Evt_Naming = 2, Evt_Create = 3 };

enum RecommendSlot { Txt_panelTitle = 1, Lst_Guild = 2, Btn_Refresh = 3 };
enum RecommendEvent { Close_GuildNo_Recommend = 1, Evt_Refresh = 2 };

constexpr MessageId kCreateTitle{13077};
constexpr MessageId kNameTitle{4955};
constexpr MessageId kCreate{4952};
constexpr MessageId kOnlyDigits{4393};
constexpr MessageId kBadCharacter{4394};
constexpr MessageId kBadWord{4395};
constexpr MessageId kCreateQuestion{4397};
constexpr MessageId kFounded{4398};
constexpr MessageId kRecommendTitle{13079};

std::string Message(MessageId id) { return DataParserHelper::getMessage(id); }

void PlaySound(int sound) {
  AudioManager& audio = AudioManager::Instance();
  audio.Skip_Default_Button_Sound = true;
  audio.PlayUISE(sound);
}

int Price() {
  const Ref<guild_setting>& settings = PrototypeStorage::Instance().s_guild_setting;
  return settings ? settings->create_guild_money : 0;
}

class UIBinderGuildNo_Create final : public ClosableBinder {
 public:
  void OnStart() override {
    onUpdateTxt(Txt_PanelTitle, kCreateTitle);
    onUpdateTxt(Txt_IptTitle, kNameTitle);
    onUpdateIptInitStr(Ipt_Naming, "");
    onUpdateName(Btn_Create, kCreate);
    onUpdateImg(Img_CostType, "Icon_Currency_Diam02");
    costnum_ = Price();
    onUpdateTxt(Txt_CostNum, costnum_);
    guildName_.clear();
  }

  // The founding's question covers this window whole, round which the screen is dimmed already: once is enough. Its
  // dimmed screen starts after it opens, and would forget being asked then.
  void OnUpdate() override {
    for (const int question : UIHub::GetHolderInsIDs(UIPanelType::CheckCostDialog))
      UIHub::DimOnceOverWindowUnder(question);
  }

  /// While typing a name may grow to 12 places, a non-ASCII character taking one and a half.
  void UpdateIpt(const std::string& text, bool ended) {
    if (ended) {
      guildName_ = text;
    } else if (UIFeatureCommon::CalWordsLength(text) <= NameRules::kWidestChosenName) {
      guildName_ = text;
    } else {
      onUpdateIptInitStr(Ipt_Naming, guildName_);
    }
  }

  void ConfirmCreate() {
    if (guildName_.empty()) {
      UIHudText_ValsChangeTip::Instance().Show(Message(Messages::kEnterSomethingFirst));
      return PlaySound(UISound::kRefuse);
    }
    const Ref<Currency>& diamonds = CurrencyManager::Instance().GetCurrency(CurrencyType::Diamond);
    if ((diamonds ? diamonds->Stack : 0) < costnum_) {
      UIFeatureCommon::CheckCostMoneyEnough(ENUM_CONDITION_DIAMOND, costnum_, true);
      return PlaySound(UISound::kRefuse);
    }
    const MessageId refusal = UIFeatureGuild::IsNumber(guildName_)           ? kOnlyDigits
                              : UIFeatureCommon::IsLegalWord(guildName_)     ? kBadCharacter
                              : UIFeatureCommon::IsSensitiveWord(guildName_) ? kBadWord
                                                                             : MessageId{};
    if (refusal != MessageId{}) {
      UIHudText_ValsChangeTip::Instance().Show(Message(refusal));
      return PlaySound(UISound::kRefuse);
    }
    UIHub::LoadCheckCostDialogUI(Message(Messages::kCost), UIFeatureCommon::GetItemIcon(ENUM_CONDITION_DIAMOND),
                                 costnum_, Message(kCreateQuestion),
                                 {{UIEnum_CheckDlgBtnType::Confirm, Message(Messages::kYes)},
                                  {UIEnum_CheckDlgBtnType::Cancel, Message(Messages::kNo)}},
                                 [name = guildName_](UIEnum_CheckDlgBtnType answer) {
                                   if (answer == UIEnum_CheckDlgBtnType::Confirm) Protocol_guild::GuildCreate(name, "");
                                 });
    PlaySound(UISound::kConfirm);
  }

 private:
  std::string guildName_;
  int costnum_ = 0;
};

void ReCreate() {
  UIHub::CloseUI(UIPanelType::GuildNo_Create);
  UIHub::CloseUI(UIPanelType::GuildNo_Main);
  UIHudText_ValsChangeTip::Instance().Show(Message(kFounded));
  UIHub::LoadUI(UIPanelType::GuildMain);
}

class UIBinderGuildNo_Recommend final : public ClosableBinder {
 public:
  void OnStart() override {
    CoverGuildWindow();
    onUpdateTxt(Txt_panelTitle, kRecommendTitle);
    onUpdateName(Btn_Refresh, Messages::kRefresh);
    Refresh();
  }

  void Refresh() {
    // Only when the no-guild panel is there to take the mark off again.
    if (UIHub::IsOpen(UIPanelType::GuildNo_Main)) TD::val.Set(kRecommendAskingKey, true);
    // A reply without a guild names no row, so the last list's would stand in its place.
    DataStorage::Instance().dict_guild_result_info_arr.Remove(static_cast<int>(UIEnum_GuildListType::Recommend));
    Protocol_guild::GuildGetList(static_cast<int>(UIEnum_GuildListType::Recommend));
    DataStorage::Instance().my_guild_application_info_arr.Clear();
  }

  void UpdateGuildList() {
    const auto guilds = UIFeatureGuild::GetGuildRecommendList(UIEnum_GuildListType::Recommend);
    TD::obj.Set(kGuildOrderKey, UIFeatureGuild::GetRecommendGuildOrder(guilds));
    onUpdateLst(Lst_Guild, guilds);
    CoverGuildWindow();
  }

  // The no-guild window kept its list while this one stood over it, and its guilds may have filled since.
  void OnBtnClose() override {
    if (UIHub::IsOpen(UIPanelType::GuildNo_Main)) {
      // A mark left for a reply still to come, or lost, would have that window pass over its fresh list.
      TD::val.Remove(kRecommendAskingKey);
      Protocol_guild::GuildGetList(static_cast<int>(UIEnum_GuildListType::Top));
    }
    Close();
  }

 private:
  // Few cards, or none, would leave the no-guild window's own showing round it; that one may have filled since.
  void CoverGuildWindow() const {
    if (const Handle<UIHolder> holder = UIHub::GetHolder(insID))
      UIHub::CoverWindowUnder(*holder, UIHub::DimUnder::Once);
  }
};

}  // namespace

void RegisterGuildNoCreate(UIHandler& handlers) {
  handlers.Panel<UIBinderGuildNo_Create>(UIPanelType::GuildNo_Create)
      .OnClose(Close_GuildNo_Create)
      .On(Evt_Naming, &UIBinderGuildNo_Create::UpdateIpt)
      .On(Evt_Create, &UIBinderGuildNo_Create::ConfirmCreate);
  handlers.Listen(Events::ServerGuildCreate, [](int code) {
    if (code == 0) ReCreate();
  });
  handlers.Panel<UIBinderGuildNo_Recommend>(UIPanelType::GuildNo_Recommend)
      .OnClose(Close_GuildNo_Recommend)
      .On(Evt_Refresh, &UIBinderGuildNo_Recommend::Refresh)
      .OnSuccess(Events::ServerGuildGetList, &UIBinderGuildNo_Recommend::UpdateGuildList);
  // A refused list leaves no mark behind to swallow the no-guild panel's next one.
  handlers.Listen(Events::ServerGuildGetList, [](int code) {
    if (code != 0) TD::val.Remove(kRecommendAskingKey);
  });
}

}  // namespace tavu
