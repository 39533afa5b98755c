/*
 * Reads the options, runs the practice server on threads of its own while the main thread sleeps,
 * and shuts it down on SIGINT or SIGTERM.
 */
#include <csignal>
#include <cstdlib>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "engine/device/files.h"
#include "server/practice_server.h"

int main(int argc, char** argv) {
  tavu::server::ServerOptions options{.port = 8081, .data_dir = tavu::files::DataFolder() / "server"};
  CLI::App command_line("Tavu's practice server; it listens on loopback only");
  command_line.add_option("--port", options.port, "The port, or 0 for any free one")
      ->check(CLI::Range(0, 65535))
      ->capture_default_str();
  command_line.add_option("--data-dir", options.data_dir, "Where the saves are kept")->capture_default_str();
  command_line.add_flag("--gm", options.gm, "Serve the GM operations, which let any client change its character");
  // Returns from `main` here on `--help` or a bad option, before a server exists or its data
  // folder is touched.
  CLI11_PARSE(command_line, argc, argv);

  // Blocked before the server's thread starts, so that only `sigwait` gets them.
  sigset_t stop_signals;
  sigemptyset(&stop_signals);
  sigaddset(&stop_signals, SIGINT);
  sigaddset(&stop_signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

  try {
    const tavu::server::PracticeServer server(options);
    fmt::print("Serving {}\n", server.Url());
    // Piped output is buffered in full, so without the flush a reader would wait for the address
    // until exit.
    std::fflush(stdout);
    int received = 0;
    // Once a signal comes, leaving this block destroys `server`, which joins its decoders before
    // the listener goes.
    sigwait(&stop_signals, &received);
  } catch (const std::exception& error) {
    fmt::print(stderr, "tavu-server: {}\n", error.what());
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}
