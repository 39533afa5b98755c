#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tavu {

/// A text that is not JSON, or not of the shape that its reader needs.
class JsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct JsonMember;

/// A view of one value of a `JsonDocument`, valid while the document lives. An absent value reads
/// as null, and a value of another kind gives the reader's fallback, so look-ups can be chained.
class JsonValue {
 public:
  enum class Kind { Null, Bool, Integer, Real, String, Array, Object };

  Kind GetKind() const { return kind_; }
  bool IsNull() const { return kind_ == Kind::Null; }
  bool IsBool() const { return kind_ == Kind::Bool; }
  bool IsNumber() const { return kind_ == Kind::Integer || kind_ == Kind::Real; }
  bool IsString() const { return kind_ == Kind::String; }
  bool IsArray() const { return kind_ == Kind::Array; }
  bool IsObject() const { return kind_ == Kind::Object; }

  /// The number readers also take a number written as a string; integers truncate and saturate.
  int AsInt(int fallback = 0) const;
  std::int64_t AsInt64(std::int64_t fallback = 0) const;
  float AsFloat(float fallback = 0) const;
  double AsDouble(double fallback = 0) const;
  bool AsBool(bool fallback = false) const;
  std::string_view AsString(std::string_view fallback = {}) const;
  /// A string's content, nothing for null, and the JSON text of anything else.
  std::string AsText() const;

  /// The first member of that name.
  JsonValue operator[](std::string_view name) const;
  bool Has(std::string_view name) const { return !(*this)[name].IsNull(); }
  /// An array's items, or an object's members, in text order; empty for other kinds.
  std::vector<JsonValue> Items() const;
  std::vector<JsonMember> Members() const;

  /// Compact JSON text.
  std::string Dump() const;

 private:
  friend struct JsonAccess;

  Kind kind_ = Kind::Null;
  std::array<std::uintptr_t, 2> element_{};  // The parser's position, kept out of this header.
};

struct JsonMember {
  std::string_view name;
  JsonValue value;
};

/// A parsed JSON text.
class JsonDocument {
 public:
  /// Throws `JsonError`.
  explicit JsonDocument(std::string_view text);
  JsonDocument(JsonDocument&&) noexcept;
  JsonDocument& operator=(JsonDocument&&) noexcept;
  ~JsonDocument();

  JsonValue Root() const& { return root_; }
  JsonValue Root() const&& = delete;
  JsonValue operator[](std::string_view name) const& { return root_[name]; }
  JsonValue operator[](std::string_view name) const&& = delete;

 private:
  struct Storage;
  std::unique_ptr<Storage> storage_;
  JsonValue root_;
};

/// Writes compact JSON in call order: `JsonWriter().BeginObject().Member("id", 7).EndObject()`.
class JsonWriter {
 public:
  JsonWriter& BeginObject();
  JsonWriter& EndObject();
  JsonWriter& BeginArray();
  JsonWriter& EndArray();
  JsonWriter& Key(std::string_view name);

  JsonWriter& Value(std::string_view value);
  JsonWriter& Value(const char* value) { return Value(std::string_view(value)); }
  JsonWriter& Value(bool value) { return Raw(value ? "true" : "false"); }
  JsonWriter& Value(std::integral auto value) { return Raw(std::to_string(value)); }
  /// The shortest text that reads back the same; 0 for infinities and NaN, which JSON lacks.
  JsonWriter& Value(float value);
  JsonWriter& Value(double value);
  JsonWriter& Null() { return Raw("null"); }
  /// A value that is JSON text already.
  JsonWriter& Raw(std::string_view json);

  template <class T>
  JsonWriter& Member(std::string_view name, const T& value) {
    return Key(name).Value(value);
  }

  const std::string& Text() const { return text_; }

 private:
  JsonWriter& Open(std::string_view token);
  JsonWriter& Close(char bracket);

  std::string text_;
  bool after_value_ = false;
};

}  // namespace tavu
