#pragma once

#include <opencv2/core.hpp>
#include <vector>

namespace studio::testing {

// A room drawn with a known floor: a wall above, a floor below it in perspective, maybe
// something standing on the floor and a soft shadow lying across the floor's far edge.
enum class Floor { kFlat, kPlanks, kTiles };

struct RoomSpec {
    cv::Size size{1600, 1200};
    Floor floor = Floor::kFlat;
    bool object = false;  // a box standing on the floor
    bool shadow = false;  // a soft shadow across the floor's far edge, onto the wall
    unsigned seed = 1;
    double falloff = 0;  // light falling off from left to right by this share, everywhere
};

struct Room {
    cv::Mat photo;                    // 8-bit BGR
    cv::Mat truth;                    // 8-bit, 255 where the floor shows
    cv::Rect2d box;                   // a box around the floor, as a user draws it
    cv::Point2d floorCentre;          // a point well inside the visible floor
    std::vector<cv::Point2d> object;  // the object's outline (empty without one)
};

Room DrawRoom(const RoomSpec& spec);

// Intersection over union of two 8-bit masks (non-zero is in).
double IntersectionOverUnion(const cv::Mat& a, const cv::Mat& b);

}  // namespace studio::testing
