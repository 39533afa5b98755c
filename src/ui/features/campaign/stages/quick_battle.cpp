/*
 * Drives the panel on which a player gets the earnings of a stretch of fighting at once, for free
 * or for a price. Opening it fills in the texts, the number of purchases left and the price, and
 * stores the price and a capped count that later decide whether the request may go out. A press
 * passes the busy check, then the bag check, which may put a dialog in between, and last the price
 * check that sends the request. While the guide is playing, opening and ending the panel each move
 * it on, and the bag check is skipped.
 */
#include "data/conditions/enum_condition_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "data/wire/daily_buy.h"
#include "game/actors/audio/audio_manager.h"
#include "game/character/player.h"
#include "game/player/items/inventory.h"
#include "game/player/items/inventory_manager.h"
#include "game/player/player_manager.h"
#include "game/rules/common/costs.h"
#include "game/rules/common/lookups.h"
#include "protocol/requests.h"
#include "ui/features/campaign/campaign_panels.h"
#include "ui/features/common/helpers/awards.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/framework/panel.h"
#include "ui/modules/guide/module_guide.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu {
namespace {

enum Slot {
  Txt_EarningsDes1 = 1,
  Txt_EarningsDes2 = 2,
  Txt_EarningsDes3 = 3,
  Txt_EarningsDes4 = 4,
  Txt_Num = 5,
  Txt_QuickBattleDes = 6,
  Img_CurrencyIcon = 7,
  Btn_QuickBattle = 8,
  Txt_QuickBattleLeftDes = 9,
  Txt_Free = 10,
  Txt_Title = 11,
};
enum Event { DoQuickBattle_QuickBattle = 1, Close_QuickBattle = 2 };

// The limit, the currency and the price are all asked for with this one kind, so they speak of the
// same purchase.
constexpr int kKind = ENUM_DAILY_BUY_DAILY_BUY_QUICK_BATTLE;
/// Fewer free places in the equipment bag than this, and the player is warned.
constexpr int kBagRoomWanted = 15;
constexpr MessageId kTitle{13044};
constexpr MessageId kEarnings{9008};
constexpr MessageId kEarnings2{9009};
constexpr MessageId kEarnings3{9010};
constexpr MessageId kEarnings4{9011};
constexpr MessageId kUnlimited{9012};
constexpr MessageId kLimited{9013};
constexpr MessageId kLeftToday{10213};
constexpr MessageId kFight{4000};
constexpr MessageId kFree{10209};
constexpr MessageId kBagNearlyFull{4002};
constexpr MessageId kFightAnyway{4003};
constexpr MessageId kOpenBag{4004};

// The instance is tested before it is asked, so a missing guide counts as not running. Callers
// that get true may use Module_Guide::Instance() without testing it again.
bool IsGuideRunning() {
  const auto guide = Module_Guide::Instance();
  return guide && guide->isPlaying();
}

/// A fight that a quick battle must not interrupt, or a challenge that is being prepared.
bool IsBusy() { return UIFeatureCommon::BusyFighting({GameModeType::EliteFight, GameModeType::WorldBoss}); }

// Without a local player or an equipment bag the result is exactly kBagRoomWanted, which is not
// below the limit, so no warning comes up. A bag of 100 places with 90 items gives 10, and 10 < 15
// brings the warning.
int FreeBagPlaces() {
  const Ref<Player> player = PlayerManager::LocalPlayer();
  if (!player) return kBagRoomWanted;
  const Ref<Inventory> bag = player->InventoryMgr().GetInventoryBag(InventoryType::EquipmentBag);
  return bag ? bag->ItemMax() - static_cast<int>(bag->Items().size()) : kBagRoomWanted;
}

/// Buys the earnings of a stretch of fighting at once; the first is free.
class UIBinderQuickBattle final : public ClosableBinder {
 public:
  void OnStart() override {
    onUpdateTxt(Txt_Title, kTitle);
    const auto& statistic = DataStorage::Instance().my_character_statistic_info;
    const auto& setting = PrototypeStorage::Instance().s_battle_setting;
    // A missing statistic counts as 0. With quick_battle_extra_time at 3, a recorded count of 5
    // becomes 3.
    history_count = std::min(statistic ? statistic->quick_battle_count : 0, setting->quick_battle_extra_time);
    onUpdateTxt(Txt_Free, kFree);
    onUpdateTxt(Txt_EarningsDes1,
                Replace(Replace(DataParserHelper::getMessage(kEarnings), "%num%", ToText(history_count)), "%base%",
                        ToText(setting->quick_battle_base_time)));
    onUpdateTxt(Txt_EarningsDes2, kEarnings2);
    onUpdateTxt(Txt_EarningsDes3, kEarnings3);
    onUpdateTxt(Txt_EarningsDes4, kEarnings4);
    onUpdateName(Btn_QuickBattle, kFight);

    // kUnlimited is a marker and not a count, so it is told apart before the number is put into a
    // text.
    const int left = UIFeatureSysCost::GetLeftCanBuyTime(kKind);
    if (left == UIFeatureSysCost::kUnlimited) {
      onUpdateTxt(Txt_QuickBattleDes, kUnlimited);
      onUpdateTxt(Txt_QuickBattleLeftDes, "");
    } else {
      onUpdateTxt(Txt_QuickBattleDes, kLimited);
      onUpdateTxt(Txt_QuickBattleLeftDes, Replace(DataParserHelper::getMessage(kLeftToday), "%num%", ToText(left)));
    }
    onUpdateState(Btn_QuickBattle, UIStateType::Enable);
    onUpdateImg(Img_CurrencyIcon, UIFeatureCommon::GetItemIcon(UIFeatureSysCost::GetBuyCurrencyType(kKind)));
    onUpdateState_ShowOrHide(Txt_Free, history_count == 0);
    onUpdateState_ShowOrHide(Img_CurrencyIcon, history_count != 0);
    // Overrides the Enable set above, so it has to stay after it. With 0 left the button ends up
    // disabled.
    if (left == 0) onUpdateState(Btn_QuickBattle, UIStateType::Disable);
    // The price of one purchase is asked for once and kept in num_, which the press compares with
    // the balance.
    SetNum(UIFeatureSysCost::GetAllCostBuySeveralTimes(kKind, 1));
    if (IsGuideRunning()) Module_Guide::Instance()->GoNext("BattleMain", "Btn_QuickFight");
  }

  void OnEnd() override {
    if (IsGuideRunning()) Module_Guide::Instance()->GoNext("QuickBattle", "Btn_QuickBattle");
  }

  void DoQuickBattle() {
    if (IsBusy()) {
      UIHudText_ValsChangeTip::Instance().Show(DataParserHelper::getMessage(Messages::kBusyFighting));
      AudioManager::Instance().PlayUISE(UISound::kRefuse);
      return;
    }
    if (!IsGuideRunning() && FreeBagPlaces() < kBagRoomWanted) {
      // Captures RefTo(this) because the answer is used after DoQuickBattle has returned. Any
      // button other than Confirm leads to the bag and closes this panel.
      const auto answer = [self = RefTo(this)](UIEnum_CheckDlgBtnType button) {
        if (button == UIEnum_CheckDlgBtnType::Confirm) {
          self->CheckToDoQuickBattle();
        } else {
          UIFeatureCommon::JumpTo(UIEnum_JumpType::Bag, 0);
          UIHub::CloseUI(UIPanelType::QuickBattle);
        }
      };
      UIHub::LoadCheckDialog_Notify(DataParserHelper::getMessage(kBagNearlyFull),
                                    {{UIEnum_CheckDlgBtnType::Confirm, DataParserHelper::getMessage(kFightAnyway)},
                                     {UIEnum_CheckDlgBtnType::Cancel, DataParserHelper::getMessage(kOpenBag)}},
                                    answer);
      // The dialog's answer carries on from here. Without this return the request could go out
      // before the player has chosen.
      return;
    }
    CheckToDoQuickBattle();
  }

  // Reached straight from the press or through the dialog's Confirm. At a price of 50, a balance
  // of 50 passes and 49 does not, but a history_count of 0 passes with any balance.
  void CheckToDoQuickBattle() {
    if (UIFeatureCommon::GetItemCount(ENUM_CONDITION_DIAMOND) >= num_ || history_count == 0) {
      UIHub::CloseUI(UIPanelType::QuickBattle);
      Protocol_character::QuickBattle();
      return;
    }
    UIFeatureCommon::CheckCostMoneyEnough(UIFeatureSysCost::GetBuyCurrencyType(kKind), num_, true);
  }

  // Set in OnStart and not refreshed while the panel is open. At 0 the free label replaces the
  // currency icon and the price no longer holds back the request.
  int history_count = 0;

 private:
  void SetNum(int num) {
    num_ = num;
    onUpdateTxt(Txt_Num, num);
  }

  int num_ = 0;
};

}  // namespace

// CheckToDoQuickBattle gets no event of its own, so a press cannot go around the checks in
// DoQuickBattle.
void RegisterQuickBattle(UIHandler& handlers) {
  handlers.Panel<UIBinderQuickBattle>(UIPanelType::QuickBattle)
      .On(DoQuickBattle_QuickBattle, &UIBinderQuickBattle::DoQuickBattle)
      .OnClose(Close_QuickBattle);
}

}  // namespace tavu
