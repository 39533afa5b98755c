// The forge's page that raises the level all suits share, with the bonuses of one suit or of the worn pieces.
#include "data/conditions/data_get_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/conditions/message_ids.h"
#include "data/prototype_storage.h"
#include "engine/core/text.h"
#include "game/player/items/item.h"
#include "game/rules/equipment/suits.h"
#include "game/rules/guide_state.h"
#include "net/protocol_manager.h"
#include "protocol/requests.h"
#include "shell/time_watcher.h"
#include "ui/events.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/features/equipment/equipment_common.h"
#include "ui/features/equipment/equipment_panels.h"
#include "ui/framework/panel.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu {
namespace {

using namespace EquipmentScreens;

constexpr MessageId kCostTitle{13217}, kCurrentTitle{13218};
constexpr MessageId kNextTitle{13219};
constexpr MessageId kNoWornSuit{206005};
// Number of star images, and also of their effect images. Both sets are addressed by adding to the
// first slot's number.
constexpr int kStars = 9;
// As a selection this stands for the worn pieces' bonuses together; it is also the id sent with a
// raise, since the level is shared.
constexpr int kAllSuits = 0;
constexpr int kLevelGuideGroup = 56;
constexpr int kLevelGuideStep = 1568;
constexpr std::string_view kWornColour = "AF64E8FF", kNowColour = "4babdd", kNextColour = "EA5F00FF";
// The message and the refreshed page come 200 ms before the effect is hidden.
constexpr unsigned kFxHideMs = 2000, kMessageDelayMs = 1800;

// Shows the shared suit level, the cost of the next one and the bonuses now and after it. The
// selection lives in TD::val under kSelectedSuitKey, and UpdateUI redraws everything from it and
// the current level. DoLevelUp sends the raise, and SuitLevelUpCallBack starts the effect and two
// timers, the earlier of which redraws the page.
class UIBinderMeltShop_SuitLevelUp final : public UIBinder {
 public:
  // Img_SuitStar1 and Img_SuitStar1fx each begin a run of nine slots, 2 to 10 and 26 to 34. The
  // code reaches the others by arithmetic, so no other slot may use those numbers.
  enum Slot {
    Txt_SuitLevel = 1,
    Img_SuitStar1 = 2,
    Lst_Suits = 11,
    Txt_TitleEff = 12,
    Txt_UnLockedTxt = 13,
    Con_Left = 14,
    Txt_CurrentLevelTitle = 15,
    Lst_SuitCurrentLevelEffects = 16,
    Fx_LevelUp = 17,
    Con_NotUpMax = 18,
    Txt_NextLevelTitle = 19,
    Lst_SuitNextLevelEffects = 20,
    Txt_Max = 21,
    Con_Cost = 22,
    Txt_CostTitle = 23,
    Lst_Cost = 24,
    Btn_LevelUp = 25,
    Img_SuitStar1fx = 26,
    Txt_NoWornSuit = 35,
    Txt_NoWornSuitNext = 36,
    Img_SuitMark = 37,
    Img_SuitMarkNext = 38,
  };
  enum Event { Btn_LevelUpEvt = 1, Btn_Rule = 2 };

  void OnStart() override {
    onUpdateName(Btn_LevelUp, Messages::kSuitLevel);
    onUpdateTxt(Txt_CostTitle, kCostTitle);
    onUpdateTxt(Txt_TitleEff, Messages::kBonuses);
    onUpdateTxt(Txt_CurrentLevelTitle, kCurrentTitle);
    onUpdateTxt(Txt_NextLevelTitle, kNextTitle);
    onUpdateTxt(Txt_Max, Messages::kHighestLevel);
    onUpdateState_ShowOrHide(Fx_LevelUp, false);
    HideStarEffects();
    // Comes before UpdateUI because it stores a selection if there is none yet, and UpdateUI reads
    // that selection.
    UpdateSuitLst();
    UpdateUI();
  }

  /// Shown again after being hidden.
  void OnEnable() override { HideStarEffects(); }

  // Both timers are dropped with the page, so neither the message nor the redraw comes after it
  // has ended.
  void OnEnd() override { StopTimers(); }

  void UpdateSuitLst() {
    const std::vector<int> suits = UIFeatureSuit::GetAllSuitIds();
    if (TD::val.Contains(kSelectedSuitKey)) {
      selectedSuitId = TD::val.Get<int>(kSelectedSuitKey);
    } else {
      selectedSuitId = suits.front();
      // UpdateUI reads this key back, so a page opened without a stored choice starts with the
      // worn pieces' bonuses.
      TD::val.Set(kSelectedSuitKey, kAllSuits);
    }
    onUpdateLst(Lst_Suits, suits);
  }

  void UpdateUI() {
    // Read again on each redraw, as the selection can change in TD::val while the page is open;
    // UpdateSlectedStatusSuitLevelUp leads here.
    if (TD::val.Contains(kSelectedSuitKey)) selectedSuitId = TD::val.Get<int>(kSelectedSuitKey);
    const int level = UIFeatureSuit::GetSuitLevel();
    const int star = UIFeatureSuit::GetSuitStarByLevel(level);
    // The grade's name is a message whose id is kGradeNames plus the grade, so those messages must
    // have consecutive ids.
    const std::string grade = DataParserHelper::getMessage(kGradeNames + UIFeatureSuit::GetSuitGradeByLevel(level));
    onUpdateTxt(Txt_SuitLevel, Replace(Replace(DataParserHelper::getMessage(Messages::kSuitGrade), "%num1%", grade),
                                       "%num2%", ToText(star)));
    // Shows the one image that belongs to the star number and hides the other eight. Star 3 shows
    // slot 2 + 3 - 1 = 4; star 0 would show none.
    for (int each = 1; each <= kStars; ++each) onUpdateState_ShowOrHide(Img_SuitStar1 + each - 1, each == star);

    const bool belowMax = level < UIFeatureSuit::GetSuitMaxLevel();
    onUpdateState_ShowOrHide(Con_NotUpMax, belowMax);
    onUpdateState_ShowOrHide(Con_Cost, belowMax);
    onUpdateState_ShowOrHide(Txt_Max, !belowMax);
    onUpdateState_ShowOrHide(Btn_LevelUp, belowMax);
    if (belowMax) {
      const std::vector<Ref<Item>> costs = UIFeatureSuit::GetSuitLevelUpCost(level);
      const bool guided = GuideState::IsRunning(kLevelGuideGroup);
      bool enough = true;
      for (const Ref<Item>& cost : costs) {
        // While the guide group runs, the cost itself is added to what is owned, so the button is
        // enabled even with nothing in hand: for a cost of 5 and 0 owned, 0 + 5 covers it. Outside
        // the guide the same case disables the button.
        const int owned = DataGetHelper::GetConditionValue(cost->Id) + (guided ? cost->Stack : 0);
        enough = enough && owned >= cost->Stack;
      }
      onUpdateLst(Lst_Cost, costs);
      onUpdateEnabled(Btn_LevelUp, enough);
    }

    // Hidden on each redraw, since an earlier one may have shown them; only the branch without
    // worn bonuses shows them again.
    for (const int slot : {Txt_NoWornSuit, Txt_NoWornSuitNext}) onUpdateState_ShowOrHide(slot, false);
    ShowSuitMark();
    if (selectedSuitId != kAllSuits) return ShowSuit(level, belowMax);
    onUpdateState_ShowOrHide(Con_Left, false);
    onUpdateState_ShowOrHide(Txt_UnLockedTxt, false);
    const auto worn =
        UIFeatureSuit::GetEquipedSuitEffect(level, true, std::string(kWornColour), std::string(kNowColour));
    if (worn.empty()) {
      // The bonuses' boxes would stand empty: they say why.
      for (const int slot : {Txt_NoWornSuit, Txt_NoWornSuitNext}) {
        onUpdateTxt(slot, kNoWornSuit);
        onUpdateState_ShowOrHide(slot, true);
      }
      onUpdateState_ShowOrHide(Lst_SuitCurrentLevelEffects, false);
      onUpdateState_ShowOrHide(Lst_SuitNextLevelEffects, false);
      return;
    }
    // An earlier redraw without worn bonuses, or for a suit without a row, may have hidden this
    // list, so it is shown explicitly before being filled.
    onUpdateState_ShowOrHide(Lst_SuitCurrentLevelEffects, true);
    onUpdateLst(Lst_SuitCurrentLevelEffects, worn);
    if (belowMax) {
      onUpdateState_ShowOrHide(Lst_SuitNextLevelEffects, true);
      onUpdateLst(Lst_SuitNextLevelEffects, UIFeatureSuit::GetEquipedSuitEffect(
                                                level + 1, false, std::string(kWornColour), std::string(kNextColour)));
    }
  }

  void DoLevelUp() {
    UIFeatureCommon::SaveCharacterAttribute();
    // Read before GuideNext, which may move the guide on and so change the answer; the value is
    // sent with the request.
    const bool guided = GuidePlaying();
    GuideNext("MeltingShop", "Btn_LevelUp");
    // The raise is for the shared level, so it carries kAllSuits whichever suit is selected.
    Protocol_character::SuitLevelUp(kAllSuits, guided ? 1 : 0);
    ProtocolManager::SetHttpCallback(this, &UIBinderMeltShop_SuitLevelUp::SuitLevelUpCallBack);
  }

  void ShowRule() { UIFeatureCommon::OpenRule("SuitLevelUpRule_MelthingShopSuit"); }

  int selectedSuitId = 0;

 private:
  // The panel's insID is part of the name, so two instances do not remove each other's timers.
  // With insID 7 the first is "SuitLevelUpFxHide7".
  std::string TimerName(std::string_view name) const { return std::string(name) + ToText(insID); }

  void StopTimers() const {
    TimeWatcher::Instance().RemoveWatcher(TimerName("SuitLevelUpFxHide"));
    TimeWatcher::Instance().RemoveWatcher(TimerName("SuitLevelUpMesDelay"));
  }

  void HideStarEffects() {
    for (int each = 0; each < kStars; ++each) onUpdateState_ShowOrHide(Img_SuitStar1fx + each, false);
  }

  /// The faint emblem at the bonuses' boxes' foot: the suit looked at, or the worn pieces' together.
  void ShowSuitMark() {
    // The common icon remains if no single suit is selected or if the selected one has no level 1
    // row.
    std::string mark(kAllSuitsIcon);
    if (selectedSuitId != kAllSuits) {
      const Ref<suit_config> first = UIFeatureSuit::GetSuitConfig(selectedSuitId, 1);
      if (first) mark = first->icon;
    }
    for (const int slot : {Img_SuitMark, Img_SuitMarkNext}) onUpdateImg(slot, mark);
  }

  // The part of UpdateUI for a single suit: its lock text, its bonuses at the shared level and
  // those one level up. Each list is hidden if the table has no row for its level.
  void ShowSuit(int level, bool belowMax) {
    onUpdateState_ShowOrHide(Con_Left, true);
    // The opening condition is taken from the suit's level 1 row, whatever the shared level is.
    if (const Ref<suit_config> first = UIFeatureSuit::GetSuitConfig(selectedSuitId, 1)) {
      const bool open = DataGetHelper::CheckConditionString(first->condition);
      onUpdateState_ShowOrHide(Txt_UnLockedTxt, !open);
      if (!open) onUpdateTxt(Txt_UnLockedTxt, LockText(first->condition));
    }
    const Ref<suit_config> now = UIFeatureSuit::GetSuitConfig(selectedSuitId, level);
    onUpdateState_ShowOrHide(Lst_SuitCurrentLevelEffects, static_cast<bool>(now));
    if (now) onUpdateLst(Lst_SuitCurrentLevelEffects, UIFeatureSuit::GetCurrentevelSuitsEffects(now));
    // At the highest level no next row is looked up, and the null hides the list below.
    const Ref<suit_config> next = belowMax ? UIFeatureSuit::GetSuitConfig(selectedSuitId, level + 1) : nullptr;
    onUpdateState_ShowOrHide(Lst_SuitNextLevelEffects, static_cast<bool>(next));
    if (next) onUpdateLst(Lst_SuitNextLevelEffects, UIFeatureSuit::GetNextLevelSuitsEffects(next));
  }

  // Words only the first condition of the string. A level condition with value 30 puts 30 in place
  // of %num% in the opening message; other kinds use their general description, and a string
  // without conditions gives an empty text.
  static std::string LockText(std::string_view condition) {
    const std::vector<tavu::condition>& parts = DataParserHelper::getConditionsFromString(condition);
    if (parts.empty()) return {};
    if (parts.front().id == ENUM_CONDITION_RAW_LEVEL) {
      return Replace(DataParserHelper::getMessage(Messages::kOpensAtLevel), "%num%",
                     ToText(static_cast<int>(parts.front().value)));
    }
    return DataParserHelper::getConditionDescription(parts.front(), DataParserHelper::ConditionText::Base);
  }

  void SuitLevelUpCallBack() {
    // A step that the guide table lacks would only be refused.
    const bool taught = PrototypeStorage::Instance().dict_guide_config.Get(kLevelGuideStep) != nullptr;
    // Reported only after the raise has been answered, and only until the guide group is complete.
    if (taught && !GuideState::HasCompleted(kLevelGuideGroup)) Protocol_character::GuideComplete(kLevelGuideStep);
    // Hidden and then shown, so that an effect still on from the last raise is switched off before
    // it is switched on again.
    onUpdateState_ShowOrHide(Fx_LevelUp, false);
    onUpdateState_ShowOrHide(Fx_LevelUp, true);
    // A raise while the last one's effect still plays starts its times over: one message tells of both.
    StopTimers();
    TimeWatcher& timers = TimeWatcher::Instance();
    // WhileAlive ties the callback to this page, which it captures by pointer.
    timers.AddWatcher(TimerName("SuitLevelUpFxHide"), kFxHideMs, false,
                      WhileAlive(this, [this] { onUpdateState_ShowOrHide(Fx_LevelUp, false); }));
    timers.AddWatcher(TimerName("SuitLevelUpMesDelay"), kMessageDelayMs, false, WhileAlive(this, [this] {
                        // The level is read when the timer fires, not when the answer arrives, so
                        // after several quick raises the star shown is that of the latest level.
                        const int star = UIFeatureSuit::GetSuitStarByLevel(UIFeatureSuit::GetSuitLevel());
                        for (int each = 1; each <= kStars; ++each) {
                          // The effect slot runs in step with the star image: star 3 lights slot
                          // 26 + 3 - 1 = 28.
                          onUpdateState_ShowOrHide(Img_SuitStar1fx + each - 1, each == star);
                        }
                        UIHudText_ValsChangeTip::Instance().Show(DataParserHelper::getMessage(Messages::kLevelledUp),
                                                                 640, 3000);
                        // Works together with the SaveCharacterAttribute call in DoLevelUp, which
                        // has to come before the request so that the values from before the raise
                        // are kept.
                        UIFeatureCommon::ShowModifiedAttributePairStrings();
                        UpdateUI();
                      }));
  }
};

}  // namespace

void RegisterMeltShop_SuitLevelUp(UIHandler& handlers) {
  using Panel = UIBinderMeltShop_SuitLevelUp;
  // The page also redraws when the stored items change, because the cost list and the button
  // depend on what the player owns. A successful ServerSuitCreateEnchant refills only the list of
  // suits.
  handlers.Panel<Panel>(UIPanelType::MeltShop_SuitLevelUp)
      .On(Panel::Btn_LevelUpEvt, &Panel::DoLevelUp)
      .On(Panel::Btn_Rule, &Panel::ShowRule)
      .Listen(Events::UpdateSlectedStatusSuitLevelUp, &Panel::UpdateUI)
      .OnSuccess(Events::ServerSuitCreateEnchant, &Panel::UpdateSuitLst)
      .Listen(Events::StorageMyItemInfoArr, &Panel::UpdateUI);
}

}  // namespace tavu
