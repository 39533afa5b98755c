#pragma once

#include <string>
#include <vector>

#include "engine/core/handle.h"

namespace tavu {

class ProtocolTestManual;
class SceneObject;

/// The developer console: the back-quote key shows and hides it once the developer level is set. Enter runs the
/// line and keeps it in the history, which the up and down keys walk.
class ConsoleWindow {
 public:
  static ConsoleWindow& Instance();

  bool visible = false;
  bool listing = false;
  std::string line;
  const std::vector<std::string>& History() const { return history_; }

  /// Runs a line as if typed and entered.
  void Enter(std::string typed);
  /// One step back (-1) or on (+1) through the history; past the newest the line is empty again.
  void Walk(int step);

  /// Draws the window in this frame's immediate pass.
  void Draw();

  /// The manual protocol console on the console's own object, added there, enabled, on first use.
  Handle<ProtocolTestManual> ProtocolDebugPanel();
  void SetDebugPanel(bool on);

 private:
  std::vector<std::string> history_;
  int position_ = 0;
  bool focus_ = false;
  Handle<SceneObject> object_;
  Handle<ProtocolTestManual> protocol_panel_;
};

/// Adds the developer tools to the running program.
void RegisterTools();

}  // namespace tavu
