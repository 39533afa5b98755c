/*
 * Maintains the tree of scene objects. Link and Unlink keep an object's parent pointer in step
 * with the child list or root list that holds it. RefreshActive then works out which objects are
 * active and syncs their components, and parents hear of changed children only after that.
 * Callbacks may alter the tree, so the components to call are gathered before the first call.
 * Immediate destruction runs the destroy callbacks first, then releases components, unlinks the
 * top object and retires the subtree.
 */
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/scene/layers.h"
#include "engine/scene/object_store.h"

namespace tavu {
namespace {

int NextId() {
  static int last_id = 0;
  return ++last_id;
}

Routine DestroyAfterDelay(Handle<SceneObject> object, float seconds) {
  co_await WaitSeconds(seconds);
  Destroy(object);
}

/// A list that the callbacks run over it may outlast, kept with all the others of its type in one buffer, so that
/// objects shown, hidden and moved in every frame reuse the memory. A call made from a callback stacks its own list
/// after its caller's and takes it off again when it ends; since that may move the buffer, a list is walked by index.
template <class T>
class StackedList {
 public:
  // The size at construction is where this list begins: with 3 items of a caller in the buffer, a
  // nested list starts at 3 and its destructor cuts the buffer back to 3. Lists must therefore end
  // in the reverse order of their making.
  StackedList() : start_(Buffer().size()) {}
  StackedList(const StackedList&) = delete;
  StackedList& operator=(const StackedList&) = delete;
  ~StackedList() { Buffer().resize(start_); }

  /// For appending this list's items, before the walk.
  std::vector<T>& Items() { return Buffer(); }
  /// Calls on each item, on a copy of it.
  template <class Action>
  void ForEach(Action action) {
    // The end is fixed beforehand, as lists stacked by an action are gone when it returns. The
    // copy stays valid if such a list reallocates the buffer meanwhile.
    for (std::size_t i = start_, end = Buffer().size(); i < end; ++i) action(T(Buffer()[i]));
  }

 private:
  static std::vector<T>& Buffer() {
    static auto& buffer = *new std::vector<T>;  // Never freed: objects are still shown and hidden at exit.
    return buffer;
  }

  std::size_t start_;
};

}  // namespace

SceneObject::SceneObject(std::string name, bool is_template)
    : id_(NextId()), name_(std::move(name)), template_(is_template) {}

SceneObject::~SceneObject() = default;

Handle<SceneObject> SceneObject::Create(std::string name, Handle<SceneObject> parent) {
  SceneObject& object = ObjectStore::Instance().Add(std::move(name), parent && parent->template_);
  object.Link(parent.Get());
  object.RefreshActive();
  if (parent) {
    object.layer_ = parent->layer_;
    parent->NotifyChildrenChanged();
  }
  return &object;
}

Handle<SceneObject> SceneObject::CreateTemplate(std::string name) {
  SceneObject& object = ObjectStore::Instance().Add(std::move(name), true);
  object.Link(nullptr);
  return &object;
}

std::string SceneObject::Path() const { return parent_ ? parent_->Path() + "/" + name_ : name_; }

void SceneObject::SetLayer(int layer) {
  if (Layers::Mask(layer) == 0) return LogError("{}: there is no layer {}", Path(), layer);
  if (std::exchange(layer_, layer) != layer) MarkChanged();
}

void SceneObject::SetLayerRecursively(int layer) {
  for (SceneObject* object : Subtree()) object->SetLayer(layer);
}

void SceneObject::SetActive(bool active) {
  if (std::exchange(active_self_, active) == active) return;
  MarkChanged();
  RefreshActive();
  if (parent_) parent_->NotifyChildrenChanged();
}

void SceneObject::RefreshActive() {
  // All flags change before any callback runs, so that each callback sees the finished state.
  StackedList<Component*> affected;
  RefreshActiveFlags(affected.Items());
  affected.ForEach([](Component* component) { component->SyncState(); });
}

// Each flag depends on the parent's finished flag, so parents come before children. Where the
// result is unchanged the walk stops, since nothing below can differ either: switching on a child
// of a hidden parent touches no component. Routines are stopped during this pass, while SyncState
// waits until it is over.
void SceneObject::RefreshActiveFlags(std::vector<Component*>& affected) {
  const bool active = active_self_ && !template_ && !IsRetired() && (!parent_ || parent_->active_in_hierarchy_);
  if (std::exchange(active_in_hierarchy_, active) == active) return;
  for (const Ref<Component>& component : components_) {
    if (!active) {
      component->StopAllRoutines();
      component->OnDeactivated();
    }
    affected.push_back(component.Get());
  }
  for (SceneObject* child : children_) child->RefreshActiveFlags(affected);
}

Handle<SceneObject> SceneObject::Parent() const { return parent_; }

SceneObject& SceneObject::Root() { return parent_ ? parent_->Root() : *this; }

void SceneObject::SetParent(Handle<SceneObject> parent, Keep keep) {
  if (parent == parent_ || dying_) return;
  if (parent && (parent->IsChildOf(*this) || parent->template_ != template_)) {
    return LogError("{} can't be put under {}", Path(), parent->Path());
  }

  // Read before Unlink, as these depend on the former parent. The setters below convert them
  // through the new one: a world scale of 2 under a parent of world scale 4 becomes a local scale
  // of 0.5.
  const Vec3 position = transform_.Position();
  const Quat rotation = transform_.Rotation();
  const Vec3 scale = transform_.WorldScale();
  SceneObject* former = parent_;
  Unlink();
  Link(parent.Get());
  if (keep == Keep::World) {
    transform_.SetWorldScale(scale);
    transform_.SetRotation(rotation);
    transform_.SetPosition(position);
  }

  RefreshActive();
  NotifyParentChanged();
  if (former) former->NotifyChildrenChanged();
  if (parent) parent->NotifyChildrenChanged();
}

std::vector<SceneObject*>& SceneObject::Siblings() const {
  return parent_ ? parent_->children_ : ObjectStore::Instance().Roots(template_);
}

void SceneObject::Link(SceneObject* parent) {
  parent_ = parent;
  Siblings().push_back(this);
  if (parent_) parent_->transform_.ChildrenChanged();
  transform_.Invalidate();
}

void SceneObject::Unlink() {
  // Done while parent_ still leads to the former ancestors, so that their versions move too. Link
  // marks the new ones through Invalidate.
  MarkChanged();
  std::erase(Siblings(), this);
  if (parent_) parent_->transform_.ChildrenChanged();
  parent_ = nullptr;
}

void SceneObject::NotifyParentChanged() {
  if (template_) return;
  // A cell moved under its list would otherwise gather a handle to each of its components, to call nothing.
  StackedList<Handle<Component>> components;
  // Covers the whole subtree, inactive objects included. A component destroyed by an earlier
  // callback has an empty handle by its turn and is skipped.
  const auto gather = [&components](const SceneObject& object, const auto& self) -> void {
    for (const Ref<Component>& component : object.components_) {
      if (component->hears_parent_changes_) components.Items().push_back(HandleAs<Component>(*component));
    }
    for (const SceneObject* child : object.children_) self(*child, self);
  };
  gather(*this, gather);
  components.ForEach([](const Handle<Component>& component) {
    if (component) component->Call(&Component::OnParentChanged);
  });
}

void SceneObject::NotifyChildrenChanged() {
  if (template_ || dying_) return;
  StackedList<Handle<Component>> components;
  AppendAll(Scope::Self, Inactive::Include, components.Items());
  components.ForEach([](const Handle<Component>& component) {
    if (component) component->Call(&Component::OnChildrenChanged);
  });
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
  return this == &ancestor || (parent_ && parent_->IsChildOf(ancestor));
}

Handle<SceneObject> SceneObject::Child(int index) const {
  return index >= 0 && index < ChildCount() ? children_[index] : nullptr;
}

std::vector<Handle<SceneObject>> SceneObject::Children() const { return {children_.begin(), children_.end()}; }

int SceneObject::SiblingIndex() const {
  const std::vector<SceneObject*>& siblings = Siblings();
  return static_cast<int>(std::ranges::find(siblings, this) - siblings.begin());
}

// The index applies after the object is taken out: in A, B, C, D, moving A to 2 gives B, C, A, D.
// SetAsLastSibling passes the size and relies on the clamp. Placement stays as it is, but the
// parent's tracking of its children goes by list position and must be reset.
void SceneObject::SetSiblingIndex(int index) {
  if (dying_) return;
  std::vector<SceneObject*>& siblings = Siblings();
  index = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
  if (siblings[index] == this) return;
  std::erase(siblings, this);
  siblings.insert(siblings.begin() + index, this);
  if (parent_) parent_->transform_.ChildrenChanged();
  MarkChanged();
  if (parent_) parent_->NotifyChildrenChanged();
}

void SceneObject::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(Siblings().size())); }

// Matches the part before the first slash, then looks for the rest below that child. For
// "Body/Arm", a Body without an Arm doesn't end the search: a later sibling named Body is tried
// too.
Handle<SceneObject> SceneObject::FindChild(std::string_view path) const {
  const std::size_t slash = path.find('/');
  for (SceneObject* child : children_) {
    if (child->name_ != path.substr(0, slash)) continue;
    if (slash == std::string_view::npos) return child;
    if (Handle<SceneObject> found = child->FindChild(path.substr(slash + 1))) return found;
  }
  return {};
}

Handle<SceneObject> SceneObject::FindInTree(std::string_view name) {
  if (name_ == name) return this;
  for (SceneObject* child : children_) {
    if (Handle<SceneObject> found = child->FindInTree(name)) return found;
  }
  return {};
}

// Breadth first, with the list as its own queue, so parents precede children. It is walked by
// index because inserting may move it.
std::vector<SceneObject*> SceneObject::Subtree() {
  std::vector<SceneObject*> objects{this};
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const std::vector<SceneObject*>& children = objects[i]->children_;
    objects.insert(objects.end(), children.begin(), children.end());
  }
  return objects;
}

void SceneObject::MarkChanged() {
  for (SceneObject* object = this; object; object = object->parent_) ++object->subtree_version_;
}

// Climbs to the object directly under the scene root and makes that one a root. With Level as the
// scene root, Room under it and Lamp under Room, a call on Lamp moves Room with all it holds.
void SceneObject::KeepAcrossScenes() {
  if (!parent_) return;
  if (parent_->is_scene_root_) {
    SetParent({});
  } else {
    parent_->KeepAcrossScenes();
  }
}

void SceneObject::Destroy() {
  if (!std::exchange(doomed_, true)) ObjectStore::Instance().DestroyLater(*this);
}

void SceneObject::DestroyAfter(float game_seconds) {
  if (game_seconds > 0) {
    StartRoutine(DestroyAfterDelay(this, game_seconds));
  } else {
    Destroy();
  }
}

void SceneObject::DestroyNow() {
  if (dying_) return;
  // Again until nothing is left to call, since the callbacks may add components and children.
  while (RunDestroyCallbacks()) {
  }
  if (IsRetired()) return;  // A callback destroyed an ancestor.

  // Listed while the subtree is still whole. Only its top is unlinked, since the objects below are
  // retired along with it.
  const std::vector<SceneObject*> objects = Subtree();
  for (const Handle<Component>& component : GetComponentsInChildren<Component>(Inactive::Include)) {
    if (component) component->Release();
  }
  SceneObject* former = parent_;
  Unlink();
  for (SceneObject* object : objects) {
    object->active_in_hierarchy_ = false;
    object->Retire();
    ObjectStore::Instance().FreeLater(*object);
  }
  if (former) former->NotifyChildrenChanged();
}

// Calls the components that aren't dying yet and tells whether there were any. For a single
// component the first pass returns true and the second false, which ends the loop in DestroyNow.
// The lists are copied because callbacks may change them.
bool SceneObject::RunDestroyCallbacks() {
  dying_ = true;
  bool called = false;
  for (const Ref<Component>& component : std::vector(components_)) {
    if (component->dying_) continue;
    component->RunDestroyCallbacks();
    called = true;
  }
  // A child that a callback has moved elsewhere, such as back into its pool, lives on.
  for (SceneObject* child : std::vector(children_)) {
    // The compound assignment runs the child's pass even when called is already true; a
    // short-circuiting "or" would leave children out.
    if (child->parent_ == this) called |= child->RunDestroyCallbacks();
  }
  return called;
}

void SceneObject::DestroyChildren() {
  for (SceneObject* child : children_) child->Destroy();
}

bool SceneObject::IsBeingDestroyed() const { return doomed_ || dying_ || (parent_ && parent_->IsBeingDestroyed()); }

void Destroy(Handle<SceneObject> object) {
  if (object) object->Destroy();
}

Handle<Component> SceneObject::AddComponent(std::string_view type_name) {
  const Ref<Component> component = CreateByName<Component>(type_name);
  if (!component) {
    LogError("{}: there is no component type {}", Path(), type_name);
    return {};
  }
  Attach(component, nullptr);
  return component.Get();
}

// The component gets its object and its place in the list before OnAttached, so that the callback
// can use both. SyncState comes last.
void SceneObject::Attach(const Ref<Component>& component, ComponentFactory factory) {
  component->object_ = this;
  component->factory_ = factory;
  components_.push_back(component);
  MarkChanged();
  component->Call(&Component::OnAttached);
  component->SyncState();
}

Lifetime SceneObject::LifetimeOf(const Component& component) { return component.CurrentLifetime(); }

// Keyed by the component's exact class, as a base lies at the same offset in each object of that
// class. Failed casts are remembered too, as kNoCast; 0 couldn't mark them, being a valid offset.
std::ptrdiff_t SceneObject::CastOffset(Component& component, CastTable& table, void* (*cast)(Component&)) {
  const std::type_info* type = &typeid(component);
  const auto offsetOf = [&] {
    void* found = cast(component);
    return found ? static_cast<char*>(found) - reinterpret_cast<char*>(&component) : kNoCast;
  };
  constexpr std::size_t kMask = CastTable::kSize - 1;
  // Masking needs kSize to be a power of two. Collisions move on and wrap: a start that masks to
  // 62 tries 62, 63, then 0. Entries are never removed, so an empty one means that the class is
  // new here.
  const std::size_t start = (reinterpret_cast<std::uintptr_t>(type) * 0x9E3779B97F4A7C15u) >> 40;
  for (std::size_t probe = 0; probe < CastTable::kSize; ++probe) {
    CastTable::Entry& entry = table.entries[(start + probe) & kMask];
    if (entry.type == type) return entry.offset;
    if (!entry.type) {
      entry.offset = offsetOf();
      entry.type = type;
      return entry.offset;
    }
  }
  return offsetOf();
}

// Begins with this object, whatever its state. With Inactive::Skip, an inactive object above is
// passed over and the search goes on beyond it, while an inactive child hides its whole branch.
bool SceneObject::Search(Scope scope, Inactive inactive, const std::function<bool(Component&)>& visit) const {
  for (const Ref<Component>& component : components_) {
    if (visit(*component)) return true;
  }
  if (scope == Scope::Parents) {
    const SceneObject* above = parent_;
    while (above && inactive == Inactive::Skip && !above->active_self_) above = above->parent_;
    return above && above->Search(scope, inactive, visit);
  }
  return scope == Scope::Descendants && std::ranges::any_of(children_, [&](const SceneObject* child) {
           return (inactive == Inactive::Include || child->active_self_) && child->Search(scope, inactive, visit);
         });
}

}  // namespace tavu
