#include "tools/console/console_window.h"

#include <algorithm>

#include "engine/core/log.h"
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

constexpr Rect kArea{{8, 8}, {472, 320}};

}  // namespace

ConsoleWindow& ConsoleWindow::Instance() {
  static ConsoleWindow window;
  return window;
}

void ConsoleWindow::Enter(std::string typed) {
  line.clear();
  if (typed.empty()) return;
  history_.push_back(typed);
  position_ = static_cast<int>(history_.size());
  if (typed == "help") {
    listing = !listing;
    return;
  }
  if (!ConsoleCommands().Run(typed)) LogInfo("No such command: {}", typed);
}

void ConsoleWindow::Walk(int step) {
  if (history_.empty()) return;
  position_ = std::clamp(position_ + step, 0, static_cast<int>(history_.size()));
  line = position_ < static_cast<int>(history_.size()) ? history_[position_] : "";
  immediate::SetFocusedText(line);
}

void ConsoleWindow::Draw() {
  if (GameDebug::CheatOpen > 0 && input::KeyPressed(Key::BackQuote)) {
    visible = !visible;
    focus_ = visible;
  }
  if (!visible) return;
  if (immediate::BeginWindow("Console", kArea)) {
    if (immediate::Field("Command", line, std::exchange(focus_, false))) Enter(line);
    if (immediate::CaretIndex() >= 0) {
      if (input::KeyPressed(Key::Up)) Walk(-1);
      if (input::KeyPressed(Key::Down)) Walk(1);
    }
    immediate::SameLine();
    if (immediate::Button("Commands")) listing = !listing;
    immediate::BeginScroll("Lines", {0, 0});
    if (listing) {
      for (const ConsoleCommand& command : ConsoleCommands().Commands()) {
        immediate::Label(command.help.empty() ? command.text : command.text + "  " + command.help);
      }
    } else {
      for (const std::string& entered : history_) immediate::Label(entered, {0.7f, 0.9f, 1, 1});
    }
    immediate::EndScroll();
  }
  immediate::EndWindow();
}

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

void ConsoleWindow::SetDebugPanel(bool on) { ProtocolDebugPanel()->SetEnabled(on); }

void RegisterTools() {
  immediate::AddPass([] { ConsoleWindow::Instance().Draw(); });
  RegisterProtocolConsoles();
  RegisterManualProtocolConsoles();
  RegisterMeters();
  RegisterTestMode();
}

}  // namespace tavu
