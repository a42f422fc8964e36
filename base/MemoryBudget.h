#pragma once

#include <cstdint>
#include <optional>

// How much memory a large allocation may still count on, asked before
// pictures are decoded or made: a picture of many megapixels that cannot be
// had is refused with a message instead of ending in the out-of-memory
// killer or in swapping the desktop to a halt.

// Bytes this process can still be given: MemAvailable of /proc/meminfo,
// lowered to what the process's control group (a container, a systemd
// unit's MemoryMax) and its address-space limit leave. Nothing when none of
// these can be read.
std::optional<std::uint64_t> AvailableMemory();

// Whether `bytes` more can be had; true when nothing is known.
bool MemoryAvailableFor(std::uint64_t bytes);
