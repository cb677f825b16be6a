/*
 * Parses a whole number strictly and checks its range, with one error message for every way it can
 * fail.
 */
#include "tools/render/WholeNumber.h"

#include <charconv>

#include "tools/render/RenderErrors.h"

namespace render {

std::int64_t WholeNumberIn(const std::string& text, const std::string& what, std::int64_t low,
                           std::int64_t high) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // With "12x" the parse stops at the x, short of the end, and fails. A leading minus is taken,
    // but no plus or blank.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || value < low ||
        value > high) {
        throw ERenderError(what + " must be a whole number from " + std::to_string(low) + " to " +
                           std::to_string(high) + ", not '" + text + "'");
    }
    return value;
}

}  // namespace render
