#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace tavu {

namespace server {
class PracticeServer;
}

struct AppOptions {
  /// The server to play on. Empty means the practice server, inside this process.
  std::string entry_url;
  /// Empty keeps the usual data folder.
  std::filesystem::path data_dir;
  /// Starts at developer level 1, as the login panel's developer taps would set it. Development builds only.
  bool developer = false;
};

/// The whole client but for its window and its clock: whoever owns it steps the world. One a process.
class App {
 public:
  /// Registers every layer and, without an entry address, starts the practice server.
  /// Nothing runs until the game or a scene is started.
  explicit App(AppOptions options);
  /// Tells the world that the program ends, and empties it.
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  /// Null when playing on another server.
  server::PracticeServer* Server() const { return server_.get(); }

  void StartGame();
  /// Shows one scene in place of the game. Throws if it doesn't load.
  void StartScene(std::string_view name);

 private:
  AppOptions options_;
  std::unique_ptr<server::PracticeServer> server_;
};

}  // namespace tavu
