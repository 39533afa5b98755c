#include "engine/core/reflect.h"
#include "engine/gui/image.h"
#include "engine/gui/template.h"
#include "engine/render/texture.h"
#include "tests/support/engine/expected_error.h"
#include "tests/support/engine/frames.h"
#include "tests/support/ui/running_ui.h"
#include "tests/support/ui/untemplated_types.h"
#include "ui/framework/ui_hooks.h"
#include "ui/framework/ui_preview.h"

namespace tavu {
namespace {

using enum UIPanelType;
using testing::ElementsAre;

std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

/// Stands for a stage and for a preview camera alike, and notes what is asked of it.
class FakeStage final : public Component, public IModelCamera {
  TAVU_REFLECTED(FakeStage);

  Handle<SceneObject> CreateModel(const AnyValue& data, Ref<RenderTexture> texture) override {
    // The size is noted as whole numbers, so the slot's 255.9 by 100.2 must reach the texture as
    // 255x100. The data has to hold an int, as the 7 passed by the test does.
    Calls().push_back(fmt::format("model {} {}x{}", data.As<int>(), texture->Width(), texture->Height()));
    // The stage's own object serves as the model, so no real model has to be loaded.
    return &Object();
  }
  Handle<SceneObject> CreateModelByID(int id, Ref<RenderTexture> /*texture*/) override {
    Calls().push_back(fmt::format("type {}", id));
    return &Object();
  }
  void Release() override {}
  void OnEnd() override { Calls().emplace_back("end"); }
  void SetActive(bool isActive) override { Calls().emplace_back(isActive ? "show" : "hide"); }
  void TriggerAnimation() override {}
  void RotateActor(float /*deltaX*/, bool /*dragging*/) override {}
  void RemoveSideObjects() override { Calls().emplace_back("no sides"); }
  Handle<SceneObject> AddSideModelByID(int /*id*/) override { return {}; }
  // Notes the name of the image's object, which ties a camera to the slot it fills: slot 1 is
  // named Portrait in the template.
  void SetHolder(Handle<gui::RawImage> image) override { Calls().push_back("shown in " + image->Object().Name()); }
};

TAVU_REFLECT(FakeStage, Component);

/// An item that shows a preview of its own.
class Portrait : public ItemBinder<int> {
  // Runs with the item's own data, so giving the item 42 notes "type 42" through a stage that
  // belongs to the item and not to the panel around it.
  void Refresh() override { onUpdateRImgByID(1, data, "FakeStage"); }
};

std::vector<std::string> TakeCalls() { return std::exchange(Calls(), {}); }

TEST(Previews, LiveAsLongAsTheirPanelAndHideWithItAndItsItems) {
  StartUi();
  RegisterTypes<FakeStage>();
  // A type that the content gives no template, so the stand-in's can't clash with a real one.
  const std::vector<UIPanelType> untemplated = UntemplatedItemTypes(1);
  ASSERT_EQ(untemplated.size(), 1u);
  const UIPanelType itemType = untemplated.front();
  // {0} is the item type's enumerator name, used where a panel or item is declared, and {1} the
  // name its template is looked up by. The three gallery slots differ on purpose: a raw image, a
  // plain box and a nested item.
  gui::AddLibrary(fmt::format(R"(<Library>
      <Template name="FakeStage"><Box><Add type="FakeStage"/></Box></Template>
      <Template name="Gallery"><Box panel="BagMain">
        <RawImage name="Portrait" slot="1" size="255.9 100.2"/><Box slot="2"/><SonItem slot="3" item="{0}"/>
      </Box></Template>
      <Template name="{1}"><Box panel="{0}" size="80"><RawImage slot="1" size="64"/></Box></Template>
    </Library>)",
                              EnumName(itemType), UntemplatedName(itemType)));
  // Each call makes a new object with its own stage, so the number of "camera" lines tells how
  // many cameras were built.
  UIHooks::Get().createModelCamera = [](int modelID) -> Handle<IModelCamera> {
    Calls().push_back(fmt::format("camera {}", modelID));
    return SceneObject::Create()->AddComponent<FakeStage>();
  };
  StandInPanels standIns;
  standIns.Put(BagMain);
  standIns.Put<Portrait>(itemType);
  const UIHolder& view = OpenPanel(BagMain, "Gallery");
  const Ref<UIBinder> gallery = view.GetBinder();

  EXPECT_TRUE(gallery->onUpdateRImgByT(1, 7, "FakeStage"));
  EXPECT_FALSE(gallery->onUpdateRImgByT(2, 7, "FakeStage"));  // No raw image there.
  const Handle<IModelCamera> camera = gallery->updateRImg(1, 5);
  // Asking again for model 5 in slot 1 gives back the same camera. The list then holds one "camera
  // 5" but two "shown in Portrait": the image is set again without a second build.
  EXPECT_EQ(gallery->updateRImg(1, 5), camera);
  {
    const ExpectedError absent("has no slot 9");
    // A missing slot logs an error, yet a camera still comes back. It notes "camera 6" with no
    // "shown in" line, and it counts as the panel's from here on.
    EXPECT_TRUE(gallery->updateRImg(9, 6));
  }
  gallery->onUpdateSonItem(3, 42);
  EXPECT_THAT(TakeCalls(), ElementsAre("model 7 255x100", "no sides", "camera 5", "shown in Portrait",
                                       "shown in Portrait", "camera 6", "type 42"));

  UIHub::HidePanel(view.insID);
  // Four stages answer: those of model 7, camera 5, camera 6 and the nested item's type 42. The
  // last shows that hiding the panel reaches its items' previews too.
  EXPECT_THAT(TakeCalls(), ElementsAre("hide", "hide", "hide", "hide"));
  UIHub::ShowPanel(view.insID);
  EXPECT_THAT(TakeCalls(), ElementsAre("show", "show", "show", "show"));

  UIHub::CloseUI(view.insID);
  StepSeconds(1);
  EXPECT_THAT(TakeCalls(), ElementsAre("end", "end", "end", "end"));
  // The reference taken earlier keeps the binder alive past its panel's closing, so its emptied
  // lists can still be read.
  EXPECT_TRUE(gallery->models3D.empty() && gallery->sonItems.empty());
}

}  // namespace
}  // namespace tavu
