#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ui/framework/ui_holder.h"

namespace tavu::gui {
class Graphic;
}  // namespace tavu::gui

/// Reads the interface as a player sees it.
namespace tavu::playtest {

/// Throws for an unknown name.
UIPanelType PanelTypeNamed(const std::string& name);
/// The visible views, newest first; of one type if it is given.
std::vector<Handle<UIHolder>> ShownViews(std::optional<UIPanelType> type = {});
/// The views that have closed but still fade out on the screen, which the hub no longer lists.
std::vector<Handle<UIHolder>> FadingViews(std::optional<UIPanelType> type = {});
/// Shown, or fading out after it closed.
bool OnScreen(const Handle<UIHolder>& view);
/// The slot's visible objects (the view itself for `*`), over all the shown views of the type; with a cell, only that
/// one of a list's items of the type, by its index. `SLOT/NAME` is the object of that name beneath the slot.
std::vector<Handle<SceneObject>> ShownSlots(const std::string& panel, const std::string& slot,
                                            std::optional<int> cell = {});
/// The object's rectangle in the units of its screen canvas (720 x 1280 on the phone).
Rect RectInUnits(const SceneObject& object);
/// The room that the masks above the object leave drawn, in the same units; nothing if no mask is above it.
std::optional<Rect> MaskedRoom(const SceneObject& object);
/// What of the graphic is drawn, in the same units: its rectangle within the masks above it. Nothing where it is
/// hidden, faded out by its colour and the groups above it, or wholly cut away by the masks, as an icon of a list's
/// item scrolled out of its view.
std::optional<Rect> DrawnPart(const gui::Graphic& graphic);
/// The visible texts on and below an object, each as it reads, with plain spaces and no joiners or tags.
std::vector<std::string> TextsOn(const SceneObject& object);
/// Those texts joined by spaces, as they read one after another.
std::string TextOn(const SceneObject& object);
/// A screen point at which a press reaches the object; nothing if it is hidden or covered.
std::optional<Vec2> TapPoint(Handle<SceneObject> object);
/// A press at that point would reach the object.
bool ReachesAt(Handle<SceneObject> object, Vec2 point);
/// What a player can press to raise the event: its widget, or each of its tabs.
std::vector<Handle<SceneObject>> TapTargets(const UIEvent& event);

}  // namespace tavu::playtest
