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
constexpr std::string_view kWebp = "EXT_texture_webp";
/// Those whose content the engine reads.
const std::set<std::string, std::less<>> kSupportedExtensions = {"KHR_materials_unlit"};

template <class T>
double ReadAs(const unsigned char* bytes, bool normalized) {
  T value;
  std::memcpy(&value, bytes, sizeof value);
  if (!normalized || std::is_floating_point_v<T>) return value;
  return std::max(-1.0, static_cast<double>(value) / std::numeric_limits<T>::max());
}

using ComponentReader = double (*)(const unsigned char*, bool);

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
  return {
      .FileExists = [](const std::string&, void*) { return true; },
      .ExpandFilePath = [](const std::string& path, void*) { return path; },
      .ReadWholeFile =
          [](std::vector<unsigned char>* bytes, std::string*, const std::string& name, void*) {
            const std::filesystem::path path = std::filesystem::path(name).lexically_normal();
            const std::optional<AssetFile> file = Assets::Read(path.string(), "*" + path.extension().string());
            if (file) bytes->assign(file->bytes.begin(), file->bytes.end());
            return file.has_value();
          },
  };
}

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

void GltfFile::Warn(std::string_view message) const { LogWarning("{}: {}", path_, message); }

void GltfFile::Fail(std::string_view message) const { throw ContentError(fmt::format("{}: {}", path_, message)); }

GltfFile::Numbers GltfFile::Read(int index) const {
  const tinygltf::Accessor& accessor = At(data_.accessors, index, "accessor");
  const ComponentReader read = ReaderOf(accessor.componentType);
  if (!read || accessor.sparse.isSparse) Fail(fmt::format("accessor {} is of an unsupported kind", index));
  const tinygltf::BufferView& view = At(data_.bufferViews, accessor.bufferView, "buffer view");
  const std::vector<unsigned char>& buffer = At(data_.buffers, view.buffer, "buffer").data;

  const size_t components = tinygltf::GetNumComponentsInType(accessor.type);
  const size_t component_size = tinygltf::GetComponentSizeInBytes(accessor.componentType);
  const size_t element_size = components * component_size;
  const size_t stride = std::max(view.byteStride, element_size);
  const bool fits = view.byteOffset <= buffer.size() && view.byteLength <= buffer.size() - view.byteOffset &&
                    accessor.byteOffset <= view.byteLength && element_size <= view.byteLength - accessor.byteOffset &&
                    accessor.count <= (view.byteLength - accessor.byteOffset - element_size) / stride + 1;
  if (!fits) Fail(fmt::format("accessor {} runs past its buffer", index));

  Numbers numbers{.components = components};
  numbers.values.reserve(accessor.count * components);
  const unsigned char* first = buffer.data() + view.byteOffset + accessor.byteOffset;
  for (size_t element = 0; element < accessor.count; ++element) {
    for (size_t component = 0; component < components; ++component) {
      numbers.values.push_back(read(first + element * stride + component * component_size, accessor.normalized));
    }
  }
  return numbers;
}

std::vector<Vec4> GltfFile::ReadVectors(int accessor, Vec4 fill) const {
  const auto [values, components] = Read(accessor);
  if (components > Vec4::length()) Fail(fmt::format("accessor {} must hold vectors", accessor));
  std::vector<Vec4> vectors(values.size() / components, fill);
  for (size_t i = 0; i < values.size(); ++i) vectors[i / components][i % components] = values[i];
  return vectors;
}

std::vector<Mat4> GltfFile::ReadMatrices(int accessor) const {
  const auto [values, components] = Read(accessor);
  if (components != kMatrixComponents) Fail(fmt::format("accessor {} must hold matrices", accessor));
  std::vector<Mat4> matrices(values.size() / components);
  for (size_t i = 0; i < values.size(); ++i) matrices[i / components][i / 4 % 4][i % 4] = values[i];
  return matrices;
}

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
  const auto [found, added] = textures_.try_emplace({entry.source, entry.sampler});
  if (!added) return found->second;
  try {
    const std::string name = fmt::format("{}: image {}", path_, entry.source);
    found->second = MakeRef<Texture>(DecodeBitmap(image_files_[entry.source], name));
  } catch (const std::runtime_error& fault) {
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
    texture.mipmaps =
        sampler.minFilter != TINYGLTF_TEXTURE_FILTER_NEAREST && sampler.minFilter != TINYGLTF_TEXTURE_FILTER_LINEAR;
    if (sampler.wrapS != sampler.wrapT || sampler.wrapS == TINYGLTF_TEXTURE_WRAP_MIRRORED_REPEAT ||
        sampler.magFilter == TINYGLTF_TEXTURE_FILTER_NEAREST) {
      Warn(fmt::format("sampler {} is drawn as {}, smoothly", entry.sampler, texture.repeat ? "repeating" : "clamped"));
    }
  }
  return found->second;
}

Mat4 FromGltf(const Mat4& matrix) {
  const Mat4 mirror = glm::scale(Mat4(1), FromGltf(Vec3(1)));
  return mirror * matrix * mirror;
}

}  // namespace tavu
