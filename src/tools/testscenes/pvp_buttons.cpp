/*
 * Draws the test buttons and, on a press of a PVP one, hands the running game mode over to the
 * arena.
 */
#include "tools/testscenes/pvp_buttons.h"

#include "engine/core/reflect.h"
#include "engine/gui/immediate.h"
#include "game/modes/game_mode_arena.h"
#include "game/modes/game_root.h"
#include "shell/game_debug.h"

namespace tavu {
namespace {

constexpr float kGap = 5;

/// The arena takes over only from another running mode, and never from one that is already handing over.
void TestPVP(PVPModeType kind) {
  const Handle<GameModeBase> current = GameRoot::CurrentGameMode();
  const Handle<GameModeArena> arena = GameRoot::GetGameMode(GameModeType::PVPArena).As<GameModeArena>();
  if (!current || !arena || current == arena) return;
  const Handle<GameModeBase> next = GameRoot::NextGameMode();
  // A next mode equal to the current one counts as no handover under way.
  if (next && next != current) return;
  // The arena is queued and told its kind of fight before the current mode is ended, so both are
  // settled by then.
  GameRoot::Instance().SetNextGameMode(arena);
  arena->SetPVPMode(kind);
  current->GameEnd();
}

// The same size, 5 further right: x 10 to 100 gives x 105 to 195, with y unchanged.
Rect NextTo(const Rect& area) {
  return {{area.max.x + kGap, area.min.y}, {area.max.x + kGap + area.Width(), area.max.y}};
}

}  // namespace

TAVU_REFLECT(TestPVPButton, GuiComponent, area);
TAVU_REFLECT(TestFriendFight, GuiComponent, area);

void TestPVPButton::OnClickTestPVP() { TestPVP(PVPModeType::Solo); }

void TestPVPButton::OnClickTest2V2() { TestPVP(PVPModeType::Team); }

void TestPVPButton::OnGUI() {
  // DrawGuiComponents puts the scale back to 1 before each OnGUI, so it is set on every draw.
  immediate::SetScale(GameDebug::OverlayScale());
  if (immediate::OverlayButton("Test PVP", area)) OnClickTestPVP();
  if (immediate::OverlayButton("Test 2V2", NextTo(area))) OnClickTest2V2();
}

void TestFriendFight::OnGUI() {
  immediate::SetScale(GameDebug::OverlayScale());
  if (immediate::OverlayButton("Test Friend", area)) OnClickTestFriend();
}

}  // namespace tavu
