#pragma once

// A pixel position: X to the right, Y down, each a signed 32-bit value.
struct TPoint {
    int X = 0;
    int Y = 0;

    friend bool operator==(const TPoint&, const TPoint&) = default;
};
