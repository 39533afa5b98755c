/*
 * Gives storage and contents to the device's OpenGL objects: triangle buffers, textures,
 * multisampled targets and shader programs. Functions leave what they touched bound, and callers
 * build on that. A target goes through Create, drawing into its `drawing` framebuffer and then
 * Resolve, after which its texture holds the picture. Shaders that don't build and framebuffers
 * that can't be drawn to end in std::runtime_error.
 */
#include "engine/render/gl_objects.h"

#include <fmt/format.h>

#include <array>
#include <stdexcept>

namespace tavu::gl {
namespace {

using InfoLog = std::array<char, 1024>;

void AttachShader(GLuint program, GLenum kind, std::string_view defines, const char* body) {
  // GLSL wants #version ahead of everything else, so the defines come after it and before the body
  // that tests them.
  const std::string source = fmt::format("#version 300 es\nprecision highp float;\n{}\n{}", defines, body);
  const char* text = source.c_str();
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint compiled = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  InfoLog log{};
  glGetShaderInfoLog(shader, log.size(), nullptr, log.data());
  glAttachShader(program, shader);
  // The program holds the attached shader, so this merely marks it, and it goes when the program
  // is deleted.
  glDeleteShader(shader);
  if (!compiled) throw std::runtime_error(fmt::format("a shader does not compile: {}", log.data()));
}

}  // namespace

void Triangles::Upload(std::span<const std::byte> vertex_bytes, std::span<const uint32_t> index_list) {
  // The element buffer binding below is recorded in whichever vertex array is bound, so this comes
  // first.
  glBindVertexArray(array);
  glBindBuffer(GL_ARRAY_BUFFER, vertices);
  glBufferData(GL_ARRAY_BUFFER, vertex_bytes.size(), vertex_bytes.data(), GL_DYNAMIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, index_list.size_bytes(), index_list.data(), GL_DYNAMIC_DRAW);
  uploaded = true;
}

void Picture::Allocate(int width, int height, bool mipmaps) {
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // With mipmaps the texture has just level 0 here and is incomplete until glGenerateMipmap runs,
  // as the device does after uploading rows.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  allocated = true;
}

void Target::Create(int new_width, int new_height, int samples) {
  width = new_width;
  height = new_height;
  Allocate(width, height, /*mipmaps=*/false);
  glBindFramebuffer(GL_FRAMEBUFFER, resolved);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);

  glBindFramebuffer(GL_FRAMEBUFFER, drawing);
  const auto attach = [&](GLuint buffer, GLenum format, GLenum attachment) {
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
  };
  attach(color, GL_RGBA8, GL_COLOR_ATTACHMENT0);
  attach(depth, GL_DEPTH_COMPONENT24, GL_DEPTH_ATTACHMENT);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    throw std::runtime_error(fmt::format("cannot draw to a picture of {} x {} pixels", width, height));
  }
}

void Target::Resolve() const {
  // A blit obeys the scissor, so a leftover one would keep part of the texture at its old
  // contents.
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, drawing);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved);
  glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

Program::Program(std::string_view defines, const char* vertex, const char* fragment) : program_(glCreateProgram()) {
  AttachShader(program_, GL_VERTEX_SHADER, defines, vertex);
  AttachShader(program_, GL_FRAGMENT_SHADER, defines, fragment);
  glLinkProgram(program_);
  GLint linked = GL_FALSE;
  glGetProgramiv(program_, GL_LINK_STATUS, &linked);
  if (linked) return;
  InfoLog log{};
  glGetProgramInfoLog(program_, log.size(), nullptr, log.data());
  throw std::runtime_error(fmt::format("a shader does not link: {}", log.data()));
}

// A location of -1, for a uniform that this variant doesn't use, is remembered like the others,
// and glUniform ignores it. Setting acts on the program in use, so Use comes first.
GLint Program::Find(const char* name) {
  const auto [entry, added] = locations_.try_emplace(name);
  if (added) entry->second = glGetUniformLocation(program_, name);
  return entry->second;
}

}  // namespace tavu::gl
