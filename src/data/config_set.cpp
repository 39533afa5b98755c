/*
 * Loads comma-separated tables into sets of rows. `ParseInto` splits the text into numbered lines,
 * maps the column names to positions and has each new row fill itself through `Parse`, which can
 * look its cells up with `Cell`. A row without a usable key is logged and skipped, and the rest
 * still load.
 */
#include "data/config_set.h"

#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "shell/extensions.h"

namespace tavu {
namespace {

constexpr std::size_t kColumnNamesLine = 1;
// Both positions count only non-empty lines, from 0, so a blank line above the names shifts
// nothing.
constexpr std::size_t kFirstRowLine = 3;

struct NumberedLine {
  int number;
  std::string_view text;
};

/// The lines that hold something, each with its number as an editor counts them ("\r\n", "\n" or "\r" ends one).
std::vector<NumberedLine> NonEmptyLines(std::string_view text) {
  std::vector<NumberedLine> lines;
  int number = 1;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != '\r' && text[i] != '\n') continue;
    if (i > start) lines.push_back({number, text.substr(start, i - start)});
    if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n') ++i;
    ++number;
    start = i + 1;
  }
  return lines;
}

}  // namespace

ConfigSet::Columns ConfigSet::ParseIndex(const std::vector<std::string>& itemList, std::string_view where) {
  Columns columns;
  for (int i = 0; i < std::ssize(itemList); ++i) {
    if (columns.emplace(itemList[i], i).second) continue;
    LogError("Duplicate column found: {} at: {}{}", itemList[i], i, where.empty() ? "" : fmt::format(" ({})", where));
  }
  return columns;
}

std::string ConfigSet::Cell(const std::vector<std::string>& itemList, const Columns& idxOf, std::string_view column) {
  const int index = ValueOr(idxOf, column, -1);
  return index >= 0 && index < std::ssize(itemList) ? itemList[index] : "";
}

int CD::ParseInto(Set& set, std::string_view file, Ref<ConfigSet> (*create)()) {
  const Ref<TextAsset> asset = Assets::Load<TextAsset>(file);
  if (!asset) {
    LogError("The table {} is missing", file);
    return 0;
  }
  const std::vector<NumberedLine> lines = NonEmptyLines(asset->text);
  ConfigSet::Columns columns;
  if (lines.size() > kColumnNamesLine) {
    const NumberedLine& names = lines[kColumnNamesLine];
    columns = ConfigSet::ParseIndex(Split(names.text, ','), fmt::format("{}, line {}", file, names.number));
  }
  for (std::size_t i = kFirstRowLine; i < lines.size(); ++i) {
    const Ref<ConfigSet> row = create();
    row->Parse(Split(lines[i].text, ','), columns);
    if (row->IsValid()) {
      // `emplace` leaves an existing key alone, so the first row wins, even over a file loaded
      // later into the same set.
      set.emplace(row->GetKey(), row);
    } else {
      // The row type chooses the columns of its key, so the message names the key's two fields.
      LogError("Failed to parse! {}, line {}: no Id of 0 or more and no SId in \"{}\"", file, lines[i].number,
               lines[i].text);
    }
  }
  // Covers the raw text, skipped lines included.
  return CRC32::GetCRC32(asset->text);
}

}  // namespace tavu
