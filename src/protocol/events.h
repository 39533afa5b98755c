#pragma once

#include "shell/bus_event.h"

// The protocol layer's bus events, as `Events::Id`, and `kProtocolEvents`.
#define TAVU_EVENT_TABLE "protocol/events.def"
#define TAVU_EVENT_ROWS kProtocolEvents
#include "shell/event_table.inc"
