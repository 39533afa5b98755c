/*
 * Shows one currency in a cell and moves its figure in steps to each new amount. Refresh sets the
 * figure at once; a change event goes to UpdateNumRoll, which fixes the two ends of a roll, and
 * OnUpdate then walks between them. CurrencyDelayRoll can hold a roll before its first step, and
 * ReleaseHold ends that hold when the matching arrival event comes. A roll is under way exactly
 * while start_ and target_ differ.
 */
#include <algorithm>

#include "data/data_storage.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "game/actors/effects/effect_spawner.h"
#include "game/events.h"
#include "game/rules/character/chara_rules.h"
#include "game/rules/common/amount_text.h"
#include "game/rules/common/lookups.h"
#include "game/rules/guide_state.h"
#include "ui/events.h"
#include "ui/features/common/cells/cells.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

enum Slot { Txt_Num = 1, Img_Icon = 2 };
enum Event { Btn_Charge = 1 };

// Steps are more than kInterval apart, so a roll lasts at least 16 * 0.05 = 0.8 seconds after its
// hold.
constexpr int kSteps = 16;
constexpr float kInterval = 0.05f;
constexpr int kGoldShopTab = 1;
/// This step of the guide shows gold that the server has yet to give.
constexpr int kGoldLendingStep = 1385;
constexpr int kLentGold = 4000;

/// Shows the player's gold or diamonds, and rolls to each new amount.
class UIBinderItemCurrency final : public ItemBinder<std::pair<CurrencyType, int>> {
 public:
  void Refresh() override {
    onUpdateImg(Img_Icon, UIFeatureCommon::GetItemIcon(static_cast<int>(Type())));
    // Equal ends also stop a roll that was under way.
    start_ = target_ = Owned();
    SetNum(target_);
  }

  void OnUpdate() override {
    if (target_ == start_) return;
    elapsed_ += Time::Delta();
    // The hold counts only before the first step. A long frame still makes a single step, since
    // elapsed_ restarts from zero.
    if ((step_ == 0 && elapsed_ < delay_) || elapsed_ <= kInterval) return;
    elapsed_ = 0;
    if (++step_ >= kSteps) {
      start_ = target_;
      return SetNum(target_);
    }
    // From 100 to 260, step 1 shows 110 and step 15 shows 250; step 16 sets target_ itself, so no
    // rounding error remains. The product is formed in float, where it can't overflow an int.
    const float covered = static_cast<float>(step_) * static_cast<float>(target_ - start_) / kSteps;
    SetNum(TruncateToInt(static_cast<float>(start_) + covered));
  }

  void UpdateNumRoll() {
    elapsed_ = 0;
    step_ = 0;
    // Starts from the figure on screen, so a roll that is interrupted goes on without a jump.
    start_ = num_;
    target_ = Owned() + LentGold();
  }

  // The event's count is ignored: the target is worked out anew from the owned and the lent gold.
  void UpdateTempGoldNum(int /*count*/) {
    if (Type() == CurrencyType::Gold) UpdateNumRoll();
  }

  void DelayRoll(float delay, CurrencyType type) {
    if (type == Type()) delay_ = delay;
  }

  bool Rolling() const { return target_ != start_; }

  void Charge() {
    if (Type() == CurrencyType::Gold) UIFeatureCommon::JumpTo(UIEnum_JumpType::Shop, kGoldShopTab, true);
    if (Type() == CurrencyType::Diamond) UIFeatureCommon::JumpTo(UIEnum_JumpType::Purch, 0, true);
  }

 private:
  CurrencyType Type() const { return data.first; }

  int Owned() const {
    return UIFeatureChara::GetCurrency(DataStorage::Instance().my_character_info->id, static_cast<int>(Type()));
  }

  int LentGold() const {
    if (Type() != CurrencyType::Gold) return 0;
    const Ref<guide_config> step = GuideState::RunningStep();
    return step && step->id == kGoldLendingStep ? kLentGold : 0;
  }

  void SetNum(int value) {
    // Writes the text only when the figure changes. num_ begins at -1 so that a first amount of 0
    // is written too.
    if (std::exchange(num_, value) != value) onUpdateTxt(Txt_Num, UIFeatureCommon::GetAmountStyle(value));
  }

  /// The amount on screen, and the two ends of its roll.
  int num_ = -1;
  int start_ = -1;
  int target_ = -1;
  int step_ = 0;
  /// Seconds that each roll waits before its first step.
  float delay_ = 0;
  float elapsed_ = 0;
};

void ReleaseHold(UIEventType arrival) {
  if (arrival == UIEventType::GoldOnTarget) UIFeatureBag::CurrencyDelayRoll(0, CurrencyType::Gold);
  if (arrival == UIEventType::DiamondOnTarget) UIFeatureBag::CurrencyDelayRoll(0, CurrencyType::Diamond);
}

}  // namespace

// The cells keep the delay for later rolls as well, until another call replaces it.
void UIFeatureBag::CurrencyDelayRoll(float delay, CurrencyType type) {
  for (const auto& cell : UIHub::GetBinders<UIBinderItemCurrency>(UIPanelType::ItemCurrency))
    cell->DelayRoll(delay, type);
}

bool UIFeatureBag::CurrencyRolling() {
  // A hidden cell doesn't step, so only a shown one can still be reaching its figure.
  return std::ranges::any_of(UIHub::GetHolders(UIPanelType::ItemCurrency), [](const Handle<UIHolder>& holder) {
    const auto cell = holder->GetBinder<UIBinderItemCurrency>();
    return cell && cell->Rolling() && holder->Object().ActiveInHierarchy();
  });
}

void RegisterItemCurrency(UIHandler& handlers) {
  handlers.Panel<UIBinderItemCurrency>(UIPanelType::ItemCurrency)
      .On(Btn_Charge, &UIBinderItemCurrency::Charge)
      .Listen(Events::StorageMyCharacterInfoGold, &UIBinderItemCurrency::UpdateNumRoll)
      .Listen(Events::StorageMyCharacterInfoDiamond, &UIBinderItemCurrency::UpdateNumRoll)
      .Listen(Events::UpdateGoldCountByGuide, &UIBinderItemCurrency::UpdateTempGoldNum)
      .Listen(Events::UIEventAnim, ReleaseHold);
}

}  // namespace tavu
