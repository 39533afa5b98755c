/*
 * Checks panels embedded in other panels: son items, list items, the pool and the park of closed
 * cells, with two short checks of AnyValue and the data folder at the end. Each panel test adds
 * small templates, stands binders in for the panel types they name, and opens a host panel. Data
 * given to the host by slot reaches an item's binder, whose Refresh writes it into texts, and the
 * tests read the views back through UIHub by instance id. Closing takes time to finish, so the
 * tests step frames or seconds before they look at what is left.
 */
#include <numeric>

#include "engine/gui/template.h"
#include "engine/gui/text.h"
#include "tests/support/engine/expected_error.h"
#include "tests/support/engine/frames.h"
#include "tests/support/engine/temp_data_folder.h"
#include "tests/support/ui/running_ui.h"
#include "ui/framework/cell_park.h"
#include "ui/framework/module_asset.h"
#include "ui/framework/ui_linker.h"
#include "ui/framework/ui_preview.h"
#include "ui/widgets/lists/ui_list.h"

namespace tavu {
namespace {

struct Ware {
  virtual ~Ware() = default;
  std::string name;
};
struct Potion : Ware {};

// Refresh reads through data without a check, so it relies on being run only with a ware set.
class WareCell : public ItemBinder<Ref<Ware>> {
  void Refresh() override { onUpdateTxt(1, data->name); }
};

TEST(EmbeddedPanels, LoadOnceTakeTheirDataAndCloseWithTheirHost) {
  StartUi();
  // The variant takes the place of whatever the game has for the type.
  gui::AddLibrary(R"(<Library>
      <Template name="Host"><Box panel="Test">
        <SonItem slot="1" item="ItemTestTask" size="90"/><SonPanel item="ItemTestTask"/></Box></Template>
      <Template name="UI_ItemTestTask_mj"><Box panel="ItemTestTask" size="80 40"><Text slot="1"/></Box></Template>
    </Library>)");
  StandInPanels standIns;
  standIns.Put(UIPanelType::Test);
  standIns.Put<WareCell>(UIPanelType::ItemTestTask);
  const Ref<UIBinder> host = OpenPanel(UIPanelType::Test, "Host").GetBinder();
  EXPECT_EQ(UIHub::GetBinder(host->sonGenerals.at(0))->hostHolderInsID(), host->insID);

  const auto potion = MakeRef<Potion>();
  // An empty reference makes no item and gives kNoId; the first real ware after it gives the item
  // its id.
  EXPECT_EQ(host->onUpdateSonItem(1, Ref<Ware>()), kNoId);
  const int son = host->onUpdateSonItem(1, potion);
  // The name changes inside the same object, so the second call passes an equal reference. It must
  // still refill the text, and in the same view, as the unchanged id shows.
  potion->name = "Tonic";
  EXPECT_EQ(host->onUpdateSonItem(1, potion), son);
  EXPECT_EQ(TextOf(*UIHub::GetHolder(son), 1), "Tonic");
  // Half of the template's 80 by 40, with down as negative; the slot's size of 90 does not enter
  // into it.
  EXPECT_EQ(UIHub::GetHolder(son)->rectTransform().AnchoredPosition(), Vec2(40, -20));
  // The embedded item is open too, but the topmost panel is still its host.
  EXPECT_EQ(UIHub::GetHolderToppest(), UIPanelType::Test);

  host->Close();
  EXPECT_FALSE(UIHub::IsOpen(UIPanelType::ItemTestTask));

  const ExpectedError refused("List item can't be dialog type!!!");
  EXPECT_FALSE(UILinker::LoadUI4ChildHolder(UIPanelType::MailMain));
}

TEST(EmbeddedPanels, AnItemAsTallAsItsTextStandsInTheMiddleOfItsSlotWhateverItSays) {
  StartUi();
  gui::AddLibrary(R"(<Library>
      <Template name="Host"><Box panel="Test">
        <SonItem slot="1" item="ItemTestTask" size="500 400" anchor="top-left"/></Box></Template>
      <Template name="UI_ItemTestTask_mj"><Column panel="ItemTestTask" w="300" h="auto" padding="10">
        <Text slot="1" font-size="20" wrap="true" h="auto"/></Column></Template>
    </Library>)");
  StandInPanels standIns;
  standIns.Put(UIPanelType::Test);
  standIns.Put<WareCell>(UIPanelType::ItemTestTask);
  const Ref<UIBinder> host = OpenPanel(UIPanelType::Test, "Host").GetBinder();
  const auto potion = MakeRef<Potion>();
  // Short, long, then short again: the item has to grow for the wrapped text and shrink back when
  // the same view is refilled.
  for (const char* name : {"Tonic", "A tonic that mends a hero's wounds over the next ten seconds of a fight", "Tea"}) {
    potion->name = name;
    const Handle<UIHolder> tip = UIHub::GetHolder(host->onUpdateSonItem(1, potion));
    const gui::RectTransform& rect = tip->rectTransform();
    const Handle<gui::Text> text = tip->GetComponentInChildren<gui::Text>();
    // The column is 300 wide with a padding of 10 on each side, so the text wraps at 280, and its
    // height gains 20 for the padding above and below.
    EXPECT_EQ(rect.Size(), Vec2(300, text->HeightAt(280) + 20)) << name;
    // The slot is 500 by 400 in the top left corner, so its middle is 250 across and 200 below the
    // top. Screen y grows upwards from the bottom, which puts the top at 1280 and the middle at
    // 1080.
    EXPECT_NEAR(rect.ScreenCenter().x, 250, 0.01) << name;
    EXPECT_NEAR(rect.ScreenCenter().y, 1280 - 200, 0.01) << name;
  }
}

// A card that fills the width of its row follows the row, which narrows while its list shows a scroll bar.
TEST(EmbeddedPanels, AnItemThatFillsItsSlotFollowsItsSize) {
  StartUi();
  gui::AddLibrary(R"(<Library>
      <Template name="Host"><Box panel="Test">
        <SonItem slot="1" item="ItemTestTask" size="500 120" anchor="top-left"/></Box></Template>
      <Template name="UI_ItemTestTask_mj"><Row panel="ItemTestTask" w="fill" h="40"><Text slot="1" grow="1"/></Row>
      </Template>
    </Library>)");
  StandInPanels standIns;
  standIns.Put(UIPanelType::Test);
  standIns.Put<WareCell>(UIPanelType::ItemTestTask);
  const Ref<UIBinder> host = OpenPanel(UIPanelType::Test, "Host").GetBinder();
  // The item is filled once, before the loop, so the widths below must reach it through layout and
  // not through another update.
  const gui::RectTransform& card = UIHub::GetHolder(host->onUpdateSonItem(1, MakeRef<Potion>()))->rectTransform();
  // Narrower and then back again, so that an item that only shrinks would fail on the last width.
  for (const float width : {500.f, 489.f, 500.f}) {
    host->GetObj(1)->GetComponent<gui::RectTransform>()->SetWidth(width);
    EXPECT_EQ(card.Size(), Vec2(width, 40));
    EXPECT_NEAR(card.LocalToScreen(card.LocalRect().max).y, 1280, 0.01) << "at the slot's top";
  }
}

// On the content's own recipe cell, whose slot 2 is its name.
class Paper : public ItemBinder<int> {
  void Refresh() override { onUpdateTxt(2, data); }
};

TEST(EmbeddedPanels, APooledItemComesBackFromItsListAsAPanelOfItsOwn) {
  StartUi();
  gui::AddLibrary(R"(<Library>
      <Template name="Shelf"><Box panel="Test"><List slot="1" item="ItemSuitPaper" columns="2" h="200"/></Box></Template>
    </Library>)");
  StandInPanels standIns;
  standIns.Put(UIPanelType::Test);
  standIns.Put<Paper>(UIPanelType::ItemSuitPaper);
  const Ref<UIBinder> shelf = OpenPanel(UIPanelType::Test, "Shelf").GetBinder();
  // Built at once, the items are the view-model's, which hands them back to their pool.
  shelf->GetComponent<UIList>(1)->delayInitial = false;
  // The ids come in the order of the values: items[0] shows 4 and items[1] shows 5.
  const std::vector<int> items = shelf->onUpdateLst(1, std::vector{4, 5});
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(UIHub::GetHolder(items[1])->curIdxInList, 1);
  const Handle<UIHolder> kept = UIHub::GetHolder(items[0]);
  shelf->Close();
  StepSeconds(1);
  ASSERT_TRUE(kept);
  EXPECT_TRUE(kept->IsInThePool());

  const Ref<UIBinder> paper = OpenPanel(UIPanelType::ItemSuitPaper).GetBinder();
  // The panel opened on its own is one of the two pooled views, whichever the pool hands out.
  EXPECT_EQ(std::ranges::count(items, paper->insID), 1);
  // The view was in a list under a host before; its index and its host must be cleared, or it
  // would still pass for a list's item.
  EXPECT_EQ(paper->curIdxInList(), kNoId);
  EXPECT_EQ(paper->hostHolderInsID(), kNoId);
  EXPECT_EQ(UIHub::GetHolderToppest(), UIPanelType::ItemSuitPaper);
}

/// A 3D preview that counts its ends.
class CountedPreview final : public Component, public IUI3DModel {
 public:
  Handle<SceneObject> CreateModel(const AnyValue&, Ref<RenderTexture>) override { return {}; }
  Handle<SceneObject> CreateModelByID(int, Ref<RenderTexture>) override { return {}; }
  void Release() override {}
  void OnEnd() override { ++ends; }
  void SetActive(bool) override {}
  void TriggerAnimation() override {}
  void RotateActor(float, bool) override {}
  void RemoveSideObjects() override {}
  Handle<SceneObject> AddSideModelByID(int) override { return {}; }

  int ends = 0;
};

/// A cell that shows its number and, in a son item, the number's double, and keeps a preview of it; each value sets
/// all that it shows.
class Shelved : public ItemBinder<int> {
 public:
  void Refresh() override {
    onUpdateTxt(1, data);
    onUpdateSonItem(2, data * 2);
    // Each fill adds a new preview, and the shared list keeps them in the order of the fills.
    // After a list of three, index 3 is therefore the first preview of the next list.
    const Handle<CountedPreview> preview = SceneObject::Create("Preview")->AddComponent<CountedPreview>();
    previews.push_back(preview);
    models3D.push_back(preview);
    ++fills;
  }
  // Read from a static, so that a test can switch parking off for cells that it has yet to open.
  bool RefillsWholly() const override { return refills; }
  void OnEnd() override { ++ends; }

  static inline bool refills = true;
  static inline std::vector<Handle<CountedPreview>> previews;
  int fills = 0, ends = 0;
};

// Shows its value as given, since the doubling is done by the cell around it: a cell of 7 passes
// 14.
class Doubled : public ItemBinder<int> {
  void Refresh() override { onUpdateTxt(1, data); }
};

// Lists of Shelved cells, each with a Doubled son item and a further panel under a hidden box.
// Open and Close take a list through its whole life, so a test can compare the cells of one list
// with those of the next.
class CellParkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartUi();
    gui::AddLibrary(R"(<Library>
        <Template name="Shelf"><Box panel="Test"><List slot="1" item="ItemTestTask" h="600"/></Box></Template>
        <Template name="UI_ItemTestTask_mj"><Box panel="ItemTestTask" size="80 40">
          <Text slot="1"/><SonItem slot="2" item="ItemSeekAttrAndMatchIcon" size="40"/>
          <Box hidden="true"><Box panel="ItemTestDiffSize" size="10"/></Box></Box></Template>
        <Template name="UI_ItemSeekAttrAndMatchIcon_mj"><Box panel="ItemSeekAttrAndMatchIcon" size="40"><Text slot="1"/></Box></Template>
      </Library>)");
    standIns_.Put(UIPanelType::Test);
    standIns_.Put<Shelved>(UIPanelType::ItemTestTask);
    standIns_.Put<Doubled>(UIPanelType::ItemSeekAttrAndMatchIcon);
    standIns_.Put(UIPanelType::ItemTestDiffSize);
    // These statics outlive a test, so they are set afresh before each one.
    Shelved::refills = true;
    Shelved::previews.clear();
  }
  // Parked cells outlive the shelf they came from; left there, they would add to the next test's
  // counts.
  void TearDown() override { CellPark::Clear(); }

  /// Opens the shelf over those numbers, built at once, and gives its cells' views.
  std::vector<Handle<UIHolder>> Open(const std::vector<int>& numbers) {
    shelf_ = OpenPanel(UIPanelType::Test, "Shelf").GetBinder();
    // Set before the list gets its numbers, as the ids returned below must belong to cells that
    // are already built.
    shelf_->GetComponent<UIList>(1)->delayInitial = false;
    std::vector<Handle<UIHolder>> cells;
    for (const int id : shelf_->onUpdateLst(1, numbers)) cells.push_back(UIHub::GetHolder(id));
    return cells;
  }
  void Close() {
    shelf_->Close();
    // Lets the closing finish, so that the cells have reached the park before a test counts them.
    StepSeconds(1);
  }
  // Gives null for a cell without a binder or without son items, so callers assert the result
  // before using it.
  static Handle<UIHolder> SonOf(const UIHolder& cell) {
    const Ref<UIBinder>& binder = cell.GetBinder();
    return binder && !binder->sonItems.empty() ? UIHub::GetHolder(binder->sonItems.front()) : nullptr;
  }

  StandInPanels standIns_;
  Ref<UIBinder> shelf_;
};

TEST_F(CellParkTest, AClosingListsCellsAreRefilledByTheNextListAsNewOnesWithTheirSonItems) {
  const std::vector<Handle<UIHolder>> first = Open({1, 2, 3});
  ASSERT_EQ(first.size(), 3u);
  const Handle<UIHolder> son = SonOf(*first[0]);
  ASSERT_TRUE(son);
  // The ids are noted while the views are live: after closing, the handles still hold but a lookup
  // by these ids must find nothing.
  const int cellId = first[0]->insID, sonId = son->insID;
  Close();
  EXPECT_EQ(CellPark::Count(), 3);
  // Kept, but no longer a live view, nor are the views inside it.
  ASSERT_TRUE(first[0] && son);
  EXPECT_FALSE(UIHub::GetHolder(cellId));
  EXPECT_FALSE(UIHub::GetHolder(sonId));
  EXPECT_FALSE(UIHub::IsOpen(UIPanelType::ItemTestTask));
  EXPECT_FALSE(UIHub::IsOpen(UIPanelType::ItemSeekAttrAndMatchIcon));
  EXPECT_FALSE(first[0]->Object().ActiveInHierarchy());
  EXPECT_EQ(first[0]->GetBinder<Shelved>()->ends, 1);

  const std::vector<Handle<UIHolder>> second = Open({7, 8});
  ASSERT_EQ(second.size(), 2u);
  // Three were parked and the new list took two of them.
  EXPECT_EQ(CellPark::Count(), 1);
  for (int index = 0; index < 2; ++index) {
    const UIHolder& cell = *second[index];
    EXPECT_EQ(std::ranges::count(first, second[index]), 1) << "a kept cell, not a new one";
    EXPECT_EQ(cell.curIdxInList, index);
    EXPECT_EQ(cell.parentHolderInsID, shelf_->insID);
    EXPECT_TRUE(cell.Object().ActiveInHierarchy());
    EXPECT_EQ(cell.rectTransform().Size(), Vec2(80, 40));
    EXPECT_EQ(TextOf(cell, 1), ToText(7 + index));
    const Handle<UIHolder> inner = SonOf(cell);
    ASSERT_TRUE(inner);
    EXPECT_TRUE(UIHub::GetHolder(inner->insID));
    EXPECT_EQ(cell.GetBinder()->sonItems.size(), 1u) << "the son item kept, not loaded again";
    EXPECT_EQ(TextOf(*inner, 1), ToText(2 * (7 + index)));
  }
  // The son item inside the cell still parked is not counted among the open ones.
  EXPECT_EQ(UIHub::GetHolders(UIPanelType::ItemSeekAttrAndMatchIcon).size(), 2u);
  Close();
  EXPECT_EQ(CellPark::Count(), 3);
}

TEST_F(CellParkTest, AParkedCellEndsItsPreviewsWakesNoViewANewOneLacksAndCountsOnlyWhileItLives) {
  const std::vector<Handle<UIHolder>> first = Open({1, 2, 3});
  ASSERT_EQ(Shelved::previews.size(), 3u);
  EXPECT_FALSE(UIHub::IsOpen(UIPanelType::ItemTestDiffSize)) << "a view under a hidden box has never woken";
  Close();
  for (const Handle<CountedPreview>& preview : Shelved::previews) EXPECT_EQ(preview->ends, 1);

  Open({7, 8});
  EXPECT_FALSE(UIHub::IsOpen(UIPanelType::ItemTestDiffSize)) << "nor does it in a refilled cell";
  // Three previews from the first list and two from the refilled cells; a refill makes its own
  // preview and does not revive an ended one.
  ASSERT_EQ(Shelved::previews.size(), 5u);
  EXPECT_EQ(Shelved::previews[3]->ends, 0);
  Close();
  EXPECT_EQ(Shelved::previews[3]->ends, 1);

  ASSERT_EQ(CellPark::Count(), 3);
  // Destroyed while parked; the count is read after a frame, once the destruction has taken
  // effect.
  first[2]->Object().Destroy();
  StepFrames();
  EXPECT_EQ(CellPark::Count(), 2) << "a cell that went with its scene takes no room";
}

TEST_F(CellParkTest, OnlyRefillableCellsOfAClosingListAreKeptAndNoMoreThanTheBound) {
  Shelved::refills = false;
  Open({1, 2});
  Close();
  EXPECT_EQ(CellPark::Count(), 0);

  Shelved::refills = true;
  // A cell closed while its list lives would stay in the list's cache.
  const std::vector<Handle<UIHolder>> cells = Open({1, 2});
  UIHub::CloseUI(cells[0]->insID);
  StepSeconds(1);
  EXPECT_EQ(CellPark::Count(), 0);
  Close();
  // Only the cell that was still showing when the list closed is parked, not the one closed by
  // itself before.
  EXPECT_EQ(CellPark::Count(), 1);

  // Five more than the park holds for one template, so those five must be dropped on closing.
  std::vector<int> many(CellPark::kMostOfATemplate + 5);
  std::iota(many.begin(), many.end(), 1);
  Open(many);
  Close();
  EXPECT_EQ(CellPark::Count(), CellPark::kMostOfATemplate);
  // Clearing the hub empties the park as well.
  UIHub::Clear();
  EXPECT_EQ(CellPark::Count(), 0);
}

TEST(AnyValue, ReadsBackWithACheck) {
  // An int reads back as the enum value with the same number.
  EXPECT_EQ(AnyValue(51).As<UIPanelType>(), UIPanelType::DialogBG);
  EXPECT_EQ(AnyValue("text").As<std::string>(), "text");
  // A reference to a plain Ware asked for as a Potion comes back empty, whereas the mismatched
  // number below throws.
  EXPECT_FALSE(AnyValue(MakeRef<Ware>()).As<Ref<Potion>>());
  EXPECT_THROW(AnyValue(1.5f).As<int>(), std::invalid_argument);
}

TEST(ModuleAsset, ConfigFilesStayInTheDataFolder) {
  const TempDataFolder data;
  Module_Asset::SaveConfig("one", "/a.txt");
  EXPECT_EQ(Module_Asset::GetConfig("/a.txt"), "one");
  // A path that climbs out of the folder, an empty one and one that names no file: each is refused
  // with an error and reads as an empty text.
  for (const char* path : {"/../a.txt", "", "/"}) {
    const ExpectedError refused("error path!");
    EXPECT_EQ(Module_Asset::GetConfig(path), "") << path;
  }
}

}  // namespace
}  // namespace tavu
