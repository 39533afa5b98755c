// The ranking arena's shop, RankingArenaShop, its goods for prestige; the award list, RankingArenaAward, the awards by
// place with the player's rank; and the award tier cell that both it and the fight-power event show,
// ItemAward_InFightPower.
#include <algorithm>
#include <string>
#include <vector>

#include "data/conditions/data_get_helper.h"
#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "engine/core/text.h"
#include "game/player/items/item.h"
#include "game/rules/common/lookups.h"
#include "game/rules/maze/plunder_rules.h"
#include "ui/events.h"
#include "ui/features/arena/arena_panels.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

// The shop table holds the goods of several shops in one list; rows of this type are the ones
// shown here.
constexpr int kRankingShop = 4;
// Likewise the type that picks this panel's rows out of the ladder award table.
constexpr int kRankingAwards = 2;
constexpr int kMedals = 3;
constexpr MessageId kAwardTitle{10543};

class UIBinderRankingArenaShop final : public ClosableBinder {
 public:
  enum Slot { Txt_Title = 1, Txt_CostTitle = 2, Img_CostIcon = 3, Txt_CostNum = 4, Lst_Shop = 5 };
  enum Event { Close_RankingArenaShop = 1 };

  void OnStart() override {
    onUpdateTxt(Txt_Title, Messages::kPrestigeShop);
    onUpdateTxt(Txt_CostTitle, Messages::kPrestige);
    onUpdateImg(Img_CostIcon, UIFeatureCommon::GetItemIcon(ENUM_CONDITION_PRESTIGE_MONEY));
    UpdateCost();
    // Emptied first, so that starting again on the same object does not add the rows a second
    // time.
    lst.clear();
    for (const Ref<shop_config>& row : PrototypeStorage::Instance().dict_shop_config) {
      if (row->type == kRankingShop) lst.push_back(row);
    }
    onUpdateLst(Lst_Shop, lst);
  }

  // Separate from OnStart because a successful purchase runs it again: the prestige left changes,
  // while the list of goods is not rebuilt.
  void UpdateCost() { onUpdateTxt(Txt_CostNum, DataGetHelper::GetConditionValue(ENUM_CONDITION_PRESTIGE_MONEY)); }

  std::vector<Ref<shop_config>> lst;
};

class UIBinderRankingArenaAward final : public ClosableBinder {
 public:
  enum Slot { Txt_Title = 1, Lst_Awards = 2, Txt_MyRank = 3 };
  enum Event { Close_RankingArenaAward = 1 };

  void OnStart() override {
    onUpdateTxt(Txt_Title, kAwardTitle);
    InitAward();
    InitMyAward();
  }

  void InitAward() {
    lst.clear();
    for (const Ref<ladder_award_config>& row : PrototypeStorage::Instance().dict_ladder_award_config) {
      if (row->type == kRankingAwards) lst.push_back(row);
    }
    // Sorting by id makes the order of the tiers independent of the order in which the table is
    // walked.
    std::ranges::stable_sort(lst, {}, &ladder_award_config::id);
    onUpdateLst(Lst_Awards, lst);
  }

  // A place of 0 means the player is unranked, and the line is hidden. Without prestige info the
  // line is left as it stands.
  void InitMyAward() {
    const Ref<character_prestige_info>& prestige = DataStorage::Instance().my_character_prestige_info;
    if (!prestige) return;
    onUpdateState_ShowOrHide(Txt_MyRank, prestige->rank != 0);
    if (prestige->rank != 0) {
      onUpdateTxt(Txt_MyRank,
                  Replace(DataParserHelper::getMessage(Messages::kYourRank), "%num%", ToText(prestige->rank)));
    }
  }

  std::vector<Ref<ladder_award_config>> lst;
};

/// An award tier: the medal of places 1 to 3 or else the tier's place text, and what it gives.
class UIBinderItemAward_InFightPower final : public ItemBinder<Ref<ladder_award_config>> {
 public:
  enum Slot { Img_Rank = 1, Txt_Rank = 2, Lst_Awards = 3 };

  // The description decides between medal and text. "2" parses to 2 and shows the icon
  // UI_Icon_Ranking_No2; "4" parses but lies beyond the medals, so it is shown as text. A
  // description that does not parse counts as 0, which is outside 1 to 3, and is shown as written.
  void Refresh() override {
    award = data;
    if (!award) return;
    const int place = TryParseInt(award->description).value_or(0);
    const bool medal = place >= 1 && place <= kMedals;
    // Exactly one of the two slots is visible, and both are set each time because a cell may have
    // shown another tier before.
    onUpdateState_ShowOrHide(Img_Rank, medal);
    onUpdateState_ShowOrHide(Txt_Rank, !medal);
    if (medal) {
      onUpdateImg(Img_Rank, "UI_Icon_Ranking_No" + ToText(place));
    } else {
      onUpdateTxt(Txt_Rank, award->description);
    }
    onUpdateLst(Lst_Awards, UIFeaturePlunder::GetItemsByIdAndNumString(award->award));
  }

  Ref<ladder_award_config> award;
};

}  // namespace

void RegisterRankingArenaShop(UIHandler& handlers) {
  using Shop = UIBinderRankingArenaShop;
  handlers.Panel<Shop>(UIPanelType::RankingArenaShop)
      .OnClose(Shop::Close_RankingArenaShop)
      .OnSuccess(Events::ServerShopBuy, &Shop::UpdateCost);
  handlers.Panel<UIBinderRankingArenaAward>(UIPanelType::RankingArenaAward)
      .OnClose(UIBinderRankingArenaAward::Close_RankingArenaAward);
  // Registered once under its own panel type, by which other lists can use the same cell.
  handlers.Panel<UIBinderItemAward_InFightPower>(UIPanelType::ItemAward_InFightPower);
}

}  // namespace tavu
