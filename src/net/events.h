#pragma once

#include <string>

#include "shell/bus_event.h"

// The net layer's bus events, as `Events::Id`, and `kNetEvents`.
#define TAVU_EVENT_TABLE "net/events.def"
#define TAVU_EVENT_ROWS kNetEvents
#include "shell/event_table.inc"
