/*
 * Builds a template tree from XML in two passes. The first walks the elements, makes or inherits
 * objects and components, sets the object attributes and notes each component with its element;
 * the second reads the components' fields, where links are looked up by name near the component's
 * object. An object based on a prefab is copied first and then changed by what its element says.
 */
#include "engine/scene/prefab_reader.h"

#include <fmt/format.h>

#include <algorithm>
#include <pugixml.hpp>

#include "engine/assets/xml_file.h"
#include "engine/core/reflect.h"
#include "engine/core/text.h"
#include "engine/scene/layers.h"
#include "engine/scene/prefab.h"

namespace tavu {
namespace {

constexpr std::string_view kTemplatePrefix = "prefab:";

template <class T>
T Parse(std::string_view text) {
  T value{};
  SetFromText(ValueOf(value), text);
  return value;
}

int ParseLayer(std::string_view text) {
  // Text that is no number is looked up as a name: "3" gives 3 and "UI" gives 5. An unknown name
  // gives -1 and "40" is past the last layer, so both have an empty mask and are refused.
  const int layer = TryParseInt(text).value_or(Layers::Find(text));
  if (Layers::Mask(layer) == 0) throw ReflectError(fmt::format("'{}' is no layer", text));
  return layer;
}

Handle<SceneObject> FindLinkTarget(std::string_view target, SceneObject& owner) {
  if (target == ".") return &owner;
  if (target == "..") return owner.Parent();
  if (target.starts_with(kTemplatePrefix)) return LoadTemplate(target.substr(kTemplatePrefix.size()));
  return FindNearby(owner, target);
}

class PrefabReader {
 public:
  explicit PrefabReader(const AssetFile& file) : xml_(file) {}

  void Read(std::string_view root_element, SceneObject& root) {
    if (xml_.Root().name() != root_element) xml_.Fail(xml_.Root(), fmt::format("expected <{}>", root_element));
    ReadObject(xml_.Root(), root);
    // Fields come last, so that a link may name anything in the file.
    for (const Authored& authored : components_) ReadFields(authored);
    root.GetTransform().Invalidate();
  }

 private:
  struct Authored {
    Component* component;
    pugi::xml_node element;
  };

  void ReadObject(pugi::xml_node element, SceneObject& object) {
    // The prefab comes before the element's own contents, so that these override what was copied.
    if (const pugi::xml_attribute base = element.attribute("prefab")) {
      const Handle<SceneObject> original = LoadTemplate(base.value());
      if (!original) xml_.Fail(element, fmt::format("the prefab '{}' can't be loaded", base.value()));
      CopyInto(object, *original);
      // CopyInto copies no name. A nested object starts without one, so it takes the prefab's
      // unless a name attribute follows.
      if (object.Name().empty()) object.SetName(original->Name());
    }
    ReadContents(element, object, "prefab");
  }

  void ReadEdit(pugi::xml_node element, SceneObject& object) {
    const std::string_view path = element.attribute("path").value();
    const Handle<SceneObject> target = FindNearby(object, path);
    // FindNearby also climbs above the object, so a match outside its tree has to be turned down.
    if (!target || !target->IsChildOf(object)) xml_.Fail(element, fmt::format("there is no '{}' to edit", path));
    ReadContents(element, *target, "path");
  }

  void ReadContents(pugi::xml_node element, SceneObject& object, std::string_view used_attribute) {
    for (const pugi::xml_attribute attribute : element.attributes()) {
      try {
        // The caller has dealt with this one, and SetObjectAttribute would reject it as unknown.
        if (attribute.name() != used_attribute) SetObjectAttribute(object, attribute.name(), attribute.value());
      } catch (const ReflectError& error) {
        xml_.Fail(element, fmt::format("{}: {}", attribute.name(), error.what()));
      }
    }
    for (const pugi::xml_node child : ChildElements(element)) {
      const std::string_view kind = child.name();
      if (kind == "Object") {
        ReadObject(child, *SceneObject::Create({}, &object));
      } else if (kind == "Edit") {
        ReadEdit(child, object);
      } else {
        components_.push_back({&ComponentFor(child, object), child});
      }
    }
  }

  /// The one that the object inherited from a prefab, unless an earlier element took it; else a new one.
  Component& ComponentFor(pugi::xml_node element, SceneObject& object) {
    const TypeInfo* type = FindType(element.name());
    if (!type || !type->IsA(Component::StaticType())) {
      xml_.Fail(element, fmt::format("there is no component type '{}'", element.name()));
    }
    // If the prefab brought two components of a type, the first element of that type edits the
    // first, the second the second, and a third adds one. The type must match exactly; a derived
    // one doesn't count.
    for (const Ref<Component>& component : object.ComponentList()) {
      const bool taken = std::ranges::find(components_, component.Get(), &Authored::component) != components_.end();
      if (&component->ReflectedType() == type && !taken) return *component;
    }
    const Handle<Component> added = object.AddComponent(type->Name());
    if (!added) xml_.Fail(element, fmt::format("{} can't be created", type->Name()));
    return *added;
  }

  void ReadFields(const Authored& authored) const {
    LoadOptions options;
    // Links start from the component's own object, not from the file's root.
    options.on_link = [&](ValueRef link, std::string_view target) {
      ResolveLink(link, target, authored.component->Object());
    };
    xml_.ReadFields(*authored.component, authored.element, options);
  }

  XmlFile xml_;
  std::vector<Authored> components_;
};

}  // namespace

void ReadPrefabXml(const AssetFile& file, std::string_view root_element, SceneObject& root) {
  PrefabReader(file).Read(root_element, root);
}

void SetObjectAttribute(SceneObject& object, std::string_view name, const std::string& text) {
  if (name == "name") {
    object.SetName(text);
  } else if (name == "tag") {
    object.SetTag(text);
  } else if (name == "layer") {
    // Attributes are read before child elements, so this reaches children that a prefab brought
    // but not those the file adds.
    object.SetLayerRecursively(ParseLayer(text));
  } else if (name == "active") {
    object.SetActive(Parse<bool>(text));
  } else if (name == "position") {
    object.GetTransform().SetLocalPosition(Parse<Vec3>(text));
  } else if (name == "rotation") {
    object.GetTransform().SetLocalRotation(Parse<Quat>(text));
  } else if (name == "scale") {
    object.GetTransform().SetLocalScale(Parse<Vec3>(text));
  } else {
    throw ReflectError("an object has no such attribute");
  }
}

// The nearest match wins: each scope tries FindChild, then its whole tree, before its parent gets
// a turn. From a Hand under Arm under Body, a Sword beneath Body is found on the third round.
Handle<SceneObject> FindNearby(SceneObject& from, std::string_view target) {
  for (Handle<SceneObject> scope = &from; scope; scope = scope->Parent()) {
    if (Handle<SceneObject> found = scope->FindChild(target)) return found;
    if (Handle<SceneObject> found = scope->FindInTree(target)) return found;
  }
  return {};
}

void ResolveLink(ValueRef link, std::string_view target, SceneObject& owner) {
  if (target.empty()) {
    SetLink(link, nullptr);
    return;
  }
  const Handle<SceneObject> object = FindLinkTarget(target, owner);
  if (!object) throw ReflectError(fmt::format("there is no object '{}'", target));
  if (SetLink(link, object.Get())) return;
  // The object itself didn't fit the field, so the first component that does is taken.
  for (const Ref<Component>& component : object->ComponentList()) {
    if (SetLink(link, component.Get())) return;
  }
  throw ReflectError(fmt::format("'{}' has no component of this field's class", target));
}

}  // namespace tavu
