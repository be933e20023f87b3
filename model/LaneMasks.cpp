/*
 * Finds the pairs of counted systems whose straight route is blocked by a black hole and stores
 * them as one bit mask per system. RecomputeLaneMasks writes what ComputeLaneMasks returns, which
 * in turn tests each pair with LaneBlockedBy. The old masks are not read, so a second run changes
 * nothing.
 */
#include "LaneMasks.h"

#include "SaveImage.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace nuvask {

namespace {
constexpr double kRadius = 60.0;
}

bool LaneBlockedBy(double xi, double yi, double xj, double yj, double hx, double hy)
{
    const double minX = std::min(xi, xj), maxX = std::max(xi, xj);
    const double minY = std::min(yi, yj), maxY = std::max(yi, yj);
    if (hx < minX || hx > maxX || hy < minY || hy > maxY)
        return false;

    // A vertical route has no slope; its rectangle has no width, so a black hole inside it
    // lies on the route itself.
    if (xi == xj)
        return true;

    // The route's line meets the circle around the black hole in two points.
    const double m = (yj - yi) / (xj - xi);
    const double b = yi - xi * (yj - yi) / (xj - xi);
    const double A = m * m + 1;
    const double B = 2 * b * m - 2 * hx - 2 * hy * m;
    const double C = hx * hx - 2 * hy * b + hy * hy - kRadius * kRadius + b * b;
    // A positive discriminant means two crossings; a line that just touches the circle does not
    // count. For a route from (0, 0) to (100, 100), a black hole at (50, 20) gives 19600 + 5600,
    // which blocks, and one at (100, 0) gives 40000 - 51200, which does not.
    return B * B - 4 * A * C > 0;
}

std::vector<LaneMask> ComputeLaneMasks(const SaveImage &image)
{
    // A count byte of 200 reads as -56 and yields no masks.
    const int counted = static_cast<std::int8_t>(image.starCount());
    if (counted <= 0)
        return {};
    const int n = std::min(counted, StarRecord::kCount);

    std::vector<int> blackHoles;
    for (int i = 0; i < n; ++i) {
        if (image.star(i).isBlackHole())
            blackHoles.push_back(i);
    }

    std::vector<LaneMask> masks(static_cast<std::size_t>(n), LaneMask{});
    const auto mark = [&masks](int system, int other) {
        // System 13 is bit 5 of byte 1.
        masks[static_cast<std::size_t>(system)][static_cast<std::size_t>(other / 8)] |=
            static_cast<std::uint8_t>(1u << (other % 8));
    };
    for (int i = 0; i < n; ++i) {
        const ConstStarRecord a = image.star(i);
        if (a.isBlackHole())
            continue;
        for (int j = i + 1; j < n; ++j) {
            const ConstStarRecord b = image.star(j);
            if (b.isBlackHole())
                continue;
            const bool blocked = std::any_of(blackHoles.begin(), blackHoles.end(), [&](int h) {
                const ConstStarRecord hole = image.star(h);
                return LaneBlockedBy(a.x(), a.y(), b.x(), b.y(), hole.x(), hole.y());
            });
            if (blocked) {
                // Blocking works both ways, so the inner loop visits each pair once and both masks
                // are set here.
                mark(i, j);
                mark(j, i);
            }
        }
    }
    return masks;
}

void RecomputeLaneMasks(SaveImage &image)
{
    const std::vector<LaneMask> masks = ComputeLaneMasks(image);
    for (std::size_t i = 0; i < masks.size(); ++i)
        image.star(static_cast<int>(i)).setLanes(masks[i]);
}

} // namespace nuvask
