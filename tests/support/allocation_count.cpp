/*
 * Replaces the global allocation operators with malloc and free, counting each allocation for the
 * thread that makes it. Under the address sanitizer the replacements are left out, so the count
 * stays 0.
 */
#include "tests/support/allocation_count.h"

#include <cstdlib>
#include <new>

namespace {

// One counter per thread needs no lock, and other threads' allocations don't disturb a
// measurement.
thread_local long allocations = 0;

}  // namespace

// The address sanitizer's own operator new checks that each block is freed as it was made.
#if !__has_feature(address_sanitizer)
void* operator new(std::size_t size) {
  ++allocations;
  // malloc may return null for size 0, which would look like a failure, so one byte is requested.
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
// Forwards to the single form, which does the counting; another increment here would count arrays
// twice.
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  ++allocations;
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
#endif

namespace tavu {

bool CountsAllocations() { return !__has_feature(address_sanitizer); }

long ThreadAllocations() { return allocations; }

}  // namespace tavu
