#pragma once

#include <string_view>

#include "engine/assets/assets.h"
#include "engine/scene/component.h"

namespace tavu {

struct ValueRef;

/// Builds a template from a prefab or scene file (docs/scenes.md) under the empty `root`. Throws `ContentError`.
void ReadPrefabXml(const AssetFile& file, std::string_view root_element, SceneObject& root);

/// Sets what an attribute of an `<Object>` names. Throws `ReflectError`.
void SetObjectAttribute(SceneObject& object, std::string_view name, const std::string& text);

/// The nearest match: under the object itself, then under each object above it.
Handle<SceneObject> FindNearby(SceneObject& from, std::string_view target);

/// Points a reflected `Handle` field of a component on `owner` at the object that an authored text names, or at that
/// object's first component of the field's class. Throws `ReflectError`.
void ResolveLink(ValueRef link, std::string_view target, SceneObject& owner);

}  // namespace tavu
