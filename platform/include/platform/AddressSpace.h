#pragma once

#include <cstddef>
#include <optional>

// What an address-space limit (ulimit -v, prlimit --as) still leaves to
// allocate, counting memory freed to malloc as free; none without a limit.
// Reads without allocating, as it is asked when memory is short.
std::optional<std::size_t> addressSpaceRoom();
