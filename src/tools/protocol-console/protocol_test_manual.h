#pragma once

#include <string_view>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace tavu {

/// The hand-driven protocol console: pages of buttons that send requests with test values or log what the client
/// computes. The flags choose the pages a pass draws, one after another in one column.
class ProtocolTestManual : public Component {
  TAVU_REFLECTED(ProtocolTestManual);

 public:
  Vec2 scrollPosition{0, 0};
  /// The row that the next button takes.
  int button_line = 0;
  bool login_module = false;
  bool parse_module = false;
  bool item_module = false;
  bool battle_module = false;
  bool character_module = false;
  bool shop_module = false;
  bool pet_module = false;
  bool utility_module = true;
  bool guild_base_module = false;
  bool guild_advance_module = false;
  bool all_module = false;

  void show_parse_module();
  void show_login_module();
  void show_item_module();
  void show_battle_module();
  void show_character_module();
  void show_shop_module();
  void show_pet_module();
  void show_utility_module();
  void show_guild_base_module();
  void show_guild_advance_module();

  /// Takes the next row for a button of that label and width; true when it was pressed in this pass.
  /// The width of a page's buttons.
  static constexpr float kButtonWidth = 300;
  bool Row(std::string_view label, float width);

  /// Draws the page switches and the chosen pages in this frame's immediate pass.
  void Draw();

 private:
  void OnEnabled() override;
  void OnDisabled() override;
};

/// A whole number from `low` to `high`, both included, for the pages' test values.
int Between(int low, int high);

/// Draws every enabled manual console in the immediate pass.
void RegisterManualProtocolConsoles();

}  // namespace tavu
