/*
 * Fills fixture panels with made-up items and values, so that a playtest script can look at how
 * cells of many kinds are drawn. Each gallery command names its binder class for the one panel
 * type they share, Test_ItemFold, and then loads a fixture; the binder's OnStart puts the samples
 * into numbered slots. The item cell gallery also takes a page number, which its command leaves in
 * TD::val for OnStart to pick up. The announce command stands apart and only queues a running
 * text.
 */
#include "data/prototype_storage.h"
#include "game/character/player.h"
#include "game/player/equipment/equipment_slots.h"
#include "game/player/items/item_manager.h"
#include "game/player/player_manager.h"
#include "tests/playtest/commands.h"
#include "ui/features/common/bars/runs_info.h"
#include "ui/features/common/cells/cells.h"
#include "ui/framework/panel.h"

namespace tavu::playtest {
namespace {

/// One of each kind of common cell, in tests/content/ui/cell_gallery.xml.
class CellGallery final : public ClosableBinder {
  // The values are the slot numbers handed to the onUpdate calls, counted on from Bag at 1, so
  // Sheet is 3 and Detail 11. A name put in the middle shifts all those after it.
  enum Slot { Bag = 1, Awards, Sheet, JewelDetail, Wings, Condition, WingLine, Pair, Reward, Stars, Detail };

  void OnStart() override {
    const Ref<Item> sword = ItemManager::CreateItem(111104);
    sword.As<Equipment>()->SetupAttribute("(3,12)(5,8)");
    const Ref<Item> jewel = ItemManager::CreateItem(200403, 3);
    // Bag and Awards both get this whole list, and Detail takes items[2], the 12000 of item
    // 310001, so a change of order changes what Detail shows.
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

  // Builds the wing by hand rather than looking one up; only type and name are set, and the other
  // fields keep their defaults.
  static Ref<wing_config> Wing(int type, const std::string& name) {
    const Ref<wing_config> wing = MakeRef<wing_config>();
    wing->type = type;
    wing->name = name;
    return wing;
  }
};

/// A page of tests/content/ui/item_cell_gallery.xml: pages 1 to 4 are tiles, 5 rows and 6 to 10 sheets.
class ItemCellGallery final : public ClosableBinder {
  static constexpr int kLastTilePage = 4;
  static constexpr int kRowPage = 5;
  static constexpr int kFirstWornPage = 9;

  /// The character's sheets are for what is worn, in a slot raised to level 5.
  static void Wear(const Ref<Item>& sword) {
    // This changes the character in play, not a copy made for the gallery: its weapon slot takes
    // the sword and goes to level 5. Without a character the page fails here.
    const Ref<Player> player = PlayerManager::LocalPlayer();
    if (!player) throw std::runtime_error("the worn sheets need a character");
    const Ref<EquipmentSlot> slot = player->equipmentSlots().GetSlot(EquipmentSlotType::Weapon);
    slot->SetEquipment(sword.As<Equipment>());
    slot->SetLevel(5);
  }

  void OnStart() override {
    const int page = TD::val.Get("ItemCellGallery_Page");
    const Ref<Item> sword = ItemManager::CreateItem(111104);
    sword.As<Equipment>()->SetupAttribute("(3,12)(5,8)");
    const Ref<Item> jewel = ItemManager::CreateItem(200403, 3);
    const Ref<Item> stack = ItemManager::CreateItem(310001, 12000);
    // The loop below ends at the first slot number that GetObj doesn't find, so a tile page may
    // have as many slots as it likes, but they must run on from 1 without a hole.
    if (page <= kLastTilePage) {
      // The stack's long count second, where the wider cells still show whole.
      for (int slot = 1; GetObj(slot); ++slot) onUpdateLst(slot, std::vector{sword, stack, jewel});
    } else if (page == kRowPage) {
      // Seven rows go to slots 1 to 7, slot 1 taking rows[0], the stack. The three sword rows
      // share one item, as do the two jewel rows.
      const std::vector rows = {stack, ItemManager::CreateItem(1, 25000), sword, sword, sword, jewel, jewel};
      for (int slot = 1; slot <= std::ssize(rows); ++slot) onUpdateSonItem(slot, rows[slot - 1]);
    } else {
      // Pages 6 to 8 skip this and show a sword that nobody wears; 9 and 10 put it on first, so
      // that the sheet is filled when the sword is already in its slot.
      if (page >= kFirstWornPage) Wear(sword);
      onUpdateSonItem(1, sword);
    }
  }
};

/// What is drawn and what isn't, in tests/content/ui/cell_gallery.xml: item cells of four qualities and eight stars,
/// each a row wider than its list's view, and a star under a group faded out.
class DrawingGallery final : public ClosableBinder {
  enum Slot { Cells = 1, Stars = 3 };

  void OnStart() override {
    onUpdateLst(Cells, std::vector{ItemManager::CreateItem(111104), ItemManager::CreateItem(200403, 3),
                                   ItemManager::CreateItem(310001, 12000), ItemManager::CreateItem(1, 25000),
                                   ItemManager::CreateItem(390001, 2)});
    // The parentheses matter: they make eight elements of 1, where braces would make two, 8 and 1.
    onUpdateLst(Stars, std::vector(8, 1));
  }
};

}  // namespace

void AddCellCommands(CommandTable& commands) {
  commands.Add("cell-gallery", [](Driver&, const Step&) {
    UIHandler::Instance().Panel<CellGallery>(UIPanelType::Test_ItemFold);
    UIHub::LoadUI(UIPanelType::Test_ItemFold, "Fixture_Cells");
  });
  commands.Add("item-cell-gallery PAGE", [](Driver&, const Step& step) {
    UIHandler::Instance().Panel<ItemCellGallery>(UIPanelType::Test_ItemFold);
    // Must come before LoadUI, since OnStart reads the page from here. The same argument ends the
    // fixture's name: page 9 loads Fixture_ItemCells_9.
    TD::val.Set("ItemCellGallery_Page", step.Int(0));
    UIHub::LoadUI(UIPanelType::Test_ItemFold, "Fixture_ItemCells_" + step.Rest(0));
  });
  commands.Add("drawing-gallery", [](Driver&, const Step&) {
    UIHandler::Instance().Panel<DrawingGallery>(UIPanelType::Test_ItemFold);
    UIHub::LoadUI(UIPanelType::Test_ItemFold, "Fixture_Drawing");
  });
  commands.Add("announce TEXT", [](Driver&, const Step& step) { UIFeatureCommon::QueueRuns(step.Rest(0)); });
}

}  // namespace tavu::playtest
