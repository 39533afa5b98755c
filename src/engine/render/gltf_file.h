#pragma once

#include <tiny_gltf.h>

#include <fmt/format.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace tavu {

class Texture;
struct AssetFile;

/// A parsed glTF file with checked access to its entries, whose indices and ranges the parser takes on trust.
class GltfFile {
 public:
  explicit GltfFile(const AssetFile& file);

  const tinygltf::Model& Data() const { return data_; }
  const std::string& Path() const { return path_; }
  [[noreturn]] void Fail(std::string_view message) const;
  /// Logs what is left out or drawn otherwise, with the file's name.
  void Warn(std::string_view message) const;

  template <class T>
  const T& At(const std::vector<T>& entries, int index, std::string_view kind) const {
    if (index < 0 || static_cast<size_t>(index) >= entries.size()) Fail(fmt::format("there is no {} {}", kind, index));
    return entries[index];
  }

  /// An accessor of up to four components; those it lacks are as in `fill`.
  std::vector<Vec4> ReadVectors(int accessor, Vec4 fill = Vec4(0)) const;
  std::vector<Mat4> ReadMatrices(int accessor) const;
  std::vector<uint32_t> ReadIndices(int accessor) const;
  /// Shared by all who ask for it. Empty for -1, and with a warning for one that can't be read.
  Ref<Texture> ReadTexture(int texture);

 private:
  struct Numbers {
    std::vector<double> values;
    size_t components;
  };
  /// Where in a buffer view some elements lie.
  struct Elements {
    int view = -1;
    size_t offset = 0;
    int component_type = 0;
    bool normalized = false;
    size_t components = 1;
    size_t count = 0;
    /// Side by side, whatever the view's stride: a sparse accessor's parts are.
    bool packed = false;
  };

  Numbers Read(int accessor) const;
  /// Appends the elements' numbers; names the accessor if they don't fit.
  void ReadElements(int accessor, const Elements& elements, std::vector<double>& numbers) const;

  std::string path_;
  tinygltf::Model data_;
  mutable std::set<std::string, std::less<>> warned_;
  std::map<int, std::string> image_files_;
  /// By image and sampler.
  std::map<std::pair<int, int>, Ref<Texture>> textures_;
};

/// The format is right-handed and our space is not, so everything is mirrored in x.
inline Vec3 FromGltf(Vec3 vector) { return {-vector.x, vector.y, vector.z}; }
inline Vec4 RotationFromGltf(Vec4 xyzw) { return {xyzw.x, -xyzw.y, -xyzw.z, xyzw.w}; }
Mat4 FromGltf(const Mat4& matrix);

}  // namespace tavu
