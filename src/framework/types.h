#pragma once

#include <cstdint>
#include <string>

namespace framework {

// Text is UTF-8 throughout the program; Integer is the framework's 64-bit integer.
using String = std::string;
using Integer = std::int64_t;

}  // namespace framework
