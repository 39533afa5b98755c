#include "app/app.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/device/files.h"
#include "engine/scene/scenes.h"
#include "engine/scene/world.h"
#include "shell/shell.h"
#include "tools/showcase/showcase.h"

namespace tavu {
namespace {

constexpr std::string_view kFirstScene = "Showcase";

void RegisterLayers() {
  RegisterShell();
  RegisterShowcase();
}

}  // namespace

App::App(AppOptions options) : options_(std::move(options)) {
  if (!options_.data_dir.empty()) files::SetDataFolder(std::filesystem::absolute(options_.data_dir));
  RegisterLayers();
}

App::~App() {
  World::NotifyQuit();
  World::Clear();
}

void App::StartGame() { StartScene(kFirstScene); }

void App::StartScene(std::string_view name) {
  if (!Scenes::Load(name)) throw std::runtime_error(fmt::format("the scene '{}' did not load", name));
}

}  // namespace tavu
