#pragma once

namespace tavu::bench {

/// Heap allocations made so far by the calling thread, through the bench program's own operator new.
long ThreadAllocations();

}  // namespace tavu::bench
