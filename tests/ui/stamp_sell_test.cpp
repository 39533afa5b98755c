#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/core/text.h"
#include "game/player/items/item_manager.h"
#include "game/rules/character/emblems_and_stamps.h"
#include "tests/support/data/stores.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/entered_player.h"
#include "tests/support/ui/running_ui.h"
#include "ui/framework/cell_park.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

constexpr int kUnknownKind = 349999;
constexpr int kNoLevelRow = 99;
constexpr int kMark = 1;

/// Spare stamps as records: a kind, a level and a rarity each, with their ids from `first`.
std::string Stamps(const std::vector<std::array<int, 3>>& rows, int first) {
  std::vector<std::string> records;
  for (const auto& [kind, level, rare] : rows) {
    records.push_back(fmt::format(
        R"({{"id": {}, "character_id": 1, "stamp_id": {}, "level": {}, "tier_level": {}, "rare": {}, "part": {}}})",
        first++, kind, level, 1 + level % 3, rare, kind % 10));
  }
  return "[" + Join(records, ",") + "]";
}

void Open(const std::string& stamps) {
  BindReply({{"stamp_info", stamps}});
  UIHub::LoadUI(UIPanelType::StampSell);
  StepFrames(10);
}

void Close() {
  UIHub::CloseUI(UIPanelType::StampSell);
  StepFrames(3);
}

std::vector<Handle<UIHolder>> Cells() {
  std::vector<Handle<UIHolder>> cells = UIHub::GetHolders(UIPanelType::ItemStampInStampSell);
  std::ranges::sort(cells, {}, [](const Handle<UIHolder>& cell) { return cell->curIdxInList; });
  return cells;
}

/// What a player sees of each cell; an empty text's colour is not seen.
std::vector<std::vector<std::string>> Looks() {
  std::vector<std::vector<std::string>> looks;
  for (const Handle<UIHolder>& cell : Cells()) {
    std::vector<std::string> lines = LooksOf(cell->Object());
    for (std::string& line : lines) {
      if (const auto at = line.find(" text '' colour "); at != std::string::npos) line.resize(at + 8);
    }
    looks.push_back(std::move(lines));
  }
  return looks;
}

// A closed sale's cells wait for the next sale, which refills them: each looks as a new cell given the same stamp,
// whatever the stamp it showed and its mark, also for a stamp the tables lack and a level with no row.
TEST(StampSell, ACellOfTheNextSaleLooksAsANewOne) {
  StartUi();
  InstallLocalPlayer();
  ASSERT_FALSE(ItemManager::CreateItem(kUnknownKind));
  ASSERT_FALSE(UIFeatureChara::GetStampLevelConfigByStampIdAndStampLevel(341101, kNoLevelRow));
  // Every quality, so that each cell showed a name, a badge or an overlay; two are marked by hand.
  Open(Stamps({{340101, 1, 2}, {340202, 2, 2}, {341101, 3, 3}, {341203, 4, 4}, {341302, 5, 5}, {341306, 2, 5}}, 1));
  std::vector<Handle<UIHolder>> first = Cells();
  ASSERT_EQ(first.size(), 6u);
  for (const int index : {0, 3}) Click(*first[index], kMark);
  StepFrames();
  Close();
  ASSERT_EQ(CellPark::Count(), 6);

  const std::string next =
      Stamps({{kUnknownKind, 1, 5}, {341101, kNoLevelRow, 5}, {340103, 1, 4}, {341205, 3, 3}, {340204, 5, 2}}, 11);
  Open(next);
  EXPECT_EQ(CellPark::Count(), 1) << "refilled, not made again";
  const std::vector<std::vector<std::string>> refilled = Looks();
  ASSERT_EQ(refilled.size(), 5u);
  Close();
  CellPark::Clear();
  StepFrames();
  Open(next);
  EXPECT_EQ(Looks(), refilled) << "new cells";
  Close();
}

// The choice by quality is a narrow window: its close, in the window's corner, stands clear of the title's ribbon.
TEST(StampSell, TheChoiceByQualityKeepsItsCloseOffItsRibbon) {
  StartUi();
  InstallLocalPlayer();
  UIHolder& choice = OpenPanel(UIPanelType::StampSellSelectSetting);
  StepFrames(2);
  const Handle<SceneObject> close = choice.Object().FindInTree("Btn_Close");
  const Handle<SceneObject> ribbon = choice.Object().FindInTree("TitleBar");
  ASSERT_TRUE(close && ribbon);
  EXPECT_TRUE(OnScreen(*close).Intersection(OnScreen(*ribbon)).IsEmpty());
  UIHub::CloseUI(UIPanelType::StampSellSelectSetting);
}

}  // namespace
}  // namespace tavu
