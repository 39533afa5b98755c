#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/handle.h"
#include "engine/scene/transform.h"

namespace tavu {

class Component;

/// Whether a search looks at inactive objects.
enum class Inactive { Skip, Include };
/// Which placement an object keeps when it changes parent.
enum class Keep { World, Local };

using ComponentFactory = Ref<Component> (*)();

/// A named node of the scene, with a transform, ordered children and components. The world owns it; hold it by
/// `Handle`. Include "engine/scene/component.h" to work with its components.
///
/// A template is the same kind of tree outside the world: it is never active in the hierarchy, gets no callbacks and
/// isn't found by `World`'s searches. `Instantiate` copies it into the world.
class SceneObject final : public Tracked {
 public:
  /// An active object at the parent's origin and on its layer, or a root. Under a template it joins the template.
  static Handle<SceneObject> Create(std::string name = {}, Handle<SceneObject> parent = {});
  /// The root of a new template.
  static Handle<SceneObject> CreateTemplate(std::string name);

  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  ~SceneObject();

  /// Unique for the run.
  int Id() const { return id_; }
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  /// The names from the root down, joined by "/".
  std::string Path() const;
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  /// From 0 to 31; see layers.h.
  int Layer() const { return layer_; }
  void SetLayer(int layer);
  void SetLayerRecursively(int layer);
  bool IsTemplate() const { return template_; }

  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }

  bool ActiveSelf() const { return active_self_; }
  bool ActiveInHierarchy() const { return active_in_hierarchy_; }
  /// The components' callbacks have run when it returns: parents before children, in the order of adding.
  void SetActive(bool active);

  Handle<SceneObject> Parent() const;
  SceneObject& Root();
  /// Appends it to the parent's children; an empty parent makes it a root. A cycle, or a move between a
  /// template and the world, is refused with an error log.
  void SetParent(Handle<SceneObject> parent, Keep keep = Keep::World);
  /// True for the object itself too.
  bool IsChildOf(const SceneObject& ancestor) const;
  int ChildCount() const { return static_cast<int>(children_.size()); }
  /// Empty when out of range.
  Handle<SceneObject> Child(int index) const;
  /// A snapshot, so the loop over it may change the hierarchy.
  std::vector<Handle<SceneObject>> Children() const;
  /// The list itself, for walks that change nothing.
  const std::vector<SceneObject*>& ChildList() const { return children_; }
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  /// A child by name, or a descendant by a path such as "Body/Arm". Inactive ones count.
  Handle<SceneObject> FindChild(std::string_view path) const;
  /// The first of that name, depth first and beginning with this object. Inactive ones count.
  Handle<SceneObject> FindInTree(std::string_view name);

  /// Differs from its last reading if anything in this subtree was moved, shown, hidden, enabled, disabled, added,
  /// removed, reordered or marked since. What caches a whole subtree, such as a canvas, compares it.
  std::uint32_t SubtreeVersion() const { return subtree_version_; }
  void MarkChanged();

  /// A loaded scene is one root object, and unloading destroys only what lies under it. This takes the branch that
  /// the object is on out of its scene; an object that is in no scene is kept anyway.
  void KeepAcrossScenes();

  /// Destroys it with its subtree at the end of the frame. Until then it is there, but its own components get no
  /// start or update.
  void Destroy();
  void DestroyAfter(float game_seconds);
  /// Calls back and empties the handles now; the memory still lasts to the end of the frame.
  void DestroyNow();
  void DestroyChildren();
  /// True once it, or an object above it, is to be destroyed in this frame.
  bool IsBeingDestroyed() const;

  /// On an active object, `OnCreated` and `OnEnabled` have run when it returns.
  template <class T, class... Arguments>
  Handle<T> AddComponent(Arguments&&... arguments) {
    const Ref<T> component = MakeRef<T>(std::forward<Arguments>(arguments)...);
    ComponentFactory factory = nullptr;
    if constexpr (std::is_default_constructible_v<T>) {
      factory = []() -> Ref<Component> { return MakeRef<T>(); };
    }
    Attach(component, factory);
    return component.Get();
  }
  /// By reflected type name; empty, with an error log, if that names no component.
  Handle<Component> AddComponent(std::string_view type_name);
  template <class T>
  Handle<T> GetOrAddComponent() {
    Handle<T> found = GetComponent<T>();
    return found ? found : AddComponent<T>();
  }

  // T is a component class, a base class or an interface. Searches begin with this object, active or not.

  template <class T>
  Handle<T> GetComponent() const {
    return First<T>(Scope::Self, Inactive::Include);
  }
  template <class T>
  Handle<T> GetComponentInParent(Inactive inactive = Inactive::Skip) const {
    return First<T>(Scope::Parents, inactive);
  }
  template <class T>
  Handle<T> GetComponentInChildren(Inactive inactive = Inactive::Skip) const {
    return First<T>(Scope::Descendants, inactive);
  }
  template <class T>
  std::vector<Handle<T>> GetComponents() const {
    return All<T>(Scope::Self, Inactive::Include);
  }
  template <class T>
  std::vector<Handle<T>> GetComponentsInParent(Inactive inactive = Inactive::Skip) const {
    return All<T>(Scope::Parents, inactive);
  }
  template <class T>
  std::vector<Handle<T>> GetComponentsInChildren(Inactive inactive = Inactive::Skip) const {
    return All<T>(Scope::Descendants, inactive);
  }
  /// The same into a list that the caller keeps and reuses, emptied first, for searches made in every frame.
  template <class T>
  void GetComponentsInChildren(std::vector<Handle<T>>& into, Inactive inactive = Inactive::Skip) const {
    into.clear();
    AppendAll(Scope::Descendants, inactive, into);
  }
  /// The list itself, for walks that change nothing.
  const std::vector<Ref<Component>>& ComponentList() const { return components_; }

 private:
  friend class Component;
  friend class Cloner;
  friend class ObjectStore;
  friend class SceneTemplate;
  friend class Transform;
  friend class UpdateLists;

  enum class Scope { Self, Parents, Descendants };

  SceneObject(std::string name, bool is_template);

  template <class T, class Source>
  static Handle<T> HandleAs(Source& component) {
    T* match = CastTo<T>(component);
    return match ? Handle<T>(match, LifetimeOf(component)) : Handle<T>();
  }
  /// `dynamic_cast`, remembered for each class of component: a class holds a base at one offset, and walking the
  /// bases of every component that a search passes was much of the cost of showing a panel.
  template <class T>
  static T* CastTo(Component& component) {
    if constexpr (std::is_convertible_v<Component*, T*>) {
      return &component;
    } else {
      // One table for each type searched for, and for each thread, so that a search needs no lock.
      thread_local CastTable table;
      const std::ptrdiff_t offset =
          CastOffset(component, table, [](Component& from) -> void* { return dynamic_cast<T*>(&from); });
      return offset == kNoCast ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(&component) + offset);
    }
  }
  static constexpr std::ptrdiff_t kNoCast = PTRDIFF_MIN;
  /// The classes of component met in searches for one type, by open addressing; once it is full, the others are cast
  /// each time.
  struct CastTable {
    static constexpr std::size_t kSize = 64;
    struct Entry {
      const std::type_info* type = nullptr;
      std::ptrdiff_t offset = 0;
    };
    std::array<Entry, kSize> entries;
  };
  /// Where `cast` finds the type in a component of that class, or `kNoCast`.
  static std::ptrdiff_t CastOffset(Component& component, CastTable& table, void* (*cast)(Component&));
  template <class T>
  Handle<T> First(Scope scope, Inactive inactive) const {
    Handle<T> found;
    Search(scope, inactive, [&](Component& component) { return static_cast<bool>(found = HandleAs<T>(component)); });
    return found;
  }
  template <class T>
  std::vector<Handle<T>> All(Scope scope, Inactive inactive) const {
    std::vector<Handle<T>> found;
    AppendAll(scope, inactive, found);
    return found;
  }
  template <class T>
  void AppendAll(Scope scope, Inactive inactive, std::vector<Handle<T>>& found) const {
    Search(scope, inactive, [&](Component& component) {
      if (Handle<T> match = HandleAs<T>(component)) found.push_back(match);
      return false;
    });
  }
  static Lifetime LifetimeOf(const Component& component);
  /// Visits components until the visitor returns true.
  bool Search(Scope scope, Inactive inactive, const std::function<bool(Component&)>& visit) const;

  void Attach(const Ref<Component>& component, ComponentFactory factory);
  std::vector<SceneObject*>& Siblings() const;
  void Link(SceneObject* parent);
  void Unlink();
  void NotifyChildrenChanged();
  void RefreshActive();
  void RefreshActiveFlags(std::vector<Component*>& affected);
  void NotifyParentChanged();
  std::vector<SceneObject*> Subtree();
  bool RunDestroyCallbacks();

  int id_;
  std::string name_;
  std::string tag_;
  int layer_ = 0;
  std::uint32_t subtree_version_ = 1;
  bool template_;
  bool is_scene_root_ = false;
  bool active_self_ = true;
  bool active_in_hierarchy_ = false;
  bool doomed_ = false;
  bool dying_ = false;
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  Transform transform_{*this};
  std::vector<Ref<Component>> components_;
};

/// Copies a template or a live subtree, with the same name and local placement, and points its inner references at the
/// copy. If the copy is active, its components are created and enabled when this returns; they start later. Under a
/// template parent the copy joins the template. An empty original throws.
Handle<SceneObject> Instantiate(Handle<SceneObject> original, Handle<SceneObject> parent = {});
/// The same, placed in world space before any callback runs.
Handle<SceneObject> Instantiate(Handle<SceneObject> original, Vec3 position, Quat rotation,
                                Handle<SceneObject> parent = {});

/// `Destroy` for a handle that may be empty.
void Destroy(Handle<SceneObject> object);

}  // namespace tavu
