#include "tools/decorscene/LinearLight.h"

#include <array>
#include <cmath>

namespace {

double Decode(double v) {
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

const std::array<float, 256>& DecodeTable() {
    static const std::array<float, 256> table = [] {
        std::array<float, 256> t{};
        for (int i = 0; i < 256; ++i) {
            t[static_cast<std::size_t>(i)] = static_cast<float>(Decode(i / 255.0));
        }
        return t;
    }();
    return table;
}

// The linear values at which the encoded level steps from i - 1 to i: a search over them
// gives the exactly rounded level without a power per pixel.
const std::array<float, 256>& StepTable() {
    static const std::array<float, 256> table = [] {
        std::array<float, 256> t{};
        t[0] = -1;
        for (int i = 1; i < 256; ++i) {
            t[static_cast<std::size_t>(i)] = static_cast<float>(Decode((i - 0.5) / 255.0));
        }
        return t;
    }();
    return table;
}

}  // namespace

float SrgbToLinear(std::uint8_t level) {
    return DecodeTable()[level];
}

LinearRgb ToLinear(TColor colour) {
    return {SrgbToLinear(RedOf(colour)), SrgbToLinear(GreenOf(colour)),
            SrgbToLinear(BlueOf(colour))};
}

std::uint8_t LinearToSrgb(float value) {
    const auto& steps = StepTable();
    // Binary search for the last step at or below value.
    int low = 0;
    int high = 255;
    while (low < high) {
        const int mid = (low + high + 1) / 2;
        if (steps[static_cast<std::size_t>(mid)] <= value) {
            low = mid;
        } else {
            high = mid - 1;
        }
    }
    return static_cast<std::uint8_t>(low);
}

TColor ToSrgb(const LinearRgb& c) {
    return RGB(LinearToSrgb(c.r), LinearToSrgb(c.g), LinearToSrgb(c.b));
}
