/*
 * Registers the shell first and then the game's layers, types and systems in a fixed order, once
 * per process.
 */
#include "game/game.h"

#include <utility>

#include "game/account/account.h"
#include "game/actors/actors.h"
#include "game/actors/audio/audio_manager.h"
#include "game/actors/camera/camera_character.h"
#include "game/actors/effects/effect_manager.h"
#include "game/ai/ai.h"
#include "game/buffs/buffs.h"
#include "game/character/register_characters.h"
#include "game/layers.h"
#include "game/modes/modes.h"
#include "game/player/items/items.h"
#include "game/player/player_manager.h"
#include "game/skills/skills.h"
#include "shell/shell.h"

namespace tavu {

void RegisterGame() {
  static bool registered = false;
  // The flag is set before the steps run, so a call made from within one of them returns at once
  // instead of starting the whole sequence again.
  if (std::exchange(registered, true)) return;
  RegisterShell();
  DefineGameLayers();
  RegisterCharacters();
  RegisterItems();
  RegisterPlayer();
  RegisterAccount();
  RegisterActors();
  RegisterSkills();
  RegisterBuffs();
  RegisterAI();
  RegisterCamera();
  RegisterEffects();
  RegisterGameAudio();
  RegisterModes();
}

}  // namespace tavu
