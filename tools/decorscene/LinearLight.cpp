#include "tools/decorscene/LinearLight.h"

#include <array>
#include <cmath>
#include <vector>

namespace decorscene {

namespace {

constexpr int kBuckets = 65535;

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
    // A direct table over 16 bits of linear light, each entry the exactly rounded level of
    // its bucket's middle: within a twentieth of a level everywhere.
    static const std::vector<std::uint8_t> table = [] {
        const auto& steps = StepTable();
        std::vector<std::uint8_t> t(kBuckets + 1);
        int level = 0;
        for (int i = 0; i <= kBuckets; ++i) {
            const float middle = static_cast<float>(i) / kBuckets;
            while (level < 255 && steps[static_cast<std::size_t>(level + 1)] <= middle) {
                ++level;
            }
            t[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(level);
        }
        return t;
    }();
    if (!(value > 0)) {
        return 0;
    }
    if (value >= 1) {
        return 255;
    }
    return table[static_cast<std::size_t>(value * kBuckets + 0.5f)];
}

TColor ToSrgb(const LinearRgb& c) {
    return RGB(LinearToSrgb(c.r), LinearToSrgb(c.g), LinearToSrgb(c.b));
}

}  // namespace decorscene
