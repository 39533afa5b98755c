/*
 * Assembles the client and holds its in-process server. The constructor sets the data folder,
 * registers the layers, starts a practice server if no entry address was given, and last writes
 * the chosen address into the shared deployment settings. Loading the first scene is a separate
 * call, so the owner can finish its own set-up in between. The destructor notifies the world and
 * then empties it.
 */
#include "app/app.h"

#include <fmt/format.h>

#include <climits>
#include <stdexcept>

#include "app/focus_checks.h"
#include "app/game_entrance.h"
#include "app/launcher.h"
#include "data/localization.h"
#include "engine/core/random.h"
#include "engine/core/reflect.h"
#include "engine/device/files.h"
#include "engine/scene/scenes.h"
#include "engine/scene/world.h"
#include "game/account/account.h"
#include "game/account/pay_manager.h"
#include "game/game.h"
#include "net/net.h"
#include "net/socket_manager.h"
#include "server/practice_server.h"
#include "shell/deployment.h"
#include "shell/game_debug.h"
#include "shell/shell.h"
#include "ui/features/common/bars/runs_info.h"
#include "ui/features/lobby/game_entry.h"
#include "ui/ui.h"

#if TAVU_DEVELOPER_TOOLS
#include "tools/automation/automation.h"
#include "tools/console/console_window.h"
#include "tools/testscenes/test_scenes.h"
#endif

namespace tavu {
namespace {

// Only a development build serves the GM operations to its own client.
constexpr bool kDeveloperTools = TAVU_DEVELOPER_TOOLS;

constexpr std::string_view kFirstScene = "Launcher";

class SocketMessages final : public ISocketMessages {
 public:
  void OnRuns(const std::string& json) override { UIFeatureCommon::QueueRuns(json); }
  void OnPublish() override { PayManager::Instance(); }
};

/// Joins the lower layers to the interface above them.
void WireInterfaces() {
  AccountHooks::Instance().exitLobby = [] { GameEntry::ExitGameState(GameState::Lobby); };
  SocketManager::Instance().SetMessages(MakeRef<SocketMessages>());
}

void RegisterLayers() {
  RegisterShell();
  RegisterNet();
  RegisterGame();
  RegisterUi();
  RegisterGameEntrance();
  RegisterTypes<GameLauncher, MoviePlayer, Delay, FocusChecks, LocalizationManager>();
#if TAVU_DEVELOPER_TOOLS
  RegisterTools();
  RegisterTestScenes();
  // The entrance is looked up at each call instead of being captured here, because none exists
  // until the start-up scene has loaded.
  ConsoleWindow::Instance().releaseEntrance = [] {
    if (const Handle<GameEntrance> entrance = GameEntrance::Instance()) entrance->Release();
  };
  RegisterAutomation();
#endif
  WireInterfaces();
}

}  // namespace

App::App(AppOptions options) : options_(std::move(options)) {
  // Has to come before the practice server starts, as its saves go in a folder under this one. The
  // absolute path keeps its meaning if the working directory changes later.
  if (!options_.data_dir.empty()) files::SetDataFolder(std::filesystem::absolute(options_.data_dir));
  RegisterLayers();
  if (kDeveloperTools && options_.developer) GameDebug::CheatOpen = 1;
  if (options_.entry_url.empty()) {
    // Seeded from the client's generator, so that one seed decides a whole run.
    server_ = std::make_unique<server::PracticeServer>(server::ServerOptions{
        .data_dir = files::DataFolder() / "server", .seed = Random::Range(0, INT_MAX), .gm = kDeveloperTools});
  }
  // The practice server takes any free port, so its address is known only once it has been
  // constructed.
  Deployment::Current().distribution.entryUrlOverride = server_ ? server_->Url() : options_.entry_url;
}

App::~App() {
  // Members are destroyed after this body, so the practice server is still running while the world
  // is emptied.
  World::NotifyQuit();
  World::Clear();
}

void App::StartGame() { StartScene(kFirstScene); }

void App::StartScene(std::string_view name) {
  if (!Scenes::Load(name)) throw std::runtime_error(fmt::format("the scene '{}' did not load", name));
}

}  // namespace tavu
