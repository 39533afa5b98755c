// The interface's own test panels: Test, which fills every kind of slot and logs its widgets' events, its fold list's
// rows Test_ItemFold, and Test_3DModel, a model preview; with the components UITestAnims and Entry_Test3DModel.
#include <algorithm>
#include <map>

#include "engine/animation/clip.h"
#include "engine/core/reflect.h"
#include "engine/gui/events.h"
#include "game/player/items/item.h"
#include "game/rules/common/amount_text.h"
#include "game/rules/common/colors.h"
#include "tools/automation/automation_manager.h"
#include "tools/automation/ui/automation_panels.h"
#include "tools/automation/ui/ui_test_panels.h"
#include "tools/events.h"
#include "ui/framework/panel.h"
#include "ui/framework/ui_preview.h"
#include "ui/modules/guide/module_guide.h"
#include "ui/modules/preview/model_camera.h"
#include "ui/modules/preview/model_config.h"
#include "ui/widgets/ui_anim_player.h"

namespace tavu {
namespace {

constexpr std::string_view kTesmaran = "====== tesmaran ===> ";
constexpr std::string_view kHexLine = " ====== tesmaran ===> to hex color: ";
/// Whatever id the preview is given, it shows this model.
constexpr int kShownModel = 1242;

using enum UIStateType;

/// The platform's own text form of a colour.
std::string ColorText(Color color) {
  return fmt::format("RGBA({:.3f}, {:.3f}, {:.3f}, {:.3f})", color.r, color.g, color.b, color.a);
}

// Every row is a copy of the same item, so Items(2) gives two rows named "asda" with the id 4;
// only the count differs between lists.
std::vector<TestItem> Items(int count) { return std::vector<TestItem>(count, TestItem{"asda", 4}); }

// OnStart fills the slots with fixed sample values. After that the test button moves the progress
// bar, and the refresh event fills the fold list again.
class UIBinderTest final : public ClosableBinder {
 public:
  enum Slot {
    Txt_Name = 1,
    Txt_Desc = 2,
    Img_Icon = 3,
    Lst_Numbers = 4,
    Proc_Process = 5,
    Sld_Value = 6,
    Lst_Items = 8,
    Lst_Items2 = 9,
    Lst_Small = 10,
    Lst_Focus = 11,
    Lst_Fold = 12,
  };
  enum Event {
    CheckTest = 1,
    Slider_Test = 2,
    Group_Test = 3,
    TestGuide1_Test = 4,
    Close_Test = 5,
    RefreshFoldLst_Test = 6
  };

  // The bar's own state, which OnStart doesn't touch when it draws its first sample.
  float _processCur = 0;
  float _processMax = 100;

  void set_icon(const std::string& icon) const { onUpdateImg(Img_Icon, icon); }
  void set_name(const std::string& name) const { onUpdateTxt(Txt_Name, name); }
  void set_desc(const std::string& desc) const { onUpdateTxt(Txt_Desc, desc); }
  void set_list(const std::vector<int>& values) { onUpdateLst(Lst_Numbers, values); }
  float _process() const { return _processCur; }
  // The value is stored before it is drawn, because the next press of the test button counts on
  // from it.
  void set_process(float value) {
    _processCur = value;
    onUpdateProgress(Proc_Process, _processCur, _processMax);
  }

  void OnStart() override {
    // Drawn directly and not through set_process: the bar shows 0.3 of 0.5, or 60 percent, while
    // _processCur stays 0.
    onUpdateProgress(Proc_Process, 0.3f, 0.5f);
    const Color sea{0.3529412f, 0.6392157f, 0.7372549f, 1};
    onUpdateColor(Img_Icon, sea);
    onUpdateColor(Txt_Name, UIFeatureCommon::GetQualityColor(ItemQualityType::Blue));
    // The same colour is logged in both text forms, so that they can be compared.
    LogInfo(std::string(kHexLine) + ColorText(sea));
    LogInfo(std::string(kHexLine) + UIFeatureCommon::RGBToHexColor(sea));
    set_list({1, 2, 3, 4, 5, 6});
    onUpdateSlider(Sld_Value, 0.8f);
    // The references are made empty, so these lists get four rows and two rows that hold no item.
    onUpdateLst(Lst_Items, std::vector<Ref<Item>>(4));
    onUpdateLst(Lst_Items2, std::vector<Ref<Item>>(2));
    LogInfo(std::string(kTesmaran) + UIFeatureCommon::GetAmountStyle(146560065));

    std::vector<TestItem> sorted = {{"asda", 4}, {"asd", 1}, {"dsa", 3}, {"qe", 5}, {"rew", 10}};
    // Sorted by id from high to low, so the log reads 10, 5, 4, 3, 1. Being stable, the sort would
    // keep rows with equal ids in the order they were written.
    std::ranges::stable_sort(sorted, std::greater<>(), &TestItem::id);
    for (const TestItem& item : sorted) LogInfo(std::string(kTesmaran) + ToText(item.id));

    onUpdateLst(Lst_Small, Items(2));
    onUpdateLst(Lst_Focus, Items(8));
    // Past the end on purpose: the list is to cope.
    onUpdateLstFocus(Lst_Focus, 10);
    onUpdateLst(Lst_Fold, Items(8));

    // Erasing a key that isn't there is allowed and removes nothing, so the table keeps its one
    // entry.
    std::map<std::string, int> table{{"aaaa", 2}};
    table.erase("dsadsa");
  }

  // Sends eight new rows equal to those of OnStart, so a refresh shows whether the list takes the
  // same content again.
  void RefreshFoldLst() { onUpdateLst(Lst_Fold, Items(8)); }
  void OnTestButton() { set_process(_processCur - 10); }

  void Module_Bubble_Complete(bool hasSpeak) const { LogError("Module_Bubble_Complete: " + ToText(hasSpeak)); }
  void Module_Cutscene_Complete() const { LogError("Module_Cutscene_Complete"); }
  void SwapActorsSequence(int idxA, int idxB) const {
    LogWarning(" ====== TavuUI-UN ===> SwapActorsSequence 0: " + ToText(idxA));
    LogWarning(" ====== TavuUI-UN ===> SwapActorsSequence 1: " + ToText(idxB));
  }
};

// The button reports several kinds of press. The start and end of a long press are only logged, a
// normal click goes on to the dialog, and the rest are ignored.
void OnCheckTest(const UIEventArgs& args) {
  switch (args.kind) {
    case Btn_EvtTyp::LongPress_MouseDown:
      return LogError("====== tesmaran ===> enter long press state!");
    case Btn_EvtTyp::LongPress_MouseUp:
      return LogError("====== tesmaran ===> exit long press state!");
    case Btn_EvtTyp::NormalClick:
      break;
    default:
      return;
  }
  LogError("Test button event!");
  // This is a free function, so it finds the panel that sent the event by its id. If that panel is
  // no longer found, the bar is left alone and the dialog still opens.
  if (const Ref<UIBinderTest> test = UIHub::GetBinder<UIBinderTest>(args.insID)) test->OnTestButton();
  UIHub::LoadCheckDialogUI(
      "Dialog", "This is a check dialog ui!",
      {{UIEnum_CheckDlgBtnType::Confirm, "Confirm11"}, {UIEnum_CheckDlgBtnType::Cancel, "Cancel22"}},
      [](UIEnum_CheckDlgBtnType pressed) {
        if (pressed == UIEnum_CheckDlgBtnType::Cancel) LogError("close panel with confirm operation___________");
        if (pressed == UIEnum_CheckDlgBtnType::Confirm) LogError("close panel with confirm operation!!!!!");
      });
}

/// A tab group sends the selected tab and the panel, and the other tab when tabs are swapped.
void OnGroupTest(const UIEventArgs& args) {
  // The order is fixed: 0 is the selected tab, 1 the panel and 2 the other tab if there is one.
  // Tab 3 of panel 70 gives 3, 70, and a swap with tab 1 gives 3, 70, 1.
  std::vector<int> elements = {args.index, args.insID};
  if (args.otherIndex != kNoId) elements.push_back(args.otherIndex);
  // A position past the end logs nothing, so callers needn't check whether the other tab was sent.
  const auto line = [&](std::string_view label, std::size_t at) {
    if (at < elements.size()) LogWarning(std::string(label) + ToText(elements[at]));
  };
  LogWarning(" ====== TavuUI-UN ===> Group_Test: " + ToText(elements.size()));
  line(" ====== TavuUI-UN ===> Group_Test 0: ", 1);
  if (elements.size() == 3) {
    line(" ====== TavuUI-UN ===> Idx: ", 0);
    line(" ====== TavuUI-UN ===> Action Type: ", 2);
  } else {
    line(" ====== TavuUI-UN ===> Idx 1: ", 0);
    line(" ====== TavuUI-UN ===> Idx 2: ", 2);
  }
}

void OnTestGuide(const UIEventArgs& args) {
  // There may be no guide at this moment; the event is logged either way.
  if (const Handle<Module_Guide> guide = Module_Guide::Instance()) guide->GoNext("Test", "4");
  LogWarning(" ====== TavuUI-UN ===> Guide_Test1: " + ToText(args.insID));
}

/// A row of the test lists: a `TestItem`, or a number.
class UIBinderTest_ItemFold final : public UIBinder {
 public:
  enum Slot { Txt_Name = 1, Txt_Id = 2 };

  using UIBinder::OnStart;
  // The row is given its data untyped and tries the two kinds in turn. A value of any other type
  // leaves its texts as they were.
  void OnStart(const AnyValue& info) override {
    if (const Ref<TestItem> item = info.Object<TestItem>()) {
      onUpdateTxt(Txt_Name, item->name);
      // Not every layout of the row has the id text, so it is looked for first. An item with the
      // id 4 shows "No. 4".
      if (GetObj(Txt_Id)) onUpdateTxt(Txt_Id, "No. " + ToText(item->id));
    } else if (info.Is<int>()) {
      onUpdateTxt(Txt_Name, info.As<int>());
    }
  }
};

// Shows the model as soon as it starts and keeps the camera that films it. Clicks and drags go to
// that camera and do nothing while there is none.
class UIBinderTest_3DModel final : public ClosableBinder {
 public:
  enum Slot { RImg_Model = 1 };
  enum Event { OnClickModel4HeroDev = 1, Close_Test_3DModel = 2 };

  Handle<ModelUICamera_New> mCam;
  int _id = 0;

  void OnStart() override { set_id(0); }
  void OnEnd() override {}

  // Showing a model gives back its camera, which is kept only if it is a ModelUICamera_New, the
  // type that the click and the drag need. The old camera is compared with the new one before it
  // is released, since releasing it first could release the very camera just handed back.
  void set_bundleID(int model) {
    const Handle<IModelCamera> view = updateRImg(RImg_Model, model);
    auto* const camera = view ? dynamic_cast<ModelUICamera_New*>(view.Get()) : nullptr;
    // The view keeps one camera for each model, so the same model again comes back on the camera it has.
    if (mCam && mCam.Get() != camera) mCam->Release();
    // Assigned even when null, so that a released camera isn't used by a later click or drag.
    mCam = camera;
  }
  int id() const { return _id; }
  // The id is kept for id() alone and has no part in choosing the model.
  void set_id(int value) {
    _id = value;
    set_bundleID(kShownModel);
  }

  void OnClickModel() const {
    if (mCam) mCam->DoAnimation(ClipType2::Clip_Show, 0);
  }
  void OnDragModel(float rot) const {
    if (mCam) mCam->DoRotate(rot);
  }
};

}  // namespace

TAVU_REFLECT(UITestAnims, Component, anims);

// Acts only when the runner's state changes, with IsPlaying as the state last seen. If the runner
// is idle, playing, playing and idle over four updates, the clip is played in the second and
// stopped in the fourth.
void UITestAnims::Update() {
  const bool playing = AutomationManager::Instance().isPlaying();
  if (!IsPlaying && playing) {
    IsPlaying = true;
    // An empty list passes null, because front() on an empty vector is undefined.
    UIAnimPlayer::Play(&Object(), anims.empty() ? nullptr : anims.front());
  }
  // Past this line the clip was started earlier and the runner has since stopped. An update that
  // has just started the clip also leaves here, since the runner is still playing.
  if (!IsPlaying || playing) return;
  IsPlaying = false;
  UIAnimPlayer::Stop(&Object(), anims.empty() ? nullptr : anims.front());
}

TAVU_REFLECT(Entry_Test3DModel, Component);

void Entry_Test3DModel::OnStarted() { UIHub::LoadUI(UIPanelType::Test_3DModel); }

void RegisterUITestPanels(UIHandler& handlers) {
  RegisterTypes<UITestAnims, Entry_Test3DModel>();
  // Free functions are given the event's arguments and find the panel themselves if they need it,
  // while a member function such as RefreshFoldLst is called on the panel.
  handlers.Panel<UIBinderTest>(UIPanelType::Test)
      .OnClose(UIBinderTest::Close_Test)
      .On(UIBinderTest::CheckTest, OnCheckTest)
      .On(UIBinderTest::Slider_Test,
          [](float value) { LogWarning(" ====== TavuUI-UN ===> Slider_Test: " + ToText(value)); })
      .On(UIBinderTest::Group_Test, OnGroupTest)
      .On(UIBinderTest::TestGuide1_Test, OnTestGuide)
      .On(UIBinderTest::RefreshFoldLst_Test, &UIBinderTest::RefreshFoldLst);
  handlers.Panel<UIBinderTest_ItemFold>(UIPanelType::Test_ItemFold);
  using Model = UIBinderTest_3DModel;
  // The drag comes from a game event and not from a widget of the panel. Its horizontal part is
  // negated, so a drag of 12 turns the model by -12.
  handlers.Panel<Model>(UIPanelType::Test_3DModel)
      .OnClose(Model::Close_Test_3DModel)
      .On(Model::OnClickModel4HeroDev, &Model::OnClickModel)
      .Listen(Events::Test3DModelDrag,
              [](Model& panel, const gui::PointerEvent& event) { panel.OnDragModel(-event.delta.x); });
}

}  // namespace tavu
