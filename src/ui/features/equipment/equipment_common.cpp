/*
 * Gives the equipment panels their shared lookups: the chosen slot, the state of the guide, a
 * refusal tip and a slot's stat line. The slot's type travels between panels in TD::val, and
 * ChosenSlot turns it into the local player's slot on each call. The guide helpers ask for the
 * guide instance every time and answer false, or do nothing, when there is none.
 */
#include "ui/features/equipment/equipment_common.h"

#include "data/temp_data.h"
#include "game/actors/audio/audio_manager.h"
#include "game/character/player.h"
#include "game/character/stats/stat_type_database.h"
#include "game/player/equipment/equipment_slots.h"
#include "game/player/items/item.h"
#include "game/player/player_manager.h"
#include "game/rules/equipment/slots.h"
#include "ui/framework/panel.h"
#include "ui/modules/guide/module_guide.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu::EquipmentScreens {
namespace {

// Empty both when there is no guide and when it has no running step, so callers need a single
// test.
Ref<guide_config> RunningStep() {
  const Handle<Module_Guide> guide = Module_Guide::Instance();
  return guide ? guide->RunningStep() : nullptr;
}

}  // namespace

Ref<EquipmentSlot> ChosenSlot() {
  const Ref<Player> me = PlayerManager::LocalPlayer();
  const auto type = static_cast<EquipmentSlotType>(TD::val.Get<int>(kSlotTypeKey));
  // The type is looked up before GetSlot, so a value that matches none of the player's slots gives
  // an empty result.
  if (!me || !me->equipmentSlots().Slots().contains(type)) return nullptr;
  return me->equipmentSlots().GetSlot(type);
}

void Refuse(MessageId why) {
  UIHudText_ValsChangeTip::Instance().Show(DataParserHelper::getMessage(why));
  AudioManager::Instance().PlayUISE(UISound::kRefuse);
}

bool GuidePlaying() {
  const Handle<Module_Guide> guide = Module_Guide::Instance();
  return guide && guide->isPlaying();
}

bool GuideStepIs(int stepId) {
  const Ref<guide_config> step = RunningStep();
  return step && step->id == stepId;
}

bool GuideGroupIs(int groupId) {
  const Ref<guide_config> step = RunningStep();
  return step && step->group == groupId;
}

void GuideNext(std::string_view panelName, std::string_view buttonName) {
  // GuidePlaying is true only with an instance, which makes the second lookup usable without a
  // test.
  if (GuidePlaying()) Module_Guide::Instance()->GoNext(panelName, buttonName);
}

void ShowSlotStat(UIBinder& panel, EquipmentSlot& slot, int titleSlot, int valueSlot) {
  const Ref<Equipment>& worn = slot.equipment();
  if (!worn) return;
  const ActorStatType stat = slot.StatType;
  panel.onUpdateTxt(titleSlot, ActorStatTypeDatabase::Instance().GetStatDisplayName(stat) + ": ");
  // The two parts are added as floats: a bonus of 30 and 12.5 from the piece give 42.5.
  const int bonus = UIFeatureChara_Equip::GetMyEquipSlotLevelUpScoreAndLevelSectionUpScore(slot.SlotType);
  panel.onUpdateTxt(valueSlot,
                    ToText(static_cast<float>(bonus) + UIFeatureChara_Equip::GetEquipStatValue(*worn, stat)));
}

}  // namespace tavu::EquipmentScreens
