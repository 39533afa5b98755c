/*
 * Turns a glTF file into a prefab of scene objects, renderers and animation clips. `ModelBuilder`
 * first makes an object for each node that the scene reaches, then adds renderers, then reads
 * clips, because skins and clips look up the finished objects by node index. Positions, rotations
 * and matrices pass through the `FromGltf` helpers, which mirror them into the engine's space, and
 * the triangles are turned round to match. Primitives that look alike are merged into one mesh to
 * save draw calls.
 */
#include "engine/render/model.h"

#include <algorithm>
#include <array>
#include <map>
#include <numeric>
#include <set>

#include <glm/gtc/color_space.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "engine/assets/assets.h"
#include "engine/core/reflect.h"
#include "engine/render/gltf_file.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/prefab.h"

namespace tavu {
namespace {

// Bounds the recursion in `AddNode`. Scene roots have depth 0, so depth 256 still passes and 257
// fails.
constexpr int kDeepestNode = 256;

/// The numbers that the file gives, over their defaults.
Vec4 ToVector(const std::vector<double>& numbers, Vec4 vector) {
  // A missing list leaves the defaults whole, and a short one leaves the rest: three emissive
  // numbers over {0, 0, 0, 1} keep the 1 as alpha.
  for (int i = 0; i < std::min<int>(numbers.size(), Vec4::length()); ++i) vector[i] = numbers[i];
  return vector;
}

/// The format's colours are linear; we shade the display's own values.
Color ToColor(Vec4 linear) {
  const Vec3 display = glm::convertLinearToSRGB(Vec3(linear));
  return {display.r, display.g, display.b, linear.a};
}

// Colour is left out because `ReadSurfaces` moves it into the vertices first. Tiling, scroll and
// fog are left out because `ReadMaterial` leaves them at their defaults. A field that it starts to
// fill must be compared here too, or differing primitives would be merged.
bool LookAlike(const Material& a, const Material& b) {
  return a.texture == b.texture && a.emissive == b.emissive && a.blend == b.blend && a.lit == b.lit &&
         a.two_sided == b.two_sided && a.alpha_cutoff == b.alpha_cutoff;
}

/// The primitives of a mesh that can be drawn in one call. Their base colours are moved into the vertices.
struct Surface {
  Ref<Mesh> mesh;
  Material material;
};

class ModelBuilder {
 public:
  explicit ModelBuilder(const AssetFile& file) : file_(file), data_(file_.Data()), objects_(data_.nodes.size()) {}

  // The order matters: joint names are reserved before the first node takes a name, and the whole
  // tree stands before renderers and clips refer to it.
  void Build(Handle<SceneObject> root) {
    ReserveJointNames();
    // tinygltf gives -1 when the file names no default scene, and the first scene is used then.
    for (const int node : file_.At(data_.scenes, std::max(data_.defaultScene, 0), "scene").nodes) {
      AddNode(node, root, 0);
    }
    // A separate pass, since a skin may name joints that come later in the tree. Nodes outside the
    // scene have no object and are skipped.
    for (size_t node = 0; node < objects_.size(); ++node) {
      if (objects_[node] && data_.nodes[node].mesh >= 0) AddRenderers(data_.nodes[node], objects_[node]);
    }
    std::set<std::string> clip_names;
    for (size_t index = 0; index < data_.animations.size(); ++index) {
      const tinygltf::Animation& animation = data_.animations[index];
      // The name is taken before the clip is read, so a clip that is then left out still uses it
      // up.
      Ref<AnimationClip> clip = ReadClip(animation, ClipName(animation, index, clip_names));
      if (!clip) continue;
      // The component is made with the first clip that is kept, so a model without clips doesn't
      // get one.
      ClipSet& clips = root->GetOrAddComponent<ModelClips>()->clips;
      clips.source = file_.Path();
      clips.clips.push_back(std::move(clip));
    }
  }

 private:
  /// Clips, rebinding and help points find joints by name, so a joint keeps its name over another node of that name.
  void ReserveJointNames() {
    for (const tinygltf::Skin& skin : data_.skins) {
      for (const int joint : skin.joints) {
        const std::string& name = file_.At(data_.nodes, joint, "node").name;
        // When two joints share a name, the first one listed keeps it and the other gets a suffix
        // in `AddNode`.
        if (!name.empty()) joint_names_.try_emplace(name, joint);
      }
    }
  }

  void AddNode(int index, Handle<SceneObject> parent, int depth) {
    const tinygltf::Node& node = file_.At(data_.nodes, index, "node");
    // The object is set before the children are visited, so a node that is its own ancestor is
    // also caught here.
    if (objects_[index]) file_.Fail(fmt::format("node {} has more than one parent", index));
    if (depth > kDeepestNode) file_.Fail(fmt::format("node {} is nested too deeply", index));
    const auto joint = joint_names_.find(node.name);
    // The name is inserted last, so a node that must give way to a joint doesn't use it up. If
    // node 2 and joint 7 are both called "Hand", node 2 becomes "Hand#2" and 7 stays "Hand". A
    // nameless node 4 becomes "#4".
    const bool unique = !node.name.empty() && (joint == joint_names_.end() || joint->second == index) &&
                        names_.insert(node.name).second;
    objects_[index] = SceneObject::Create(unique ? node.name : fmt::format("{}#{}", node.name, index), parent);
    Place(node, objects_[index]->GetTransform());
    for (const int child : node.children) AddNode(child, objects_[index], depth + 1);
  }

  static void Place(const tinygltf::Node& node, Transform& transform) {
    const Vec4 xyzw = RotationFromGltf(ToVector(node.rotation, {0, 0, 0, 1}));
    // The file stores x, y, z, w, while the constructor takes w first.
    Quat rotation(xyzw.w, xyzw.x, xyzw.y, xyzw.z);
    Vec3 position = FromGltf(Vec3(ToVector(node.translation, Vec4(0))));
    Vec3 scale(ToVector(node.scale, Vec4(1)));
    // A full matrix of 16 numbers replaces the three separate parts. Its skew and perspective are
    // dropped, as a transform holds just position, rotation and scale.
    if (node.matrix.size() == sizeof(Mat4) / sizeof(float)) {
      Vec3 skew;
      Vec4 perspective;
      glm::decompose(FromGltf(Mat4(glm::make_mat4(node.matrix.data()))), scale, rotation, position, skew, perspective);
    }
    transform.SetLocalPosition(position);
    transform.SetLocalRotation(rotation);
    transform.SetLocalScale(scale);
  }

  // Null for a node that the scene doesn't reach.
  Handle<SceneObject> ObjectOf(int node) const { return file_.At(objects_, node, "node"); }

  void AddRenderers(const tinygltf::Node& node, Handle<SceneObject> object) {
    // Nodes with the same mesh and skin share the meshes read once. The skin is part of the key
    // because the bind poses are stored in the mesh.
    const auto [entry, added] = surfaces_.try_emplace({node.mesh, node.skin});
    if (added) entry->second = ReadSurfaces(node);

    for (int number = 0; const Surface& surface : entry->second) {
      // The first surface sits on the node's own object and the others on children. `number` has
      // already gone up when the name is made, so three surfaces of "Body" are held by "Body",
      // "Body_2" and "Body_3".
      const Handle<SceneObject> holder =
          number++ == 0 ? object : SceneObject::Create(fmt::format("{}_{}", object->Name(), number), object);
      const Handle<MeshRenderer> renderer =
          node.skin < 0 ? holder->AddComponent<MeshRenderer>() : AddSkinnedRenderer(data_.skins[node.skin], *holder);
      renderer->mesh = surface.mesh;
      renderer->material = surface.material;
    }
  }

  Handle<MeshRenderer> AddSkinnedRenderer(const tinygltf::Skin& skin, SceneObject& holder) const {
    const auto renderer = holder.AddComponent<SkinnedMeshRenderer>();
    // Bones keep the order of the skin's joints, which the vertices' joint numbers and the bind
    // poses also follow.
    for (const int joint : skin.joints) renderer->bones.push_back(ObjectOf(joint));
    // `front` relies on `ReadBindPoses` having refused a skin without joints, which happens when
    // the surfaces are read.
    renderer->root_bone = skin.skeleton >= 0 ? ObjectOf(skin.skeleton) : renderer->bones.front();
    return renderer;
  }

  std::vector<Mat4> ReadBindPoses(int index) const {
    if (index < 0) return {};
    const tinygltf::Skin& skin = file_.At(data_.skins, index, "skin");
    // A skin without matrices gets identities, one for each joint.
    std::vector<Mat4> poses = skin.inverseBindMatrices < 0 ? std::vector(skin.joints.size(), Mat4(1))
                                                           : file_.ReadMatrices(skin.inverseBindMatrices);
    // The upper limit of 128 also keeps joint numbers within the `uint8_t` of `MeshVertex`.
    if (poses.empty() || poses.size() > Mesh::kMaxJoints || poses.size() != skin.joints.size()) {
      file_.Fail(fmt::format("skin {} must have 1 to {} joints, each with a matrix", index, Mesh::kMaxJoints));
    }
    for (Mat4& pose : poses) pose = FromGltf(pose);
    return poses;
  }

  std::vector<Surface> ReadSurfaces(const tinygltf::Node& node) {
    const std::vector<Mat4> bind_poses = ReadBindPoses(node.skin);
    std::vector<Surface> surfaces;
    for (const tinygltf::Primitive& primitive : file_.At(data_.meshes, node.mesh, "mesh").primitives) {
      Material material = ReadMaterial(primitive.material);
      // With the colour taken out, a red and a blue primitive that are otherwise alike compare
      // equal and share one mesh.
      const Color base = std::exchange(material.color, Color::White());
      auto surface = std::ranges::find_if(surfaces, [&](const Surface& s) { return LookAlike(s.material, material); });
      if (surface == surfaces.end()) surface = surfaces.insert(surface, {MakeRef<Mesh>(), material});
      // Must come before `AddPrimitive`, which takes the number of joints from the size of this
      // list.
      surface->mesh->inverse_bind_poses = bind_poses;
      AddPrimitive(primitive, node.mesh, base, *surface->mesh);
    }
    for (const Surface& surface : surfaces) surface.mesh->Commit();
    return surfaces;
  }

  Material ReadMaterial(int index) {
    if (index < 0) return {};
    const tinygltf::Material& source = file_.At(data_.materials, index, "material");
    Vec4 emissive = ToVector(source.emissiveFactor, {0, 0, 0, 1});
    // The factor scales the map; alone it would light the whole surface evenly.
    if (source.emissiveTexture.index >= 0 && Vec3(emissive) != Vec3(0)) {
      file_.Warn(fmt::format("material {}: emissive maps are not supported, and its glow is left out", index));
      emissive = Vec4(0);
    }
    // The cutoff counts in MASK mode alone. tinygltf fills in 0.5 for other materials too, and
    // passing that on would cut holes in solids.
    return {
        .color = ToColor(ToVector(source.pbrMetallicRoughness.baseColorFactor, Vec4(1))),
        .emissive = Vec3(emissive) == Vec3(0) ? Color::Clear() : ToColor(emissive),
        .texture = file_.ReadTexture(source.pbrMetallicRoughness.baseColorTexture.index),
        .blend = source.alphaMode == "BLEND" ? Blend::Alpha : Blend::Opaque,
        .lit = !source.extensions.contains("KHR_materials_unlit"),
        .two_sided = source.doubleSided,
        .alpha_cutoff = source.alphaMode == "MASK" ? static_cast<float>(source.alphaCutoff) : 0,
    };
  }

  /// The texture coordinates that the base colour's texture is drawn through.
  std::string UvSetOf(const tinygltf::Primitive& primitive, int mesh) const {
    // A vertex has room for one set of coordinates, so the choice is made here, by attribute name.
    // Sets 0 and 1 can be chosen; anything else falls back to set 0 with a warning.
    if (primitive.material < 0) return "TEXCOORD_0";
    const tinygltf::TextureInfo& texture =
        file_.At(data_.materials, primitive.material, "material").pbrMetallicRoughness.baseColorTexture;
    if (texture.index < 0 || texture.texCoord == 0) return "TEXCOORD_0";
    if (texture.texCoord != 1) {
      file_.Warn(fmt::format("material {}: texture coordinate set {} is not supported, and set 0 is used",
                             primitive.material, texture.texCoord));
      return "TEXCOORD_0";
    }
    if (!primitive.attributes.contains("TEXCOORD_1")) {
      file_.Warn(
          fmt::format("mesh {} lacks the TEXCOORD_1 of material {}, and set 0 is used", mesh, primitive.material));
      return "TEXCOORD_0";
    }
    return "TEXCOORD_1";
  }

  std::vector<MeshVertex> ReadVertices(const tinygltf::Primitive& primitive, int mesh, size_t joint_count) const {
    const auto position = primitive.attributes.find("POSITION");
    if (position == primitive.attributes.end()) file_.Fail(fmt::format("mesh {} has no positions", mesh));
    const std::vector<Vec4> positions = file_.ReadVectors(position->second);
    // A missing attribute yields `fill` for each vertex: white for colours, and full weight on
    // joint 0 for weights. Missing normals are zero until `ShadeFlat` replaces them.
    const auto read = [&](const char* name, Vec4 fill) {
      const auto found = primitive.attributes.find(name);
      if (found == primitive.attributes.end()) return std::vector(positions.size(), fill);
      std::vector<Vec4> values = file_.ReadVectors(found->second, fill);
      // The loop below indexes these lists by position, so their lengths must match.
      if (values.size() != positions.size()) file_.Fail(fmt::format("mesh {} lacks a {} for each vertex", mesh, name));
      return values;
    };
    const auto normals = read("NORMAL", Vec4(0));
    const auto uvs = read(UvSetOf(primitive, mesh).c_str(), Vec4(0));
    const auto colors = read("COLOR_0", Vec4(1));
    const std::array joints{read("JOINTS_0", Vec4(0)), read("JOINTS_1", Vec4(0))};
    const std::array weights{read("WEIGHTS_0", {1, 0, 0, 0}), read("WEIGHTS_1", Vec4(0))};

    std::vector<MeshVertex> vertices;
    for (size_t i = 0; i < positions.size(); ++i) {
      MeshVertex vertex{FromGltf(Vec3(positions[i])), FromGltf(Vec3(normals[i])), Vec2(uvs[i]), ToColor(colors[i])};
      if (joint_count > 0)
        Bind(vertex, {joints[0][i], joints[1][i]}, {weights[0][i], weights[1][i]}, joint_count, mesh);
      vertices.push_back(vertex);
    }
    return vertices;
  }

  /// The four heaviest influences, scaled to add up to one: exporters leave sums well off it, and a skin that doesn't
  /// add up shrinks towards the origin or doubles its bones' moves.
  void Bind(MeshVertex& vertex, std::array<Vec4, 2> joints, std::array<Vec4, 2> weights, size_t joint_count,
            int mesh) const {
    std::array<std::pair<float, size_t>, 2 * Vec4::length()> influences;
    // The two sets are laid end to end: k = 5 is the second number of JOINTS_1 and WEIGHTS_1.
    for (size_t k = 0; k < influences.size(); ++k) {
      const float weight = std::max(weights[k / 4][k % 4], 0.0f);
      influences[k] = {weight, static_cast<size_t>(TruncateToInt(joints[k / 4][k % 4]))};
      // Joints without weight may hold any number, as they are replaced by 0 below. A negative
      // number turns into a huge `size_t` and fails the same test.
      if (weight > 0 && influences[k].second >= joint_count) {
        file_.Fail(fmt::format("mesh {} names a joint that its skin lacks", mesh));
      }
    }
    // Stable, so equal weights keep the order that the file gives.
    std::ranges::stable_sort(influences, std::greater{}, &std::pair<float, size_t>::first);
    float total = 0;
    for (int k = 0; k < Vec4::length(); ++k) total += influences[k].first;
    for (int k = 0; k < Vec4::length(); ++k) {
      const auto [weight, joint] = influences[k];
      vertex.joints[k] = weight > 0 ? joint : 0;
      // Weights of 0.5, 0.3, 0.2, 0.1 and 0.1 lose the last one, and the rest are divided by 1.1.
      // With no weight at all, the vertex hangs wholly on joint 0.
      vertex.weights[k] = total > 0 ? weight / total : (k == 0 ? 1.0f : 0.0f);
    }
  }

  void AddPrimitive(const tinygltf::Primitive& primitive, int index, Color base, Mesh& mesh) const {
    if (!primitive.targets.empty()) {
      file_.Warn(fmt::format("mesh {}: morph targets are not supported, and its rest shape is drawn", index));
    }
    std::vector<MeshVertex> vertices = ReadVertices(primitive, index, mesh.inverse_bind_poses.size());
    for (MeshVertex& vertex : vertices) vertex.color = vertex.color * base;
    // Without indices, the vertices themselves are the corners, in order.
    std::vector<uint32_t> corners(vertices.size());
    std::iota(corners.begin(), corners.end(), 0);
    if (primitive.indices >= 0) corners = file_.ReadIndices(primitive.indices);
    // `ShadeFlat` and the loop below use the corners unchecked, in threes, so both their count and
    // their range are settled here.
    const bool sound = primitive.mode == TINYGLTF_MODE_TRIANGLES && corners.size() % 3 == 0 &&
                       std::ranges::all_of(corners, [&](uint32_t corner) { return corner < vertices.size(); });
    if (!sound) file_.Fail(fmt::format("mesh {} is not a list of triangles between its vertices", index));
    // Reversing the whole list turns 0 1 2 3 4 5 into 5 4 3 2 1 0: the triangles swap places, and
    // each one's winding flips.
    std::ranges::reverse(corners);  // Mirroring turned the faces inside out.

    // Must follow the reversal, because the normals are worked out from the winding.
    if (!primitive.attributes.contains("NORMAL")) ShadeFlat(vertices, corners);
    // Corners count from the primitive's own first vertex. With 10 vertices already in the mesh,
    // corner 2 becomes 12, so the indices must be added before the vertices.
    for (const uint32_t corner : corners) mesh.indices.push_back(mesh.vertices.size() + corner);
    mesh.vertices.insert(mesh.vertices.end(), vertices.begin(), vertices.end());
  }

  /// Gives each triangle vertices of its own, with its normal.
  static void ShadeFlat(std::vector<MeshVertex>& vertices, std::vector<uint32_t>& corners) {
    std::vector<MeshVertex> flat;
    // Each corner's vertex is copied and the corner then points to the copy: 5 4 3 becomes 0 1 2.
    // Vertices that no triangle uses drop out.
    for (uint32_t& corner : corners) flat.push_back(vertices[std::exchange(corner, flat.size())]);
    for (size_t i = 0; i < flat.size(); i += 3) {
      const Vec3 origin = flat[i].position;
      // For clockwise corners the product points at the viewer: (0, 0, 0), (0, 1, 0), (1, 1, 0)
      // gives (0, 0, -1).
      const Vec3 normal = Normalized(glm::cross(flat[i + 1].position - origin, flat[i + 2].position - origin));
      flat[i].normal = flat[i + 1].normal = flat[i + 2].normal = normal;
    }
    vertices = std::move(flat);
  }

  /// Players keep one clip of a name, so each gets a name of its own.
  std::string ClipName(const tinygltf::Animation& animation, size_t index, std::set<std::string>& taken) const {
    const std::string base = animation.name.empty() ? fmt::format("Animation{}", index) : animation.name;
    std::string name = base;
    // The insertion both tests and takes the name: a second "Walk" becomes "Walk#1" and a third
    // "Walk#2".
    for (int n = 1; !taken.insert(name).second; ++n) name = fmt::format("{}#{}", base, n);
    if (name != animation.name) {
      file_.Warn(fmt::format("animation {} {} is the clip '{}'", index,
                             animation.name.empty() ? "has no name and" : "shares its name and", name));
    }
    return name;
  }

  /// Empty, with a warning, for one that moves nothing that the engine animates.
  Ref<AnimationClip> ReadClip(const tinygltf::Animation& animation, std::string name) const {
    auto clip = MakeRef<AnimationClip>();
    clip->name = std::move(name);
    int morphs = 0;
    for (const tinygltf::AnimationChannel& source : animation.channels) {
      if (source.target_path == "weights") ++morphs;
      // Channels for nodes outside the scene are skipped, as there is no object to move.
      if (source.target_path == "weights" || source.target_node < 0 || !ObjectOf(source.target_node)) continue;
      clip->channels.push_back(ReadChannel(animation, source));
      // The clip lasts until its latest key. `back` relies on `ReadChannel` refusing a channel
      // without times.
      clip->length = std::max(clip->length, clip->channels.back().times.back());
    }
    if (morphs > 0) {
      file_.Warn(fmt::format("clip '{}': {} morph-target channels are left out, as morph targets are not supported",
                             clip->name, morphs));
    }
    if (clip->channels.empty()) {
      file_.Warn(fmt::format("clip '{}' moves no node and is left out", clip->name));
      return nullptr;
    }
    return clip;
  }

  ClipChannel ReadChannel(const tinygltf::Animation& animation, const tinygltf::AnimationChannel& source) const {
    const tinygltf::AnimationSampler& sampler = file_.At(animation.samplers, source.sampler, "sampler");
    // The target is the object's final name, with the suffix that `AddNode` may have added. Any
    // path but rotation and scale counts as position, so `ReadClip` must have skipped "weights".
    ClipChannel channel{
        .target = ObjectOf(source.target_node)->Name(),
        .property = source.target_path == "rotation" ? ClipProperty::Rotation
                    : source.target_path == "scale"  ? ClipProperty::Scale
                                                     : ClipProperty::Position,
        .interpolation = sampler.interpolation == "STEP" ? Interpolation::Step : Interpolation::Linear,
    };
    for (const Vec4& time : file_.ReadVectors(sampler.input)) channel.times.push_back(time.x);

    // A spline key lies between its incoming and outgoing tangents.
    const bool spline = sampler.interpolation == "CUBICSPLINE";
    const size_t stride = spline ? 3 : 1;
    const std::vector<Vec4> values = file_.ReadVectors(sampler.output);
    // Two keys need two values, or six for a spline. Equal times pass as sorted.
    if (values.empty() || values.size() != channel.times.size() * stride || !std::ranges::is_sorted(channel.times)) {
      file_.Fail(fmt::format("animation '{}' needs rising times with a value for each", animation.name));
    }
    // Of a spline's three vectors to a key, the middle one is the value: with two keys, 1 and 4 go
    // to `values` and 0, 2, 3 and 5 to `tangents`. Such a channel is still marked `Linear`; its
    // tangents tell it apart.
    for (size_t i = 0; i < values.size(); ++i) {
      Vec4 value = values[i];
      // Mirroring is linear, so tangents turn with the values.
      if (channel.property == ClipProperty::Position) value = Vec4(FromGltf(Vec3(value)), 0);
      if (channel.property == ClipProperty::Rotation) value = RotationFromGltf(value);
      (spline && i % stride != 1 ? channel.tangents : channel.values).push_back(value);
    }
    return channel;
  }

  // Must stay declared before `data_` and `objects_`, which are initialised from it in this order.
  GltfFile file_;
  const tinygltf::Model& data_;
  // By node index, and null until `AddNode` reaches the node.
  std::vector<Handle<SceneObject>> objects_;
  // The names given out without a suffix.
  std::set<std::string> names_;
  /// The node that keeps each joint's name.
  std::map<std::string, int> joint_names_;
  /// By mesh and skin.
  std::map<std::pair<int, int>, std::vector<Surface>> surfaces_;
};

}  // namespace

TAVU_REFLECT(ModelClips, Component);

void ModelClips::OnCloned(const Component& source, const CloneMap&) {
  // No field is listed for reflection above, so the clips are copied by hand here. The cast relies
  // on `source` being a `ModelClips`.
  clips = static_cast<const ModelClips&>(source).clips;
}

Ref<Prefab> LoadModel(const AssetFile& file) {
  auto prefab = MakeRef<Prefab>(file.name);
  ModelBuilder(file).Build(prefab->Root());
  return prefab;
}

}  // namespace tavu
