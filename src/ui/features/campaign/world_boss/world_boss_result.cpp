/*
 * Shows what a world boss fight brought: damage, rank and awards. The damage and the award bag are
 * taken out of the shared TD stores as the panel opens, while the rank comes from the record of
 * the last boss fought. All of it is drawn once in OnStart, and no request is sent from here. The
 * player leaves by closing the panel or by going back to the world boss.
 */
#include "data/conditions/data_parser_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "engine/core/text.h"
#include "game/player/items/inventory.h"
#include "game/player/items/item.h"
#include "game/rules/campaign/world_boss_rules.h"
#include "ui/features/campaign/campaign_panels.h"
#include "ui/features/common/helpers/awards.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/features/common/helpers/shared_keys.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

enum Slot { Txt_Damage = 2, Txt_Rank = 3, Txt_AwardTitle = 4, Lst_Awards = 5, Btn_Sure = 6, Btn_Back = 7 };
enum Event { MakeSure_WorldBossResult = 1, BackToWorldBoss_WorldBossResult = 2 };

constexpr MessageId kBackToBoss{10516};
constexpr MessageId kDamageLine{10486};
constexpr MessageId kRankLine{10487};
// Names the bag of awards in TD::obj; it must match the key under which the bag is stored.
constexpr std::string_view kAwardBagKey = "TempBag_INCOME_WorldBoss_AllItem";

/// A world boss fight's outcome: its damage, the day's rank and what it paid. It takes the fight's entries, so a
/// second opening shows the best damage and no awards.
class UIBinderWorldBossResult final : public ClosableBinder {
 public:
  void OnStart() override {
    onUpdateName(Btn_Sure, Messages::kConfirm);
    onUpdateTxt(Txt_AwardTitle, Messages::kAwards);
    onUpdateName(Btn_Back, kBackToBoss);
    const DataStorage& stores = DataStorage::Instance();
    int damage = 0;
    // Presence is tested first, so a fight that dealt 0 damage still shows its own 0 and not the
    // best damage.
    if (TD::val.Contains(kWorldBossDamageKey)) {
      damage = TD::val.Take(kWorldBossDamageKey);
    } else if (stores.my_character_statistic_info) {
      damage = stores.my_character_statistic_info->world_boss_damage_2;
    }
    onUpdateTxt(Txt_Damage, Replace(DataParserHelper::getMessage(kDamageLine), "%num%", ToText(damage)));
    // The boss just fought, whichever boss's record comes first.
    if (const Ref<world_boss_daily_info> day = UIFeatureWorldBoss::GetLastFoughtWorldBossDailyInfo()) {
      onUpdateTxt(Txt_Rank, Replace(DataParserHelper::getMessage(kRankLine), "%num%", ToText(day->rank)));
    }
    // Without a bag the award list isn't filled.
    if (const Ref<Inventory> bag = TD::obj.Take<Inventory>(kAwardBagKey)) {
      onUpdateLst(Lst_Awards, UIFeatureCommon::GetTempBagItemListNotCombineEquips(*bag));
    }
  }

  void BackToWorldBoss() {
    // The jump is asked for before this panel closes itself.
    UIFeatureCommon::JumpTo(UIEnum_JumpType::WorldBoss, 0, true);
    OnBtnClose();
  }
};

}  // namespace

void RegisterWorldBossResult(UIHandler& handlers) {
  handlers.Panel<UIBinderWorldBossResult>(UIPanelType::WorldBossResult)
      .OnClose(MakeSure_WorldBossResult)
      .On(BackToWorldBoss_WorldBossResult, &UIBinderWorldBossResult::BackToWorldBoss);
}

}  // namespace tavu
