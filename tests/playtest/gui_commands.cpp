/*
 * Registers script commands that drive the immediate-mode windows and the keyboard, and others
 * that compare the log, the console's line, item counts and the character's fields with what a
 * script expects. A command that touches a widget first waits for it to show, then taps the centre
 * of its area. Most expectations poll a condition through the driver up to its patience, while a
 * broken one throws a runtime error. The log expectations share one record of lines, which has to
 * exist before the first line that a script asks about.
 */
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>

#include "data/conditions/data_get_helper.h"
#include "data/data_storage.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/gui/immediate.h"
#include "engine/platform/screen.h"
#include "game/player/items/cost.h"
#include "game/player/items/inventory_manager.h"
#include "game/player/items/item_manager.h"
#include "shell/game_debug.h"
#include "tests/playtest/commands.h"
#include "tests/playtest/driver.h"
#include "tools/console/console_window.h"

namespace tavu::playtest {
namespace {

// Names are kept in lower case because `KeyNamed` lowers the script's word before comparing. The
// size must grow with the list: too small doesn't compile, too large leaves entries with an empty
// name.
constexpr std::array<std::pair<std::string_view, Key>, 17> kKeyNames{{
    {"escape", Key::Escape},
    {"return", Key::Return},
    {"enter", Key::Return},
    {"backspace", Key::Backspace},
    {"delete", Key::Delete},
    {"tab", Key::Tab},
    {"space", Key::Space},
    {"home", Key::Home},
    {"end", Key::End},
    {"left", Key::Left},
    {"right", Key::Right},
    {"up", Key::Up},
    {"down", Key::Down},
    {"shift", Key::Shift},
    {"control", Key::Control},
    {"backquote", Key::BackQuote},
    {"`", Key::BackQuote},
}};

// Takes its own copy to lower in place, so "Enter" becomes "enter" and gives `Key::Return`.
Key KeyNamed(std::string name) {
  std::ranges::transform(name, name.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const auto& [known, key] : kKeyNames) {
    if (known == name) return key;
  }
  throw std::runtime_error("there is no key of that name");
}

/// Every line logged since the script began, for `expect-log`.
class LogLines {
 public:
  static LogLines& Instance() {
    static LogLines lines;
    return lines;
  }

  /// Whether a line since the last one found contains `text`; a found line is passed over by the next search.
  bool Find(std::string_view text) {
    const std::lock_guard lock(mutex_);
    // A failed search leaves `next_` alone, so the next poll reads the same lines again along with
    // new ones. With lines A, B, C, finding C sets `next_` to 3, and a later search for A fails.
    for (size_t index = next_; index < lines_.size(); ++index) {
      if (lines_[index].find(text) != std::string::npos) {
        next_ = index + 1;
        return true;
      }
    }
    return false;
  }

  /// The first line since the script began that contains `text`, or an empty string.
  std::string Any(std::string_view text) {
    const std::lock_guard lock(mutex_);
    const auto found =
        std::ranges::find_if(lines_, [&](const std::string& line) { return line.find(text) != std::string::npos; });
    // Returns a copy, since a line logged after the lock is released may reallocate the vector.
    return found == lines_.end() ? std::string() : *found;
  }

 private:
  LogLines() {
    // The observer keeps `this`, so the object must stay at one address, as the static in
    // `Instance` does.
    AddLogObserver([this](LogSeverity, std::string_view text) {
      const std::lock_guard lock(mutex_);
      lines_.emplace_back(text);
    });
  }

  std::mutex mutex_;
  std::vector<std::string> lines_;
  // Index of the first line that `Find` still reads; `Any` ignores it.
  size_t next_ = 0;
};

/// The widget of that label, scrolled into sight.
immediate::Widget ShownWidget(Driver& driver, const std::string& label) {
  const immediate::Widget* widget = nullptr;
  // Scripts can't end a label with a blank, which some have.
  const auto named = [&](const immediate::Widget& each) { return Trim(each.label) == label; };
  // The widgets are those of the last drawn pass: right after a tap that switched page, the old page's.
  driver.RunFrames();
  // The pointer is looked up anew on each poll, and the dereference below relies on the wait
  // ending only with a widget found and shown.
  driver.WaitUntil(
      [&] {
        const auto& widgets = immediate::Widgets();
        const auto found = std::ranges::find_if(widgets, named);
        widget = found == widgets.end() ? nullptr : &*found;
        // Revealing doesn't end the wait: `shown` was read from this pass, so a later poll has to
        // see it true.
        if (widget && !widget->shown) immediate::Reveal(widget->label);
        return widget && widget->shown;
      },
      fmt::format("a window's widget \"{}\"", label), driver.patience);
  return *widget;
}

Vec2 Centre(const immediate::Widget& widget) {
  // Flips the vertical axis: on a screen 1280 high, a centre at y 100 is tapped at 1180.
  const Vec2 centre = widget.area.Center();
  return {centre.x, screen::Size().y - centre.y};
}

void TapWidget(Driver& driver, const std::string& label) {
  const immediate::Widget widget = ShownWidget(driver, label);
  // Drops presses left from earlier steps, so that only this tap's can satisfy the check below.
  immediate::TakePresses();
  driver.Tap(Centre(widget));
  const std::vector<std::string> presses = immediate::TakePresses();
  // A field is not required to report a press; `TypeIntoField` checks the caret instead.
  if (widget.field) return;
  if (std::ranges::find(presses, widget.label) == presses.end()) {
    throw std::runtime_error("the button took no press: it is covered, or its window doesn't take input");
  }
}

void TypeIntoField(Driver& driver, const Step& step) {
  const std::string& name = step.Word(0);
  const immediate::Widget widget = ShownWidget(driver, name);
  if (!widget.field) throw std::runtime_error("that widget is no field");
  driver.Tap(Centre(widget));
  if (immediate::CaretIndex() < 0) throw std::runtime_error("the field didn't take the keyboard");
  // Clears the old content so the typed text replaces it; the frames run next come before the new
  // text is entered.
  immediate::SetFocusedText("");
  driver.RunFrames();
  input::EnterText(step.Rest(1));
  driver.RunFrames(2);
}

/// A field of the entered character that a GM request changes.
int CharacterField(const std::string& field) {
  const Ref<character_info>& character = DataStorage::Instance().my_character_info;
  if (!character) throw std::runtime_error("no character has entered");
  if (field == "level") return character->level;
  if (field == "reborn") return character->reborn;
  if (field == "stage") return character->stage;
  throw std::runtime_error("the field is one of level, reborn and stage");
}

}  // namespace

void AddGuiCommands(CommandTable& commands) {
  using enum CommandTable::Needs;
  // Starts the recording now; otherwise lines logged before the first `expect-log` would be lost.
  LogLines::Instance();
  commands.Add(
      "developer [LEVEL]",
      [](Driver&, const Step& step) { GameDebug::CheatOpen = step.ArgumentCount() > 0 ? step.Int(0) : 1; }, Nothing);
  commands.Add("tap-gui TEXT", [](Driver& driver, const Step& step) { TapWidget(driver, step.Rest(0)); });
  commands.Add("type-gui NAME TEXT", TypeIntoField);
  commands.Add("key NAME", [](Driver& driver, const Step& step) { driver.TypeKey(KeyNamed(step.Word(0))); });
  commands.Add(
      "expect-log TEXT",
      [](Driver& driver, const Step& step) {
        const std::string text = step.Rest(0);
        // A match is used up, so expecting the same text twice needs two lines.
        driver.WaitUntil([&] { return LogLines::Instance().Find(text); }, fmt::format("a log line with \"{}\"", text),
                         driver.patience);
      },
      Nothing);
  commands.Add(
      "expect-no-log TEXT",
      [](Driver& driver, const Step& step) {
        driver.RunFrames();
        // Looks once through the whole record, including lines that `expect-log` has already
        // passed over.
        if (const std::string line = LogLines::Instance().Any(step.Rest(0)); !line.empty()) {
          throw std::runtime_error(fmt::format("logged \"{}\"", line));
        }
      },
      Nothing);
  commands.Add("expect-console-line TEXT", [](Driver& driver, const Step& step) {
    const std::string text = step.Rest(0);
    driver.WaitUntil([&] { return ConsoleWindow::Instance().inputCommand == text; },
                     fmt::format("the console's line \"{}\"", text), driver.patience);
  });
  commands.Add("expect-item ID COUNT", [](Driver& driver, const Step& step) {
    const int id = step.Int(0), count = step.Int(1);
    // A price's id may name a currency, which the account holds rather than the bag.
    const Ref<CommonCost> cost = ItemManager::CreateCost(id, count);
    // Any other cost falls through to the bag's count. Both waits want the exact number: holding 5
    // doesn't meet an expected 3.
    if (cost->Type == CostType::Currency && cost->CostId == id) {
      return driver.WaitUntil([&] { return DataGetHelper::GetConditionValue(id) == count; },
                              fmt::format("{} of currency {}", count, id), driver.patience);
    }
    driver.WaitUntil([&] { return InventoryManager::Instance().GetItemCountByProtoId(id) == count; },
                     fmt::format("{} of item {}", count, id), driver.patience);
  });
  commands.Add("expect-character FIELD VALUE", [](Driver& driver, const Step& step) {
    const std::string& field = step.Word(0);
    const int value = step.Int(1);
    driver.WaitUntil([&] { return CharacterField(field) == value; }, fmt::format("the character's {} {}", field, value),
                     driver.patience);
  });
}

}  // namespace tavu::playtest
