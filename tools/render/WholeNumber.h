#pragma once

#include <cstdint>
#include <string>

namespace render {

// text as a whole number from low to high, all of it digits (a sign allowed). ERenderError
// "WHAT must be a whole number from LOW to HIGH, not 'TEXT'" otherwise.
std::int64_t WholeNumberIn(const std::string& text, const std::string& what, std::int64_t low,
                           std::int64_t high);

}  // namespace render
