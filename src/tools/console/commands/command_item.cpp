#include "engine/core/log.h"
#include "engine/core/text.h"
#include "game/actors/actor_manager.h"
#include "game/character/player.h"
#include "game/player/items/inventory.h"
#include "game/player/items/inventory_manager.h"
#include "game/player/items/item.h"
#include "game/player/items/item_manager.h"
#include "game/player/player_manager.h"
#include "net/protocol_manager.h"
#include "net/socket_manager.h"
#include "protocol/requests.h"
#include "tools/console/commands/game_command.h"
#include "ui/features/bag/bag_requests.h"

namespace tavu {

namespace {

constexpr int kSocketRoom = 1;

void TestDress(const ConsoleArguments&) {
  const std::vector<Ref<Item>>& dresses = InventoryManager::Instance().dressBag().Items();
  const Ref<Player> model = PlayerManager::LocalPlayer();
  if (dresses.empty() || !model) return;
  // The model wears a copy: what a slot gives up is recycled, and the bag's dress must outlive the try.
  if (const Ref<Dress> dress = dresses.front().As<Dress>()) {
    if (const Ref<Dress> tried = ItemManager::CreateItem(dress->Id).As<Dress>()) {
      tried->CopyFrom(*dress);
      model->EquipDress(tried);
    }
  }
  if (const Ref<Player> shown = ActorManager::Instance().player()) shown->UpdateFrom(*model);
}

void K4Pay(const ConsoleArguments&) {
  SocketManager& socket = SocketManager::Instance();
  if (socket.connected()) return;
  socket.Open(ProtocolManager::getChatServerUrl(), 0);
  socket.Login(kSocketRoom);
}

}  // namespace

void CommandItem::Register(CommandRegistry& registry) {
  registry.Add({"add item", "Add Item to Player.", &AddItem});
  registry.Add({"set equipslot level", "set equipslot", &SetEquipSlotLevel});
  registry.Add({"test dress", "", &TestDress});
  registry.Add({"quick melting", "", [] { UIFeatureBag::QuickMelting(nullptr); }});
  registry.Add({"k4pay", "", &K4Pay});
}

void CommandItem::AddItem(const ConsoleArguments& arguments) {
  int id = 0, amount = 0;
  if (arguments.size() == 2) {
    id = LenientInt(arguments[0]);
    amount = LenientInt(arguments[1]);
  } else if (arguments.size() == 1) {
    const std::vector<std::string> parts = Split(arguments[0], ',');
    id = StrictInt(parts[0]);
    amount = parts.size() > 1 ? StrictInt(parts[1]) : 1;
  } else {
    return;
  }
  LogInfo("Add Item {} {}", id, amount);
  Protocol_gm::GMAddItem(id, amount);
}

void CommandItem::SetEquipSlotLevel(const ConsoleArguments& arguments) {
  if (arguments.empty()) return;
  const std::vector<std::string> parts = Split(arguments[0], ',');
  const int level = StrictInt(parts[0]);
  // Without a grade, the one that the level falls in.
  const int grade = parts.size() > 1 ? StrictInt(parts[1]) : level / 10 + 1;
  const int part = parts.size() > 2 ? StrictInt(parts[2]) : 0;
  Protocol_gm::GMSetEquipSlotLevel(level, grade, part);
}

}  // namespace tavu
