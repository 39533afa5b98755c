#pragma once

#include <string_view>
#include <vector>

#include "engine/core/any_value.h"
#include "engine/core/handle.h"
#include "engine/core/ordered_map.h"
#include "ui/framework/panel_catalogue.h"

namespace tavu {

class SceneObject;
class UIActionBase;
class UIHolder;

/// The registry of views, and what lists and other hosts of embedded panels need.
namespace UILinker {

using HolderDict = OrderedMap<int, Handle<UIHolder>>;

/// Views by instance id, from their waking until the hub closes them.
const HolderDict& uiHolderDict();
/// A snapshot of it.
std::vector<Handle<UIHolder>> AllHolders();
/// The views that `UIHub::ShowAll` shows; whoever hides everything fills it.
HolderDict& uiShowHolderDict();
void AddHolder(UIHolder& holder);
void RemoveHolderDictElement(int insID);

/// Calls the view-model's `OnStart(itemInfo)`.
void SetHolderItemInfo(int holderID, const AnyValue& itemInfo);

/// The name of the template that `LoadUI4ChildHolder` loads; empty, with the error, for a dialog type.
std::string ChildTemplateName(UIPanelType type, std::string_view prefabName = {});
/// Loads an item or child panel under `parent` (the canvas if empty): the type's template of that case-insensitive
/// name, or else its default one, which is refused with an error for a dialog type. Empty if it can't be loaded.
Handle<SceneObject> LoadUI4ChildHolder(UIPanelType type, std::string_view prefabName = {},
                                       Handle<SceneObject> parent = {});

/// An active button of an open panel. The panel is a type's number or name, or a template's name; the button is a
/// position in the view's event list, or an object's name.
Handle<UIActionBase> GetUIButtonIns(std::string_view panelName, std::string_view btnName);

/// Fills the pools of the pooled templates, over several frames.
void PreloadAssets();

}  // namespace UILinker
}  // namespace tavu
