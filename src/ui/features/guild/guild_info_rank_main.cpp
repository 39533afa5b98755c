// GuildInfo_RankMain, the guilds by activity from the Top list that the main panel asked for, and the own guild apart.
#include <vector>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/temp_data.h"
#include "game/rules/guild/guild_rules.h"
#include "ui/events.h"
#include "ui/features/guild/guild_keys.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

// Lists the top guilds and shows the player's own guild in a separate row. OnStart fills both; a
// later StorageDictLbGuildInfo event runs UpdateGuilds again, which refills the list alone, so the
// own row keeps what it was given at the start.
enum Slot { Txt_PanelTitle = 1, Lst_Guild = 2, SonItem_MyGuild = 3, Btn_Close = 4, Txt_SubTitle = 5 };
enum Event { Evt_Close = 1 };

constexpr MessageId kTitle{13072};
constexpr MessageId kSubTitle{4948};

class UIBinderGuildInfo_RankMain final : public ClosableBinder {
 public:
  void OnStart() override {
    UIHub::DimOnceOverWindowUnder(insID);
    onUpdateTxt(Txt_PanelTitle, kTitle);
    onUpdateName(Btn_Close, Messages::kBack);
    onUpdateTxt(Txt_SubTitle, kSubTitle);
    UpdateGuilds();
    const Ref<UI_guild_info> mine = MakeRef<UI_guild_info>();
    mine->info = DataStorage::Instance().my_guild_info;
    // Set on a wrapper made just for this row, so the shared guild_info stays unchanged.
    mine->use_con_my = true;
    onUpdateSonItem(SonItem_MyGuild, mine);
  }

  void UpdateGuilds() {
    const std::vector<Ref<guild_info>> guilds = UIFeatureGuild::GetGuildRecommendList(UIEnum_GuildListType::Top);
    // Worked out from the same vector as the list and stored before the list is filled, so rows
    // that read kGuildOrderKey while being drawn get the order of these very guilds.
    TD::obj.Set(kGuildOrderKey, UIFeatureGuild::GetRecommendGuildOrder(guilds));
    onUpdateLst(Lst_Guild, guilds);
  }
};

}  // namespace

void RegisterGuildRankMain(UIHandler& handlers) {
  handlers.Panel<UIBinderGuildInfo_RankMain>(UIPanelType::GuildInfo_RankMain)
      .OnClose(Evt_Close)
      .Listen(Events::StorageDictLbGuildInfo, &UIBinderGuildInfo_RankMain::UpdateGuilds);
}

}  // namespace tavu
