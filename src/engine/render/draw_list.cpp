/*
 * Packs triangles into shared vertex and index arrays, cut into batches of equal state. Only the
 * last batch can be joined, since the drawing order must hold: states A, B, A give three batches.
 */
#include "engine/render/draw_list.h"

namespace tavu {

void DrawList::Clear() {
  vertices_.clear();
  indices_.clear();
  batches_.clear();
  changed_ = true;
}

void DrawList::Add(const DrawState& state, std::span<const DrawVertex> vertices, std::span<const uint32_t> indices) {
  if (indices.empty()) return;
  if (batches_.empty() || batches_.back().state != state) {
    batches_.push_back({.state = state, .first_index = static_cast<uint32_t>(indices_.size())});
  }
  batches_.back().index_count += indices.size();

  const auto base = static_cast<uint32_t>(vertices_.size());
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  // With 4 vertices already stored, the caller's index 0 becomes 4.
  for (const uint32_t index : indices) indices_.push_back(base + index);
  changed_ = true;
}

Signal<DrawListQueue&>& DrawListQueue::OnCollect() {
  static Signal<DrawListQueue&> signal;
  return signal;
}

}  // namespace tavu
