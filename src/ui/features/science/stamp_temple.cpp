// StampTemple and ItemStampInStampTemple: draws of new stamps for gold or diamonds, the altar they climb, the climb to
// the top for a price, and the temple's quests.
#include <array>

#include "data/conditions/data_get_helper.h"
#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "data/wire/daily_buy.h"
#include "engine/core/text.h"
#include "engine/gui/rect_transform.h"
#include "game/player/items/inventory.h"
#include "game/player/items/item.h"
#include "game/player/items/item_manager.h"
#include "game/player/quests/quest.h"
#include "game/rules/activity/task_rules.h"
#include "game/rules/arena/arena_rules.h"
#include "game/rules/common/amount_text.h"
#include "game/rules/common/costs.h"
#include "game/rules/science/stamp_temple_rules.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/features/common/root/markers.h"
#include "ui/features/science/science_panels.h"
#include "ui/framework/panel.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu {
namespace {

// Runs the temple panel: it sells draws of one or ten stamps, shows the position reached on a
// track of five stars, and lets up to four quests be claimed. `OnStart` loads the quests and the
// price of the climb, then `InitPro` draws the rows, the track, the prices and the draws left.
// `InitPro` runs again after each reply to a draw or a claim, so the cached prices and limits that
// the draw buttons check stay current. Drawn stamps come by another way, through the blackboard
// and an event that `InitAward` answers.
constexpr int kTempleQuests = 23;
constexpr int kGoldDraws = ENUM_DAILY_BUY_DAILY_BUY_STAMP_GOLD, kDiamondDraws = ENUM_DAILY_BUY_DAILY_BUY_STAMP_DIAMOND;
// The currency as `StampTempleGet` takes it. Price and limit lookups take `kGoldDraws` and
// `kDiamondDraws` instead, so the two pairs must not be mixed.
constexpr int kPaidInGold = 1, kPaidInDiamonds = 2;
// The track has this many stars and one bar fewer between them; it also bounds the positions that
// `InitStampTemplePro` will draw.
constexpr int kTopPosition = 5;
// The panel has slots for this many quests; further quests of the type are not shown.
constexpr int kRows = 4;
constexpr std::string_view kAwardKey = "StampTempleAward";
constexpr MessageId kBagFull{9501};
constexpr MessageId kAtTopAlready{10837};
constexpr MessageId kClimbToTop{9399};
constexpr MessageId kQuestAward{10101};
constexpr MessageId kGoldLeft{9362}, kDiamondsLeft{9363};

std::string Message(MessageId id) { return DataParserHelper::getMessage(id); }
profession_setting& Setting() { return *PrototypeStorage::Instance().s_profession_setting; }
int Progress() { return DataGetHelper::GetConditionValue(ENUM_CONDITION_STAMP_TEMPLE_PROGRESS); }
int Position() { return DataGetHelper::GetConditionValue(ENUM_CONDITION_STAMP_TEMPLE_POS); }

// The draw buttons use prices and limits cached in the fields, not looked up on the click, so
// `UpdateCostAndLeftTime` has to run after whatever changes them.
class UIBinderStampTemple final : public ClosableBinder {
 public:
  // Only the first slot of a repeated group is named; the rest are reached by stride. The second
  // row's count is `Txt_Pro1` + 4 = 9, and the fourth's is 17, just below `Txt_Pro`. Renumbering
  // one entry therefore moves its unnamed fellows too.
  enum Slot {
    Txt_Title = 1,
    Img_Pro1NotReach = 2,
    Img_Pro1CanGet = 3,
    Img_Pro1Receieved = 4,
    Txt_Pro1 = 5,
    Txt_Pro = 18,
    Pro_pro = 19,
    Img_New1 = 20,
    Img_New2 = 21,
    Img_New3 = 22,
    Img_New4 = 23,
    Lst_Award = 24,
    Lst_Awards = 25,
    Btn_UpToTop = 26,
    Slider_ProgBar1 = 27,
    Img_Star1Active = 28,
    Txt_1 = 29,
    Img_Star5Active = 39,
    Txt_5 = 40,
    Btn_Once = 41,
    Img_CostIcon1 = 42,
    Txt_CostNum1 = 43,
    Btn_Ten = 44,
    Img_CostIcon2 = 45,
    Txt_CostNum2 = 46,
    Btn_Back = 47,
    Img_Award = 48,
    Txt_AwardDes = 49,
    Btn_OnceGold = 50,
    Img_CostIcon1Gold = 51,
    Txt_CostNum1Gold = 52,
    Btn_TenGold = 53,
    Img_CostIcon2Gold = 54,
    Txt_CostNum2Gold = 55,
    Txt_GoldLeftTimes = 56,
    Txt_DiamondLeftTimes = 57,
    Fx_Star1_1 = 58,
    Fx_Star1_3 = 59,
    Txt_Current_Pos = 68,
    Txt_AwardHint = 69,
    Box_Gift1 = 70,
    Box_Gifts = 74,
  };
  enum Event {
    Close_StampTemple = 1,
    Close1_StampTemple = 2,
    ShowAward1_1_StampTemple = 3,
    ShowAward1_2_StampTemple = 4,
    ShowAward1_3_StampTemple = 5,
    ShowAward2_1_StampTemple = 6,
    ShowAward2_2_StampTemple = 7,
    ShowAward2_3_StampTemple = 8,
    ShowAward3_1_StampTemple = 9,
    ShowAward3_2_StampTemple = 10,
    ShowAward3_3_StampTemple = 11,
    ShowAward4_1_StampTemple = 12,
    ShowAward4_2_StampTemple = 13,
    ShowAward4_3_StampTemple = 14,
    Once_StampTemple = 15,
    Ten_StampTemple = 16,
    UpToTop_StampTemple = 17,
    ShowInfo_StampTemple = 18,
    OnceGold_StampTemple = 19,
    TenGold_StampTemple = 20,
  };
  // Each award row's button below its threshold, claimable and claimed.
  static constexpr Event kAwardButtons[kRows][3] = {
      {ShowAward1_1_StampTemple, ShowAward1_2_StampTemple, ShowAward1_3_StampTemple},
      {ShowAward2_1_StampTemple, ShowAward2_2_StampTemple, ShowAward2_3_StampTemple},
      {ShowAward3_1_StampTemple, ShowAward3_2_StampTemple, ShowAward3_3_StampTemple},
      {ShowAward4_1_StampTemple, ShowAward4_2_StampTemple, ShowAward4_3_StampTemple}};
  // The rows, bars, stars and effects repeat with a fixed stride.
  static constexpr int kRowStride = 4, kTrackStride = 3, kFxStride = 2;

  void OnStart() override {
    onUpdateTxt(Txt_Current_Pos, MessageId{9510});
    onUpdateTxt(Txt_Title, MessageId{10732});
    onUpdateName(Btn_Back, Messages::kBack);
    onUpdateName(Btn_Once, MessageId{10735});
    onUpdateName(Btn_OnceGold, MessageId{10735});
    onUpdateName(Btn_Ten, MessageId{10734});
    onUpdateName(Btn_TenGold, MessageId{10734});
    onUpdateName(Btn_UpToTop, MessageId{10736});
    // Needs five messages with consecutive ids, 10737 to 10741, in the order of the stars.
    for (int n = 0; n < kTopPosition; ++n) onUpdateTxt(PositionName(n), MessageId{10737 + n});
    QuestList = UIFeatureActivity::GetTaskByTaskType(kTempleQuests);
    for (int n = 0; n < kRows; ++n) {
      // The key is kept because `OnEnd` must remove exactly what was added here. A quest with id
      // 301 gives "124_301".
      newKeys_[n] = n < std::ssize(QuestList) ? "124_" + ToText(QuestList[n]->Id) : "";
      UIFeatureNew::Instance().Add(newKeys_[n], insID, Img_New1 + n);
    }
    const std::vector<id_and_num>& top = DataParserHelper::getIdAndNumsFromString(Setting().stamp_temple_to_max_cost);
    // Only the first entry of the setting is used as the price; with no entry both fields stay 0.
    if (!top.empty()) {
      upToTopcostId = top.front().id;
      upToTopcostNum = top.front().num;
    }
    for (const int slot : {Img_Award, Lst_Award, Lst_Awards}) onUpdateState(slot, UIStateType::Hide);
    // Must come before `InitPro`: with the present position already noted, opening the panel does
    // not play the effect for reaching a star.
    LastTempPos = Position();
    InitPro();
  }

  void OnEnd() override {
    for (int n = 0; n < kRows; ++n) UIFeatureNew::Instance().Remove(newKeys_[n], insID, Img_New1 + n);
  }

  // Redraws all that depends on progress. With counts 10, 20, 50 and 100 and a progress of 30, the
  // first two rows are claimable or claimed, the others not reached, the text reads 30/100 and the
  // bar stands at 0.3.
  void InitPro() {
    const int progress = Progress();
    int last = 0;
    for (int n = 0; n < kRows && n < std::ssize(QuestList); ++n) {
      const Quest& quest = *QuestList[n];
      const int row = n * kRowStride;
      // After the loop this holds the count of the last row shown, which serves as the full mark
      // of the bar and its text.
      last = quest.CompleteValue();
      onUpdateTxt(Txt_Pro1 + row, last);
      // Being claimed comes first, then the count decides, so exactly one of a row's three
      // pictures shows.
      const bool received = UIFeatureArena::CheckTaskFinished(quest.Id);
      onUpdateState_ShowOrHide(Img_Pro1Receieved + row, received);
      onUpdateState_ShowOrHide(Img_Pro1CanGet + row, !received && progress >= last);
      onUpdateState_ShowOrHide(Img_Pro1NotReach + row, !received && progress < last);
    }
    PlaceGifts();
    onUpdateTxt(Txt_Pro, ToText(progress) + "/" + ToText(last));
    // With no quest there is nothing to fill towards: the bar stays empty.
    onUpdateProgress(Pro_pro, last > 0 ? std::min(static_cast<float>(progress) / static_cast<float>(last), 1.0f) : 0.0f,
                     1.0f);
    InitStampTemplePro();
    UpdateCostAndLeftTime();
  }

  /// Stands each quest's gift over the bar where its count falls, as `Pro_pro` fills, so that the fill meets a gift
  /// when its count is reached; a row with no quest shows no gift.
  void PlaceGifts() {
    std::vector<int> counts;
    for (int n = 0; n < kRows && n < std::ssize(QuestList); ++n) counts.push_back(QuestList[n]->CompleteValue());
    const Handle<gui::RectTransform> bar = GetRect(Box_Gifts);
    const Handle<gui::RectTransform> gift = GetRect(Box_Gift1);
    // The width is a divisor below, so a bar without width leaves the gifts where they stand.
    if (!bar || !gift || bar->Width() <= 0) return;
    const std::vector<float> shares = UIFeatureStampTemple::GiftShares(counts, gift->Width() / bar->Width());
    for (int n = 0; n < kRows; ++n) {
      onUpdateState_ShowOrHide(Box_Gift1 + n, n < std::ssize(shares));
      const Handle<gui::RectTransform> rect = GetRect(Box_Gift1 + n);
      if (!rect || n >= std::ssize(shares)) continue;
      // Both anchors meet in one point at that share of the parent's width and at half its height.
      // The zero offset then puts the gift's pivot there, and it keeps its share if the width
      // changes.
      rect->SetAnchors({shares[n], 0.5f}, {shares[n], 0.5f});
      rect->SetAnchoredPosition({0, 0});
    }
  }

  // Draws the track for the present position. At 3, stars one to three light up, the first two
  // bars are full, the last two are empty, and the lasting effect shows on the first three stars.
  void InitStampTemplePro() {
    const int pos = Position();
    for (int n = 0; n < kTopPosition; ++n) onUpdateState_ShowOrHide(Star(n), pos >= n + 1);
    for (int n = 0; n < kTopPosition; ++n) {
      // All effects go off first, so none stays lit on a star above the present position.
      onUpdateState(Fx_Star1_1 + n * kFxStride, UIStateType::Hide);
      onUpdateState(Fx_Star1_3 + n * kFxStride, UIStateType::Hide);
    }
    // Past this point the position picks a message and slots, so one outside 0 to 5 must not get
    // through.
    if (pos < 0 || pos > kTopPosition) return;
    // Positions 0 and 1 both stand at the first star.
    const int at = std::max(pos, 1) - 1;
    // Takes consecutive messages, 10742 for the first star to 10746 for the fifth. `ShowAward`
    // writes its own text into the same slot.
    onUpdateTxt(Txt_AwardDes, MessageId{10742 + at});
    for (int bar = 0; bar < kTopPosition - 1; ++bar) {
      onUpdateProgress(Slider_ProgBar1 + bar * kTrackStride, bar < at ? 1 : 0, 1);
    }
    for (int n = 0; n < at; ++n) onUpdateState(Fx_Star1_1 + n * kFxStride, UIStateType::Show);
    onUpdateState(Fx_Star1_1 + at * kFxStride, UIStateType::Show);
    // The second effect marks a move: going from 2 to 3 plays it at the third star. The next
    // refresh at 3 hides it again and does not repeat it.
    if (pos != LastTempPos) {
      LastTempPos = pos;
      onUpdateState(Fx_Star1_3 + at * kFxStride, UIStateType::Show);
    }
  }

  // Fills the cached prices and limits as well as the labels. Price and limit are asked for afresh
  // on each call, so that a refresh after a draw picks up any change.
  void UpdateCostAndLeftTime() {
    using namespace UIFeatureSysCost;
    struct Draw {
      int kind, count;
      // These references are bound to the panel's fields, so writing to `draw.id` and `draw.num`
      // in the loop sets what `DoOnce` and the other draw methods later read.
      int &id, &num;
      int icon, text;
    };
    for (const Draw& draw : {Draw{kGoldDraws, 1, onceGoldcostId, onceGoldcostNum, Img_CostIcon1Gold, Txt_CostNum1Gold},
                             Draw{kGoldDraws, 10, tenGoldcostId, tenGoldcostNum, Img_CostIcon2Gold, Txt_CostNum2Gold},
                             Draw{kDiamondDraws, 1, oncecostId, oncecostNum, Img_CostIcon1, Txt_CostNum1},
                             Draw{kDiamondDraws, 10, tencostId, tencostNum, Img_CostIcon2, Txt_CostNum2}}) {
      draw.id = GetBuyCurrencyType(draw.kind);
      draw.num = GetAllCostBuySeveralTimes(draw.kind, draw.count);
      onUpdateImg(draw.icon, UIFeatureCommon::GetItemIcon(draw.id));
      // For a total of 0 the label shows the last cost times the count: a last cost of 50 reads
      // 500 for ten draws. Only the label does this; the cached number stays 0.
      onUpdateTxt(draw.text, draw.num != 0 ? draw.num : draw.count * GetLastCost(draw.kind));
    }
    LeftGoldTimes = GetLeftCanBuyTime(kGoldDraws);
    LeftDiamondTimes = GetLeftCanBuyTime(kDiamondDraws);
    for (const auto [left, slot, text] : {std::tuple{LeftGoldTimes, Txt_GoldLeftTimes, kGoldLeft},
                                          {LeftDiamondTimes, Txt_DiamondLeftTimes, kDiamondsLeft}}) {
      // `kUnlimited` is a marker and not a number of draws, so the line is hidden rather than
      // printed with it.
      onUpdateState_ShowOrHide(slot, left != UIFeatureSysCost::kUnlimited);
      if (left != UIFeatureSysCost::kUnlimited) onUpdateTxt(slot, Replace(Message(text), "%num%", ToText(left)));
    }
  }

  void ShowInfo() {
    // Set before the rule panel loads, so that the value is there when that panel starts.
    TD::val.Set("RuleInfo_StampTemple", 1);
    UIHub::LoadUI(UIPanelType::Rule);
  }

  // Looks the quests up anew by row number instead of using `QuestList`; a row past the end of
  // that list sends nothing.
  void CompleteQuest(int index) {
    const std::vector<Ref<Quest>> quests = UIFeatureActivity::GetTaskByTaskType(kTempleQuests);
    if (index >= std::ssize(quests)) return;
    Protocol_activity::CompleteTask(quests[index]->Id, quests[index]->TaskType);
    ProtocolManager::SetHttpCallback(this, &UIBinderStampTemple::CompleteTaskSeverCallBack);
  }

  void CompleteTaskSeverCallBack() { InitPro(); }

  // Fills and places the award box for one row. The text opens with the quest's count and has one
  // line for each reward whose item can be made.
  void ShowAward(int index) {
    static constexpr std::array<Vec2, kRows> kPlaces{Vec2{83, 82}, {235, 82}, {380, 82}, {615, 82}};
    if (index < 0 || index >= kRows || index >= std::ssize(QuestList)) return;
    Quest& quest = *QuestList[index];
    onUpdatePos(Img_Award, kPlaces[index]);
    const Vec3 scale = index == kRows - 1 ? Vec3{-1, 1, 1} : Vec3{1, 1, 1};
    // Set on every call, since the mirrored scale of the last row would otherwise remain when
    // another row is shown next.
    onUpdateScale(Img_Award, scale);
    onUpdateScale(Txt_AwardDes, scale);
    const auto& rewards = quest.Rewards().Rewards();
    // The height grows by 30 for each reward over a base of 70: two rewards make 130. Rewards
    // without an item are counted as well.
    onUpdateSize(Img_Award, Vec2{220, static_cast<float>(30 * std::ssize(rewards) + 70)});
    std::string text = Replace(Message(kQuestAward), "%num%", ToText(quest.CompleteValue()));
    for (const Ref<CommonReward>& reward : rewards) {
      const Ref<Item> item = ItemManager::CreateItem(reward->RewardId);
      if (!item) continue;
      text += "\n" + UIFeatureCommon::NameTimes(item->Name, reward->Value);
      // The item is made only to learn its name and goes back once that has been read.
      item->Recycle();
    }
    onUpdateTxt(Txt_AwardDes, text);
    onUpdateState(Img_Award, UIStateType::Show);
  }

  void HideAward() { onUpdateState(Img_Award, UIStateType::Hide); }

  /// A row's buttons: those of a threshold not met and of a claimed award show the award while pressed; the claimable
  /// one claims on a click and shows the award while held.
  void OnPressedRow(int index, Btn_EvtTyp kind) {
    // Leaving the button with the press still held hides the box as well as letting go does, so it
    // cannot stay open.
    if (kind == Btn_EvtTyp::Pressed_MouseDown) return ShowAward(index);
    if (kind == Btn_EvtTyp::Pressed_MouseUp || kind == Btn_EvtTyp::Pressed_MouseOutSide) HideAward();
  }
  void OnClaimableRow(int index, Btn_EvtTyp kind) {
    switch (kind) {
      case Btn_EvtTyp::NormalClick:
        return CompleteQuest(index);
      case Btn_EvtTyp::LongPress_MouseDown:
        return ShowAward(index);
      case Btn_EvtTyp::LongPress_MouseUp:
      case Btn_EvtTyp::LongPress_MouseOutside:
        return HideAward();
      default:
        return;
    }
  }

  // Below the top it goes straight on to the price; at the top the player must first confirm a
  // notice. The handler holds a reference to the panel, because the answer comes after this method
  // has returned.
  void DoUpToTop() {
    if (Position() < kTopPosition) return UpToTop();
    UIHub::LoadCheckDialog_Notify(Message(kAtTopAlready), UIHub::ConfirmAndCancelButtons(),
                                  UIHub::OnConfirm([self = RefTo(this)] { self->UpToTop(); }));
  }

  void UpToTop() {
    // The price is checked before the dialog opens, so the player is not asked to confirm a climb
    // that cannot be paid for.
    if (DataGetHelper::GetConditionValue(upToTopcostId) < upToTopcostNum) {
      UIFeatureCommon::CheckCostMoneyEnough(upToTopcostId, upToTopcostNum, true);
      return;
    }
    UIHub::LoadCheckCostDialogUI(
        Message(Messages::kCost), UIFeatureCommon::GetItemIcon(upToTopcostId), upToTopcostNum, Message(kClimbToTop),
        UIHub::ConfirmAndCancelButtons(), UIHub::OnConfirm([self = RefTo(this)] {
          Protocol_character::StampTempleToMax();
          // Only the track is redrawn after the climb; quest rows, prices and limits stay as the
          // last `InitPro` left them.
          ProtocolManager::SetHttpCallback(self.Get(), &UIBinderStampTemple::InitStampTemplePro);
        }));
  }

  // The four buttons differ only in what they pass to `Draw`: the count, the currency, the cached
  // price and limit, and the refusal text with its width.
  void DoOnce() { Draw(1, kPaidInDiamonds, oncecostId, oncecostNum, LeftDiamondTimes, MessageId{9366}, 640); }
  void DoTen() { Draw(10, kPaidInDiamonds, tencostId, tencostNum, LeftDiamondTimes, MessageId{9367}, 600); }
  void DoOnceGold() { Draw(1, kPaidInGold, onceGoldcostId, onceGoldcostNum, LeftGoldTimes, MessageId{9364}, 640); }
  void DoTenGold() { Draw(10, kPaidInGold, tenGoldcostId, tenGoldcostNum, LeftGoldTimes, MessageId{9365}, 600); }

  /// Refuses, offering the selling panel, while the stamps held fill the bag, worn ones included.
  bool FullJump() {
    // A bag holding exactly the slot number is full: with 200 slots, 200 stamps refuse and 199
    // pass. The test looks at the stamps held, not at how many are to be drawn.
    if (DataStorage::Instance().my_stamp_info_arr.Count() < Setting().stamp_temple_bag_slot_num) return false;
    const DialogButtons buttons{{UIEnum_CheckDlgBtnType::Confirm, Message(Messages::kYes)},
                                {UIEnum_CheckDlgBtnType::Cancel, Message(Messages::kNo)}};
    UIHub::LoadCheckDialog_Notify(Message(kBagFull), buttons, UIHub::OnConfirm([] {
                                    UIFeatureCommon::JumpTo(UIEnum_JumpType::StampDispose, 0, true);
                                  }));
    return true;
  }

  // Refreshes progress, prices and limits only; the stamps themselves are shown by `InitAward`
  // when its event comes.
  void StampTempleGetCallBack() { InitPro(); }

  // One stamp goes to the single slot list and several to the larger one, and the list not used is
  // hidden so that an earlier draw does not show through. With no bag or an empty one the box
  // stays as it was.
  void InitAward() {
    if (!TD::obj.Contains(kAwardKey)) return;
    const Ref<Inventory> bag = TD::obj.Take<Inventory>(kAwardKey);
    if (!bag || bag->ItemCount() == 0) return;
    // The hint speaks for the empty box only; drawn stamps take its place.
    onUpdateState(Txt_AwardHint, UIStateType::Hide);
    if (bag->ItemCount() == 1) {
      onUpdateLst(Lst_Award, bag->Items());
      onUpdateState(Lst_Award, UIStateType::Show);
      onUpdateState(Lst_Awards, UIStateType::Hide);
      return;
    }
    onUpdateLst(Lst_Awards, bag->Items());
    onUpdateState(Lst_Awards, UIStateType::Show);
    onUpdateState(Lst_Award, UIStateType::Hide);
  }

  // Written by `UpdateCostAndLeftTime` through its references; the zeros last only until `OnStart`
  // has called `InitPro`.
  int onceGoldcostId = 0, onceGoldcostNum = 0, tenGoldcostId = 0, tenGoldcostNum = 0;
  int oncecostId = 0, oncecostNum = 0, tencostId = 0, tencostNum = 0;
  int upToTopcostId = 0, upToTopcostNum = 0;
  int LeftGoldTimes = 0, LeftDiamondTimes = 0;
  std::vector<Ref<Quest>> QuestList;
  // The position last drawn, kept only to tell a move from a plain refresh.
  int LastTempPos = 0;

 private:
  // The last star breaks the stride because no bar precedes its slot: the fourth is 28 + 9 = 37,
  // but one stride more would give 40, which is `Txt_5`, and not 39.
  static int Star(int n) { return n == kTopPosition - 1 ? Img_Star5Active : Img_Star1Active + n * kTrackStride; }
  static int PositionName(int n) { return n == kTopPosition - 1 ? Txt_5 : Txt_1 + n * kTrackStride; }

  // Checks the bag, then the limit, then the price, and reports only the first that fails. With 7
  // draws left, ten are refused and one goes on to the price. The marker for no limit is ruled out
  // before the comparison, as it is not a count.
  void Draw(int count, int type, int costId, int costNum, int left, MessageId refusal, int width) {
    if (FullJump()) return;
    if (left != UIFeatureSysCost::kUnlimited && left < count) {
      UIHudText_ValsChangeTip::Instance().Show(Message(refusal), width);
      return;
    }
    if (DataGetHelper::GetConditionValue(costId) >= costNum) {
      Protocol_character::StampTempleGet(count, type);
      ProtocolManager::SetHttpCallback(this, &UIBinderStampTemple::StampTempleGetCallBack);
      return;
    }
    UIFeatureCommon::CheckCostMoneyEnough(costId, costNum, true);
  }

  std::array<std::string, kRows> newKeys_;
};

}  // namespace

// Binds the buttons to the panel's methods and the award event to `InitAward`, the only way in
// which drawn stamps reach the panel.
void RegisterStampTemple(UIHandler& handlers) {
  using Panel = UIBinderStampTemple;
  auto panel = handlers.Panel<Panel>(UIPanelType::StampTemple);
  panel.OnClose(Panel::Close_StampTemple)
      .OnClose(Panel::Close1_StampTemple)
      .On(Panel::Once_StampTemple, &Panel::DoOnce)
      .On(Panel::Ten_StampTemple, &Panel::DoTen)
      .On(Panel::UpToTop_StampTemple, &Panel::DoUpToTop)
      .On(Panel::ShowInfo_StampTemple, &Panel::ShowInfo)
      .On(Panel::OnceGold_StampTemple, &Panel::DoOnceGold)
      .On(Panel::TenGold_StampTemple, &Panel::DoTenGold)
      .Listen(Events::UpdateStampTempleAward, &Panel::InitAward);
  for (int row = 0; row < kRows; ++row) {
    const auto& [below, claimable, claimed] = Panel::kAwardButtons[row];
    // The row is captured by value because the handlers run long after the loop variable is gone.
    // Buttons below the threshold and claimed ones share a handler; only the claimable one can
    // send a claim.
    panel.On(below, [row](Panel& self, Btn_EvtTyp kind) { self.OnPressedRow(row, kind); })
        .On(claimable, [row](Panel& self, Btn_EvtTyp kind) { self.OnClaimableRow(row, kind); })
        .On(claimed, [row](Panel& self, Btn_EvtTyp kind) { self.OnPressedRow(row, kind); });
  }
}

}  // namespace tavu
