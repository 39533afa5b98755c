/*
 * Checks how rectangles, the screen scaler and the canvas's geometry follow from what a test sets
 * up. Layout is read straight from the rectangles, often with no frame in between, while drawing
 * is judged by the draw list that Geometry() returns: its batches, vertices, clip and grey state.
 * Where a change has to pass through a frame first, the test steps frames before it looks.
 */
#include "engine/gui/canvas_geometry.h"
#include "engine/gui/image.h"
#include "engine/gui/text.h"
#include "engine/platform/screen.h"
#include "tests/engine/gui/gui_fixture.h"

namespace tavu::gui {
namespace {

using CanvasTest = GuiTest;

// Each three indices form a triangle whose area is half the cross product of two of its sides. The
// absolute value makes the winding irrelevant, but overlapping triangles would count twice.
float AreaOf(const GraphicMesh& mesh) {
  float area = 0;
  for (std::size_t i = 0; i < mesh.Indices().size(); i += 3) {
    const auto corner = [&](std::size_t n) { return mesh.Vertices()[mesh.Indices()[i + n]].position; };
    const Vec2 a = corner(1) - corner(0), b = corner(2) - corner(0);
    area += std::abs(a.x * b.y - a.y * b.x) / 2;
  }
  return area;
}

TEST_F(CanvasTest, RectanglesReadBackAtOnceAndMapToTheWorld) {
  const Handle<RectTransform> outer = CreateRect("Outer", &canvas_->Object(), {200, 100});
  const Handle<RectTransform> inner = CreateRect("Inner", &outer->Object());
  inner->Stretch();
  inner->SetOffsets({10, 10}, {-10, -10});
  // The offsets take 10 from each side, so 200 x 100 leaves 180 x 80. The size is read without
  // stepping a frame, and again after the outer rectangle changes: 740 - 20 = 720 and 380 - 20 =
  // 360.
  EXPECT_EQ(inner->Size(), Vec2(180, 80));
  outer->SetSizeDelta({740, 380});
  EXPECT_EQ(inner->Size(), Vec2(720, 360));
  const auto corners = inner->WorldCorners();
  // The corners run from bottom left to top left to top right. 720 canvas units span 2 world units
  // here, so 360 units of height span 1, around the origin.
  EXPECT_LT(Distance(corners[0], Vec3(-1, -0.5f, 0)), 1e-4);
  EXPECT_LT(Distance(corners[1], Vec3(-1, 0.5f, 0)), 1e-4);
  EXPECT_LT(Distance(corners[2], Vec3(1, 0.5f, 0)), 1e-4);

  inner->SetAnchors({0, 1}, {0, 1});
  inner->GetTransform().SetLocalPosition({0, 0, 0});
  // A local position of zero is the middle of the outer rectangle. Measured from the new anchor at
  // its top left corner, that is 740 / 2 = 370 to the right and 380 / 2 = 190 down, with y
  // pointing up.
  EXPECT_EQ(inner->AnchoredPosition(), Vec2(370, -190));
}

TEST_F(CanvasTest, TheScalerFollowsTheScreen) {
  screen::SetResolution(1080, 2400);
  StepFrames();
  // The default mode keeps the height of 1280: the scale is 2400 / 1280 = 1.875, and 1080 / 1.875
  // = 576. Expand keeps the width of 720 instead: the scale is 1.5, and the height grows to 2400 /
  // 1.5 = 1600.
  EXPECT_EQ(canvas_->GetRect().Size(), Vec2(576, 1280));
  canvas_->GetComponent<CanvasScaler>()->screen_match_mode = ScreenMatchMode::Expand;
  StepFrames();
  EXPECT_EQ(canvas_->GetRect().Size(), Vec2(720, 1600));
  EXPECT_LT(Distance(canvas_->GetRect().LocalToScreen({360, 800}), Vec2(1080, 2400)), 0.01);
}

TEST_F(CanvasTest, GeometryIsRebuiltOnlyAfterAChange) {
  Instantiate(FindTemplate("UI_ThemeGallery"), &canvas_->Object());
  // Two frames and an explicit Geometry() call give a needless second rebuild every chance to show
  // up in the difference. Each expectation below therefore measures only what changed since the
  // previous call.
  const auto rebuilds = [&] {
    const int before = canvas_->RebuildCount();
    StepFrames(2);
    canvas_->Geometry();
    return canvas_->RebuildCount() - before;
  };
  EXPECT_EQ(rebuilds(), 1);
  EXPECT_EQ(rebuilds(), 0);
  // Setting the text it already has must not mark the canvas as changed.
  Find<Text>("Title")->SetText(Find<Text>("Title")->GetText());
  EXPECT_EQ(rebuilds(), 0);
  Find<Text>("Title")->SetText("Changed");
  EXPECT_EQ(rebuilds(), 1);
  Find("Btn_Go")->SetWidth(100);
  EXPECT_EQ(rebuilds(), 1);
  Find("Btn_Go")->Object().SetActive(false);
  EXPECT_EQ(rebuilds(), 1);
}

TEST_F(CanvasTest, ImagesAndLabelsShareADrawCall) {
  const auto cell = BuildTemplate(R"(<Box bg="card" size="90"><Icon sprite="show_coin"/><Text text="x12 勇"/></Box>)");
  for (int i = 0; i < 100; ++i) Instantiate(cell, &canvas_->Object());
  // One batch for a hundred cells means that background, icon and letters, the Chinese one
  // included, need no change of texture or state between them.
  EXPECT_EQ(canvas_->Geometry().List().Batches().size(), 1);
}

TEST_F(CanvasTest, GroupsFadeAndMasksClipAlsoThroughANestedCanvas) {
  Show(R"(<Box alpha="0.5" size="100" clip="true"><Box name="Nested" with="Canvas" alpha="0.5">
            <Image color="red"/><Image color="red" y="500"/>
          </Box></Box>)");
  // The nested canvas collects its own graphics, so the outer list stays empty. The clip and the
  // alpha of the outer box still reach it: 0.5 * 0.5 = 0.25. The image at y 500 lies outside the
  // clip and is dropped, leaving one quad of 4 vertices, and a clip 100 wide around the middle
  // ends at 50.
  EXPECT_TRUE(canvas_->Geometry().List().Vertices().empty());
  const DrawList& list = Find<Canvas>("Nested")->Geometry().List();
  ASSERT_EQ(list.Vertices().size(), 4);
  EXPECT_EQ(list.Vertices()[0].color, (Color{1, 0, 0, 0.25f}));
  EXPECT_NEAR(list.Batches()[0].state.clip->max.x, 50, 0.01);
}

TEST_F(CanvasTest, AGreyImageSparesItsCircleUnlessItsGroupGreysItAll) {
  const Handle<SceneObject> shown =
      Show(R"(<Box with="CanvasGroup"><Image name="Map" color="red" size="200 100" x="50"/></Box>)");
  const Handle<Image> image = Find<Image>("Map");
  image->SetGrey(true);
  // The centre is given as a fraction of the image: x is 50 - 100 + 0.25 * 200 = 0, and y is the
  // top edge at 50. The last two numbers expected below, 100 and 50, match 0.5 of the width and of
  // the height.
  image->SetGreyExceptCircle({0.25f, 1}, 0.5f);
  StepFrames();
  const auto kept = [&] { return canvas_->Geometry().List().Batches().at(0).state.kept_hues; };
  // The circle's centre is a quarter along the image's top edge; the image stands 50 right of the middle.
  EXPECT_LT(glm::length(kept() - Vec4(0, 50, 100, 50)), 0.01f)
      << kept().x << " " << kept().y << " " << kept().z << " " << kept().w;
  // Grey from the group overrides the image's exception: the kept circle becomes zero while the
  // batch stays grey.
  shown->GetComponent<CanvasGroup>()->SetGrey(true);
  StepFrames();
  EXPECT_EQ(kept(), Vec4(0));
  EXPECT_TRUE(canvas_->Geometry().List().Batches().at(0).state.grey);
}

TEST_F(CanvasTest, AFilledImageCoversItsPart) {
  Show(R"(<Box><Image name="Fill" sprite="card" size="200 100"/></Box>)");
  const Handle<Image> image = Find<Image>("Fill");
  for (const FillMethod method : EnumValues<FillMethod>()) {
    for (const float amount : {0.0f, 0.25f, 0.875f, 1.5f}) {
      image->SetFillMethod(method);
      image->SetFillAmount(amount);
      // Comparing areas gives one expectation for every fill method, whatever shape it cuts. Of
      // 200 * 100 = 20000, an amount of 0.25 leaves 5000 and 0.875 leaves 17500, while 1.5 counts
      // as 1.
      EXPECT_NEAR(AreaOf(image->CurrentMesh()), 20000 * Clamp01(amount), 1) << EnumName(method) << " " << amount;
    }
  }
}

}  // namespace
}  // namespace tavu::gui
