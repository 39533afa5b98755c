#include "engine/render/model.h"

#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/device/codecs.h"
#include "engine/engine.h"
#include "engine/render/bitmap.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/prefab.h"

namespace tavu {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::ThrowsMessage;

/// One red triangle that faces +z, with no normals, two metres along the file's x.
std::string Triangle() {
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

Ref<Prefab> Load(std::string text) { return LoadModel({"models/Boat.gltf", "Boat", std::move(text)}); }

/// A model as another tool would write it: `Text` adds the accessors and the one buffer that they were given.
class OutsideModel {
 public:
  template <class T>
  int Accessor(const std::vector<T>& values, std::string_view type) {
    const int components = type == "SCALAR" ? 1 : type == "VEC3" ? 3 : 4;
    const int view = View({reinterpret_cast<const char*>(values.data()), values.size() * sizeof(T)});
    const int component_type = std::is_same_v<T, float> ? 5126 : 5123;
    accessors_.push_back(fmt::format(R"({{"bufferView":{},"componentType":{},"type":"{}","count":{}}})", view,
                                     component_type, type, values.size() / components));
    return static_cast<int>(accessors_.size()) - 1;
  }
  int View(std::string_view bytes) {
    bytes_.resize((bytes_.size() + 3) / 4 * 4);
    views_.push_back(fmt::format(R"({{"buffer":0,"byteOffset":{},"byteLength":{}}})", bytes_.size(), bytes.size()));
    bytes_ += bytes;
    return static_cast<int>(views_.size()) - 1;
  }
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
  EXPECT_EQ(sail->GetTransform().Position(), Vec3(-2, 0, 0));
  const MeshVertex& vertex = sail->GetComponent<MeshRenderer>()->mesh->vertices.at(1);
  EXPECT_EQ(vertex.position, Vec3(-1, 0, 0));
  EXPECT_EQ(vertex.normal, kForward);
  EXPECT_GT(vertex.color.r, 0.99f);
  EXPECT_EQ(vertex.color.g, 0);
}

TEST(Models, FaultsNameTheFileAndTheEntry) {
  RegisterEngine();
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
  EXPECT_NEAR(skin->GeometryFor(*camera).joints[0][3].x, 5, 0.001f);
  skin->RebindBones(*mage);
  EXPECT_NEAR(skin->GeometryFor(*camera).joints[0][3].x, -7, 0.001f);
  mage->DestroyNow();
  EXPECT_NEAR(skin->GeometryFor(*camera).joints[0][3].x, 5, 0.001f);
}

TEST(Models, AnOutsideSkinIsNormalisedKeepsItsJointNamesAndEveryClip) {
  RegisterEngine();
  OutsideModel model;
  const int positions = model.Accessor<float>({0, 0, 0, 1, 0, 0, 0, 1, 0}, "VEC3");
  const int normals = model.Accessor<float>({0, 0, 1, 0, 0, 1, 0, 0, 1}, "VEC3");
  const int joints0 = model.Accessor<uint16_t>({0, 1, 0, 0, 0, 1, 2, 3, 0, 0, 0, 0}, "VEC4");
  const int weights0 = model.Accessor<float>({0.1f, 0.05f, 0, 0, 0.5f, 0.5f, 0.5f, 0.1f, 0, 0, 0, 0}, "VEC4");
  const int joints1 = model.Accessor<uint16_t>({0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0}, "VEC4");
  const int weights1 = model.Accessor<float>({0, 0, 0, 0, 0.4f, 0, 0, 0, 0, 0, 0, 0}, "VEC4");
  const int times = model.Accessor<float>({0, 1}, "SCALAR");
  const int turns = model.Accessor<float>({0, 0, 0, 1, 0, 0.7071f, 0, 0.7071f}, "VEC4");
  const int moves = model.Accessor<float>({0, 0, 0, 0, 1, 0}, "VEC3");
  const auto animation = [&](std::string_view name, int node, std::string_view path, int output) {
    return fmt::format(
        R"({{{}"channels":[{{"sampler":0,"target":{{"node":{},"path":"{}"}}}}],"samplers":[{{"input":{},"output":{}}}]}})",
        name.empty() ? "" : fmt::format(R"("name":"{}",)", name), node, path, times, output);
  };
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
  EXPECT_FALSE(water.texture->repeat);
  EXPECT_EQ(water.emissive, Color::Clear());
  EXPECT_FALSE(root->FindInTree("Leaves")->GetComponent<MeshRenderer>()->material.texture);
  EXPECT_FALSE(root->FindInTree("Photo")->GetComponent<MeshRenderer>()->material.texture);
  EXPECT_FALSE(root->FindInTree("Poster")->GetComponent<MeshRenderer>()->material.texture);
  EXPECT_THAT(warnings.Text(), AllOf(HasSubstr("Boat.gltf: material 0: emissive maps are not supported"),
                                     HasSubstr("Boat.gltf: material 1: alpha masks are not supported"),
                                     HasSubstr("Boat.gltf: texture 1 is left out: "),
                                     HasSubstr("Boat.gltf: texture 2 is left out: webp images are not supported"),
                                     HasSubstr("Boat.gltf: Failed to load external 'uri' for image[2]"),
                                     HasSubstr("Boat.gltf: texture 3 is left out: ")));
}

TEST(Bitmaps, AMalformedImageNamesItsFile) {
  for (const char* bytes : {"", "plain text", "\x89PNG\r\n\x1a\n cut short", "<svg"}) {
    EXPECT_THAT([&] { DecodeBitmap(bytes, "art/bad.png"); },
                ThrowsMessage<std::runtime_error>(HasSubstr("art/bad.png")));
  }
}

}  // namespace
}  // namespace tavu
