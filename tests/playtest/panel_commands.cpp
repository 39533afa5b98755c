#include <algorithm>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <stdexcept>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scope_exit.h"
#include "engine/core/text.h"
#include "engine/gui/canvas.h"
#include "engine/gui/graphic.h"
#include "engine/gui/image.h"
#include "engine/gui/input_field.h"
#include "engine/gui/rect_transform.h"
#include "engine/gui/scroll_view.h"
#include "engine/gui/slider.h"
#include "engine/gui/sprite_source.h"
#include "engine/gui/text.h"
#include "engine/gui/text_layout.h"
#include "engine/platform/screen.h"
#include "engine/scene/world.h"
#include "game/modes/game_root.h"
#include "tests/playtest/commands.h"
#include "tests/playtest/driver.h"
#include "tests/playtest/layout_check.h"
#include "tests/playtest/press_watch.h"
#include "tests/playtest/screen_reader.h"
#include "ui/features/lobby/lobby_scene.h"
#include "ui/framework/ui_action_base.h"
#include "ui/framework/ui_hub.h"
#include "ui/framework/ui_locker.h"
#include "ui/framework/ui_scene.h"
#include "ui/framework/widget_interfaces.h"
#include "ui/modules/guide/guide_views.h"
#include "ui/modules/guide/module_guide.h"
#include "ui/modules/hud/notice_rules.h"
#include "ui/widgets/ui_state_animator.h"

namespace tavu::playtest {
namespace {

constexpr float kScrollSeconds = 0.4f;
constexpr float kSlideSeconds = 0.3f;
constexpr int kTapAttempts = 5;

bool NoneIsOpening(const std::vector<Handle<UIHolder>>& views) {
  return std::ranges::none_of(views, [](const auto& view) { return view->animState() == UIStateType::Open; });
}

/// Where a cell stands on the screen: rows from the top, then from the left.
std::pair<float, float> ReadingPlace(const Handle<UIHolder>& view) {
  const auto rect = view->Object().GetComponent<gui::RectTransform>();
  if (!rect) return {0.0f, 0.0f};
  const Vec2 centre = rect->ScreenCenter();
  return {-centre.y, centre.x};
}

/// A tab, or an item of a list; `LIST/INDEX` takes the item only from the list in slot LIST of the panel holding it,
/// where one panel holds two lists of the same cells.
struct ItemPick {
  std::optional<int> index;
  std::optional<int> list;
  ItemPick() = default;
  ItemPick(int at) : index(at) {}
  ItemPick(std::optional<int> at) : index(at) {}
};

/// The event's widgets. `item` picks a tab of a tab group, and otherwise an item of a list; where no cell of the type
/// is in a list (a card's child cells), it counts the cells in reading order.
std::vector<Handle<SceneObject>> EventTargets(UIPanelType type, int eventID, ItemPick pick) {
  std::vector<Handle<UIHolder>> views = ShownViews(type);
  if (pick.list) std::erase_if(views, [&](const auto& view) { return view->hostLstObjid != *pick.list; });
  const std::optional<int> item = pick.index;
  std::ranges::stable_sort(views, {}, [](const auto& view) { return view->curIdxInList; });
  const bool unlisted = std::ranges::all_of(views, [](const auto& view) { return view->curIdxInList == kNoId; });
  if (unlisted) std::ranges::stable_sort(views, {}, ReadingPlace);
  std::vector<Handle<SceneObject>> found;
  for (int at = 0; at < std::ssize(views); ++at) {
    const Handle<UIHolder>& view = views[at];
    const int index = unlisted ? at : view->curIdxInList;
    for (const UIEvent& event : view->eventList) {
      if (event.eventID != eventID) continue;
      const std::vector<Handle<SceneObject>> targets = TapTargets(event);
      for (int i = 0; i < std::ssize(targets); ++i) {
        if (!item || *item == (targets[i] == event.obj ? index : i)) found.push_back(targets[i]);
      }
    }
  }
  return found;
}

/// The first of the events' widgets that a press would reach, once one is.
Handle<SceneObject> AwaitTappable(Driver& driver, const std::string& panel, const std::vector<int>& events,
                                  ItemPick item) {
  const UIPanelType type = PanelTypeNamed(panel);
  const auto targets = [&] {
    std::vector<Handle<SceneObject>> all;
    for (const int event : events) std::ranges::copy(EventTargets(type, event, item), std::back_inserter(all));
    return all;
  };
  const auto tappable = [&]() -> Handle<SceneObject> {
    if (!NoneIsOpening(ShownViews(type))) return {};
    const auto all = targets();
    const auto found = std::ranges::find_if(all, [](const auto& target) { return TapPoint(target).has_value(); });
    return found == all.end() ? nullptr : *found;
  };
  const auto why = [&]() -> std::string {
    if (ShownViews(type).empty()) return "the panel is not shown";
    if (targets().empty()) return "the panel has no such event or item";
    const Handle<SceneObject> first = targets().front();
    if (!first->ActiveInHierarchy()) return "its widget is hidden";
    const auto cover = gui::HitTest(first->GetComponent<gui::RectTransform>()->ScreenCenter());
    return cover ? "its widget is covered by " + cover->Path() : "its widget is out of view or takes no presses";
  };
  return Await(driver, tappable, why);
}

Handle<SceneObject> AwaitTappable(Driver& driver, const Step& step, ItemPick item) {
  return AwaitTappable(driver, step.Word(0), {step.Int(1)}, item);
}

Handle<SceneObject> TapEvents(Driver& driver, const std::string& panel, const std::vector<int>& events, ItemPick item,
                              float holdSeconds = 0) {
  // A notice that opens over the widget while it is pressed takes the release, and the player taps again.
  for (int attempt = 0; attempt < kTapAttempts; ++attempt) {
    const Handle<SceneObject> target = AwaitTappable(driver, panel, events, item);
    const Vec2 point = *TapPoint(target);
    if (!driver.Tap(point, holdSeconds, [&] { return ReachesAt(target, point); })) continue;
    // A long press may well hide what was held.
    if (holdSeconds == 0) FailIfPressLost(driver, panel);
    return target;
  }
  throw std::runtime_error(fmt::format("something came over its widget during each of {} taps", kTapAttempts));
}

Handle<SceneObject> TapEvent(Driver& driver, const Step& step, ItemPick item, float holdSeconds = 0) {
  return TapEvents(driver, step.Word(0), {step.Int(1)}, item, holdSeconds);
}

/// The one button of several that a panel shows, as a result's whose part the server draws.
void TapAny(Driver& driver, const Step& step) {
  std::vector<int> events;
  for (int argument = 1; argument < step.ArgumentCount(); ++argument) events.push_back(step.Int(argument));
  TapEvents(driver, step.Word(0), events, {});
}

/// Drags a slider's handle along its track to a share of it, 0 its left end and 1 its right, wherever the slider lies.
void Slide(Driver& driver, const Step& step) {
  const float share = step.Number(2);
  if (share < 0 || share > 1) throw std::runtime_error("the share is from 0 to 1");
  const Handle<SceneObject> target = AwaitTappable(driver, step, {});
  const Handle<gui::Slider> slider = target->GetComponentInChildren<gui::Slider>();
  if (!slider) throw std::runtime_error("the event's widget is no slider");
  // The handle travels its parent's width, which may be narrower than the slider.
  const Handle<SceneObject> handle = target->FindInTree("Handle");
  const gui::RectTransform* parent = handle ? gui::RectTransform::Of(*handle->Parent()) : nullptr;
  const gui::RectTransform& track = parent ? *parent : slider->GetRect();
  const Rect area = track.LocalRect();
  const auto along = [&](float part) {
    return track.LocalToScreen({Lerp(area.min.x, area.max.x, part), area.Center().y});
  };
  driver.Drag(along(slider->NormalizedValue()), along(share), kSlideSeconds);
}

/// The ITEM word of a tap, `INDEX` or `LIST/INDEX`, when the line gives one.
ItemPick OptionalPick(const Step& step, int argument) {
  if (argument >= step.ArgumentCount()) return {};
  const std::string_view word = step.Word(argument);
  const std::size_t slash = word.find('/');
  if (slash == std::string_view::npos) return step.Int(argument);
  const std::optional<int> list = TryParseInt(word.substr(0, slash)), index = TryParseInt(word.substr(slash + 1));
  if (!list || !index) throw std::runtime_error(fmt::format("'{}' is no item's INDEX nor LIST/INDEX", word));
  ItemPick pick(index);
  pick.list = list;
  return pick;
}

void TypeText(Driver& driver, const Step& step) {
  const auto field = TapEvent(driver, step, {})->GetComponentInChildren<gui::InputField>();
  if (!field) throw std::runtime_error("the event's widget is no input field");
  field->SetText("");
  input::EnterText(step.Rest(2));
  driver.RunFrames();
  if (field) field->EndEdit();
  driver.RunFrames();
}

std::vector<Handle<SceneObject>> ShownSlots(const Step& step) {
  return playtest::ShownSlots(step.Word(0), step.Word(1));
}

/// The object's texts each between bars, without the spaces at its ends that don't show.
std::string TextsBetweenBars(const SceneObject& object) {
  std::string texts = "|";
  for (const std::string& text : TextsOn(object)) texts += Trim(text) + "|";
  return texts;
}

/// Each shown slot's texts, the slot's edges quoted: joined by spaces, as they read, or with `piece_edges` each between
/// bars, so that a figure among the panel's words can be matched whole.
std::string ShownTexts(const Step& step, bool piece_edges) {
  std::string shown;
  for (const Handle<SceneObject>& object : ShownSlots(step)) {
    shown += fmt::format("\"{}\" ", piece_edges ? TextsBetweenBars(*object) : TextOn(*object));
  }
  return shown;
}

void ExpectText(Driver& driver, const Step& step) {
  const std::string wanted = step.Rest(2);
  // A bar may be a text's own, as a step's name and count joined.
  const bool piece_edges = wanted.find('|') != std::string::npos;
  Await(
      driver,
      [&] {
        return ShownTexts(step, false).find(wanted) != std::string::npos ||
               (piece_edges && ShownTexts(step, true).find(wanted) != std::string::npos);
      },
      [&] {
        const std::string shown = ShownTexts(step, piece_edges);
        return shown.empty() ? "the slot is not shown" : "it reads " + shown;
      });
}

/// The sprite that a shown image of the slot draws, by name.
void ExpectImage(Driver& driver, const Step& step) {
  const auto shown = [&] {
    std::string names;
    for (const Handle<SceneObject>& object : ShownSlots(step)) {
      const Handle<gui::Image> image = object->GetComponent<gui::Image>();
      if (image && image->IsActiveAndEnabled() && image->ShownSprite()) names += image->ShownSprite()->name + " ";
    }
    return names;
  };
  Await(
      driver, [&] { return (" " + shown()).find(" " + step.Word(2) + " ") != std::string::npos; },
      [&] { return shown().empty() ? "no image of the slot is shown" : "it shows " + shown(); });
}

enum class SlotState { Shown, Hidden, NoCell };

/// With an item, only that cell of a list counts: another button's dot is not this one's, and a cell that isn't there
/// can't pass for one whose slot is hidden. A slot that the template lacks is hidden, as a label left out is.
SlotState StateOfSlot(const Step& step) {
  const bool inCell = step.ArgumentCount() >= 3;
  bool cellFound = false;
  for (const Handle<UIHolder>& view : ShownViews(PanelTypeNamed(step.Word(0)))) {
    if (inCell && (!view->isLstItem() || view->curIdxInList != step.Int(2))) continue;
    cellFound = true;
    const Handle<SceneObject> object = step.Word(1) == "*" ? &view->Object() : view->GetObj(step.Int(1));
    if (!object || !object->ActiveInHierarchy()) continue;
    // A lock's slot stays up to hold its locker, which shows the lock by its overlay alone.
    const Handle<UILocker> lock = object->GetComponent<UILocker>();
    if (!lock || lock->Locked()) return SlotState::Shown;
  }
  return inCell && !cellFound ? SlotState::NoCell : SlotState::Hidden;
}

void ExpectSlot(Driver& driver, const Step& step, bool shown) {
  const auto panelIsShown = [&] { return !ShownViews(PanelTypeNamed(step.Word(0))).empty(); };
  Await(
      driver, [&] { return panelIsShown() && StateOfSlot(step) == (shown ? SlotState::Shown : SlotState::Hidden); },
      [&] {
        if (!panelIsShown()) return "the panel is not shown";
        const SlotState state = StateOfSlot(step);
        return state == SlotState::NoCell  ? "the list has no such cell"
               : state == SlotState::Shown ? "it is shown"
                                           : "it is hidden";
      });
}

/// What keeps the tab of that index, as `tap` counts a group's tabs, from being the one chosen in every shown view of
/// the panel with that event's group of tabs; nothing when it is.
std::optional<std::string> NotTheChosenTab(const Step& step) {
  const std::vector<Handle<UIHolder>> views = ShownViews(PanelTypeNamed(step.Word(0)));
  if (views.empty()) return "the panel is not shown";
  // `none`: a group of buttons that open windows, of which none stays chosen.
  const bool none = step.Word(2) == "none";
  const int wanted = none ? 0 : step.Int(2);
  bool grouped = false;
  for (const Handle<UIHolder>& view : views) {
    for (const UIEvent& event : view->eventList) {
      if (event.eventID != step.Int(1) || !event.obj || !event.obj->GetComponent<IGroup>()) continue;
      grouped = true;
      const std::vector<Handle<SceneObject>> tabs = TapTargets(event);
      if (wanted >= std::ssize(tabs)) return fmt::format("its group has {} tabs", tabs.size());
      std::vector<std::string> chosen;
      for (int tab = 0; tab < std::ssize(tabs); ++tab) {
        const Handle<UIActionBase> action = tabs[tab]->GetComponent<UIActionBase>();
        if (action && action->IsSelect()) chosen.push_back(fmt::format("{} ({})", tab, TextOn(*tabs[tab])));
      }
      if (none) {
        if (!chosen.empty()) return fmt::format("it has chosen {}", fmt::join(chosen, ", "));
        continue;
      }
      const bool holds = chosen.size() == 1 && chosen.front().starts_with(fmt::format("{} (", wanted));
      if (!holds) return chosen.empty() ? "no tab is chosen" : fmt::format("it has chosen {}", fmt::join(chosen, ", "));
    }
  }
  if (!grouped) return "the event is no group of tabs";
  return std::nullopt;
}

/// Whether a shown view's slot plays a state clip now, as an effect that a state has just started or started over.
bool SlotPlays(const Step& step) {
  return std::ranges::any_of(ShownViews(PanelTypeNamed(step.Word(0))), [&](const Handle<UIHolder>& view) {
    const Handle<SceneObject> object = view->GetObj(step.Int(1));
    if (!object || !object->ActiveInHierarchy()) return false;
    const Handle<UIStateAnimator> clip = object->GetComponent<UIStateAnimator>();
    return clip && clip->isPlaying();
  });
}

/// What an end of a gap names in the view: a slot, or with `SLOT/NAME` the object of that name beneath the slot, as a
/// box that has no slot of its own.
Handle<SceneObject> GapEnd(const UIHolder& view, const std::string& word) {
  const std::size_t slash = word.find('/');
  const std::string slot = word.substr(0, slash);
  const std::optional<int> number = TryParseInt(slot);
  if (!number) throw std::runtime_error(fmt::format("'{}' is no slot's number", slot));
  const Handle<SceneObject> object = view.GetObj(*number);
  if (!object || slash == std::string::npos) return object;
  return object->FindInTree(word.substr(slash + 1));
}

/// The room from the foot of one shown slot down to the head of another, in the units of the upper one's parent: as
/// the template sets it, whether or not a row that holds them is shrunk to fit the screen.
std::optional<float> GapBetween(const Step& step) {
  for (const Handle<UIHolder>& view : ShownViews(PanelTypeNamed(step.Word(0)))) {
    const Handle<SceneObject> upper = GapEnd(*view, step.Word(1)), lower = GapEnd(*view, step.Word(2));
    if (!upper || !lower || !upper->ActiveInHierarchy() || !lower->ActiveInHierarchy()) continue;
    const Handle<SceneObject> parent = upper->Parent();
    const Transform& units =
        parent ? parent->GetTransform() : upper->GetComponentInParent<gui::Canvas>()->GetTransform();
    const auto height = [&](const SceneObject& object, int corner) {
      const Vec3 world = gui::RectTransform::Of(object)->WorldCorners()[corner];
      return units.InverseTransformPoint(world).y;
    };
    return height(*upper, 0) - height(*lower, 1);
  }
  return std::nullopt;
}

/// Which of the two is missing where no gap is measured: a panel that closed while the line waited (a notice that a
/// faulty link's player confirms takes its window with it) is not a hidden slot.
std::string NoGap(const Step& step) {
  const std::vector<Handle<UIHolder>> views = ShownViews(PanelTypeNamed(step.Word(0)));
  if (views.empty()) return "the panel is not shown";
  for (const std::string& end : {step.Word(1), step.Word(2)}) {
    const bool shown = std::ranges::any_of(views, [&](const Handle<UIHolder>& view) {
      const Handle<SceneObject> object = GapEnd(*view, end);
      return object && object->ActiveInHierarchy();
    });
    if (!shown) return fmt::format("{} {} is hidden", Contains(end, "/") ? "the object" : "slot", end);
  }
  return "no one view of the panel shows both";
}

void ExpectGap(Driver& driver, const Step& step) {
  Await(
      driver, [&] { return GapBetween(step) && std::abs(*GapBetween(step) - step.Number(3)) < 0.5f; },
      [&] { return GapBetween(step) ? fmt::format("the gap is {}", *GapBetween(step)) : NoGap(step); });
}

/// A window drawn over the lower piece and under the upper one hides the part of it that they share: a page's title
/// beneath a dialog. A dimmed screen shows it still.
bool HiddenBetween(const layout::Piece& lower, const layout::Piece& upper, const Rect& both,
                   const std::vector<layout::Piece>& pieces) {
  return std::ranges::any_of(pieces, [&](const layout::Piece& cover) {
    const Rect shown = layout::Visible(cover);
    return cover.kind == layout::Piece::Kind::Frame && cover.shade >= NoticeRules::kOpaque &&
           cover.order > lower.order && cover.order < upper.order && shown.Intersection(both) == both;
  });
}

/// The first drawn text, icon or frame of a shown panel of the second type that a frame of a shown panel of the first
/// lies over: a notice over a town's sign, which a player can't read while it shows. A passing notice's fade plays for
/// most of its life, so the first panel is read while its clip plays too, as it stands then. `drawn` tells whether a
/// frame of the first was read at all: one still faded out proves nothing. Without `frames`, only the second's texts
/// and icons count, and a text's lines with the room that the notices keep around them, as the placer measures it: a
/// notice flush against a line reads as part of it. With a third word, only what the cell of that index of the second,
/// a list's item, draws.
std::optional<std::string> CoveredUnder(const Step& step, bool& drawn, bool frames = true) {
  const std::vector<layout::Piece> pieces =
      layout::ReadScreen(step.Word(0) == "NoticeBoard" ? std::nullopt : std::optional(PanelTypeNamed(step.Word(0))));
  const auto of = [](const layout::Piece& piece, const std::string& type) {
    return piece.panel.substr(0, piece.panel.find(' ')) == type;
  };
  std::vector<int> cells;
  if (step.ArgumentCount() > 2) {
    for (const Handle<SceneObject>& cell : playtest::ShownSlots(step.Word(1), "*", step.Int(2)))
      cells.push_back(cell->Id());
    if (cells.empty()) return fmt::format("cell {} of {} is not shown", step.Word(2), step.Word(1));
  }
  const auto under = [&](const layout::Piece& piece) {
    if (cells.empty()) return of(piece, step.Word(1));
    return std::ranges::any_of(cells, [&](int id) { return std::ranges::count(piece.lineage, id) > 0; });
  };
  drawn = false;
  for (const layout::Piece& upper : pieces) {
    if (upper.kind != layout::Piece::Kind::Frame || !of(upper, step.Word(0))) continue;
    drawn = true;
    for (const layout::Piece& lower : pieces) {
      const bool readable = lower.kind == layout::Piece::Kind::Text || lower.kind == layout::Piece::Kind::Icon ||
                            (frames && lower.kind == layout::Piece::Kind::Frame);
      if (!readable || !under(lower)) continue;
      if (!frames && lower.kind == layout::Piece::Kind::Text) {
        Rect kept = lower.keptBox.value_or(lower.ink);
        if (lower.clip) kept = kept.Intersection(*lower.clip);
        const Rect near = upper.box.Intersection({kept.min - NoticeRules::kRoom, kept.max + NoticeRules::kRoom});
        if (!kept.IsEmpty() && near.Width() > NoticeRules::kSliver && near.Height() > NoticeRules::kSliver &&
            !HiddenBetween(lower, upper, near, pieces)) {
          return fmt::format("\"{}\" of {} lies within the room of {} of {}", lower.text, lower.panel, upper.slot,
                             upper.panel);
        }
      }
      const Rect both = upper.box.Intersection(lower.ink);
      if (!both.IsEmpty() && !HiddenBetween(lower, upper, both, pieces)) {
        return fmt::format("{} of {} lies under {} of {}", lower.slot, lower.panel, upper.slot, upper.panel);
      }
    }
  }
  return std::nullopt;
}

/// The first word of a shown slot of the panel that the guide's box or its hand lies over: both stand over every
/// panel, so a dimmed screen between them hides nothing. The hand may touch the words of what it points at, as the
/// layout check lets it, but not the ones that the step asks the player to read there.
std::optional<std::string> UnderGuideBox(const Step& step) {
  const Handle<Module_Guide> guide = Module_Guide::Instance();
  const Handle<GuideDesc> box = guide ? guide->DescDialog() : nullptr;
  if (!box || !box->Object().ActiveInHierarchy()) return "the guide's box is not shown";
  // The face hides what it stands on as the box does, wherever it stands.
  std::vector<Rect> boxed{RectInUnits(box->Object())};
  if (const Handle<SceneObject> face = box->Object().FindChild("Face"); face && face->ActiveInHierarchy()) {
    boxed.push_back(RectInUnits(*face));
  }
  const auto underBox = [&](const Rect& ink) {
    return std::ranges::any_of(boxed, [&](const Rect& part) { return !part.Intersection(ink).IsEmpty(); });
  };
  const std::vector<layout::Piece> screen = layout::ReadScreen();
  std::vector<Rect> hands;
  for (const layout::Piece& piece : screen) {
    if (piece.pointer) hands.push_back(piece.ink);
  }
  std::vector<int> slots;
  for (const Handle<UIHolder>& view : ShownViews(PanelTypeNamed(step.Word(0)))) {
    if (const Handle<SceneObject> slot = view->GetObj(step.Int(1)); slot && slot->ActiveInHierarchy()) {
      slots.push_back(slot->Id());
    }
  }
  if (slots.empty()) return fmt::format("slot {} of {} is not shown", step.Word(1), step.Word(0));
  bool drawn = false;
  for (const layout::Piece& lower : screen) {
    const bool inSlot = std::ranges::any_of(slots, [&](int id) { return std::ranges::count(lower.lineage, id) > 0; });
    if (!inSlot) continue;
    // What a list's mask cuts away is not drawn, so nothing hides it.
    const Rect ink = lower.clip ? lower.ink.Intersection(*lower.clip) : lower.ink;
    if (ink.IsEmpty()) continue;
    // The box hides a picture as it hides a word; the hand may touch what it points at.
    if (lower.kind == layout::Piece::Kind::Icon) {
      drawn = true;
      if (underBox(ink)) {
        return fmt::format("an icon of {} ({}) lies under the guide's box", lower.panel, lower.slot);
      }
    }
    if (lower.kind != layout::Piece::Kind::Text) continue;
    drawn = true;
    if (underBox(ink)) {
      return fmt::format("\"{}\" of {} lies under the guide's box", lower.text, lower.panel);
    }
    if (std::ranges::any_of(hands, [&](const Rect& hand) { return !hand.Intersection(ink).IsEmpty(); })) {
      return fmt::format("\"{}\" of {} lies under the guide's hand", lower.text, lower.panel);
    }
  }
  // A slot with no word or picture left proves nothing.
  if (!drawn) return fmt::format("slot {} of {} draws no word or icon", step.Word(1), step.Word(0));
  return std::nullopt;
}

/// Runs frames until `fault` finds nothing, for as long as the driver's patience lasts; fails with what it found last.
void AwaitNoFault(Driver& driver, const std::function<std::optional<std::string>()>& fault) {
  std::string found;
  Await(
      driver,
      [&] {
        const std::optional<std::string> now = fault();
        if (now) found = *now;
        return !now;
      },
      [&] { return found; });
}

void ExpectClearOfGuide(Driver& driver, const Step& step) {
  AwaitNoFault(driver, [&] { return UnderGuideBox(step); });
}

/// The first drawn part of the slot that the guide's hole leaves partly under its mask: a step's hole shows the whole
/// of what it points at, a label's frame and words, a band's title, mark and line.
std::optional<std::string> OutsideGuideHole(const Step& step) {
  const Handle<Module_Guide> guide = Module_Guide::Instance();
  const Handle<GuideHollow> hollow = guide ? guide->Hollow() : nullptr;
  if (!hollow || !hollow->arrow || !hollow->Object().ActiveInHierarchy()) return "the guide's hole is not shown";
  const Rect hole = RectInUnits(hollow->arrow->Object());
  std::optional<int> cell;
  if (step.ArgumentCount() > 2) cell = step.Int(2);
  std::vector<int> slots;
  // A badge's red dot stands past the corner that it marks, over the hole's rim.
  std::vector<int> badges;
  for (const Handle<SceneObject>& slot : playtest::ShownSlots(step.Word(0), step.Word(1), cell)) {
    slots.push_back(slot->Id());
    for (const Handle<gui::Image>& image : slot->GetComponentsInChildren<gui::Image>()) {
      const Ref<gui::Sprite>& sprite = image->ShownSprite();
      if (sprite && gui::SpriteAttribute(sprite->name, "file") == "frames/red_dot.svg") {
        badges.push_back(image->Object().Id());
      }
    }
  }
  if (slots.empty()) return fmt::format("slot {} of {} is not shown", step.Word(1), step.Word(0));
  // Within a unit: a hole as large as its button holds that button's face.
  constexpr float kSlack = 1;
  const Rect holding{hole.min - kSlack, hole.max + kSlack};
  bool drawn = false;
  for (const layout::Piece& piece : layout::ReadScreen()) {
    const bool part = piece.kind == layout::Piece::Kind::Text || piece.kind == layout::Piece::Kind::Icon ||
                      piece.kind == layout::Piece::Kind::Frame;
    const bool inSlot = std::ranges::any_of(slots, [&](int id) { return std::ranges::count(piece.lineage, id) > 0; });
    const bool badge = std::ranges::any_of(badges, [&](int id) { return std::ranges::count(piece.lineage, id) > 0; });
    if (!part || !inSlot || badge || piece.pointer) continue;
    // What a list's mask cuts away is not drawn, so no hole need hold it.
    const Rect ink = piece.clip ? piece.ink.Intersection(*piece.clip) : piece.ink;
    if (ink.IsEmpty()) continue;
    drawn = true;
    if (holding.Intersection(ink) != ink) {
      const std::string what = piece.kind == layout::Piece::Kind::Text ? fmt::format("\"{}\"", piece.text) : piece.slot;
      return fmt::format(
          "{} of {} reaches past the guide's hole, {:.0f}..{:.0f} x {:.0f}..{:.0f}, to {:.0f}..{:.0f} x "
          "{:.0f}..{:.0f}",
          what, piece.panel, hole.min.x, hole.max.x, hole.min.y, hole.max.y, ink.min.x, ink.max.x, ink.min.y,
          ink.max.y);
    }
  }
  if (!drawn) return fmt::format("slot {} of {} draws nothing", step.Word(1), step.Word(0));
  return std::nullopt;
}

bool BoardDrawn() {
  return std::ranges::any_of(layout::ReadScreen(), [](const layout::Piece& piece) {
    return piece.panel == "NoticeBoard" && piece.kind == layout::Piece::Kind::Frame;
  });
}

/// The rectangle around an object's own, in the units of a canvas.
Rect Around(const SceneObject& object, const Transform& units) {
  std::optional<Rect> around;
  for (const Vec3& corner : gui::RectTransform::Of(object)->WorldCorners()) {
    const Vec2 at(units.InverseTransformPoint(corner));
    around = around ? Rect{glm::min(around->min, at), glm::max(around->max, at)} : Rect{at, at};
  }
  return *around;
}

/// The rectangle around the shown pictures and letters of an object and of what lies beneath it, in the units of a
/// canvas, as a passing notice's box and its lines: the layout check doesn't read it while its clip plays.
std::optional<Rect> DrawnAround(const SceneObject& object, const Transform& units) {
  std::optional<Rect> around;
  const auto take = [&](const Rect& more) {
    around = around ? Rect{glm::min(around->min, more.min), glm::max(around->max, more.max)} : more;
  };
  if (std::ranges::any_of(object.GetComponents<gui::Graphic>(),
                          [](const auto& graphic) { return graphic->Enabled(); })) {
    take(Around(object, units));
  }
  for (SceneObject* child : object.ChildList()) {
    if (!child->ActiveSelf()) continue;
    if (const std::optional<Rect> below = DrawnAround(*child, units)) take(*below);
  }
  return around;
}

/// Why a shown panel of the first type stands beyond the column of every shown one of the second (a page's `Body`, else
/// the whole panel; with a third word, that slot of it), or nothing where each stands within one: a notice over a page,
/// not on the bare backdrop beside it. `placed` tells whether a notice's place was measured.
std::optional<std::string> NotOver(const Step& step, bool& placed) {
  const std::vector<Handle<UIHolder>> notices = ShownViews(PanelTypeNamed(step.Word(0)));
  if (notices.empty()) return step.Word(0) + " is not shown";
  const std::vector<Handle<UIHolder>> pages = ShownViews(PanelTypeNamed(step.Word(1)));
  if (pages.empty()) return step.Word(1) + " is not shown";
  for (const Handle<UIHolder>& notice : notices) {
    std::optional<std::string> outside;
    for (const Handle<UIHolder>& page : pages) {
      const Transform& units = gui::Canvas::RootOf(page->Object())->GetTransform();
      const std::optional<Rect> box = DrawnAround(notice->Object(), units);
      if (!box) continue;
      placed = true;
      const Handle<SceneObject> body =
          step.ArgumentCount() > 2 ? page->GetObj(step.Int(2)) : page->Object().FindInTree("Body");
      const Rect column = Around(body ? *body : page->Object(), units);
      // A hair past the column is a rounding of its corners.
      if (box->min.x >= column.min.x - 1 && box->max.x <= column.max.x + 1 && box->min.y >= column.min.y - 1 &&
          box->max.y <= column.max.y + 1) {
        outside.reset();
        break;
      }
      outside = fmt::format(
          "{} stands over ({:.0f}, {:.0f})-({:.0f}, {:.0f}), beyond {}'s column ({:.0f}, {:.0f})-({:.0f}, {:.0f})",
          step.Word(0), box->min.x, box->min.y, box->max.x, box->max.y, step.Word(1), column.min.x, column.min.y,
          column.max.x, column.max.y);
    }
    if (outside) return outside;
  }
  if (!placed) return step.Word(0) + " draws nothing";
  return std::nullopt;
}

/// Until `why` has nothing to say of where the notice stands; the failure names where it last stood, which says more
/// than that it has since gone.
void AwaitPlaced(Driver& driver, const Step& step, std::optional<std::string> (*why)(const Step&, bool&)) {
  std::string said;
  bool measured = false;
  Await(
      driver,
      [&] {
        bool placed = false;
        const std::optional<std::string> now = why(step, placed);
        if (now && (placed || !measured)) said = *now;
        measured = measured || placed;
        return !now;
      },
      [&] { return said; });
}

void ExpectOver(Driver& driver, const Step& step) { AwaitPlaced(driver, step, NotOver); }

/// Why a shown panel of the first type stands further than the units from the slot of every shown one of the second,
/// across or up, or nothing where each stands so near one: a refusal's tip by the window whose button was tapped.
std::optional<std::string> NotNear(const Step& step, bool& placed) {
  const std::vector<Handle<UIHolder>> notices = ShownViews(PanelTypeNamed(step.Word(0)));
  if (notices.empty()) return step.Word(0) + " is not shown";
  const std::vector<Handle<UIHolder>> windows = ShownViews(PanelTypeNamed(step.Word(1)));
  if (windows.empty()) return step.Word(1) + " is not shown";
  const float most = step.Number(3);
  for (const Handle<UIHolder>& notice : notices) {
    std::optional<std::string> far;
    for (const Handle<UIHolder>& window : windows) {
      const Handle<SceneObject> slot = window->GetObj(step.Int(2));
      if (!slot) return step.Word(1) + " has no slot " + step.Word(2);
      const Transform& units = gui::Canvas::RootOf(window->Object())->GetTransform();
      const std::optional<Rect> box = DrawnAround(notice->Object(), units);
      if (!box) continue;
      placed = true;
      const Rect near = Around(*slot, units);
      const float gap = std::max(
          {near.min.x - box->max.x, box->min.x - near.max.x, near.min.y - box->max.y, box->min.y - near.max.y, 0.f});
      if (gap <= most) {
        far.reset();
        break;
      }
      far = fmt::format("{} stands over ({:.0f}, {:.0f})-({:.0f}, {:.0f}), {:.0f} from {}'s slot {}", step.Word(0),
                        box->min.x, box->min.y, box->max.x, box->max.y, gap, step.Word(1), step.Word(2));
    }
    if (far) return far;
  }
  if (!placed) return step.Word(0) + " draws nothing";
  return std::nullopt;
}

void ExpectNear(Driver& driver, const Step& step) { AwaitPlaced(driver, step, NotNear); }

/// While it shows: one that closes in the meantime proves nothing, and the failure names what it last lay over.
void ExpectClear(Driver& driver, const Step& step, bool frames) {
  std::string covered = step.Word(0) + " is not shown";
  bool lay = false;
  Await(
      driver,
      [&] {
        // The board's lines belong to no panel: they show while one of their frames is drawn.
        if (step.Word(0) == "NoticeBoard" ? !BoardDrawn() : ShownViews(PanelTypeNamed(step.Word(0))).empty()) {
          return false;
        }
        bool drawn = false;
        const std::optional<std::string> under = CoveredUnder(step, drawn, frames);
        if (under) covered = *under;
        // Where it last lay over something says more than that it has since faded.
        if (!drawn && !under && !lay) covered = step.Word(0) + " draws no frame";
        lay = lay || under;
        return drawn && !under;
      },
      [&] { return covered; });
}

/// The ids of the active objects of that name at or beneath the object.
void NamedBeneath(const SceneObject& object, std::string_view name, std::vector<int>& ids) {
  if (!object.ActiveSelf()) return;
  if (object.Name() == name) ids.push_back(object.Id());
  for (const SceneObject* child : object.ChildList()) NamedBeneath(*child, name, ids);
}

/// Why a drawn frame of a shown panel of the first type (the board's lines for `NoticeBoard`) stands nearer than the
/// units, across or up, to what some shown object of the name draws, or nothing where each frame stands so far from
/// every one: the board's lines off each of the town's signs, not merely off their letters. `drawn` tells whether a
/// frame of the first and an object of the name were read at all: one still faded out proves nothing.
std::optional<std::string> NearerThan(const Step& step, bool& drawn) {
  const std::vector<layout::Piece> pieces =
      layout::ReadScreen(step.Word(0) == "NoticeBoard" ? std::nullopt : std::optional(PanelTypeNamed(step.Word(0))));
  std::vector<int> named;
  for (const Handle<SceneObject>& root : World::Roots()) NamedBeneath(*root, step.Word(1), named);
  // What each object draws, frames, words and pictures, so that one hidden or masked away doesn't count.
  std::vector<Rect> objects;
  for (const int id : named) {
    std::optional<Rect> around;
    for (const layout::Piece& piece : pieces) {
      const bool seen = piece.kind == layout::Piece::Kind::Text || piece.kind == layout::Piece::Kind::Icon ||
                        piece.kind == layout::Piece::Kind::Frame;
      const Rect shown = layout::Visible(piece);
      if (!seen || shown.IsEmpty() || std::ranges::count(piece.lineage, id) == 0) continue;
      around = around ? Rect{glm::min(around->min, shown.min), glm::max(around->max, shown.max)} : shown;
    }
    if (around) objects.push_back(*around);
  }
  const float least = step.Number(2);
  bool framed = false;
  std::optional<std::string> nearest;
  float nearestGap = std::numeric_limits<float>::max();
  for (const layout::Piece& frame : pieces) {
    if (frame.kind != layout::Piece::Kind::Frame || frame.panel.substr(0, frame.panel.find(' ')) != step.Word(0)) {
      continue;
    }
    framed = true;
    for (const Rect& object : objects) {
      const Rect& box = frame.box;
      const float gap = std::max(
          {object.min.x - box.max.x, box.min.x - object.max.x, object.min.y - box.max.y, box.min.y - object.max.y});
      if (gap >= least - 0.01f || gap >= nearestGap) continue;
      nearestGap = gap;
      nearest = fmt::format(
          "{} of {} stands at ({:.0f}, {:.0f})-({:.0f}, {:.0f}), {:.1f} from the {} at ({:.0f}, {:.0f})-({:.0f}, "
          "{:.0f})",
          frame.slot, frame.panel, box.min.x, box.min.y, box.max.x, box.max.y, gap, step.Word(1), object.min.x,
          object.min.y, object.max.x, object.max.y);
    }
  }
  drawn = framed && !objects.empty();
  if (!framed) return step.Word(0) + " draws no frame";
  if (objects.empty()) return "no shown object named " + step.Word(1) + " draws anything";
  return nearest;
}

/// The drawn text at or under the object.
const layout::Piece* TextPieceOf(const std::vector<layout::Piece>& pieces, const SceneObject& object) {
  for (const layout::Piece& piece : pieces) {
    if (piece.kind == layout::Piece::Kind::Text && std::ranges::count(piece.lineage, object.Id()) > 0) return &piece;
  }
  return nullptr;
}

/// The room from the end of one shown slot's letters to the start of another's, across, in the units of their canvas:
/// what a player reads between two texts on one line, whatever their boxes.
std::optional<float> WordGapBetween(const Step& step) {
  const std::vector<layout::Piece> pieces = layout::ReadScreen();
  for (const Handle<UIHolder>& view : ShownViews(PanelTypeNamed(step.Word(0)))) {
    const Handle<SceneObject> left = view->GetObj(step.Int(1)), right = view->GetObj(step.Int(2));
    if (!left || !right) continue;
    const layout::Piece *first = TextPieceOf(pieces, *left), *second = TextPieceOf(pieces, *right);
    if (first && second) return second->ink.min.x - first->ink.max.x;
  }
  return std::nullopt;
}

void ExpectWordGap(Driver& driver, const Step& step) {
  Await(
      driver, [&] { return WordGapBetween(step) && std::abs(*WordGapBetween(step) - step.Number(3)) < 0.5f; },
      [&] {
        return WordGapBetween(step) ? fmt::format("the gap is {}", *WordGapBetween(step))
                                    : "their words are not both drawn";
      });
}

/// Where the first slot's rectangle lies over the second's drawn letters in one shown panel, or that no panel shows
/// the first and draws the second's letters, or nothing: a tip over a row of its own panel, kept off that row's words.
std::optional<std::string> SlotOverWords(const Step& step) {
  const std::vector<layout::Piece> pieces = layout::ReadScreen();
  bool seen = false;
  for (const Handle<UIHolder>& view : ShownViews(PanelTypeNamed(step.Word(0)))) {
    const Handle<SceneObject> over = view->GetObj(step.Int(1)), under = view->GetObj(step.Int(2));
    if (!over || !under || !over->ActiveInHierarchy()) continue;
    const layout::Piece* words = TextPieceOf(pieces, *under);
    if (!words) continue;
    seen = true;
    const Rect box = RectInUnits(*over), common = box.Intersection(words->ink);
    if (common.min.x < common.max.x && common.min.y < common.max.y) {
      return fmt::format("slot {} ({}..{}) lies over \"{}\" ({}..{})", step.Int(1), box.min.x, box.max.x, words->text,
                         words->ink.min.x, words->ink.max.x);
    }
  }
  if (!seen)
    return fmt::format("no {} shows slot {} and draws the letters of slot {}", step.Word(0), step.Int(1), step.Int(2));
  return std::nullopt;
}

void ExpectSlotClear(Driver& driver, const Step& step) {
  Await(driver, [&] { return !SlotOverWords(step); }, [&] { return SlotOverWords(step).value_or(""); });
}

/// The views of the panel's type to look at: every shown one, or the list's cell of that index alone.
std::vector<Handle<UIHolder>> ViewsToRead(const Step& step, int cellWord) {
  std::vector<Handle<UIHolder>> views = ShownViews(PanelTypeNamed(step.Word(0)));
  if (step.ArgumentCount() > cellWord) {
    const int cell = step.Int(cellWord);
    std::erase_if(views,
                  [&](const Handle<UIHolder>& view) { return !view->isLstItem() || view->curIdxInList != cell; });
  }
  return views;
}

/// Where the slot, in one shown panel that shows it, stands less than so many units within the other slot's rectangle
/// (`*` for the panel's own, `SLOT/NAME` an object beneath a slot) on some side, or that none shows it, or nothing: a
/// padlock on its tab's face.
std::optional<std::string> SlotOutside(const Step& step) {
  bool seen = false;
  for (const Handle<UIHolder>& view : ViewsToRead(step, 4)) {
    const Handle<SceneObject> inner = view->GetObj(step.Int(1));
    const Handle<SceneObject> outer =
        step.Word(2) == "*" ? Handle<SceneObject>(&view->Object()) : GapEnd(*view, step.Word(2));
    if (!inner || !outer || !inner->ActiveInHierarchy()) continue;
    seen = true;
    const Rect in = RectInUnits(*inner), out = RectInUnits(*outer);
    const float room =
        std::min({in.min.x - out.min.x, out.max.x - in.max.x, in.min.y - out.min.y, out.max.y - in.max.y});
    if (room < step.Number(3) - 0.01f) {
      return fmt::format("slot {} ({},{}..{},{}) stands {:.1f} within slot {} ({},{}..{},{})", step.Int(1), in.min.x,
                         in.min.y, in.max.x, in.max.y, room, step.Word(2), out.min.x, out.min.y, out.max.x, out.max.y);
    }
  }
  if (!seen) return fmt::format("no {} shows slot {}", step.Word(0), step.Int(1));
  return std::nullopt;
}

/// Where the slot, in one shown panel that shows it, stands away from that corner of the panel's rectangle, or that
/// none shows it, or nothing: a red dot at its tab's top-right corner, as every tab's stands. It stands at the corner
/// while its centre lies no further from it than its own width across and its own height up or down.
std::optional<std::string> SlotOffCorner(const Step& step) {
  const std::string& corner = step.Word(2);
  const bool top = corner.starts_with("top-"), right = corner.ends_with("-right");
  if ((!top && !corner.starts_with("bottom-")) || (!right && !corner.ends_with("-left")))
    throw std::runtime_error(fmt::format("'{}' is no corner", corner));
  bool seen = false;
  for (const Handle<UIHolder>& view : ViewsToRead(step, 3)) {
    const Handle<SceneObject> slot = view->GetObj(step.Int(1));
    if (!slot || !slot->ActiveInHierarchy()) continue;
    seen = true;
    const Rect box = RectInUnits(*slot), panel = RectInUnits(view->Object());
    const Vec2 at{right ? panel.max.x : panel.min.x, top ? panel.max.y : panel.min.y};
    const Vec2 off = glm::abs(box.Center() - at);
    if (off.x > box.Width() || off.y > box.Height()) {
      return fmt::format("slot {} stands {:.1f} across and {:.1f} up or down from the {} corner of {}", step.Int(1),
                         off.x, off.y, corner, step.Word(0));
    }
  }
  if (!seen) return fmt::format("no {} shows slot {}", step.Word(0), step.Int(1));
  return std::nullopt;
}

/// The least room across from the sides of each shown one of the slot in to its letters, or in the list's cell of that
/// index alone, in the units of their canvas: a figure kept off its bar's rounded ends.
std::optional<float> SideRoomOf(const Step& step) {
  const std::vector<layout::Piece> pieces = layout::ReadScreen();
  const std::optional<int> cell = step.ArgumentCount() > 3 ? std::optional(step.Int(3)) : std::nullopt;
  std::optional<float> least;
  for (const Handle<SceneObject>& slot : playtest::ShownSlots(step.Word(0), step.Word(1), cell)) {
    const layout::Piece* text = TextPieceOf(pieces, *slot);
    if (!text) continue;
    const Rect box = RectInUnits(*slot);
    const float room = std::min(text->ink.min.x - box.min.x, box.max.x - text->ink.max.x);
    least = std::min(least.value_or(room), room);
  }
  return least;
}

void ExpectSideRoom(Driver& driver, const Step& step) {
  Await(
      driver, [&] { return SideRoomOf(step) && *SideRoomOf(step) > step.Number(2) - 0.5f; },
      [&] { return SideRoomOf(step) ? fmt::format("the room is {}", *SideRoomOf(step)) : "no letters are drawn"; });
}

/// The slot's texts in each shown panel of the type, or in the list's cell of that index alone, with the size of
/// their letters as drawn, after any shrinking to fit, in the units of their canvas.
std::vector<std::pair<std::string, float>> LetterSizesOf(const Step& step) {
  const std::vector<layout::Piece> pieces = layout::ReadScreen();
  const std::optional<int> cell = step.ArgumentCount() > 3 ? std::optional(step.Int(3)) : std::nullopt;
  std::vector<std::pair<std::string, float>> sizes;
  for (const Handle<SceneObject>& slot : playtest::ShownSlots(step.Word(0), step.Word(1), cell)) {
    if (const layout::Piece* text = TextPieceOf(pieces, *slot)) sizes.emplace_back(text->text, text->letterSize);
  }
  return sizes;
}

/// Every shown one, as each tab of a list of tabs, so that none is shrunk by its own length.
void ExpectLetterSize(Driver& driver, const Step& step) {
  const auto apart = [&](const std::pair<std::string, float>& size) {
    return std::abs(size.second - step.Number(2)) >= 0.5f;
  };
  Await(
      driver,
      [&] {
        const auto sizes = LetterSizesOf(step);
        return !sizes.empty() && std::ranges::none_of(sizes, apart);
      },
      [&] {
        const auto sizes = LetterSizesOf(step);
        const auto found = std::ranges::find_if(sizes, apart);
        if (found == sizes.end()) return std::string("it is not drawn");
        return fmt::format("\"{}\" is drawn at {}", found->first, found->second);
      });
}

/// The lines that each of the slot's texts is drawn in, in every shown one of the panel or in the cell of that index.
std::vector<std::string> DrawnLinesOf(const Step& step) {
  const std::vector<layout::Piece> pieces = layout::ReadScreen();
  const std::optional<int> cell = step.Word(2) == "*" ? std::nullopt : std::optional(step.Int(2));
  std::vector<std::string> drawn;
  for (const Handle<SceneObject>& slot : playtest::ShownSlots(step.Word(0), step.Word(1), cell)) {
    if (const layout::Piece* text = TextPieceOf(pieces, *slot)) drawn.push_back(text->lines);
  }
  return drawn;
}

void ExpectLines(Driver& driver, const Step& step) {
  const std::string wanted = step.Rest(3);
  Await(
      driver,
      [&] {
        const auto drawn = DrawnLinesOf(step);
        return !drawn.empty() && std::ranges::all_of(drawn, [&](const std::string& lines) { return lines == wanted; });
      },
      [&] {
        const auto drawn = DrawnLinesOf(step);
        const auto other = std::ranges::find_if(drawn, [&](const std::string& lines) { return lines != wanted; });
        return other == drawn.end() ? std::string("it is not drawn") : fmt::format("it is drawn as \"{}\"", *other);
      });
}

/// The lines of what stands outside any panel, as the web page's sheet: the first text at or under the object, as it
/// lays them out to be drawn.
std::optional<std::string> LinesUnder(const std::string& name) {
  const Handle<SceneObject> object = World::Find(name);
  const Handle<gui::Text> text = object ? object->GetComponentInChildren<gui::Text>() : Handle<gui::Text>();
  if (!text) return std::nullopt;
  const gui::TextLayout layout = text->FittedLayout();
  std::string lines;
  for (const gui::TextLine& line : layout.lines) {
    std::string each;
    for (std::size_t i = line.begin; i < line.end; ++i) AppendCodePoint(each, layout.letters[i].character);
    if (&line != &layout.lines.front()) lines += '|';
    lines += Trim(each, " ");
  }
  return lines;
}

void ExpectObjectLines(Driver& driver, const Step& step) {
  const std::string wanted = step.Rest(1);
  Await(
      driver, [&] { return LinesUnder(step.Word(0)) == wanted; },
      [&] {
        const auto drawn = LinesUnder(step.Word(0));
        return drawn ? fmt::format("it is drawn as \"{}\"", *drawn) : std::string("it is not drawn");
      });
}

void ExpectCount(Driver& driver, const Step& step) {
  const auto count = [&] { return std::ssize(ShownViews(PanelTypeNamed(step.Word(0)))); };
  Await(driver, [&] { return count() == step.Int(1); }, [&] { return fmt::format("{} are shown", count()); });
}

void Scroll(Driver& driver, const Step& step) {
  const auto find = [&] {
    const auto slots = ShownSlots(step);
    if (slots.empty()) return Handle<gui::ScrollView>();
    const auto around = slots.front()->GetComponentInParent<gui::ScrollView>();
    return around ? around : slots.front()->GetComponentInChildren<gui::ScrollView>();
  };
  const Handle<gui::ScrollView> view = Await(driver, find, [] { return "the slot is in no shown scroll view"; });
  const Vec2 travel = view->vertical ? Vec2(0, step.Number(2)) : Vec2(-step.Number(2), 0);
  const Vec2 centre = view->GetRect().ScreenCenter();
  driver.Drag(centre, centre + travel, kScrollSeconds);
  if (view) view->StopMovement();
  driver.Wait(kScrollSeconds);
}

void WaitPanel(Driver& driver, const Step& step) {
  const UIPanelType type = PanelTypeNamed(step.Word(0));
  driver.WaitUntil([&] { return !ShownViews(type).empty(); }, step.Word(0), step.Number(1, Driver::kDefaultTimeout));
  driver.RunFrames();
  driver.WaitUntil([&] { return NoneIsOpening(ShownViews(type)); }, "it to finish opening");
}

void WaitGone(Driver& driver, const Step& step) {
  const UIPanelType type = PanelTypeNamed(step.Word(0));
  // Those on the screen now, until each has faded out; one that opens meanwhile, the next of a series, is another.
  std::vector<Handle<UIHolder>> going = ShownViews(type);
  std::ranges::copy(FadingViews(type), std::back_inserter(going));
  driver.WaitUntil(
      [&] {
        std::erase_if(going, [](const Handle<UIHolder>& view) { return !OnScreen(view); });
        return going.empty();
      },
      step.Word(0) + " to go", step.Number(1, Driver::kDefaultTimeout));
}

void PrintPanels(Driver&, const Step&) {
  for (const Handle<UIHolder>& view : ShownViews()) {
    fmt::print("{} ({}){}\n", EnumName(view->typeID), view->TemplateName(),
               view->isLstItem() ? fmt::format(" item {}", view->curIdxInList) : "");
    for (const auto& [slot, object] : view->objectList) {
      if (!object || !object->GetComponent<gui::Text>() || TextOn(*object).empty()) continue;
      fmt::print("  slot {}: {}\n", slot, TextOn(*object));
    }
    for (const UIEvent& event : view->eventList) {
      for (const Handle<SceneObject>& target : TapTargets(event)) {
        if (TapPoint(target)) fmt::print("  event {}: {} {}\n", event.eventID, target->Name(), TextOn(*target));
      }
    }
  }
}

/// What the monkey types into a field: nothing, a name, too much, a huge number, markup, a placeholder's look, a
/// quote that ends a string, letters and pictures outside the plain alphabet.
constexpr std::string_view kMonkeyTexts[] = {"",
                                             "Aria",
                                             "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz",
                                             "99999999999",
                                             "<b>bold</b>",
                                             "%num% {0}",
                                             "'; --",
                                             "Ünïcødé 💎🐉"};

/// A scroll view shown on top at its centre, dragged a random way along its axis.
bool MonkeyDrag(Driver& driver, std::mt19937& random) {
  constexpr float kLongestTravel = 600;
  std::vector<Handle<gui::ScrollView>> lists;
  for (const Handle<UIHolder>& view : ShownViews()) {
    for (const Handle<gui::ScrollView>& list : view->Object().GetComponentsInChildren<gui::ScrollView>()) {
      if (ReachesAt(&list->Object(), list->GetRect().ScreenCenter())) lists.push_back(list);
    }
  }
  if (lists.empty()) return false;
  const Handle<gui::ScrollView> list = lists[random() % lists.size()];
  const float travel = std::uniform_real_distribution<float>(-kLongestTravel, kLongestTravel)(random);
  const Vec2 centre = list->GetRect().ScreenCenter();
  LogInfo("monkey: drags {} by {:.0f}", list->Object().Path(), travel);
  driver.Drag(centre, centre + (list->vertical ? Vec2(0, travel) : Vec2(travel, 0)), kScrollSeconds);
  return true;
}

/// Taps the target; now and then holds it instead, and types one of the monkey's texts into a field.
void MonkeyPress(Driver& driver, std::mt19937& random, const Handle<SceneObject>& target) {
  constexpr unsigned kOneHoldIn = 10;
  constexpr float kLongestHoldSeconds = 2;
  const Vec2 point = *TapPoint(target);
  if (const Handle<gui::InputField> field = target->GetComponentInChildren<gui::InputField>()) {
    const std::string_view text = kMonkeyTexts[random() % std::size(kMonkeyTexts)];
    LogInfo("monkey: types \"{}\" into {}", text, target->Path());
    driver.Tap(point);
    if (!field) return;
    field->SetText("");
    input::EnterText(std::string(text));
    driver.RunFrames();
    if (field) field->EndEdit();
  } else if (random() % kOneHoldIn == 0) {
    const float seconds = std::uniform_real_distribution<float>(0.5f, kLongestHoldSeconds)(random);
    LogInfo("monkey: holds {} for {:.1f} s", target->Path(), seconds);
    driver.Tap(point, seconds);
  } else {
    LogInfo("monkey: {}", target->Path());
    driver.Tap(point);
  }
}

void Monkey(Driver& driver, const Step& step) {
  constexpr unsigned kOneBackKeyIn = 12, kOneDragIn = 10, kOneLongWaitIn = 8, kLongestPauseFrames = 10;
  std::mt19937 random(Random::Range(0, 1 << 30));  // Its own, so that the game's draws don't steer it.
  for (int left = step.Int(0); left > 0; --left) {
    std::vector<Handle<SceneObject>> targets;
    for (const Handle<UIHolder>& view : ShownViews()) {
      for (const UIEvent& event : view->eventList) {
        std::ranges::copy_if(TapTargets(event), std::back_inserter(targets),
                             [](const auto& target) { return TapPoint(target).has_value(); });
      }
    }
    if (targets.empty() || random() % kOneBackKeyIn == 0) {
      LogInfo("monkey: the back key");
      driver.TypeKey(Key::Escape);
    } else if (random() % kOneDragIn != 0 || !MonkeyDrag(driver, random)) {
      MonkeyPress(driver, random, targets[random() % targets.size()]);
    }
    driver.RunFrames(static_cast<int>(random() % kLongestPauseFrames));
    if (random() % kOneLongWaitIn == 0) driver.Wait(1);
  }
}

/// Where a view comes in the drawing, as a player sees it: its canvas's place among the canvases, then its place
/// under that canvas. A dialog's layer lies over an award that opened after it.
std::vector<int> DrawingPlace(const UIHolder& view) {
  const std::vector<Handle<gui::Canvas>> canvases = gui::Canvas::AllInOrder();
  const Handle<gui::Canvas> canvas = view.Object().GetComponentInParent<gui::Canvas>();
  std::vector<int> place;
  for (Handle<SceneObject> object = &view.Object(); object && (!canvas || object != &canvas->Object());
       object = object->Parent()) {
    place.push_back(object->SiblingIndex());
  }
  place.push_back(static_cast<int>(std::ranges::find(canvases, canvas) - canvases.begin()));
  std::ranges::reverse(place);
  return place;
}

/// The shown views, the one drawn on top first; of one type if it is given.
std::vector<Handle<UIHolder>> ViewsFromTheTop(std::optional<UIPanelType> type = {}) {
  std::vector<std::pair<std::vector<int>, Handle<UIHolder>>> placed;
  for (const Handle<UIHolder>& view : ShownViews(type)) placed.emplace_back(DrawingPlace(*view), view);
  std::ranges::stable_sort(placed, std::ranges::greater{}, [](const auto& entry) { return entry.first; });
  std::vector<Handle<UIHolder>> views;
  for (const auto& [place, view] : placed) views.push_back(view);
  return views;
}

/// The panel drawn on top that is no list item, background, waiting indicator or passing tip. The bars, which lie
/// over the town and the battle, count only when nothing but the scene's own panels is shown.
UIPanelType TopShownPanel() {
  constexpr UIPanelType kPassedOver[] = {UIPanelType::DialogBG, UIPanelType::Waiting, UIPanelType::Tip_ValsChange,
                                         UIPanelType::Tip_StrsChange};
  std::optional<UIPanelType> topOfTheScene;
  for (const Handle<UIHolder>& view : ViewsFromTheTop()) {
    if (view->isEmbed() || std::ranges::count(kPassedOver, view->typeID) > 0) continue;
    if (!UIScene::IsSceneDefaultUI(view->typeID)) return view->typeID;
    if (!topOfTheScene) topOfTheScene = view->typeID;
  }
  return topOfTheScene.value_or(UIPanelType::None);
}

/// The campaign's battle panels are on top, with nothing loading or waiting for a reply.
bool AtTheBattle() {
  return !ShownViews(UIPanelType::BattleMain).empty() && ShownViews(UIPanelType::Waiting).empty() &&
         UIScene::IsSceneDefaultUI(TopShownPanel()) && GameRoot::CurrentModeType() != GameModeType::MazeAdventure;
}

/// What can be pressed on the shown panel of the type that is drawn on top.
std::vector<Handle<SceneObject>> TappableTargets(UIPanelType type) {
  const std::vector<Handle<UIHolder>> views = ViewsFromTheTop(type);
  std::vector<Handle<SceneObject>> targets;
  if (views.empty()) return targets;
  for (const UIEvent& event : views.front()->eventList) {
    std::ranges::copy_if(TapTargets(event), std::back_inserter(targets),
                         [](const auto& target) { return TapPoint(target).has_value(); });
  }
  return targets;
}

/// The maze's own way back to the campaign, when nothing covers it.
Handle<SceneObject> MazeExit() {
  if (GameRoot::CurrentModeType() != GameModeType::MazeAdventure) return nullptr;
  const std::vector<Handle<SceneObject>> targets = TappableTargets(UIPanelType::BattleMain);
  const auto found = std::ranges::find(targets, std::string_view("Btn_LeaveMaze"),
                                       [](const auto& target) -> std::string_view { return target->Name(); });
  return found == targets.end() ? nullptr : *found;
}

/// A panel's way out, as a player looks for it: its close, cancel, skip or confirm button, or else its only button; for
/// a panel without buttons, the dimmed screen around it.
Handle<SceneObject> WayOutOf(UIPanelType type) {
  const std::vector<Handle<SceneObject>> targets = TappableTargets(type);
  for (const std::string_view name : {"Btn_Close", "Btn_Cancel", "Btn_Skip", "Btn_Confirm"}) {
    const auto found = std::ranges::find(targets, name, [](const auto& target) { return target->Name(); });
    if (found != targets.end()) return *found;
  }
  // A panel's own confirm, such as the arena award's Btn_ArenaConfirm.
  const auto confirm =
      std::ranges::find_if(targets, [](const auto& target) { return target->Name().ends_with("Confirm"); });
  if (confirm != targets.end()) return *confirm;
  if (targets.size() == 1) return targets.front();
  return targets.empty() && type != UIPanelType::DialogBG ? WayOutOf(UIPanelType::DialogBG) : nullptr;
}

bool TapWayOut(Driver& driver, UIPanelType top) {
  const Handle<SceneObject> wayOut = WayOutOf(top);
  if (!wayOut) return false;
  LogInfo("back to the battle: {}", wayOut->Path());
  driver.Tap(*TapPoint(wayOut));
  return true;
}

/// Signed out, a player comes in again as the guest, on the server and character offered; a forgotten guest makes a
/// new character with a drawn name. True if the top panel is one of the login screens.
bool SignInAgain(Driver& driver, UIPanelType top) {
  constexpr std::pair<UIPanelType, std::string_view> kWaysIn[] = {
      {UIPanelType::Login, "tap Login 3"},
      {UIPanelType::LoginMain, "tap LoginMain 1"},
      {UIPanelType::LoginCharaSelect, "tap LoginCharaSelect 2"}};
  const auto way = std::ranges::find(kWaysIn, top, [](const auto& entry) { return entry.first; });
  if (way != std::ranges::end(kWaysIn)) {
    LogInfo("back to the battle: {}", way->second);
    PlayLines(driver, {way->second});
    return true;
  }
  if (top != UIPanelType::CharaCreate) return false;
  LogInfo("back to the battle: a new character");
  PlayLines(driver, {"tap CharaCreate 7", "wait-replies", "tap CharaCreate 2"});
  return true;
}

/// What a player who wants the battle back does next; false when there is nothing left to try.
bool StepTowardsTheBattle(Driver& driver, bool& backKeyDidNothing) {
  const UIPanelType top = TopShownPanel();
  // A dialog takes no back key: it is answered.
  if (UICatalogue::GetPrefabClass(top) == UIPanelClass::Dlg) return TapWayOut(driver, top);
  if (SignInAgain(driver, top)) {
    backKeyDidNothing = false;
    return true;
  }
  if (const Handle<SceneObject> exit = MazeExit()) {
    LogInfo("back to the battle: {}", exit->Path());
    driver.Tap(*TapPoint(exit));
    backKeyDidNothing = false;
    return true;
  }
  if (!UIHub::IsTheFirstOneOfScene() && !backKeyDidNothing) {
    const auto before = std::pair(top, ShownViews().size());
    LogInfo("back to the battle: the back key on {}", EnumName(top));
    driver.TypeKey(Key::Escape);
    driver.Wait(1);
    // On a main menu page the back key asks to leave instead.
    const UIPanelType after = TopShownPanel();
    backKeyDidNothing =
        before == std::pair(after, ShownViews().size()) || UICatalogue::GetPrefabClass(after) == UIPanelClass::Dlg;
    return true;
  }
  // Notices and awards are not pages, so the back key passes them by.
  if (!UIScene::IsSceneDefaultUI(top) && TapWayOut(driver, top)) {
    backKeyDidNothing = false;
    return true;
  }
  // One that takes no presses at all goes by itself.
  if (TappableTargets(top).empty() && ShownViews(UIPanelType::DialogBG).empty()) return true;
  const auto battleTab = EventTargets(UIPanelType::CommonBottom, 1, static_cast<int>(UIEnum_MainMenu::Battle));
  if (!battleTab.empty() && TapPoint(battleTab.front())) {
    LogInfo("back to the battle: the battle tab over {}", EnumName(top));
    driver.Tap(*TapPoint(battleTab.front()));
    backKeyDidNothing = false;
    return true;
  }
  if (backKeyDidNothing) return false;
  LogInfo("back to the battle: the back key at the top, on {}", EnumName(top));
  driver.TypeKey(Key::Escape);  // This asks to leave, which the next step declines.
  backKeyDidNothing = true;
  return true;
}

/// Answers dialogs, closes pages and takes the battle tab, as a player would, until the battle is back. Fails naming
/// what is left on top when nothing a player can do brings it back.
void BackToBattle(Driver& driver, const Step& step) {
  constexpr int kMostSteps = 40;
  const float patience = step.Number(0, Driver::kDefaultTimeout);
  const float replyPatience = step.Number(0, driver.replySeconds);
  bool backKeyDidNothing = false;
  for (int steps = 0;; ++steps) {
    // A request sent as the last step settled blocks the screen until its reply, or its retry, has come.
    driver.Wait(1);
    driver.WaitUntil(
        [] { return ShownViews(UIPanelType::Loading).empty() && ShownViews(UIPanelType::Waiting).empty(); },
        "loading and replies to end", replyPatience);
    if (AtTheBattle()) {
      // Another mode's fight on the battle screen, such as a ladder fight, ends by itself and gives the campaign
      // back, perhaps through a result to answer; one that goes on counts as the battle.
      for (float waited = 0;
           GameRoot::CurrentModeType() != GameModeType::Singleplay && AtTheBattle() && waited < patience; ++waited) {
        driver.Wait(1);
      }
      if (AtTheBattle()) return;
      continue;
    }
    const UIPanelType top = TopShownPanel();
    if (steps == kMostSteps || !StepTowardsTheBattle(driver, backKeyDidNothing)) {
      PrintPanels(driver, step);
      throw std::runtime_error(fmt::format("no way back to the battle from {}", EnumName(top)));
    }
  }
}

/// The line after the seconds, with that much patience.
void Within(Driver& driver, const Step& step) {
  const ScopeExit restore(
      [&driver, patience = std::exchange(driver.patience, step.Number(0))] { driver.patience = patience; });
  PlayLines(driver, {step.Rest(1)});
}

/// The shape of the device the run plays on, as the suite names its runs: `landscape` wider than tall, `tall` an
/// upright one taller than the layout's 720 x 1280, whose canvas grows taller, and `phone` the rest.
std::string_view ShapeOfScreen() {
  constexpr int kLayoutWidth = 720, kLayoutHeight = 1280;
  const int width = screen::DeviceWidth(), height = screen::DeviceHeight();
  if (width > height) return "landscape";
  return height * kLayoutWidth > width * kLayoutHeight ? "tall" : "phone";
}

/// The line after the shape, played only on a screen of that shape: a figure that one shape holds.
void WhenShape(Driver& driver, const Step& step) {
  static constexpr std::string_view kShapes[] = {"phone", "tall", "landscape"};
  if (std::ranges::count(kShapes, step.Word(0)) == 0) {
    throw std::runtime_error(fmt::format("'{}' is none of phone, tall and landscape", step.Word(0)));
  }
  // A slip in the line fails on every shape, not only on the one that plays it.
  const CommandTable commands = AllCommands();
  const Step line(step.Line(), step.Rest(1));
  const CommandTable::Entry& command = commands.Find(line);
  if (step.Word(0) != ShapeOfScreen()) return;
  if (command.needs == CommandTable::Needs::Game) driver.StartGame();
  PlayLines(driver, {line.Text()});
}

}  // namespace

void AddPanelCommands(CommandTable& commands) {
  commands.Add("within SECONDS TEXT", Within);
  commands.Add("when-shape SHAPE TEXT", WhenShape, CommandTable::Needs::Nothing);
  commands.Add("wait-panel PANEL [SECONDS]", WaitPanel);
  commands.Add("wait-gone PANEL [SECONDS]", WaitGone);
  commands.Add("tap PANEL EVENT [ITEM]",
               [](Driver& driver, const Step& step) { TapEvent(driver, step, OptionalPick(step, 2)); });
  commands.Add("hold PANEL EVENT SECONDS [ITEM]",
               [](Driver& driver, const Step& step) { TapEvent(driver, step, OptionalPick(step, 3), step.Number(2)); });
  commands.Add("press PANEL EVENT [ITEM]", [](Driver& driver, const Step& step) {
    driver.Press(*TapPoint(AwaitTappable(driver, step, OptionalPick(step, 2))));
  });
  commands.Add("tap-any PANEL EVENT EVENT [EVENT] [EVENT]", TapAny);
  commands.Add("slide PANEL EVENT SHARE", Slide);
  commands.Add("release", [](Driver& driver, const Step&) { driver.Release(); });
  commands.Add("type PANEL EVENT TEXT", TypeText);
  commands.Add("scroll PANEL SLOT PIXELS", Scroll);
  commands.Add("expect-text PANEL SLOT TEXT", ExpectText);
  commands.Add("expect-image PANEL SLOT SPRITE", ExpectImage);
  commands.Add("expect-shown PANEL SLOT [ITEM]",
               [](Driver& driver, const Step& step) { ExpectSlot(driver, step, true); });
  commands.Add("expect-hidden PANEL SLOT [ITEM]",
               [](Driver& driver, const Step& step) { ExpectSlot(driver, step, false); });
  commands.Add("expect-tab PANEL EVENT TAB",
               [](Driver& driver, const Step& step) { AwaitNoFault(driver, [&] { return NotTheChosenTab(step); }); });
  commands.Add("expect-playing PANEL SLOT", [](Driver& driver, const Step& step) {
    Await(driver, [&] { return SlotPlays(step); }, [] { return std::string("no state clip of the slot is playing"); });
  });
  commands.Add("expect-gap PANEL SLOT SLOT UNITS", ExpectGap);
  commands.Add("expect-word-gap PANEL SLOT SLOT UNITS", ExpectWordGap);
  commands.Add("expect-slot-clear PANEL SLOT SLOT", ExpectSlotClear);
  commands.Add("expect-slot-inside PANEL SLOT OUTER UNITS [ITEM]", [](Driver& driver, const Step& step) {
    Await(driver, [&] { return !SlotOutside(step); }, [&] { return SlotOutside(step).value_or(""); });
  });
  commands.Add("expect-corner PANEL SLOT CORNER [ITEM]", [](Driver& driver, const Step& step) {
    Await(driver, [&] { return !SlotOffCorner(step); }, [&] { return SlotOffCorner(step).value_or(""); });
  });
  commands.Add("expect-clear PANEL OTHER_PANEL",
               [](Driver& driver, const Step& step) { ExpectClear(driver, step, true); });
  commands.Add("expect-words-clear PANEL OTHER_PANEL [ITEM]",
               [](Driver& driver, const Step& step) { ExpectClear(driver, step, false); });
  commands.Add("expect-over PANEL OTHER_PANEL [SLOT]", ExpectOver);
  commands.Add("expect-near PANEL OTHER_PANEL SLOT UNITS", ExpectNear);
  commands.Add("expect-apart PANEL NAME UNITS",
               [](Driver& driver, const Step& step) { AwaitPlaced(driver, step, NearerThan); });
  commands.Add("expect-clear-of-guide PANEL SLOT", ExpectClearOfGuide);
  commands.Add("expect-guide-hole-holds PANEL SLOT [ITEM]",
               [](Driver& driver, const Step& step) { AwaitNoFault(driver, [&] { return OutsideGuideHole(step); }); });
  commands.Add("expect-letter-size PANEL SLOT UNITS [ITEM]", ExpectLetterSize);
  commands.Add("expect-side-room PANEL SLOT UNITS [ITEM]", ExpectSideRoom);
  commands.Add("expect-lines PANEL SLOT ITEM TEXT", ExpectLines);
  commands.Add("expect-object-lines NAME TEXT", ExpectObjectLines);
  commands.Add("expect-count PANEL COUNT", ExpectCount);
  commands.Add("panels", PrintPanels);
  commands.Add("monkey COUNT", Monkey);
  commands.Add("back-to-battle [SECONDS]", BackToBattle);
}

}  // namespace tavu::playtest
