#pragma once

#include "shell/bus_event.h"

// The data layer's bus events, as `Events::Id`, and `kDataEvents`.
#define TAVU_EVENT_TABLE "data/events.def"
#define TAVU_EVENT_ROWS kDataEvents
#include "shell/event_table.inc"
