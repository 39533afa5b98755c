/*
 * Copies an object tree in passes over a list of component pairs. The first builds the objects and
 * blank components and notes in a map which copy stands for which original; later ones attach
 * them, fill the fields, turn inner links to the copies, and call the load and clone hooks. A new
 * instance is then moved from the template side to its parent and activated, while CopyInto fills
 * a template that is already there.
 */
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/object_store.h"
#include "engine/scene/prefab.h"

namespace tavu {

/// Makes one copy. It is built as a template, so that nothing wakes before all of it is in place.
class Cloner {
 public:
  struct Placement {
    Vec3 position;
    Quat rotation;
  };

  static Handle<SceneObject> Instantiate(const SceneObject& original, Handle<SceneObject> parent,
                                         const std::optional<Placement>& placement) {
    const Handle<SceneObject> copy = SceneObject::CreateTemplate(original.name_);
    Cloner().Copy(*copy, original);

    copy->Unlink();
    // The flag changes while the copy is linked nowhere, because the store lists template roots
    // apart from the others.
    for (SceneObject* object : copy->Subtree()) object->template_ = parent && parent->template_;
    copy->Link(parent.Get());
    if (placement) {
      copy->transform_.SetPosition(placement->position);
      copy->transform_.SetRotation(placement->rotation);
    }

    if (parent) copy->NotifyParentChanged();
    // The handles are tested again after each notification, since the callbacks may have destroyed
    // what they name.
    if (copy) copy->RefreshActive();
    if (parent) parent->NotifyChildrenChanged();
    return copy;
  }

  void Copy(SceneObject& target, const SceneObject& original) {
    CopyTree(target, original);
    for (const auto& [source, copy] : components_) copy->Call(&Component::OnAttached);
    // Starts only when every copy exists, so a link may point forward. A link to the original's
    // child becomes one to the copy's child; a link out of the tree stays.
    for (const auto& [source, copy] : components_) {
      CopyFields(*source, *copy);
      RemapLinks(*copy, [this](Tracked* linked) {
        Tracked* inner = clones_.Find(linked);
        return inner ? inner : linked;
      });
    }
    // A loop of its own: these hooks may then count on the fields of the whole tree.
    for (const auto& [source, copy] : components_) {
      Guarded(original.name_, [&] {
        copy->OnAfterLoad();
        copy->OnCloned(*source, clones_);
      });
    }
    target.transform_.Invalidate();
  }

 private:
  void CopyTree(SceneObject& target, const SceneObject& original) {
    clones_.Add(original, target);
    target.tag_ = original.tag_;
    target.layer_ = original.layer_;
    target.active_self_ = original.active_self_;
    target.transform_.SetLocalPosition(original.transform_.LocalPosition());
    target.transform_.SetLocalRotation(original.transform_.LocalRotation());
    target.transform_.SetLocalScale(original.transform_.LocalScale());

    for (const Ref<Component>& source : original.components_) {
      if (!source->doomed_) AddBlankCopy(target, *source);
    }
    for (const SceneObject* child : original.children_) {
      if (!child->doomed_) CopyTree(*SceneObject::Create(child->name_, &target), *child);
    }
  }

  void AddBlankCopy(SceneObject& target, const Component& source) {
    const Ref<Component> copy = source.factory_ ? source.factory_() : source.ReflectedType().Create().As<Component>();
    // A class that isn't reflected itself may report its base's type, which would make a copy of
    // the wrong class; it is logged and left out.
    if (const Component* made = copy.Get(); !made || typeid(*made) != typeid(source)) {
      return LogError("{}: a component without a default constructor can't be copied", source.Object().Path());
    }
    copy->object_ = &target;
    copy->factory_ = source.factory_;
    target.components_.push_back(copy);
    clones_.Add(source, *copy);
    components_.emplace_back(&source, copy.Get());
  }

  CloneMap clones_;
  std::vector<std::pair<const Component*, Component*>> components_;
};

Handle<SceneObject> Instantiate(Handle<SceneObject> original, Handle<SceneObject> parent) {
  return Cloner::Instantiate(*original, parent, {});
}

Handle<SceneObject> Instantiate(Handle<SceneObject> original, Vec3 position, Quat rotation,
                                Handle<SceneObject> parent) {
  return Cloner::Instantiate(*original, parent, Cloner::Placement{position, rotation});
}

void CopyInto(SceneObject& target, const SceneObject& original) { Cloner().Copy(target, original); }

}  // namespace tavu
