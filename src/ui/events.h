/*
 * Declares the ui layer's bus events from the rows of ui/events.def; the types they carry are only
 * forward declared here, so code that includes this header needn't pull in their full definitions.
 */
#pragma once

#include <string>
#include <utility>

#include "engine/core/math.h"
#include "game/events.h"
#include "shell/bus_event.h"

namespace tavu {

struct boss_config;
struct buff_config;
struct pet_battle_buff_config;
struct pet_battle_skill_config;
struct pet_special_config;
namespace UIFeaturePet {
struct PetFightSkillResult;
}
namespace UIFeaturePlunder {
struct buffdetail;
}
enum class UIEnum_MainMenu;
enum class UIPanelType;
namespace gui {
struct PointerEvent;
}

}  // namespace tavu

// The ui layer's bus events, as `Events::Id`, and `kUIEvents`.
#define TAVU_EVENT_TABLE "ui/events.def"
#define TAVU_EVENT_ROWS kUIEvents
#include "shell/event_table.inc"
