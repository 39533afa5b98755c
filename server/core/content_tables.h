#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "engine/core/date_time.h"

#include "data/config_pack.h"
#include "data/prototype_storage.h"

namespace tavu::server {

/// A power contest: an activity of the contests' catalogue, whose row gives its first round.
bool IsContest(const activity_config& row);
/// How far a contest has moved on at `now`: its whole rounds that have ended, so nothing while the first runs or for
/// another activity.
TimeSpan RoundsEnded(const activity_config& row, DateTime now);

/// The configuration that the server plays by and hands out: the content's tables, with its own addresses in the server
/// table and a catalogue of their digests.
struct ContentTables {
  /// `replacements` holds texts by table name; `opening`, where given, is when every realm of the server table opened,
  /// in place of the content's. Throws, naming the table, if one doesn't bind.
  ContentTables(int port, const std::map<std::string, std::string>& replacements,
                std::optional<DateTime> opening = std::nullopt);

  std::string http_url;
  std::string socket_url;
  PrototypeStorage rows;
  /// By store field.
  ConfigPack texts;
  /// `texts` as handed out at `now`. A contest's row gives its first round, and the contests run round after round as a
  /// live server posts each one, so that one is always on: its times move on by whole rounds to the one `now` is in.
  /// `rows` keep the first round; nothing the server does reads a contest's times.
  ConfigPack TextsAt(DateTime now) const;
  /// Signs the stand-in store's receipts. Made in the data folder on the first start, and kept there.
  std::string store_key;

 private:
  mutable std::mutex rolling_;
  /// The texts of the latest rounds asked for, and how far those rounds moved the contests.
  mutable ConfigPack rolled_;
  mutable TimeSpan rolled_by_;
};

}  // namespace tavu::server
