/*
 * Builds a list of the declared record types by including all.def with its own macros, makes a
 * JSON row for a type from that list, and sends it through the reader and writer. The output is
 * compared as text, so field names, field order, escaping and number format all have to match. The
 * list comes from the declarations themselves, so a new record is covered without a change here.
 */
#include "data/records/records.h"

#include <gmock/gmock.h>

#include "engine/core/reflect.h"

namespace tavu {
namespace {

struct DeclaredField {
  std::string_view name;
  enum Kind { Int, Float, Text } kind;
};

struct DeclaredRecord {
  std::string_view name;
  // The address of the type's StaticType function, called only when the test needs the TypeInfo.
  const TypeInfo& (*type)();
  std::vector<DeclaredField> fields;
};

/// A member named `auto_` or `template_` is "auto" or "template" on the wire.
constexpr std::string_view WireName(std::string_view member) {
  return member.ends_with('_') ? member.substr(0, member.size() - 1) : member;
}

template <class T>
constexpr DeclaredField::Kind KindOf() {
  if constexpr (std::is_same_v<T, int>) return DeclaredField::Int;
  if constexpr (std::is_same_v<T, float>) return DeclaredField::Float;
  // Names int and float as well, because this line is compiled for them too: a return inside `if
  // constexpr` does not discard what follows. A field of another type stops the build here.
  static_assert(std::is_same_v<T, int> || std::is_same_v<T, float> || std::is_same_v<T, std::string>);
  return DeclaredField::Text;
}

std::vector<DeclaredRecord> Declarations() {
  std::vector<DeclaredRecord> records;
// RECORD starts an entry with no fields and FIELD appends to the last entry, so a FIELD has to
// follow its RECORD. The names are views into string literals, which last as long as the program.
#define RECORD(Name) records.push_back({#Name, &Name::StaticType, {}});
#define FIELD(Type, name, ...) records.back().fields.push_back({WireName(#name), KindOf<Type>()});
#define END_RECORD
#include "data/records/all.def"
  return records;
}

/// A value for each field that no default has, different from its neighbours', with text that needs escaping.
std::string SampleRow(const DeclaredRecord& record) {
  std::string json = "{";
  int index = 0;
  for (const DeclaredField& field : record.fields) {
    if (index > 0) json += ',';
    json += fmt::format("\"{}\":", field.name);
    switch (field.kind) {
      case DeclaredField::Int:
        // The index makes neighbours differ: an int in first place gives -1000, a float in second
        // place 1001.25. A quarter is exact in binary, so the float can be written back with the
        // same digits.
        json += std::to_string(-1000 - index);
        break;
      case DeclaredField::Float:
        json += fmt::format("{}.25", 1000 + index);
        break;
      case DeclaredField::Text:
        // In this raw string `\"` and `\n` are already JSON escapes, two characters each, while é
        // stands as itself. The writer must produce the same choice of escapes.
        json += fmt::format(R"("{}, \"{}\"\n é")", record.name, index);
        break;
    }
    ++index;
  }
  return json + "}";
}

TEST(Records, EveryDeclaredTypeReadsEveryFieldFromItsWireNameAndWritesItBackTheSame) {
  const std::vector<DeclaredRecord> records = Declarations();
  // Guards against an include that yields little or nothing, which would let the loop pass without
  // checking much.
  ASSERT_GT(records.size(), 200u);
  for (const DeclaredRecord& record : records) {
    SCOPED_TRACE(record.name);
    ASSERT_EQ(FindRecordType(record.name), &record.type());
    const std::string json = SampleRow(record);
    const Ref<Record> row = RecordFromJson(json, record.type());
    EXPECT_EQ(RecordToJson(*row), json);
    // The same row twice must stay two rows, in a list that is read and written without ids being
    // compared.
    EXPECT_EQ(RecordsToJson(RecordsFromJson("[" + json + "," + json + "]", record.type())),
              "[" + json + "," + json + "]");
  }
}

}  // namespace
}  // namespace tavu
