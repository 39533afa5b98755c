/*
 * Builds the label and the icon of a place where an item is had, each from the jump row that the
 * source's kind selects.
 */
#include "game/rules/pet/income.h"

#include <vector>

#include "data/prototype_storage.h"
#include "data/wire/ui_panel.h"
#include "engine/core/text.h"
#include "game/player/items/item.h"

namespace tavu::UIFeaturePet {
namespace {

constexpr int kLaterStages = 160;

}  // namespace

std::string GetInComeString(const IncomeSource& come) {
  const Ref<ui_panel_jump_config> row = PrototypeStorage::Instance().dict_ui_panel_jump_config.Get(come.Source);
  if (!row) return {};
  std::string text = Replace(row->name, "%num%", ToText(come.Value));
  const std::size_t mark = text.find('&');
  if (mark == std::string::npos || mark == 0) return text;
  // The number is filled in before the cut: "Shop& x%num%" gives "Shop" for value 0 and "Shop x3"
  // for value 3.
  if (come.Value == 0) return text.substr(0, mark);
  return Replace(text, "&", "");
}

std::string GetInComeIcon(const IncomeSource& come) {
  const Ref<ui_panel_jump_config> row = PrototypeStorage::Instance().dict_ui_panel_jump_config.Get(come.Source);
  if (!row) return {};
  if (come.Source != ENUM_UI_PANEL_UI_STAGE) return row->icon;
  const std::vector<std::string> parts = Split(row->icon, ',');
  // Stage 160 still takes the first part, and 161 is the earliest to take the second.
  const std::size_t part = come.Value > kLaterStages ? 1 : 0;
  return part < parts.size() ? parts[part] : std::string();
}

}  // namespace tavu::UIFeaturePet
