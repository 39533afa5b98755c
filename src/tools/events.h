#pragma once

#include <string>
#include <vector>

#include "shell/bus_event.h"

namespace tavu::gui {
struct PointerEvent;
}

// The tools layer's bus events, as `Events::Id`, and `kToolsEvents`.
#define TAVU_EVENT_TABLE "tools/events.def"
#define TAVU_EVENT_ROWS kToolsEvents
#include "shell/event_table.inc"
