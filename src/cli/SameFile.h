// Whether two paths name one file, so that a command refuses to write its output over its input.
#pragma once

#include <filesystem>
#include <string>

inline bool SameFile(const std::string& a, const std::string& b)
{
    std::error_code error;
    return std::filesystem::equivalent(a, b, error);
}
