/*
 * Parses `--developer` through `AddAppOptions` and checks that building the `App` from the parsed
 * options, not the parsing itself, is what takes `GameDebug::CheatOpen` from 0 to 1.
 */
#include <gtest/gtest.h>

#include "app/command_line.h"
#include "shell/game_debug.h"
#include "tests/support/engine/temp_data_folder.h"

namespace tavu {
namespace {

TEST(CommandLine, TheDeveloperSwitchStartsTheDeveloperLevelAtOne) {
  TempDataFolder folder;
  AppOptions options;
  CLI::App command_line;
  AddAppOptions(command_line, options);
  const char* arguments[] = {"tavu", "--developer", "--entry-url", "http://127.0.0.1:1/"};
  command_line.parse(static_cast<int>(std::size(arguments)), arguments);
  ASSERT_TRUE(options.developer);
  EXPECT_EQ(GameDebug::CheatOpen, 0);
  const App app(options);
  EXPECT_EQ(GameDebug::CheatOpen, 1);
}

}  // namespace
}  // namespace tavu
