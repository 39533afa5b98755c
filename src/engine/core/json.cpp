/*
 * Reads JSON through simdjson's DOM and writes it by appending to a string. A JsonDocument owns
 * the parsed storage, and each JsonValue taken from it is a kind plus a bit-copied simdjson
 * element pointing into that storage. Readers check the kind before they touch the element, which
 * is what lets absent values be chained. The writer needs one flag, after_value_, to know when a
 * comma is due.
 */
#include "engine/core/json.h"

#include <fmt/format.h>
#include <simdjson.h>

#include <algorithm>
#include <bit>
#include <boost/json/serialize.hpp>
#include <cmath>

#include "engine/core/text.h"

namespace tavu {

using simdjson::dom::element;
using simdjson::dom::element_type;

// Converts between simdjson's element and the opaque array in JsonValue. The bit_cast compiles
// only while both have the same size.
struct JsonAccess {
  static JsonValue Wrap(element source) {
    JsonValue value;
    value.kind_ = KindOf(source.type());
    value.element_ = std::bit_cast<decltype(value.element_)>(source);
    return value;
  }

  template <class T>
  static T Get(const JsonValue& value) {
    // No error check happens here, so callers must have tested the kind first.
    return Element(value).get<T>().value_unsafe();
  }

  static element Element(const JsonValue& value) { return std::bit_cast<element>(value.element_); }

  static JsonValue::Kind KindOf(element_type type) {
    switch (type) {
      case element_type::BOOL:
        return JsonValue::Kind::Bool;
      case element_type::INT64:
        return JsonValue::Kind::Integer;
      // simdjson reports this type only for integers above INT64_MAX, so they are read as Real and
      // saturate in AsInt64.
      case element_type::UINT64:
      case element_type::DOUBLE:
        return JsonValue::Kind::Real;
      case element_type::STRING:
        return JsonValue::Kind::String;
      case element_type::ARRAY:
        return JsonValue::Kind::Array;
      case element_type::OBJECT:
        return JsonValue::Kind::Object;
      default:
        return JsonValue::Kind::Null;
    }
  }
};

int JsonValue::AsInt(int fallback) const {
  // Clamping before the cast turns 3000000000 into 2147483647 instead of wrapping it.
  return static_cast<int>(std::clamp<std::int64_t>(AsInt64(fallback), INT32_MIN, INT32_MAX));
}

std::int64_t JsonValue::AsInt64(std::int64_t fallback) const {
  if (kind_ == Kind::Integer) return JsonAccess::Get<std::int64_t>(*this);
  // Integer strings are tried exactly first, because a double cannot hold every integer beyond
  // 2^53: "9007199254740993" would lose its last digit.
  if (const auto exact = TryParseInt64(AsString())) return *exact;

  // NaN marks "no number here", so the caller's fallback never has to pass through a double.
  const double real = AsDouble(std::nan(""));
  if (std::isnan(real)) return fallback;
  constexpr double kLimit = 0x1p63;
  // INT64_MAX has no exact double, so the limit is 2^63, one above it. Casting a real that large
  // would be undefined, hence the test before the cast.
  return real >= kLimit ? INT64_MAX : static_cast<std::int64_t>(std::max(real, -kLimit));
}

float JsonValue::AsFloat(float fallback) const { return static_cast<float>(AsDouble(fallback)); }

double JsonValue::AsDouble(double fallback) const {
  if (IsNumber()) return JsonAccess::Get<double>(*this);
  return TryParseDouble(AsString()).value_or(fallback);
}

bool JsonValue::AsBool(bool fallback) const { return IsBool() ? JsonAccess::Get<bool>(*this) : fallback; }

std::string_view JsonValue::AsString(std::string_view fallback) const {
  return IsString() ? JsonAccess::Get<std::string_view>(*this) : fallback;
}

std::string JsonValue::AsText() const { return IsString() || IsNull() ? std::string(AsString()) : Dump(); }

JsonValue JsonValue::operator[](std::string_view name) const {
  element member;
  // The simdjson call yields a nonzero error code when the name is missing, and that becomes a
  // null value.
  if (!IsObject() || JsonAccess::Element(*this).at_key(name).get(member)) return {};
  return JsonAccess::Wrap(member);
}

std::vector<JsonValue> JsonValue::Items() const {
  std::vector<JsonValue> items;
  if (!IsArray()) return items;
  const auto array = JsonAccess::Get<simdjson::dom::array>(*this);
  items.reserve(array.size());
  for (const element item : array) items.push_back(JsonAccess::Wrap(item));
  return items;
}

std::vector<JsonMember> JsonValue::Members() const {
  std::vector<JsonMember> members;
  if (!IsObject()) return members;
  const auto object = JsonAccess::Get<simdjson::dom::object>(*this);
  members.reserve(object.size());
  // The names are views into the document's storage, like the values, and must not outlive it.
  for (const auto& [name, value] : object) members.push_back({name, JsonAccess::Wrap(value)});
  return members;
}

// A default-made null has a zeroed element that belongs to no document, so it must not reach
// simdjson.
std::string JsonValue::Dump() const { return IsNull() ? "null" : simdjson::to_string(JsonAccess::Element(*this)); }

// Kept on the heap so that moving a JsonDocument leaves its address unchanged; the elements inside
// JsonValues point to it.
struct JsonDocument::Storage {
  simdjson::dom::document document;
};

JsonDocument::JsonDocument(std::string_view text) : storage_(std::make_unique<Storage>()) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  if (text.empty()) throw JsonError("invalid JSON: the text is empty");

  // The parser can be local because the parsed tape and strings go into the document; the input
  // text need not outlive the constructor either.
  simdjson::dom::parser parser;
  element root;
  const simdjson::error_code error = parser.parse_into_document(storage_->document, text.data(), text.size()).get(root);
  if (error) throw JsonError(fmt::format("invalid JSON: {}", simdjson::error_message(error)));
  root_ = JsonAccess::Wrap(root);
}

// Defaulted here because destroying the unique_ptr needs the complete Storage type.
JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;
JsonDocument::~JsonDocument() = default;

JsonWriter& JsonWriter::BeginObject() { return Open("{"); }
JsonWriter& JsonWriter::EndObject() { return Close('}'); }
JsonWriter& JsonWriter::BeginArray() { return Open("["); }
JsonWriter& JsonWriter::EndArray() { return Close(']'); }

// Going through Open leaves after_value_ false, so the value after the colon gets no comma.
JsonWriter& JsonWriter::Key(std::string_view name) {
  return Open(boost::json::serialize(boost::json::string_view(name)) + ':');
}

// Text that is not valid UTF-8 is decoded and encoded again, then passed through this same method.
JsonWriter& JsonWriter::Value(std::string_view value) {
  // One bad byte would make a reader refuse the whole document.
  if (!simdjson::validate_utf8(value)) return Value(EncodeUtf8(DecodeUtf8(value)));
  return Raw(boost::json::serialize(boost::json::string_view(value)));
}

JsonWriter& JsonWriter::Value(float value) { return Raw(std::isfinite(value) ? fmt::to_string(value) : "0"); }

JsonWriter& JsonWriter::Value(double value) { return Raw(std::isfinite(value) ? fmt::to_string(value) : "0"); }

JsonWriter& JsonWriter::Raw(std::string_view json) {
  Open(json);
  after_value_ = true;
  return *this;
}

// Adds the comma owed by the previous value. Writing members a = 1 and b = 2 sets the flag after
// 1, so the comma lands before "b".
JsonWriter& JsonWriter::Open(std::string_view token) {
  if (after_value_) text_ += ',';
  text_ += token;
  after_value_ = false;
  return *this;
}

// Never writes a comma itself, so empty brackets stay `{}` or `[]`; the closed container then
// counts as a value for whatever follows.
JsonWriter& JsonWriter::Close(char bracket) {
  text_ += bracket;
  after_value_ = true;
  return *this;
}

}  // namespace tavu
