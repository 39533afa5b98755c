#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/date_time.h"

namespace tavu {

enum class GameLogCatergoryType { None, Battle, Conversation };
enum class GameLogLevel { None, Normal, Warning, Error };

struct GameLog {
  GameLogCatergoryType CatergoryType = GameLogCatergoryType::None;
  GameLogLevel LogLevel = GameLogLevel::None;
  DateTime LogTime;
  std::string LogContext;

  std::string LogString() const;
};

/// Entries kept in memory for a developer to write out from the console.
class GameLogManager {
 public:
  static GameLogManager& Instance();

  const std::vector<GameLog>& Logs() const { return logs_; }
  /// Stamps the entry with the device's time.
  GameLog AddLog(std::string logContext, GameLogCatergoryType category, GameLogLevel level);
  void AddLog(GameLog log) { logs_.push_back(std::move(log)); }

  /// Writes one category, or all for `None`, to a new file in the data folder. Nothing is returned, and an error is
  /// logged, if that fails.
  std::optional<std::filesystem::path> WriteToFile(GameLogCatergoryType type) const;

 private:
  std::vector<GameLog> logs_;
};

}  // namespace tavu
