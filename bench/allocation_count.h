// A count of every heap allocation the benchmark process makes, so a
// benchmark can show that its timed loop allocates nothing.
#pragma once

#include <cstdint>

uint64_t AllocationCount();
