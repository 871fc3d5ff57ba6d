/*
 * Decodes an uncompressed device-independent bitmap, as a metafile record carries it, into an
 * RGB32 image. read checks the header fields in turn and works out where the colour table and the
 * rows lie and how many bytes they need. It refuses anything that reaches past the given bytes
 * before it touches a pixel. A refusal is Damaged when the data contradicts itself and Unsupported
 * when it is merely a form not handled, so callers can treat the two differently.
 */
#include "devicebitmap.h"

#include "formatconstants.h"

#include <QtEndian>

namespace recordings {

using namespace format::wmf;

namespace {

// Larger bitmaps than this have no place in a file icon's picture; the limit
// also keeps the size arithmetic far from overflowing.
constexpr qint64 MAX_SIDE = 16384;

DeviceBitmap damaged(const QString &problem)
{
    return DeviceBitmap{DeviceBitmap::Outcome::Damaged, {}, problem};
}

DeviceBitmap unsupported(const QString &problem)
{
    return DeviceBitmap{DeviceBitmap::Outcome::Unsupported, {}, problem};
}

// Reads a little-endian value at a byte offset. The caller must already have checked the range;
// read does this against the header size first.
template<typename T>
T field(QByteArrayView bytes, qsizetype offset)
{
    return qFromLittleEndian<T>(bytes.data() + offset);
}

} // namespace

DeviceBitmap DeviceBitmap::read(QByteArrayView dib)
{
    if (dib.size() < qsizetype(BITMAPINFOHEADER_SIZE))
        return damaged(QStringLiteral("the bitmap holds %1 bytes, less than its %2-byte header")
                           .arg(dib.size()).arg(BITMAPINFOHEADER_SIZE));
    const quint32 headerSize = field<quint32>(dib, 0);
    // A smaller header cannot hold the fields read below at these offsets.
    if (headerSize < BITMAPINFOHEADER_SIZE)
        return unsupported(QStringLiteral("bitmap header of %1 bytes").arg(headerSize));
    if (headerSize > quint64(dib.size()))
        return damaged(QStringLiteral("the bitmap header gives its size as %1 bytes, the record holds %2")
                           .arg(headerSize).arg(dib.size()));

    // Read as signed 32-bit values and widened, so a negative height survives as the top-down flag
    // and the products below stay in 64 bits.
    const qint64 width = field<qint32>(dib, 4);
    const qint64 height = field<qint32>(dib, 8);
    const quint16 planes = field<quint16>(dib, 12);
    const quint16 bitCount = field<quint16>(dib, 14);
    const quint32 compression = field<quint32>(dib, 16);
    const quint32 coloursUsed = field<quint32>(dib, 32);

    // The width must be positive. The height may be negative, meaning rows are stored top-down,
    // but it may not be zero.
    if (width <= 0 || width > MAX_SIDE || height == 0 || qAbs(height) > MAX_SIDE)
        return damaged(QStringLiteral("bitmap of %1 x %2 pixels").arg(width).arg(height));
    if (planes != 1)
        return damaged(QStringLiteral("bitmap with %1 planes, expected 1").arg(planes));
    if (compression != BI_RGB)
        return unsupported(QStringLiteral("compressed bitmap (compression %1)").arg(compression));
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32)
        return unsupported(QStringLiteral("bitmap of %1 bits per pixel").arg(bitCount));

    const bool indexed = bitCount <= 8;
    // An indexed bitmap may list at most 2^bits colours, for example 16 at 4 bits. A direct-colour
    // bitmap may still carry a table of up to 256 entries, which is stepped over but never used
    // for pixels.
    const qint64 paletteLimit = indexed ? (qint64(1) << bitCount) : 256;
    if (coloursUsed > paletteLimit)
        return damaged(QStringLiteral("bitmap of %1 bits per pixel with %2 colours").arg(bitCount).arg(coloursUsed));
    // A count of zero means the full table for indexed bitmaps and no table for direct colour.
    const qint64 paletteSize = coloursUsed != 0 ? coloursUsed : (indexed ? paletteLimit : 0);

    // Rows are padded to whole 32-bit words. For example, 10 pixels at 4 bits are 40 bits, rounded
    // up to 64 bits, so the stride is 8 bytes.
    const qint64 stride = (width * bitCount + 31) / 32 * 4;
    const qint64 rows = qAbs(height);
    const qint64 bitsOffset = qint64(headerSize) + paletteSize * 4;
    // With both sides at most 16384 and 32 bits per pixel, the pixel data is at most 2^30 bytes.
    // Passing this check puts every row read below inside dib.
    const qint64 needed = bitsOffset + stride * rows;
    if (needed > dib.size())
        return damaged(QStringLiteral("the bitmap needs %1 bytes, the record holds %2").arg(needed).arg(dib.size()));

    QList<QRgb> palette;
    for (qint64 i = 0; i < paletteSize; ++i) {
        // Each table entry is stored blue, green, red, then one unused byte.
        const qsizetype at = qsizetype(headerSize + i * 4);
        palette.append(qRgb(quint8(dib[at + 2]), quint8(dib[at + 1]), quint8(dib[at])));
    }
    // A colour index the table does not cover is drawn black.
    const auto paletteColour = [&palette](qsizetype index) {
        return index < palette.size() ? palette[index] : qRgb(0, 0, 0);
    };

    QImage image(int(width), int(rows), QImage::Format_RGB32);
    if (image.isNull())
        return damaged(QStringLiteral("no memory for a bitmap of %1 x %2 pixels").arg(width).arg(rows));
    for (qint64 row = 0; row < rows; ++row) {
        // A positive height stores the bottom row first, so data row 0 goes to the image's last
        // line.
        const qint64 y = height > 0 ? rows - 1 - row : row;
        const auto *bits = reinterpret_cast<const uchar *>(dib.data() + bitsOffset + row * stride);
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(int(y)));
        for (qint64 x = 0; x < width; ++x) {
            switch (bitCount) {
            case 1:
                // The most significant bit comes first: pixel 0 is bit 7 of byte 0.
                line[x] = paletteColour((bits[x / 8] >> (7 - x % 8)) & 1);
                break;
            case 4:
                // An even pixel takes the high nibble and an odd pixel the low one.
                line[x] = paletteColour((bits[x / 2] >> (x % 2 ? 0 : 4)) & 0xF);
                break;
            case 8:
                line[x] = paletteColour(bits[x]);
                break;
            case 24:
                // Direct colours are stored blue, green, red. At 32 bits the fourth byte of each
                // pixel is ignored.
                line[x] = qRgb(bits[x * 3 + 2], bits[x * 3 + 1], bits[x * 3]);
                break;
            case 32:
                line[x] = qRgb(bits[x * 4 + 2], bits[x * 4 + 1], bits[x * 4]);
                break;
            }
        }
    }
    return DeviceBitmap{Outcome::Read, image, {}};
}

} // namespace recordings
