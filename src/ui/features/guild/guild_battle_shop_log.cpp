// GuildBattleShop, the battle shop's goods for prestige; zhanbao, the battle log; and its line, Itemzhandoujilu.
#include <string>
#include <vector>

#include "data/conditions/data_get_helper.h"
#include "data/conditions/data_parser_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "engine/core/text.h"
#include "game/rules/common/lookups.h"
#include "net/protocol_manager.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/common/root/markers.h"
#include "ui/features/guild/guild_battle_panels.h"
#include "ui/features/guild/guild_panels.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

constexpr int kPrestige = 9;
constexpr int kBattleShop = 4;
constexpr int kLogTip = 131;
constexpr std::size_t kTimeLength = 16;
constexpr MessageId kAttackerWon{9346}, kAttackerLost{9347};

class UIBinderGuildBattleShop final : public ClosableBinder {
 public:
  enum Slot { Txt_Title = 1, Txt_CostTitle = 2, Img_CostIcon = 3, Txt_CostNum = 4, Lst_Shop = 5, Con_Note = 6 };
  enum Event { Btn_Close = 1 };

  void OnStart() override {
    SetTitle(DataParserHelper::getMessage(Messages::kPrestigeShop));
    SetCostTitle(DataParserHelper::getMessage(Messages::kPrestige));
    SetCostIcon(UIFeatureCommon::GetItemIcon(kPrestige));
    SetCostNum(DataGetHelper::GetConditionValue(kPrestige));
    // A few rows would leave the taller window under it showing below them, half hidden.
    if (const Handle<UIHolder> holder = UIHub::GetHolder(insID))
      UIHub::CoverWindowUnder(*holder, UIHub::DimUnder::Once);
    lst.clear();
    for (const Ref<shop_config>& row : PrototypeStorage::Instance().dict_shop_config) {
      if (row->type == kBattleShop) lst.push_back(row);
    }
    onUpdateLst(Lst_Shop, lst);
  }

  /// The goods leave a room under them in the window as tall as the battle's, which says where prestige comes from.
  void OnUpdate() override { FollowRoomUnderRows(*this, Con_Note, note_shown_); }

  void UpdateCost() { SetCostNum(DataGetHelper::GetConditionValue(kPrestige)); }

  // Each pushes its slot only when the value changes; the amount also whenever it is set to 0.
  void SetTitle(const std::string& value) { SetText(Title, value, Txt_Title); }
  void SetCostTitle(const std::string& value) { SetText(CostTitle, value, Txt_CostTitle); }
  void SetCostIcon(const std::string& value) {
    if (value == CostIcon) return;
    CostIcon = value;
    onUpdateImg(Img_CostIcon, value);
  }
  void SetCostNum(int value) {
    if (value == CostNum && value != 0) return;
    CostNum = value;
    onUpdateTxt(Txt_CostNum, value);
  }

  std::string Title, CostTitle, CostIcon;
  int CostNum = 0;
  std::vector<Ref<shop_config>> lst;

 private:
  RoomNoteShown note_shown_ = RoomNoteShown::Whole;

  void SetText(std::string& held, const std::string& value, int slot) {
    if (value == held) return;
    held = value;
    onUpdateTxt(slot, value);
  }
};

class UIBinderzhanbao final : public ClosableBinder {
 public:
  enum Slot { Txt_Title = 1, Lst_log = 2, Con_Note = 5, Txt_NoMore = 6 };
  enum Event { Btn_Close = 1 };

  void OnStart() override {
    if (UIFeatureTips::getTipsValue(ToText(kLogTip)) > 0) Protocol_character::TipsRead(kLogTip, "");
    onUpdateTxt(Txt_Title, Messages::kBattleLog);
    // A few rows would leave the taller window under it showing below them, half hidden.
    if (const Handle<UIHolder> holder = UIHub::GetHolder(insID))
      UIHub::CoverWindowUnder(*holder, UIHub::DimUnder::Once);
    Protocol_guild::GuildBattleGetLog();
    ProtocolManager::SetHttpCallback(this, &UIBinderzhanbao::GuildBattleGetLogCallBack);
  }

  void GuildBattleGetLogCallBack() {
    const auto& log = DataStorage::Instance().my_guild_battle_log_info_arr;
    onUpdateLst(Lst_log, log);
    onUpdateState_ShowOrHide(Txt_NoMore, !log.empty());
  }

  /// A few fights leave a room under them in the window as tall as the battle's, where a word says no other came.
  void OnUpdate() override { FollowRoomUnderRows(*this, Con_Note, note_shown_); }

 private:
  RoomNoteShown note_shown_ = RoomNoteShown::Whole;
};

class UIBinderItemzhandoujilu final : public ItemBinder<Ref<guild_battle_log_info>> {
 public:
  enum Slot { Img_Success = 1, Img_Failed = 2, Txt_Des = 3, Txt_Time = 4 };

  void Refresh() override {
    log = data;
    if (!log) return;
    const Ref<guild_battle_reward_config> temple =
        PrototypeStorage::Instance().dict_guild_battle_reward_config.Get(log->astro);
    const bool won = log->result == 0;
    onUpdateState_ShowOrHide(Img_Success, won);
    onUpdateState_ShowOrHide(Img_Failed, !won);
    std::string sentence = DataParserHelper::getMessage(won ? kAttackerWon : kAttackerLost);
    sentence = Replace(sentence, "%guildname%", log->attack_guild_name);
    sentence = Replace(sentence, "%servername%", log->attack_server_name);
    sentence = Replace(sentence, "%name%", log->attack_character_name);
    sentence = Replace(sentence, "%stagename%", temple ? temple->name : "");
    onUpdateTxt(Txt_Des, sentence);
    onUpdateTxt(Txt_Time, log->log_time.substr(0, std::min(kTimeLength, log->log_time.size())));
  }

  Ref<guild_battle_log_info> log;
};

}  // namespace

void RegisterGuildBattleShopAndLog(UIHandler& handlers) {
  using Shop = UIBinderGuildBattleShop;
  handlers.Panel<Shop>(UIPanelType::GuildBattleShop)
      .OnClose(Shop::Btn_Close)
      .OnSuccess(Events::ServerShopBuy, &Shop::UpdateCost);
  handlers.Panel<UIBinderzhanbao>(UIPanelType::zhanbao).OnClose(UIBinderzhanbao::Btn_Close);
  handlers.Panel<UIBinderItemzhandoujilu>(UIPanelType::Itemzhandoujilu);
}

}  // namespace tavu
