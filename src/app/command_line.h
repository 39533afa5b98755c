#pragma once

#include <CLI/CLI.hpp>

#include "app/app.h"

namespace tavu {

/// The options of every program that runs the client.
inline void AddAppOptions(CLI::App& command_line, AppOptions& options) {
  command_line.add_option("--entry-url", options.entry_url, "The server to play on, in place of the practice server");
  command_line.add_option("--data-dir", options.data_dir, "Where settings, downloads and practice saves are kept");
#if TAVU_DEVELOPER_TOOLS
  command_line.add_flag("--developer", options.developer, "Lets the back-quote key show the developer console");
#endif
}

}  // namespace tavu
