// Owners of OpenGL objects. Only the graphics device includes this.
#pragma once

#include <GLES3/gl3.h>

#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/math.h"
#include "engine/render/gpu_slot.h"

namespace tavu::gl {

template <auto Generate, auto Delete>
class Name {
 public:
  Name() { Generate(1, &name_); }
  ~Name() { Delete(1, &name_); }
  Name(const Name&) = delete;
  Name& operator=(const Name&) = delete;

  operator GLuint() const { return name_; }

 private:
  GLuint name_ = 0;
};

using Buffer = Name<glGenBuffers, glDeleteBuffers>;
using Framebuffer = Name<glGenFramebuffers, glDeleteFramebuffers>;
using Renderbuffer = Name<glGenRenderbuffers, glDeleteRenderbuffers>;
using VertexArray = Name<glGenVertexArrays, glDeleteVertexArrays>;

/// The device's copy of a mesh or a draw list.
struct Triangles : GpuSlot::Copy {
  /// Leaves the vertex array bound, for its attributes to be described.
  void Upload(std::span<const std::byte> vertex_bytes, std::span<const uint32_t> index_list);

  VertexArray array;
  Buffer vertices;
  Buffer indices;
  bool uploaded = false;
};

/// The device's copy of a texture.
struct Picture : GpuSlot::Copy {
  /// Leaves the texture bound.
  void Allocate(int width, int height, bool mipmaps);

  Name<glGenTextures, glDeleteTextures> texture;
  bool allocated = false;
};

/// A picture to draw into. Drawing goes to multisampled buffers, which are then resolved into the texture.
struct Target : Picture {
  void Create(int width, int height, int samples);
  void Resolve() const;

  int width = 0;
  int height = 0;
  Framebuffer drawing;
  Framebuffer resolved;
  Renderbuffer color;
  Renderbuffer depth;
};

class Program {
 public:
  /// `defines` goes before both sources. Throws when they don't compile.
  Program(std::string_view defines, const char* vertex, const char* fragment);
  ~Program() { glDeleteProgram(program_); }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  void Use() const { glUseProgram(program_); }

  // Names are string literals, and are remembered by their address. Uniform blocks keep binding 0.
  void Set(const char* name, int value) { glUniform1i(Find(name), value); }
  void Set(const char* name, float value) { glUniform1f(Find(name), value); }
  void Set(const char* name, Vec2 value) { glUniform2fv(Find(name), 1, &value.x); }
  void Set(const char* name, Vec3 value) { glUniform3fv(Find(name), 1, &value.x); }
  void Set(const char* name, Vec4 value) { glUniform4fv(Find(name), 1, &value.x); }
  void Set(const char* name, const Mat4& value) { glUniformMatrix4fv(Find(name), 1, GL_FALSE, &value[0].x); }
  void Set(const char* name, std::span<const Vec3> values) { glUniform3fv(Find(name), values.size(), &values[0].x); }
  void Set(const char* name, std::span<const Vec4> values) { glUniform4fv(Find(name), values.size(), &values[0].x); }

 private:
  GLint Find(const char* name);

  GLuint program_;
  std::unordered_map<const char*, GLint> locations_;
};

}  // namespace tavu::gl
