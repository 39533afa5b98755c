/*
 * Runs the panel that raises one equipment slot's level, either by one or straight to the highest
 * level allowed. Opening the panel and handling a successful reply both go through
 * UpdateLevelUpDetail, which fetches the chosen slot again, recomputes the limit and repaints
 * stats and prices. UpdateCostInfo keeps the amounts it paints in fields, and the two buttons
 * check those fields, so they depend on the last repaint. The buttons only send a request; the new
 * level appears once the reply has been handled.
 */
#include "data/conditions/enum_condition_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "game/actors/audio/audio_manager.h"
#include "game/character/entity_level.h"
#include "game/character/player.h"
#include "game/character/stats/actor_stat.h"
#include "game/events.h"
#include "game/player/equipment/equipment_slot.h"
#include "game/player/items/cost.h"
#include "game/player/items/item_manager.h"
#include "game/player/player_manager.h"
#include "game/rules/common/amount_text.h"
#include "game/rules/common/colors.h"
#include "game/rules/common/costs.h"
#include "game/rules/equipment/slots.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/common/helpers/equipment_follow_ups.h"
#include "ui/features/common/helpers/shared_keys.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/features/equipment/equipment_common.h"
#include "ui/features/equipment/equipment_panels.h"
#include "ui/framework/panel.h"
#include "ui/modules/guide/module_guide.h"

namespace tavu {
namespace {

using namespace EquipmentScreens;

enum Slot {
  Img_EquipIcon = 1,
  Img_EquipIconOverlay = 2,
  Img_EquipQuality = 3,
  Txt_EquipName = 4,
  Txt_LevelUp_Txt = 5,
  Text_equip_SlotlevelUpTitle = 6,
  Text_equip_SlotlevelUp = 7,
  Text_equip_SlotlevelUp_next = 8,
  Text_equip_SlotlevelUp_max = 9,
  Text_equip_attribute_Title = 10,
  Text_equip_attribute = 11,
  Text_equip_Attribute_next = 12,
  Text_equip_Attribute_max = 13,
  Txt_LevelupCost = 14,
  Txt_LevelupToTopCost = 15,
  Txt_LevelupMax = 16,
  Btn_Levelup = 17,
  Btn_LevelupToTop = 18,
  Efx_LevelUp = 19,
  Txt_LevelUp = 20,
  Img_Frame1 = 21,
  Img_Icon1 = 22,
  Txt_CostPer1 = 23,
  Img_Frame2 = 24,
  Img_Icon2 = 25,
  Txt_CostPer2 = 26,
  Txt_Title = 27,
  Txt_Max1 = 28,
  Txt_LevelArrow = 29,
};
enum Event {
  ClickCloseEquipLvUp = 1,
  ClickEquipLvUp = 2,
  ClickEquipLvUpToTop = 3,
  ShowDetail1_EquipLvUp = 4,
  ShowDetail2_EquipLvUp = 5,
};

constexpr MessageId kLevelTitle{4753};
constexpr MessageId kMaxLevel{4843};
constexpr MessageId kGainToMax{4844};
constexpr MessageId kLevelUpToTop{4841};
constexpr MessageId kTitle{13025};
constexpr MessageId kAtMaxLevel{4378};
// Read in two places: UpdateCostInfo raises the shown count of one level's material on this step,
// and the to-top button skips its price checks on it.
constexpr int kGuideOneLevelStep = 1435;
// While a step of this group runs, the price to the top reads as free; OnUpdate watches for the
// moment that changes.
constexpr int kGuideToTopGroup = 43;
constexpr int kGuideLevelUpAllGroup = 52;

class UIBinderEquipLvUp final : public UIBinder, public IEquipSlotUpgraded {
 public:
  void OnStart() override {
    onUpdateTxt(Txt_Title, kTitle);
    onUpdateName(Btn_Levelup, Messages::kEquipLevelUp);
    onUpdateName(Btn_LevelupToTop, kLevelUpToTop);
    onUpdateTxt(Txt_LevelupMax, Messages::kAtHighestLevel);
    onUpdateTxt(Txt_Max1, Messages::kAtHighestLevel);
    onUpdateTxt(Text_equip_SlotlevelUpTitle, kLevelTitle);
    UpdateLevelUpDetail();
    GuideNext("CharaMain", "Btn_Check");
  }

  void OnBtnClose() override {
    Close();
    GuideNext("EquipLvUp", "Btn_Close");
  }

  /// A lesson skipped or ended while the window is open takes its free price with it at once, whenever and however its
  /// report's reply comes.
  void OnUpdate() override {
    // UpdateCostInfo stores the new answer in freeShown_ first, so one repaint ends the mismatch
    // and later updates do nothing until the guide changes again.
    if (equipSlot_ && freeShown_ != GuideGroupIs(kGuideToTopGroup)) UpdateCostInfo();
  }

  // The limit has to be set before the attribute and cost steps, because AtTop and both sums read
  // lvUpMax_. Without a chosen slot equipSlot_ stays empty, which the button handlers and
  // UpdateCostInfo test for themselves.
  void UpdateLevelUpDetail() {
    equipSlot_ = ChosenSlot();
    if (!equipSlot_) {
      LogError("====== tesmaran ===> check equip error!");
      return;
    }
    UpdateBasicInfo();
    const int level = equipSlot_->Level();
    // The section's limit binds below the character's level: a section-up lifts it.
    lvUpMax_ = std::min(MaxLevel(), UIFeatureChara_Equip::GetSectionCap(*equipSlot_));
    onUpdateTxt(Text_equip_SlotlevelUp, level);
    onUpdateTxt(Text_equip_SlotlevelUp_next, level + 1);
    onUpdateTxt(Text_equip_SlotlevelUp_max,
                Replace(DataParserHelper::getMessage(kMaxLevel), "%num%", ToText(lvUpMax_)));
    // At the limit, level + 1 is one above lvUpMax_, a case that UpdateAttributesInfo handles.
    UpdateAttributesInfo(level + 1, lvUpMax_);
    UpdateCostInfo();
    GuideNext("DetailEquip_Chara_S_White", "Btn_LvUp");
    const Handle<Module_Guide> guide = Module_Guide::Instance();
    // The lesson is started only when no other is playing, its group isn't complete and some rise
    // is possible, so repeated repaints don't cut into a running lesson.
    if (guide && !guide->isPlaying() && !guide->CheckHasComplete(kGuideLevelUpAllGroup) &&
        UIFeatureChara_Equip::CheckEquipCanLevelUp()) {
      guide->CheckEnterPanel(UIPanelType::EquipLvUp);
      guide->TriggerEvt("Guide_EquipLevelUpAll");
    }
  }

  /// A price's parts that aren't gold are the material.
  void UpdateCostInfo() {
    // The item storage event can call this while the panel has no slot.
    if (!equipSlot_) return;
    // Set ahead of the return at the top level; otherwise OnUpdate would keep seeing a difference
    // and repaint each time.
    freeShown_ = GuideGroupIs(kGuideToTopGroup);
    const int level = equipSlot_->Level();
    const std::vector<CostCollection>& prices = equipSlot_->LevelUpCost();
    // AtTop is also true for an empty price list, so prices.front() below is reached with at least
    // one entry.
    if (AtTop()) {
      ShowAtTop(true);
      return;
    }
    // A level priced in gold alone leaves the material, its need and its cells as the last price set them.
    oneGold_ = 0;
    // Cleared for each repaint, so that the one-level button doesn't ask for a material that only
    // an earlier price named.
    nextNamesMaterial_ = false;
    for (const Ref<CommonCost>& cost : prices.front().Costs()) {
      if (cost->CostId == ENUM_CONDITION_GOLD) {
        oneGold_ = cost->Value;
        UIFeatureCommon::SetCostTxt(insID, Txt_LevelupCost, ENUM_CONDITION_GOLD, oneGold_);
        continue;
      }
      const Ref<Item> material = ItemManager::CreateItem(cost->CostId);
      if (!material) continue;
      oneCost2_ = cost->Value;
      otherCostId_ = cost->CostId;
      nextNamesMaterial_ = true;
      const std::string frame = UIFeatureCommon::GetQualityImg(material->Quality.QualityType());
      onUpdateImg(Img_Frame1, frame);
      onUpdateImg(Img_Frame2, frame);
      onUpdateImg(Img_Icon1, material->IconName);
      onUpdateImg(Img_Icon2, material->IconName);
      // On the guide's step the need is added to what is held, so the cell reads as affordable:
      // with 0 held and 5 needed it is given 5 and 5. This changes the text alone.
      const int held = UIFeatureCommon::GetItemCount(otherCostId_) + (GuideStepIs(kGuideOneLevelStep) ? oneCost2_ : 0);
      onUpdateTxt(Txt_CostPer2, UIFeatureCommon::GetCountColorInfo(held, oneCost2_));
      material->Recycle();
    }
    toTopCost2_ = 0;
    int gold = 0;
    // Entry 0 is the price of the next level. At level 10 with a limit of 13, entries 0 to 2 are
    // added up; a shorter price list ends the sum earlier.
    for (int entry = 0; entry < std::ssize(prices) && entry < lvUpMax_ - level; ++entry) {
      // Whatever isn't gold goes into one sum, which is later compared with the count of the
      // single item in otherCostId_. This relies on the prices along the way sharing one material.
      for (const Ref<CommonCost>& cost : prices[entry].Costs()) {
        (cost->CostId == ENUM_CONDITION_GOLD ? gold : toTopCost2_) += cost->Value;
      }
    }
    const bool guideToTop = freeShown_;
    // The guide's rise to the top is free: it names no price and leaves the gold its button checks as it was.
    if (guideToTop) {
      onUpdateTxt(Txt_LevelupToTopCost, kFreeThisTime);
    } else {
      SetLevelupToTopCost(gold);
    }
    // Under the free price the whole need is added to the count: 3 held and 20 needed are shown as
    // 23 against 20.
    const int held = UIFeatureCommon::GetItemCount(otherCostId_) + (guideToTop ? toTopCost2_ : 0);
    onUpdateTxt(Txt_CostPer1, UIFeatureCommon::GetCountColorInfo(held, toTopCost2_));
    ShowAtTop(false);
    // Until some price has named a material there is none to show.
    for (const int slot : {Img_Frame1, Img_Icon1, Txt_CostPer1, Img_Frame2, Img_Icon2, Txt_CostPer2}) {
      onUpdateState_ShowOrHide(slot, otherCostId_ != 0);
    }
  }

  // A shortage of material leaves the panel open with a tip, while a shortage of gold closes it.
  // The material is checked first, so it decides when both are short.
  void OnEquipLevelupButton() {
    if (!CanRise()) return;
    // The kept material is only shown: a level priced in gold alone asks for none of it.
    if (nextNamesMaterial_ && UIFeatureCommon::GetItemCount(otherCostId_) < oneCost2_)
      return Refuse(Messages::kNotEnoughMaterials);
    if (!UIFeatureCommon::CheckCostMoneyEnough(ENUM_CONDITION_GOLD, oneGold_, true)) return CloseShort();
    Send(equipSlot_->Level() + 1, false);
  }

  void OnEquipLevelupToTopButton() {
    if (!CanRise()) return;
    // This step bypasses both price checks and sends the request with its guide flag set.
    // GuideStepIs is true only when a guide instance exists, so the instance is used without a
    // test.
    if (GuideStepIs(kGuideOneLevelStep)) {
      Module_Guide::Instance()->GoNext("EquipLvUp", "Btn_Guide");
      return Send(TargetLevel(), true);
    }
    if (UIFeatureCommon::GetItemCount(otherCostId_) < toTopCost2_) return Refuse(Messages::kNotEnoughMaterials);
    if (!UIFeatureCommon::CheckCostMoneyEnough(ENUM_CONDITION_GOLD, topCost_, true)) return CloseShort();
    Send(TargetLevel(), false);
  }

  // The item is placed in TD::obj before the panel loads, and it isn't recycled here as in
  // UpdateCostInfo, since it is handed on.
  void ShowDetail() {
    const Ref<Item> material = otherCostId_ != 0 ? ItemManager::CreateItem(otherCostId_) : nullptr;
    if (!material) return;
    TD::obj.Set(kMaterialKey, material);
    UIHub::LoadUI(UIPanelType::EquipLevelupMeterial);
  }

  void RepEquipSlotLevelup() {
    onPlayEfx(Efx_LevelUp);
    RepEquipSlotUpgrade();
  }

  // Also reached from RepEquipSlotLevelup, which adds the effect. The panel repaints itself
  // directly; the broadcast is for other listeners, such as the list of pieces to wear.
  void RepEquipSlotUpgrade() override {
    UIFeatureCommon::ShowModifiedAttributePairStrings();
    UpdateLevelUpDetail();
    UINotifyMgr::Broadcast(Events::UIUpdateEquipmentDetail);
  }

 private:
  // With no character info the limit can't be above 0, so a slot at level 0 or more counts as
  // being at the top and offers no rise.
  static int MaxLevel() {
    const auto& info = DataStorage::Instance().my_character_info;
    return info ? info->level : 0;
  }

  void UpdateBasicInfo() {
    const Ref<Equipment>& worn = equipSlot_->equipment();
    if (!worn) return;
    const ItemQualityType quality = worn->Quality.QualityType();
    onUpdateImg(Img_EquipIcon, worn->IconName);
    onUpdateState_ShowOrHide(Img_EquipIconOverlay, !worn->IconOverlayName.empty());
    if (!worn->IconOverlayName.empty()) onUpdateImg(Img_EquipIconOverlay, worn->IconOverlayName);
    onUpdateImg(Img_EquipQuality, UIFeatureCommon::GetQualityImg(quality));
    const int level = equipSlot_->Level();
    // The level goes straight before the name with no space added: "+5" and then the name at level
    // 5, the name alone at level 0.
    onUpdateTxt(Txt_EquipName, (level >= 1 ? "+" + ToText(level) : std::string()) + worn->Name);
    onUpdateColor(Txt_EquipName, UIFeatureCommon::GetQualityColor(quality));
  }

  /// The gold of every level to the highest allowed, which its button checks.
  void SetLevelupToTopCost(int gold) {
    topCost_ = gold;
    UIFeatureCommon::SetCostTxt(insID, Txt_LevelupToTopCost, ENUM_CONDITION_GOLD, gold);
  }

  // GetStatValue is taken as what one level adds, so the gain to the top is a sum over levels. For
  // next 11 and max 13 it adds the gains of 11, 12 and 13. Fractions are cut only when shown: two
  // gains of 1.5 give "+3".
  void UpdateAttributesInfo(int next, int max) {
    const Ref<Player> me = PlayerManager::LocalPlayer();
    const Ref<Equipment>& worn = equipSlot_->equipment();
    if (!me || !worn) return;
    ShowSlotStat(*this, *equipSlot_, Text_equip_attribute_Title, Text_equip_attribute);
    const auto gain = [&](int level) {
      return EquipmentSlot::GetStatValue(me->ClassType, equipSlot_->SlotType, level);
    };
    const float gainNext = gain(next);
    onUpdateTxt(Text_equip_Attribute_next, "+" + ToText(static_cast<int>(gainNext)));
    // When next is past max the loop below doesn't run, and the gain of the next level stands in
    // for the sum.
    float gainMax = next > max ? gainNext : 0;
    for (int level = next; level <= max; ++level) gainMax += gain(level);
    onUpdateTxt(Text_equip_Attribute_max,
                Replace(DataParserHelper::getMessage(kGainToMax), "%num%", "+" + ToText(static_cast<int>(gainMax))));
  }

  /// A level that has no price is as far as the slot goes too.
  bool AtTop() const { return equipSlot_->Level() >= lvUpMax_ || equipSlot_->LevelUpCost().empty(); }

  void ShowAtTop(bool atTop) {
    for (const int slot : {Txt_LevelupMax, Txt_Max1}) onUpdateState_ShowOrHide(slot, atTop);
    // The next level and its gains name a level that can't be had from here.
    for (const int slot : {Txt_LevelUp, Txt_LevelupToTopCost, Txt_LevelUp_Txt, Txt_LevelupCost, Txt_LevelArrow,
                           Text_equip_SlotlevelUp_next, Text_equip_Attribute_next, Text_equip_Attribute_max}) {
      onUpdateState_ShowOrHide(slot, !atTop);
    }
  }

  // Returns false silently without a slot and with a tip at the top. After true, callers may use
  // equipSlot_ without testing it.
  bool CanRise() {
    if (!equipSlot_) return false;
    if (AtTop()) {
      Refuse(kAtMaxLevel);
      return false;
    }
    return true;
  }

  void CloseShort() {
    AudioManager::Instance().PlayUISE(UISound::kRefuse);
    UIHub::CloseUI(UIPanelType::EquipLvUp);
  }

  // Works out the level to ask for at the moment of the click instead of reading lvUpMax_. A
  // section limit of 30 and a player at 27 give 27; without a local player the section limit
  // stands alone.
  int TargetLevel() const {
    const Ref<Player> me = PlayerManager::LocalPlayer();
    const int cap = UIFeatureChara_Equip::GetSectionCap(*equipSlot_);
    return std::min(cap, me ? me->Level().Level() : cap);
  }

  // The attributes are saved before the request goes out, because RepEquipSlotUpgrade shows what
  // changed once the reply is in. The sound marks the sending, not the success.
  void Send(int level, bool isGuide) {
    UIFeatureCommon::SaveCharacterAttribute();
    Protocol_character::EquipSlotLevelup(static_cast<int>(equipSlot_->SlotType), level, isGuide ? 1 : 0);
    AudioManager::Instance().PlayUISE(UISound::kLevelUp);
  }

  Ref<EquipmentSlot> equipSlot_;
  // The lower of the character's level and the section's limit: 40 and 30 give 30.
  int lvUpMax_ = 0;
  int oneCost2_ = 0;
  // The last material that a price named, 0 until one has. It outlives a level priced in gold
  // alone, which is why nextNamesMaterial_ exists.
  int otherCostId_ = 0;
  /// Whether the next level's own price names the material.
  bool nextNamesMaterial_ = false;
  int toTopCost2_ = 0;
  int topCost_ = 0;
  int oneGold_ = 0;
  /// Whether the way to the top shows the lesson's free price.
  bool freeShown_ = false;
};

}  // namespace

// Both detail events open the same material, since the two price cells show one item. A change of
// the stored items repaints only the costs, as it alters counts and not the slot's level.
void RegisterEquipLvUp(UIHandler& handlers) {
  using Panel = UIBinderEquipLvUp;
  handlers.Panel<Panel>(UIPanelType::EquipLvUp)
      .OnClose(ClickCloseEquipLvUp)
      .On(ClickEquipLvUp, &Panel::OnEquipLevelupButton)
      .On(ClickEquipLvUpToTop, &Panel::OnEquipLevelupToTopButton)
      .On(ShowDetail1_EquipLvUp, &Panel::ShowDetail)
      .On(ShowDetail2_EquipLvUp, &Panel::ShowDetail)
      .OnSuccess(Events::ServerEquipSlotLevelup, &Panel::RepEquipSlotLevelup)
      .OnSuccess(Events::ServerEquipSlotUpgrade, &Panel::RepEquipSlotUpgrade)
      .Listen(Events::StorageMyItemInfoArr, &Panel::UpdateCostInfo);
}

}  // namespace tavu
