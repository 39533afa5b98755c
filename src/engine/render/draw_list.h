#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/signal.h"
#include "engine/render/gpu_slot.h"

namespace tavu {

class Camera;
class Texture;

struct DrawVertex {
  Vec3 position;
  Vec2 uv;
  Color color;  ///< Straight alpha; multiplies the texture.
};

/// What the triangles of one draw call have in common.
struct DrawState {
  Ref<Texture> texture;      ///< Empty draws plain white.
  std::optional<Rect> clip;  ///< In the list's own space.
  bool grey = false;
  /// An ellipse that keeps its hues where `grey` greys the rest: centre in x and y, half-axes in z and w, in the
  /// list's own space. Zero half-axes keep nothing.
  Vec4 kept_hues{0, 0, 0, 0};
  bool additive = false;
  bool operator==(const DrawState&) const = default;
};

/// Flat, unlit triangles drawn in the order they were added, from either side. The owner keeps the list between
/// frames; it is uploaded again only after it has changed.
class DrawList {
 public:
  struct Batch {
    DrawState state;
    uint32_t first_index = 0;
    uint32_t index_count = 0;
  };

  void Clear();
  /// `indices` count from the first of `vertices`. Joins the previous batch when the state is the same.
  void Add(const DrawState& state, std::span<const DrawVertex> vertices, std::span<const uint32_t> indices);

  const std::vector<DrawVertex>& Vertices() const { return vertices_; }
  const std::vector<uint32_t>& Indices() const { return indices_; }
  /// One draw call each.
  const std::vector<Batch>& Batches() const { return batches_; }

 private:
  friend class GraphicsDevice;

  std::vector<DrawVertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<Batch> batches_;
  GpuSlot gpu_;
  mutable bool changed_ = true;
};

/// Where and when a draw list appears in this frame.
struct DrawPlacement {
  enum class Space {
    /// Seen by every camera that shows `layer`, and hidden behind solid things.
    World,
    /// In the world too, but drawn only by `camera` and over whatever has a lower sorting order.
    Camera,
    /// `transform` gives screen pixels (origin at the bottom left); drawn after all cameras.
    Overlay,
    /// As `Overlay`, but over the cameras that draw over the UI too: windows that nothing in the game may cover.
    Topmost,
  };

  Space space = Space::Overlay;
  Mat4 transform{1};  ///< From the list's space to the world or the screen.
  Handle<Camera> camera;
  int layer = 0;
  /// Shared with particles and other transparent things. Ties go far to near, then in order of submission.
  int sorting_order = 0;
};

/// Gathers the draw lists of one picture.
class DrawListQueue {
 public:
  struct Entry {
    const DrawList* list;
    DrawPlacement placement;
  };

  /// Raised before each picture is drawn, which a run without a window does only for a screenshot. A canvas listens
  /// while it is enabled, brings its list up to date and submits it.
  static Signal<DrawListQueue&>& OnCollect();

  /// The list must last until the picture is drawn.
  void Submit(const DrawList& list, const DrawPlacement& placement) { entries_.push_back({&list, placement}); }
  const std::vector<Entry>& Entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
};

}  // namespace tavu
