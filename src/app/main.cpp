#include <fmt/format.h>

#include "app/command_line.h"
#include "engine/audio/audio.h"
#include "engine/platform/window.h"
#include "engine/render/window_loop.h"

int main(int argc, char** argv) {
  tavu::AppOptions options;
  CLI::App command_line("Tavu, an online action role-playing game");
  tavu::AddAppOptions(command_line, options);
  CLI11_PARSE(command_line, argc, argv);

  try {
    tavu::Window window(tavu::Window::Mode::Visible, "Tavu");
    tavu::Audio::OpenDevice();
    tavu::App app(options);
    app.StartGame();
    tavu::RunWindowLoop(window);
    tavu::Audio::CloseDevice();
  } catch (const std::exception& error) {
    fmt::print(stderr, "tavu: {}\n", error.what());
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}
