#include "tests/support/engine/program_state.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/assets.h"
#include "engine/audio/audio.h"
#include "engine/core/dispatcher.h"
#include "engine/core/time.h"
#include "engine/device/activity_bridge.h"
#include "engine/device/files.h"
#include "engine/device/http.h"
#include "engine/device/web_socket.h"
#include "engine/gui/template.h"
#include "engine/platform/input.h"
#include "engine/platform/screen.h"
#include "engine/render/render_settings.h"
#include "engine/scene/world.h"

extern char** environ;

namespace tavu::ProgramState {
namespace {

// The phone screen that a program starts with.
constexpr int kScreenWidth = 720;
constexpr int kScreenHeight = 1280;

std::vector<std::string>& LaunchEnvironment() {
  static std::vector<std::string> variables;
  return variables;
}

std::vector<std::string> CurrentEnvironment() {
  std::vector<std::string> variables;
  for (char** variable = environ; *variable; ++variable) variables.emplace_back(*variable);
  return variables;
}

// Tests point the window, sound and certificates elsewhere through the environment.
void RestoreEnvironment() {
  const std::vector<std::string>& launch = LaunchEnvironment();
  for (const std::string& variable : CurrentEnvironment()) {
    if (std::ranges::find(launch, variable) == launch.end()) unsetenv(variable.substr(0, variable.find('=')).c_str());
  }
  for (const std::string& variable : launch) {
    const std::size_t equals = variable.find('=');
    setenv(variable.substr(0, equals).c_str(), variable.substr(equals + 1).c_str(), 1);
  }
}

std::filesystem::path& LaunchContent() {
  static std::filesystem::path root;
  return root;
}

// Tests work in folders of their own, and delete them as they end.
struct Folders {
  std::filesystem::path working;
  files::Path data;
};

Folders& LaunchFolders() {
  static Folders folders;
  return folders;
}

// The content as the program found it, without the definitions that tests added to it.
void RestoreContent() {
  const bool moved = Assets::Root() != LaunchContent();
  if (moved) Assets::SetRoot(LaunchContent());
  if (moved || gui::LibraryHasAdditions()) gui::ReloadLibrary();
}

// Once. A program without the test listener, such as the benchmarks, notes it at its first reset instead.
void NoteLaunch() {
  static bool noted = false;
  if (std::exchange(noted, true)) return;
  LaunchEnvironment() = CurrentEnvironment();
  LaunchContent() = Assets::Root();
  LaunchFolders() = {std::filesystem::current_path(), files::DataFolder()};
}

class ResetAfterEachTest : public testing::EmptyTestEventListener {
  void OnTestProgramStart(const testing::UnitTest&) override { NoteLaunch(); }
  // Before each test that follows another, once the fixture of that one is gone. A program that runs one test
  // ends as it would without these resets.
  void OnTestStart(const testing::TestInfo&) override {
    if (std::exchange(started_, true)) Reset();
  }

  bool started_ = false;
};

using Resets = std::multimap<int, std::function<void()>, std::greater<>>;

void ResetWorld() {
  HttpRequest::WaitForAll();
  WebSocket::WaitForAll();
  Dispatcher::WaitForPendingWork();
  World::Clear();
  Dispatcher::RunQueued();
  RestoreContent();
  Assets::UnloadUnused();
  Time::Reset();
  input::Reset();
  Audio::UnloadBanks();
  ActivityBridge::Install(nullptr);
  RenderSettings::Current() = {};
  screen::SetDeviceSize(kScreenWidth, kScreenHeight);
  RestoreEnvironment();
  std::filesystem::current_path(LaunchFolders().working);
  files::SetDataFolder(LaunchFolders().data);
}

Resets& TheResets() {
  static Resets resets{{kWorld, ResetWorld}};
  return resets;
}

}  // namespace

void AddReset(const char* key, int order, std::function<void()> reset) {
  static std::set<std::string, std::less<>> keys;
  if (keys.insert(key).second) TheResets().emplace(order, std::move(reset));
}

void Reset() {
  NoteLaunch();
  for (const auto& [order, reset] : TheResets()) reset();
}

testing::TestEventListener* ResetAfterEachTest() { return new class ResetAfterEachTest; }

}  // namespace tavu::ProgramState
