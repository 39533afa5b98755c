#pragma once

#include <string>

#include "shell/bus_event.h"

// The shell layer's bus events, as `Events::Id`, and `kShellEvents`.
#define TAVU_EVENT_TABLE "shell/events.def"
#define TAVU_EVENT_ROWS kShellEvents
#include "shell/event_table.inc"
