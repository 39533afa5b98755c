#include "game/actors/audio/audio_manager.h"
#include "game/player/items/item.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/features/equipment/equipment_panels.h"
#include "ui/framework/panel.h"
#include "ui/framework/ui_browsing.h"
#include "ui/framework/ui_hub.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu {
namespace UIFeatureChara_Equip {
namespace {

constexpr int kWearSound = 910008;
constexpr MessageId kSuitPieceWorn{10395};

void Succ_Server_EquipSlotWear(int errorCode) {
  if (errorCode != 0) return;
  UIHub::CloseUI(UIPanelType::EquipSelect_Chara);
  UIHub::CloseUI(UIPanelType::DetailEquip_Chara_S);
  UIFeatureCommon::ShowModifiedAttributePairStrings();
  UINotifyMgr::Broadcast(Events::UIUpdateEquipmentDetail);
}

void Succ_Server_EquipSlotRemoveJewelPrototype(int errorCode) {
  if (errorCode != 0) return;
  UIHub::CloseUI(UIPanelType::DetailJewel_Bag);
  UINotifyMgr::Broadcast(Events::UIUpdateEquipmentDetail);
}

void Succ_Server_EquipSlotUseEnchant(int errorCode) {
  if (errorCode != 0) return;
  UIHudText_ValsChangeTip::Instance().Show(DataParserHelper::getMessage(kSuitPieceWorn), 640, 3000);
  UIFeatureCommon::ShowModifiedAttributePairStrings();
}

void Succ_Server_EquipSlotAddJewelSlot(int errorCode) {
  if (errorCode == 0) UIHub::LoadUI(UIPanelType::CelebrateAddSlot);
}

}  // namespace

void EquipSlotWear(const Ref<Equipment>& equip) {
  if (!equip) return;
  AudioManager::Instance().Skip_Default_Button_Sound = true;
  AudioManager::Instance().PlayUISE(kWearSound);
  UIFeatureCommon::SaveCharacterAttribute();
  Protocol_character::EquipSlotWear(static_cast<int>(equip->Slot), equip->UId);
}

void RemoveEquipedSameJewels(const Ref<Jewel>& j) {
  if (!j) return;
  UIFeatureCommon::SaveCharacterAttribute();
  Protocol_character::EquipSlotRemoveJewelPrototype(j->Id);
}

}  // namespace UIFeatureChara_Equip

void RegisterEquipment(UIHandler& handlers) {
  // A slot's windows, the choice of a jewel for a socket, the combining of jewels and a suit's windows stand over the
  // page they are opened from (the Hero page, the star array, the bag), which stays in view under their dimmed screen
  // as it does under Jewels and Level Up; on a page of their own they hid it and stood over the bare town.
  for (const UIPanelType type :
       {UIPanelType::DetailEquip_Chara_S, UIPanelType::DetailEquip_Chara_S_White, UIPanelType::EquipSelect_Chara,
        UIPanelType::EquipStarUp, UIPanelType::JewelSelect_Chara, UIPanelType::JewelSelect_Combine,
        UIPanelType::EquipSuitDetail, UIPanelType::SelectSuit}) {
    UIHub::Browsing().StandOverPages(type);
  }
  RegisterEquipmentJumps();
  RegisterItemEquipSlot(handlers);
  RegisterEquipSelect_Chara(handlers);
  RegisterDetailEquip_Chara(handlers);
  RegisterEquipLvUp(handlers);
  RegisterEquipLevelupMeterial(handlers);
  RegisterJewelInlay(handlers);
  RegisterJewelSelect(handlers);
  RegisterItemSuitSlot(handlers);
  RegisterEquipLvSectionUp(handlers);
  RegisterJewelSelect_Combine(handlers);
  RegisterStarArray(handlers);
  RegisterEquipSuitDetail(handlers);
  RegisterMeltingShop(handlers);
  RegisterMeltingShop_Suit(handlers);
  RegisterMeltShop_SuitLevelUp(handlers);
  RegisterItemSuitCells(handlers);
  handlers.Listen(Events::ServerEquipSlotWear, UIFeatureChara_Equip::Succ_Server_EquipSlotWear);
  handlers.Listen(Events::ServerEquipSlotRemoveJewelPrototype,
                  UIFeatureChara_Equip::Succ_Server_EquipSlotRemoveJewelPrototype);
  handlers.Listen(Events::ServerEquipSlotUseEnchant, UIFeatureChara_Equip::Succ_Server_EquipSlotUseEnchant);
  handlers.Listen(Events::ServerEquipSlotAddJewelSlot, UIFeatureChara_Equip::Succ_Server_EquipSlotAddJewelSlot);
}

}  // namespace tavu
