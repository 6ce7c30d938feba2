// Large buffers filled once ask for huge pages: a fresh process pays for every page it touches
// first, and for 4 KiB pages that is most of the time a large tree takes to build (a fault each).
#pragma once

#include <cstddef>

// Only advice: where the system has no huge pages, the memory keeps its small ones.
void AdviseHugePages(void* memory, size_t bytes);
