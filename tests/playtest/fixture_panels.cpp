/*
 * Two small panels that exercise the interface: a stall page with a tab, a search and a running
 * total of gold, and a sale dialog that it opens. The stall passes the price through TD::val, and
 * the sale answers with a broadcast of its total, so neither holds a pointer to the other.
 */
#include "tests/playtest/fixture_panels.h"

#include "ui/framework/panel.h"
#include "ui/framework/ui_browsing.h"
#include "ui/framework/ui_hub.h"

namespace tavu::playtest {
namespace {

// A sale tells the stall of its total.
constexpr BusEvent<int> kSold{"Sold_InFixtureSale"};

enum PageSlot { Txt_Tab = 1, Txt_Search = 2, Txt_Gold = 3 };
enum PageEvent { OnClosePage = 1, OnTab = 2, OnSearch = 3, OnPick = 4 };

class FixtureStall : public ClosableBinder {
 public:
  // Adding nothing shows the opening total of 0.
  void OnStart() override { OnSold(0); }
  void ShowTab(int index) { onUpdateTxt(Txt_Tab, fmt::format("Shelf {}", index + 1)); }
  void Search(const std::string& text) { onUpdateTxt(Txt_Search, "Looking for " + text); }
  void Pick() {
    // Set before the load, because the sale takes the price in its OnStart.
    TD::val.Set("Price_InFixtureSale", 25);
    UIHub::LoadUI(UIPanelType::PropSell, "Fixture_Sale");
  }
  void OnSold(int gold) { onUpdateTxt(Txt_Gold, gold_ += gold); }

 private:
  int gold_ = 0;
};

enum SaleSlot { Txt_Total = 7, Sld_Count = 8, Txt_Title = 16 };
enum SaleEvent { OnCloseSale = 1, OnSell = 2, OnCount = 5 };

class FixtureSale : public ClosableBinder {
 public:
  void OnStart() override {
    price_ = TD::val.Take("Price_InFixtureSale");
    onUpdateTxt(Txt_Title, "Sell");
    onUpdateSliderMaxAndMinValue(Sld_Count, 9, 1);
    // Comes after the price is taken, so that the total starts at one piece, 25 for the stall's
    // price.
    SetCount(1);
  }
  // The slider gives a float, so it is rounded to whole pieces: 2.6 counts as 3, and at 25 each
  // the total is 75. Sell sends the total last shown.
  void SetCount(float count) { onUpdateTxt(Txt_Total, total_ = price_ * RoundToInt(count)); }
  void Sell() {
    Close();
    UINotifyMgr::Broadcast(kSold, total_);
  }

 private:
  int price_ = 0;
  int total_ = 0;
};

}  // namespace

void RegisterFixturePanels(UIHandler& handlers) {
  // The sale stands in for any dialog of its class, which starts a page of its own, though the bag's sell box stands
  // over its page.
  UIHub::Browsing().GoByClass(UIPanelType::PropSell);
  // Each handler's parameter matches what its event carries: an index for the tab, text for the
  // search, nothing for the pick.
  handlers.Panel<FixtureStall>(UIPanelType::BagMain)
      .OnClose(OnClosePage)
      .On(OnTab, &FixtureStall::ShowTab)
      .On(OnSearch, &FixtureStall::Search)
      .On(OnPick, &FixtureStall::Pick)
      .Listen(kSold, &FixtureStall::OnSold);
  handlers.Panel<FixtureSale>(UIPanelType::PropSell)
      .OnClose(OnCloseSale)
      .On(OnSell, &FixtureSale::Sell)
      .On(OnCount, &FixtureSale::SetCount);
}

}  // namespace tavu::playtest
