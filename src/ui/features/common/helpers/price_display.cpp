/*
 * Checks what the player holds against a price and shows the outcome. `CheckCostMoneyEnough` hands
 * a shortage to `WarnOfShortage`, which picks the message and, for gold or for diamonds that are
 * on sale, a dialog whose confirm button jumps to a shop. The other public functions write a
 * price, or size the background behind a number, through `UIUpdater`.
 */
#include "data/conditions/enum_condition_helper.h"
#include "data/conditions/message_ids.h"
#include "engine/core/text.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/framework/panel.h"

namespace tavu::UIFeatureCommon {
namespace {

constexpr MessageId kNotEnoughGold{4360};
constexpr MessageId kBuyGold{4005};
constexpr MessageId kNotEnoughDiamonds{4109};
constexpr MessageId kDiamondsNotForSale{10054};
constexpr MessageId kNotEnoughOf{20701};
constexpr int kDiamondTab = 0;
constexpr int kGoldTab = 1;
constexpr float kBackgroundHeight = 38;

void OfferShop(MessageId warning, MessageId caption, UIEnum_JumpType shop, int tab, bool needclear) {
  // The lambda copies its values, since the player confirms after this function has returned.
  UIHub::LoadCheckDialog_Warning(DataParserHelper::getMessage(warning),
                                 {{UIEnum_CheckDlgBtnType::Confirm, DataParserHelper::getMessage(caption)}},
                                 UIHub::OnConfirm([=] { JumpTo(shop, tab, needclear); }));
}

void WarnOfShortage(int moneytype, bool needclear) {
  if (moneytype == ENUM_CONDITION_GOLD) {
    OfferShop(kNotEnoughGold, kBuyGold, UIEnum_JumpType::Shop, kGoldTab, needclear);
  } else if (moneytype != ENUM_CONDITION_DIAMOND) {
    UIHub::LoadCheckDialog_Warning(
        Replace(DataParserHelper::getMessage(kNotEnoughOf), "%name%", GetItemName(moneytype)), UIHub::ConfirmButton());
  } else if (PrototypeStorage::Instance().s_shop_setting->without_iap > 0) {
    UIHub::LoadCheckDialog_Warning(DataParserHelper::getMessage(kDiamondsNotForSale), UIHub::ConfirmButton());
  } else {
    OfferShop(kNotEnoughDiamonds, Messages::kGetDiamonds, UIEnum_JumpType::Purch, kDiamondTab, needclear);
  }
}

/// `widths` are for one digit, two and so on; the last is also for more.
float WidthForDigits(int num, std::initializer_list<float> widths) {
  // The digit count picks the width: with seven widths, 250 takes the third, and an eight-digit
  // number takes the last. A negative number is measured as 0, so there is at least one digit;
  // `widths` mustn't be empty.
  return widths.begin()[std::min(ToText(std::max(num, 0)).size(), widths.size()) - 1];
}

}  // namespace

bool CheckCostMoneyEnough(int moneytype, int num, bool needclear) {
  // Holding exactly `num` is enough.
  if (GetItemCount(moneytype) >= num) return true;
  WarnOfShortage(moneytype, needclear);
  return false;
}

void SetCostTxt(int holderInsID, int txtObjID, int cur, int needed) {
  const std::string price = GetAmountStyle(needed);
  // The counts are compared as numbers, since `price` is already formatted text.
  UIUpdater(holderInsID)
      .onUpdateTxt(txtObjID, GetItemCount(cur) < needed ? UIFeatureColor::NotEnoughItems(price) : price);
}

void ReSizeNumberBg(int holdId, int objectId, int num) {
  UIUpdater(holdId).onUpdateSize(objectId, {WidthForDigits(num, {38, 48, 58, 70, 80, 93, 108}), kBackgroundHeight});
}

void ReSizeNumberBgAddX(int holdId, int objectId, int num) {
  UIUpdater(holdId).onUpdateSize(objectId, {WidthForDigits(num, {48, 62, 70, 80, 95, 105}), kBackgroundHeight});
}

// Rank 7 gets 63 by 43, and rank 150 gets 76 by 38.
void ReSizeRankBg(int holdId, int objectId, int num) {
  UIUpdater(holdId).onUpdateSize(objectId,
                                 {WidthForDigits(num, {63, 63, 76, 99, 112}), num < 100 ? 43 : kBackgroundHeight});
}

}  // namespace tavu::UIFeatureCommon
