// Where a record sits below the root: its index among its siblings at every level, from the
// root's child down, as a tree view counts rows. Comparing two as sequences compares their
// places in file order (pre-order).
#pragma once

#include <cstdint>
#include <vector>

using ChildRows = std::vector<uint32_t>;
