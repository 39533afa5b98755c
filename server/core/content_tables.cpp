/*
 * Turns the content's JSON tables into typed rows and keeps their texts to hand out. The
 * constructor's steps depend on their order: the tables are bound, the server table is patched,
 * and only then are digests gathered into the catalogue. `TextsAt` derives texts for a given time
 * from those rows, moving the contests on, and keeps the latest result under a mutex. The loaded
 * rows themselves are never moved.
 */
#include "server/core/content_tables.h"

#include <vector>

#include <fmt/format.h>

#include "engine/assets/assets.h"
#include "engine/device/files.h"

namespace tavu::server {
namespace {

/// The activity catalogue of the power contests.
constexpr int kContestCatalogue = 4;

// A file that can't be read counts as an empty table: an object for a single record, an array
// otherwise.
std::string ContentText(const StoreSlot& slot) {
  const files::Path file = Assets::Root() / "tables" / fmt::format("{}.json", slot.RecordName());
  return files::Read(file).value_or(slot.IsSingle() ? "{}" : "[]");
}

}  // namespace

ContentTables::ContentTables(int port, const std::map<std::string, std::string>& replacements,
                             std::optional<DateTime> opening)
    : http_url(fmt::format("http://127.0.0.1:{}/", port)), socket_url(fmt::format("ws://127.0.0.1:{}/", port)) {
  for (const StoreSlot& slot : rows.Slots()) {
    std::string text = ValueOr(replacements, std::string(slot.RecordName()), ContentText(slot));
    try {
      PrototypeStorage::LoadTable(slot, text);
    } catch (const std::runtime_error& fault) {
      throw ContentError(fmt::format("tables/{}.json: {}", slot.RecordName(), fault.what()));
    }
    texts.Set(slot.Name(), std::move(text));
  }

  for (const Ref<server_config>& server : rows.dict_server_config) {
    server->url = http_url;
    server->chat_url = socket_url;
    if (opening) server->open_time = opening->ToString();
  }
  // The stored text is still the one that was loaded, so it is written again from the patched
  // rows. This comes before the catalogue, whose digest must match what is handed out.
  texts.Set("dict_server_config", RecordsToJson(rows.dict_server_config));

  for (const StoreSlot& slot : rows.Slots()) {
    // The catalogue can't list its own digest, since adding it would change the text it was taken
    // from.
    if (slot.RecordName() == "prototype_config") continue;
    const auto entry = MakeRef<prototype_config>();
    entry->id = rows.dict_prototype_config.Count() + 1;
    entry->name = slot.RecordName();
    entry->md5 = texts.Get(slot.Name()).digest;
    rows.dict_prototype_config.Set(entry->id, entry);
  }
  texts.Set("dict_prototype_config", RecordsToJson(rows.dict_prototype_config));
}

bool IsContest(const activity_config& row) {
  return row.catalog == kContestCatalogue && row.use_server_global_time <= 0;
}

// With a round of 7 days, day 15 gives 15 / 7 = 2 whole rounds, so 14 days. The end counts as
// ended: day 7 exactly gives 7 days. An end not after the start is turned away first, which keeps
// the divisor above zero.
TimeSpan RoundsEnded(const activity_config& row, DateTime now) {
  const auto start = DateTime::TryParse(row.starttime), end = DateTime::TryParse(row.expiretime);
  if (!IsContest(row) || !start || !end || *end <= *start || now < *end) return {};
  const TimeSpan round = *end - *start;
  return TimeSpan(((now - *start).Ticks() / round.Ticks()) * round.Ticks());
}

ConfigPack ContentTables::TextsAt(DateTime now) const {
  // Every contest moves on by the whole rounds that have ended; the first's distance names the texts.
  std::vector<Ref<activity_config>> activities;
  TimeSpan moved;
  for (const Ref<activity_config>& row : rows.dict_activity_config) {
    const TimeSpan by = RoundsEnded(*row, now);
    if (by == TimeSpan()) {
      activities.push_back(row);
      continue;
    }
    if (moved == TimeSpan()) moved = by;
    // A copy, because the row is shared with `rows`, which must keep the first round.
    const Ref<activity_config> next = MakeRef<activity_config>(*row);
    for (std::string* time :
         {&next->starttime, &next->expiretime, &next->visible_start_time, &next->visible_end_time}) {
      if (const auto at = DateTime::TryParse(*time)) *time = (*at + by).ToString();
    }
    activities.push_back(next);
  }
  if (moved == TimeSpan()) return texts;

  // Guards the kept texts, which this const method changes. The returned copy is made before the
  // lock is released.
  const std::lock_guard lock(rolling_);
  if (rolled_by_ == moved) return rolled_;
  rolled_ = texts;
  rolled_.Set("dict_activity_config", RecordsToJson(activities));
  std::vector<Ref<prototype_config>> catalogue;
  for (const Ref<prototype_config>& entry : rows.dict_prototype_config) {
    catalogue.push_back(MakeRef<prototype_config>(*entry));
    // Taken after the moved activities were set, so that the digest is that of the new text.
    if (entry->name == "activity_config") catalogue.back()->md5 = rolled_.Get("dict_activity_config").digest;
  }
  rolled_.Set("dict_prototype_config", RecordsToJson(catalogue));
  rolled_by_ = moved;
  return rolled_;
}

}  // namespace tavu::server
