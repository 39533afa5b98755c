// The emblem: CharaEmblem, its daily award EmbleAward and the effect line ItemEmblemEffect.
#include <string>
#include <vector>

#include "data/conditions/data_get_helper.h"
#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/records/records.h"
#include "engine/core/text.h"
#include "game/events.h"
#include "game/player/items/item.h"
#include "game/player/items/item_manager.h"
#include "game/rules/character/emblems_and_stamps.h"
#include "game/rules/common/costs.h"
#include "game/rules/equipment/slots.h"
#include "protocol/requests.h"
#include "shell/time_watcher.h"
#include "shell/while_alive.h"
#include "ui/events.h"
#include "ui/features/character/character_panels.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/features/common/helpers/shared_keys.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/features/common/root/markers.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

constexpr MessageId kCommission{10610};
constexpr MessageId kPrice{10614};
constexpr MessageId kEffects{10611};
constexpr MessageId kGradeBonuses{10612};
constexpr MessageId kPromote{10613};
constexpr MessageId kPriceOfStep{10720};
constexpr MessageId kAtHighest{10616};
constexpr MessageId kAwardTitle{10721};

constexpr std::string_view kAwardKey = "122";
constexpr int kUpgradeTip = 123;
constexpr int kAwardLimit = ENUM_CONDITION_EMBLEM_AWARD_COUNT;
constexpr int kStars = 9;
constexpr std::uint32_t kEffectTime = 2000;
constexpr std::string_view kRuleKey = "EmbleRule";

// Joins grade and star into one label: grade 3 with star 5 gives "3", the middle dot message, "5"
// and the star message.
std::string StepText(int grade, int star) {
  return ToText(grade) + DataParserHelper::getMessage(Messages::kMiddleDot) + ToText(star) +
         DataParserHelper::getMessage(Messages::kStar);
}

std::vector<id_and_num> Pairs(const std::string& text) { return DataParserHelper::getIdAndNumsFromString(text); }

// The emblem panel. OnStart fills the fixed texts, then UpdateProFession draws the rank from the
// player's profession record and runs again after each successful promotion. ShowNext stores the
// price of the next rank, and UpdateCostProgress compares it with what the player holds, both on a
// redraw and when the item records change.
class UIBinderCharaEmblem final : public ClosableBinder {
  enum Slot {
    Img_EmblemIcon = 1,
    Img_Star1 = 2,
    Txt_Title = 11,
    Btn_Commission = 12,
    Btn_Back = 13,
    Txt_CostTitle = 14,
    Txt_Star = 15,
    Txt_BaseEffectTitle = 16,
    Txt_CurrentStar = 17,
    Lst_CurrentEffects = 18,
    Txt_NextStar = 19,
    Lst_NextEffects = 20,
    Txt_AdditionalEffectTitle = 21,
    Txt_AdditionalEffect = 22,
    Btn_Promote = 23,
    Img_CostIcon = 24,
    Img_CostIconOverlay = 25,
    Pro_Cost = 26,
    Txt_CostOwnPer1 = 27,
    Txt_CostOwnPer2 = 28,
    Txt_CostDes = 29,
    Txt_Max = 30,
    Con_Des3 = 31,
    Img_New = 32,
    Img_UpNew = 33,
    Fx_Emblem = 34,
    Con_Next = 35,
  };

 public:
  enum Event {
    Brokerage_CharaEmblem = 1,
    CloseCharaEmblem = 2,
    Close1_CharaEmblem = 3,
    Promote_CharaEmblem = 4,
    DoAdd_CharaEmblem = 5,
    ShowTips_CharaEmblem = 6
  };

  void OnStart() override {
    onUpdateTxt(Txt_Title, Messages::kEmblem);
    onUpdateName(Btn_Commission, kCommission);
    onUpdateName(Btn_Promote, kPromote);
    onUpdateName(Btn_Back, Messages::kBack);
    onUpdateTxt(Txt_BaseEffectTitle, kEffects);
    onUpdateTxt(Txt_AdditionalEffectTitle, kGradeBonuses);
    onUpdateTxt(Txt_CostDes, kPrice);
    onUpdateTxt(Txt_Max, kAtHighest);
    onUpdateTxt(Txt_CostTitle, kPrice);
    onUpdateState(Fx_Emblem, UIStateType::Hide);
    // This marker is registered under the panel's insID, so OnEnd has to remove it with the same
    // arguments.
    UIFeatureNew::Instance().Add(std::string(kAwardKey), insID, Img_New, false);
    UpdateProFession();
  }

  // The effect's timer is this panel's alone: a later panel must be able to start its own.
  void OnEnd() override {
    TimeWatcher::Instance().RemoveWatcher(EffectTimer());
    UIFeatureNew::Instance().Remove(std::string(kAwardKey), insID, Img_New, false);
    // The key is still empty if no emblem row was ever found, and then no upgrade marker was
    // added.
    if (!upNewKey_.empty()) UIFeatureNew::Instance().Remove(upNewKey_, insID, Img_UpNew, false);
    // The upgrade tip is reported as read when the panel closes, and just for a tip whose value is
    // above zero. For row 7 the value is looked up under "123_7", while the request carries 123
    // and "7" apart.
    if (current_ && UIFeatureTips::getTipsValue(ToText(kUpgradeTip) + "_" + ToText(current_->id)) > 0) {
      Protocol_character::TipsRead(kUpgradeTip, ToText(current_->id));
    }
  }

  // Redraws everything that depends on the rank. Without a profession record or a matching emblem
  // row it logs and returns early, so the cost and the commission button are not updated either.
  void UpdateProFession() {
    const Ref<profession_info>& mine = DataStorage::Instance().my_profession_info;
    if (!mine) {
      LogInfo("DataStorage.Instance.my_profession_info is null");
      return;
    }
    // At most one of the nine star images is shown, the one for the current star: star 3 shows
    // slot 2 + 3 - 1 = 4, and star 0 shows none. The images take slots 2 to 10 and the title has
    // slot 11, so kStars cannot grow without renumbering the slots.
    for (int n = 1; n <= kStars; ++n) onUpdateState_ShowOrHide(Img_Star1 + n - 1, mine->emblem_star == n);
    current_ = UIFeatureChara::GetEmblemConfigByEmblemGradeAndEmblemStar(mine->emblem_grade, mine->emblem_star);
    if (!current_) {
      LogInfo("Not Find emblem_config by grade=" + ToText(mine->emblem_grade) +
              " and star=" + ToText(mine->emblem_star));
      return;
    }
    // The key contains the row's id, which changes with a promotion. The old marker must go while
    // its key is still known, or OnEnd could no longer remove it.
    if (!upNewKey_.empty()) UIFeatureNew::Instance().Remove(upNewKey_, insID, Img_UpNew, false);
    upNewKey_ = ToText(kUpgradeTip) + "_" + ToText(current_->id);
    UIFeatureNew::Instance().Add(upNewKey_, insID, Img_UpNew, false);
    onUpdateImg(Img_EmblemIcon, current_->icon);
    const int star = current_->star;
    // A rank without stars shows its bare name, with no "0" in front.
    onUpdateTxt(Txt_Star, star < 1
                              ? current_->name
                              : ToText(star) + DataParserHelper::getMessage(Messages::kStar) + " " + current_->name);
    onUpdateTxt(Txt_CurrentStar, StepText(current_->grade, star));
    onUpdateTxt(Txt_AdditionalEffect, UIFeatureChara::GetEmblemAditionalEffect());
    const bool last = current_->id == UIFeatureChara::GetMaxEmblemConfigId();
    onUpdateState_ShowOrHide(Txt_Max, last);
    for (const Slot slot : {Lst_NextEffects, Con_Des3, Txt_NextStar, Con_Next}) onUpdateState_ShowOrHide(slot, !last);
    // After the next rank's column has come or gone, so that the rows span the room it leaves.
    onUpdateLst(Lst_CurrentEffects, Pairs(current_->attrib));
    // At the highest rank there is no next row to draw. Below it, ShowNext has to run before
    // UpdateCostProgress, which reads the costId_ and costNum_ set there.
    if (!last) {
      if (const Ref<emblem_config> next = UIFeatureChara::GetNextEmblemConfigId(current_->id)) ShowNext(*next);
    }
    UpdateCostProgress();
    UpdateCommission();
  }

  void UpdateCostProgress() {
    const int held = DataGetHelper::GetConditionValue(costId_);
    // Exact at every rank, so the count reads alike from one rank to the next.
    const std::string own = ToText(held) + "/" + ToText(costNum_);
    onUpdateTxt(Txt_CostOwnPer1, own);
    onUpdateTxt(Txt_CostOwnPer2, own);
    onUpdateProgress(Pro_Cost, held, costNum_);
    // Holding exactly the price is enough: with a price of 20, 19 held shows "19/20" and disables
    // the button, while 20 held enables it.
    onUpdateState(Btn_Promote, held < costNum_ ? UIStateType::Disable : UIStateType::Enable);
  }

  void UpdateCommission() {
    // Runs on each redraw and after a successful collection, so the button goes away once no use
    // is left under the award limit.
    onUpdateState_ShowOrHide(Btn_Commission, UIFeatureSysCost::GetLeftCanUseTime(kAwardLimit) > 0);
  }

  void DoCommission() { UIHub::LoadUI(UIPanelType::EmbleAward); }

  // The attributes are saved before the request goes out, because EmblemUpCallBack ends by showing
  // the modified ones. The new rank itself is drawn by UpdateProFession when ServerEmblemUp
  // reports success.
  void DoPromote() {
    UIFeatureCommon::SaveCharacterAttribute();
    Protocol_character::EmblemUp();
    ProtocolManager::SetHttpCallback(this, &UIBinderCharaEmblem::EmblemUpCallBack);
  }

  // Opens the material panel for the item that the next rank costs. The item is handed over
  // through TD::obj before the panel opens and is not recycled here, unlike the one ShowNext
  // creates for its icons. If no item can be created for costId_, nothing opens.
  void DoAdd() {
    const Ref<Item> item = ItemManager::CreateItem(costId_);
    if (!item) return;
    TD::obj.Set(kMaterialKey, item);
    UIFeatureCommon::OpenFeature(UIPanelType::EquipLevelupMeterial);
  }

  void ShowTips() {
    TD::val.Set(kRuleKey, 1);
    UIHub::LoadUI(UIPanelType::Rule);
  }

 private:
  // Names the hide timer after this instance, so insID 12 gives "EmblemLevelUpFxHide12".
  // EmblemUpCallBack and OnEnd both take the name from here, which keeps adding and removing in
  // step.
  std::string EffectTimer() const { return "EmblemLevelUpFxHide" + ToText(insID); }

  void ShowNext(const emblem_config& next) {
    onUpdateTxt(Txt_NextStar, StepText(next.grade, next.star));
    onUpdateLst(Lst_NextEffects, Pairs(next.attrib));
    const std::vector<id_and_num> cost = Pairs(next.cost);
    if (cost.empty()) return;
    // Just the first pair of the cost text counts as the price; further pairs are ignored.
    costId_ = cost.front().id;
    costNum_ = cost.front().num;
    if (const Ref<Item> item = ItemManager::CreateItem(costId_)) {
      onUpdateImg(Img_CostIcon, item->IconName);
      // An overlay name of "0" means none, just as an empty one does.
      const bool overlay = !item->IconOverlayName.empty() && item->IconOverlayName != "0";
      onUpdateState_ShowOrHide(Img_CostIconOverlay, overlay);
      if (overlay) onUpdateImg(Img_CostIconOverlay, item->IconOverlayName);
      // The item was created to read its icon names, so it goes back as soon as both have been
      // used.
      item->Recycle();
    }
    // Fills the three placeholders in turn: going from star 2 to star 3 for 20 items puts 2, 3 and
    // 20 into the message.
    std::string text = Replace(DataParserHelper::getMessage(kPriceOfStep), "%num1%", ToText(current_->star));
    text = Replace(text, "%num2%", ToText(next.star));
    onUpdateTxt(Txt_CostDes, Replace(text, "%num3%", ToText(costNum_)));
  }

  void EmblemUpCallBack() {
    // Hiding before showing takes an effect that is still on view from an earlier promotion
    // through both states again.
    onUpdateState(Fx_Emblem, UIStateType::Hide);
    onUpdateState(Fx_Emblem, UIStateType::Show);
    const std::string timer = EffectTimer();
    // A promotion within the effect's time leaves the first timer to hide it on time.
    if (!TimeWatcher::Instance().ContainKey(timer))
      TimeWatcher::Instance().AddWatcher(timer, kEffectTime, false,
                                         WhileAlive(this,
                                                    [this, timer] {
                                                      // The watcher removes its own key, since the
                                                      // ContainKey check would otherwise keep the next
                                                      // promotion from adding a timer. The name is
                                                      // captured by copy because the local string is gone
                                                      // by the time this runs.
                                                      TimeWatcher::Instance().RemoveWatcher(timer);
                                                      onUpdateState(Fx_Emblem, UIStateType::Hide);
                                                    }),
                                         true);
    UIFeatureCommon::ShowModifiedAttributePairStrings();
  }

  // Key of the upgrade marker now registered, such as "123_7"; empty until the first emblem row is
  // found.
  std::string upNewKey_;
  // Item id and count that the next rank costs, written by ShowNext and read by UpdateCostProgress
  // and DoAdd.
  int costId_ = 0;
  int costNum_ = 0;
  // The emblem row for the player's grade and star; null before the first lookup and after one
  // that found nothing, which is why OnEnd tests it.
  Ref<emblem_config> current_;
};

/// What the emblem gives each day, and its collection.
class UIBinderEmbleAward final : public ClosableBinder {
  enum Slot { Txt_Title = 1, Lst_Item = 2, Btn_Receive = 4 };

 public:
  enum Event { CloseEmbleAward = 1, ReceiveEmbleAward = 2 };

  void OnStart() override {
    onUpdateTxt(Txt_Title, kAwardTitle);
    onUpdateName(Btn_Receive, Messages::kCollect);
    // Without a profession record or an emblem row, the panel still opens with its title and
    // button, but no items are listed.
    if (!DataStorage::Instance().my_profession_info) return;
    const Ref<emblem_config> row = UIFeatureChara::GetMyEmblemConfig();
    if (!row) return;
    std::vector<Ref<Item>> items;
    for (const id_and_num& pair : Pairs(row->daily_income)) {
      // A pair for which no item can be created is skipped, so the list can be shorter than the
      // row's income text.
      if (const Ref<Item> item = ItemManager::CreateItem(pair.id)) {
        item->Stack = pair.num;
        items.push_back(item);
      }
    }
    onUpdateLst(Lst_Item, items);
  }

  // The callback closes this panel. The emblem panel hides its commission button separately,
  // through its own handler for ServerEmblemAwardGet.
  void DoReceive() {
    Protocol_character::EmblemAwardGet();
    ProtocolManager::SetHttpCallback(this, &UIBinderEmbleAward::OnBtnClose);
  }
};

// One line of the effect lists, fed with one id and number pair from the emblem's attribute text:
// a number of 15 is shown as "+15" beside the attribute's name and a colon.
class UIBinderItemEmblemEffect final : public ItemBinder<id_and_num> {
  enum Slot { Txt_EffectName = 1, Txt_EffectValue = 2 };

  void Refresh() override {
    onUpdateTxt(Txt_EffectName, UIFeatureChara_Equip::GetPaperAttrName(data.id) + ":");
    onUpdateTxt(Txt_EffectValue, "+" + ToText(data.num));
  }
};

}  // namespace

// Binds the three binders to their panel types. Two separate events close the emblem panel. The
// item listener matters while the panel stays open: materials gained meanwhile change the count
// and can enable the promote button.
void RegisterCharaEmblem(UIHandler& handlers) {
  using Panel = UIBinderCharaEmblem;
  handlers.Panel<Panel>(UIPanelType::CharaEmblem)
      .On(Panel::Brokerage_CharaEmblem, &Panel::DoCommission)
      .OnClose(Panel::CloseCharaEmblem)
      .OnClose(Panel::Close1_CharaEmblem)
      .On(Panel::Promote_CharaEmblem, &Panel::DoPromote)
      .On(Panel::DoAdd_CharaEmblem, &Panel::DoAdd)
      .On(Panel::ShowTips_CharaEmblem, &Panel::ShowTips)
      .OnSuccess(Events::ServerEmblemUp, &Panel::UpdateProFession)
      .OnSuccess(Events::ServerEmblemAwardGet, &Panel::UpdateCommission)
      .Listen(Events::StorageMyItemInfoArr, &Panel::UpdateCostProgress);
  using Award = UIBinderEmbleAward;
  handlers.Panel<Award>(UIPanelType::EmbleAward)
      .OnClose(Award::CloseEmbleAward)
      .On(Award::ReceiveEmbleAward, &Award::DoReceive);
  handlers.Panel<UIBinderItemEmblemEffect>(UIPanelType::ItemEmblemEffect);
}

}  // namespace tavu
