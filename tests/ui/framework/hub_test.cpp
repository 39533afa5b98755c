#include "data/conditions/data_parser_helper.h"
#include "engine/device/files.h"
#include "engine/gui/image.h"
#include "engine/gui/rect_transform.h"
#include "engine/gui/template.h"
#include "engine/platform/screen.h"
#include "tests/support/data/stores.h"
#include "tests/support/engine/expected_error.h"
#include "tests/support/engine/frames.h"
#include "tests/support/engine/program_state.h"
#include "tests/support/engine/temp_data_folder.h"
#include "tests/support/ui/running_ui.h"
#include "ui/events.h"
#include "ui/framework/dialog_background.h"
#include "ui/framework/ui_asset.h"
#include "ui/framework/ui_browsing.h"
#include "ui/framework/ui_hooks.h"
#include "ui/framework/ui_linker.h"
#include "ui/framework/ui_scene.h"
#include "ui/framework/ui_son_item.h"
#include "ui/framework/web_page.h"
#include "ui/widgets/ui_button.h"

namespace tavu {
namespace {

using enum UIPanelType;
using testing::ElementsAre;
using namespace std::string_literals;

// Events of these tests only.
constexpr BusEvent<int> kProbeReply{"Server_Probe"}, kA{"A"}, kB{"B"};
constexpr BusEvent<std::string> kOther{"Other"};
constexpr BusEvent<> kC{"C"};
constexpr BusEvent<double> kScale{"Scale"};

class Probe : public ClosableBinder {
 public:
  void OnStart() override { calls.push_back("start"); }
  void OnOpen() override { calls.push_back("open"); }
  void OnUnbindEvents() override { calls.push_back("unbind"); }
  void OnEnd() override { calls.push_back("end"); }
  void Note(int number) { calls.push_back(std::to_string(number)); }
  void Ping() { calls.push_back("ping"); }
  void Weigh(double) {}

  std::vector<std::string> calls;
};

class Hub : public testing::Test {
 protected:
  Hub() { StartUi(); }

  /// Stands a plain panel in for the type.
  Handle<UIHolder> Open(UIPanelType type) {
    return Open(type, R"(<Box panel="{}"><Text slot="1"/><Image slot="2"/><Box slot="3" size="400 300"/></Box>)");
  }
  /// Stands a panel of that template in for the type; "{}" in it is the type's name.
  Handle<UIHolder> Open(UIPanelType type, std::string_view body) {
    static int count = 0;
    const std::string name = fmt::format("Probe{}", ++count);
    gui::AddLibrary(fmt::format(R"(<Library><Template name="{}">{}</Template></Library>)", name,
                                fmt::format(fmt::runtime(body), EnumName(type))));
    standIns_.Put<Probe>(type).On(1, &Probe::Note);
    return &OpenPanel(type, name);
  }

  static bool Shown(Handle<UIHolder> view) { return view && view->Object().ActiveInHierarchy(); }
  /// A dialog that has begun to fade out over the screen, whose rim still stands.
  void LeaveADialogFadingOut() {
    const auto dialog = Open(Rule, R"(<Dialog panel="{}"><Text slot="1"/></Dialog>)");
    StepSeconds(1);
    UIHub::CloseUI(dialog->insID);
    StepFrames();
    ASSERT_EQ(dialog->animState(), UIStateType::Close);
  }
  StandInPanels standIns_;
};

TEST_F(Hub, ADialogLivesAboveItsBackgroundAndEndsWithIt) {
  const auto dialog = Open(MailMain);
  const auto probe = dialog->GetBinder<Probe>();
  const auto background = UIHub::GetHolder(dialog->dialogBg);
  EXPECT_EQ(background->Object().Parent(), dialog->Object().Parent());
  EXPECT_LT(background->Object().SiblingIndex(), dialog->Object().SiblingIndex());

  Click(*background, UIBinderDialogBG::kOnCloseDialog);
  probe->onUpdateTxt(1, "too late");
  EXPECT_EQ(TextOf(*dialog, 1), "");
  StepSeconds(1);
  EXPECT_THAT(probe->calls, ElementsAre("start", "open", "unbind", "end"));
  EXPECT_FALSE(dialog || background);
}

// A window's close and help would stand beside those of a dialog over it: they hide while any dialog's dimmed screen
// lies over the window, and come back as the last one goes, once its window has faded out, as its view-model has
// shown or hidden them meanwhile.
TEST_F(Hub, AWindowUnderADialogHidesItsCornersUntilTheLastDialogOverItGoes) {
  constexpr std::string_view kWindow = R"(<Dialog panel="{}"><Text slot="1"/>
      <WindowClose slot="5" event="1"/><WindowHelp slot="6" event="2"/></Dialog>)";
  const auto corners = [](const Handle<UIHolder>& view) {
    return std::pair(view->GetObj(5)->ActiveInHierarchy(), view->GetObj(6)->ActiveInHierarchy());
  };
  const auto lower = Open(MailMain, kWindow);
  const auto probe = lower->GetBinder<Probe>();
  probe->onUpdateState_ShowOrHide(6, false);
  StepSeconds(1);
  EXPECT_EQ(corners(lower), std::pair(true, false));

  const auto upper = Open(Rule, kWindow);
  EXPECT_EQ(corners(lower), std::pair(false, false)) << "hidden as the dialog opens, before a frame draws them";
  StepFrames();
  EXPECT_EQ(corners(lower), std::pair(false, false));
  EXPECT_EQ(corners(upper), std::pair(true, true)) << "a dialog's own dim lies under it";
  // What the view-model shows or hides meanwhile waits for the dialog to go.
  probe->onUpdateState_ShowOrHide(6, true);
  probe->onUpdateState_ShowOrHide(5, false);
  StepFrames();
  EXPECT_EQ(corners(lower), std::pair(false, false));

  const auto top = Open(ShowItemDetail, kWindow);
  StepFrames();
  EXPECT_EQ(corners(upper), std::pair(false, false));
  UIHub::CloseUI(top->insID);
  StepSeconds(1);
  EXPECT_EQ(corners(upper), std::pair(true, true));
  EXPECT_EQ(corners(lower), std::pair(false, false)) << "a dialog still stands over it";

  UIHub::CloseUI(upper->insID);
  StepFrames();
  ASSERT_EQ(upper->animState(), UIStateType::Close);
  EXPECT_EQ(corners(lower), std::pair(false, false)) << "the closing dialog's rim still fades out over them";
  StepSeconds(1);
  EXPECT_EQ(corners(lower), std::pair(false, true));
}

class NameCard : public ItemBinder<std::string> {
  void Refresh() override { onUpdateTxt(1, data); }
};

class CardPage : public UIBinder {
 public:
  void OnStart() override { onUpdateSonItem(4, "Fox"s); }
};

// A page opened while a dialog still fades out over the screen fills its corners' items as they stand hidden: each
// keeps what it was given, shows it once the dialog has gone, and closes with its page.
TEST_F(Hub, AnItemInACornerFilledWhileADialogFadesOutOverItShowsOnceTheDialogHasGone) {
  gui::AddLibrary(R"(<Library>
      <Template name="CardPage"><Box panel="PetMain"><Box tag="WindowCorner">
        <SonItem slot="4" item="ItemTestTask" size="90"/></Box></Box></Template>
      <Template name="UI_ItemTestTask_mj"><Box panel="ItemTestTask" size="80 40"><Text slot="1"/></Box></Template>
    </Library>)");
  standIns_.Put<CardPage>(PetMain);
  standIns_.Put<NameCard>(ItemTestTask);
  ASSERT_NO_FATAL_FAILURE(LeaveADialogFadingOut());

  const Handle<UIHolder> page = &OpenPanel(PetMain, "CardPage");
  const Handle<UIHolder> card = page->GetObj(4)->GetComponent<UISonItem>()->ItemHolder();
  ASSERT_TRUE(card);
  EXPECT_FALSE(Shown(card)) << "its corner hides while the dialog's rim still fades out over it";
  StepSeconds(1);
  EXPECT_TRUE(Shown(card));
  EXPECT_EQ(TextOf(*card, 1), "Fox");
  EXPECT_THAT(page->GetBinder()->sonItems, ElementsAre(card->insID));

  UIHub::CloseUI(page->insID);
  StepSeconds(1);
  EXPECT_FALSE(UIHub::IsOpen(ItemTestTask));
}

class ListPage : public UIBinder {
 public:
  void OnStart() override {
    onUpdateLst(1, std::vector{"Fox"s, "Owl"s});
    onUpdateLst(2, std::vector{"Cuirass"s});
  }
};

// Lists filled under corners while a dialog fades out over the page, one inside a corner and one that is a corner,
// have their items built and filled in the frame in which the corners first show again, as on a clear screen.
TEST_F(Hub, AListInACornerFilledWhileADialogFadesOutOverItIsFullInTheFirstFrameItShows) {
  gui::AddLibrary(R"(<Library>
      <Template name="ListPage"><Box panel="PetMain">
        <Box tag="WindowCorner"><List slot="1" item="ItemTestTask" h="200"/></Box>
        <List slot="2" item="ItemTestTask" h="200" tag="WindowCorner"/></Box></Template>
      <Template name="UI_ItemTestTask_mj"><Box panel="ItemTestTask" size="80 40"><Text slot="1"/></Box></Template>
    </Library>)");
  standIns_.Put<ListPage>(PetMain);
  standIns_.Put<NameCard>(ItemTestTask);
  ASSERT_NO_FATAL_FAILURE(LeaveADialogFadingOut());

  const Handle<UIHolder> page = UIHub::LoadUI(PetMain, "ListPage")->GetComponent<UIHolder>();
  const auto texts = [&page](int slot) {
    std::vector<std::string> shown;
    for (const int id : ValueOr(page->GetBinder()->lstItems, slot)) {
      const Handle<UIHolder> cell = UIHub::GetHolder(id);
      if (Shown(cell)) shown.push_back(TextOf(*cell, 1));
    }
    return shown;
  };
  ASSERT_FALSE(page->GetObj(1)->ActiveInHierarchy()) << "its corners hide while the dialog's rim fades out";
  ASSERT_TRUE(StepUntil([&] { return page->GetObj(1)->ActiveInHierarchy(); }, 2));
  EXPECT_THAT(texts(1), ElementsAre("Fox", "Owl"));
  EXPECT_THAT(texts(2), ElementsAre("Cuirass"));

  UIHub::CloseUI(page->insID);
  StepSeconds(1);
  EXPECT_FALSE(UIHub::IsOpen(ItemTestTask));
}

// A panel with no dialog's background that dims the screen itself, and says so, hides them as a dialog does; one that
// dims nothing leaves them.
TEST_F(Hub, APanelThatIsItsOwnDimmedScreenHidesTheCornersUnderIt) {
  const auto lower =
      Open(Map_PlunderMain, R"(<Dialog panel="{}"><Text slot="1"/><WindowClose slot="5" event="1"/></Dialog>)");
  const auto close = lower->GetObj(5);
  StepSeconds(1);
  ASSERT_TRUE(close->ActiveInHierarchy());
  const auto clear = Open(MazeResult, R"(<Box panel="{}"><Text slot="1"/></Box>)");
  StepFrames();
  EXPECT_TRUE(close->ActiveInHierarchy());
  UIHub::CloseUI(clear->insID);
  StepSeconds(1);

  const auto dimmed = Open(MazeResult, R"(<Box panel="{}" bg="dim" tag="DimmedScreen"><Text slot="1"/></Box>)");
  EXPECT_EQ(dimmed->dialogBg, kNoId);
  EXPECT_FALSE(close->ActiveInHierarchy());
  UIHub::CloseUI(dimmed->insID);
  StepSeconds(1);
  EXPECT_TRUE(close->ActiveInHierarchy());
}

// A dialog that covers a dimmed window whole leaves its own dimmed screen clear, as two darken the screen round the
// windows nearly to black; one narrower than that window dims it again, and a clear one still closes its dialog.
TEST_F(Hub, ADialogThatCoversADimmedWindowWholeDimsNoFurther) {
  const auto alpha = [](const Handle<UIHolder>& dialog) {
    return UIHub::GetHolder(dialog->dialogBg)->Object().GetComponent<gui::Image>()->GetColor().a;
  };
  const auto lower = Open(MailMain, R"(<Dialog panel="{}" width="600"><Box h="300"/></Dialog>)");
  StepFrames();
  const float dimmed = alpha(lower);
  ASSERT_GT(dimmed, 0);

  const auto narrow = Open(Rule, R"(<Dialog panel="{}" width="400"><Box h="100"/></Dialog>)");
  StepFrames();
  EXPECT_TRUE(UIHub::CoverWindowUnder(*narrow, UIHub::DimUnder::Once));
  EXPECT_EQ(alpha(narrow), dimmed) << "the window under it shows beside it";
  UIHub::CloseUI(narrow->insID);
  StepSeconds(1);

  const auto wide = Open(ShowItemDetail, R"(<Dialog panel="{}" width="600"><Box h="100"/></Dialog>)");
  StepFrames();
  EXPECT_TRUE(UIHub::CoverWindowUnder(*wide));
  EXPECT_EQ(alpha(wide), dimmed) << "unless asked, it dims again";
  EXPECT_TRUE(UIHub::CoverWindowUnder(*wide, UIHub::DimUnder::Once));
  EXPECT_EQ(alpha(wide), 0);
  EXPECT_EQ(alpha(lower), dimmed);
  Click(*UIHub::GetHolder(wide->dialogBg), UIBinderDialogBG::kOnCloseDialog);
  StepSeconds(1);
  EXPECT_FALSE(wide);
  EXPECT_TRUE(Shown(lower));
}

TEST_F(Hub, ADialogThatFailsToLoadLeavesNoBackground) {
  standIns_.Put<Probe>(MailMain);
  const ExpectedError missing("there is no template 'Absent'");
  EXPECT_FALSE(UIHub::LoadUI(MailMain, "Absent"));
  EXPECT_FALSE(UIHub::IsOpen(DialogBG));
}

TEST_F(Hub, RepeatedClassesFormPagesOfTheirOwn) {
  const auto first = Open(BagMain), middle = Open(CharaMain), last = Open(BagMain);
  EXPECT_FALSE(Shown(first) || Shown(middle));
  UIHub::CommonBack();
  StepFrames();
  EXPECT_TRUE(Shown(middle));
  EXPECT_FALSE(Shown(first) || last);

  Open(BagMain);
  UIHub::ClearExceptSceneDefault();
  EXPECT_TRUE(UIHub::IsTheFirstOneOfScene());
  EXPECT_EQ(UIHub::GetHolderToppest(), None);
}

// Rolling back to a panel closes every page above its own, so the page it lies on is the one shown again.
TEST_F(Hub, RollingBackToAPanelClosesWhatWasOpenedAfterItAndShowsItsPage) {
  const auto first = Open(BagMain), second = Open(BagMain);
  const auto chara = Open(CharaMain), mail = Open(MailMain);
  EXPECT_FALSE(Shown(first));
  UIHub::Browsing().Rollback2Typ(BagMain);
  StepFrames();
  EXPECT_FALSE(second || chara || mail) << "the first panel of the type is the one rolled back to";
  EXPECT_TRUE(Shown(first));

  UIHub::Browsing().Rollback2Typ(PetMain);  // None is open: nothing happens.
  StepFrames();
  EXPECT_TRUE(Shown(first));
}

TEST_F(Hub, TheBackKeyYieldsToDialogsAndTheGuide) {
  const auto page = Open(BagMain);
  Open(Rule);
  EXPECT_TRUE(Shown(page));
  UIHub::CommonBack();
  UIHub::CloseUI(Rule);
  UIHooks::Get().isGuidePlaying = [] { return true; };
  UIHub::CommonBack();
  EXPECT_TRUE(UIHub::IsOpen(BagMain));
}

// Dialogs, awards, notices, the page's own panels and the windows that their features have stand over pages (the hero's
// skills, advancement, potions, emblem, rebirth and constellations, a pet's sources, the bag's sell box) leave the
// page drawn below them; any other class, the common one of the sweeps' count too, starts a page of its own, and the
// page comes back as that closes.
TEST_F(Hub, OnlyDialogAwardNoticeClassesAndStandingWindowsLeaveThePageBelowShown) {
  const struct {
    UIPanelType panel;
    bool pageShown;
  } cases[] = {{Rule, true},        {AwardNormal, true},     {EquipLvUp, true},     {DetailProp_Bag, true},
               {JuNeng, true},      {Shiyongyaoji, true},    {CharaEmblem, true},   {EmbleAward, true},
               {CharaReborn, true}, {CharaRebornRule, true}, {Constellation, true}, {ConstellationMain, true},
               {PropSell, true},    {SelectSweepNum, false}, {PetSource, true},     {EquipSelect_Melt, false},
               {CharaSkills, true}, {SkillRune, true},       {CharaProfUp, true}};
  const auto page = Open(BagMain);
  for (const auto& [panel, pageShown] : cases) {
    const auto above = Open(panel);
    EXPECT_EQ(Shown(page), pageShown) << EnumName(panel);
    EXPECT_TRUE(Shown(above)) << EnumName(panel);
    UIHub::CloseUI(above->insID);
    StepFrames();
    EXPECT_TRUE(Shown(page)) << EnumName(panel);
  }
}

// An item tip stays out of the history, so the back key passes it to close the window under it; the tip goes with that
// window, rather than stand over the page shown again, and one opened before the window stays.
TEST_F(Hub, TheBackKeyClosesTheTipsOverTheWindowItClosesWithIt) {
  const auto page = Open(StampDetail), before = Open(AwardNormal);
  const auto window = Open(StampLevelUp), tip = Open(ShowItemDetail);
  UIHub::CommonBack();
  StepFrames();
  EXPECT_FALSE(tip || window);
  EXPECT_TRUE(Shown(page) && Shown(before));
  UIHub::CommonBack();
  StepFrames();
  EXPECT_FALSE(page || before);
}

// A window that stands over pages joins the one it opens over, whatever its class: that page stays drawn under it, the
// back key closes the window first, and a page opened from it hides both until it closes.
TEST_F(Hub, AWindowThatStandsOverPagesJoinsThePageUnderIt) {
  UIHub::Browsing().StandOverPages(EquipLevelupMeterial);
  const auto page = Open(GuildFn_PrayMain), window = Open(EquipLevelupMeterial);
  EXPECT_TRUE(Shown(page) && Shown(window));
  const auto shop = Open(GuildFn_ShopMain);
  EXPECT_FALSE(Shown(page) || Shown(window));
  UIHub::CloseUI(shop->insID);
  StepFrames();
  EXPECT_TRUE(Shown(page) && Shown(window));
  UIHub::CommonBack();
  StepFrames();
  EXPECT_FALSE(window);
  EXPECT_TRUE(Shown(page));
}

TEST_F(Hub, LeavingASceneKeepsOnlyTheLoadingScreen) {
  UIScene::EnterScene(3);
  Open(Loading);
  Open(MailMain);
  NotifyMgr::Broadcast(Events::UISceneEnter, 4);
  EXPECT_EQ(UIHub::GetHolderToppest(), Loading);
  EXPECT_FALSE(UIHub::IsOpen(DialogBG));
}

TEST_F(Hub, PooledViewsAreReusedAndPreloadingSkipsThoseInUse) {
  const auto background = UIHub::GetHolder(Open(ChatMain)->dialogBg);
  const auto binder = background->GetBinder();
  UILinker::PreloadAssets();
  StepFrames(3);
  EXPECT_TRUE(Shown(background));

  UIHub::CloseUI(ChatMain);
  StepSeconds(1);
  EXPECT_TRUE(background->IsInThePool());
  EXPECT_EQ(Open(ChatMain)->dialogBg, background->insID);
  EXPECT_EQ(background->GetBinder(), binder);
}

TEST_F(Hub, EventsAndNotificationsReachTheOpenPanels) {
  const auto one = Open(BagMain), other = Open(BagMain);
  UIHandler::Instance()
      .Panel<Probe>(BagMain)
      .Listen(kProbeReply, &Probe::Note)
      .OnSuccess(kProbeReply, &Probe::Ping)
      .Listen(kOther, &Probe::Ping);
  one->curIdxInList = 3;
  Click(*one, 1);
  Click(*one, 99);
  Messenger::Broadcast("Server_Probe", 7);
  Messenger::Broadcast("Server_Probe", 0);
  Messenger::Broadcast("Other", "with an argument");
  Messenger::Broadcast("Other");  // A handler without parameters hears its event only in its declared form.
  EXPECT_THAT(one->GetBinder<Probe>()->calls, ElementsAre("start", "open", "3", "7", "0", "ping", "ping"));
  EXPECT_THAT(other->GetBinder<Probe>()->calls, ElementsAre("start", "open", "7", "0", "ping", "ping"));
}

TEST_F(Hub, ANotificationRegisteredAgainAfterTheProgramsResetIsHeardOnce) {
  UIHandler::Instance().Panel<Probe>(BagMain).Listen(kProbeReply, &Probe::Note);
  // As the next test of the program starts the interface again.
  ProgramState::Reset();
  StartUi();
  const auto view = Open(BagMain);
  UIHandler::Instance().Panel<Probe>(BagMain).Listen(kProbeReply, &Probe::Note);
  Messenger::Broadcast("Server_Probe", 7);
  EXPECT_THAT(view->GetBinder<Probe>()->calls, ElementsAre("start", "open", "7"));
}

TEST_F(Hub, ImagesHideOrFallBackAndAbsentSlotsAreReported) {
  const auto view = Open(BagMain);
  const auto image = view->GetObj(2)->GetComponent<gui::Image>();
  const UIUpdater panel(view->insID);
  panel.onUpdateImg(2, "");
  EXPECT_FALSE(image->Object().ActiveSelf());
  panel.onUpdateImg(2, "star");
  EXPECT_TRUE(image->Object().ActiveSelf());
  panel.onUpdateImg(2, "file:///etc/http.png");
  EXPECT_EQ(image->GetSprite()->name, "star");

  const ExpectedError sprite("there is no sprite 'absent'"), slot("has no slot 9");
  panel.onUpdateImg(2, "absent");
  EXPECT_EQ(image->GetSprite()->name, "Icon_Dummy");
  EXPECT_FALSE(view->SetText(9, "nowhere"));
}

TEST_F(Hub, AWebViewCoversItsSlotAndPagesStayInTheirFolders) {
  const TempDataFolder data;
  const auto view = Open(BagMain);
  screen::SetDeviceSize(1080, 1920);
  StepFrames();
  const auto [left, top, right, bottom] = WebViewObject::MarginsAround(*UIUpdater(view->insID).GetRect(3));
  EXPECT_THAT((std::array{left, top, right, bottom}), ElementsAre(240, 735, 240, 735));

  ASSERT_TRUE(files::Write(data.Path() / "kept.html", "kept"));
  for (const std::string& page : {"../a.html"s, (data.Path() / "kept.html").string(), "kept.html"s}) {
    EXPECT_FALSE(WebViewObject::InstallPage(page)) << page;
  }
  EXPECT_EQ(files::Read(data.Path() / "kept.html"), "kept");

  const auto replaced = view->SetWebView(3, "kept.html");
  const auto web = view->SetWebView(3, "kept.html");
  StepFrames();
  EXPECT_FALSE(replaced);
  {
    const ExpectedError absent("has no slot 9");
    EXPECT_FALSE(view->SetWebView(9, "kept.html"));
  }
  EXPECT_TRUE(web);
  UIHub::CloseUI(BagMain);
  StepFrames();
  EXPECT_FALSE(web);
}

TEST_F(Hub, AWebViewThatCannotLoadItsPageSaysSo) {
  const TempDataFolder data;
  LoadContentTables();
  const auto view = Open(BagMain);
  const std::string cannotShow = DataParserHelper::getMessage(MessageId{20702});
  ASSERT_FALSE(cannotShow.empty());
  // A refused connection, and a page that the content lacks.
  for (const std::string address : {"http://127.0.0.1:1/help", "absent.html"}) {
    const Handle<SceneObject> web = view->SetWebView(3, address);
    const Handle<gui::Text> page = web->FindInTree("Page")->GetComponent<gui::Text>();
    EXPECT_TRUE(StepUntil([&] { return !page->GetText().empty(); }, 5)) << address;
    EXPECT_EQ(page->GetText(), cannotShow) << address;
  }
}

TEST_F(Hub, AWebPageIsAsLongAsItsTextUpToItsSlot) {
  const TempDataFolder data;
  LoadContentTables();
  gui::AddLibrary(R"(<Library><Template name="Pages"><Box panel="BagMain">
      <Box slot="1" anchor="top" size="400 600"/><Box slot="2" anchor="bottom" size="400 40"/>
      <Column anchor="center" w="400" max-h="500" padding="20"><Box slot="3" grow="1"/></Column>
    </Box></Template></Library>)");
  standIns_.Put<Probe>(BagMain);
  UIHolder& view = OpenPanel(BagMain, "Pages");
  screen::SetDeviceSize(1080, 1920);
  StepFrames();
  const auto onScreen = [](const gui::RectTransform& rect) {
    return Rect{rect.LocalToScreen(rect.LocalRect().min), rect.LocalToScreen(rect.LocalRect().max)};
  };
  // A slot taller than the page, one shorter, and one that follows its content.
  for (const int slot : {1, 2, 3}) {
    const Handle<SceneObject> web = view.SetWebView(slot, "absent.html");
    const Handle<gui::Text> page = web->FindInTree("Page")->GetComponent<gui::Text>();
    ASSERT_TRUE(StepUntil([&] { return !page->GetText().empty(); }, 5)) << slot;
    const Rect sheet = onScreen(*gui::RectTransform::Of(*web));
    const Rect room = onScreen(*UIUpdater(view.insID).GetRect(slot));
    const Rect words = onScreen(page->GetRect());
    // The view's margins are whole device pixels.
    EXPECT_NEAR(sheet.max.y, room.max.y, 1) << slot;
    EXPECT_NEAR(sheet.min.x, room.min.x, 1) << slot;
    EXPECT_NEAR(sheet.max.x, room.max.x, 1) << slot;
    if (slot == 1) {
      EXPECT_GT(sheet.min.y, room.min.y + room.Height() / 2) << "the sheet of one line stops under it";
      EXPECT_LT(sheet.min.y, words.min.y) << "and holds all of it";
      EXPECT_NEAR(words.min.y - sheet.min.y, sheet.max.y - words.max.y, 1) << "as far under it as over it";
    } else if (slot == 2) {
      EXPECT_NEAR(sheet.min.y, room.min.y, 1) << "a page longer than its room scrolls in it";
    } else {
      EXPECT_NEAR(sheet.min.y, room.min.y, 1) << "the slot is as long as the page";
      EXPECT_LT(sheet.min.y, words.min.y);
      EXPECT_GT(room.Height(), words.Height());
    }
  }
}

TEST_F(Hub, TheLayerFileKeepsFirstPlacesAndLastLists) {
  UIAsset& root = *UIAsset::Instance();
  root.GetLayerPanels({"Rule", "[Reward]", "Login", "[Notify]", "Waiting", "Trap ", "[Reward]", "Waiting"});
  EXPECT_EQ(root.GetUIRootTyp(Waiting), Enum_UIAsset::UI_Reward);
  for (const auto type : {Rule, Login, Trap}) EXPECT_EQ(root.GetUIRootTyp(type), Enum_UIAsset::UI_General);
}

TEST_F(Hub, ALockerCoversItsWidgetUntilUnlockedAndShowsItsMask) {
  gui::AddLibrary(R"(<Library><Template name="Lockers"><Box panel="BagMain">
      <Box slot="1"><Button name="Btn_Go" event="1" text="Go"/><Box name="Cover" hidden="true"/>
        <Box name="Padlock"/><Box name="Clock"/><Text name="Hint" text="Open"/>
        <Add type="UILocker" con="Cover" locked-obj="Btn_Go" typ_locker="Padlock" typ_clocker="Clock" locked-txt="Hint"/>
      </Box>
      <Box slot="2"><Button name="Btn_Bare" event="2" text="Go"/><Box name="Shade"/>
        <Add type="UILocker" con="Shade" locked-obj="Btn_Bare"/></Box>
      <Text slot="3"/></Box></Template></Library>)");
  standIns_.Put<Probe>(BagMain).On(1, &Probe::Ping).On(2, &Probe::Ping);
  UIHolder& view = OpenPanel(BagMain, "Lockers");
  const auto shown = [&](std::string_view name) { return view.Object().FindInTree(name)->ActiveSelf(); };
  const auto enabled = [&](std::string_view name) {
    return view.Object().FindInTree(name)->GetComponent<UIButton>()->IsEnable();
  };

  for (int twice = 0; twice < 2; ++twice) {
    EXPECT_TRUE(view.SetLocker(1, true));
    EXPECT_TRUE(shown("Cover") && !shown("Hint") && !enabled("Btn_Go"));
  }
  for (int twice = 0; twice < 2; ++twice) {
    EXPECT_TRUE(view.SetLocker(1, false));
    EXPECT_TRUE(!shown("Cover") && shown("Hint") && enabled("Btn_Go"));
  }
  for (const auto& [maskType, padlock, clock] : {std::tuple{0, true, false}, {1, false, true}, {2, false, false}}) {
    EXPECT_TRUE(view.SetLockerTyp(1, maskType));
    EXPECT_EQ(shown("Padlock"), padlock) << maskType;
    EXPECT_EQ(shown("Clock"), clock) << maskType;
  }
  EXPECT_TRUE(view.SetShow(1, false));
  EXPECT_FALSE(shown("Btn_Go"));

  // One without a text or masks locks all the same.
  EXPECT_TRUE(view.SetLocker(2, true) && view.SetLockerTyp(2, 1));
  EXPECT_TRUE(shown("Shade") && !enabled("Btn_Bare"));
  EXPECT_FALSE(view.SetLocker(3, true));
}

// A cover too low to stack its padlock over its condition sets the two side by side; one with no condition keeps
// its padlock where its template put it.
TEST_F(Hub, ALowLockerMovesItsPadlockAsideOnlyForAConditionLine) {
  gui::AddLibrary(R"(<Library><Template name="LowLockers"><Box panel="BagMain">
      <Box slot="1" size="200 60"><Button name="Btn_A" event="1" text="Go"/>
        <Box name="CoverA" hidden="true"><Box name="PadlockA" size="30" anchor="top"/><Text name="Condition" text="Level 9"/></Box>
        <Add type="UILocker" con="CoverA" locked-obj="Btn_A" typ_locker="PadlockA"/></Box>
      <Box slot="2" size="200 60"><Button name="Btn_B" event="2" text="Go"/>
        <Box name="CoverB" hidden="true"><Box name="PadlockB" size="30" anchor="top"/></Box>
        <Add type="UILocker" con="CoverB" locked-obj="Btn_B" typ_locker="PadlockB"/></Box>
      </Box></Template></Library>)");
  standIns_.Put<Probe>(BagMain).On(1, &Probe::Ping).On(2, &Probe::Ping);
  UIHolder& view = OpenPanel(BagMain, "LowLockers");
  const auto place = [&](std::string_view name) {
    const gui::RectTransform& rect = *gui::RectTransform::Of(*view.Object().FindInTree(name));
    return std::pair{rect.AnchorMin(), rect.AnchoredPosition()};
  };
  const auto before = place("PadlockB");
  ASSERT_TRUE(view.SetLocker(1, true) && view.SetLocker(2, true));
  EXPECT_EQ(place("PadlockA"), std::pair(Vec2(0, 0.5f), Vec2(6, 0)));
  EXPECT_EQ(place("PadlockB"), before);
}

TEST(UINotify, RemembersTheLastEventAndRefusesASecondPlainRegistration) {
  Probe probe;
  UINotifyMgr::Register(&probe, &Probe::Note, kA);
  UINotifyMgr::Register(&probe, &Probe::Note, kB);
  UINotifyMgr::Remove(&probe, &Probe::Note);
  UINotifyMgr::Register(&probe, &Probe::Ping, kC);
  const ExpectedError refused("should't register to another notify: C");
  UINotifyMgr::Register(&probe, &Probe::Ping, kC);
  UINotifyMgr::Broadcast(kA, 1);
  UINotifyMgr::Broadcast(kB, 2);
  UINotifyMgr::Broadcast(kC);
  EXPECT_THAT(probe.calls, ElementsAre("1", "ping"));
}

TEST(UINotify, WarnsOfAnUnknownListenerOnlyWhereItsSignatureIsInUse) {
  std::vector<std::string> warnings;
  const int observer = AddLogObserver([&](LogSeverity severity, std::string_view text) {
    if (severity == LogSeverity::Warning) warnings.emplace_back(text);
  });
  Probe probe;
  UINotifyMgr::Remove(&probe, &Probe::Weigh);
  EXPECT_THAT(warnings, testing::IsEmpty());

  UINotifyMgr::Register(&probe, &Probe::Weigh, kScale);
  UINotifyMgr::Remove(&probe, &Probe::Weigh);
  EXPECT_THAT(warnings, testing::IsEmpty());
  UINotifyMgr::Remove(&probe, &Probe::Weigh);
  UINotifyMgr::Remove(&probe, &Probe::Ping);
  RemoveLogObserver(observer);
  EXPECT_THAT(warnings, testing::Each(testing::HasSubstr("event listener has been removed [func]")));
  EXPECT_EQ(warnings.size(), 2);
}

}  // namespace
}  // namespace tavu
