// The errors of checked arithmetic, raised where a value would leave its range instead of
// wrapping; every layer of the model raises them, the window and the CLI word them.
#pragma once

#include <stdexcept>

// A value that does not fit the 32-bit range the format and the progress range need.
class RangeError : public std::runtime_error {
public:
    RangeError() : std::runtime_error("Range check error") {}
};

// A counter that would pass its largest value.
class IntegerOverflow : public std::runtime_error {
public:
    IntegerOverflow() : std::runtime_error("Integer overflow") {}
};
