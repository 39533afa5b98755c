/*
 * Collects log entries in memory and writes a chosen category to a file as text.
 */
#include "shell/game_log.h"

#include <fmt/format.h>

#include "engine/core/time.h"
#include "engine/device/files.h"

namespace tavu {

std::string GameLog::LogString() const { return fmt::format("{0}: {1}\n", LogTime.ToString(), LogContext); }

GameLogManager& GameLogManager::Instance() {
  static GameLogManager manager;
  return manager;
}

GameLog GameLogManager::AddLog(std::string logContext, GameLogCatergoryType category, GameLogLevel level) {
  // The entry is moved into the list, and the caller gets a copy that later additions can't
  // invalidate.
  AddLog({category, level, Time::LocalNow(), std::move(logContext)});
  return logs_.back();
}

std::optional<std::filesystem::path> GameLogManager::WriteToFile(GameLogCatergoryType type) const {
  std::string text;
  for (const GameLog& log : logs_) {
    // LogString already ends its line, so the extra newline leaves a blank line between entries.
    // With no match the file is still written, empty.
    if (type == GameLogCatergoryType::None || type == log.CatergoryType) text += log.LogString() + '\n';
  }
  // The unpadded numbers can spell the same name at different times.
  const std::string name = "gamelog_" + Time::LocalNow().ToString("MdHms") + ".log";
  const files::Path file = files::UnusedName(files::DataFolder() / name);
  return files::Write(file, text) ? std::optional(file) : std::nullopt;
}

}  // namespace tavu
