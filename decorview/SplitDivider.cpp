#include "decorview/SplitDivider.h"

#include <Qt>
#include <algorithm>
#include <cstdint>

std::optional<int> DividerAfterKey(int divider, int key, int pictureWidth) {
    switch (key) {
        case Qt::Key_Left:
            return std::max(0, divider - kDividerStep);
        case Qt::Key_Right:
            return std::min(pictureWidth, divider + kDividerStep);
        case Qt::Key_Home:
            return 0;
        case Qt::Key_End:
            return pictureWidth;
        default:
            return std::nullopt;
    }
}

int SplitViewColumn(int divider, int pictureWidth, const QRect& target, bool stretched) {
    if (!stretched || pictureWidth <= 0) {
        return target.left() + divider;
    }
    // View column j shows picture column j * pw / tw, which is below divider exactly while
    // j * pw < divider * tw: the first column past it is the ceiling of divider * tw / pw.
    const std::int64_t scaled = std::int64_t(divider) * target.width();
    return target.left() + static_cast<int>((scaled + pictureWidth - 1) / pictureWidth);
}

int DividerAtViewColumn(int x, int pictureWidth, const QRect& target, bool stretched) {
    const std::int64_t offset = x - target.left();
    std::int64_t divider = offset;
    if (stretched && target.width() > 0) {
        divider = (offset * pictureWidth * 2 + target.width()) / (2 * target.width());
        if (offset < 0) {
            divider = 0;
        }
    }
    return static_cast<int>(std::clamp<std::int64_t>(divider, 0, pictureWidth));
}
