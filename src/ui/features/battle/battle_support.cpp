#include "ui/features/battle/battle_support.h"

#include "game/actors/actor_manager.h"
#include "game/ai/ai_normal.h"
#include "game/character/player.h"
#include "ui/modules/guide/module_guide.h"

namespace tavu {

bool IsPlayerAligned(const Character& character) { return character.ActorAlignment() == Alignment::Player; }

void AdvanceGuide(std::string_view panelName, std::string_view buttonName) {
  if (const auto guide = Module_Guide::Instance()) guide->GoNext(panelName, buttonName);
}

}  // namespace tavu
