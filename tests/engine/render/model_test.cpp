/*
 * Builds glTF models as text, loads them through LoadModel and checks the prefab that comes out:
 * its mirrored geometry, skin, clips, materials, warnings and errors. Triangle gives one fixed
 * model, which the fault test spoils by replacing pieces of its text. OutsideModel gathers binary
 * data into views and accessors whose numbers the tests write into their own JSON, and Text closes
 * the file, so it has to come last. Drawing tests instantiate a model with ShowFlat and then read
 * pixels with Shows. Warnings listens to the log and has to exist before the load that it
 * observes.
 */
#include "engine/render/model.h"

#include "engine/animation/animation_files.h"
#include "engine/animation/animator.h"
#include "engine/animation/pose.h"
#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/device/codecs.h"
#include "engine/engine.h"
#include "engine/platform/screen.h"
#include "engine/render/bitmap.h"
#include "engine/render/camera.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/prefab.h"
#include "tests/support/engine/frames.h"

namespace tavu {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::ThrowsMessage;

/// One red triangle that faces +z, with no normals, two metres along the file's x.
std::string Triangle() {
  // Nine floats make the 36 bytes that the JSON states twice. The fault test searches this text
  // for exact pieces such as "count":3, so a change of spacing or order here can leave its cases
  // with nothing to replace.
  const float corners[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  return R"({"asset":{"version":"2.0"},"scenes":[{"nodes":[0]}],
    "nodes":[{"name":"Sail","mesh":0,"translation":[2,0,0]}],
    "meshes":[{"primitives":[{"attributes":{"POSITION":0},"material":0}]}],
    "materials":[{"pbrMetallicRoughness":{"baseColorFactor":[1,0,0,1]}}],
    "accessors":[{"bufferView":0,"componentType":5126,"type":"VEC3","count":3}],
    "bufferViews":[{"buffer":0,"byteLength":36}],
    "buffers":[{"byteLength":36,"uri":"data:application/octet-stream;base64,)" +
         codecs::Base64Encode({reinterpret_cast<const char*>(corners), sizeof corners}) + R"("}]})";
}

// Messages are expected to name Boat.gltf, which comes from the path given here.
Ref<Prefab> Load(std::string text) { return LoadModel({"models/Boat.gltf", "Boat", std::move(text)}); }

/// A model as another tool would write it: `Text` adds the accessors and the one buffer that they were given.
class OutsideModel {
 public:
  template <class T>
  int Accessor(const std::vector<T>& values, std::string_view type) {
    // The count in the file is in elements, not numbers: nine floats of type VEC3 are 9 / 3 = 3.
    // The length of `values` has to be a multiple of the components.
    const int components = type == "SCALAR" ? 1 : type == "VEC2" ? 2 : type == "VEC3" ? 3 : 4;
    return Raw(fmt::format(R"({{"bufferView":{},"componentType":{},"type":"{}","count":{}}})", View(Bytes(values)),
                           ComponentType<T>(), type, values.size() / components));
  }
  /// Of `count` elements, a base (or zeros, for `base` -1) with `values` put in at `indices`.
  template <class Index>
  int Sparse(int base, size_t count, std::string_view type, const std::vector<Index>& indices,
             const std::vector<float>& values) {
    // `base` is the number of a view, as View returns it, not of an accessor. The two View calls
    // are arguments of one call and may run in either order; that does no harm, since each number
    // lands in its own place in the text.
    return Raw(fmt::format(R"({{{}"componentType":5126,"type":"{}","count":{},"sparse":{{"count":{},)"
                           R"("indices":{{"bufferView":{},"componentType":{}}},"values":{{"bufferView":{}}}}}}})",
                           base < 0 ? "" : fmt::format(R"("bufferView":{},)", base), type, count, indices.size(),
                           View(Bytes(indices)), ComponentType<Index>(), View(Bytes(values))));
  }
  // Accessors are numbered in the order in which they are added, and the result is the number that
  // attributes, samplers and indices in the JSON refer to.
  int Raw(std::string accessor) {
    accessors_.push_back(std::move(accessor));
    return static_cast<int>(accessors_.size()) - 1;
  }
  int View(std::string_view bytes) {
    // Rounds the start up to a multiple of 4, since floats and shorts have to be aligned in the
    // file: after 6 bytes the next view starts at 8. The padding is zeros and belongs to no view,
    // as byteLength is the unpadded size.
    bytes_.resize((bytes_.size() + 3) / 4 * 4);
    views_.push_back(fmt::format(R"({{"buffer":0,"byteOffset":{},"byteLength":{}}})", bytes_.size(), bytes.size()));
    bytes_ += bytes;
    return static_cast<int>(views_.size()) - 1;
  }
  // The result points into `values`, which therefore has to outlive it. View copies the bytes, so
  // a temporary vector is fine within one call.
  template <class T>
  static std::string_view Bytes(const std::vector<T>& values) {
    return {reinterpret_cast<const char*>(values.data()), values.size() * sizeof(T)};
  }
  template <class T>
  static int ComponentType() {
    // Whatever is neither float nor uint8_t is labelled as unsigned short, so uint16_t is the only
    // other type to use here.
    return std::is_same_v<T, float> ? 5126 : std::is_same_v<T, uint8_t> ? 5121 : 5123;
  }
  // `members` is put between two commas, so it must not be empty or end in a comma. The scene
  // names node 0 as its only root, so the nodes in `members` have to hang from that one. Views and
  // accessors added after this call are not in the text.
  std::string Text(std::string_view members) const {
    return fmt::format(
        R"({{"asset":{{"version":"2.0"}},"scenes":[{{"nodes":[0]}}],{},"accessors":[{}],"bufferViews":[{}],)"
        R"("buffers":[{{"byteLength":{},"uri":"data:application/octet-stream;base64,{}"}}]}})",
        members, Join(accessors_, ","), Join(views_, ","), bytes_.size(), codecs::Base64Encode(bytes_));
  }

 private:
  std::vector<std::string> accessors_;
  std::vector<std::string> views_;
  std::string bytes_;
};

/// The warnings logged while it lives.
class Warnings {
 public:
  // The observer keeps a pointer to this object and writes to lines_, which is declared before id_
  // so that it exists when the observer is added. The destructor removes the observer before
  // lines_ goes.
  Warnings()
      : id_(AddLogObserver([this](LogSeverity severity, std::string_view line) {
          if (severity == LogSeverity::Warning) lines_.emplace_back(line);
        })) {}
  ~Warnings() { RemoveLogObserver(id_); }
  std::string Text() const { return Join(lines_, "\n"); }

 private:
  std::vector<std::string> lines_;
  int id_;
};

TEST(Models, AreMirroredIntoOurSpaceWithTheirFacesOutwards) {
  const Ref<Prefab> prefab = Load(Triangle());
  const auto sail = Instantiate(prefab->Root())->FindChild("Sail");
  // Mirroring negates x: the node moves from 2 to -2 and the corner from 1 to -1. That alone would
  // turn the face inside out, so the order of the corners is reversed as well. The second of three
  // corners stays in the middle, which is why at(1) is still the file's corner 1.
  EXPECT_EQ(sail->GetTransform().Position(), Vec3(-2, 0, 0));
  const MeshVertex& vertex = sail->GetComponent<MeshRenderer>()->mesh->vertices.at(1);
  EXPECT_EQ(vertex.position, Vec3(-1, 0, 0));
  // The file has no normals, so this one is worked out from the corners, and it points along +z as
  // in the file.
  EXPECT_EQ(vertex.normal, kForward);
  // The material's base colour arrives in the vertices.
  EXPECT_GT(vertex.color.r, 0.99f);
  EXPECT_EQ(vertex.color.g, 0);
}

TEST(Models, FaultsNameTheFileAndTheEntry) {
  RegisterEngine();
  // Each case swaps one piece of the triangle's text. Four elements need 48 bytes of a 36-byte
  // view; two corners are no whole triangle; a view that starts at 8 ends at 44, past the buffer.
  // Node 0 as its own child is both root and child. The extra "extras" key takes up the old data,
  // so that the JSON stays valid and the path is what fails, whereas taking out "scenes" leaves a
  // value with no key.
  const struct {
    const char *from, *to, *error;
  } cases[] = {
      {R"("count":3)", R"("count":4)", "accessor 0 runs past"},
      {R"("count":3)", R"("count":2)", "mesh 0 is not a list of triangles"},
      {R"("buffer":0,)", R"("buffer":0,"byteOffset":8,)", "accessor 0 runs past"},
      {R"("POSITION":0)", R"("POSITION":7)", "no accessor 7"},
      {R"("mesh":0)", R"("mesh":3)", "no mesh 3"},
      {R"("mesh":0)", R"("mesh":0,"skin":0)", "no skin 0"},
      {R"("mesh":0)", R"("children":[0])", "node 0 has more than one parent"},
      {R"("material":0)", R"("material":0,"indices":9)", "accessor"},
      {R"("uri":")", R"("uri":"/etc/passwd","extras":")", "/etc/passwd"},
      {R"("scenes")", "", "parse error"},
      {R"("asset":{"version":"2.0"})",
       R"("asset":{"version":"2.0"},"extensionsUsed":["KHR_draco_mesh_compression"],)"
       R"("extensionsRequired":["KHR_draco_mesh_compression"])",
       "requires KHR_draco_mesh_compression, which the engine doesn't support"},
  };
  for (const auto& [from, to, error] : cases) {
    const std::string text = Replace(Triangle(), from, to);
    EXPECT_THAT([&] { Load(text); }, ThrowsMessage<ContentError>(AllOf(HasSubstr("Boat.gltf"), HasSubstr(error))));
  }
  // A binary model cut off in the middle has to end in the same kind of error and not in a read
  // past the end.
  const std::string whole = Assets::Read("Warrior", "*.glb")->bytes;
  EXPECT_THROW(Load(whole.substr(0, whole.size() / 2)), ContentError);
}

TEST(Models, ASkinFollowsItsOwnBonesUntilItIsRebound) {
  RegisterEngine();
  const auto warrior = Instantiate(LoadTemplate("models/Warrior"));
  const auto mage = Instantiate(LoadTemplate("models/Mage"));
  EXPECT_GT(warrior->GetComponent<IClipSource>()->Clips().Find("Run")->length, 0);
  warrior->GetTransform().SetPosition({5, 0, 0});
  mage->GetTransform().SetPosition({-7, 0, 0});

  const auto camera = SceneObject::Create()->AddComponent<Camera>();
  const auto skin = warrior->GetComponentInChildren<SkinnedMeshRenderer>();
  // Column 3 of a joint matrix is its translation. The figures stand in the pose they were bound
  // in, so it equals the place of the figure whose bones are followed: 5 for the warrior, -7 for
  // the mage.
  EXPECT_NEAR(skin->GeometryFor(*camera).joints[0][3].x, 5, 0.001f);
  skin->RebindBones(*mage);
  EXPECT_NEAR(skin->GeometryFor(*camera).joints[0][3].x, -7, 0.001f);
  // With the borrowed bones gone, the skin has to return to its own instead of following dead
  // ones.
  mage->DestroyNow();
  EXPECT_NEAR(skin->GeometryFor(*camera).joints[0][3].x, 5, 0.001f);
}

TEST(Models, AnOutsideSkinIsNormalisedKeepsItsJointNamesAndEveryClip) {
  RegisterEngine();
  OutsideModel model;
  const int positions = model.Accessor<float>({0, 0, 0, 1, 0, 0, 0, 1, 0}, "VEC3");
  const int normals = model.Accessor<float>({0, 0, 1, 0, 0, 1, 0, 0, 1}, "VEC3");
  // These numbers count within the skin's list of joints, not among the nodes: the list is nodes 2
  // to 6, so joint 0 is the second node called Head. The second vertex uses five joints, spread
  // over two sets.
  const int joints0 = model.Accessor<uint16_t>({0, 1, 0, 0, 0, 1, 2, 3, 0, 0, 0, 0}, "VEC4");
  const int weights0 = model.Accessor<float>({0.1f, 0.05f, 0, 0, 0.5f, 0.5f, 0.5f, 0.1f, 0, 0, 0, 0}, "VEC4");
  const int joints1 = model.Accessor<uint16_t>({0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0}, "VEC4");
  const int weights1 = model.Accessor<float>({0, 0, 0, 0, 0.4f, 0, 0, 0, 0, 0, 0, 0}, "VEC4");
  const int times = model.Accessor<float>({0, 1}, "SCALAR");
  const int turns = model.Accessor<float>({0, 0, 0, 1, 0, 0.7071f, 0, 0.7071f}, "VEC4");
  const int moves = model.Accessor<float>({0, 0, 0, 0, 1, 0}, "VEC3");
  // An animation of one channel. An empty name leaves out the "name" member altogether, so the
  // loader has to make up a name.
  const auto animation = [&](std::string_view name, int node, std::string_view path, int output) {
    return fmt::format(
        R"({{{}"channels":[{{"sampler":0,"target":{{"node":{},"path":"{}"}}}}],"samplers":[{{"input":{},"output":{}}}]}})",
        name.empty() ? "" : fmt::format(R"("name":"{}",)", name), node, path, times, output);
  };
  // The mesh node and the first joint are both called Head, and the mesh comes first. Clips find
  // their nodes by name, so the joint has to be the one that keeps it.
  const std::string text = model.Text(fmt::format(
      R"("nodes":[{{"name":"Root","children":[1,2,3,4,5,6]}},{{"name":"Head","mesh":0,"skin":0}},{{"name":"Head"}},)"
      R"({{"name":"J1"}},{{"name":"J2"}},{{"name":"J3"}},{{"name":"J4"}}],"skins":[{{"joints":[2,3,4,5,6]}}],)"
      R"("meshes":[{{"primitives":[{{"attributes":{{"POSITION":{},"NORMAL":{},"JOINTS_0":{},"WEIGHTS_0":{},)"
      R"("JOINTS_1":{},"WEIGHTS_1":{}}}}}]}}],"animations":[{},{},{},{},{}])",
      positions, normals, joints0, weights0, joints1, weights1, animation("", 3, "rotation", turns),
      animation("", 4, "rotation", turns), animation("Walk", 5, "translation", moves),
      animation("Walk", 6, "translation", moves), animation("Smile", 1, "weights", times)));

  const Warnings warnings;
  const auto figure = Instantiate(Load(text)->Root());
  const auto head = figure->FindInTree("Head");
  ASSERT_TRUE(head);
  EXPECT_FALSE(head->GetComponent<MeshRenderer>()) << "the mesh took the joint's name";
  const auto skin = figure->GetComponentInChildren<SkinnedMeshRenderer>();
  ASSERT_TRUE(skin);
  EXPECT_EQ(skin->bones.front(), head);

  const std::vector<MeshVertex>& vertices = skin->mesh->vertices;
  ASSERT_EQ(vertices.size(), 3u);
  // The weights 0.1 and 0.05 add up to 0.15 and become 2/3 and 1/3. Of the five on the second
  // vertex the four strongest stay, 0.5 three times and 0.4, divided by their sum 1.9; joint 3
  // with 0.1 drops out. A vertex without weights hangs wholly on joint 0. With normals in the
  // file, the vertices keep the file's order.
  const struct {
    std::array<uint8_t, 4> joints;
    std::array<float, 4> weights;
  } expected[] = {
      {{0, 1, 0, 0}, {2 / 3.0f, 1 / 3.0f, 0, 0}},
      {{0, 1, 2, 4}, {0.5f / 1.9f, 0.5f / 1.9f, 0.5f / 1.9f, 0.4f / 1.9f}},
      {{0, 0, 0, 0}, {1, 0, 0, 0}},
  };
  for (size_t i = 0; i < vertices.size(); ++i) {
    EXPECT_EQ(vertices[i].joints, expected[i].joints) << "vertex " << i;
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(vertices[i].weights[k], expected[i].weights[k], 1e-5f) << "vertex " << i;
  }

  std::vector<std::string> names;
  for (const Ref<AnimationClip>& clip : figure->GetComponent<IClipSource>()->Clips().clips) names.push_back(clip->name);
  // Made-up names carry the number of the animation. The second Walk gets a suffix instead of
  // replacing the first. Smile holds nothing but a morph channel, so no clip is left of it.
  EXPECT_THAT(names, testing::ElementsAre("Animation0", "Animation1", "Walk", "Walk#1"));
  EXPECT_THAT(warnings.Text(), AllOf(HasSubstr("Boat.gltf: animation 0 has no name and is the clip 'Animation0'"),
                                     HasSubstr("animation 3 shares its name and is the clip 'Walk#1'"),
                                     HasSubstr("clip 'Smile': 1 morph-target channels are left out"),
                                     HasSubstr("clip 'Smile' moves no node and is left out")));
}

TEST(Models, MaterialFeaturesThatAreLeftOutAreNamedAndABadImageCostsOnlyItsTexture) {
  RegisterEngine();
  OutsideModel model;
  const int picture = model.View(R"(<svg xmlns="http://www.w3.org/2000/svg" width="2" height="2"><rect width="2" )"
                                 R"(height="2" fill="red"/></svg>)");
  const int broken = model.View("not an image at all");
  const int positions = model.Accessor<float>({0, 0, 0, 1, 0, 0, 0, 1, 0}, "VEC3");
  std::string meshes;
  // Mesh, material and texture share one number, so each of the four nodes tests one case: a good
  // image, a broken one, a webp and a missing file.
  for (int material = 0; material < 4; ++material) {
    meshes += fmt::format(R"({}{{"primitives":[{{"attributes":{{"POSITION":{}}},"material":{}}}]}})",
                          material ? "," : "", positions, material);
  }
  const std::string text = model.Text(fmt::format(
      R"("extensionsUsed":["EXT_texture_webp"],)"
      R"("nodes":[{{"name":"Root","children":[1,2,3,4]}},{{"name":"Water","mesh":0}},{{"name":"Leaves","mesh":1}},)"
      R"({{"name":"Photo","mesh":2}},{{"name":"Poster","mesh":3}}],"meshes":[{}],)"
      R"("images":[{{"bufferView":{},"mimeType":"image/svg+xml"}},{{"bufferView":{},"mimeType":"image/png"}},{{"uri":"textures/missing.png"}}],)"
      R"("samplers":[{{"wrapS":33071,"wrapT":33071}}],)"
      R"("textures":[{{"source":0,"sampler":0}},{{"source":1}},{{"extensions":{{"EXT_texture_webp":{{"source":0}}}}}},{{"source":2}}],)"
      R"("materials":[{{"pbrMetallicRoughness":{{"baseColorTexture":{{"index":0}}}},"emissiveFactor":[1,1,1],)"
      R"("emissiveTexture":{{"index":0}}}},{{"alphaMode":"MASK","alphaCutoff":0.3,)"
      R"("pbrMetallicRoughness":{{"baseColorTexture":{{"index":1}}}}}},)"
      R"({{"pbrMetallicRoughness":{{"baseColorTexture":{{"index":2}}}}}},)"
      R"({{"pbrMetallicRoughness":{{"baseColorTexture":{{"index":3}}}}}}])",
      meshes, picture, broken));

  const Warnings warnings;
  const auto root = Instantiate(Load(text)->Root());
  const Material& water = root->FindInTree("Water")->GetComponent<MeshRenderer>()->material;
  ASSERT_TRUE(water.texture);
  // The sampler asks for clamping in both directions, so the texture must not repeat.
  EXPECT_FALSE(water.texture->repeat);
  // In glTF the emissive factor multiplies the map. With the map left out, a factor of 1 would
  // make the whole surface glow white, so the glow goes as well.
  EXPECT_EQ(water.emissive, Color::Clear());
  const Material& leaves = root->FindInTree("Leaves")->GetComponent<MeshRenderer>()->material;
  EXPECT_FALSE(leaves.texture);
  // The mask survives the loss of its image: the material stays opaque, with its cutoff of 0.3.
  EXPECT_EQ(leaves.blend, Blend::Opaque);
  EXPECT_FLOAT_EQ(leaves.alpha_cutoff, 0.3f);
  EXPECT_FALSE(root->FindInTree("Photo")->GetComponent<MeshRenderer>()->material.texture);
  EXPECT_FALSE(root->FindInTree("Poster")->GetComponent<MeshRenderer>()->material.texture);
  EXPECT_THAT(warnings.Text(), AllOf(HasSubstr("Boat.gltf: material 0: emissive maps are not supported"),
                                     HasSubstr("Boat.gltf: texture 1 is left out: "),
                                     HasSubstr("Boat.gltf: texture 2 is left out: webp images are not supported"),
                                     HasSubstr("Boat.gltf: Failed to load external 'uri' for image[2]"),
                                     HasSubstr("Boat.gltf: texture 3 is left out: ")));
}

constexpr int kSide = 64;
constexpr Color kRed{1, 0, 0};
constexpr Color kGreen{0, 1, 0};
constexpr Color kBlue{0, 0, 1};

/// The model's first texture, clamped, of the image in view `picture`.
std::string ClampedTexture(int picture) {
  // The text ends in a comma, because ShowFlat puts it in front of further members.
  return fmt::format(R"("samplers":[{{"wrapS":33071,"wrapT":33071}}],"textures":[{{"source":0,"sampler":0}}],)"
                     R"("images":[{{"bufferView":{},"mimeType":"image/svg+xml"}}],)",
                     picture);
}

/// Instantiates one primitive with an unlit, two-sided material of those members.
void ShowFlat(const OutsideModel& model, std::string_view attributes, int indices, int picture,
              std::string_view material) {
  // Being unlit and two-sided, the primitive shows the plain colours of its texture, whatever the
  // lights and the winding. `material` follows another member, so it holds bare members without a
  // comma in front. The instance stays in the scene for Shows to draw.
  Instantiate(Load(model.Text(fmt::format(
                       R"({}"extensionsUsed":["KHR_materials_unlit"],"nodes":[{{"mesh":0}}],)"
                       R"("meshes":[{{"primitives":[{{"attributes":{{{}}},"indices":{},"material":0}}]}}],)"
                       R"("materials":[{{"doubleSided":true,"extensions":{{"KHR_materials_unlit":{{}}}},{}}}])",
                       ClampedTexture(picture), attributes, indices, material)))
                  ->Root());
}

/// The pixel at (x, y) from the bottom left of a 64-pixel picture that looks along +z from the origin at the square
/// from (-1, -1) to (1, 1).
testing::AssertionResult Shows(int x, int y, Color expected) {
  screen::SetDeviceSize(kSide, kSide);
  const auto camera = SceneObject::Create()->AddComponent<Camera>();
  camera->orthographic = true;
  camera->orthographic_size = 1;
  const Bitmap picture = FrameRenderer::Offscreen().Capture();
  // The camera goes at once, so that the next call does not draw with two.
  camera->Object().DestroyNow();
  const uint8_t* pixel = picture.Pixel(x, kSide - 1 - y);
  const Color seen = Color::FromBytes(pixel[0], pixel[1], pixel[2], pixel[3]);
  const Vec4 difference(seen.r - expected.r, seen.g - expected.g, seen.b - expected.b, seen.a - 1);
  if (glm::length(difference) < 0.02f) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "saw " << seen.r << " " << seen.g << " " << seen.b << " " << seen.a;
}

TEST(Models, ABaseColourTextureIsDrawnThroughTheCoordinatesThatItNames) {
  RegisterEngine();
  OutsideModel model;
  const int picture = model.View(R"(<svg xmlns="http://www.w3.org/2000/svg" width="2" height="2">)"
                                 R"(<rect width="1" height="2" fill="red"/><rect x="1" width="1" height="2" )"
                                 R"(fill="#00ff00"/></svg>)");
  // A square across the view at z = 3. The file's +x is our -x, on the left.
  const int positions = model.Accessor<float>({1, -1, 3, -1, -1, 3, -1, 1, 3, 1, 1, 3}, "VEC3");
  // This first set points at the green half everywhere, so red on the left can come only from the
  // second set. There u runs from 0 on our left to 1 on our right, and pixel 8 reads about 0.13,
  // in the red half.
  const int green = model.Accessor<float>({0.9f, 0.5f, 0.9f, 0.5f, 0.9f, 0.5f, 0.9f, 0.5f}, "VEC2");
  const int across = model.Accessor<float>({0, 0.5f, 1, 0.5f, 1, 0.5f, 0, 0.5f}, "VEC2");
  const int corners = model.Accessor<uint16_t>({0, 1, 2, 0, 2, 3}, "SCALAR");
  ShowFlat(model, fmt::format(R"("POSITION":{},"TEXCOORD_0":{},"TEXCOORD_1":{})", positions, green, across), corners,
           picture, R"("pbrMetallicRoughness":{"baseColorTexture":{"index":0,"texCoord":1}})");
  EXPECT_TRUE(Shows(8, 32, kRed));
  EXPECT_TRUE(Shows(56, 32, kGreen));
}

TEST(Models, AnAlphaMaskCutsOutWhatIsBelowItsCutoffAndHidesWhatIsBehindTheRest) {
  RegisterEngine();
  OutsideModel model;
  // Faint red on the left half, then green, then blue.
  const int picture = model.View(R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="2">)"
                                 R"(<rect width="4" height="2" fill="red" fill-opacity="0.2"/>)"
                                 R"(<rect x="4" width="2" height="2" fill="#00ff00"/>)"
                                 R"(<rect x="6" width="2" height="2" fill="blue"/></svg>)");
  // One mesh of two squares: a blue one at z = 4, and after it in the file one at z = 2 that is faint red on the left
  // and green on the right. Blended without depth, the far one would be drawn over the near one.
  const int positions =
      model.Accessor<float>({1, -1, 4, -1, -1, 4, -1, 1, 4, 1, 1, 4, 1, -1, 2, -1, -1, 2, -1, 1, 2, 1, 1, 2}, "VEC3");
  // The far square reads u = 0.9 throughout, which is blue. The near one runs from 0 to 0.7: pixel
  // 8 reads about 0.09, the faint red, and pixel 56 about 0.62, the green.
  const int uvs = model.Accessor<float>(
      {0.9f, 0.5f, 0.9f, 0.5f, 0.9f, 0.5f, 0.9f, 0.5f, 0, 0.5f, 0.7f, 0.5f, 0.7f, 0.5f, 0, 0.5f}, "VEC2");
  const int corners = model.Accessor<uint16_t>({0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}, "SCALAR");
  // No alphaCutoff is given, so glTF's default of 0.5 holds. The faint red with 0.2 is cut out and
  // must not write depth either, or the blue square behind it would be missing.
  ShowFlat(model, fmt::format(R"("POSITION":{},"TEXCOORD_0":{})", positions, uvs), corners, picture,
           R"("alphaMode":"MASK","pbrMetallicRoughness":{"baseColorTexture":{"index":0}})");
  EXPECT_TRUE(Shows(8, 32, kBlue));
  EXPECT_TRUE(Shows(56, 32, kGreen));
}

TEST(Models, ACubicSplineFollowsItsTangents) {
  RegisterEngine();
  OutsideModel model;
  const int times = model.Accessor<float>({0, 1}, "SCALAR");
  // Each key: the incoming tangent, the value, the outgoing tangent.
  const int moves = model.Accessor<float>({0, 0, 0, 0, 0, 0, 4, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "VEC3");
  // Quaternions are stored x, y, z, w. The first key's value is the identity and the second's a
  // quarter turn about y; the tangents are zero.
  const int turns = model.Accessor<float>(
      {0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.7071068f, 0, 0.7071068f, 0, 0, 0, 0}, "VEC4");
  const auto figure = Instantiate(
      Load(model.Text(fmt::format(
               R"("nodes":[{{"name":"Root","children":[1]}},{{"name":"Bob"}}],"animations":[{{"name":"Bob",)"
               R"("channels":[{{"sampler":0,"target":{{"node":1,"path":"translation"}}}},)"
               R"({{"sampler":1,"target":{{"node":1,"path":"rotation"}}}}],)"
               R"("samplers":[{{"input":{},"output":{},"interpolation":"CUBICSPLINE"}},)"
               R"({{"input":{},"output":{},"interpolation":"CUBICSPLINE"}}]}}])",
               times, moves, times, turns)))
          ->Root());
  const Ref<AnimationClip> clip = figure->GetComponent<IClipSource>()->Clips().Find("Bob");
  ASSERT_TRUE(clip);
  const Transform& bob = figure->FindInTree("Bob")->GetTransform();
  const Quat quarter_turn = glm::angleAxis(glm::radians(-90.0f), kUp);  // Mirrored, a turn the other way.
  // With t the time, the outgoing tangent weighs t^3 - 2t^2 + t, which at 0.25 is 0.015625 - 0.125
  // + 0.25 = 0.140625. The turn goes as 3t^2 - 2t^3, at 0.25 that is 0.1875 - 0.03125 = 0.15625.
  // Straight lines between the keys would give no movement at all and a quarter of the turn.
  const struct {
    float time, rise;
    float turned;  // Of the quarter turn: with flat tangents, a smooth step.
  } cases[] = {{0.25f, 0.140625f, 0.15625f}, {0.5f, 0.125f, 0.5f}, {1, 0, 1}};
  for (const auto& [time, rise, turned] : cases) {
    Pose pose;
    pose.Mix(*figure, clip, time);
    pose.Apply();
    // The outgoing tangent of the first key, (4, 8, 0) a second, scaled by the Hermite basis.
    EXPECT_LT(Distance(bob.LocalPosition(), Vec3(-4, 8, 0) * rise), 1e-5f) << time;
    // A spline of quaternions is blended component by component and then normalised, so the
    // expected value is built the same way and not with a slerp.
    const Quat expected = glm::normalize(glm::lerp(Quat(1, 0, 0, 0), quarter_turn, turned));
    // A quaternion and its negative are the same rotation, hence the absolute value.
    EXPECT_NEAR(std::abs(glm::dot(bob.LocalRotation(), expected)), 1, 1e-5f) << time;
  }
}

TEST(Models, SparseValuesAreLaidOverTheirBaseOrOverZeros) {
  RegisterEngine();
  // `index` says which corner is replaced by (0, 3, 0). With 2 the last corner moves up from (0,
  // 1, 0); 3 is one past the count and has to be refused.
  const auto text = [](uint8_t index) {
    OutsideModel model;
    const std::vector<float> corners{0, 0, 0, 1, 0, 0, 0, 1, 0};
    const int positions =
        model.Sparse<uint8_t>(model.View(OutsideModel::Bytes(corners)), 3, "VEC3", {index}, {0, 3, 0});
    // There is no base here, so corner 1, which the indices 0 and 2 pass over, stays at four
    // zeros. The shorts used as indices cover a second index type beside the bytes above.
    const int colors = model.Sparse<uint16_t>(-1, 3, "VEC4", {0, 2}, {1, 1, 1, 1, 0, 0, 1, 1});
    return model.Text(
        fmt::format(R"("nodes":[{{"name":"Sail","mesh":0}}],"meshes":[{{"primitives":[{{"attributes":{{"POSITION":{},)"
                    R"("COLOR_0":{}}}}}]}}])",
                    positions, colors));
  };
  const auto sail = Instantiate(Load(text(2))->Root())->FindChild("Sail");
  const std::vector<MeshVertex>& vertices = sail->GetComponent<MeshRenderer>()->mesh->vertices;
  ASSERT_EQ(vertices.size(), 3u);
  // Without normals each corner has a vertex of its own, in the mirrored order.
  const struct {
    Vec3 position;
    Vec4 color;
  } expected[] = {{{0, 3, 0}, {0, 0, 1, 1}}, {{-1, 0, 0}, Vec4(0)}, {{0, 0, 0}, Vec4(1)}};
  for (size_t i = 0; i < vertices.size(); ++i) {
    EXPECT_EQ(vertices[i].position, expected[i].position) << "vertex " << i;
    const Color color = vertices[i].color;
    EXPECT_LT(glm::distance(Vec4(color.r, color.g, color.b, color.a), expected[i].color), 1e-4f) << "vertex " << i;
  }

  EXPECT_THAT([&] { Load(text(3)); },
              ThrowsMessage<ContentError>(HasSubstr("Boat.gltf: accessor 0 has a sparse index past its count")));
}

TEST(Models, AWarningIsSaidOnceAModelAndAMissingClipNamesItsFile) {
  RegisterEngine();
  OutsideModel model;
  const int picture = model.View(R"(<svg xmlns="http://www.w3.org/2000/svg" width="1" height="1"/>)");
  const int positions = model.Accessor<float>({0, 0, 0, 1, 0, 0, 0, 1, 0}, "VEC3");
  const int times = model.Accessor<float>({0, 1}, "SCALAR");
  const int moves = model.Accessor<float>({0, 0, 0, 0, 1, 0}, "VEC3");
  // The mesh holds this primitive twice, so its morph target and its material each come up twice
  // in one load, yet each may be reported once.
  const std::string primitive =
      fmt::format(R"({{"attributes":{{"POSITION":{0}}},"targets":[{{"POSITION":{0}}}],"material":0}})", positions);
  const std::string text = model.Text(fmt::format(
      R"({}"nodes":[{{"name":"Body","mesh":0}}],)"
      R"("meshes":[{{"primitives":[{},{}]}}],)"
      R"("materials":[{{"pbrMetallicRoughness":{{"baseColorTexture":{{"index":0,"texCoord":2}}}}}}],)"
      R"("animations":[{{"name":"Walk","channels":[{{"sampler":0,"target":{{"node":0,"path":"translation"}}}}],)"
      R"("samplers":[{{"input":{},"output":{}}}]}}])",
      ClampedTexture(picture), primitive, primitive, times, moves));

  const Warnings warnings;
  const auto body = Instantiate(Load(text)->Root());
  // Counts lines, not matches, and reads the log afresh at each call, so it also sees what is
  // logged after the load.
  const auto count = [&](std::string_view part) {
    return std::ranges::count(Split(warnings.Text(), '\n'), true,
                              [&](const std::string& line) { return Contains(line, part); });
  };
  EXPECT_EQ(count("mesh 0: morph targets are not supported"), 1);
  EXPECT_EQ(count("material 0: texture coordinate set 2 is not supported"), 1);

  // As in an actor, whose animated object is "Model" in every body.
  body->SetName("Model");
  body->AddComponent<Animator>()->SetGraph(
      ReadStateGraph({"", "", R"(<Graph><State name="Run" clip="Run"/></Graph>)"}));
  // The model has only the clip Walk. Two frames give the animator a second chance to complain,
  // and the count must still be 1.
  StepFrames(2);
  EXPECT_EQ(count("models/Boat.gltf: the state Run plays the clip Run, which it lacks"), 1);
}

TEST(Bitmaps, AMalformedImageNamesItsFile) {
  // Four ways to fail: no bytes, no known format, a PNG signature without a picture behind it, and
  // an SVG that breaks off in its first tag.
  for (const char* bytes : {"", "plain text", "\x89PNG\r\n\x1a\n cut short", "<svg"}) {
    EXPECT_THAT([&] { DecodeBitmap(bytes, "art/bad.png"); },
                ThrowsMessage<std::runtime_error>(HasSubstr("art/bad.png")));
  }
}

}  // namespace
}  // namespace tavu
