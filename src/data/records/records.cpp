/*
 * Expands the list in all.def twice: into the constructor and field description of each row type,
 * and into the map that finds a row type by name.
 */
#include "data/records/records.h"

#include <unordered_map>

#include "engine/core/reflect.h"

namespace tavu {

#define RECORD(Name)      \
  Name::Name() = default; \
  TAVU_DESCRIBE(Name) {
#define FIELD(Type, name, ...) type.Fields(#name, &ReflectedSelf::name);
#define END_RECORD }
#include "data/records/all.def"

const TypeInfo* FindRecordType(std::string_view name) {
  // Holds each type's function, not its result, so a lookup calls only the one it found.
  static const std::unordered_map<std::string_view, const TypeInfo& (*)()> types = {
#define RECORD(Name) {#Name, &Name::StaticType},
#define FIELD(...)
#define END_RECORD
#include "data/records/all.def"
  };
  const auto entry = types.find(name);
  return entry == types.end() ? nullptr : &entry->second();
}

}  // namespace tavu
