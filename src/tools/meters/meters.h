#pragma once

#include "engine/core/handle.h"

namespace tavu {

class ErrorDisplay;

/// The meters' own object, made on first use and kept across scenes: the frame-rate meter and the error collector.
Handle<ErrorDisplay> DebugLogDisplay();

/// Starts the meters and joins them to the transport, the reply binding and the statistics report.
void RegisterMeters();

}  // namespace tavu
