/*
 * Reads the options, opens the window and the audio device, starts the game or a named test scene,
 * and hands control to the window loop. A standard exception from any of these steps is printed as
 * one line on stderr and turned into a failing exit code.
 */
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <stdexcept>
#include <string>

#include "app/command_line.h"
#include "engine/audio/audio.h"
#include "engine/platform/window.h"
#include "engine/render/window_loop.h"

#if TAVU_DEVELOPER_TOOLS
#include "tools/testscenes/test_scenes.h"
#endif

int main(int argc, char** argv) {
  tavu::AppOptions options;
  CLI::App command_line("Tavu, an online action role-playing game");
  tavu::AddAppOptions(command_line, options);
  std::string scene;
#if TAVU_DEVELOPER_TOOLS
  command_line.add_option("--scene", scene, "Starts a test scene in place of the game");
#endif
  // The macro returns from main by itself for --help or a bad option, so in that case no window or
  // audio device is opened.
  CLI11_PARSE(command_line, argc, argv);

  try {
    tavu::Window window(tavu::Window::Mode::Visible, "Tavu");
    tavu::Audio::OpenDevice();
    tavu::App app(options);
    if (scene.empty()) {
      app.StartGame();
    } else {
#if TAVU_DEVELOPER_TOOLS
      if (!tavu::TestScenes::Has(scene)) {
        throw std::runtime_error(fmt::format("there is no test scene '{}'; there are {}", scene,
                                             fmt::join(tavu::TestScenes::Names(), ", ")));
      }
      app.StartScene(scene);
#endif
    }
    tavu::RunWindowLoop(window);
    tavu::Audio::CloseDevice();
  } catch (const std::exception& error) {
    fmt::print(stderr, "tavu: {}\n", error.what());
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}
