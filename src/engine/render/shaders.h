/*
 * Holds the shader pairs for meshes and for flat drawing, as text to be compiled with defines such
 * as `SKINNED`, `LIT` and `CUTOUT`. Each vertex shader's outputs must match its fragment shader's
 * inputs by name and type, under the same defines. `coverage` scales only the alpha that is
 * written: at 1 the result covers what is behind it, at 0 it is purely added under premultiplied
 * blending.
 */
#pragma once

/// GLSL ES 3.00 sources, without the version line. Textures hold, and the shaders write, premultiplied alpha.
namespace tavu::shaders {

// A skinned vertex blends four joint matrices by weight and ignores `to_world`. Fog is left
// unclamped so that it interpolates evenly across large triangles: a `fog_range` of (100, 0.005)
// gives 0.5 at 200 along the view. For normals, a scale of 2 on x multiplies by 2 and divides by
// 4, which leaves the required half.
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
layout(location = 3) in vec3 normal;
#ifdef SKINNED
layout(location = 4) in vec4 joint_indices;
layout(location = 5) in vec4 joint_weights;
layout(std140) uniform Skin { mat4 joints[MAX_JOINTS]; };
#endif

uniform mat4 to_world;
uniform mat4 to_clip;
uniform vec3 eye;
uniform vec3 view_direction;
uniform vec4 tint;
uniform vec4 uv_transform;
uniform vec2 fog_range;  // start, 1 / length

out vec2 v_uv;
out vec4 v_color;
out float v_fog;
#ifdef LIT
out vec3 v_position;
out vec3 v_normal;
#endif

void main() {
#ifdef SKINNED
  ivec4 index = ivec4(joint_indices);
  mat4 model = joints[index.x] * joint_weights.x + joints[index.y] * joint_weights.y +
               joints[index.z] * joint_weights.z + joints[index.w] * joint_weights.w;
#else
  mat4 model = to_world;
#endif
  vec3 world = (model * vec4(position, 1.0)).xyz;
  gl_Position = to_clip * vec4(world, 1.0);
  v_uv = uv * uv_transform.xy + uv_transform.zw;
  v_color = color * tint;
  v_fog = (dot(world - eye, view_direction) - fog_range.x) * fog_range.y;
#ifdef LIT
  // Dividing by the squared scale keeps normals true under uneven scaling.
  mat3 axes = mat3(model);
  vec3 squared_scale = vec3(dot(axes[0], axes[0]), dot(axes[1], axes[1]), dot(axes[2], axes[2]));
  v_normal = axes * (normal / max(squared_scale, 1e-12));
  v_position = world;
#endif
}
)";

inline constexpr const char* kMeshFragment = R"(
uniform sampler2D picture;
uniform vec3 emissive;
uniform vec3 fog_color;
uniform float coverage;  // 0 adds light, 1 covers what is behind
uniform float solid;     // 1 ignores the alpha of the texture and the vertices
uniform vec4 tint;
#ifdef CUTOUT
uniform float cutoff;
#endif

in vec2 v_uv;
in vec4 v_color;
in float v_fog;
out vec4 result;

#ifdef LIT
uniform vec3 eye;
uniform vec3 ambient[3];  // ground, equator, sky
uniform vec3 to_sun;
uniform vec3 sun_color;
uniform int lamp_count;
uniform vec4 lamps[MAX_LAMPS];  // position, range
uniform vec3 lamp_colors[MAX_LAMPS];
in vec3 v_position;
in vec3 v_normal;

const float kDirectStrength = 0.62;
const float kRimStrength = 0.16;

// Light wraps a little past the edge, so that facets in shade still differ.
float Wrapped(vec3 normal, vec3 to_light) {
  float facing = dot(normal, to_light) * 0.5 + 0.5;
  return facing * facing * kDirectStrength;
}

vec3 Shade(vec3 surface) {
  vec3 normal = normalize(gl_FrontFacing ? v_normal : -v_normal);
  vec3 light = mix(ambient[1], normal.y > 0.0 ? ambient[2] : ambient[0], abs(normal.y));
  light += sun_color * Wrapped(normal, to_sun);
  for (int i = 0; i < lamp_count; ++i) {
    vec3 offset = lamps[i].xyz - v_position;
    float distance = max(length(offset), 1e-4);
    float reach = max(1.0 - distance / lamps[i].w, 0.0);
    light += lamp_colors[i] * reach * reach * Wrapped(normal, offset / distance);
  }
  // Floors get no rim, or the whole horizon would glow.
  float edge = 1.0 - abs(dot(normal, normalize(eye - v_position)));
  float rim = edge * edge * edge * (1.0 - abs(normal.y)) * kRimStrength;
  return surface * light + (ambient[2] + sun_color * 0.5) * rim;
}
#endif

void main() {
  vec4 texel = texture(picture, v_uv);
#ifdef CUTOUT
  // The tint's alpha fades the surface and cuts nothing more away.
  if (texel.a * v_color.a < cutoff * tint.a) discard;
#endif
  vec3 color = texel.rgb / max(texel.a, 1e-3) * v_color.rgb;
  float alpha = mix(texel.a * v_color.a, tint.a, solid);
#ifdef LIT
  color = Shade(color);
#endif
  color = mix(color + emissive, fog_color * coverage, clamp(v_fog, 0.0, 1.0));
  result = vec4(color * alpha, alpha * coverage);
}
)";

// Vertex colours arrive with plain alpha and are multiplied by it here, to match the premultiplied
// texture. `v_place` is the position before projection, so `kept_hues` must be given in the same
// units as the vertices.
inline constexpr const char* kFlatVertex = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
uniform mat4 to_clip;
out vec2 v_uv;
out vec4 v_color;
out vec2 v_place;

void main() {
  gl_Position = to_clip * vec4(position, 1.0);
  v_place = position.xy;
  v_uv = uv;
  v_color = vec4(color.rgb * color.a, color.a);
}
)";

// Greys the picture outside an ellipse with its centre in `kept_hues.xy` and its half axes in
// `kept_hues.zw`. With (100, 50, 40, 20), the point (120, 50) measures 0.5 and keeps its colour. A
// `z` of zero or less means no ellipse, so `grey` applies everywhere.
inline constexpr const char* kFlatFragment = R"(
uniform sampler2D picture;
uniform float grey;
uniform vec4 kept_hues;
uniform float coverage;
in vec2 v_uv;
in vec4 v_color;
in vec2 v_place;
out vec4 result;

void main() {
  vec4 color = texture(picture, v_uv) * v_color;
  float luminance = dot(color.rgb, vec3(0.299, 0.587, 0.114));
  float outside = kept_hues.z > 0.0 ? step(1.0, length((v_place - kept_hues.xy) / kept_hues.zw)) : 1.0;
  result = vec4(mix(color.rgb, vec3(luminance), grey * outside), color.a * coverage);
}
)";

}  // namespace tavu::shaders
