#pragma once

#include <QRect>

// The window is laid out in twips (1/1440 inch); at 96 dpi a pixel is 15 twips.
// Qt scales device-independent pixels on high-DPI screens.
inline constexpr int twipsPerPixel = 15;

constexpr int pixelsFromTwips(int twips)
{
    return twips / twipsPerPixel;
}

constexpr QRect rectFromTwips(int left, int top, int width, int height)
{
    return QRect(pixelsFromTwips(left), pixelsFromTwips(top), pixelsFromTwips(width),
                 pixelsFromTwips(height));
}
