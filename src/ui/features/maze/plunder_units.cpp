/*
 * Shared pieces the raid panels draw on: the raid state kept in TD::obj under PlunderKeys, small
 * dialogs and tips, and the drawing of one unit into a cell. ShowMyUnit and ShowOtherUnit both
 * branch on kCharacter: a character goes to ShowCharacterLook, a pet to ShowPetLook and then
 * ShowStars. The first takes a pet's level and stars from the player's own record, the second from
 * the unit passed in. Slot numbers of 0 mark parts a cell lacks, so each drawing step checks for
 * them first.
 */
#include "ui/features/maze/plunder_units.h"

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/temp_data.h"
#include "engine/core/date_time.h"
#include "game/actors/audio/audio_manager.h"
#include "game/modes/game_root.h"
#include "game/modes/maze/game_mode_maze.h"
#include "game/modes/mode_types.h"
#include "game/rules/character/chara_rules.h"
#include "game/rules/common/colors.h"
#include "game/rules/common/costs.h"
#include "game/rules/common/lookups.h"
#include "game/rules/common/time_text.h"
#include "game/rules/pet/pet_rules.h"
#include "game/rules/pet/roster.h"
#include "shell/time_manager.h"
#include "ui/framework/ui_hub.h"
#include "ui/framework/ui_updater.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu::PlunderPanels {
namespace {

// The quality whose frame a character gets, as only pets bring a rarity of their own.
constexpr int kWhite = 1;

void Show(const UIUpdater& cell, int slot, bool shown) {
  if (slot > 0) cell.onUpdateState_ShowOrHide(slot, shown);
}

// The badge image is set only for a VIP level above 0; at 0 the slot is hidden.
void ShowVip(const UIUpdater& cell, int slot, int characterId) {
  if (slot <= 0) return;
  const int vip = UIFeatureChara::IsVip(characterId);
  if (vip > 0) cell.onUpdateImg(slot, UIFeatureCommon::getVipImgByVipLv(vip));
  cell.onUpdateState_ShowOrHide(slot, vip > 0);
}

// Sets the visibility opposite to ShowCharacterLook, so a cell redrawn from a character to a pet
// drops the name and VIP badge. The awaken slot is left to ShowStars.
void ShowPetLook(const UIUpdater& cell, const UnitSlots& slots, int petId) {
  Show(cell, slots.star, true);
  Show(cell, slots.vip, false);
  Show(cell, slots.name, false);
  if (const Ref<pet_config> kind = UIFeaturePet::GetPetConfigByPetId(petId)) {
    if (slots.frame > 0) cell.onUpdateImg(slots.frame, UIFeatureCommon::GetQualityImg(kind->rare));
    if (slots.icon > 0) cell.onUpdateImg(slots.icon, kind->icon);
  }
}

// An awaken of 0 has no icon to load, so the slot is just hidden.
void ShowStars(const UIUpdater& cell, const UnitSlots& slots, int level, int star, int awaken) {
  if (slots.level > 0) cell.onUpdateTxt(slots.level, level);
  if (slots.star > 0) cell.onUpdateImg(slots.star, UIFeatureCommon::GetStarIcon(star));
  if (slots.awaken > 0 && awaken > 0) cell.onUpdateImg(slots.awaken, UIFeatureCommon::GetWakeUpStarIcon(awaken));
  Show(cell, slots.awaken, awaken > 0);
}

void ShowCharacterLook(const UIUpdater& cell, const UnitSlots& slots, const character_info& who) {
  if (slots.frame > 0) cell.onUpdateImg(slots.frame, UIFeatureCommon::GetQualityImg(kWhite));
  if (slots.icon > 0) cell.onUpdateImg(slots.icon, who.avatar);
  if (slots.name > 0) cell.onUpdatePlayerTxt(slots.name, who.name);
  Show(cell, slots.star, false);
  Show(cell, slots.awaken, false);
  Show(cell, slots.name, true);
  if (slots.level > 0) cell.onUpdateTxt(slots.level, who.level);
  ShowVip(cell, slots.vip, who.id);
}

}  // namespace

std::string Message(MessageId id) { return DataParserHelper::getMessage(id); }

// Filled by the raid target panel once it has found a target; its round and unit cells read it
// back from here.
Ref<rob_target_info> Target() { return TD::obj.Get<rob_target_info>(PlunderKeys::kTarget); }

Ref<UIFeaturePlunder::CurrentPlunderInfo> Running() {
  return TD::obj.Get<UIFeaturePlunder::CurrentPlunderInfo>(PlunderKeys::kRunning);
}

std::vector<int> Squad() { return TD::obj.Value<std::vector<int>>(PlunderKeys::kSquad); }

void SetSquad(const std::vector<int>& units) { TD::obj.Set(PlunderKeys::kSquad, units); }

// The mode is checked first, so the maze's instance is touched only while that mode is in its
// slot.
void SetMazeControl(bool on) {
  if (GameRoot::ModeInSlot(GameModeType::MazeAdventure)) GameModeMazeAdventure::Instance().ActiveControl(on);
}

void Refuse(MessageId tip) {
  // Set before the refusal sound plays, so that the button's default sound gives way to it.
  AudioManager::Instance().Skip_Default_Button_Sound = true;
  AudioManager::Instance().PlayUISE(UISound::kRefuse);
  UIHudText_ValsChangeTip::Instance().Show(Message(tip));
}

void Ask(MessageId question, std::function<void()> onConfirm) {
  const DialogButtons buttons = {{UIEnum_CheckDlgBtnType::Cancel, Message(Messages::kCancel)},
                                 {UIEnum_CheckDlgBtnType::Confirm, Message(Messages::kConfirm)}};
  UIHub::LoadCheckDialog_Notify(Message(question), buttons, UIHub::OnConfirm(std::move(onConfirm)));
}

// An end time that can't be parsed counts as 0 seconds left, so callers treat the target as
// expired.
int SecondsLeft(const rob_target_info& target) {
  const std::optional<DateTime> over = DateTime::TryParse(target.over_time);
  return over ? UIFeatureCommon::WholeSeconds(*over - TimeManager::Now()) : 0;
}

// Gives 0 while the player's character record isn't there.
int MyId() {
  const Ref<character_info>& me = DataStorage::Instance().my_character_info;
  return me ? me->id : 0;
}

void ShowMyUnit(const UIUpdater& cell, const UnitSlots& slots, int unit) {
  if (slots.levelTitle > 0) cell.onUpdateTxt(slots.levelTitle, Messages::kLevelWord);
  if (unit == kCharacter) {
    if (const Ref<character_info>& me = DataStorage::Instance().my_character_info) ShowCharacterLook(cell, slots, *me);
    return;
  }
  ShowPetLook(cell, slots, unit);
  // A pet without a record of the player's keeps its frame and icon but gets no level or stars
  // here.
  if (const Ref<pet_info> pet = UIFeaturePet::GetPetInfoByPetId(unit))
    ShowStars(cell, slots, pet->level, pet->big_star, pet->big_awaken);
}

// Level and stars come from the unit itself, so no pet record is needed. Only the character case
// looks up characterId, and draws nothing beyond the level title if that record is absent.
void ShowOtherUnit(const UIUpdater& cell, const UnitSlots& slots, int characterId,
                   const UIFeaturePlunder::id_and_level_and_star_awaken& unit) {
  if (slots.levelTitle > 0) cell.onUpdateTxt(slots.levelTitle, Messages::kLevelWord);
  if (unit.id == kCharacter) {
    if (const Ref<character_info> who = DataStorage::Instance().dict_character_info.Get(characterId))
      ShowCharacterLook(cell, slots, *who);
    return;
  }
  ShowPetLook(cell, slots, unit.id);
  ShowStars(cell, slots, unit.level, unit.star, unit.awaken);
}

}  // namespace tavu::PlunderPanels
