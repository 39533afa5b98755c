/*
 * Turns the command line into one set of options, plays the named script with them and reports the
 * result as the exit code; a failed run also prints its seed, so that the same draws can be had
 * again.
 */
#include <fmt/format.h>

#include "app/command_line.h"
#include "tests/playtest/commands.h"
#include "tests/playtest/playtest.h"
#include "tests/support/engine/keyrings.h"
#include "tests/support/engine/test_start.h"

// The software GL driver now and then loses a few bytes.
extern "C" const char* __lsan_default_suppressions() { return "leak:swrast_dri"; }

int main(int argc, char** argv) {
  tavu::playtest::Options options;
  // Set before the parse, which writes only the options given: without --seed this value stands.
  options.seed = tavu::TestSeed();
  CLI::App command_line("Plays a script against the whole client, with no display");
  tavu::AddAppOptions(command_line, options.app);
  command_line.add_option("--seed", options.seed, "One seed gives one run");
  command_line.add_flag("--verbose", options.verbose, "Print the whole log, not only warnings and errors");
  command_line.add_option("--screen", options.screen, "The device's screen in pixels, such as 1600x900");
  command_line.add_flag("--full-size", options.fullSize,
                        "Shots at the device's own size, not at the 720 pixels across that the game renders at");
  command_line
      .add_option("--layout", options.layout,
                  "What a text cut or over another, a frame over the bars or a placeholder shown does to the run: "
                  "fail (on the phone's screen, unless told), report (on another) or off")
      ->check(CLI::IsMember({"fail", "report", "off"}));
  // With no dashes in its name it is positional: the bare word on the command line is the script.
  command_line.add_option("script", options.script, "The script to play")->required();
  command_line.footer(tavu::playtest::AllCommands().Help());
  // The macro returns from main itself on a bad argument or --help, so nothing below runs then.
  CLI11_PARSE(command_line, argc, argv);
  // Its data folders come and go, and their keys would pile up in the player's keyring.
  tavu::keyring::Use(std::make_shared<tavu::NoKeyring>());
  if (tavu::playtest::Play(options)) return EXIT_SUCCESS;
  fmt::print(stderr, "It drew from seed {}; --seed or TAVU_TEST_SEED sets another.\n", options.seed);
  return EXIT_FAILURE;
}
