/*
 * Creates, copies and resets graph nodes through their reflected fields, so that a node kind needs
 * no code of its own for it. A table keyed by type holds each kind's pool function and a default
 * instance. Register fills in the pool, and Take and Clone draw from it.
 */
#include "game/skills/game_component.h"

#include <unordered_map>

#include "engine/core/reflect.h"

namespace tavu {
namespace {

struct NodeKind {
  Ref<GameComponent> (*takeFromPool)() = nullptr;
  Ref<Reflected> defaults;
};

NodeKind& KindOf(const TypeInfo& type) {
  static std::unordered_map<const TypeInfo*, NodeKind> kinds;
  // Adds a blank entry on first use. References to entries stay valid when the map grows.
  return kinds[&type];
}

// A class that is only ever nested in another node needs no registration, and has no pool.
Ref<GameComponent> MakeNode(const TypeInfo& type) {
  const NodeKind& kind = KindOf(type);
  return kind.takeFromPool ? kind.takeFromPool() : type.Create().As<GameComponent>();
}

}  // namespace

TAVU_DESCRIBE(GameComponent) {
  type.Field("Id", &GameComponent::id_);
  TAVU_FIELDS(ParentId, Name);
}

void GameComponent::CopyFrom(const GameComponent& other) { CopyFields(other, *this); }

void GameComponent::Recycle() {
  NodeKind& kind = KindOf(ReflectedType());
  // One untouched instance per kind is made at the first recycling and reused as the source of
  // defaults.
  if (!kind.defaults) kind.defaults = ReflectedType().Create();
  if (kind.defaults) CopyFields(*kind.defaults, *this);
  // Last, because the node must be back at its defaults before the pool can hand it out.
  Dispose();
}

namespace node_detail {

void Register(const TypeInfo& type, Ref<GameComponent> (*takeFromPool)()) {
  RegisterType(type);
  KindOf(type).takeFromPool = takeFromPool;
}

Ref<GameComponent> Take(std::string_view typeName) {
  const TypeInfo* type = FindType(typeName);
  return type ? MakeNode(*type) : nullptr;
}

Ref<GameComponent> Clone(const GameComponent& node) {
  Ref<GameComponent> copy = MakeNode(node.ReflectedType());
  // Id and ParentId are reflected too, so the links between cloned nodes still match.
  copy->CopyFrom(node);
  return copy;
}

}  // namespace node_detail
}  // namespace tavu
