/*
 * Parses a glTF model, text or binary, and turns its accessors and images into the engine's
 * vectors, matrices, indices and textures. Numbers go one way: ReadElements checks a range and
 * appends its components as doubles, Read adds zeros and sparse replacements, and the public
 * readers regroup the result. Image bytes are set aside while parsing and decoded when a texture
 * is first asked for. Broken structure throws through Fail, while features that can be left out go
 * through Warn.
 */
#include "engine/render/gltf_file.h"

#include <cstring>
#include <filesystem>
#include <limits>
#include <set>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/render/texture.h"

namespace tavu {
namespace {

constexpr size_t kMatrixComponents = 16;
/// Of an accessor without a buffer view: all zeros, or nearly, whatever its count.
constexpr size_t kLargestUnstoredAccessor = size_t{1} << 24;
// Kept apart from the supported ones: the constructor passes over it in silence, because
// ReadTexture warns about the textures that have no other image.
constexpr std::string_view kWebp = "EXT_texture_webp";
/// Those whose content the engine reads.
const std::set<std::string, std::less<>> kSupportedExtensions = {"KHR_materials_unlit"};

// Normalized integers are divided by their type's largest value: an unsigned byte of 51 gives 51 /
// 255 = 0.2. A signed byte of -128 would give about -1.008, hence the limit at -1. A double holds
// even 32-bit integers exactly, so indices can take the same path.
template <class T>
double ReadAs(const unsigned char* bytes, bool normalized) {
  T value;
  // The bytes may lie at an address that isn't aligned for T, so they are copied rather than read
  // through a cast pointer.
  std::memcpy(&value, bytes, sizeof value);
  if (!normalized || std::is_floating_point_v<T>) return value;
  return std::max(-1.0, static_cast<double>(value) / std::numeric_limits<T>::max());
}

using ComponentReader = double (*)(const unsigned char*, bool);

// Null stands for a component type that can't be read; Read and ReadElements both turn it into a
// Fail.
ComponentReader ReaderOf(int component_type) {
  switch (component_type) {
    case TINYGLTF_COMPONENT_TYPE_BYTE:
      return ReadAs<int8_t>;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
      return ReadAs<uint8_t>;
    case TINYGLTF_COMPONENT_TYPE_SHORT:
      return ReadAs<int16_t>;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
      return ReadAs<uint16_t>;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
      return ReadAs<uint32_t>;
    case TINYGLTF_COMPONENT_TYPE_FLOAT:
      return ReadAs<float>;
    default:
      return nullptr;
  }
}

/// The files that a model names are looked up among the assets, so it can't reach anything else on the disk.
tinygltf::FsCallbacks AssetFileSystem() {
  // Every file is reported as existing, so a missing one shows up when ReadWholeFile returns
  // false.
  return {
      .FileExists = [](const std::string&, void*) { return true; },
      .ExpandFilePath = [](const std::string& path, void*) { return path; },
      .ReadWholeFile =
          [](std::vector<unsigned char>* bytes, std::string*, const std::string& name, void*) {
            // Resolves the dots in a relative name: "models/a/../b.bin" becomes "models/b.bin".
            const std::filesystem::path path = std::filesystem::path(name).lexically_normal();
            const std::optional<AssetFile> file = Assets::Read(path.string(), "*" + path.extension().string());
            if (file) bytes->assign(file->bytes.begin(), file->bytes.end());
            return file.has_value();
          },
  };
}

// Takes the place of the parser's image decoder. It stores the encoded bytes under the image's
// index in the map passed as `files`, which is image_files_, and reports success without looking
// at them, so a damaged image doesn't stop the model from parsing.
bool KeepImageFile(tinygltf::Image*, int index, std::string*, std::string*, int, int, const unsigned char* bytes,
                   int size, void* files) {
  (*static_cast<std::map<int, std::string>*>(files))[index].assign(bytes, bytes + size);
  return true;
}

}  // namespace

GltfFile::GltfFile(const AssetFile& file) : path_(file.path) {
  tinygltf::TinyGLTF parser;
  parser.SetFsCallbacks(AssetFileSystem());
  parser.SetImageLoader(KeepImageFile, &image_files_);
  const std::string folder = std::filesystem::path(file.path).parent_path().string();
  std::string error;
  std::string warning;
  const bool parsed =
      file.bytes.starts_with("glTF")
          ? parser.LoadBinaryFromMemory(&data_, &error, &warning,
                                        reinterpret_cast<const unsigned char*>(file.bytes.data()), file.bytes.size(),
                                        folder)
          : parser.LoadASCIIFromString(&data_, &error, &warning, file.bytes.data(), file.bytes.size(), folder);
  // Comes before the check of `parsed`, so that a file which fails to parse and needs an
  // unsupported extension is reported by that extension.
  for (const std::string& extension : data_.extensionsRequired) {
    if (!kSupportedExtensions.contains(extension)) {
      Fail(fmt::format("it requires {}, which the engine doesn't support", extension));
    }
  }
  if (!parsed) Fail(Trim(error));
  for (const std::string& line : Split(Trim(warning), '\n', EmptyPieces::Drop)) Warn(line);
  for (const std::string& extension : data_.extensionsUsed) {
    if (!kSupportedExtensions.contains(extension) && extension != kWebp) {
      Warn(fmt::format("{} is not supported and is left out", extension));
    }
  }
}

void GltfFile::Warn(std::string_view message) const {
  // Many primitives share a material or a mesh: one line says it for the model.
  if (warned_.emplace(message).second) LogWarning("{}: {}", path_, message);
}

void GltfFile::Fail(std::string_view message) const { throw ContentError(fmt::format("{}: {}", path_, message)); }

// The checks come before the reserve, so a count that the buffer can't hold fails without a large
// allocation. `components` has to be at least 1, or the stride could be zero in the division
// below.
void GltfFile::ReadElements(int accessor, const Elements& elements, std::vector<double>& numbers) const {
  const ComponentReader read = ReaderOf(elements.component_type);
  if (!read) Fail(fmt::format("accessor {} is of an unsupported kind", accessor));
  const tinygltf::BufferView& view = At(data_.bufferViews, elements.view, "buffer view");
  const std::vector<unsigned char>& buffer = At(data_.buffers, view.buffer, "buffer").data;

  const size_t component_size = tinygltf::GetComponentSizeInBytes(elements.component_type);
  const size_t element_size = elements.components * component_size;
  // A view's stride of 0 means elements side by side: three floats then advance by 12 bytes, while
  // a stride of 24 skips over interleaved data. A stride smaller than an element is raised to its
  // size.
  const size_t stride = elements.packed ? element_size : std::max(view.byteStride, element_size);
  // Each subtraction follows the test that keeps it from wrapping below zero, and dividing avoids
  // a product of count and stride that could overflow. The last element needs its own size, not a
  // whole stride: 100 bytes with elements of 12 and a stride of 24 hold (100 - 12) / 24 + 1 = 4.
  const bool fits = view.byteOffset <= buffer.size() && view.byteLength <= buffer.size() - view.byteOffset &&
                    elements.offset <= view.byteLength && element_size <= view.byteLength - elements.offset &&
                    elements.count <= (view.byteLength - elements.offset - element_size) / stride + 1;
  if (!fits) Fail(fmt::format("accessor {} runs past its buffer", accessor));

  numbers.reserve(numbers.size() + elements.count * elements.components);
  const unsigned char* first = buffer.data() + view.byteOffset + elements.offset;
  for (size_t element = 0; element < elements.count; ++element) {
    for (size_t component = 0; component < elements.components; ++component) {
      numbers.push_back(read(first + element * stride + component * component_size, elements.normalized));
    }
  }
}

// Builds the full list first, from the buffer view or as zeros, and then overwrites the sparse
// elements. The result holds count times components numbers, which the public readers rely on when
// they divide.
GltfFile::Numbers GltfFile::Read(int index) const {
  const tinygltf::Accessor& accessor = At(data_.accessors, index, "accessor");
  // ReadElements checks this as well, but doesn't run for an accessor without a buffer view.
  if (!ReaderOf(accessor.componentType)) Fail(fmt::format("accessor {} is of an unsupported kind", index));
  // The parser's helper gives a negative number for an unknown type; the lower limit makes that
  // one component, so later divisions have no zero divisor.
  Numbers numbers{.components = static_cast<size_t>(std::max(tinygltf::GetNumComponentsInType(accessor.type), 1))};
  const Elements whole{.view = accessor.bufferView,
                       .offset = accessor.byteOffset,
                       .component_type = accessor.componentType,
                       .normalized = accessor.normalized,
                       .components = numbers.components,
                       .count = accessor.count};
  // Without a view the limit is divided by the components instead of multiplying the count, which
  // could overflow: for four components it is 16777216 / 4 = 4194304 elements.
  if (accessor.bufferView >= 0) {
    ReadElements(index, whole, numbers.values);
  } else if (accessor.count > kLargestUnstoredAccessor / numbers.components) {
    // Zeros cost the file nothing, so their number is bounded here.
    Fail(fmt::format("accessor {} has no buffer view and more than {} numbers", index, kLargestUnstoredAccessor));
  } else {
    numbers.values.assign(accessor.count * numbers.components, 0);
  }
  if (!accessor.sparse.isSparse) return numbers;

  // Values replace those of the elements that the indices name.
  const auto& sparse = accessor.sparse;
  const int index_type = sparse.indices.componentType;
  // The parser keeps these counts and offsets signed, so negative ones are refused before the
  // casts to size_t would make them huge.
  if (sparse.count < 1 || static_cast<size_t>(sparse.count) > accessor.count || sparse.indices.byteOffset < 0 ||
      sparse.values.byteOffset < 0 ||
      (index_type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE && index_type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
       index_type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT)) {
    Fail(fmt::format("accessor {} has sparse values of an unsupported kind", index));
  }
  const size_t count = sparse.count;
  std::vector<double> indices;
  ReadElements(index,
               {.view = sparse.indices.bufferView,
                .offset = static_cast<size_t>(sparse.indices.byteOffset),
                .component_type = index_type,
                .components = 1,
                .count = count,
                .packed = true},
               indices);
  // Replacements have the accessor's own component type, normalization and width; just their place
  // and count differ.
  Elements values = whole;
  values.view = sparse.values.bufferView;
  values.offset = sparse.values.byteOffset;
  values.count = count;
  values.packed = true;
  std::vector<double> replacements;
  ReadElements(index, values, replacements);
  for (size_t i = 0; i < count; ++i) {
    const double element = indices[i];
    // Indices are of unsigned types, so the upper bound is the one to check. With three
    // components, index 5 replaces numbers 15 to 17, and where an index repeats, the later value
    // stays.
    if (element >= accessor.count) Fail(fmt::format("accessor {} has a sparse index past its count", index));
    std::copy_n(replacements.begin() + i * numbers.components, numbers.components,
                numbers.values.begin() + static_cast<size_t>(element) * numbers.components);
  }
  return numbers;
}

// Number i belongs to vector i / components: with three components, number 7 is the y of vector 2,
// and each w stays as in `fill`.
std::vector<Vec4> GltfFile::ReadVectors(int accessor, Vec4 fill) const {
  const auto [values, components] = Read(accessor);
  if (components > Vec4::length()) Fail(fmt::format("accessor {} must hold vectors", accessor));
  std::vector<Vec4> vectors(values.size() / components, fill);
  for (size_t i = 0; i < values.size(); ++i) vectors[i / components][i % components] = values[i];
  return vectors;
}

// Numbers come column by column, as glm stores them: number 22 is in matrix 1, column 1, row 2.
std::vector<Mat4> GltfFile::ReadMatrices(int accessor) const {
  const auto [values, components] = Read(accessor);
  if (components != kMatrixComponents) Fail(fmt::format("accessor {} must hold matrices", accessor));
  std::vector<Mat4> matrices(values.size() / components);
  for (size_t i = 0; i < values.size(); ++i) matrices[i / components][i / 4 % 4][i % 4] = values[i];
  return matrices;
}

// Any readable component type is accepted, and sparse replacements are already applied. The
// indices aren't compared with a vertex count here.
std::vector<uint32_t> GltfFile::ReadIndices(int accessor) const {
  std::vector<uint32_t> indices;
  for (const double value : Read(accessor).values) indices.push_back(TruncateToInt(value));
  return indices;
}

Ref<Texture> GltfFile::ReadTexture(int index) {
  if (index == -1) return nullptr;
  const tinygltf::Texture& entry = At(data_.textures, index, "texture");
  if (entry.source < 0) {
    Warn(fmt::format(
        "texture {} is left out: {}", index,
        entry.extensions.contains(std::string(kWebp)) ? "webp images are not supported" : "it has no image"));
    return nullptr;
  }
  // The sampler is part of the key because its settings are stored on the texture, so one image
  // under two samplers becomes two textures. The entry is added before decoding: after a failure
  // it stays empty, and later requests get that without decoding again.
  const auto [found, added] = textures_.try_emplace({entry.source, entry.sampler});
  if (!added) return found->second;
  try {
    const std::string name = fmt::format("{}: image {}", path_, entry.source);
    found->second = MakeRef<Texture>(DecodeBitmap(image_files_[entry.source], name));
  } catch (const std::runtime_error& fault) {
    // A bad image costs the model one texture, whereas a sampler index out of range below fails
    // the whole file.
    Warn(fmt::format("texture {} is left out: {}", index, fault.what()));
    return nullptr;
  }
  Texture& texture = *found->second;
  texture.repeat = true;
  texture.mipmaps = true;
  if (entry.sampler >= 0) {
    const tinygltf::Sampler& sampler = At(data_.samplers, entry.sampler, "sampler");
    // One setting serves both directions and both filters.
    texture.repeat = sampler.wrapS != TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE;
    // A sampler that names no minifying filter keeps its mipmaps; the two filters that don't use
    // them turn them off.
    texture.mipmaps =
        sampler.minFilter != TINYGLTF_TEXTURE_FILTER_NEAREST && sampler.minFilter != TINYGLTF_TEXTURE_FILTER_LINEAR;
    if (sampler.wrapS != sampler.wrapT || sampler.wrapS == TINYGLTF_TEXTURE_WRAP_MIRRORED_REPEAT ||
        sampler.magFilter == TINYGLTF_TEXTURE_FILTER_NEAREST) {
      Warn(fmt::format("sampler {} is drawn as {}, smoothly", entry.sampler, texture.repeat ? "repeating" : "clamped"));
    }
  }
  return found->second;
}

// Mirroring on both sides lets a converted matrix take converted points to converted results,
// since the mirror is its own inverse. Products of converted matrices also match the converted
// product. A translation of (5, 0, 0) becomes (-5, 0, 0).
Mat4 FromGltf(const Mat4& matrix) {
  const Mat4 mirror = glm::scale(Mat4(1), FromGltf(Vec3(1)));
  return mirror * matrix * mirror;
}

}  // namespace tavu
