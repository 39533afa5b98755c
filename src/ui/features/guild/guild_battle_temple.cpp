// GvgBattleMain, one temple of the guild battle: its three leading guilds, the own guild's place and score, the
// player's opponents with their refreshes, extra challenges, the rally and ten fights; and the opponent's cell,
// ItemChallengesInGuildBattle, whose challenge starts the guild-war fight.
#include <string>
#include <vector>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/guild_battle_rules.h"
#include "data/prototype_storage.h"
#include "data/temp_data.h"
#include "data/wire/daily_buy.h"
#include "data/wire/stage_kind.h"
#include "engine/core/text.h"
#include "game/modes/mode_switch.h"
#include "game/modes/mode_types.h"
#include "game/player/items/item.h"
#include "game/player/items/item_manager.h"
#include "game/rules/campaign/stage_rules.h"
#include "game/rules/common/costs.h"
#include "game/rules/common/lookups.h"
#include "game/rules/guild/guild_rules.h"
#include "net/protocol_manager.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/common/dialogs/select_buy_count.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/features/common/helpers/shared_keys.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/features/guild/guild_battle_panels.h"
#include "ui/features/lobby/lobby_scene.h"
#include "ui/framework/panel.h"
#include "ui/framework/ui_notify_mgr.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu {
namespace {

using namespace UIFeatureSysCost;
using UIFeatureGuild::IsGuildBattleRunning;

using GuildBattleRules::kTenFights;
constexpr int kTenFightsMerit = 50;
constexpr int kWideTip = 700;
constexpr int kLeaders = 3;
constexpr int kManagerPlace = 4;
constexpr MessageId kFreeRefreshes{9339}, kRankTitle{9329};
constexpr MessageId kGuildTitle{9330}, kServerTitle{9331}, kScoreTitle{9332}, kRewards{9333};
constexpr MessageId kOwnPlace{9343}, kOwnScore{9344}, kDescription{9334}, kRally{9338};
constexpr MessageId kRallied{9398}, kTenFightsLabel{9328}, kNotRunning{9390}, kUnderWay{9345}, kRefreshCost{9522};
constexpr MessageId kRefreshed{9393}, kNoMorePurchases{212902}, kRalliedTip{9394}, kTooFewForTen{9342};
constexpr MessageId kNoChallengeLeft{212901};

std::string Message(MessageId id) { return DataParserHelper::getMessage(id); }
void Tip(MessageId id, int width = 640) { UIHudText_ValsChangeTip::Instance().Show(Message(id), width); }

int MyGuild() {
  const Ref<character_info>& me = DataStorage::Instance().my_character_info;
  return me ? me->guild_id : 0;
}

/// The player's opponents on a temple, as the member record lists them; empty for any other temple.
std::string Targets(const guild_battle_member_info& member, int temple) {
  const std::string* targets = GuildBattleRules::TempleTargets(member, temple);
  return targets ? *targets : std::string();
}

int Points(const guild_battle_guild_info& guild, int temple) {
  const int* points = GuildBattleRules::TemplePoints(guild, temple);
  return points ? *points : 0;
}

class UIBinderGvgBattleMain final : public ClosableBinder {
 public:
  enum Slot {
    Txt_title = 1,
    Btn_shuaxin = 2,
    Txt_RefreshTime = 3,
    Txt_LeftChallenges = 4,
    Btn_Add = 5,
    Txt_RankTitle = 6,
    Txt_GuildName = 7,
    Txt_ServerName = 8,
    Txt_Score = 9,
    Img_Ranking1 = 10,
    Txt_Name1 = 11,
    Txt_Server1 = 12,
    Txt_own1 = 13,
    Img_Ranking2 = 14,
    Txt_Name2 = 15,
    Txt_Server2 = 16,
    Txt_own2 = 17,
    Img_Ranking3 = 18,
    Txt_Name3 = 19,
    Txt_Server3 = 20,
    Txt_own3 = 21,
    Img_ItemFrame = 22,
    Img_ItemIcon = 23,
    Img_ItemIconOverlay = 24,
    Txt_ItemName = 25,
    Txt_Special = 26,
    Btn_paimingjiangli = 27,
    Txt_Rank = 28,
    Txt_GuildScore = 29,
    Txt_Des = 30,
    Btn_FoucesBattle = 31,
    Lst_Challenges = 32,
    Img_CostIcon = 33,
    Txt_CostNum = 34,
    Btn_Challenge10Time = 35,
  };
  enum Event {
    Close_GvgBattleMain = 1,
    Refresh_GvgBattleMain = 2,
    Add_GvgBattleMain = 3,
    paimingjiangli_GvgBattleMain = 4,
    FoucesBattle_GvgBattleMain = 5,
    Challenge10Time_GvgBattleMain = 6,
  };
  /// A place's slots: its badge, then name, server and points.
  static constexpr int kPlaceSlots = 4;

  void OnStart() override {
    onUpdateName(Btn_shuaxin, Messages::kRefresh);
    onUpdateName(Btn_paimingjiangli, kRewards);
    onUpdateName(Btn_FoucesBattle, kRally);
    onUpdateTxt(Txt_RankTitle, kRankTitle);
    onUpdateName(Btn_Challenge10Time, kTenFightsLabel);
    onUpdateTxt(Txt_GuildName, kGuildTitle);
    onUpdateTxt(Txt_ServerName, kServerTitle);
    onUpdateTxt(Txt_Score, kScoreTitle);
    onUpdateTxt(Txt_Special, Messages::kFirstPrize);
    onUpdateTxt(Txt_Des, kDescription);
    // Before its opponents come, or with none, it would leave the battle's window showing below it, its Back too.
    if (const Handle<UIHolder> holder = UIHub::GetHolder(insID))
      UIHub::CoverWindowUnder(*holder, UIHub::DimUnder::Once);
    const DataStorage& store = DataStorage::Instance();
    const int me = store.my_character_info ? store.my_character_info->id : 0;
    const Ref<guild_member_info> mine = store.my_guild_member_info_arr.Find(&guild_member_info::character_id, me);
    onUpdateState_ShowOrHide(Btn_FoucesBattle, mine && mine->place > kManagerPlace);
    if (TD::val.Contains(kTempleKey)) guild_battle_reward_config_id = TD::val.Get<int>(kTempleKey);
    Protocol_guild::GuildBattleGetLB(3);
    ProtocolManager::SetHttpCallback(this, &UIBinderGvgBattleMain::UpdateUI);
  }

  void UpdateUI() {
    const DataStorage& store = DataStorage::Instance();
    const Ref<guild_battle_member_info>& member = store.my_guild_battle_member_info;
    if (!member) return;
    config = PrototypeStorage::Instance().dict_guild_battle_reward_config.Get(guild_battle_reward_config_id);
    if (!config) return;
    onUpdateTxt(Txt_title, config->name);
    UpdateFocuseBtn();
    ShowTempleHeadline(*this, *config, Img_ItemFrame, Img_ItemIcon, Img_ItemIconOverlay, Txt_ItemName);

    const int myGuild = store.my_guild_info ? store.my_guild_info->id : 0;
    int ownPlace = 0;
    for (int place = 1; place <= kLeaders; ++place) onUpdateState_ShowOrHide(PlaceSlot(place), false);
    for (const Ref<lb_guild_battle_info>& row : store.dict_lb_guild_battle_info) {
      if (row->astro_type != config->id || row->order < 1 || row->order > kLeaders) continue;
      const int badge = PlaceSlot(row->order);
      onUpdateState_ShowOrHide(badge, true);
      onUpdatePlayerTxt(badge + 1, row->guild_name);
      onUpdateTxt(badge + 2, UIFeatureCommon::GetServerNameByServerId(row->guild_id / 100000));
      onUpdateTxt(badge + 3, row->astro_point);
      if (row->guild_id == myGuild) ownPlace = row->order;
    }
    onUpdateTxt(Txt_Rank, Message(kOwnPlace) + (ownPlace != 0 ? ToText(ownPlace) : Message(Messages::kUnranked)));
    onUpdateTxt(Txt_GuildScore, Message(kOwnScore) + ToText(GetGuildScore(MyGuild())));

    const std::string targets = Targets(*member, config->id);
    if (targets.empty()) {
      onUpdateLst(Lst_Challenges, std::vector<id_and_num>());
      // Asked for by itself once an opening: a temple that the server leaves empty stays so.
      if (!autoRefreshed_) {
        autoRefreshed_ = true;
        Protocol_guild::GuildBattleRefresh(config->id);
        ProtocolManager::SetHttpCallback(this, &UIBinderGvgBattleMain::UpdateUI);
      }
    } else {
      onUpdateLst(Lst_Challenges, DataParserHelper::getIdAndNumsFromString(targets));
    }
    UpdateRefreshTime();
    UpdateLeftTime();
  }

  int GetGuildScore(int guildId) const {
    const Ref<guild_battle_guild_info> guild = DataStorage::Instance().dict_guild_battle_guild_info.Get(guildId);
    return guild ? Points(*guild, guild_battle_reward_config_id) : 0;
  }

  void UpdateFocuseBtn() {
    const Ref<guild_battle_guild_info> guild = DataStorage::Instance().dict_guild_battle_guild_info.Get(MyGuild());
    if (!guild) return;
    const bool rallied = guild->target == guild_battle_reward_config_id;
    onUpdateName(Btn_FoucesBattle, rallied ? kRallied : kRally);
    onUpdateEnabled(Btn_FoucesBattle, !rallied);
  }

  void UpdateRefreshTime() {
    const int free = GetLeftCanUseTime(ENUM_DAILY_LIMIT_GUILD_BATTLE_REFRESH_COUNT);
    if (free < 1) {
      onUpdateState_ShowOrHide(Img_CostIcon, true);
      onUpdateState_ShowOrHide(Txt_RefreshTime, false);
      constexpr int kPaid = ENUM_DAILY_BUY_DAILY_BUY_GUILD_BATTLE_REFRESH_COUNT;
      CostId = GetBuyCurrencyType(kPaid);
      if (const Ref<Item> currency = ItemManager::CreateItem(CostId)) {
        onUpdateImg(Img_CostIcon, currency->IconName);
        currency->Recycle();
      }
      CostNum = GetAllCostBuySeveralTimes(kPaid, 1);
      onUpdateTxt(Txt_CostNum, CostNum);
    } else {
      onUpdateTxt(Txt_RefreshTime, Replace(Message(kFreeRefreshes), "%num%", ToText(free)));
      onUpdateState_ShowOrHide(Txt_RefreshTime, true);
      onUpdateState_ShowOrHide(Img_CostIcon, false);
    }
  }

  void UpdateLeftTime() {
    onUpdateTxt(Txt_LeftChallenges, Replace(Message(Messages::kChallengesLeftToday), "%num%",
                                            ToText(GetLeftCanUseTime(ENUM_DAILY_LIMIT_GUILD_BATTLE_COUNT))));
  }

  void DoRefresh() {
    if (!IsGuildBattleRunning()) return Tip(kNotRunning);
    if (TD::val.Contains(kFightingKey)) return Tip(kUnderWay, kWideTip);
    if (CostNum == 0) return SendRefresh();
    UIHub::LoadCheckCostDialogUI(Message(Messages::kCost), UIFeatureCommon::GetItemIcon(CostId), CostNum,
                                 Message(kRefreshCost), UIHub::ConfirmAndCancelButtons(),
                                 UIHub::OnConfirm([self = RefTo(this)] {
                                   if (UIFeatureCommon::CheckCostMoneyEnough(self->CostId, self->CostNum, true)) {
                                     self->SendRefresh();
                                   }
                                 }));
  }

  void GuildBattleRefreshCallBack() {
    Tip(kRefreshed);
    UpdateUI();
  }

  static void DoAdd() {
    if (!IsGuildBattleRunning()) return Tip(kNotRunning);
    const int left = GetLeftCanBuyTime(ENUM_DAILY_BUY_DAILY_BUY_GUILD_BATTLE_COUNT);
    if (left > 0 || left == kUnlimited) {
      TD::val.Set(kBuyKindKey, static_cast<int>(ENUM_DAILY_BUY_DAILY_BUY_GUILD_BATTLE_COUNT));
      UIHub::LoadUI(UIPanelType::SelectBuyCount);
      return;
    }
    UIHub::LoadCheckDialog_Notify(Message(kNoMorePurchases), UIHub::ConfirmButton());
  }

  void DoFoucesBattle() {
    if (!IsGuildBattleRunning()) return Tip(kNotRunning);
    Protocol_guild::GuildBattleConverge(guild_battle_reward_config_id);
    ProtocolManager::SetHttpCallback(this, &UIBinderGvgBattleMain::GuildBattleConvergeCallBack);
  }

  void GuildBattleConvergeCallBack() {
    UpdateFocuseBtn();
    Tip(kRalliedTip);
    UINotifyMgr::Broadcast(Events::UpdateFocuseStatus);
  }

  void Topaimingjiangli() const {
    TD::val.Set(kRewardTempleKey, guild_battle_reward_config_id);
    UIHub::LoadUI(UIPanelType::paimingjiangli);
  }

  void Challenge10Time() {
    if (!IsGuildBattleRunning()) return Tip(kNotRunning);
    if (GetLeftCanUseTime(ENUM_DAILY_LIMIT_GUILD_BATTLE_COUNT) < kTenFights) return Tip(kTooFewForTen);
    if (!config) return;
    Protocol_guild::GuildBattleFight(config->id, 0);
    ProtocolManager::SetHttpCallback(this, &UIBinderGvgBattleMain::GuildBattleFightCallBack);
  }

  static void GuildBattleFightCallBack() {
    std::vector<Ref<Item>> merit;
    if (const Ref<Item> item = ItemManager::CreateItem(ENUM_INCOME_GUILD_BATTLE_MEMBER_SCORE, kTenFightsMerit)) {
      merit.push_back(item);
    }
    TD::obj.Set(kSuccessIncomeKey, merit);
    UIHub::LoadUI(UIPanelType::AwardNormal);
  }

  void OnEnd() override { TD::val.Remove(kTempleKey); }

  int guild_battle_reward_config_id = 0;
  int CostId = 0;
  int CostNum = 0;
  Ref<guild_battle_reward_config> config;

 private:
  static int PlaceSlot(int place) { return Img_Ranking1 + (place - 1) * kPlaceSlots; }

  void SendRefresh() {
    Protocol_guild::GuildBattleRefresh(guild_battle_reward_config_id);
    ProtocolManager::SetHttpCallback(this, &UIBinderGvgBattleMain::GuildBattleRefreshCallBack);
  }

  bool autoRefreshed_ = false;
};

class UIBinderItemChallengesInGuildBattle final : public ItemBinder<id_and_num> {
 public:
  enum Slot {
    Img_avter = 1,
    Txt_Name = 2,
    Txt_Guild = 3,
    Txt_Power = 4,
    Img_Success = 5,
    Img_Failed = 6,
    Con_Con = 7,
  };
  enum Event { Challenge_ItemChallengesInGuildBattle = 1 };

  void Refresh() override {
    onUpdateState_ShowOrHide(Con_Con, false);
    CharacterId = data.id;
    characterIdandStatus = data;
    if (DataStorage::Instance().dict_character_info.Get(CharacterId)) return GetCharacterDetailCallBack();
    Protocol_character::GetCharacterDetail(CharacterId);
    ProtocolManager::SetHttpCallback(this, &UIBinderItemChallengesInGuildBattle::GetCharacterDetailCallBack);
  }

  void GetCharacterDetailCallBack() {
    const Ref<character_info> opponent = DataStorage::Instance().dict_character_info.Get(CharacterId);
    if (!opponent) return;
    onUpdateImg(Img_avter, opponent->avatar);
    onUpdatePlayerTxt(Txt_Guild, opponent->guild_name);
    onUpdatePlayerTxt(Txt_Name, opponent->name);
    onUpdateTxt(Txt_Power, opponent->battle_power);
    const int status = characterIdandStatus.num;
    if (status < 1) {
      onUpdateState_ShowOrHide(Img_Success, false);
      onUpdateState_ShowOrHide(Img_Failed, false);
    } else if (status == 1) {
      onUpdateState_ShowOrHide(Img_Success, false);
      onUpdateState_ShowOrHide(Img_Failed, true);
    } else if (status == 2) {
      onUpdateState_ShowOrHide(Img_Success, true);
      onUpdateState_ShowOrHide(Img_Failed, false);
    }
    onUpdateState_ShowOrHide(Con_Con, true);
  }

  void DoChallenge() const {
    if (!IsGuildBattleRunning()) return Tip(kNotRunning);
    if (TD::val.Contains(kFightingKey)) return Tip(kUnderWay, kWideTip);
    if (characterIdandStatus.num != 0) return;
    if (GetLeftCanUseTime(ENUM_DAILY_LIMIT_GUILD_BATTLE_COUNT) < 1) return Tip(kNoChallengeLeft, kWideTip);
    if (!TD::val.Contains(kTempleKey)) return;
    // The grant spends a challenge: no other fight may take its place meanwhile.
    if (!UIFeatureCommon::HoldFightPlace(GameModeType::GuildWar)) return;
    // The mark stands from the request to the fight's end; a request that fails or starts no fight takes it away,
    // whatever became of this cell meanwhile.
    TD::val.Set(kFightingKey, CharacterId);
    Protocol_guild::GuildBattleFight(TD::val.Get<int>(kTempleKey), CharacterId);
    ProtocolManager::SetHttpCallback([opponent = CharacterId] { GuildBattleFightCallBack(opponent); }, &NoFight);
  }

  static void NoFight() {
    TD::val.Remove(kFightingKey);
    GameManager::GiveUpPlace(GameModeType::GuildWar);
  }

  static void GuildBattleFightCallBack(int opponent) {
    const int stage = UIFeatureBattle::GetStageConfigIdByTypeEnum(static_cast<int>(StageKind::GuildWar));
    if (!TD::val.Contains(kTempleKey) || stage == 0) return NoFight();
    const int temple = TD::val.Get<int>(kTempleKey);
    if (!UIFeatureCommon::StartMode(GameModeType::GuildWar, stage, opponent, ToText(temple) + "|" + ToText(opponent))) {
      return TD::val.Remove(kFightingKey);
    }
    TD::val.Set(kLastTempleKey, temple);
    UIHub::CloseUI(UIPanelType::GuildFn_GvgMain);
    UIHub::CloseUI(UIPanelType::GvgBattleMain);
    UINotifyMgr::Broadcast(Events::U2uJumpToMainmenu, UIEnum_MainMenu::Battle);
  }

  int CharacterId = 0;
  id_and_num characterIdandStatus;
};

}  // namespace

void RegisterGuildBattleTemple(UIHandler& handlers) {
  using Temple = UIBinderGvgBattleMain;
  handlers.Panel<Temple>(UIPanelType::GvgBattleMain)
      .OnClose(Temple::Close_GvgBattleMain)
      .On(Temple::Refresh_GvgBattleMain, &Temple::DoRefresh)
      .On(Temple::Add_GvgBattleMain, &Temple::DoAdd)
      .On(Temple::paimingjiangli_GvgBattleMain, &Temple::Topaimingjiangli)
      .On(Temple::FoucesBattle_GvgBattleMain, &Temple::DoFoucesBattle)
      .On(Temple::Challenge10Time_GvgBattleMain, &Temple::Challenge10Time)
      .OnSuccess(Events::ServerBuyDailyLimit, &Temple::UpdateLeftTime)
      .Listen(Events::StorageMyGuildBattleMemberInfo, &Temple::UpdateUI);
  using Opponent = UIBinderItemChallengesInGuildBattle;
  handlers.Panel<Opponent>(UIPanelType::ItemChallengesInGuildBattle)
      .On(Opponent::Challenge_ItemChallengesInGuildBattle, &Opponent::DoChallenge);
}

}  // namespace tavu
