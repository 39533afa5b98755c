#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Declares a scoped enumeration, at namespace scope, whose names are known at run time:
///   TAVU_ENUM(Alignment, None, Player = 1, Monster = 2);
/// A value is an integer literal, `1 << n` or an earlier name.
#define TAVU_ENUM(Name, ...)                                                            \
  enum class Name { __VA_ARGS__ };                                                      \
  [[maybe_unused]] constexpr const char* EnumDeclaration(Name) { return #__VA_ARGS__; } \
  static_assert(true)

/// The same inside a class.
#define TAVU_NESTED_ENUM(Name, ...)                                                            \
  enum class Name { __VA_ARGS__ };                                                             \
  [[maybe_unused]] friend constexpr const char* EnumDeclaration(Name) { return #__VA_ARGS__; } \
  static_assert(true)

namespace tavu {

/// The names and values of one enumeration, in declaration order.
class EnumTable {
 public:
  struct Entry {
    std::string name;
    int value;
  };

  /// Reads the text between an enumeration's braces.
  explicit EnumTable(std::string_view declaration);

  const std::vector<Entry>& Entries() const { return entries_; }
  const Entry* Find(int value) const;
  /// The value's first name, or its number when it has none.
  std::string NameOf(int value) const;
  /// Takes a name or a number. The exact name wins; failing that, case, '-' and '_' are ignored.
  std::optional<int> Parse(std::string_view text) const;

 private:
  std::vector<Entry> entries_;
};

/// Whether two names differ only in case, '-' and '_', as "move-speed" and "MoveSpeed" do.
bool LooselyEqual(std::string_view a, std::string_view b);

template <class E>
concept NamedEnum = requires(E value) { EnumDeclaration(value); };

template <NamedEnum E>
const EnumTable& EnumTableOf() {
  static const EnumTable table(EnumDeclaration(E{}));
  return table;
}

template <NamedEnum E>
std::string EnumName(E value) {
  return EnumTableOf<E>().NameOf(static_cast<int>(value));
}

template <NamedEnum E>
std::optional<E> ParseEnum(std::string_view text) {
  const std::optional<int> value = EnumTableOf<E>().Parse(text);
  return value ? std::optional(static_cast<E>(*value)) : std::nullopt;
}

template <NamedEnum E>
bool IsEnumDefined(E value) {
  return EnumTableOf<E>().Find(static_cast<int>(value)) != nullptr;
}

template <NamedEnum E>
std::vector<E> EnumValues() {
  std::vector<E> values;
  for (const auto& entry : EnumTableOf<E>().Entries()) values.push_back(static_cast<E>(entry.value));
  return values;
}

}  // namespace tavu
