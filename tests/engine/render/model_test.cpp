#include "engine/render/model.h"

#include "engine/assets/assets.h"
#include "engine/core/text.h"
#include "engine/device/codecs.h"
#include "engine/engine.h"
#include "engine/render/bitmap.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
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

TEST(Bitmaps, AMalformedImageNamesItsFile) {
  for (const char* bytes : {"", "plain text", "\x89PNG\r\n\x1a\n cut short", "<svg"}) {
    EXPECT_THAT([&] { DecodeBitmap(bytes, "art/bad.png"); },
                ThrowsMessage<std::runtime_error>(HasSubstr("art/bad.png")));
  }
}

}  // namespace
}  // namespace tavu
