/*
 * Fills a database from JSON text through reflection. Two nested guards split the failures: the
 * outer one ends the whole read, the inner one costs a single row.
 */
#include "data/databases/database.h"

#include "engine/core/json.h"
#include "engine/core/reflect.h"

namespace tavu {

TAVU_REFLECT(BaseDatabaseAsset, void, Id, Name, Lock);
TAVU_REFLECT(SODatabaseAsset, BaseDatabaseAsset, Description);

void BaseDatabaseAsset::CopyFrom(const BaseDatabaseAsset& other) {
  // Lock is not copied; the target keeps its own.
  Id = other.Id;
  Name = other.Name;
}

void ScriptableDatabase::ReadRecords(std::string_view json, std::string_view source) {
  Guarded(source, [&] {
    const JsonDocument document(json);
    if (!document.Root().IsArray()) throw JsonError("a database must be a JSON array");
    int number = 0;
    for (const JsonValue row : document.Root().Items()) {
      // Authored records spell their members as the code does, tables in lower case.
      const auto member = [&](std::string_view lower, std::string_view upper) {
        return row.Has(lower) ? row[lower] : row[upper];
      };
      const std::string_view name = member("name", "Name").AsString();
      // Composed outside the inner guard, so faulty rows are counted too and the number matches
      // the position in the array, from 1.
      const std::string place = fmt::format("{}, row {} (id {}){}", source, ++number, member("id", "Id").AsInt(-1),
                                            name.empty() ? "" : fmt::format(" \"{}\"", name));
      Guarded(place, [&] {
        // RecordType() is the class for a row that names none.
        const Ref<Reflected> record = CreateKindOf(RecordType(), row[kTypeMember].AsString());
        ReadJson(*record, row);
        AddLoaded(record);
      });
    }
  });
}

}  // namespace tavu
