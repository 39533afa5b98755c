/*
 * Draws the manual console as one window, with page switches on the left and the chosen pages on
 * the right. A component adds itself to DrawnComponents when enabled, and Draw builds the window
 * anew from its flags. The pages share button_line, so a page that takes its buttons through Row
 * stacks below the pages before it.
 */
#include "tools/protocol-console/protocol_test_manual.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/reflect.h"
#include "engine/gui/immediate.h"
#include "shell/game_debug.h"
#include "tools/console/drawn_components.h"

namespace tavu {

TAVU_REFLECT(ProtocolTestManual, Component, login_module, parse_module, item_module, battle_module, character_module,
             shop_module, pet_module, utility_module, guild_base_module, guild_advance_module, all_module);

namespace {

// In the overlay's units, below the console window and above the debug log.
constexpr Rect kWindow{{5, 385}, {475, 640}};
constexpr float kRowHeight = 20, kSwitchesWidth = 190;

}  // namespace

bool ProtocolTestManual::Row(std::string_view label, float width) {
  // The counter moves on whether or not the button is pressed, so later rows keep their place.
  // With button_line at 3 the button spans y from 60 to 80, and the next call takes row 4.
  const int row = button_line++;
  // Alike labels stay apart by their row.
  return immediate::Button(fmt::format("{}##{}", label, row), {{0, row * kRowHeight}, {width, (row + 1) * kRowHeight}});
}

void ProtocolTestManual::Draw() {
  const Vec2 scale = GameDebug::OverlayScale();
  immediate::SetScale(scale);
  if (immediate::BeginWindow("Manual protocol console", {kWindow.min * scale, kWindow.max * scale})) {
    immediate::BeginScroll("Pages", {kSwitchesWidth, 0});
    const std::pair<const char*, bool*> switches[] = {
        {"all", &all_module},
        {"login", &login_module},
        {"parse", &parse_module},
        {"item", &item_module},
        {"battle", &battle_module},
        {"character", &character_module},
        {"shop", &shop_module},
        {"pet", &pet_module},
        {"utility", &utility_module},
        {"guild", &guild_base_module},
        {"guild advanced", &guild_advance_module},
    };
    for (const auto& [name, flag] : switches) immediate::Toggle(name, *flag);
    immediate::EndScroll();
    immediate::SameLine();
    immediate::BeginScroll("Rows", {0, 0});
    // Each pass lays the pages out from the top again.
    button_line = 0;
    // The toggles above write straight into the flags, so a switch counts in the same pass.
    // all_module overrides the single flags without changing them.
    const auto page = [this](bool flag, void (ProtocolTestManual::*show)()) {
      if (flag || all_module) (this->*show)();
    };
    page(login_module, &ProtocolTestManual::show_login_module);
    page(parse_module, &ProtocolTestManual::show_parse_module);
    page(item_module, &ProtocolTestManual::show_item_module);
    page(battle_module, &ProtocolTestManual::show_battle_module);
    page(character_module, &ProtocolTestManual::show_character_module);
    page(shop_module, &ProtocolTestManual::show_shop_module);
    page(pet_module, &ProtocolTestManual::show_pet_module);
    page(utility_module, &ProtocolTestManual::show_utility_module);
    page(guild_base_module, &ProtocolTestManual::show_guild_base_module);
    page(guild_advance_module, &ProtocolTestManual::show_guild_advance_module);
    immediate::EndScroll();
  }
  // Runs even when BeginWindow gave false, whereas the scroll areas are closed only where they
  // were opened.
  immediate::EndWindow();
}

void ProtocolTestManual::OnEnabled() { DrawnComponents<ProtocolTestManual>::Add(this); }

void ProtocolTestManual::OnDisabled() { DrawnComponents<ProtocolTestManual>::Remove(this); }

// Random::Range leaves out its upper end, hence the one added: Between(1, 3) gives 1, 2 or 3.
int Between(int low, int high) { return Random::Range(low, high + 1); }

void RegisterManualProtocolConsoles() {
  RegisterTypes<ProtocolTestManual>();
  DrawnComponents<ProtocolTestManual>::AddPass();
}

}  // namespace tavu
