/*
 * Adds two script commands that check where automation output ends up: on the clipboard, or in the
 * log lines the practice server keeps for the entered character. Each polls through the driver
 * until the text is found or its patience runs out, so a script needs no wait of its own before
 * them.
 */
#include <fmt/format.h>

#include "data/data_storage.h"
#include "engine/core/text.h"
#include "engine/platform/platform.h"
#include "server/core/request.h"
#include "server/features/gm_automation.h"
#include "server/practice_server.h"
#include "tests/playtest/commands.h"
#include "tests/playtest/driver.h"

namespace tavu::playtest {
namespace {

/// A script writes a tab as \t and a line's end as \r\n.
std::string Unescaped(std::string text) {
  for (const auto& [escaped, plain] : {std::pair("\\t", "\t"), std::pair("\\r", "\r"), std::pair("\\n", "\n")}) {
    text = Replace(text, escaped, plain);
  }
  return text;
}

// A missing server or character throws, so that it can't be mistaken for a log without the text.
bool KeepsLog(Driver& driver, std::string_view text) {
  server::PracticeServer* const server = driver.Client().Server();
  const Ref<character_info>& me = DataStorage::Instance().my_character_info;
  if (!server) throw std::runtime_error("there is no practice server to ask");
  if (!me) throw std::runtime_error("no character has entered");
  bool found = false;
  server->Edit([&](server::Request& request) {
    for (const auto& row : request.store.Shared<server::automation_log>(me->id)) found |= Contains(row->content, text);
  });
  return found;
}

}  // namespace

void AddAutomationCommands(CommandTable& commands) {
  commands.Add("expect-clipboard TEXT", [](Driver& driver, const Step& step) {
    const std::string text = Unescaped(step.Rest(0));
    // Searches for the unescaped text but names it as the script wrote it, which keeps the message
    // on one line.
    driver.WaitUntil([&] { return Contains(platform::Clipboard(), text); },
                     fmt::format("the clipboard to hold \"{}\"", step.Rest(0)), driver.patience);
  });
  commands.Add("expect-kept-log TEXT", [](Driver& driver, const Step& step) {
    const std::string text = step.Rest(0);
    driver.WaitUntil([&] { return KeepsLog(driver, text); },
                     fmt::format("the server to keep an automation log line with \"{}\"", text), driver.patience);
  });
}

}  // namespace tavu::playtest
