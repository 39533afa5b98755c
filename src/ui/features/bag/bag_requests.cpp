/*
 * Sends the bag's jewel-combining and melting requests and acts on their outcome. Melting runs as
 * a chain: a pass reads the equipment bag afresh, sends one wear or melt request and names itself
 * as the success callback, so the next pass works from the bag as the last reply left it.
 * Combining just sends, and its reply arrives as an event that has to be registered first.
 */
#include "ui/features/bag/bag_requests.h"

#include <algorithm>
#include <array>

#include "engine/core/log.h"
#include "game/character/player.h"
#include "game/player/equipment/equipment_slots.h"
#include "game/player/items/inventory_manager.h"
#include "game/player/items/item.h"
#include "game/player/player_manager.h"
#include "game/rules/equipment/slots.h"
#include "net/protocol_manager.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/bag/bag_panels.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/framework/panel.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu {
namespace {

constexpr MessageId kCombined{4358};
// The melting request below takes this many ids as separate arguments, so the two change together.
constexpr std::size_t kMeltedAtOnce = 6;

void Succ_Server_JewelCombine(int error) {
  if (error != 0) return;
  UIHudText_ValsChangeTip::Instance().Show(DataParserHelper::getMessage(kCombined));
  UIHub::CloseUI(UIPanelType::DetailJewel_Bag);
  UINotifyMgr::Broadcast(Events::UIUpdateJewel);
}

}  // namespace

void UIFeatureBag::JewelCombine(int compositeJewelID) { Protocol_character::JewelCombine(compositeJewelID); }

void UIFeatureBag::QuickMelting(std::function<void()> a) {
  std::vector<Ref<Item>> pieces = InventoryManager::Instance().GetItems(ItemType::Equipment);
  // Highest quality first, then lowest SourceValue: pieces of quality and value 3/10, 5/40 and
  // 5/20 end up as 5/20, 5/40, 3/10.
  std::ranges::stable_sort(pieces, [](const Ref<Item>& left, const Ref<Item>& right) {
    const int leftQuality = static_cast<int>(left->Quality.QualityType());
    const int rightQuality = static_cast<int>(right->Quality.QualityType());
    return leftQuality != rightQuality ? leftQuality > rightQuality : left->SourceValue < right->SourceValue;
  });
  if (pieces.empty()) {
    UIHudText_ValsChangeTip::Instance().Show("一键熔炼完成");
    if (a) a();
    return;
  }
  const auto next = [a] { QuickMelting(a); };
  const auto failed = [] { LogError("QuickMelting Failed"); };
  if (const Ref<Player> me = PlayerManager::LocalPlayer()) {
    const auto& slots = me->equipmentSlots().Slots();
    for (const Ref<Item>& item : pieces) {
      const Ref<Equipment> piece = item.As<Equipment>();
      const int type = UIFeatureChara_Equip::GetEquipEnumType(piece);
      const auto slot = type == 0 ? slots.end() : slots.find(static_cast<EquipmentSlotType>(type));
      if (slot == slots.end()) continue;
      const Ref<Equipment> worn = slot->second->equipment();
      // An equal score keeps the worn piece; swapping equals would go on forever.
      if (worn && piece->Score() <= worn->Score()) continue;
      // A step of a chain: the slot's own panels play their sounds, this wears it quietly.
      UIFeatureCommon::SaveCharacterAttribute();
      Protocol_character::EquipSlotWear(type, piece->UId);
      ProtocolManager::SetHttpCallback(next, failed);
      // One wear a pass: the reply changes the bag, which makes this list stale.
      return;
    }
  }
  // Ids beyond the pieces stay 0: four pieces send two zeros.
  std::array<int, kMeltedAtOnce> ids{};
  for (std::size_t i = 0; i < ids.size() && i < pieces.size(); ++i) ids[i] = pieces[i]->UId;
  Protocol_character::MeltingEquipment(ids[0], ids[1], ids[2], ids[3], ids[4], ids[5]);
  ProtocolManager::SetHttpCallback(next, failed);
}

void RegisterBagRequests(UIHandler& handlers) { handlers.Listen(Events::ServerJewelCombine, Succ_Server_JewelCombine); }

}  // namespace tavu
