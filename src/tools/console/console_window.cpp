/*
 * Draws the developer console and runs what is entered in it. Draw handles the toggle key, then
 * DoConsoleWindow lays out the line, its buttons, the automation listing and the lines below. The
 * field and the Enter button both end in EnterCommand, which records the line before it looks the
 * command up in ConsoleCommands. The field, the history walk and the listing share inputCommand;
 * the latter two also pass their text to SetFocusedText while the line is shown. A focus_ set
 * during one pass lasts until the field is next drawn.
 */
#include "tools/console/console_window.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "data/prototype_storage.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/gui/immediate.h"
#include "engine/platform/input.h"
#include "engine/scene/scene_object.h"
#include "shell/game_debug.h"
#include "tools/console/command_registry.h"
#include "tools/meters/meters.h"
#include "tools/protocol-console/protocol_test.h"
#include "tools/protocol-console/protocol_test_manual.h"
#include "tools/testmode/game_mode_test.h"

namespace tavu {
namespace {

constexpr float kFieldFontSize = 24;
constexpr float kRowHeight = 25, kLineHeight = 16;
constexpr float kLinesHeight = 200;

}  // namespace

ConsoleWindow& ConsoleWindow::Instance() {
  static ConsoleWindow window;
  return window;
}

// Takes the text by value because the window passes inputCommand itself, which is emptied at once;
// a reference would leave nothing to run. An empty line only ends the history walk. "help" is kept
// in the history like other lines but never reaches the registry.
void ConsoleWindow::EnterCommand(std::string typed) {
  inputCommand.clear();
  historyPointer = -1;
  if (typed.empty()) return;
  // Recorded before it runs, so a mistyped command can be fetched back and corrected.
  inputHistory.push_back(typed);
  if (typed == "help") {
    listing = !listing;
    return;
  }
  if (!ConsoleCommands().Run(typed)) LogInfo("No such command: {}", typed);
}

// Steps to older entries and wraps from the oldest to the newest. With three entries and no walk
// under way, the pointer starts at 3 and presses give 2, 1, 0, then 2 again.
void ConsoleWindow::HistoryUp() {
  if (inputHistory.empty()) return;
  const int count = static_cast<int>(inputHistory.size());
  if (historyPointer == -1) historyPointer = count;
  if (--historyPointer < 0) historyPointer = count - 1;
  inputCommand = inputHistory[historyPointer];
  immediate::SetFocusedText(inputCommand);
}

// Steps to newer entries but doesn't wrap: with three entries, 1 goes to 2 and stays there. It
// does nothing until HistoryUp has begun a walk.
void ConsoleWindow::HistoryDown() {
  if (inputHistory.empty() || historyPointer == -1) return;
  historyPointer = std::min(historyPointer + 1, static_cast<int>(inputHistory.size()) - 1);
  inputCommand = inputHistory[historyPointer];
  immediate::SetFocusedText(inputCommand);
}

void ConsoleWindow::UpdateInput() {
  // Without a caret in a text field the arrow keys leave the history alone.
  if (!showConsoleWindow || inputHistory.empty() || immediate::CaretIndex() < 0) return;
  if (input::KeyReleased(Key::Up)) HistoryUp();
  if (input::KeyReleased(Key::Down)) HistoryDown();
}

// Finds the line starts by asking where the caret would stand before each character, so the result
// follows the GUI's own wrapping. For "ab\ncd" in a wide box the caret first moves down at index
// 3; the cuts are 3 and the end, 5, which give "ab" and "cd" once the feed is erased.
std::vector<std::string> ConsoleWindow::SplitAtWordWrap(Rect area, const std::string& text, float font_pixels) {
  const auto top = [&](size_t index) {
    return immediate::CaretPosition(text, area.Width(), font_pixels, static_cast<int>(index)).y;
  };
  float last = top(0);
  // Most lines fit: when the caret stays on the first line to the end, so it does at every character before.
  if (text.find('\n') == std::string::npos && top(text.size()) <= last) return {text};
  std::vector<size_t> starts;
  for (size_t index = 1; index < text.size(); ++index) {
    // Within a character of several bytes the caret can't stand.
    if ((static_cast<unsigned char>(text[index]) & 0xC0) == 0x80) continue;
    if (const float y = top(index); y > last) {
      starts.push_back(index);
      last = y;
    }
  }
  if (starts.empty()) return {text};
  std::vector<std::string> lines;
  size_t from = 0;
  // The end of the text closes the last line; without it the loop would drop everything after the
  // final start.
  starts.push_back(text.size());
  for (const size_t to : starts) {
    std::string line = text.substr(from, to - from);
    std::erase(line, '\n');
    lines.push_back(std::move(line));
    from = to;
  }
  return lines;
}

void ConsoleWindow::DrawListing(float width) {
  const auto& commands = PrototypeStorage::Instance().dict_automation_command_config;
  std::vector<Ref<automation_command_config>> listed;
  for (const int id : commands.Keys()) {
    // Both ends of the range are listed.
    if (id >= kFirstListed && id <= kLastListed) listed.push_back(commands.Get(id));
  }
  std::ranges::sort(listed, {}, &automation_command_config::id);
  immediate::BeginScroll("Automation commands", Rect{{25, 100}, {25 + width + 20, 500}},
                         static_cast<float>(listed.size()) * kRowHeight);
  for (int row = 0; const Ref<automation_command_config>& command : listed) {
    const Rect area{{0, row * kRowHeight}, {width, (row + 1) * kRowHeight}};
    // The id at the end keeps the labels different even where two commands share both string and
    // name.
    if (immediate::Button(command->command_string + "[" + command->name + "]##" + ToText(command->id), area)) {
      inputCommand = command->command_string;
      // A hidden line takes the text when it shows; a shown one gets the keyboard back with it.
      if (showConsoleWindow) {
        immediate::SetFocusedText(inputCommand);
        focus_ = true;
      }
    }
    ++row;
  }
  immediate::EndScroll();
}

// Splits all the text before the scroll area opens, since its height depends on the number of
// wrapped lines. While the help shows, lines_drawn_ stays as it was, so entries made meanwhile
// still cause the scroll to the end when the history returns.
void ConsoleWindow::DrawLines(float top, float width) {
  std::vector<std::string> lines;
  // Long lines go on below rather than shrink to fit.
  const auto add = [&](const std::string& line) {
    std::ranges::move(SplitAtWordWrap(Rect{{0, 0}, {width, kLineHeight}}, line), std::back_inserter(lines));
  };
  if (listing) {
    for (const ConsoleCommand& command : ConsoleCommands().Commands()) {
      add(command.help.empty() ? command.text : command.text + "  " + command.help);
    }
  } else {
    std::ranges::for_each(inputHistory, add);
  }
  immediate::BeginScroll("Lines", Rect{{25, top}, {25 + width, top + kLinesHeight}},
                         static_cast<float>(lines.size()) * kLineHeight);
  for (int row = 0; const std::string& line : lines) {
    immediate::Label(line, Rect{{0, row * kLineHeight}, {width, (row + 1) * kLineHeight}}, {0.7f, 0.9f, 1, 1});
    ++row;
  }
  // A line entered shows at once, however many came before it.
  if (!listing && std::exchange(lines_drawn_, inputHistory.size()) != inputHistory.size()) immediate::ScrollToLast();
  immediate::EndScroll();
}

void ConsoleWindow::DoConsoleWindow() {
  // The controls are placed from the right edge. With W at 800 the field spans 75 to 675, the two
  // small buttons 675 to 700 and Enter 700 to 775.
  const float W = std::floor(GameDebug::virtualWidth);
  if (immediate::Button("~", Rect{{25, 25}, {75, 75}})) {
    showConsoleWindow = !showConsoleWindow;
    focus_ = showConsoleWindow;
  }
  if (showConsoleWindow) {
    // Has to come right before the field, which is what takes the focus; the exchange makes the
    // request count once.
    if (std::exchange(focus_, false)) immediate::FocusNext();
    if (immediate::Field("ConsoleInput", inputCommand, Rect{{75, 25}, {W - 125, 25 + consoleHeight}}, kFieldFontSize)) {
      EnterCommand(inputCommand);
    }
    UpdateInput();
    // A press takes the keyboard from the line; it goes back, so that typing and the arrow keys go on there.
    if (immediate::Button("Enter", Rect{{W - 100, 25}, {W - 100 + buttonWidth, 25 + consoleHeight}})) {
      expandConsoleWindow = false;
      EnterCommand(inputCommand);
      focus_ = true;
    }
    if (immediate::Button("↑", Rect{{W - 125, 25}, {W - 100, 50}})) {
      HistoryUp();
      focus_ = true;
    }
    if (immediate::Button("?", Rect{{W - 125, 50}, {W - 100, 75}})) expandConsoleWindow = !expandConsoleWindow;
  }
  float below = 100;
  if (expandConsoleWindow) {
    DrawListing(W - 70);
    // The height of the listing, which spans 100 to 500, so that the lines start beneath it.
    below += 400;
  }
  DrawLines(below, W - 50);
}

void ConsoleWindow::Draw() {
  // The developer level guards only the key: a window already visible goes on being drawn if the
  // level drops.
  if (GameDebug::CheatOpen > 0 && input::KeyPressed(Key::BackQuote)) {
    visible = !visible;
    showConsoleWindow = visible;
    focus_ = visible;
  }
  if (!visible) return;
  immediate::SetScale(GameDebug::OverlayScale());
  if (immediate::BeginMovableWindow("Console", windowRect_)) DoConsoleWindow();
  immediate::EndWindow();
}

// Looks the panel up before adding one, inactive ones included, so a panel that was switched off
// is found again instead of being doubled. The handle is kept for later calls.
Handle<ProtocolTestManual> ConsoleWindow::ProtocolDebugPanel() {
  if (protocol_panel_) return protocol_panel_;
  if (!object_) {
    object_ = SceneObject::Create("DeveloperConsole");
    object_->KeepAcrossScenes();
  }
  protocol_panel_ = object_->GetComponentInChildren<ProtocolTestManual>(Inactive::Include);
  if (!protocol_panel_) protocol_panel_ = object_->AddComponent<ProtocolTestManual>();
  return protocol_panel_;
}

// Creates the panel first if there is none, even when the call is to switch it off.
void ConsoleWindow::SetDebugPanel(bool on) { ProtocolDebugPanel()->SetEnabled(on); }

void RegisterTools() {
  immediate::AddPass([] { ConsoleWindow::Instance().Draw(); });
  RegisterProtocolConsoles();
  RegisterManualProtocolConsoles();
  RegisterMeters();
  RegisterTestMode();
}

}  // namespace tavu
