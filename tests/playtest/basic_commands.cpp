#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

#include "engine/core/log.h"
#include "engine/gui/rect_transform.h"
#include "engine/scene/world.h"
#include "tests/playtest/commands.h"
#include "tests/playtest/driver.h"
#include "tests/playtest/error_watch.h"
#include "tests/playtest/picture.h"
#include "tests/playtest/screen_reader.h"

namespace tavu::playtest {
namespace {

constexpr float kDragSeconds = 0.3f;

Vec2 PointAt(const Step& step, int argument) { return {step.Number(argument), step.Number(argument + 1)}; }

void Shot(Driver& driver, const Step& step) {
  const std::filesystem::path file = std::filesystem::absolute(step.Word(0));
  // A picture without its extension is missed by whoever looks for the run's pictures.
  if (file.extension() != ".png") throw std::runtime_error("a shot is a PNG, so its file's name ends in .png");
  std::filesystem::create_directories(file.parent_path());
  SavePng(ScreenPicture(driver.fullSizeShots), file);
}

void WaitForObject(Driver& driver, const Step& step, bool present) {
  const std::string& name = step.Word(0);
  driver.WaitUntil([&] { return static_cast<bool>(World::Find(name)) == present; },
                   name + (present ? " to appear" : " to go"), step.Number(1, Driver::kDefaultTimeout));
}

/// For what stands outside any panel, as the guide's box.
void ExpectObjectText(Driver& driver, const Step& step) {
  const auto shown = [&] {
    const Handle<SceneObject> object = World::Find(step.Word(0));
    return object ? std::optional(TextOn(*object)) : std::nullopt;
  };
  try {
    driver.WaitUntil([&] { return shown().value_or("").find(step.Rest(1)) != std::string::npos; },
                     step.Word(0) + " to read \"" + step.Rest(1) + "\"", driver.patience);
  } catch (const std::runtime_error& error) {
    const std::optional<std::string> reads = shown();
    throw std::runtime_error(std::string(error.what()) +
                             (reads ? ": it reads \"" + *reads + "\"" : ": no active object has that name"));
  }
}

/// Where a drag has moved an object of the world, as the town's camera along its slide.
void ExpectObjectX(Driver& driver, const Step& step) {
  const auto x = [&] {
    const Handle<SceneObject> object = World::Find(step.Word(0));
    return object ? std::optional(object->GetTransform().LocalPosition().x) : std::nullopt;
  };
  try {
    driver.WaitUntil([&] { return x() && std::abs(*x() - step.Number(1)) < 0.01f; },
                     step.Word(0) + " to stand at x " + step.Word(1), driver.patience);
  } catch (const std::runtime_error& error) {
    const std::optional<float> at = x();
    throw std::runtime_error(std::string(error.what()) +
                             (at ? fmt::format(": it stands at {:.2f}", *at) : ": no active object has that name"));
  }
}

/// The active object's rectangle in the space of another's transform, as drawn: with its own scale.
std::optional<Rect> RectIn(const std::string& name, const Transform& space) {
  const Handle<SceneObject> object = World::Find(name);
  const gui::RectTransform* rect = object ? gui::RectTransform::Of(*object) : nullptr;
  if (!rect) return std::nullopt;
  Rect placed{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
  for (const Vec3& corner : rect->WorldCorners()) {
    const Vec2 local(space.InverseTransformPoint(corner));
    placed = {glm::min(placed.min, local), glm::max(placed.max, local)};
  }
  return placed;
}

/// The least room between the first object's rectangle and the second's: with `inside`, from each of the first's
/// edges in to the second's, else across or up between the two, whichever is more. Measured in the second's parent's
/// space, or its own when the first lies inside it.
std::optional<float> RoomBetween(const Step& step, bool inside) {
  const Handle<SceneObject> other = World::Find(step.Word(1));
  if (!other) return std::nullopt;
  const Transform& space = inside || !other->Parent() ? other->GetTransform() : other->Parent()->GetTransform();
  const std::optional<Rect> first = RectIn(step.Word(0), space), second = RectIn(step.Word(1), space);
  if (!first || !second) return std::nullopt;
  if (inside) {
    return std::min({first->min.x - second->min.x, first->min.y - second->min.y, second->max.x - first->max.x,
                     second->max.y - first->max.y});
  }
  const Vec2 gap = glm::max(first->min - second->max, second->min - first->max);
  return std::max(gap.x, gap.y);
}

void ExpectRoom(Driver& driver, const Step& step, bool inside) {
  const float least = step.Number(2);
  try {
    driver.WaitUntil(
        [&] { return RoomBetween(step, inside).value_or(-1e9f) >= least - 0.01f; },
        fmt::format("{} to stand {} units {} {}", step.Word(0), step.Word(2), inside ? "within" : "from", step.Word(1)),
        driver.patience);
  } catch (const std::runtime_error& error) {
    const std::optional<float> room = RoomBetween(step, inside);
    throw std::runtime_error(std::string(error.what()) + (room ? fmt::format(": it stands {:.1f}", *room)
                                                               : ": an object of those names is missing"));
  }
}

/// A press on a widget that raises no event of its panel, such as a folding list's switch.
void TapObject(Driver& driver, const Step& step) {
  const std::string& name = step.Word(0);
  Vec2 point;
  driver.WaitUntil(
      [&] {
        const std::optional<Vec2> at = TapPoint(World::Find(name));
        if (at) point = *at;
        return at.has_value();
      },
      name + " to be tappable", Driver::kDefaultTimeout);
  driver.Tap(point);
}

}  // namespace

void AddBasicCommands(CommandTable& commands) {
  using enum CommandTable::Needs;
  // `Play` parts the script at this line, and plays each part in a client of its own.
  commands.Add(
      "relaunch", [](Driver&, const Step&) { throw std::runtime_error("only a script's own line can relaunch"); },
      Nothing);
  commands.Add("scene NAME", [](Driver& driver, const Step& step) { driver.StartScene(step.Word(0)); }, Nothing);
  commands.Add(
      "expect-error TEXT",
      [](Driver& driver, const Step& step) { driver.Errors().Announce(LogSeverity::Error, step.Rest(0), step.Line()); },
      Nothing);
  commands.Add(
      "expect-warning TEXT",
      [](Driver& driver, const Step& step) {
        driver.Errors().Announce(LogSeverity::Warning, step.Rest(0), step.Line());
      },
      Nothing);
  commands.Add("wait SECONDS", [](Driver& driver, const Step& step) { driver.Wait(step.Number(0)); });
  commands.Add("wait-object NAME [SECONDS]",
               [](Driver& driver, const Step& step) { WaitForObject(driver, step, true); });
  commands.Add("wait-object-gone NAME [SECONDS]",
               [](Driver& driver, const Step& step) { WaitForObject(driver, step, false); });
  commands.Add("expect-object-text NAME TEXT", ExpectObjectText);
  commands.Add("expect-object-x NAME X", ExpectObjectX);
  commands.Add("expect-object-inside NAME OUTER UNITS",
               [](Driver& driver, const Step& step) { ExpectRoom(driver, step, true); });
  commands.Add("expect-objects-apart NAME OTHER UNITS",
               [](Driver& driver, const Step& step) { ExpectRoom(driver, step, false); });
  commands.Add("shot FILE", Shot);
  commands.Add("back", [](Driver& driver, const Step&) { driver.TypeKey(Key::Escape); });
  commands.Add("tap-at X Y [SECONDS]",
               [](Driver& driver, const Step& step) { driver.Tap(PointAt(step, 0), step.Number(2, 0)); });
  commands.Add("tap-object NAME", TapObject);
  commands.Add("drag X Y TO_X TO_Y [SECONDS]", [](Driver& driver, const Step& step) {
    driver.Drag(PointAt(step, 0), PointAt(step, 2), step.Number(4, kDragSeconds));
  });
}

}  // namespace tavu::playtest
