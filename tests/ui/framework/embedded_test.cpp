#include "engine/gui/template.h"
#include "tests/support/engine/expected_error.h"
#include "tests/support/engine/frames.h"
#include "tests/support/engine/temp_data_folder.h"
#include "tests/support/ui/running_ui.h"
#include "ui/framework/module_asset.h"
#include "ui/framework/ui_linker.h"
#include "ui/widgets/lists/ui_list.h"

namespace tavu {
namespace {

struct Ware {
  virtual ~Ware() = default;
  std::string name;
};
struct Potion : Ware {};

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
  EXPECT_EQ(host->onUpdateSonItem(1, Ref<Ware>()), kNoId);
  const int son = host->onUpdateSonItem(1, potion);
  potion->name = "Tonic";
  EXPECT_EQ(host->onUpdateSonItem(1, potion), son);
  EXPECT_EQ(TextOf(*UIHub::GetHolder(son), 1), "Tonic");
  EXPECT_EQ(UIHub::GetHolder(son)->rectTransform().AnchoredPosition(), Vec2(40, -20));
  EXPECT_EQ(UIHub::GetHolderToppest(), UIPanelType::Test);

  host->Close();
  EXPECT_FALSE(UIHub::IsOpen(UIPanelType::ItemTestTask));

  const ExpectedError refused("List item can't be dialog type!!!");
  EXPECT_FALSE(UILinker::LoadUI4ChildHolder(UIPanelType::MailMain));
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
  const std::vector<int> items = shelf->onUpdateLst(1, std::vector{4, 5});
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(UIHub::GetHolder(items[1])->curIdxInList, 1);
  const Handle<UIHolder> kept = UIHub::GetHolder(items[0]);
  shelf->Close();
  StepSeconds(1);
  ASSERT_TRUE(kept);
  EXPECT_TRUE(kept->IsInThePool());

  const Ref<UIBinder> paper = OpenPanel(UIPanelType::ItemSuitPaper).GetBinder();
  EXPECT_EQ(std::ranges::count(items, paper->insID), 1);
  EXPECT_EQ(paper->curIdxInList(), kNoId);
  EXPECT_EQ(paper->hostHolderInsID(), kNoId);
  EXPECT_EQ(UIHub::GetHolderToppest(), UIPanelType::ItemSuitPaper);
}

TEST(AnyValue, ReadsBackWithACheck) {
  EXPECT_EQ(AnyValue(51).As<UIPanelType>(), UIPanelType::DialogBG);
  EXPECT_EQ(AnyValue("text").As<std::string>(), "text");
  EXPECT_FALSE(AnyValue(MakeRef<Ware>()).As<Ref<Potion>>());
  EXPECT_THROW(AnyValue(1.5f).As<int>(), std::invalid_argument);
}

TEST(ModuleAsset, ConfigFilesStayInTheDataFolder) {
  const TempDataFolder data;
  Module_Asset::SaveConfig("one", "/a.txt");
  EXPECT_EQ(Module_Asset::GetConfig("/a.txt"), "one");
  for (const char* path : {"/../a.txt", "", "/"}) {
    const ExpectedError refused("error path!");
    EXPECT_EQ(Module_Asset::GetConfig(path), "") << path;
  }
}

}  // namespace
}  // namespace tavu
