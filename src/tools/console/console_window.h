#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "shell/game_debug.h"

namespace tavu {

class ProtocolTestManual;
class SceneObject;

/// The developer console: the back-quote key shows and hides its window once the developer level is set. "~" shows
/// the command line, whose Enter runs the line and keeps it in the history that "↑" and the arrow keys walk; "?" lists
/// the automation commands, a press copying one into the line. Below, the lines entered, or the commands and their
/// help once "help" is entered.
class ConsoleWindow {
 public:
  static constexpr float buttonWidth = 75, consoleHeight = 50, logHeight = 500;
  /// The automation commands that the listing offers.
  static constexpr int kFirstListed = 720001, kLastListed = 720998;

  static ConsoleWindow& Instance();

  /// The window is on screen.
  bool visible = false;
  std::vector<std::string> inputHistory;
  /// The entry shown in the line while the history is walked; -1 otherwise.
  int historyPointer = -1;
  std::string inputCommand;
  bool showConsoleWindow = false;
  bool expandConsoleWindow = false;
  /// The console commands and their help in place of the lines entered.
  bool listing = false;

  /// Runs a line as if typed and entered.
  void EnterCommand(std::string typed);
  void HistoryUp();
  void HistoryDown();

  /// The lines that `text` shows as in a box as wide as `area`, in a font of that size (0 for the window's own): one
  /// line starts wherever the caret moves down, and line feeds are left out of them. Text that keeps to one line comes
  /// back whole.
  static std::vector<std::string> SplitAtWordWrap(Rect area, const std::string& text, float font_pixels = 0);

  /// Draws the window in this frame's immediate pass.
  void Draw();

  /// Lets go of the start-up's listeners, for a command that starts a map without the login; set by the program.
  std::function<void()> releaseEntrance;

  /// The manual protocol console on the console's own object, added there, enabled, on first use.
  Handle<ProtocolTestManual> ProtocolDebugPanel();
  void SetDebugPanel(bool on);

 private:
  void DoConsoleWindow();
  void UpdateInput();
  /// The listing's rows: command string + "[" + name + "]" of each automation command in the id range.
  void DrawListing(float width);
  /// The lines entered, or the commands' help.
  void DrawLines(float top, float width);

  bool focus_ = false;
  /// The entries in the history when the lines were last drawn.
  size_t lines_drawn_ = 0;
  /// In the developer GUI's virtual pixels; a drag moves it.
  Rect windowRect_{{0, 50}, {GameDebug::virtualWidth, 50 + 100 + 200 + 25}};
  Handle<SceneObject> object_;
  Handle<ProtocolTestManual> protocol_panel_;
};

/// Adds the developer tools to the running program.
void RegisterTools();

}  // namespace tavu
