// MazeSeasonAward, what the maze's season gives by the place reached, with its rows, ItemMazeSeasonAward.
#include "ui/features/maze/maze_season_award.h"

#include <string>
#include <vector>

#include "data/conditions/data_parser_helper.h"
#include "data/prototype_storage.h"
#include "game/player/items/item.h"
#include "game/player/items/item_manager.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

constexpr MessageId kNumber4{13209}, kNumber5{13210}, kNumber6{13211}, kTitle{13087}, kTips{3403};
// Must match the number of list slots from Lst_ItemAwards1 to Lst_ItemAwards8.
constexpr int kRowsShown = 8;

/// An item for each entry of the award that names one, its stack the entry's number.
std::vector<Ref<Item>> AwardItems(const star_season_award_config& row) {
  std::vector<Ref<Item>> items;
  for (const auto& [id, num] : DataParserHelper::getIdAndNumsFromString(row.award)) {
    // An entry for which no item is made is left out, so the list can be shorter than the award
    // text.
    if (const Ref<Item> item = ItemManager::CreateItem(id, num)) items.push_back(item);
  }
  return items;
}

// Fills its eight award lists straight from the season table, in the table's order, with no
// request to the server.
class UIBinderMazeSeasonAward final : public ClosableBinder {
 public:
  enum Slot {
    Lst_Awards = 1,
    Txt_Tips = 2,
    placeholder1 = 3,
    placeholder2 = 4,
    placeholder3 = 5,
    placeholder4 = 6,
    placeholder5 = 7,
    Lst_ItemAwards1 = 8,
    Lst_ItemAwards2 = 9,
    Lst_ItemAwards3 = 10,
    Lst_ItemAwards4 = 11,
    Lst_ItemAwards5 = 12,
    Lst_ItemAwards6 = 13,
    Lst_ItemAwards7 = 14,
    Lst_ItemAwards8 = 15,
    Txt_Title = 16,
    Txt_Number4 = 17,
    Txt_Number5 = 18,
    Txt_Number6 = 19,
  };
  enum Event { OnClose_MazeSeasonAward = 1, OnClose1_MazeSeasonAward = 2 };

  void OnStart() override {
    onUpdateTxt(Txt_Number4, kNumber4);
    onUpdateTxt(Txt_Number5, kNumber5);
    onUpdateTxt(Txt_Number6, kNumber6);
    onUpdateTxt(Txt_Title, kTitle);
    onUpdateTxt(Txt_Tips, kTips);
    int row = 0;
    for (const Ref<star_season_award_config>& award : PrototypeStorage::Instance().dict_star_season_award_config) {
      // A ninth row would land on slot 8 + 8 = 16, which is the title, so the loop stops at eight.
      // With fewer rows the remaining lists are left untouched.
      if (row >= kRowsShown) break;
      // The slot uses the row before it is raised: the first award goes to slot 8, the eighth to
      // slot 15.
      onUpdateLst(Lst_ItemAwards1 + row++, AwardItems(*award));
    }
  }
};

/// A row of the season's awards: what it is for and what it gives.
class UIBinderItemMazeSeasonAward final : public ItemBinder<Ref<star_season_award_config>> {
 public:
  enum Slot { Lst_Awards = 1, Txt_Des = 2, Img_Icon = 3 };

  // The items are cleared before the null test, so a cell without data keeps none from an earlier
  // row, though its texts and icon stay as drawn.
  void Refresh() override {
    _info = data;
    items.clear();
    if (!_info) return;
    onUpdateTxt(Txt_Des, _info->description);
    onUpdateImg(Img_Icon, _info->icon);
    items = AwardItems(*_info);
    onUpdateLst(Lst_Awards, items);
  }

  Ref<star_season_award_config> _info;
  std::vector<Ref<Item>> items;
};

}  // namespace

void RegisterMazeSeasonAward(UIHandler& handlers) {
  using Panel = UIBinderMazeSeasonAward;
  // Two separate events close the panel, both in the same way.
  handlers.Panel<Panel>(UIPanelType::MazeSeasonAward)
      .OnClose(Panel::OnClose_MazeSeasonAward)
      .OnClose(Panel::OnClose1_MazeSeasonAward);
  handlers.Panel<UIBinderItemMazeSeasonAward>(UIPanelType::ItemMazeSeasonAward);
}

}  // namespace tavu
