#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/json.h"
#include "engine/core/reflect.h"

/// Lists of reflected records in the form `{"array":[...]}`, in which the private chat logs are stored. Reading throws
/// `JsonError` for a text that is not JSON.
namespace tavu::JsonHelper {

inline bool isJsonArray(std::string_view json) { return json.starts_with('[') && json.ends_with(']'); }

template <class T>
std::vector<Ref<T>> getJsonArrayHadInclude_array(std::string_view json) {
  const JsonDocument document(json);
  std::vector<Ref<T>> rows;
  for (const JsonValue& item : document["array"].Items()) {
    ReadJson(*rows.emplace_back(MakeRef<T>()), item, {.lenient = true});
  }
  return rows;
}

/// Also takes a bare array, or its elements without the brackets.
template <class T>
std::vector<Ref<T>> getJsonArray(std::string_view json) {
  if (json.find(R"({"array":)") != std::string_view::npos) return getJsonArrayHadInclude_array<T>(json);
  const std::string array = isJsonArray(json) ? std::string(json) : "[" + std::string(json) + "]";
  return getJsonArrayHadInclude_array<T>(R"({"array":)" + array + "}");
}

template <class T>
std::string ArrayToJson(const std::vector<Ref<T>>& rows) {
  JsonWriter writer;
  writer.BeginObject().Key("array").BeginArray();
  for (const Ref<T>& row : rows) WriteJson(writer, ObjectRef(*row));
  return writer.EndArray().EndObject().Text();
}

}  // namespace tavu::JsonHelper
