#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/reflected.h"
#include "game/skills/game_parameters.h"
#include "shell/object_pool.h"

namespace tavu {

/// A node of a skill, a buff or an AI graph: authored by its reflected fields, and run as a pooled copy
/// (docs/game.md).
class GameComponent : public IObjectPoolMethods, public Reflected {
  TAVU_REFLECTED(GameComponent);

  /// Unique within its graph.
  int Id() const override { return id_; }
  void SetId(int id) override { id_ = id; }

  /// Takes the reflected fields of a node of the same kind. A kind overrides it only if a copy needs more.
  virtual void CopyFrom(const GameComponent& other);
  /// Returns the reflected fields to their defaults. A kind resets its other state first.
  void Recycle() override;
  /// Lists the members that configuration may set by name. A kind adds its own and calls its base.
  virtual void DescribeParameters(GameParameters& /*parameters*/) {}

  /// The node that this one hangs under; 0 or less at the top level.
  int ParentId = 0;
  std::string Name;

 private:
  int id_ = 0;
};

namespace node_detail {
void Register(const TypeInfo& type, Ref<GameComponent> (*takeFromPool)());
Ref<GameComponent> Take(std::string_view typeName);
Ref<GameComponent> Clone(const GameComponent& node);
}  // namespace node_detail

/// Makes the kinds known to content by name, each with its pool.
template <class... Kinds>
void RegisterNodes() {
  (node_detail::Register(Kinds::StaticType(),
                         []() -> Ref<GameComponent> { return ObjectPool<Kinds>::Instance().GetObjectFromPool(); }),
   ...);
}

/// A blank node from its pool; empty unless the name is that of a registered kind of `T`.
template <class T>
Ref<T> CreateNode(std::string_view typeName) {
  return node_detail::Take(typeName).As<T>();
}

/// A pooled copy of the same kind.
template <class T>
Ref<T> CloneNode(const T& node) {
  return node_detail::Clone(node).template As<T>();
}

template <class T>
std::vector<Ref<T>> CloneNodes(const std::vector<Ref<T>>& nodes) {
  std::vector<Ref<T>> copies;
  copies.reserve(nodes.size());
  for (const Ref<T>& node : nodes) copies.push_back(CloneNode(*node));
  return copies;
}

/// Also empties the list.
template <class T>
void RecycleNodes(std::vector<Ref<T>>& nodes) {
  for (const Ref<T>& node : std::exchange(nodes, {})) node->Recycle();
}

}  // namespace tavu
