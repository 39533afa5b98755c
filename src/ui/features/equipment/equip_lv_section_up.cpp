// EquipLvSectionUp and EquipStarUp: a slot into its next section, and a step up its stars.
#include "data/conditions/data_get_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/conditions/message_ids.h"
#include "data/prototype_storage.h"
#include "game/actors/audio/audio_manager.h"
#include "game/character/player.h"
#include "game/character/stats/actor_stat.h"
#include "game/character/stats/stat_type_database.h"
#include "game/events.h"
#include "game/player/equipment/equipment_slot.h"
#include "game/player/items/cost.h"
#include "game/player/items/inventory.h"
#include "game/player/items/inventory_manager.h"
#include "game/player/items/item_manager.h"
#include "game/player/player_manager.h"
#include "game/rules/common/colors.h"
#include "game/rules/common/costs.h"
#include "game/rules/common/lookups.h"
#include "game/rules/equipment/slots.h"
#include "net/protocol_manager.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/common/helpers/equipment_follow_ups.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/features/equipment/equipment_common.h"
#include "ui/features/equipment/equipment_panels.h"
#include "ui/framework/panel.h"
#include "ui/framework/ui_hub.h"
#include "ui/modules/guide/module_guide.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu {
namespace {

using namespace EquipmentScreens;

constexpr MessageId kLevelTitle{4840};
constexpr MessageId kSectionText1{10044};
constexpr MessageId kSectionText2{10045};
constexpr MessageId kSectionTitle{13152};
constexpr MessageId kSectionPassed{4412};
constexpr MessageId kNoMaterials{206006};

/// Slots 1 to 4 of both panels: the piece, its frame and its coloured name.
void ShowPiece(UIBinder& panel, const EquipmentSlot& slot, int icon, int overlay, int frame, int name) {
  const Ref<Equipment>& worn = slot.equipment();
  if (!worn) return;
  const ItemQualityType quality = worn->Quality.QualityType();
  panel.onUpdateImg(icon, worn->IconName);
  panel.onUpdateState_ShowOrHide(overlay, !worn->IconOverlayName.empty());
  if (!worn->IconOverlayName.empty()) panel.onUpdateImg(overlay, worn->IconOverlayName);
  panel.onUpdateImg(frame, UIFeatureCommon::GetQualityImg(quality));
  // Level 12 puts "+12" directly before the piece's name; level 0 shows the name alone.
  panel.onUpdateTxt(name, (slot.Level() >= 1 ? "+" + ToText(slot.Level()) : std::string()) + worn->Name);
  panel.onUpdateColor(name, UIFeatureCommon::GetQualityColor(quality));
}

// Takes a slot past the limit of its section. UpdateLevelUpDetail gathers the slot and its costs,
// the button checks them again and sends the request, and the server's answer hides this panel
// behind a celebration. RepEquipSlotUpgrade then closes it and opens the level-up.
class UIBinderEquipLvSectionUp final : public ClosableBinder, public IEquipSlotUpgraded {
 public:
  enum Slot {
    Img_EquipIcon = 1,
    Img_EquipIconOverlay = 2,
    Img_EquipQuality = 3,
    Txt_EquipName = 4,
    Txt_LvSectionUp_Txt1 = 5,
    Txt_EquipLevel_Title = 6,
    Txt_EquipLevel = 7,
    Txt_EquipLevel_NextSection = 8,
    Text_equip_attribute_Title = 9,
    Text_equip_attribute = 10,
    Text_equip_attribute_NextSection = 11,
    Txt_LvSectionUp_Txt2 = 12,
    Lst_Meterial = 13,
    Obj_NotMeetCondition = 14,
    Txt_LevelUpgradeCost = 15,
    Btn_LevelUpgrade = 16,
    Txt_Title = 17,
    Txt_NoMaterials = 18,
  };
  enum Event { ClickCloseEquipLvSectionUp = 1, ClickEquipLevelUpgrade_EquipLvSectionUp = 2 };

  void OnStart() override {
    onUpdateName(Btn_LevelUpgrade, Messages::kSectionUp);
    onUpdateTxt(Txt_EquipLevel_Title, kLevelTitle);
    onUpdateTxt(Txt_LvSectionUp_Txt1, kSectionText1);
    onUpdateTxt(Txt_LvSectionUp_Txt2, kSectionText2);
    onUpdateTxt(Txt_Title, kSectionTitle);
    UpdateLevelUpDetail();
  }

  // The slot is stored even when null, which is what makes the upgrade button do nothing after a
  // failed lookup.
  void UpdateLevelUpDetail() {
    equipSlot_ = ChosenSlot();
    if (!equipSlot_) {
      LogError("====== tesmaran ===> check equip error!");
      return;
    }
    // A type of -1 shows the notice of an unmet condition. The button is not disabled by it here.
    onUpdateState_ShowOrHide(Obj_NotMeetCondition, UIFeatureChara_Equip::GetEquipLvUpTpye(*equipSlot_) == -1);
    ShowPiece(*this, *equipSlot_, Img_EquipIcon, Img_EquipIconOverlay, Img_EquipQuality, Txt_EquipName);
    // Cleared first, so that without a section row the next level stays blank instead of keeping
    // an old figure.
    onUpdateTxt(Txt_EquipLevel_NextSection, std::string());
    onUpdateTxt(Txt_EquipLevel, equipSlot_->Level());
    // The section the slot is in, as its bonus and its red dot take it.
    if (const Ref<equipslot_upgrade_config> section = UIFeatureChara_Equip::GetSectionRow(equipSlot_->SlotType)) {
      onUpdateTxt(Text_equip_attribute_NextSection, "+" + ToText(section->effect_value));
      onUpdateTxt(Txt_EquipLevel_NextSection, section->levellimit);
    }
    ShowSlotStat(*this, *equipSlot_, Text_equip_attribute_Title, Text_equip_attribute);
    UpdateCostInfo();
  }

  // Nothing is deducted on this side: the method only compares what is held with the costs
  // gathered by UpdateCostInfo, then sends the request.
  void OnEquipLevelUpgradeButton() {
    if (!equipSlot_) return;
    // The attributes are saved before the request, so that RepEquipSlotUpgrade can show what the
    // upgrade changed.
    UIFeatureCommon::SaveCharacterAttribute();
    bool enough = true;
    const Ref<Player> me = PlayerManager::LocalPlayer();
    for (const Ref<Item>& material : materials_) {
      // One material may lie in several stacks, so they are added up: stacks of 2 and 3 meet a
      // need of 5. Without a local player the total stays 0, and any material with a positive need
      // is short.
      int held = 0;
      if (me) {
        for (const Ref<Item>& item : me->InventoryMgr().GetInventoryBag(InventoryType::CommonBag)->Items()) {
          if (item->Id == material->Id) held += item->Stack;
        }
      }
      if (held < material->Stack) {
        enough = false;
        break;
      }
    }
    // Gold is judged before the material result is used, so when both are short the player hears
    // about the gold. The materials' refusal comes only after this.
    if (UIFeatureCommon::GetItemCount(ENUM_CONDITION_GOLD) < costMoney_) {
      UIFeatureCommon::CheckCostMoneyEnough(ENUM_CONDITION_GOLD, costMoney_, true);
      AudioManager::Instance().PlayUISE(UISound::kRefuse);
      return;
    }
    if (!enough) return Refuse(Messages::kNotEnoughMaterials);
    Protocol_character::EquipSlotUpgrade(static_cast<int>(equipSlot_->SlotType));
    AudioManager::Instance().PlayUISE(UISound::kLevelUp);
  }

  /// The celebration has closed: on to the next levels.
  void RepEquipSlotUpgrade() override {
    // Compares with the attributes saved at the button, so it belongs after the upgrade has taken
    // effect.
    UIFeatureCommon::ShowModifiedAttributePairStrings();
    // Until now the panel was only hidden, which kept it there to receive this call.
    UIHub::CloseUI(UIPanelType::EquipLvSectionUp);
    UIHub::LoadUI(UIPanelType::EquipLvUp);
    UIHudText_ValsChangeTip::Instance().Show(DataParserHelper::getMessage(kSectionPassed), 640, 3000);
    UINotifyMgr::Broadcast(Events::UIUpdateEquipmentDetail);
  }

 private:
  // Splits the upgrade's costs into a sum of money and a list of items, the two values that the
  // button checks later.
  void UpdateCostInfo() {
    // Both are reset because the loop adds to them; a second refresh would otherwise double the
    // price.
    costMoney_ = 0;
    materials_.clear();
    for (const Ref<CommonCost>& cost : equipSlot_->UpgradeCost().Costs()) {
      if (cost->Type == CostType::Currency) {
        // Currency entries are added together, so 200 and 300 become 500, and the sum is shown and
        // checked as gold. An entry that is neither currency nor holds an item is left out.
        costMoney_ += cost->Value;
      } else if (cost->item) {
        materials_.push_back(cost->item);
      }
    }
    UIFeatureCommon::SetCostTxt(insID, Txt_LevelUpgradeCost, ENUM_CONDITION_GOLD, costMoney_);
    onUpdateLst(Lst_Meterial, materials_);
    // The materials' box would stand empty.
    if (materials_.empty()) onUpdateTxt(Txt_NoMaterials, kNoMaterials);
    onUpdateState_ShowOrHide(Txt_NoMaterials, materials_.empty());
  }

  Ref<EquipmentSlot> equipSlot_;
  int costMoney_ = 0;
  // Each item's Stack is the amount needed.
  std::vector<Ref<Item>> materials_;
};

constexpr MessageId kStarTitle{9226};
constexpr MessageId kProgress{9249};
constexpr MessageId kCurrent{9250};
constexpr MessageId kStep{9251};
constexpr MessageId kTopBonus{9252};
constexpr MessageId kTopStep{3237};
constexpr MessageId kAtTop{9280};
constexpr MessageId kStripped{9281};
// The guide group that FirstStarGuide looks for; only its first run gets the lesson's allowances.
constexpr int kGuideStarGroup = 58;
/// The star lesson's step that points at the star button: the star it asks for is free.
constexpr int kGuideFreeStarStep = 1582;

// Shows a slot's present and next star step and asks the server for the next. InitStar works out
// the steps, the bonuses and the costs; ShowCost writes the currency amount and OnUpdate keeps it
// in step with the lesson; UpStar decides whether to send. After the reply InitStar runs again, so
// the panel can be used repeatedly without closing.
class UIBinderEquipStarUp final : public UIBinder {
 public:
  enum Slot {
    Txt_Title = 1,
    Img_Quality = 2,
    Img_Icon = 3,
    Img_Overlay = 4,
    Txt_LevelAndName = 5,
    Proc_UpStar = 6,
    Txt_Pro = 7,
    Lst_Star = 8,
    Txt_CurrentStar = 9,
    Txt_NextStar = 10,
    Txt_CurrentStarEffect = 11,
    Txt_NextStarEffect = 12,
    Btn_UpStar = 13,
    Img_CostIcon = 14,
    Txt_Cost = 15,
    Lst_Cost = 16,
    Con_CanLevelUp = 17,
    Txt_Max = 18,
    Fx_LevelUp = 19,
  };
  enum Event { Close_EquipStarUp = 1, UpStar_EquipStarUp = 2 };

  /// Shared by every star-up panel, as the detail hands it over.
  static inline Ref<EquipmentSlot> slot;

  // Without a slot only the title and the button's name are set; InitStar and UpStar each check
  // for that, so later events do no harm.
  void OnStart() override {
    // As tall as the slot's detail it opens over, which stays beneath: none of that window's rim or ribbon shows.
    if (const Handle<UIHolder> holder = UIHub::GetHolder(insID)) UIHub::CoverWindowUnder(*holder);
    onUpdateTxt(Txt_Title, kStarTitle);
    onUpdateName(Btn_UpStar, Messages::kStarUp);
    slot = TD::obj.Get<EquipmentSlot>(kToStarUpKey);
    if (!slot) return;
    if (const Ref<Equipment>& worn = slot->equipment()) {
      const ItemQualityType quality = worn->Quality.QualityType();
      onUpdateImg(Img_Quality, UIFeatureCommon::GetQualityImg(quality));
      onUpdateImg(Img_Icon, worn->IconName);
      onUpdateState_ShowOrHide(Img_Overlay, !worn->IconOverlayName.empty());
      if (!worn->IconOverlayName.empty()) onUpdateImg(Img_Overlay, worn->IconOverlayName);
      onUpdateTxt(Txt_LevelAndName,
                  "<color=" + UIFeatureCommon::RGBToHexColor(UIFeatureCommon::GetQualityColor(quality)) + ">+" +
                      ToText(slot->Level()) + worn->Name + "</color>");
    }
    // Fills in the costs before the guide moves on, as the ShowCost below needs costId_.
    InitStar();
    GuideNext("DetailEquip_Chara_S_White", "Btn_StarUp");
    // The lesson has come to its free star only now.
    ShowCost();
  }

  /// The free price goes as soon as its step does: the star asked for, the lesson skipped or ended, whatever became of
  /// the reply.
  void OnUpdate() override {
    // Compares the lesson's state with the one last drawn, so the text is rewritten only on a
    // change and not every frame. Without a currency there is no amount to rewrite.
    if (costId_ != 0 && freeShown_ != FreeStarAsked()) ShowCost();
  }

  // The lesson advances before the panel closes, so the closing counts as its step.
  void OnBtnClose() override {
    if (FirstStarGuide()) Module_Guide::Instance()->GoNext("EquipStarUp", "Btn_Close");
    Close();
  }

  // Redraws the whole panel from the slot's present star. It runs at the start, after a star-up
  // and whenever the stored items change, so it has to reset whatever an earlier run left behind.
  void InitStar() {
    if (!slot) return;
    canLevelUp_ = true;
    // Each refresh starts bare, so a step without a currency keeps no earlier one's.
    costId_ = costNum_ = 0;
    // Star steps are counted through as one inner number: the row at that number is the present
    // step and the row after it the next. No current row means no star yet, and no next row means
    // the top is reached.
    const int inner = UIFeatureChara_Equip::GetEquipInnerStar(slot->SlotType);
    const Ref<equipslot_star_up_config> current = UIFeatureChara_Equip::GetEquipSlotStarUpConfigByInnerStar(inner);
    const Ref<equipslot_star_up_config> next = UIFeatureChara_Equip::GetEquipSlotStarUpConfigByInnerStar(inner + 1);
    const int bigCount = UIFeatureChara_Equip::GetBigStar();
    const std::string step = DataParserHelper::getMessage(kStep);
    const std::string stripped = DataParserHelper::getMessage(kStripped);
    // Puts both numbers into the step's text, then removes the kStripped phrase wherever the
    // message contains it.
    const auto describe = [&](int big, int small) {
      return Replace(Replace(Replace(step, "%num1%", ToText(big)), "%num2%", ToText(small)), stripped, "");
    };
    int big = 0;
    if (current) {
      big = current->big_star;
      // The bar runs over the steps of the present big star: small star 2 of 5 steps reads 2/5 and
      // fills the bar to the same ratio.
      const int steps = UIFeatureChara_Equip::GetEquipSlotStarProgressByBigStar(big);
      onUpdateTxt(Txt_Pro, DataParserHelper::getMessage(kProgress) + ToText(current->small_star) + "/" + ToText(steps));
      onUpdateProgress(Proc_UpStar, current->small_star, steps);
    } else {
      // Before the first star there is no row to count steps from, so an empty bar with a total of
      // 1 stands in and the total is not zero.
      onUpdateTxt(Txt_Pro, DataParserHelper::getMessage(kProgress) + "0/1");
      onUpdateProgress(Proc_UpStar, 0, 1);
    }
    onUpdateTxt(Txt_CurrentStar, DataParserHelper::getMessage(kCurrent) +
                                     (current ? describe(current->big_star, current->small_star) : describe(0, 0)));
    onUpdateState_ShowOrHide(Con_CanLevelUp, static_cast<bool>(next));
    onUpdateState_ShowOrHide(Txt_Max, !next);
    if (next) {
      onUpdateTxt(Txt_NextStar, describe(next->big_star, next->small_star));
    } else {
      onUpdateTxt(Txt_NextStar, kTopStep);
      onUpdateTxt(Txt_Max, kAtTop);
    }
    onUpdateState_ShowOrHide(Lst_Star, big > 0);
    if (big > 0) {
      std::vector<int> stars;
      // With 5 big stars in all and 2 earned, the list is 1, 1, 0, 0, 0.
      for (int i = 1; i <= bigCount; ++i) stars.push_back(i <= big ? 1 : 0);
      onUpdateLst(Lst_Star, stars);
    }
    std::string name;
    int currentValue = 0, nextValue = 0;
    // A step's effect is parsed into pairs of stat id and amount. Only the first pair is
    // displayed, and an empty result leaves the amount at 0.
    const auto bonus = [&](const Ref<equipslot_star_up_config>& row) {
      return DataParserHelper::getIdAndNumsFromString(
          UIFeatureChara_Equip::GetEquipSlotStarEffect(*row, slot->SlotType));
    };
    if (current) {
      if (const auto& pairs = bonus(current); !pairs.empty()) {
        name = ActorStatTypeDatabase::Instance().GetStatDisplayName(static_cast<ActorStatType>(pairs.front().id));
        currentValue = pairs.front().num;
      }
    }
    if (next) {
      if (const auto& pairs = bonus(next); !pairs.empty()) {
        nextValue = pairs.front().num;
        // The stat's name normally comes from the present step. Before the first star it is taken
        // from the next one, so the line still reads as the name with +0.
        if (!current) {
          name = ActorStatTypeDatabase::Instance().GetStatDisplayName(static_cast<ActorStatType>(pairs.front().id));
        }
      }
    }
    onUpdateTxt(Txt_CurrentStarEffect, name + " +" + ToText(currentValue));
    if (!next) {
      onUpdateTxt(Txt_NextStarEffect, kTopBonus);
      // At the top there is nothing to pay, so the method ends before the costs are read. costId_
      // is still 0 from the reset, which keeps ShowCost and OnUpdate from writing a price.
      onUpdateState(Btn_UpStar, UIStateType::Hide);
      onUpdateState(Lst_Cost, UIStateType::Hide);
      return;
    }
    onUpdateTxt(Txt_NextStarEffect, "+" + ToText(nextValue));
    onUpdateState(Btn_UpStar, UIStateType::Show);
    const bool guide = FirstStarGuide();
    std::vector<Ref<Item>> materials;
    // Gold or diamonds become the price beside the button; everything else becomes a cell in the
    // material list. There is room for one currency, so if a step named two the later one would
    // stand.
    for (const auto& [id, num] : DataParserHelper::getIdAndNumsFromString(next->star_up_cost)) {
      if (id == ENUM_CONDITION_GOLD || id == ENUM_CONDITION_DIAMOND) {
        costId_ = id;
        costNum_ = num;
        continue;
      }
      // A missing material blocks the star except in the lesson's first run, where the button must
      // stay usable.
      if (DataGetHelper::GetConditionValue(id) < num && !guide) canLevelUp_ = false;
      if (const Ref<Item> item = ItemManager::CreateItem(id, num)) materials.push_back(item);
    }
    // Depends on materials alone. A lack of currency leaves the button enabled, so that the click
    // can reach the currency check in UpStar.
    onUpdateState(Btn_UpStar, canLevelUp_ ? UIStateType::Enable : UIStateType::Disable);
    onUpdateLst(Lst_Cost, materials);
    onUpdateState_ShowOrHide(Img_CostIcon, costId_ != 0);
    onUpdateState_ShowOrHide(Txt_Cost, costId_ != 0);
    if (costId_ != 0) onUpdateImg(Img_CostIcon, UIFeatureCommon::GetItemIcon(costId_));
    ShowCost();
    onUpdateState(Lst_Cost, UIStateType::Show);
  }

  /// The currency's amount, never red in the lesson's first run; at the lesson's free star, as the level-up shows the
  /// lesson's way to the top, free.
  void ShowCost() {
    // Recorded before the early return, so that OnUpdate compares with the latest state even for a
    // step without a currency.
    freeShown_ = FreeStarAsked();
    if (costId_ == 0) return;
    if (freeShown_) return onUpdateTxt(Txt_Cost, kFreeThisTime);
    const std::string amount = ToText(costNum_);
    // A price of 100 with 80 held goes through NotEnoughItems; with 100 held it is plain.
    const bool short_ = DataGetHelper::GetConditionValue(costId_) < costNum_ && !FirstStarGuide();
    onUpdateTxt(Txt_Cost, short_ ? UIFeatureColor::NotEnoughItems(amount) : amount);
  }

  // Outside the lesson a star needs its materials first and its currency second. A shortage of
  // materials ends silently, as the button is already disabled; a shortage of currency goes to
  // CheckCostMoneyEnough.
  void UpStar() {
    if (!slot) return;
    const int part = static_cast<int>(slot->SlotType);
    // The lesson's star skips both checks. The guide moves on before the request, after which
    // FirstStarGuide may answer differently, so true is passed outright.
    if (FirstStarGuide()) {
      Module_Guide::Instance()->GoNext("EquipStarUp", "Btn_UpStar");
      return Send(part, true);
    }
    if (!canLevelUp_) return;
    if (DataGetHelper::GetConditionValue(costId_) >= costNum_) return Send(part, false);
    UIFeatureCommon::CheckCostMoneyEnough(costId_, costNum_, true);
  }

 private:
  // True only while the star lesson is playing and has not been completed before; a replay pays
  // and is checked as usual. The null check has to stay first, as the rest dereferences the guide.
  static bool FirstStarGuide() {
    const Handle<Module_Guide> guide = Module_Guide::Instance();
    return guide && guide->isPlaying() && GuideGroupIs(kGuideStarGroup) && !guide->CheckHasComplete(kGuideStarGroup);
  }

  static bool FreeStarAsked() { return FirstStarGuide() && GuideStepIs(kGuideFreeStarStep); }

  // The attributes are saved before the request, giving the callback something to compare with.
  // The callback plays the effect, shows the difference and calls InitStar, which reads the new
  // star and the costs of the step after it.
  void Send(int part, bool isGuide) {
    UIFeatureCommon::SaveCharacterAttribute();
    Protocol_character::EquipSlotStarUp(part, isGuide ? 1 : 0);
    ProtocolManager::SetHttpCallback(this, [this] {
      onPlayEfx(Fx_LevelUp);
      UIFeatureCommon::ShowModifiedAttributePairStrings();
      InitStar();
    });
  }

  // Whether the materials suffice, or the lesson excuses them; currency is not part of it.
  bool canLevelUp_ = true;
  // The currency of the next step, 0 when it has none or the top is reached.
  int costId_ = 0;
  int costNum_ = 0;
  /// Whether the amount shown is the lesson's free one.
  bool freeShown_ = false;
};

}  // namespace

// The upgrade's result is listened for apart from the panel's own events, and the star-up redraws
// whenever the stored items change.
void RegisterEquipLvSectionUp(UIHandler& handlers) {
  using Panel = UIBinderEquipLvSectionUp;
  handlers.Panel<Panel>(UIPanelType::EquipLvSectionUp)
      .OnClose(Panel::ClickCloseEquipLvSectionUp)
      .On(Panel::ClickEquipLevelUpgrade_EquipLvSectionUp, &Panel::OnEquipLevelUpgradeButton);
  // Any code but 0 leaves the section-up open as it was. On success the panel is hidden, not
  // closed, because its RepEquipSlotUpgrade still has to run once the celebration ends.
  handlers.Listen(Events::ServerEquipSlotUpgrade, [](int code) {
    if (code != 0) return;
    UIHub::LoadUI(UIPanelType::CelebrateUpgrade);
    UIHub::HidePanel(UIPanelType::EquipLvSectionUp);
  });
  using Star = UIBinderEquipStarUp;
  handlers.Panel<Star>(UIPanelType::EquipStarUp)
      .OnClose(Star::Close_EquipStarUp)
      .On(Star::UpStar_EquipStarUp, &Star::UpStar)
      .Listen(Events::StorageMyItemInfoArr, &Star::InitStar);
}

}  // namespace tavu
