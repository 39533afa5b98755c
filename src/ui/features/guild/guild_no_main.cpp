// GuildNo_Main, the guilds a player without one may join, with GuildInfo_SearchResult, the guild a search found.
#include <string>
#include <vector>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/name_rules.h"
#include "data/temp_data.h"
#include "game/rules/common/amount_text.h"
#include "game/rules/guild/guild_rules.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/guild/guild_keys.h"
#include "ui/framework/panel.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu {
namespace {

// Shows a player without a guild the guilds to join, and finds a single guild by number or name.
// Opening the panel sends the request for the top list, and the successful list reply fills the
// rows unless a mark in `TD` says that the reply belongs to the recommend window. A search is
// checked here before it is sent; its reply is read from the `Search` entry of
// `dict_guild_result_info_arr`, first to see whether a guild was found and again by the result
// window, which is handed nothing directly.
enum Slot {
  Txt_PanelTitle = 1,
  Lst_Guild = 2,
  Ipt_Search = 3,
  Btn_Close = 4,
  Btn_Create = 5,
  Btn_Recommend = 6,
  Txt_PlaceHolder = 7,
};
// `Evt_Search` carries the text of the search field as it changes, while `Btn_Search` is the press
// that sends it.
enum Event { Close_GuildNo_Main = 1, Btn_Search = 2, Evt_Create = 3, Evt_Recommend = 4, Evt_Search = 5 };

enum ResultSlot { Txt_Title = 1, Con_GuildDetail = 2 };
enum ResultEvent { Close_GuildInfo_SearchResult = 1 };

constexpr MessageId kCreate{4949};
constexpr MessageId kRecommend{4950};
constexpr MessageId kSearchHint{4951};
constexpr MessageId kNothingFound{3002};
constexpr MessageId kNumberHasSixDigits{3038};
constexpr MessageId kBadSearch{4399};
constexpr MessageId kResultTitle{13073};
// A float, to be compared with `CalWordsLength`, which can give halves.
constexpr float kGuildNumberLength = 6;

void Tip(MessageId id) { UIHudText_ValsChangeTip::Instance().Show(DataParserHelper::getMessage(id)); }

class UIBinderGuildNo_Main final : public ClosableBinder {
 public:
  void OnStart() override {
    onUpdateTxt(Txt_PanelTitle, Messages::kGuild);
    onUpdateName(Btn_Close, Messages::kBack);
    onUpdateName(Btn_Create, kCreate);
    onUpdateName(Btn_Recommend, kRecommend);
    onUpdateTxt(Txt_PlaceHolder, kSearchHint);
    Protocol_guild::GuildGetList(static_cast<int>(UIEnum_GuildListType::Top));
    DataStorage::Instance().my_guild_application_info_arr.Clear();
    searchGuildName_.clear();
    onUpdateIptInitStr(Ipt_Search, "");
  }

  void UpdateGuilds() {
    // The recommend window's list arrives by the same event, so its mark makes this panel pass
    // over one successful reply. Taking the mark off here lets the next reply fill the rows again.
    if (TD::val.Contains(kRecommendAskingKey)) {
      TD::val.Remove(kRecommendAskingKey);
      return;
    }
    const std::vector<Ref<guild_info>> guilds = UIFeatureGuild::GetGuildRecommendList(UIEnum_GuildListType::Top);
    // Worked out from the same vector that the list gets. The recommend window writes this key
    // too, so it holds the order of whichever list was filled last.
    TD::obj.Set(kGuildOrderKey, UIFeatureGuild::GetRecommendGuildOrder(guilds));
    onUpdateLst(Lst_Guild, guilds);
  }

  void UpdateIpt(const std::string& text) { searchGuildName_ = text; }

  void ConfirmSearch() {
    if (searchGuildName_.empty()) return Tip(Messages::kEnterSomethingFirst);
    // A name searched may be as wide as founding allows, so that every guild can be found by its whole name.
    if (UIFeatureGuild::IsNumber(searchGuildName_)) {
      // ASCII digits take one place each, so "12345" measures 5 and is refused, while "123456" is
      // sent. Numbers skip the word checks below.
      if (UIFeatureCommon::CalWordsLength(searchGuildName_) != kGuildNumberLength) return Tip(kNumberHasSixDigits);
    } else if (UIFeatureCommon::IsLegalWord(searchGuildName_) || UIFeatureCommon::IsSensitiveWord(searchGuildName_) ||
               UIFeatureCommon::CalWordsLength(searchGuildName_) > NameRules::kWidestChosenName) {
      // `IsLegalWord` answers true for text that is to be refused, as it does in founding. By
      // width, eight non-ASCII characters measure 12 and pass; nine measure 13.5 and do not.
      return Tip(kBadSearch);
    }
    // Otherwise a reply that found nothing would leave the previous search's guild here, and
    // `SuccSearch` would open the window on it.
    DataStorage::Instance().dict_guild_result_info_arr.Remove(static_cast<int>(UIEnum_GuildListType::Search));
    Protocol_guild::GuildSearch(searchGuildName_);
  }

  void SuccSearch() const {
    const auto found =
        DataStorage::Instance().dict_guild_result_info_arr.Get(static_cast<int>(UIEnum_GuildListType::Search));
    if (found.empty()) return Tip(kNothingFound);
    UIHub::LoadUI(UIPanelType::GuildInfo_SearchResult);
  }

 private:
  std::string searchGuildName_;
};

class UIBinderGuildInfo_SearchResult final : public ClosableBinder {
 public:
  void OnStart() override {
    onUpdateTxt(Txt_Title, kResultTitle);
    DataStorage& stores = DataStorage::Instance();
    const auto found = stores.dict_guild_result_info_arr.Get(static_cast<int>(UIEnum_GuildListType::Search));
    // The search entry gives only the id; the guild itself is looked up by it and may be missing
    // even when the entry is not empty.
    Ref<guild_info> guild = found.empty() ? nullptr : stores.dict_guild_info.Get(found.Last()->guild_id);
    if (found.empty()) LogError("Add Message Box here");
    // A blank `guild_info` stands in for a missing guild, so the detail item gets an object either
    // way.
    onUpdateSonItem(Con_GuildDetail, guild ? guild : MakeRef<guild_info>());
  }
};

}  // namespace

void RegisterGuildNoMain(UIHandler& handlers) {
  handlers.Panel<UIBinderGuildNo_Main>(UIPanelType::GuildNo_Main)
      .OnClose(Close_GuildNo_Main)
      .On(Btn_Search, &UIBinderGuildNo_Main::ConfirmSearch)
      .On(Evt_Create, [] { UIHub::LoadUI(UIPanelType::GuildNo_Create); })
      .On(Evt_Recommend, [] { UIHub::LoadUI(UIPanelType::GuildNo_Recommend); })
      .On(Evt_Search, &UIBinderGuildNo_Main::UpdateIpt)
      .OnSuccess(Events::ServerGuildSearch, &UIBinderGuildNo_Main::SuccSearch)
      .OnSuccess(Events::ServerGuildGetList, &UIBinderGuildNo_Main::UpdateGuilds);
  handlers.Panel<UIBinderGuildInfo_SearchResult>(UIPanelType::GuildInfo_SearchResult)
      .OnClose(Close_GuildInfo_SearchResult);
}

}  // namespace tavu
