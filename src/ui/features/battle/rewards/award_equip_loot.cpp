/*
 * Takes a waiting inventory out of the shared store as the panel opens, lists the equipment found
 * in it, and sets a timer that closes the panel again. The timer starts even when there was no
 * inventory or no equipment, so an empty panel also goes away by itself.
 */
#include "engine/core/log.h"
#include "game/player/items/inventory.h"
#include "game/player/items/item.h"
#include "shell/time_watcher.h"
#include "ui/features/common/helpers/awards.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

enum Slot { Lst_Equipment = 1 };
constexpr std::uint32_t kEquipLootShowTime = 1000;

/// Shows for a second of game time the equipment that has just dropped.
class UIBinderAwardEquipLoot : public ClosableBinder {
 public:
  void OnStart() override {
    if (const Ref<Inventory> stored = TD::obj.Take<Inventory>(kEquipLootKey)) {
      Bag = stored;
      std::vector<Ref<Item>> equipment;
      for (const Ref<Item>& item : UIFeatureCommon::GetTempBagItemList(*Bag)) {
        if (item->Type == ItemType::Equipment) equipment.push_back(item);
      }
      if (equipment.empty()) {
        LogInfo("Why goes here");
      } else {
        onUpdateLst(Lst_Equipment, equipment);
      }
    }
    TimeWatcher::Instance().AddWatcher(TimerName(), kEquipLootShowTime, false,
                                       WhileAlive(this, &UIBinderAwardEquipLoot::CloseByTimer), true);
  }

  Ref<Inventory> Bag = MakeRef<Inventory>();

 private:
  // The instance id keeps two open panels from sharing one timer. Adding and removing must both go
  // through this name.
  std::string TimerName() const { return "UIBinderAwardEquipLoot" + ToText(insID); }

  void CloseByTimer() {
    TimeWatcher::Instance().RemoveWatcher(TimerName());
    Close();
  }
};

}  // namespace

void RegisterAwardEquipLoot(UIHandler& handlers) {
  handlers.Panel<UIBinderAwardEquipLoot>(UIPanelType::AwardEquipLoot);
}

}  // namespace tavu
