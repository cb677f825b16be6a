#include "decorview/ZoomBounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

int ToInt(long double v) {
    constexpr auto kMin = static_cast<long double>(std::numeric_limits<int>::min());
    constexpr auto kMax = static_cast<long double>(std::numeric_limits<int>::max());
    return static_cast<int>(v < kMin ? kMin : v > kMax ? kMax : v);
}

}  // namespace

long double RoundHalfEven(long double v) {
    const long double below = std::floor(v);
    const long double fraction = v - below;
    if (fraction > 0.5L) {
        return below + 1;
    }
    if (fraction < 0.5L) {
        return below;
    }
    return std::fmod(below, 2.0L) == 0 ? below : below + 1;
}

TRect ZoomBounds(int percent, int pictureWidth, int pictureHeight, int frameWidth,
                 int frameHeight) {
    const auto aspect = static_cast<double>(static_cast<long double>(pictureWidth) /
                                            static_cast<long double>(pictureHeight));
    // The product in 64 bits: a very wide picture must not wrap around.
    const auto product = static_cast<long double>(std::int64_t{percent} * pictureWidth);
    const int width = ToInt(RoundHalfEven(product / 100.0L));
    const int height = ToInt(RoundHalfEven(static_cast<long double>(width) / aspect));
    // Built-in division truncates toward zero, also for a negative difference.
    const auto left = static_cast<int>((std::int64_t{frameWidth} - width) / 2);
    const auto top = static_cast<int>((std::int64_t{frameHeight} - height) / 2);
    return Bounds(left, top, width, height);
}

TRect FitBounds(int pictureWidth, int pictureHeight, int areaWidth, int areaHeight, int frameWidth,
                int frameHeight) {
    const std::int64_t pw = pictureWidth;
    const std::int64_t ph = pictureHeight;
    std::int64_t width = areaWidth;
    std::int64_t height = areaHeight;
    // Whichever side runs out first sets the scale; the other side rounds down, so the
    // picture never spills over the area.
    if (std::int64_t{areaWidth} * ph <= std::int64_t{areaHeight} * pw) {
        height = std::max<std::int64_t>(1, ph * areaWidth / pw);
    } else {
        width = std::max<std::int64_t>(1, pw * areaHeight / ph);
    }
    const auto left = static_cast<int>((frameWidth - width) / 2);
    const auto top = static_cast<int>((frameHeight - height) / 2);
    return Bounds(left, top, static_cast<int>(width), static_cast<int>(height));
}
