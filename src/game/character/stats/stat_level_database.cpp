/*
 * Parses comma-separated level tables into rows and finds them by level or by table name. After
 * loading, authored text goes through UpdateByCSV, which has ParseLevelRow turn each line after
 * the header into a row or reject it.
 */
#include "game/character/stats/stat_level_database.h"

#include "engine/core/reflect.h"
#include "engine/core/text.h"

namespace tavu {
namespace {

Ref<CharacterLevelStatsAsset> ParseLevelRow(std::string_view line) {
  const std::vector<std::string> cells = Split(line, ',');
  std::size_t next = 0;
  // Each call takes the next cell, so the order of the calls is the order of the columns. A
  // missing or unreadable cell gives false, and the whole line is dropped.
  const auto read = [&](auto& field, auto parse) {
    if (next >= cells.size()) return false;
    // Trimming `\r` lets lines that end in CRLF parse, as the text is split at `\n` alone.
    const auto value = parse(Trim(cells[next++], "\" \t\r"));
    if (value) field = *value;
    return value.has_value();
  };

  auto row = MakeRef<CharacterLevelStatsAsset>();
  for (int* field : {&row->Level, &row->Strength, &row->Agility, &row->Stamina, &row->Intellegence, &row->ArmorClass}) {
    if (!read(*field, TryParseInt)) return nullptr;
  }
  return read(row->AttackSpeed, TryParseFloat) && read(row->DeltaPower, TryParseInt) ? row : nullptr;
}

}  // namespace

TAVU_REFLECT(CharacterLevelStatsAsset, BaseDatabaseAsset, Level, Strength, Agility, Stamina, Intellegence, ArmorClass,
             AttackSpeed, DeltaPower);
TAVU_REFLECT(StatLevelAsset, BaseDatabaseAsset, LevelStats, csv_);

std::optional<float> CharacterLevelStatsAsset::ValueOf(ActorStatType type) const {
  switch (type) {
    case ActorStatType::Strength:
      return Strength;
    case ActorStatType::Agility:
      return Agility;
    // Endurance is fed by the Stamina column.
    case ActorStatType::Endurance:
      return Stamina;
    case ActorStatType::Intellegence:
      return Intellegence;
    case ActorStatType::ArmorClass:
      return ArmorClass;
    case ActorStatType::AttackSpeed:
      return AttackSpeed;
    default:
      return std::nullopt;
  }
}

Ref<CharacterLevelStatsAsset> StatLevelAsset::GetByLevel(int level) const {
  for (const Ref<CharacterLevelStatsAsset>& row : LevelStats) {
    if (row->Level == level) return row;
  }
  return nullptr;
}

void StatLevelAsset::UpdateByCSV(std::string_view text) {
  LevelStats.clear();
  const std::vector<std::string> lines = Split(text, '\n');
  for (int i = 1; i < std::ssize(lines); ++i) {
    const Ref<CharacterLevelStatsAsset> row = ParseLevelRow(lines[i]);
    if (!row) continue;
    // The line's number in the text, counted from 1: the first line after the header gets 2, and a
    // skipped line leaves a gap.
    row->Id = i + 1;
    row->Name = "StatLevel" + ToText(row->Level);
    LevelStats.push_back(row);
  }
}

void StatLevelAsset::OnAfterLoad() {
  // Taking the text out means that a second call keeps the rows. Without text, LevelStats stays as
  // loaded.
  if (!csv_.empty()) UpdateByCSV(std::exchange(csv_, {}));
}

Ref<StatLevelAsset> StatLevelDatabase::GetByName(std::string_view name) const {
  for (const Ref<StatLevelAsset>& table : Objects()) {
    if (table->Name == name) return table;
  }
  return nullptr;
}

}  // namespace tavu
