#include "tests/playtest/widget_gallery.h"

#include <numeric>

#include "engine/gui/template.h"
#include "ui/framework/panel.h"

namespace tavu::playtest {
namespace {

enum Slot { Tabs = 1, Txt_Status = 2, Prog_Stock = 3, Lst_Paged = 4, Lst_Grid = 5, Lst_Lore = 6 };
enum Event { OnClosePage = 1, OnTab = 2, OnSearch = 3, OnUsable = 4 };

std::vector<int> FromOneTo(int count) {
  std::vector<int> numbers(count);
  std::iota(numbers.begin(), numbers.end(), 1);
  return numbers;
}

class Gallery : public ClosableBinder {
 public:
  void OnStart() override {
    UIHub::GetHolder(insID)->SetGroupIdx(Tabs, 0);
    onUpdateLst(Lst_Paged, FromOneTo(9));
    onUpdateLst(Lst_Lore, FromOneTo(8));
  }
  void ShowTab(int index) {
    const int count = 40 - 15 * index;
    onUpdateLst(Lst_Grid, FromOneTo(count));
    UIHub::GetHolder(insID)->SetProgressBar(Prog_Stock, count, 50);
  }
  void Report(const std::string& text) { onUpdateTxt(Txt_Status, text); }
  void SetUsable(bool on) { Report(on ? "Usable only" : "Everything"); }
};

class Cell : public ItemBinder<int> {
 public:
  void Refresh() override { onUpdateTxt(1, data); }
  /// The page may be closing.
  void Pick() {
    if (const auto gallery = UIHub::GetBinder<Gallery>(hostHolderInsID()))
      gallery->Report(fmt::format("Picked {}", data));
  }
};

class Chapter : public ItemBinder<int> {
  void Refresh() override {
    for (const int slot : {1, 2}) onUpdateTxt(slot, fmt::format("Chapter {}", data));
  }
};

}  // namespace

void RegisterWidgetGallery(UIHandler& handlers) {
  // The variants take the place of whatever the game has for these types.
  gui::AddLibrary(R"(<Library><Template name="UI_ItemButton_mj" base="GalleryCell"/>
                              <Template name="UI_Test_ItemFold_mj" base="GalleryFold"/></Library>)");
  handlers.Panel<Gallery>(UIPanelType::Test)
      .OnClose(OnClosePage)
      .On(OnTab, &Gallery::ShowTab)
      .On(OnSearch, &Gallery::Report)
      .On(OnUsable, &Gallery::SetUsable);
  handlers.Panel<Cell>(UIPanelType::ItemButton).On(1, &Cell::Pick);
  handlers.Panel<Chapter>(UIPanelType::Test_ItemFold);
}

}  // namespace tavu::playtest
