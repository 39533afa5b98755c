/*
 * Turns authored text into vectors, rotations, colours, rectangles and numbers, and writes them
 * back as text. The parsers of composite values split the text with ReadNumbers and accept it by
 * how many numbers came out, except a colour that starts with "#", which goes to ReadHexColor;
 * scalars go through Store. A parser that returns false leaves the caller's value as it was, so a
 * default set beforehand survives bad input.
 */
#include "engine/core/value_type.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/json.h"
#include "engine/core/text.h"

namespace tavu {
namespace {

/// Empty unless every piece is a number.
std::vector<float> ReadNumbers(std::string_view text) {
  // One bad piece discards the whole list, so that "1 x" can't pass as the single number 1 and
  // fill every axis. Blank text gives an empty list too, which the callers refuse by its size.
  std::vector<float> numbers;
  for (const std::string& piece : SplitAny(text, ", \t\r\n", EmptyPieces::Drop)) {
    const std::optional<float> number = TryParseFloat(piece);
    if (!number) return {};
    numbers.push_back(*number);
  }
  return numbers;
}

template <class Vector>
bool ReadVector(std::string_view text, Vector& value) {
  const std::vector<float> numbers = ReadNumbers(text);
  if (numbers.size() != 1 && std::ssize(numbers) != Vector::length()) return false;
  // With one number the remainder is 0 for every axis, so "2" fills a Vec3 with 2 2 2; with a full
  // set it is the axis itself.
  for (int axis = 0; axis < Vector::length(); ++axis) value[axis] = numbers[axis % numbers.size()];
  return true;
}

bool ReadHexColor(std::string_view digits, Color& value) {
  // Trim takes hex digits off both ends, so anything left over means a foreign character, on which
  // std::stoi below could throw or stop early.
  if ((digits.size() != 6 && digits.size() != 8) || !Trim(ToLower(digits), "0123456789abcdef").empty()) return false;
  const auto byte = [&](int index) { return std::stoi(std::string(digits.substr(2 * index, 2)), nullptr, 16); };
  // "#FF8000" gives the bytes 255, 128, 0 and, having no fourth pair, an opaque 255.
  value = Color::FromBytes(byte(0), byte(1), byte(2), digits.size() == 8 ? byte(3) : 255);
  return true;
}

template <class T, class Parsed>
bool Store(T& value, const std::optional<Parsed>& parsed) {
  if (parsed) value = static_cast<T>(*parsed);
  return parsed.has_value();
}

}  // namespace

bool ParseValue(std::string_view text, Vec2& value) { return ReadVector(text, value); }
bool ParseValue(std::string_view text, Vec3& value) { return ReadVector(text, value); }
bool ParseValue(std::string_view text, Vec4& value) { return ReadVector(text, value); }

bool ParseValue(std::string_view text, Quat& value) {
  const std::vector<float> n = ReadNumbers(text);
  if (n.size() != 3 && n.size() != 4) return false;
  // The text has w last but the constructor takes it first, so "0 0 0 1" is the identity rotation.
  value = n.size() == 3 ? FromEuler({n[0], n[1], n[2]}) : Quat(n[3], n[0], n[1], n[2]);
  return true;
}

bool ParseValue(std::string_view text, Color& value) {
  if (text.starts_with('#')) return ReadHexColor(text.substr(1), value);
  const std::vector<float> n = ReadNumbers(text);
  if (n.size() != 3 && n.size() != 4) return false;
  value = {n[0], n[1], n[2], n.size() == 4 ? n[3] : 1};
  return true;
}

bool ParseValue(std::string_view text, Rect& value) {
  const std::vector<float> n = ReadNumbers(text);
  if (n.size() != 4) return false;
  value = {{n[0], n[1]}, {n[2], n[3]}};
  return true;
}

bool ParseValue(std::string_view text, std::int64_t& value) { return Store(value, TryParseInt64(text)); }
bool ParseValue(std::string_view text, double& value) { return Store(value, TryParseDouble(text)); }

// A negative number wraps, so that a mask of every bit can be written as -1.
bool ParseValue(std::string_view text, std::uint32_t& value) { return Store(value, TryParseInt64(text)); }

std::string FormatValue(const Vec2& value) { return fmt::format("{} {}", value.x, value.y); }
std::string FormatValue(const Vec3& value) { return fmt::format("{} {} {}", value.x, value.y, value.z); }
std::string FormatValue(const Vec4& value) { return fmt::format("{} {} {} {}", value.x, value.y, value.z, value.w); }
std::string FormatValue(const Quat& value) { return FormatValue(Vec4(value.x, value.y, value.z, value.w)); }
std::string FormatValue(const Color& value) { return FormatValue(Vec4(value.r, value.g, value.b, value.a)); }
std::string FormatValue(const Rect& value) { return FormatValue(Vec4(value.min, value.max)); }
std::string FormatValue(std::int64_t value) { return std::to_string(value); }
std::string FormatValue(std::uint32_t value) { return std::to_string(value); }
std::string FormatValue(double value) { return JsonWriter().Value(value).Text(); }

}  // namespace tavu
