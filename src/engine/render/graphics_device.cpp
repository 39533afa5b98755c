/*
 * Draws meshes and draw lists with OpenGL into the screen's target or a render texture.
 * BeginTarget picks the target and clears it, SetView sets the area and projection for the draws
 * that follow, and EndTarget resolves the samples; Present and ReadScreen then use the screen's
 * resolved picture. The current target and view are shared state that scissoring, clearing and
 * drawing depend on. View areas have y upwards, but pictures are stored top row first, so
 * projections are flipped. Resources are uploaded when bound, if they are new or changed.
 */
#include "engine/render/graphics_device.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstddef>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/platform/screen.h"
#include "engine/platform/window.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/shaders.h"

namespace tavu {
namespace {

constexpr int kSamples = 4;
constexpr int kAlpha = 3;
constexpr float kLuminousCoverage = 0.75f;
constexpr float kShortestFog = 0.001f;

// The values are the attribute locations handed to GL, so their order has to agree with the inputs
// of the vertex shaders.
enum Attribute { kPosition, kUv, kColor, kNormal, kJoints, kWeights };

// Reads from the vertex array and vertex buffer that Upload leaves bound, so it has to follow it.
// Integers arrive in the shader as plain floats, not scaled to 0..1: joint 5 is 5.0.
template <class Vertex>
void Describe(Attribute attribute, int count, size_t offset, GLenum type = GL_FLOAT) {
  glEnableVertexAttribArray(attribute);
  glVertexAttribPointer(attribute, count, type, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offset));
}

template <class Vertex>
void DescribeSurface() {
  Describe<Vertex>(kPosition, 3, offsetof(Vertex, position));
  Describe<Vertex>(kUv, 2, offsetof(Vertex, uv));
  Describe<Vertex>(kColor, 4, offsetof(Vertex, color));
}

void Switch(GLenum feature, bool on) { on ? glEnable(feature) : glDisable(feature); }

Vec3 Rgb(Color color) { return {color.r, color.g, color.b}; }

/// Premultiplied, so that filtering doesn't bleed the colour of invisible pixels into edges.
void UploadRows(const Bitmap& bitmap, int top, int bottom) {
  const uint8_t* first = bitmap.Pixel(0, top);
  std::vector<uint8_t> rows(first, first + static_cast<size_t>(bottom - top) * bitmap.width * Bitmap::kChannels);
  for (uint8_t *pixel = rows.data(), *end = pixel + rows.size(); pixel != end; pixel += Bitmap::kChannels) {
    // Adding 127 before dividing rounds to the nearest: 200 at alpha 128 becomes (25600 + 127) /
    // 255 = 100. The alpha itself stays as it is.
    for (int channel = 0; channel < kAlpha; ++channel) pixel[channel] = (pixel[channel] * pixel[kAlpha] + 127) / 255;
  }
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, top, bitmap.width, bottom - top, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
}

// Stands in for a missing texture in Bind, so that the shaders can sample one in any case.
Bitmap WhitePixel() {
  Bitmap bitmap(1, 1);
  std::ranges::fill(bitmap.bytes, 255);
  return bitmap;
}

void SetLighting(gl::Program& program, const Lighting& lighting) {
  const RenderSettings& settings = RenderSettings::Current();
  program.Set("ambient",
              std::array{Rgb(settings.ambient_ground), Rgb(settings.ambient_equator), Rgb(settings.ambient_sky)});
  program.Set("to_sun", lighting.to_sun);
  program.Set("sun_color", lighting.sun_color);
  program.Set("lamp_count", lighting.lamp_count);
  program.Set("lamps", lighting.lamps);
  program.Set("lamp_colors", lighting.lamp_colors);
}

void SetFog(gl::Program& program, bool wanted) {
  const RenderSettings& settings = RenderSettings::Current();
  // The least length keeps the division finite when the fog ends at or before its start. A fog
  // from 10 to 60 is sent as (10, 0.02), and one without any length gets a scale of 1000.
  const float length = std::max(settings.fog_end - settings.fog_start, kShortestFog);
  program.Set("fog_range", wanted && settings.fog ? Vec2(settings.fog_start, 1 / length) : Vec2(0));
  program.Set("fog_color", Rgb(settings.fog_color));
}

float CoverageOf(Blend blend) {
  if (blend == Blend::Luminous) return kLuminousCoverage;
  return blend == Blend::Additive ? 0 : 1;
}

void SetSurface(gl::Program& program, const Material& material) {
  program.Set("tint", Vec4(Rgb(material.color), material.color.a));
  program.Set("emissive", Rgb(material.emissive) * material.emissive.a);
  // Keeping just the fraction preserves precision as time grows, and whole repeats look the same
  // on a repeating texture. A scroll of 0.25 at time 10 gives 2.5, sent as 0.5.
  program.Set("uv_transform", Vec4(material.tiling, glm::fract(material.scroll * Time::Now())));
  program.Set("coverage", CoverageOf(material.blend));
  program.Set("solid", material.blend == Blend::Opaque ? 1.0f : 0.0f);
}

}  // namespace

GraphicsDevice::GraphicsDevice(bool smooth_in_software)
    : white_(WhitePixel()), flat_program_("", shaders::kFlatVertex, shaders::kFlatFragment) {
  // llvmpipe is Mesa's software renderer, where multisampling costs processor time. There samples_
  // keeps its initial value unless the caller asks for smoothing.
  const bool software = Contains(reinterpret_cast<const char*>(glGetString(GL_RENDERER)), "llvmpipe");
  if (smooth_in_software || !software) {
    glGetIntegerv(GL_MAX_SAMPLES, &samples_);
    samples_ = std::min(samples_, kSamples);
  }
  // Colours are premultiplied, so the source is added in full and its alpha says how much of the
  // background goes: 1 replaces it, 0 purely adds light.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Equal depths have to pass, or the second pass of a fading solid would be rejected by the depth
  // that its first pass wrote.
  glDepthFunc(GL_LEQUAL);
  // This also binds joints_ to the general uniform buffer target, which the mesh Draw fills
  // without binding it again.
  glBindBufferBase(GL_UNIFORM_BUFFER, 0, joints_);
}

void GraphicsDevice::BeginTarget(RenderTexture* texture) {
  if (texture) texture->Create();
  target_ = texture ? &texture->gpu_.Get<gl::Target>() : &screen_;
  const int width = texture ? texture->Width() : screen::Width();
  const int height = texture ? texture->Height() : screen::Height();
  // Storage is made on first use and again when the size changes; otherwise the target's buffers
  // are reused.
  if (target_->width != width || target_->height != height) target_->Create(width, height, samples_);
  glBindFramebuffer(GL_FRAMEBUFFER, target_->drawing);
  // Covers the whole target, since Clear is confined to the current view and an earlier one may
  // have been smaller.
  SetView({.area = {{0, 0}, Vec2(width, height)}});
  Clear(texture ? Color::Clear() : Color::Black());
}

// Leaves no current target, so SetView, Clear and the draws need another BeginTarget first.
void GraphicsDevice::EndTarget() { std::exchange(target_, nullptr)->Resolve(); }

void GraphicsDevice::SetView(const View& view) {
  view_ = view;
  view_.area = {glm::round(view.area.min), glm::round(view.area.max)};
  // Flips y so that the picture's top lands in row 0, the order in which bitmaps are uploaded too.
  // Render textures and loaded ones can then be sampled alike.
  view_.to_clip = glm::scale(Mat4(1), Vec3(1, -1, 1)) * view.to_clip;
  const glm::ivec2 size = glm::max(view_.area.Size(), 0.0f);
  // Measured from the top to match the flipped rows: in a target 720 high, the lower half, y from
  // 0 to 360, starts at row 360.
  glViewport(RoundToInt(view_.area.min.x), target_->height - RoundToInt(view_.area.max.y), size.x, size.y);
}

// Clamping both corners keeps drawing inside the view. An area wholly outside collapses onto an
// edge: in a view from 0 to 100, one from 120 to 150 becomes 100 to 100, which lets nothing
// through. Negative sizes are an error in GL, hence the limits at zero.
void GraphicsDevice::Scissor(const Rect& area) const {
  const glm::ivec2 low = glm::round(glm::clamp(area.min, view_.area.min, view_.area.max));
  const glm::ivec2 high = glm::round(glm::clamp(area.max, view_.area.min, view_.area.max));
  glEnable(GL_SCISSOR_TEST);
  glScissor(low.x, target_->height - high.y, std::max(high.x - low.x, 0), std::max(high.y - low.y, 0));
}

Rect GraphicsDevice::ToPixels(const Rect& rect, const Mat4& to_clip) const {
  if (rect.Size().x <= 0 || rect.Size().y <= 0) return {};
  // Starts inside out, so that the corners draw the bounds in.
  Rect pixels{view_.area.max, view_.area.min};
  for (const Vec2& corner : {rect.min, rect.max, Vec2(rect.min.x, rect.max.y), Vec2(rect.max.x, rect.min.y)}) {
    const Vec4 clip = to_clip * Vec4(corner, 0, 1);
    // A corner at or behind the eye has no usable projection, so the clip is widened to the whole
    // view.
    if (clip.w <= 0) return view_.area;
    const Vec2 pixel = view_.area.Center() + Vec2(clip.x, -clip.y) / clip.w * view_.area.Size() / 2.0f;
    pixels = {glm::min(pixels.min, pixel), glm::max(pixels.max, pixel)};
  }
  return pixels;
}

void GraphicsDevice::Clear(std::optional<Color> color) {
  Scissor(view_.area);
  // glClear obeys the depth mask, which draw lists and blended meshes leave off.
  glDepthMask(GL_TRUE);
  if (color) {
    // The screen is opaque whatever the colour's alpha says.
    const float alpha = target_ == &screen_ ? 1 : color->a;
    glClearColor(color->r * alpha, color->g * alpha, color->b * alpha, alpha);
  }
  glClear(GL_DEPTH_BUFFER_BIT | (color ? GL_COLOR_BUFFER_BIT : 0));
}

// Each combination of the three flags is compiled when first needed, so there are at most eight
// programs. A new one can therefore cause a pause, or throw, in the middle of a picture.
gl::Program& GraphicsDevice::MeshProgram(bool lit, bool skinned, bool cutout) {
  const std::tuple key(lit, skinned, cutout);
  if (const auto found = mesh_programs_.find(key); found != mesh_programs_.end()) return found->second;
  const std::string defines =
      fmt::format("#define MAX_JOINTS {}\n#define MAX_LAMPS {}\n{}{}{}", Mesh::kMaxJoints, Lighting::kMaxLamps,
                  lit ? "#define LIT\n" : "", skinned ? "#define SKINNED\n" : "", cutout ? "#define CUTOUT\n" : "");
  return mesh_programs_.try_emplace(key, defines, shaders::kMeshVertex, shaders::kMeshFragment).first->second;
}

void GraphicsDevice::Bind(const Texture* texture, bool tiled) {
  if (!texture) texture = &white_;
  // A slot is cast to the type asked for without a check, so a render texture's has to be read as
  // a Target here, as in BeginTarget, and the others as a Picture. One that hasn't been drawn to
  // yet shows blank_ instead.
  if (dynamic_cast<const RenderTexture*>(texture)) {
    const gl::Target& target = texture->gpu_.Get<gl::Target>();
    target.allocated ? glBindTexture(GL_TEXTURE_2D, target.texture) : BindPixels(blank_);
  } else {
    BindPixels(*texture);
  }
  // Wrapping is stored on the texture but depends on the material as well, so it is set at each
  // bind.
  const GLint wrap = tiled || texture->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

void GraphicsDevice::BindPixels(const Texture& texture) {
  gl::Picture& picture = texture.gpu_.Get<gl::Picture>();
  // New storage has undefined contents, so all rows are marked for upload, whatever range was
  // dirty before.
  if (!picture.allocated) {
    picture.Allocate(texture.Width(), texture.Height(), texture.mipmaps);
    texture.dirty_top_ = 0;
    texture.dirty_bottom_ = texture.Height();
  }
  glBindTexture(GL_TEXTURE_2D, picture.texture);
  if (texture.dirty_top_ >= texture.dirty_bottom_ || texture.Width() == 0) return;
  // Sends the changed rows and empties the range, so the next bind uploads nothing unless the
  // texture changes again.
  UploadRows(texture.Pixels(), std::exchange(texture.dirty_top_, 0), std::exchange(texture.dirty_bottom_, 0));
  if (texture.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
}

void GraphicsDevice::Bind(const Mesh& mesh) {
  gl::Triangles& triangles = mesh.gpu_.Get<gl::Triangles>();
  glBindVertexArray(triangles.array);
  // The exchange stands first so that the changed mark is cleared on the first upload too; the
  // other way round, the mesh would be uploaded twice.
  if (!std::exchange(mesh.changed_, false) && triangles.uploaded) return;
  triangles.Upload(std::as_bytes(std::span(mesh.vertices)), mesh.indices);
  DescribeSurface<MeshVertex>();
  Describe<MeshVertex>(kNormal, 3, offsetof(MeshVertex, normal));
  Describe<MeshVertex>(kJoints, 4, offsetof(MeshVertex, joints), GL_UNSIGNED_BYTE);
  Describe<MeshVertex>(kWeights, 4, offsetof(MeshVertex, weights));
}

void GraphicsDevice::Bind(const DrawList& list) {
  gl::Triangles& triangles = list.gpu_.Get<gl::Triangles>();
  glBindVertexArray(triangles.array);
  if (!std::exchange(list.changed_, false) && triangles.uploaded) return;
  triangles.Upload(std::as_bytes(std::span(list.Vertices())), list.Indices());
  DescribeSurface<DrawVertex>();
}

void GraphicsDevice::DrawTriangles(uint32_t first_index, size_t index_count) {
  glDrawElements(GL_TRIANGLES, index_count, GL_UNSIGNED_INT,
                 reinterpret_cast<const void*>(first_index * sizeof(uint32_t)));
  ++draw_calls;
}

// Sets all the state that it depends on, since draws of meshes and lists alternate and neither
// restores what it changed. The program has to be in use before its uniforms are set.
void GraphicsDevice::Draw(const Geometry& geometry, const Material& material, const Lighting& lighting) {
  const bool skinned = !geometry.joints.empty();
  const bool cutout = material.alpha_cutoff > 0;
  gl::Program& program = MeshProgram(material.lit, skinned, cutout);
  program.Use();
  if (cutout) program.Set("cutoff", material.alpha_cutoff);
  program.Set("to_world", geometry.to_world);
  program.Set("to_clip", view_.to_clip);
  program.Set("eye", view_.eye);
  program.Set("view_direction", view_.direction);
  SetSurface(program, material);
  SetFog(program, view_.fog && material.fog);
  if (material.lit) SetLighting(program, lighting);
  if (skinned) {
    // Fresh storage lets earlier draws keep their joints while the new ones are written. It has
    // room for kMaxJoints whatever the mesh uses, and a longer list wouldn't fit.
    glBufferData(GL_UNIFORM_BUFFER, Mesh::kMaxJoints * sizeof(Mat4), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_UNIFORM_BUFFER, 0, geometry.joints.size_bytes(), geometry.joints.data());
  }

  // A negative determinant means that the transform mirrors and so reverses the winding; a scale
  // of (-1, 1, 1) gives -1. A skinned mesh is judged by its first joint, which has to speak for
  // the rest.
  const bool mirrored = glm::determinant(glm::mat3(skinned ? geometry.joints.front() : geometry.to_world)) < 0;
  glFrontFace(mirrored ? GL_CW : GL_CCW);  // The flipped target turns clockwise fronts round.
  Switch(GL_CULL_FACE, !material.two_sided);
  Switch(GL_BLEND, material.IsTransparent());
  glEnable(GL_DEPTH_TEST);
  // Fading solids still write depth, which the two passes below need; the other blends don't hide
  // what is drawn after them.
  glDepthMask(material.blend == Blend::Opaque);
  Scissor(view_.area);
  Bind(material.texture.Get(), material.tiling != Vec2(1) || material.scroll != Vec2(0));
  Bind(*geometry.mesh);

  if (material.blend == Blend::Opaque && material.IsTransparent()) {
    // Depth first, so that a fading solid shows only its nearest surface.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    DrawTriangles(0, geometry.mesh->indices.size());
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  }
  DrawTriangles(0, geometry.mesh->indices.size());
}

// Batches are blended in list order and write no depth, so later ones cover earlier ones. With
// `depth_test` they can still be hidden by solids drawn before.
void GraphicsDevice::Draw(const DrawList& list, const Mat4& transform, bool depth_test) {
  if (list.Batches().empty()) return;
  const Mat4 to_clip = view_.to_clip * transform;
  flat_program_.Use();
  flat_program_.Set("to_clip", to_clip);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  Switch(GL_DEPTH_TEST, depth_test);
  glDepthMask(GL_FALSE);
  Bind(list);

  for (const DrawList::Batch& batch : list.Batches()) {
    const DrawState& state = batch.state;
    flat_program_.Set("grey", state.grey ? 1.0f : 0.0f);
    flat_program_.Set("kept_hues", state.kept_hues);
    flat_program_.Set("coverage", state.additive ? 0.0f : 1.0f);
    // Set for each batch, because the clip of the one before would otherwise stay in force.
    Scissor(state.clip ? ToPixels(*state.clip, to_clip) : view_.area);
    Bind(state.texture.Get());
    DrawTriangles(batch.first_index, batch.index_count);
  }
}

void GraphicsDevice::Present(const WindowArea& area) {
  // Both the clear and the blit obey the scissor, which would cut off the borders around the area.
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, screen_.resolved);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  // The target's y range is given backwards to turn the top-first rows upright in the window.
  // Linear filtering smooths the change of size.
  glBlitFramebuffer(0, 0, screen_.width, screen_.height, area.x, area.y + area.height, area.x + area.width, area.y,
                    GL_COLOR_BUFFER_BIT, GL_LINEAR);
}

// Reads the resolved copy, as multisampled buffers can't be read directly, so EndTarget has to
// come first. Rows arrive top first and need no flipping.
Bitmap GraphicsDevice::ReadScreen() {
  Bitmap bitmap(screen_.width, screen_.height);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, screen_.resolved);
  glReadPixels(0, 0, bitmap.width, bitmap.height, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.bytes.data());
  return bitmap;
}

}  // namespace tavu
