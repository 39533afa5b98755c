/*
 * Carries out three pet actions: a star-up, an awakening and a recovery. The first two check the
 * cost against what is held, leave keys in the temp data for the panels that show the result, and
 * only then send the request; a shortage ends in a sound and a tip instead. The recovery asks
 * first, with a free or a paid dialog, and sends its request from the answer. The last function
 * opens the star bonus notice and is called when the star-up's success panel ends.
 */
#include "ui/features/pet/pet_star_up.h"

#include <algorithm>

#include "data/conditions/data_get_helper.h"
#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/conditions/message_ids.h"
#include "data/temp_data.h"
#include "data/wire/daily_buy.h"
#include "engine/core/text.h"
#include "game/actors/audio/audio_manager.h"
#include "game/rules/common/costs.h"
#include "game/rules/common/lookups.h"
#include "game/rules/pet/pet_rules.h"
#include "game/rules/pet/roster.h"
#include "protocol/requests.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/features/pet/pet_keys.h"
#include "ui/framework/ui_hub.h"
#include "ui/modules/guide/module_guide.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu::UIFeaturePet {
namespace {

constexpr MessageId kPiecesShort{4361};
// The daily limit of free recoveries is read through its condition.
constexpr int ENUM_DAILY_LIMIT_DAILY_MAZE_UNIT_RECOVER = ENUM_CONDITION_DAILY_MAZE_UNIT_RECOVER;

// False as well when there is no guide or no step running.
bool FirstStarUpPlaying() {
  const Handle<Module_Guide> guide = Module_Guide::Instance();
  const Ref<guide_config> step = guide ? guide->RunningStep() : nullptr;
  return step && step->id == kFirstStarUpStep;
}

// Returns nothing, so callers can refuse and leave in a single return statement.
void Refuse(MessageId why) {
  AudioManager::Instance().PlayUISE(UISound::kRefuse);
  UIHudText_ValsChangeTip::Instance().Show(DataParserHelper::getMessage(why), 640, 3000);
}

}  // namespace

void DoPetUpStar(const pet_info& pet) {
  // Set before any check, since both the refusal and the success below play a sound of their own.
  AudioManager::Instance().Skip_Default_Button_Sound = true;
  const Ref<pet_star_upgrade_config> step = GetPetUpStarUpgradeConfig(pet.star + 1);
  if (!step) return;
  const bool guided = FirstStarUpPlaying();
  const int own = UIFeatureCommon::GetItemCount(GetPetPieceId(pet.pet_id));
  // Universal pieces are one item per rarity, found at the base id plus the rarity. During the
  // guided first star-up the whole need is added on top: with 20 needed, 5 own and 3 universal, 8
  // would be refused, but 28 passes.
  const int universal =
      UIFeatureCommon::GetItemCount(kUniversalPieceItemBase + pet.rare) + (guided ? step->segment_need : 0);
  if (own + universal < step->segment_need) return Refuse(kPiecesShort);
  const int gold = UIFeatureCommon::GetItemCount(ENUM_CONDITION_GOLD) + (guided ? step->segment_need : 0);
  if (gold < step->gold) return Refuse(Messages::kCannotPayYet);
  // The keys are in place before the request goes out, so they are there when its answer opens the
  // success panel. The record is a copy, as the pet's own may change with the answer.
  TD::val.Set(PetKeys::kRisingStarPet, pet.pet_id);
  TD::obj.Set(PetKeys::kRisingStarRecord, MakeRef<pet_info>(pet));
  // Only a step that lands on small star 0, the start of a new big star, leaves this key.
  if (step->small_star == 0) TD::val.Set(PetKeys::kBigStarFx, pet.pet_id);
  // The 1 tells the server that this is the guided star-up.
  Protocol_character::PetAddStar(pet.pet_id, guided ? 1 : 0);
  if (guided) Module_Guide::Instance()->GoNext("PetDetail", "Btn_UpStar");
  AudioManager::Instance().PlayUISE(UISound::kConfirm);
}

void DoAwakenPet(const pet_awaken_upgrade_config& cf) {
  AudioManager::Instance().Skip_Default_Button_Sound = true;
  const Ref<pet_config> kind = GetPetConfigByPetId(cf.pet_id);
  if (!kind) return;
  // Each count is raised to at least 0, so a negative one cannot eat into the other: -1 and 5 make
  // 5.
  const int pieces = std::max(UIFeatureCommon::GetItemCount(GetPetPieceId(cf.pet_id)), 0) +
                     std::max(UIFeatureCommon::GetItemCount(kUniversalPieceItemBase + kind->rare), 0);
  if (pieces < cf.segment_need) return Refuse(kPiecesShort);
  bool short_ = false;
  for (const auto [id, num] : DataParserHelper::getIdAndNumsFromString(cf.cost)) {
    // The loop goes on after a shortage, so each missing item is named in its own tip before the
    // general refusal below.
    if (std::max(UIFeatureCommon::GetItemCount(id), 0) >= num) continue;
    AudioManager::Instance().PlayUISE(UISound::kRefuse);
    UIHudText_ValsChangeTip::Instance().Show(
        UIFeatureCommon::GetItemName(id) + DataParserHelper::getMessage(Messages::kNotEnoughOf), 640, 3000);
    short_ = true;
  }
  if (short_) return Refuse(Messages::kCannotPayYet);
  if (cf.small_awaken == 0) TD::val.Set(PetKeys::kAwakenFx, cf.pet_id);
  Protocol_character::PetAwake(cf.pet_id);
  AudioManager::Instance().PlayUISE(UISound::kConfirm);
}

void PetToRecover(int PetId) {
  constexpr MessageId kFreeLeft{10419}, kCostText{10136};
  const DialogButtons buttons = {{UIEnum_CheckDlgBtnType::Cancel, DataParserHelper::getMessage(Messages::kCancel)},
                                 {UIEnum_CheckDlgBtnType::Confirm, DataParserHelper::getMessage(Messages::kConfirm)}};
  // Serves both dialogs and runs after this function has returned, so it holds the pet's id by
  // value. Any button but Confirm sends nothing.
  const auto answer = [PetId](UIEnum_CheckDlgBtnType button) {
    if (button == UIEnum_CheckDlgBtnType::Confirm) Protocol_character::RobUnitRecover(PetId);
  };
  // Free recoveries are used up first; the price is looked at only when none is left.
  if (const int free = UIFeatureSysCost::GetLeftCanUseTime(ENUM_DAILY_LIMIT_DAILY_MAZE_UNIT_RECOVER); free >= 1) {
    UIHub::LoadCheckDialog_Notify(Replace(DataParserHelper::getMessage(kFreeLeft), "%num%", ToText(free)), buttons,
                                  answer);
    return;
  }
  const int currency = UIFeatureSysCost::GetBuyCurrencyType(ENUM_DAILY_BUY_DAILY_BUY_MAZE_UNIT_RECOVER);
  const int price = UIFeatureSysCost::GetAllCostBuySeveralTimes(ENUM_DAILY_BUY_DAILY_BUY_MAZE_UNIT_RECOVER, 1);
  // With 30 held and a price of 50 the cost dialog never opens, and the shortage is passed on to
  // the shared money check.
  if (DataGetHelper::GetConditionValue(currency) < price) {
    UIFeatureCommon::CheckCostMoneyEnough(currency, price, false);
    return;
  }
  UIHub::LoadCheckCostDialogUI(DataParserHelper::getMessage(Messages::kCost), UIFeatureCommon::GetItemIcon(currency),
                               price, DataParserHelper::getMessage(kCostText), buttons, answer);
}

void CheckToLoadPetUpStarAddAttrNotify() {
  if (CheckPetStarBonusReached()) UIHub::LoadUI(UIPanelType::PetRisingStarAddAttrNotify);
}

}  // namespace tavu::UIFeaturePet
