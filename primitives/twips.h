#pragma once

#include <QRect>

namespace primitives {

// The window is laid out in twips; 15 twips are one pixel at 100 % scale.
inline constexpr int kTwipsPerPixel = 15;

int twipsToPixels(int twips);
// The rectangle in logical pixels of a rectangle given in twips.
QRect twipsToPixels(const QRect& twips);

} // namespace primitives
