/*
 * Lets the player pick a number of extra daily uses and pay for them after a second question.
 * OnStart shows a neutral dialog and asks the server for today's counts; the reply reaches
 * OnDailyInfo, and InitInfo then takes the kind of purchase from the blackboard and fills in the
 * limit and the price. Each change of the number goes through SetNum, which keeps the price in
 * step. Buy hands the price to the cost dialog, and the request is sent only when that is
 * confirmed.
 */
#include "ui/features/common/dialogs/select_buy_count.h"

#include "data/conditions/message_ids.h"
#include "data/daily_rules.h"
#include "data/wire/daily_buy.h"
#include "engine/core/text.h"
#include "game/actors/audio/audio_manager.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/common/dialogs/dialogs.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

enum Slot {
  Txt_Attempts = 1,
  Txt_Challenges = 2,
  Txt_Title = 3,
  Txt_Num = 4,
  Txt_Left = 5,
  Img_Currency = 6,
  Txt_Price = 7,
  Txt_Buy = 8,
  Txt_MazeMoves = 9,
  Txt_Gain = 10,
  Txt_Wishes = 11,
};
enum Event { Add_SelectBuyCount = 1, Reduce_SelectBuyCount = 2, Buy_SelectBuyCount = 3, Close_SelectBuyCount = 4 };

constexpr MessageId kTitle{4294};
constexpr MessageId kBuy{4297};
constexpr MessageId kLeftToday{8008};
constexpr MessageId kGain{10159};

/// How a kind of purchase is introduced and confirmed.
struct Wording {
  Slot slot;
  MessageId introduction;
  MessageId confirmation;
};
constexpr Wording kAttempts{Txt_Attempts, MessageId{13037}, MessageId{4322}};
constexpr Wording kChallenges{Txt_Challenges, MessageId{13038}, MessageId{4323}};
constexpr Wording kMazeMoves{Txt_MazeMoves, MessageId{13039}, MessageId{10158}};
constexpr Wording kWishes{Txt_Wishes, MessageId{13154}, MessageId{10304}};

// Kinds not listed here are worded as attempts.
const Wording& WordingOf(ENUM_DAILY_BUY kind) {
  switch (kind) {
    case ENUM_DAILY_BUY_DAILY_BUY_ARENA:
    case ENUM_DAILY_BUY_DAILY_BUY_PRESTIGE_COUNT:
    case ENUM_DAILY_BUY_DAILY_BUY_GUILD_BATTLE_COUNT:
      return kChallenges;
    case ENUM_DAILY_BUY_DAILY_BUY_PET_WISH:
      return kWishes;
    case ENUM_DAILY_BUY_DAILY_BUY_MAZE_MOVE:
      return kMazeMoves;
    default:
      return kAttempts;
  }
}

std::string WithNumber(MessageId message, int number) {
  return Replace(DataParserHelper::getMessage(message), "%num%", ToText(number));
}

/// Chooses how many more daily uses to buy. It shows no price until the server has sent today's counts. Its + and -
/// repeat while held.
class UIBinderSelectBuyCount : public ClosableBinder {
 public:
  void OnStart() override {
    onUpdateTxt(Txt_Title, kTitle);
    // All four introductions are written and hidden now; InitInfo shows the one that fits the
    // kind.
    for (const Wording& wording : {kAttempts, kChallenges, kMazeMoves, kWishes}) {
      onUpdateTxt(wording.slot, wording.introduction);
      onUpdateState(wording.slot, UIStateType::Hide);
    }
    for (const Slot slot : {Txt_Gain, Txt_Price, Img_Currency}) onUpdateState(slot, UIStateType::Hide);
    // The kind isn't known yet, so this sets the number but no price.
    SetNum(1);
    Protocol_character::SyncDailyInfo();
  }

  void InitInfo() {
    if (!TD::val.Contains(kBuyKindKey)) return;
    // Take removes the key, so a later sync stops at the check above and leaves the player's
    // choice alone.
    enumbuy_ = static_cast<ENUM_DAILY_BUY>(TD::val.Take(kBuyKindKey));
    for (const Slot slot : {WordingOf(*enumbuy_).slot, Txt_Price, Img_Currency}) onUpdateState(slot, UIStateType::Show);
    onUpdateState_ShowOrHide(Txt_Gain, IsMaze());

    leftCanBuy_ = UIFeatureSysCost::GetLeftCanBuyTime(*enumbuy_);
    // A negative count means no daily limit: the line is hidden, and CheckCanAdd doesn't compare
    // against it.
    onUpdateState_ShowOrHide(Txt_Left, leftCanBuy_ >= 0);
    if (leftCanBuy_ >= 0) onUpdateTxt(Txt_Left, WithNumber(kLeftToday, leftCanBuy_));

    currencyid_ = UIFeatureSysCost::GetBuyCurrencyType(*enumbuy_);
    onUpdateImg(Img_Currency, UIFeatureCommon::GetItemIcon(currencyid_));
    // Runs again now that enumbuy_ is set, so the price and the maze's gain get filled in.
    SetNum(num_);
  }

  /// Without today's counts nothing can be bought: a dialog that never had them closes, and the failure's own tip
  /// says why.
  void OnDailyInfo(int code) {
    if (code == 0) return InitInfo();
    // If the kind is already known, a failed sync leaves the dialog open with the counts it has.
    if (enumbuy_) return;
    // The key was never taken, so it is cleared here and can't reach a later opening.
    TD::val.Remove(kBuyKindKey);
    OnBtnClose();
  }

  void AddBuyTimes() {
    if (CheckCanAdd()) SetNum(num_ + 1);
  }
  void ReduceBuyTimes() {
    if (num_ > 1) SetNum(num_ - 1);
  }

  void Buy() {
    // Until the counts have come there is no kind and no price, so the button does nothing.
    if (!enumbuy_) return;
    const bool canPay = UIFeatureCommon::CheckCostMoneyEnough(currencyid_, price_, true);
    AudioManager::Instance().PlayUISESkipDefCheckSuccess(UISound::kConfirm, canPay);
    if (!canPay) return;
    // The kind and the number are copied, so the answer doesn't depend on this dialog still being
    // there. A Cancel only plays the sound and leaves this dialog open.
    const auto answer = [kind = *enumbuy_, num = num_](UIEnum_CheckDlgBtnType button) {
      AudioManager::Instance().PlayUISESkipDef(UISound::kConfirm);
      if (button != UIEnum_CheckDlgBtnType::Confirm) return;
      Protocol_character::BuyDailyLimit(kind, num);
      UIHub::CloseUI(UIPanelType::SelectBuyCount);
    };
    UIHub::LoadCheckCostDialogUI(
        DataParserHelper::getMessage(Messages::kCost), UIFeatureCommon::GetItemIcon(currencyid_), price_,
        WithNumber(WordingOf(*enumbuy_).confirmation, Gain(num_)), UIHub::ConfirmAndCancelButtons(), answer);
  }

 private:
  bool IsMaze() const { return enumbuy_ == ENUM_DAILY_BUY_DAILY_BUY_MAZE_MOVE; }
  // For the maze one purchase brings several moves, so three purchases give 3 *
  // kMazeMovesPerPurchase. For other kinds it is one for one.
  int Gain(int purchases) const { return IsMaze() ? purchases * DailyRules::kMazeMovesPerPurchase : purchases; }

  bool CheckCanAdd() const {
    // With 3 left, the number can go from 2 to 3 and then stops, without a tip.
    if (leftCanBuy_ >= 0 && num_ >= leftCanBuy_) return false;
    if (!IsMaze()) return true;
    const Ref<character_maze_info> maze = DataStorage::Instance().my_character_maze_info;
    const int most = PrototypeStorage::Instance().s_maze_setting->maze_move_max;
    // Checks the moves held plus those the next number would bring; reaching the maximum exactly
    // is allowed. Missing maze data counts as no moves held.
    if ((maze ? maze->maze_move : 0) + Gain(num_ + 1) <= most) return true;
    ShowTip(WithNumber(Messages::kTooManyMoves, most));
    return false;
  }

  void SetNum(int num) {
    num_ = num;
    onUpdateTxt(Txt_Num, num);
    onUpdateTxt(Txt_Buy, WithNumber(kBuy, num));
    if (!enumbuy_) return;
    if (IsMaze()) onUpdateTxt(Txt_Gain, WithNumber(kGain, Gain(num)));
    // Buy uses this stored price, so the player is asked for the amount that is on screen.
    price_ = UIFeatureSysCost::GetAllCostBuySeveralTimes(*enumbuy_, num);
    onUpdateTxt(Txt_Price, price_);
  }

  // Empty until InitInfo has run, and so it also tells whether today's counts have arrived.
  std::optional<ENUM_DAILY_BUY> enumbuy_;
  int num_ = 1;
  int leftCanBuy_ = 0;
  int currencyid_ = 0;
  int price_ = 0;
};

}  // namespace

void RegisterSelectBuyCount(UIHandler& handlers) {
  using Selector = UIBinderSelectBuyCount;
  handlers.Panel<Selector>(UIPanelType::SelectBuyCount)
      .On(Add_SelectBuyCount, &Selector::AddBuyTimes)
      .On(Reduce_SelectBuyCount, &Selector::ReduceBuyTimes)
      .On(Buy_SelectBuyCount, &Selector::Buy)
      .OnClose(Close_SelectBuyCount)
      .Listen(Events::ServerSyncDailyInfo, &Selector::OnDailyInfo);
}

}  // namespace tavu
