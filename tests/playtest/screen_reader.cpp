/*
 * Turns a script's panel names and slot strings into live views and scene objects, and answers
 * what a player could see or read of them and where a press would land. Names lead to views, views
 * to slot objects, and the functions for rectangles, texts and taps work on those objects. Nothing
 * is kept between calls, so an answer holds only for the scene as it stood at that moment. A name
 * or number that makes no sense throws, whereas something that is merely not shown comes back as
 * an empty list or optional.
 */
#include "tests/playtest/screen_reader.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <string_view>

#include "engine/core/text.h"
#include "engine/gui/canvas.h"
#include "engine/gui/events.h"
#include "engine/gui/graphic.h"
#include "engine/gui/group.h"
#include "engine/gui/rect_transform.h"
#include "engine/platform/screen.h"
#include "engine/scene/world.h"
#include "ui/framework/ui_linker.h"
#include "ui/framework/widget_interfaces.h"
#include "ui/modules/hud/notice_rules.h"

namespace tavu::playtest {
namespace {

/// Where a rectangle is tried, as fractions of its size.
constexpr float kProbes[] = {0.5f, 0.25f, 0.75f, 0.03f, 0.97f};

/// No control inside the target takes the press first.
bool Reaches(Handle<SceneObject> hit, const SceneObject& target) {
  if (!hit || !hit->IsChildOf(target)) return false;
  // A target that handles no presses itself is content with a hit on anything beneath it.
  if (!target.GetComponent<gui::IPointerHandler>()) return true;
  // The nearest handler at or above the hit gets the press, so it must be the target's own. For a
  // row that holds a button, a hit on the button's label finds the button first, and the row
  // counts as not reached there.
  return hit->GetComponentInParent<gui::IPointerHandler>().As<Component>()->Object().Id() == target.Id();
}

}  // namespace

UIPanelType PanelTypeNamed(const std::string& name) {
  const UIPanelType type = UICatalogue::GetPanelTypeByName(name);
  if (type == UIPanelType::None) throw std::runtime_error(fmt::format("there is no panel type '{}'", name));
  return type;
}

std::vector<Handle<UIHolder>> ShownViews(std::optional<UIPanelType> type) {
  std::vector<Handle<UIHolder>> views = UILinker::AllHolders();
  std::erase_if(views, [&](const Handle<UIHolder>& view) {
    return !view->Object().ActiveInHierarchy() || (type && view->typeID != *type);
  });
  // The linker lists the oldest view first; callers that take the first match rely on getting the
  // newest.
  std::ranges::reverse(views);
  return views;
}

std::vector<Handle<UIHolder>> FadingViews(std::optional<UIPanelType> type) {
  // Searches the whole world instead of the linker's list, so unlike ShownViews it promises no
  // order.
  std::vector<Handle<UIHolder>> views = World::FindComponents<UIHolder>();
  std::erase_if(views, [&](const Handle<UIHolder>& view) {
    return view->animState() != UIStateType::Close || !view->Object().ActiveInHierarchy() ||
           view->Object().IsBeingDestroyed() || (type && view->typeID != *type);
  });
  return views;
}

// A null handle is simply not on the screen, so a view that is already gone may be passed.
bool OnScreen(const Handle<UIHolder>& view) {
  return view && view->Object().ActiveInHierarchy() && !view->Object().IsBeingDestroyed() &&
         (view->registered || view->animState() == UIStateType::Close);
}

std::vector<Handle<SceneObject>> ShownSlots(const std::string& panel, const std::string& slot,
                                            std::optional<int> cell) {
  // `SLOT/NAME` is the object of that name beneath the slot, as one tab of a group of tabs.
  const std::size_t slash = slot.find('/');
  const std::string_view digits = std::string_view(slot).substr(0, slash);
  int number = 0;
  if (slot != "*" &&
      std::from_chars(digits.data(), digits.data() + digits.size(), number).ptr != digits.data() + digits.size()) {
    throw std::runtime_error(fmt::format("'{}' is no slot's number", slot));
  }
  std::vector<Handle<SceneObject>> objects;
  for (const Handle<UIHolder>& view : ShownViews(PanelTypeNamed(panel))) {
    // With a cell given, a view of the right type that stands outside a list is passed over too.
    if (cell && (!view->isLstItem() || view->curIdxInList != *cell)) continue;
    Handle<SceneObject> object = slot == "*" ? &view->Object() : view->GetObj(number);
    // A view without such a slot is skipped quietly. The name beneath is sought before visibility
    // is tested, so a wrong name throws even under a hidden slot.
    if (object && slash != std::string::npos) {
      // A name missing beneath the slot is a fault of the line: read as nothing shown, a count of none would pass.
      object = object->FindInTree(slot.substr(slash + 1));
      if (!object) {
        throw std::runtime_error(
            fmt::format("slot {} of {} holds nothing named '{}'", number, panel, slot.substr(slash + 1)));
      }
    }
    if (object && object->ActiveInHierarchy()) objects.push_back(object);
  }
  return objects;
}

Rect RectInUnits(const SceneObject& object) {
  const Handle<gui::Canvas> root = gui::Canvas::RootOf(object);
  const gui::RectTransform* rect = gui::RectTransform::Of(object);
  if (!root || !rect) throw std::runtime_error(fmt::format("{} stands on no canvas", object.Path()));
  const Transform& units = root->GetTransform();
  const Rect local = rect->LocalRect();
  // Two opposite corners go from the object's own space through the world into the root canvas's,
  // which takes in the scale of everything between. They describe the box fully only while objects
  // are turned by quarter turns.
  const Vec3 a = units.InverseTransformPoint(rect->GetTransform().TransformPoint(Vec3(local.min, 0)));
  const Vec3 b = units.InverseTransformPoint(rect->GetTransform().TransformPoint(Vec3(local.max, 0)));
  // A mirrored object swaps its corners: x of 300 and 100 must still give a minimum of 100 and a
  // maximum of 300.
  return {glm::min(Vec2(a), Vec2(b)), glm::max(Vec2(a), Vec2(b))};
}

// Starts at the parent, since an object's own mask is no limit on itself. No value means uncut,
// which differs from an empty rectangle, where the masks leave no room at all. Masks spanning 0 to
// 700 and 100 to 900 leave 100 to 700.
std::optional<Rect> MaskedRoom(const SceneObject& object) {
  std::optional<Rect> room;
  for (Handle<SceneObject> above = object.Parent(); above; above = above->Parent()) {
    const Handle<gui::Mask> mask = above->GetComponent<gui::Mask>();
    if (!mask || !mask->Enabled()) continue;
    const Rect area = RectInUnits(*above);
    room = room ? room->Intersection(area) : area;
  }
  return room;
}

std::optional<Rect> DrawnPart(const gui::Graphic& graphic) {
  if (!graphic.IsActiveAndEnabled()) return std::nullopt;
  // Fading multiplies up the tree: a colour at 0.5 under a group at 0.5 draws at 0.25. Disabled
  // groups don't count.
  float alpha = graphic.GetColor().a;
  for (const SceneObject* at = &graphic.Object(); at; at = at->Parent().Get()) {
    if (const Handle<gui::CanvasGroup> group = at->GetComponent<gui::CanvasGroup>(); group && group->Enabled()) {
      alpha *= group->Alpha();
    }
  }
  if (alpha <= NoticeRules::kUnseen) return std::nullopt;
  Rect part = RectInUnits(graphic.Object());
  // Only masks cut the rectangle; a part beyond the screen's edge stays in the result.
  if (const std::optional<Rect> room = MaskedRoom(graphic.Object())) part = part.Intersection(*room);
  if (part.IsEmpty()) return std::nullopt;
  return part;
}

// Leaves out labels that are inactive, disabled or empty, but doesn't weigh fading or masks as
// DrawnPart does.
std::vector<std::string> TextsOn(const SceneObject& object) {
  std::vector<std::string> texts;
  for (const Handle<gui::Text>& text : object.GetComponentsInChildren<gui::Text>()) {
    if (!text->IsActiveAndEnabled() || text->GetText().empty()) continue;
    // Read as a player sees it: a word joiner has no width, a no-break space looks like any other, and so does the
    // end of a line that a label continues on the next.
    texts.push_back(Replace(Replace(Replace(text->PlainText(), "\u2060", ""), "\u00a0", " "), "\n", " "));
  }
  return texts;
}

std::string TextOn(const SceneObject& object) { return Join(TextsOn(object), " "); }

std::optional<Vec2> TapPoint(Handle<SceneObject> object) {
  if (!object || !object->ActiveInHierarchy()) return std::nullopt;
  const gui::RectTransform& rect = *object->GetComponent<gui::RectTransform>();
  // Tries up to 25 points, the middle first and then along its row. On a 200 by 100 rectangle that
  // is (100, 50), (50, 50), (150, 50), (6, 50), (194, 50), and then the row at 25. The outer
  // probes find a target of which only a rim is uncovered.
  for (const float y : kProbes) {
    for (const float x : kProbes) {
      const Vec2 point = rect.LocalToScreen(rect.LocalRect().min + rect.Size() * Vec2(x, y));
      // A finger can't press past the screen's edge, though the hit test would find what lies there.
      const bool onScreen = point.x >= 0 && point.y >= 0 && point.x < screen::Size().x && point.y < screen::Size().y;
      if (onScreen && Reaches(gui::HitTest(point), *object)) return point;
    }
  }
  return std::nullopt;
}

// Tests just the given point, without TapPoint's check against the screen's edge.
bool ReachesAt(Handle<SceneObject> object, Vec2 point) {
  return object && object->ActiveInHierarchy() && Reaches(gui::HitTest(point), *object);
}

std::vector<Handle<SceneObject>> TapTargets(const UIEvent& event) {
  if (!event.obj) return {};
  // A group's children come back whether shown or not; TapPoint gives nothing for the hidden ones.
  return event.obj->GetComponent<IGroup>() ? event.obj->Children() : std::vector{event.obj};
}

}  // namespace tavu::playtest
