#include "data/config_set.h"

#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "shell/extensions.h"

namespace tavu {
namespace {

constexpr std::size_t kColumnNamesLine = 1;
constexpr std::size_t kFirstRowLine = 3;

}  // namespace

ConfigSet::Columns ConfigSet::ParseIndex(const std::vector<std::string>& itemList) {
  Columns columns;
  for (int i = 0; i < std::ssize(itemList); ++i) {
    if (!columns.emplace(itemList[i], i).second) LogError("Duplicate column found: {} at: {}", itemList[i], i);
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
  const std::vector<std::string> lines = SplitAny(asset->text, "\r\n", EmptyPieces::Drop);
  ConfigSet::Columns columns;
  if (lines.size() > kColumnNamesLine) columns = ConfigSet::ParseIndex(Split(lines[kColumnNamesLine], ','));
  for (std::size_t i = kFirstRowLine; i < lines.size(); ++i) {
    const Ref<ConfigSet> row = create();
    row->Parse(Split(lines[i], ','), columns);
    if (row->IsValid()) {
      set.emplace(row->GetKey(), row);
    } else {
      LogError("Failed to parse!");
    }
  }
  return CRC32::GetCRC32(asset->text);
}

}  // namespace tavu
