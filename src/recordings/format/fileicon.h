#pragma once

#include <array>

#include <QtGlobal>

namespace recordings {

// A 32 x 32 icon as a mask and a colour image, rows from the top.
struct FileIcon
{
    static constexpr int SIZE = 32;

    std::array<bool, SIZE * SIZE> transparent{}; // true where the background shows through
    std::array<quint32, SIZE * SIZE> rgb{};      // 0xRRGGBB where opaque

    bool isTransparent(int x, int y) const { return transparent[std::size_t(y * SIZE + x)]; }
    quint32 colour(int x, int y) const { return rgb[std::size_t(y * SIZE + x)]; }
};

} // namespace recordings
