// Heap allocations of the whole program, counted by the replaced global
// operator new of counting_new.cpp.
#pragma once

#include <cstdint>

namespace wiretools::bench {

// Calls of any form of operator new (single, array, aligned, nothrow) so far.
std::uint64_t AllocationCount();

}  // namespace wiretools::bench
