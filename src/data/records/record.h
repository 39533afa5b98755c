#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/reflected.h"

namespace tavu {

/// The base of every row type: plain int, float and text fields, reached by name through reflection.
struct Record : Reflected {};

/// The row type of exactly that name, or null.
const TypeInfo* FindRecordType(std::string_view name);

/// The row's int field of that name, or null.
const int* FindIntField(const Record& row, std::string_view name);

/// Whether a text is to be read as several rows.
bool IsArrayText(std::string_view text);

/// Reading a peer's rows: an absent field keeps its default and an unknown member is ignored. These are safe on any
/// thread and throw `JsonError` or `ReflectError` for a text that holds something else than rows.
Ref<Record> RecordFromJson(std::string_view text, const TypeInfo& type);
/// An array gives its rows in order, and an object one row.
std::vector<Ref<Record>> RecordsFromJson(std::string_view text, const TypeInfo& type);

template <class T>
Ref<T> RecordFromJson(std::string_view text) {
  return RecordFromJson(text, T::StaticType()).template As<T>();
}

std::string RecordToJson(const Record& row);
/// An array of any range of `Ref`s to rows.
template <class Rows>
std::string RecordsToJson(const Rows& rows) {
  std::string text = "[";
  for (const auto& row : rows) text += (text.size() > 1 ? "," : "") + RecordToJson(*row);
  return text + "]";
}

}  // namespace tavu
