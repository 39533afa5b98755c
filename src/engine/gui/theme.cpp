/*
 * Resolves a colour's name or hex code to a Color, trying the library's names before the common
 * ones.
 */
#include "engine/gui/theme.h"

#include <string>
#include <utility>

#include "engine/core/text.h"
#include "engine/core/value_type.h"
#include "engine/gui/library.h"

namespace tavu::gui {
namespace {

constexpr std::pair<std::string_view, std::string_view> kCommonColors[] = {
    {"white", "#ffffff"},  {"black", "#000000"},   {"grey", "#808080"},   {"red", "#ff0000"},    {"green", "#008000"},
    {"lime", "#00ff00"},   {"blue", "#0000ff"},    {"cyan", "#00ffff"},   {"yellow", "#ffff00"}, {"orange", "#ffa500"},
    {"purple", "#800080"}, {"magenta", "#ff00ff"}, {"clear", "#00000000"}};

}  // namespace

std::optional<Color> FindColor(std::string_view text) {
  std::string value = ToLower(text);
  // A library entry may override a common name, or point to one, since its value goes through the
  // table below.
  if (const std::string* themed = Library::Get().FindColor(value)) value = *themed;
  for (const auto& [name, hex] : kCommonColors) {
    if (value == name) value = hex;
  }
  if (!value.starts_with('#')) return std::nullopt;
  // Doubles each digit of the short form: `#f80` becomes `#ff8800`.
  if (value.size() == 4) value = {'#', value[1], value[1], value[2], value[2], value[3], value[3]};
  Color color;
  return ParseValue(value, color) ? std::optional(color) : std::nullopt;
}

}  // namespace tavu::gui
