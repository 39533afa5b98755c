#include "data/prototype_storage.h"
#include "game/player/items/item_manager.h"
#include "tests/playtest/commands.h"
#include "ui/features/common/bars/runs_info.h"
#include "ui/features/common/cells/cells.h"
#include "ui/framework/panel.h"

namespace tavu::playtest {
namespace {

/// One of each kind of common cell, in tests/content/ui/cell_gallery.xml.
class CellGallery final : public ClosableBinder {
  enum Slot { Bag = 1, Awards, Sheet, JewelDetail, Wings, Condition, WingLine, Pair, Reward, Stars, Detail };

  void OnStart() override {
    const Ref<Item> sword = ItemManager::CreateItem(111104);
    sword.As<Equipment>()->SetupAttribute("(3,12)(5,8)(20,30)");
    const Ref<Item> jewel = ItemManager::CreateItem(200403, 3);
    const std::vector items = {sword, jewel, ItemManager::CreateItem(310001, 12000), ItemManager::CreateItem(1, 25000),
                               ItemManager::CreateItem(390001, 2)};
    onUpdateLst(Bag, items);
    onUpdateLst(Awards, items);
    onUpdateSonItem(Sheet, sword);
    onUpdateSonItem(JewelDetail, jewel);
    onUpdateSonItem(Detail, items[2]);
    onUpdateLst(Wings, std::array{Wing(1, "Dawn Wings"), Wing(2, "Dusk Wings")});
    onUpdateSonItem(Condition, "(level>=5)");
    onUpdateSonItem(WingLine, WingsBuffDescAndState{"Lv.2", "Critical +5%", "Reach grade 2", false});
    onUpdateSonItem(Pair, std::pair<std::string, std::string>("<color=#64ba2e>Attack</color>", "120"));
    onUpdateSonItem(Reward, id_and_num{2, 50});
    onUpdateLst(Stars, std::array{1, 1, 0});
  }

  static Ref<wing_config> Wing(int type, const std::string& name) {
    const Ref<wing_config> wing = MakeRef<wing_config>();
    wing->type = type;
    wing->name = name;
    return wing;
  }
};

}  // namespace

void AddCellCommands(CommandTable& commands) {
  commands.Add("cell-gallery", [](Driver&, const Step&) {
    UIHandler::Instance().Panel<CellGallery>(UIPanelType::Test_ItemFold);
    UIHub::LoadUI(UIPanelType::Test_ItemFold, "Fixture_Cells");
  });
  commands.Add("announce TEXT", [](Driver&, const Step& step) { UIFeatureCommon::QueueRuns(step.Rest(0)); });
}

}  // namespace tavu::playtest
