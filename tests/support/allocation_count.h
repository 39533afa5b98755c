#pragma once

namespace tavu {

/// Whether this program counts its heap allocations: a program that links the counter does, unless the address
/// sanitizer's allocator is in place.
bool CountsAllocations();

/// Heap allocations made so far by the calling thread, through the program's own operator new.
long ThreadAllocations();

}  // namespace tavu
