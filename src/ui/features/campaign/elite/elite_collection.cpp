// EliteCollection, a beaten elite stage where a pet team gathers, with its cells ItemEliteMyPet (also the boss
// panel's pet cell), ItemEliteIncome and ItemElitePetCombat.
#include <algorithm>
#include <cmath>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "data/temp_data.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "game/actors/audio/audio_manager.h"
#include "game/rules/campaign/elite_gathering.h"
#include "game/rules/science/science_rules.h"
#include "protocol/requests.h"
#include "shell/time_manager.h"
#include "ui/events.h"
#include "ui/features/campaign/campaign_panels.h"
#include "ui/features/common/helpers/shared_keys.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/framework/panel.h"
#include "ui/modules/guide/module_guide.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu {
namespace {

namespace Elite = UIFeatureEliteStage;

// Shows one beaten elite stage as a gathering site and lets the player change its pet team, claim
// what is ready or pay diamonds to fill it. Elite::currCollectionStageId names the stage and has
// to be set before the panel starts. Panel and pet cells share the list Elite::SelectCollectPets:
// a tap on a cell changes the list, and the panel then redraws team, score and rate from it. Such
// edits stay local until a start request goes out, and a successful reply runs OnStart again.
// While a team gathers, OnUpdate drives the countdown and reads the site again about once a
// minute.
enum Slot {
  Txt_Map_Name = 1,
  Txt_Collection_Progress = 2,
  Prog_Collection = 3,
  Txt_Time_Desc = 4,
  Txt_Time = 5,
  Txt_Explain = 6,
  Txt_Explain1 = 7,
  Txt_Array_Title = 8,
  Txt_Score_Desc = 9,
  Txt_Score_Num = 10,
  Txt_My_Score_Desc = 11,
  Txt_My_Score_Num = 12,
  Txt_Rate_Desc = 13,
  Txt_Rate_Num = 14,
  Txt_Desc = 15,
  Lst_Curr_Pet = 16,
  Btn_Replace = 17,
  Con_Collection = 18,
  Txt_Collection_Title = 19,
  Lst_Curr_Income = 20,
  Btn_Award = 21,
  Con_Array = 22,
  Txt_None_Pet_Position_1 = 23,
  Lst_Selected_Pet = 26,
  Lst_My_Pet = 27,
  Btn_Change = 28,
  Txt_My_Score_Num_Disabled = 29,
  Fx_Full = 30,
  Btn_OneKeyArray = 31,
  Txt_Title = 32,
  Txt_ChallengeLstTitle = 33,
  Btn_Full = 34,
  Txt_FullCostNum = 35,
};
enum Event {
  Close_EliteCollection = 1,
  Replace_EliteCollection = 2,
  Award_EliteCollection = 3,
  Change_EliteCollection = 4,
  Change_OneKeyArray = 5,
  Full_EliteCollection = 6,
};

enum PetSlot {
  Img_FrameQuality = 1,
  Img_Icon = 2,
  Txt_LevelTitle = 3,
  Txt_Level = 4,
  Img_Star = 5,
  Img_Selected = 6,
  Txt_NickName = 7,
  Img_Vip = 8,
  Img_Sleeping = 9,
  Txt_Sleeping = 10,
  Txt_CoolDown = 11,
  Img_WakeUpStar = 12,
};
enum PetEvent { Select_ItemEliteMyPet = 1 };

// Enumerators of these plain enums share one namespace scope, so their names must differ between
// cells, while the numbers may repeat because each set belongs to another panel type.
enum IncomeSlot { Img_IncomeIcon = 1, Txt_Efficiency = 2, Txt_Number = 3, Img_Fram = 4, Img_Debris = 5 };
enum IncomeEvent { Detailed_ItemEliteIncome = 1 };

enum CombatSlot { Img_Frime = 1, Img_Pet = 2 };

constexpr MessageId kTitle{13049};
constexpr MessageId kFill{9247};
constexpr MessageId kFillQuestion{9248};
constexpr MessageId kFullIn{3117};
constexpr MessageId kExplain{3118};
constexpr MessageId kExplain1{3119};
constexpr MessageId kTeamTitle{3120};
constexpr MessageId kLeastScore{3121};
constexpr MessageId kTeamScore{3122};
constexpr MessageId kRate{3123};
constexpr MessageId kDesc{3124};
constexpr MessageId kReplace{3125};
constexpr MessageId kIncomeTitle{3126};
constexpr MessageId kBaseRate{3127};
constexpr MessageId kNoneYet{3128};
constexpr MessageId kNotGathering{3129};
constexpr MessageId kEmptyPosition{3130};
constexpr MessageId kElsewhere{3131};
constexpr MessageId kTooWeak{3132};
constexpr MessageId kTeamSent{3133};
constexpr MessageId kSendTeam{3136};
constexpr MessageId kOneKey{3139};
constexpr MessageId kWithdrawn{3140};
constexpr MessageId kRates{3142};
constexpr MessageId kReady{3143};
constexpr MessageId kSelectionFull{3116};
constexpr float kRefreshSeconds = 60;

/// One resource of a site.
struct Elite_Income {
  int id = 0;
  std::string icon;
  // Hourly yield of the present team with the speed bonus included; 0 while the site has no
  // record.
  float rate = 0;
  // Hourly yield at full rate with the same bonus, so rate equals it when gather_rate is 1.
  float max_rate = 0;
  // Whole units ready to claim; OnAward sends its request only if some row has more than 0.
  int num = 0;
  bool gathering = true;
};

void Tip(MessageId message) { UIHudText_ValsChangeTip::Instance().Show(DataParserHelper::getMessage(message)); }

void Refuse(MessageId message) {
  Tip(message);
  AudioManager::Instance().PlayUISE(UISound::kRefuse);
}

// Builds the team text of a start request: {12, 7, 30} gives "12,7,30" and no ids give an empty
// text. The order of picking is kept.
std::string JoinIds(const std::vector<int>& ids) {
  std::string text;
  for (const int id : ids) text += (text.empty() ? "" : ",") + ToText(id);
  return text;
}

/// "8", "8.5", "8.25": at most two decimals, no trailing zeros.
std::string Decimal(float value) {
  std::string text = FormatText("{0:F2}", value);
  // Strips only behind a decimal point: "10.00" loses two zeros and then the point, and the loop
  // ends there, so the zero of 10 stays.
  while (text.find('.') != std::string::npos && (text.back() == '0' || text.back() == '.')) {
    const bool dot = text.back() == '.';
    text.pop_back();
    if (dot) break;
  }
  return text;
}

/// A beaten band's site: its fill and time until full, what each resource yields, and the pet team gathering there.
class UIBinderEliteCollection final : public UIBinder {
 public:
  // Runs at opening and again after a successful claim or team change, so it closes the picker and
  // reads the site afresh. min_score, effect and income_rate must be set before the three drawing
  // calls at the end, which compute with them.
  void OnStart() override {
    onUpdateTxt(Txt_Title, kTitle);
    onUpdateTxt(Txt_ChallengeLstTitle, Messages::kYourPets);
    onUpdateName(Btn_Full, kFill);
    showArray = false;
    const PrototypeStorage& tables = PrototypeStorage::Instance();
    stage = tables.dict_stage_config.Get(Elite::currCollectionStageId);
    elite_stage = tables.dict_elite_stage_config.Get(Elite::currCollectionStageId);
    Upeffect = UIFeaturePersonalScience::GetCurrTechEffect(kCapacityTech, false);
    // Kept as the share above 1, unlike Upeffect, which stays a multiplier: a speed effect of 1.25
    // leaves 0.25 here, and the yield formulas add the 1 back.
    effect = UIFeaturePersonalScience::GetCurrTechEffect(kSpeedTech, false) - 1;
    my_elite_stage_info = Elite::GetCurrEliteStageInfo();
    if (!stage || !elite_stage) return;
    // A stage without a minimum of its own asks for a tenth of its base power in whole numbers, so
    // a base of 1255 asks for 125.
    min_score = elite_stage->gather_min_power > 0 ? elite_stage->gather_min_power : elite_stage->gather_base_power / 10;
    canInit = static_cast<bool>(my_elite_stage_info);
    income_rate = DataParserHelper::getIdAndFloatsFromString(elite_stage->gather_loot_per_hour);
    ProgressInfo();
    CollectionInfo();
    BottomInfo();
  }

  void OnEnd() override {
    // The map was hidden, not closed, when its point opened this panel, so it has to be shown
    // again here.
    UIHub::ShowPanel(UIPanelType::EliteStageMapMain);
    Elite::ClearData();
  }

  void OnBtnClose() override {
    // Both values are shared and outlive the panel. The pet cells read the stage id to decide
    // which selection they belong to, so a leftover id would make them act for this site.
    Elite::SelectCollectPets.clear();
    Elite::currCollectionStageId = 0;
    UIHub::CloseUI(UIPanelType::EliteCollection);
  }

  void OnUpdate() override {
    // Only a gathering site changes with time. For the others the texts written by ProgressInfo
    // stay in place.
    if (!my_elite_stage_info || my_elite_stage_info->gathering <= 0) return;
    const TimeSpan left = UIFeatureCommon::GetLeftTime(finish_time);
    // Days are folded into the hours, so 1 day, 2 hours, 5 minutes and 9 seconds reads 26:05:09.
    onUpdateTxt(Txt_Time, left.Seconds() < 0 ? std::string("00:00:00")
                                             : FormatText("{0:D2}:{1:D2}:{2:D2}", left.Days() * 24 + left.Hours(),
                                                          left.Minutes(), left.Seconds()));
    onUpdateTxt(Txt_Collection_Progress, ToText(Elite::currCollectionProgress) + "%");
    onUpdateState_ShowOrHide(Fx_Full, Elite::currCollectionProgress >= 100);
    onUpdateState_ShowOrHide(Btn_Full, Elite::currCollectionProgress < 100);
    // The price falls with the part already filled, where full means Upeffect * 100. With Upeffect
    // 1.5, a boost price of 40 and a progress of 75, it is 1.5 * 40 * 75 / 150 = 30. Rounding up
    // keeps a nearly full site from costing 0.
    FullCost = static_cast<int>(std::ceil(Upeffect * static_cast<float>(elite_stage->gather_boost_diamond) *
                                          (Upeffect * 100 - Elite::currCollectionProgress_f) / (Upeffect * 100)));
    onUpdateTxt(Txt_FullCostNum, FullCost);
    onUpdateProgress(Prog_Collection, Elite::currCollectionProgress, 100);
    stay_time += Time::Delta();
    if (stay_time > kRefreshSeconds) {
      // The site is read again before the income rows are rebuilt, and the finishing time is set
      // anew, which corrects any drift of the countdown.
      ProgressInfo();
      IncomeView();
      stay_time = 0;
    }
  }

  // Refreshes the shared state of the current site and turns the seconds left into a fixed
  // finishing moment, so that OnUpdate can count down each frame without asking for the state
  // again.
  void ProgressInfo() {
    Elite::RefreshCurrCollectionState();
    finish_time = TimeManager::Now().AddSeconds(Elite::currCollectionStageLeftTime);
    onUpdateTxt(Txt_Map_Name, stage->name);
    onUpdateTxt(Txt_Time_Desc, kFullIn);
    onUpdateTxt(Txt_Explain, kExplain);
    onUpdateTxt(Txt_Explain1, kExplain1);
    if (!my_elite_stage_info || my_elite_stage_info->pet_group.empty()) onUpdateState(Btn_Full, UIStateType::Hide);
    // A gathering site gets its progress, fill button and time from OnUpdate. What follows is for
    // a site at rest, which OnUpdate skips.
    if (my_elite_stage_info && my_elite_stage_info->gathering != 0) return;
    if (my_elite_stage_info) {
      onUpdateTxt(Txt_Collection_Progress, ToText(Elite::currCollectionProgress) + "%");
      onUpdateProgress(Prog_Collection, Elite::currCollectionProgress, 100);
      const bool full = Elite::currCollectionProgress > 99;
      onUpdateState_ShowOrHide(Fx_Full, full);
      if (full) onUpdateState(Btn_Full, UIStateType::Hide);
    } else {
      onUpdateState(Btn_Full, UIStateType::Hide);
      onUpdateState(Fx_Full, UIStateType::Hide);
      onUpdateTxt(Txt_Collection_Progress, "0%");
      onUpdateProgress(Prog_Collection, 0, 100);
    }
    onUpdateTxt(Txt_Time, kNotGathering);
  }

  void CollectionInfo() {
    onUpdateTxt(Txt_Array_Title, kTeamTitle);
    onUpdateTxt(Txt_Score_Desc, kLeastScore);
    onUpdateTxt(Txt_My_Score_Desc, kTeamScore);
    onUpdateTxt(Txt_Rate_Desc, kRate);
    onUpdateTxt(Txt_Desc, kDesc);
    onUpdateTxt(Txt_Score_Num, min_score);
    // Only a gathering site has its team loaded here; any other starts with a score of 0 and a
    // rate of 0%.
    if (my_elite_stage_info && my_elite_stage_info->gathering > 0) return UpdataCollectionInfo(false);
    my_score(0);
    onUpdateTxt(Txt_Rate_Num, "0%");
  }

  // Redraws team, score and rate. With true it takes the picks as they are being edited; with
  // false it first loads the site's own team over them, which drops unsaved picks. Without a site
  // record, false leaves the score at 0.
  void UpdataCollectionInfo(bool useSelectedList) {
    int score = 0;
    if (useSelectedList) {
      score = Elite::GetPetStageScoreSum(Elite::SelectCollectPets);
      onUpdateLst(Lst_Curr_Pet, Elite::SelectCollectPets);
    } else if (my_elite_stage_info) {
      LoadTeam();
      score = Elite::GetPetStageScoreSum(Elite::SelectCollectPets);
      onUpdateLst(Lst_Curr_Pet, Elite::SelectCollectPets);
    }
    my_score(score);
    // Whole percent of the base power, capped at 100: a score of 450 against 1200 gives 37. A base
    // of 0 counts as full rate and avoids a division by zero.
    rate = elite_stage->gather_base_power > 0 ? std::min(score * 100 / elite_stage->gather_base_power, 100) : 100;
    if (effect <= 0) {
      onUpdateTxt(Txt_Rate_Num, ToText(rate) + "%");
    } else {
      // The bonus is the speed share of the rate, rounded to two decimals: a rate of 50 with
      // effect 0.25 gives 12.5 and reads "50%  +12.5%".
      const float bonus = std::nearbyint(static_cast<float>(rate) * effect * 100) / 100;
      onUpdateTxt(Txt_Rate_Num, ToText(rate) + "%  +" + Decimal(bonus) + "%");
    }
  }

  void BottomInfo() {
    Btn_Replace_msgid = my_elite_stage_info && !my_elite_stage_info->pet_group.empty() ? kReplace : kSendTeam;
    // The same button opens and leaves the picker, so it reads as cancel while the picker is open.
    onUpdateName(Btn_Replace, showArray ? Messages::kCancel : Btn_Replace_msgid);
    IncomeView();
    ArrangementView();
  }

  void IncomeView() {
    onUpdateState_ShowOrHide(Con_Collection, !showArray);
    // The picker takes the place of the income list. The rows of the last drawing are kept and are
    // rebuilt when the picker closes.
    if (showArray) return;
    onUpdateTxt(Txt_Collection_Title, kIncomeTitle);
    onUpdateName(Btn_Award, Messages::kClaim);
    lst_income.clear();
    const PrototypeStorage& tables = PrototypeStorage::Instance();
    for (const id_and_float& entry : income_rate) {
      Elite_Income row;
      row.id = entry.id;
      if (const Ref<item_config> item = tables.dict_item_config.Get(entry.id)) row.icon = item->icon;
      row.max_rate = entry.value * (effect + 1);
      row.gathering = my_elite_stage_info && my_elite_stage_info->gathering > 0;
      // The team's gather_rate scales the full yield: an entry of 120 with effect 0.25 and
      // gather_rate 0.5 gives a max_rate of 150 and a rate of 75.
      row.rate = my_elite_stage_info ? entry.value * (my_elite_stage_info->gather_rate * (effect + 1)) : 0;
      if (my_elite_stage_info) {
        for (const id_and_float& ready : Elite::currCcllectIncome) {
          // Fractions are cut off, so 7.9 ready units count as 7 and 0.9 as nothing to claim.
          if (ready.id == entry.id) row.num = static_cast<int>(ready.value);
        }
      }
      lst_income.push_back(row);
    }
    onUpdateLst(Lst_Curr_Income, lst_income);
  }

  void ArrangementView() {
    onUpdateState_ShowOrHide(Con_Array, showArray);
    onUpdateName(Btn_Change, Messages::kConfirm);
    onUpdateName(Btn_OneKeyArray, kOneKey);
    if (!showArray) return;
    UpdateSelectedList();
    if (!my_elite_stage_info) return;
    std::vector<Ref<pet_info>> own, free, elsewhere;
    for (const Ref<pet_info>& pet : DataStorage::Instance().my_pet_info_arr) {
      // Pets that carry a friend's id are left out of the choice.
      if (pet->friend_id != 0) continue;
      if (pet->elite_stage_id == my_elite_stage_info->stage_id) {
        own.push_back(pet);
      } else if (pet->elite_stage_id == 0) {
        free.push_back(pet);
      } else {
        elsewhere.push_back(pet);
      }
    }
    std::vector<Ref<pet_info>> pets;
    // The site's own pets come first, then the free ones, then those at other stages, each group
    // by falling score. Own 300, free 500 and 900, elsewhere 1000 are listed as 300, 900, 500,
    // 1000.
    for (std::vector<Ref<pet_info>>* group : {&own, &free, &elsewhere}) {
      std::ranges::stable_sort(*group, std::greater{}, &pet_info::elite_stage_score);
      pets.insert(pets.end(), group->begin(), group->end());
    }
    my_pet(pets);
  }

  void UpdateSelectedList() {
    for (int position = 1; position <= Elite::maxSelectPetCounts; ++position) {
      // The labels for empty places follow one another from Txt_None_Pet_Position_1, so position 3
      // is slot 25. Slot 26 is Lst_Selected_Pet, which limits this numbering to three positions.
      const int slot = Txt_None_Pet_Position_1 - 1 + position;
      const bool empty = std::ssize(Elite::SelectCollectPets) < position;
      onUpdateState_ShowOrHide(slot, empty);
      if (empty) onUpdateTxt(slot, kEmptyPosition);
    }
    onUpdateLst(Lst_Selected_Pet, Elite::SelectCollectPets);
  }

  // Toggles the picker. Leaving it this way is a cancel: the site's saved team replaces the edited
  // picks before the bottom half is drawn again.
  void OnOpenArray() {
    const bool wasOpen = showArray;
    showArray = !showArray;
    if (wasOpen) {
      UpdataCollectionInfo(false);
      // UpdataCollectionInfo(false) does not touch the picks when the site has no record; this
      // call clears them in that case too.
      LoadTeam();
    }
    BottomInfo();
    if (const Handle<Module_Guide> guide = Module_Guide::Instance(); guide && guide->isPlaying()) {
      guide->GoNext("EliteCollection", "Btn_ReplaceArray");
    }
  }

  // Confirms the picks. With neither picks nor a present team there is nothing to send, so the
  // picker just closes. An empty selection over a present team is sent as an empty list and skips
  // the score check.
  void OnChangeArray() {
    const bool hasTeam = my_elite_stage_info && !my_elite_stage_info->pet_group.empty();
    if (Elite::SelectCollectPets.empty() && !hasTeam) {
      showArray = false;
      return BottomInfo();
    }
    if (!Elite::SelectCollectPets.empty() && _my_score < min_score) return Refuse(kTooWeak);
    Protocol_character::EliteStageStart(Elite::currCollectionStageId, JoinIds(Elite::SelectCollectPets));
  }

  void OnOneKeyArray() {
    if (!my_elite_stage_info) return;
    std::string team;
    const int result = Elite::OnKeyArray(my_elite_stage_info->stage_id, team, std::nullopt);
    if (result == 0) {
      // The texts are compared as they stand, so the same pets in another order count as a new
      // team and are sent.
      if (team == my_elite_stage_info->pet_group) {
        Tip(kTeamSent);
      } else {
        Protocol_character::EliteStageStart(my_elite_stage_info->stage_id, team);
      }
    } else if (result > 0) {
      Tip(MessageId{result});
    }
    if (showArray) OnOpenArray();
  }

  void OnAward() {
    if (std::ranges::any_of(lst_income, [](const Elite_Income& row) { return row.num > 0; })) {
      return Protocol_character::EliteStageLoot(Elite::currCollectionStageId);
    }
    Refuse(Messages::kNothingToCollect);
  }

  void DoFull() {
    // Price and stage are copied into the dialog's callback, so the amount checked on confirming
    // is the one the player was shown, even if OnUpdate has lowered FullCost since.
    const int cost = FullCost;
    const int stageId = elite_stage ? elite_stage->id : 0;
    UIHub::LoadCheckCostDialogUI(DataParserHelper::getMessage(Messages::kCost),
                                 UIFeatureCommon::GetItemIcon(ENUM_CONDITION_DIAMOND), cost,
                                 DataParserHelper::getMessage(kFillQuestion), UIHub::ConfirmAndCancelButtons(),
                                 [cost, stageId](UIEnum_CheckDlgBtnType button) {
                                   if (button != UIEnum_CheckDlgBtnType::Confirm) return;
                                   if (UIFeatureCommon::CheckCostMoneyEnough(ENUM_CONDITION_DIAMOND, cost, true))
                                     Protocol_character::EliteStageBoost(stageId);
                                 });
  }

  // Fetches the record again and redraws, but unlike OnStart leaves an open picker open.
  void UpdateByEliteStageBoostCallBack() {
    my_elite_stage_info = Elite::GetCurrEliteStageInfo();
    ProgressInfo();
    CollectionInfo();
    BottomInfo();
  }

  void OnUpdateArray() {
    UpdataCollectionInfo(true);
    UpdateSelectedList();
  }

  // Keeps the score for the check in OnChangeArray and shows one of two texts: with a minimum of
  // 400, a score of 400 uses the normal one and 399 the disabled one. min_score must be known
  // before the call.
  void my_score(int score) {
    onUpdateTxt(Txt_My_Score_Num, score);
    onUpdateTxt(Txt_My_Score_Num_Disabled, score);
    onUpdateState_ShowOrHide(Txt_My_Score_Num, score >= min_score);
    onUpdateState_ShowOrHide(Txt_My_Score_Num_Disabled, score < min_score);
    _my_score = score;
  }

  void my_pet(const std::vector<Ref<pet_info>>& pets) { onUpdateLst(Lst_My_Pet, pets); }

  bool showArray = false;
  Ref<stage_config> stage;
  Ref<elite_stage_config> elite_stage;
  Ref<elite_stage_info> my_elite_stage_info;
  std::vector<Elite_Income> lst_income;
  std::vector<id_and_float> income_rate;
  bool canInit = false;
  DateTime finish_time;
  // Seconds gathered since the last fresh reading, set back to 0 by each one.
  float stay_time = 0;
  float effect = 0;
  int min_score = 0;
  int rate = 0;
  // Worked out in OnUpdate while a team gathers; DoFull offers the last value.
  int FullCost = 0;
  float Upeffect = 1;
  int _my_score = 0;
  MessageId Btn_Replace_msgid = kReplace;

 private:
  /// The site's present team, as the selection being edited.
  void LoadTeam() {
    // Ids are appended below, so without clearing first a second load would list the team twice.
    Elite::SelectCollectPets.clear();
    if (!my_elite_stage_info) return;
    for (const int id : DataParserHelper::getIntListFromString(my_elite_stage_info->pet_group)) {
      Elite::SelectCollectPets.push_back(id);
    }
  }
};

/// The panel runs its start again after a start or a collection; a start's tip shows even with no panel open.
void AfterStart(int error) {
  if (error == 0) {
    for (const Ref<UIBinderEliteCollection>& panel :
         UIHub::GetBinders<UIBinderEliteCollection>(UIPanelType::EliteCollection)) {
      panel->OnStart();
    }
    // The map sets the flag before it calls every team home; without it the start counts as a team
    // sent out.
    Tip(Elite::isUnloadAll ? kWithdrawn : kTeamSent);
  }
  // Cleared after a failure as well, or the next team sent out would be announced as withdrawn.
  Elite::isUnloadAll = false;
}

/// A pet to choose: for the boss fight's positions or the gathering team.
class UIBinderItemEliteMyPet final : public ItemBinder<Ref<pet_info>> {
 public:
  void Refresh() override {
    my_pet_info = data;
    if (!my_pet_info) return;
    my_pet_config = PrototypeStorage::Instance().dict_pet_config.Get(my_pet_info->pet_id);
    isSelected(false);
    if (my_pet_config) {
      onUpdateImg(Img_FrameQuality, UIFeatureCommon::GetQualityImg(my_pet_config->rare));
      onUpdateImg(Img_Icon, my_pet_config->icon);
    }
    onUpdateTxt(Txt_Level, my_pet_info->level);
    onUpdateImg(Img_Star, UIFeatureCommon::GetStarIcon(my_pet_info->big_star));
    onUpdateState_ShowOrHide(Img_WakeUpStar, my_pet_info->big_awaken > 0);
    if (my_pet_info->big_awaken > 0)
      onUpdateImg(Img_WakeUpStar, UIFeatureCommon::GetWakeUpStarIcon(my_pet_info->big_awaken));
    if (Elite::currCollectionStageId > 0) {
      // This mark counts only for a pet at another stage, which leaves early and stays unmarked.
      // For the rest OnRefreshSelectStat overrides it from the current picks, so a team pet just
      // taken out shows as not chosen.
      isSelected(my_pet_info->elite_stage_id == Elite::currCollectionStageId);
      if (Elsewhere()) {
        onUpdateState(Img_Sleeping, UIStateType::Show);
        onUpdateTxt(Txt_CoolDown, kElsewhere);
        return;
      }
    }
    onUpdateState(Img_Sleeping, UIStateType::Hide);
    OnRefreshSelectStat();
  }

  // Adds or removes the pet in the shared selection and then lets every open pet cell read its
  // mark back from there, instead of setting its own. A refused change leaves the selection and
  // marks alone; a pet busy at another stage is ignored without a sound.
  void OnSelect() {
    if (!my_pet_info) return;
    const int id = my_pet_info->pet_id;
    if (!_isSelected) {
      if (Elite::currCollectionStageId > 0 && Elsewhere()) return;
      if (!Elite::SelectPet(id)) {
        if (Elite::SelectionFull()) Tip(kSelectionFull);
        AudioManager::Instance().PlayUISE(UISound::kRefuse);
        return;
      }
    } else if (!Elite::UndoPet(id)) {
      AudioManager::Instance().PlayUISE(UISound::kRefuse);
      return;
    }
    if (Elite::currStageId > 0) UINotifyMgr::Broadcast(Events::UIRefreshSelectedLst);
    if (Elite::currCollectionStageId > 0) {
      for (const Ref<UIBinderEliteCollection>& panel :
           UIHub::GetBinders<UIBinderEliteCollection>(UIPanelType::EliteCollection)) {
        panel->OnUpdateArray();
      }
    }
    for (const Ref<UIBinderItemEliteMyPet>& cell :
         UIHub::GetBinders<UIBinderItemEliteMyPet>(UIPanelType::ItemEliteMyPet)) {
      cell->OnRefreshSelectStat();
    }
  }

  void OnRefreshSelectStat() {
    if (!my_pet_info) return;
    // With no gathering stage set, the cell belongs to the boss fight and looks in that selection
    // instead.
    const std::vector<int>& chosen = Elite::currCollectionStageId < 1 ? Elite::SelectPets : Elite::SelectCollectPets;
    isSelected(std::ranges::find(chosen, my_pet_info->pet_id) != chosen.end());
  }

  void isSelected(bool value) {
    _isSelected = value;
    onUpdateState_ShowOrHide(Img_Selected, value);
  }

  Ref<pet_config> my_pet_config;
  Ref<pet_info> my_pet_info;
  bool _isSelected = false;

 private:
  bool Elsewhere() const {
    // Stage id 0 means the pet is free. With stage 5 open, a pet at 7 is elsewhere, while one at 5
    // or 0 can be picked.
    return my_pet_info->elite_stage_id != 0 && my_pet_info->elite_stage_id != Elite::currCollectionStageId;
  }
};

/// One resource of a site: what it yields an hour and how much is ready.
class UIBinderItemEliteIncome final : public ItemBinder<Elite_Income> {
 public:
  void Refresh() override {
    _income = data;
    onUpdateImg(Img_IncomeIcon, _income->icon);
    if (const Ref<item_config> item = PrototypeStorage::Instance().dict_item_config.Get(_income->id)) {
      onUpdateImg(Img_Fram, UIFeatureCommon::GetQualityImg(item->rare));
      onUpdateImg(Img_Debris, item->icon_overlay);
    } else {
      onUpdateImg(Img_Debris, std::string());
    }
    // A gathering site shows its present and full yield, an idle one only the full yield, and its
    // ready amount is hidden further down.
    if (_income->gathering) {
      onUpdateTxt(Txt_Efficiency,
                  Replace(Replace(DataParserHelper::getMessage(kRates), "%num1%", FormatText("{0:F2}", _income->rate)),
                          "%num2%", FormatText("{0:F2}", _income->max_rate)));
    } else {
      onUpdateTxt(Txt_Efficiency,
                  Replace(DataParserHelper::getMessage(kBaseRate), "%num%", FormatText("{0:F2}", _income->max_rate)));
    }
    onUpdateTxt(Txt_Number, Replace(DataParserHelper::getMessage(_income->num >= 1 ? kReady : kNoneYet), "%num%",
                                    ToText(_income->num)));
    onUpdateState_ShowOrHide(Txt_Number, _income->gathering);
  }

  void ShowDetailed() const {
    if (!_income) return;
    // The detail panel gets its item through this shared value, so it is set before the panel
    // loads.
    TD::val.Set(kItemDetailKey, _income->id);
    UIHub::LoadUI(UIPanelType::ShowItemDetail);
  }

  std::optional<Elite_Income> _income;
};

/// A chosen pet, by its id.
class UIBinderItemElitePetCombat final : public ItemBinder<int> {
 public:
  void Refresh() override {
    pet_id = data;
    // An id missing from the table leaves both pictures as they were.
    if (const Ref<pet_config> pet = PrototypeStorage::Instance().dict_pet_config.Get(pet_id)) {
      onUpdateImg(Img_Pet, pet->icon);
      onUpdateImg(Img_Frime, UIFeatureCommon::GetQualityImg(pet->rare));
    }
  }

  int pet_id = 0;
};

}  // namespace

void RegisterEliteCollection(UIHandler& handlers) {
  handlers.Panel<UIBinderEliteCollection>(UIPanelType::EliteCollection)
      .OnClose(Close_EliteCollection)
      .On(Replace_EliteCollection, &UIBinderEliteCollection::OnOpenArray)
      .On(Award_EliteCollection, &UIBinderEliteCollection::OnAward)
      .On(Change_EliteCollection, &UIBinderEliteCollection::OnChangeArray)
      .On(Change_OneKeyArray, &UIBinderEliteCollection::OnOneKeyArray)
      .On(Full_EliteCollection, &UIBinderEliteCollection::DoFull)
      .OnSuccess(Events::ServerEliteStageLoot, &UIBinderEliteCollection::OnStart)
      .OnSuccess(Events::ServerEliteStageBoost, &UIBinderEliteCollection::UpdateByEliteStageBoostCallBack)
      .Listen(Events::UIRefreshCollectArray, &UIBinderEliteCollection::OnUpdateArray);
  // Registered apart from the panel and for failures too, because AfterStart has to clear its flag
  // whatever the reply and give its tip when only the map is open.
  handlers.Listen(Events::ServerEliteStageStart, AfterStart);
  // A pet taken out elsewhere, by the raid's squad cell, which these panels lend.
  handlers.Panel<UIBinderItemEliteMyPet>(UIPanelType::ItemEliteMyPet)
      .On(Select_ItemEliteMyPet, &UIBinderItemEliteMyPet::OnSelect)
      .Listen(Events::UIRefreshSelectedLst, &UIBinderItemEliteMyPet::OnRefreshSelectStat)
      .Listen(Events::UIRefreshCollectArray, &UIBinderItemEliteMyPet::OnRefreshSelectStat);
  handlers.Panel<UIBinderItemEliteIncome>(UIPanelType::ItemEliteIncome)
      .On(Detailed_ItemEliteIncome, &UIBinderItemEliteIncome::ShowDetailed);
  handlers.Panel<UIBinderItemElitePetCombat>(UIPanelType::ItemElitePetCombat);
}

}  // namespace tavu
