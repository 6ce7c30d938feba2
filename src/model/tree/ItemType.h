// What a record's type byte makes of its item.
#pragma once

#include <cstdint>

// Type byte of a branch; every other type makes a leaf.
inline constexpr uint8_t kBranchType = 2;
