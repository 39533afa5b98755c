// WorldBossRank, the whole ranking of the day's world boss, with its cell ItemWorldBossRankDes, which the world boss
// panel's ranking uses too.
#include "data/conditions/data_parser_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "engine/core/text.h"
#include "game/rules/campaign/world_boss_rules.h"
#include "game/rules/common/costs.h"
#include "game/rules/common/lookups.h"
#include "net/protocol_manager.h"
#include "protocol/requests.h"
#include "ui/features/campaign/campaign_keys.h"
#include "ui/features/campaign/campaign_panels.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/features/common/helpers/shared_keys.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

namespace Boss = UIFeatureWorldBoss;

// Slot 4 says that no one is ranked yet.
enum RankSlot { Txt_Title = 1, Lst_Ranking = 2, Btn_Sure = 3, Txt_Empty = 4 };
// Both events close the panel: RegisterWorldBossRank ties each of them to OnClose.
enum RankEvent { Close_WorldBossRank = 1, MakeSure_WorldBossRank = 2 };

enum CellSlot {
  Img_Badge = 1,
  Txt_Rank = 2,
  Txt_RankLine = 3,
  Img_Avatar = 4,
  Img_Vip = 5,
  Txt_Career = 6,
  Txt_Name = 7,
  Txt_Damage = 8,
  Txt_Level = 9,
  Txt_Server = 10,
};
enum CellEvent { ShowCharaInfo_ItemWorldBossRankDes = 1 };

constexpr MessageId kTitle{9513};
constexpr MessageId kRankLine{10483};
constexpr MessageId kDamageLine{10484};
constexpr MessageId kNoOneRanked{204104};
// Ranks 1 to 3 get a badge image; from 4 on the cell shows the number.
constexpr int kBadgedRanks = 3;

/// The day's ranking, asked afresh as it opens.
class UIBinderWorldBossRank final : public ClosableBinder {
 public:
  // The stores emptied here are the ones the world boss panel reads too, and the log goes along
  // with the ranking because one reply brings both. They are emptied before the request, so old
  // entries can't pass for the new answer.
  void OnStart() override {
    onUpdateTxt(Txt_Title, kTitle);
    onUpdateName(Btn_Sure, Messages::kOk);
    DataStorage& stores = DataStorage::Instance();
    stores.dict_world_boss_rank_info.Clear();
    stores.dict_world_boss_daily_log_info.Clear();
    Protocol_activity::WorldBossGetDetail(Boss::GetShowWorldBossConfigId());
    // Success and failure both end in ShowRanking and differ only in the text for an empty list.
    ProtocolManager::SetHttpCallback(this, &UIBinderWorldBossRank::WorldBossGetDetailCallBack,
                                     &UIBinderWorldBossRank::DetailFailed);
  }

  void WorldBossGetDetailCallBack() { ShowRanking(kNoOneRanked); }

  /// The ranking was emptied for the reply: without it, the box says it couldn't be loaded, not that no one is on it.
  void DetailFailed() { ShowRanking(kRankingLost); }

  // The list is drawn even when empty, which clears what it held. The text is always set, but it
  // is visible only when there is no one to list.
  void ShowRanking(MessageId whenEmpty) {
    const auto& ranking = Boss::GetWorldBossRankLst();
    onUpdateLst(Lst_Ranking, ranking);
    onUpdateTxt(Txt_Empty, whenEmpty);
    onUpdateState_ShowOrHide(Txt_Empty, ranking.empty());
  }
};

/// One player of the ranking: a badge for the first three, else the number.
class UIBinderItemWorldBossRankDes final : public ItemBinder<Ref<world_boss_rank_info>> {
 public:
  // A cell without data returns early and leaves its slots as they are. The clicks below test rank
  // for the same reason.
  void Refresh() override {
    rank = data;
    if (!rank) return;
    onUpdateTxt(Txt_Server, UIFeatureCommon::GetServerNameByCharacterId(rank->character_id));
    const bool badged = rank->rank <= kBadgedRanks;
    // Badge and number are both switched each time, so a cell refreshed with another player
    // doesn't keep the former one's badge.
    onUpdateState_ShowOrHide(Img_Badge, badged);
    onUpdateState_ShowOrHide(Txt_Rank, !badged);
    if (badged) {
      onUpdateImg(Img_Badge, Boss::GetRankImg(rank->rank));
    } else {
      onUpdateTxt(Txt_Rank, rank->rank);
    }
    onUpdateTxt(Txt_RankLine, Replace(DataParserHelper::getMessage(kRankLine), "%num%", ToText(rank->rank)));
    onUpdateTxt(Txt_Name, rank->character_name);
    onUpdateTxt(Txt_Level, DataParserHelper::getMessage(Messages::kLevel) + ToText(rank->level));
    onUpdateImg(Img_Avatar, rank->avatar);
    onUpdateTxt(Txt_Career, UIFeatureCommon::GetCareer(rank->career));
    onUpdateImg(Img_Vip, UIFeatureCommon::getVipImgByVipLv(rank->vip));
    onUpdateTxt(Txt_Damage, Replace(DataParserHelper::getMessage(kDamageLine), "%num%", ToText(rank->total_damage)));
  }

  // The details are asked for first, and the character panel opens only when the reply has come.
  void ShowCharaInfo() {
    if (!rank) return;
    Protocol_character::GetCharacterDetail(rank->character_id);
    ProtocolManager::SetHttpCallback(this, &UIBinderItemWorldBossRankDes::ShowAvterByServerBack);
  }

  void ShowAvterByServerBack() const {
    if (!rank) return;
    // The character's id is stored before the panel opens, so it is in place when the panel
    // starts.
    TD::val.Set(kCheckedCharacterKey, rank->character_id);
    UIFeatureCommon::OpenFeature(UIPanelType::CharaInfoSocial);
  }

  // Kept from the last Refresh. The reply may come after another one, and then the callback uses
  // the player the cell holds by that time.
  Ref<world_boss_rank_info> rank;
};

}  // namespace

void RegisterWorldBossRank(UIHandler& handlers) {
  handlers.Panel<UIBinderWorldBossRank>(UIPanelType::WorldBossRank)
      .OnClose(Close_WorldBossRank)
      .OnClose(MakeSure_WorldBossRank);
  handlers.Panel<UIBinderItemWorldBossRankDes>(UIPanelType::ItemWorldBossRankDes)
      .On(ShowCharaInfo_ItemWorldBossRankDes, &UIBinderItemWorldBossRankDes::ShowCharaInfo);
}

}  // namespace tavu
