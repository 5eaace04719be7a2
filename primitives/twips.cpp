/*
 * Converts twips to logical pixels by dividing by kTwipsPerPixel and rounding to the nearest
 * pixel, halves away from zero.
 */
#include "primitives/twips.h"

#include <cmath>

namespace primitives {

int twipsToPixels(int twips)
{
    return static_cast<int>(std::lround(twips / static_cast<double>(kTwipsPerPixel)));
}

QRect twipsToPixels(const QRect& twips)
{
    const int left = twipsToPixels(twips.x());
    const int top = twipsToPixels(twips.y());
    // Rounding both edges, not the size, lets adjacent rectangles share an edge: x 100, width 100
    // gives left 7, right 13 and width 6.
    return QRect(left, top, twipsToPixels(twips.x() + twips.width()) - left,
                 twipsToPixels(twips.y() + twips.height()) - top);
}

} // namespace primitives
