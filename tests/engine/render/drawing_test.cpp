/*
 * Renders small scenes offscreen and checks single pixels, so most tests judge the finished
 * picture. The fixture holds one orthographic camera and one overlay draw list, which its
 * constructor hooks into the collection of draw lists. Tests add meshes or overlay quads and then
 * call Shows, which captures a new picture per call, so a change made between two checks is seen
 * by the second. The last two tests capture nothing and check projection and visibility directly.
 */
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace tavu {
namespace {

constexpr int kSide = 64;
constexpr Color kRed{1, 0, 0};
constexpr Color kGreen{0, 1, 0};
constexpr Color kBlue{0, 0, 1};

/// A 64-pixel screen whose camera looks along +z at the square from (-1, -1) to (1, 1).
class Drawing : public testing::Test, public Tracked {
 protected:
  Drawing() {
    screen::SetDeviceSize(kSide, kSide);
    // The list is submitted again at every collection, so quads that a test puts in once also show
    // in its later pictures.
    DrawListQueue::OnCollect().Add(this, [this](DrawListQueue& queue) { queue.Submit(overlay, {}); });
  }

  static Handle<Camera> AddCamera() {
    const auto added = SceneObject::Create()->AddComponent<Camera>();
    added->orthographic = true;
    added->orthographic_size = 1;
    return added;
  }

  static Handle<MeshRenderer> Add(std::string_view mesh, Vec3 position, Color color) {
    const auto renderer = SceneObject::Create()->AddComponent<MeshRenderer>();
    renderer->GetTransform().SetPosition(position);
    renderer->mesh = BuiltInMesh(mesh);
    renderer->material = {.color = color, .lit = false};
    return renderer;
  }

  void CoverScreen(const DrawState& state, Color color = {}) {
    // Screen points start at the bottom left, while v = 0 is the top of a texture, so v runs
    // against y: (0, 0) has v = 1 and (0, 64) has v = 0.
    const DrawVertex corners[] = {{{0, 0, 0}, {0, 1}, color},
                                  {{0, kSide, 0}, {0, 0}, color},
                                  {{kSide, kSide, 0}, {1, 0}, color},
                                  {{kSide, 0, 0}, {1, 1}, color}};
    overlay.Add(state, corners, std::array<uint32_t, 6>{0, 1, 2, 0, 2, 3});
  }

  static Color ColorAt(int x, int y) {
    const Bitmap picture = FrameRenderer::Offscreen().Capture();
    // Bitmap rows run from the top and y counts from the bottom: y = 48 reads row 64 - 1 - 48 =
    // 15.
    const uint8_t* pixel = picture.Pixel(x, kSide - 1 - y);
    return Color::FromBytes(pixel[0], pixel[1], pixel[2], pixel[3]);
  }

  static testing::AssertionResult Shows(int x, int y, Color expected) {
    const Color seen = ColorAt(x, y);
    const Vec4 difference(seen.r - expected.r, seen.g - expected.g, seen.b - expected.b, seen.a - 1);
    // Alpha has to be 1, whatever alpha `expected` carries. One step of a byte is about 0.004, so
    // a half stored as 127 or 128 passes.
    if (glm::length(difference) < 0.02f) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "saw " << seen.r << " " << seen.g << " " << seen.b << " " << seen.a;
  }

  Handle<Camera> camera = AddCamera();
  DrawList overlay;
};

TEST_F(Drawing, SolidsHideByDepthAndTransparentThingsBlendOverThem) {
  Add("quad", {0.5f, 0.5f, 3}, kRed);
  Add("quad", {0.5f, 0.5f, 4}, kGreen);
  EXPECT_TRUE(Shows(48, 48, kRed));
  EXPECT_TRUE(Shows(48, 16, Color::Black()));
  EXPECT_TRUE(Shows(16, 48, Color::Black()));

  // One layer of half blue over red gives (0.5, 0, 0.5). If the cube's back face were drawn too,
  // it would be (0.25, 0, 0.75). Additive blending keeps the red whole and adds 0.5 of blue.
  const auto veil = Add("cube", {0.5f, 0.5f, 2}, kBlue.WithAlpha(0.5f));
  EXPECT_TRUE(Shows(48, 48, {0.5f, 0, 0.5f}));
  veil->material.blend = Blend::Additive;
  EXPECT_TRUE(Shows(48, 48, {1, 0, 0.5f}));
}

TEST_F(Drawing, OnlyFrontFacesShowEvenWhenMirrored) {
  const auto quad = Add("quad", {0, 0, 3}, kRed);
  // A negative scale reverses the winding on screen, so culling has to allow for it or the front
  // would vanish here. The half turn then shows the real back.
  quad->GetTransform().SetLocalScale({-1, 1, 1});
  EXPECT_TRUE(Shows(32, 32, kRed));
  quad->GetTransform().SetLocalEulerAngles({0, 180, 0});
  EXPECT_TRUE(Shows(32, 32, Color::Black()));
}

TEST_F(Drawing, LightFogAndFlashColourAMesh) {
  RenderSettings& settings = RenderSettings::Current();
  settings.ambient_equator = Color::Black();
  const auto quad = Add("quad", {0, 0, 5}, Color::White());
  quad->material.lit = true;
  const auto sun = SceneObject::Create()->AddComponent<Light>();
  sun->color = kRed;
  EXPECT_GT(ColorAt(32, 32).r, 0.5f);
  sun->GetTransform().SetForward(-kForward);
  EXPECT_TRUE(Shows(32, 32, Color::Black()));

  quad->material.emissive = kGreen;
  // Assigning the whole struct puts the members not named back to their defaults, so the black
  // ambient is given again. The quad at depth 5 lies (5 - 4) / (8 - 4) = 0.25 into the fog: 0.75
  // of its green glow and 0.25 of blue.
  settings = {.ambient_equator = Color::Black(), .fog = true, .fog_color = kBlue, .fog_start = 4, .fog_end = 8};
  EXPECT_TRUE(Shows(32, 32, {0, 0.75f, 0.25f}));
}

TEST_F(Drawing, ARenderTextureShowsUprightInTheSamePicture) {
  const auto preview = AddCamera();
  preview->layers.bits = Layers::Mask(9);
  preview->background = {1, 1, 1, 0};
  preview->target_texture = MakeRef<RenderTexture>(32, 32);
  // The main camera leaves out layer 9, so the red quad can reach the screen only through the
  // texture. Upside down, it would show at (48, 16). The preview's background has alpha 0 and lets
  // the blue through.
  camera->layers.bits = Layers::Mask(0);
  camera->background = kBlue;
  Add("quad", {0.5f, 0.5f, 3}, kRed)->Object().SetLayer(9);
  CoverScreen({.texture = preview->target_texture});

  EXPECT_TRUE(Shows(48, 48, kRed));
  EXPECT_TRUE(Shows(48, 16, kBlue));
  preview->SetEnabled(false);
  preview->target_texture->Release();
  EXPECT_TRUE(Shows(48, 48, kBlue));
}

TEST_F(Drawing, ACameraOverTheUiDrawsAfterTheScreenCanvasesWhateverItsDepth) {
  const auto coins = AddCamera();
  coins->depth = 1;
  // Clearing depth alone keeps the colours below, so (16, 16) stays green at the end. Depth 1 is
  // not enough to get above the canvases; over_ui is.
  coins->clear = CameraClear::Depth;
  coins->layers.bits = Layers::Mask(9);
  camera->layers.bits = Layers::Mask(0);
  Add("quad", {0.5f, 0.5f, 3}, kRed)->Object().SetLayer(9);
  CoverScreen({}, kGreen);
  EXPECT_TRUE(Shows(48, 48, kGreen));

  coins->over_ui = true;
  EXPECT_TRUE(Shows(48, 48, kRed));
  EXPECT_TRUE(Shows(16, 16, kGreen));
}

TEST_F(Drawing, DrawListsBatchClipGreyAndFollowTheirTextures) {
  const auto texture = MakeRef<Texture>(1, 2);
  CoverScreen({.texture = texture});
  CoverScreen({.texture = texture});
  // The two textured quads share a state and make one draw call; the clip and grey of this one
  // need a second. Pure green turns to its luminance, 0.587.
  CoverScreen({.clip = Rect{{0, 0}, {20, 20}}, .grey = true}, kGreen);
  EXPECT_TRUE(Shows(10, 10, {0.587f, 0.587f, 0.587f}));
  EXPECT_TRUE(Shows(10, 60, Color::Black()));
  EXPECT_EQ(FrameRenderer::Offscreen().DrawCalls(), 2);

  Bitmap red(1, 1);
  red.bytes = {255, 0, 0, 255};
  // The pasted texel is the upper of the two, so the top turns red and (40, 4) does not. The
  // overlay is not filled again: the list shows the texture's present content.
  texture->Paste(red, 0, 0);
  EXPECT_TRUE(Shows(10, 60, kRed));
  EXPECT_TRUE(Shows(40, 4, Color::Black()));
}

TEST_F(Drawing, GreySparesAnEllipse) {
  // The ellipse has its centre at (32, 32) and radii 10 and 20. (32, 50) is 18 up and inside, (46,
  // 32) is 14 across and outside, so swapped radii would fail both checks.
  CoverScreen({.grey = true, .kept_hues = {32, 32, 10, 20}}, kGreen);
  EXPECT_TRUE(Shows(32, 32, kGreen));
  EXPECT_TRUE(Shows(32, 50, kGreen));
  EXPECT_TRUE(Shows(46, 32, {0.587f, 0.587f, 0.587f}));
  EXPECT_TRUE(Shows(4, 4, {0.587f, 0.587f, 0.587f}));
}

TEST_F(Drawing, ScreenPointsAgreeWithThePictureInAnOffsetViewport) {
  camera->orthographic = false;
  // The viewport starts a quarter of the way up and runs past the top of the screen, so a
  // conversion that forgot its offset would miss the sphere.
  camera->viewport = {{0, 0.25f}, {1, 1.25f}};
  camera->GetTransform().SetPosition({3, 8, -6});
  camera->GetTransform().LookAt({0, 0, 0});
  const Vec3 spot{2, 0, 3};
  Add("sphere", spot, kRed);

  const Vec3 point = camera->WorldToScreenPoint(spot);
  EXPECT_TRUE(Shows(point.x, point.y, kRed));
  EXPECT_LT(Distance(camera->ScreenToWorldPoint(point), spot), 0.001f);
  const Ray ray = camera->ScreenPointToRay(point);
  EXPECT_LT(Distance(ray.PointAt(Distance(ray.origin, spot)), spot), 0.001f);
}

// On a screen narrower than its narrowest, a view sees as far across as there, in its picture as in its screen points;
// on a wider one it keeps its vertical view.
TEST_F(Drawing, AViewThatKeepsItsSidesSeesAsFarAcrossOnANarrowerScreen) {
  camera->orthographic = false;
  camera->narrowest_aspect = 0.5f;
  const Vec3 spot{1, 0.5f, 5};
  const auto across = [&] { return camera->WorldToViewportPoint(spot); };
  const auto drawn = [&] {
    const Vec4 clip = camera->ProjectionMatrix() * camera->ViewMatrix() * Vec4(spot, 1);
    return (Vec2(clip) / clip.w + 1.0f) / 2.0f;
  };
  screen::SetDeviceSize(32, 64);
  const Vec3 made_for = across();
  // The aspect falls from 0.5 to 0.25, below the narrowest. To see as far across, the view has to
  // open twice as far vertically, so x stays and y moves towards the centre. Without the limit, x
  // moves outwards instead.
  screen::SetDeviceSize(16, 64);
  EXPECT_NEAR(across().x, made_for.x, 1e-4f);
  EXPECT_LT(std::abs(across().y - 0.5f), std::abs(made_for.y - 0.5f));
  EXPECT_LT(Distance(drawn(), Vec2(across())), 1e-4f);
  camera->narrowest_aspect = 0;
  EXPECT_GT(across().x, made_for.x + 0.1f);

  screen::SetDeviceSize(kSide, kSide);
  const Vec3 vertical = across();
  camera->narrowest_aspect = 0.5f;
  EXPECT_EQ(across(), vertical);
}

TEST_F(Drawing, VisibilityFollowsFrustumMaskAndLayerDistance) {
  camera->orthographic = false;
  camera->field_of_view = 90;
  camera->layers.bits = Layers::Mask(0) | Layers::Mask(8);
  camera->layer_cull_distances[8] = 25;
  // At 90 degrees on a square screen the view reaches as far sideways as it is deep. A cube at x =
  // 10.5 and z = 10 still has its inner side in view, one at 12 has not. Layer 8 ends at 25, and
  // layer 9 is not in the mask.
  const struct {
    Vec3 position;
    int layer;
    bool visible;
  } cases[] = {{{0, 0, 30}, 0, true},  {{0, 0, 30}, 8, false},    {{0, 0, 20}, 8, true},  {{0, 0, 20}, 9, false},
               {{0, 0, -5}, 0, false}, {{10.5f, 0, 10}, 0, true}, {{12, 0, 10}, 0, false}};
  for (const auto& [position, layer, visible] : cases) {
    const auto cube = Add("cube", position, kRed);
    cube->Object().SetLayer(layer);
    EXPECT_EQ(cube->IsVisible(), visible) << position.x << " " << position.z << " on " << layer;
  }
}

}  // namespace
}  // namespace tavu
