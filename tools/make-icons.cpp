// Makes the program's icon files from its XPM images: the .ico file that the
// Windows resource script gives the program file, and the PNG images that the
// desktop's icon theme takes.
// Usage: make-icons ico <32 x 32 image> <16 x 16 image> <32 x 32 two-colour image> <output file>
//        make-icons png <image> <output file>

#include "bitmapinfoheader.h"
#include "bytewriter.h"
#include "squareimage.h"
#include "wholefile.h"

#include <QBuffer>
#include <QImage>
#include <QList>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <span>

using namespace recordings;

namespace {

// The sixteen colours every Windows display shows, in the order of the
// standard palette, and the two of a monochrome display.
constexpr QRgb SIXTEEN_COLOURS[] = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};
constexpr QRgb TWO_COLOURS[] = {0x000000, 0xFFFFFF};

constexpr quint16 ICON_RESOURCE_TYPE = 1;
constexpr int ICONDIR_SIZE = 6;
constexpr int ICONDIRENTRY_SIZE = 16;

struct IconImage
{
    QImage image;
    std::span<const QRgb> palette;

    int bitCount() const { return palette.size() == 2 ? 1 : 4; }
};

int failWith(const QString &message)
{
    std::fprintf(stderr, "make-icons: %s\n", qPrintable(message));
    return 1;
}

// A bitmap row packs its pixels from the high bits of each byte and is padded
// to whole 32-bit words.
int rowStride(int width, int bitCount)
{
    return (width * bitCount + 31) / 32 * 4;
}

void writeRow(ByteWriter &w, const QList<int> &values, int bitCount)
{
    QByteArray row(rowStride(int(values.size()), bitCount), '\0');
    for (qsizetype x = 0; x < values.size(); ++x) {
        const qsizetype bit = x * bitCount;
        row[bit / 8] = char(quint8(row[bit / 8]) | values[x] << (8 - bitCount - bit % 8));
    }
    w.bytes(row);
}

// One image as an icon file holds it: the bitmap header with the height of
// colour image and mask together, the palette, the colour image (XOR) and the
// mask (AND), each from the bottom row up. Transparent pixels are black in the
// colour image and set in the mask, so the background shows unchanged.
QByteArray iconImage(const IconImage &icon, QString *problem)
{
    const QImage &image = icon.image;
    const int bitCount = icon.bitCount();
    const int bitsSize = (rowStride(image.width(), bitCount) + rowStride(image.width(), 1)) * image.height();
    QByteArray colours;
    QByteArray mask;
    ByteWriter colourRows(colours);
    ByteWriter maskRows(mask);
    for (int y = image.height() - 1; y >= 0; --y) {
        QList<int> indices;
        QList<int> transparent;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            const bool clear = qAlpha(pixel) == 0;
            const auto found = std::find(icon.palette.begin(), icon.palette.end(), pixel & 0xFFFFFF);
            if (!clear && found == icon.palette.end()) {
                *problem = QStringLiteral("the colour #%1 at %2,%3 is not one of the %4 the image may have")
                               .arg(pixel & 0xFFFFFF, 6, 16, QLatin1Char('0')).arg(x).arg(y)
                               .arg(icon.palette.size());
                return {};
            }
            indices.append(clear ? 0 : int(found - icon.palette.begin()));
            transparent.append(clear ? 1 : 0);
        }
        writeRow(colourRows, indices, bitCount);
        writeRow(maskRows, transparent, 1);
    }

    QByteArray out;
    ByteWriter w(out);
    writeBitmapInfoHeader(w, image.width(), 2 * image.height(), quint16(bitCount), quint32(bitsSize), 0);
    for (const QRgb colour : icon.palette)
        w.u32(colour); // blue, green, red, reserved
    w.bytes(colours);
    w.bytes(mask);
    return out;
}

QByteArray iconFile(const QList<IconImage> &icons, QString *problem)
{
    QList<QByteArray> images;
    for (const IconImage &icon : icons) {
        images.append(iconImage(icon, problem));
        if (images.last().isEmpty())
            return {};
    }

    QByteArray out;
    ByteWriter w(out);
    w.u16(0);
    w.u16(ICON_RESOURCE_TYPE);
    w.u16(quint16(icons.size()));
    quint32 offset = ICONDIR_SIZE + ICONDIRENTRY_SIZE * quint32(icons.size());
    for (qsizetype i = 0; i < icons.size(); ++i) {
        const IconImage &icon = icons[i];
        w.u8(quint8(icon.image.width()));
        w.u8(quint8(icon.image.height()));
        w.u8(quint8(icon.palette.size()));
        w.u8(0);
        w.u16(1); // planes
        w.u16(quint16(icon.bitCount()));
        w.u32(quint32(images[i].size()));
        w.u32(offset);
        offset += quint32(images[i].size());
    }
    for (const QByteArray &image : std::as_const(images))
        w.bytes(image);
    return out;
}

int makeIconFile(char *argv[])
{
    struct Wanted
    {
        int size;
        std::span<const QRgb> palette;
    };
    const Wanted wanted[] = {{32, SIXTEEN_COLOURS}, {16, SIXTEEN_COLOURS}, {32, TWO_COLOURS}};
    QString problem;
    QList<IconImage> icons;
    for (std::size_t i = 0; i < std::size(wanted); ++i) {
        const QString path = QString::fromLocal8Bit(argv[i]);
        const auto image = readSquareImage(path, wanted[i].size, &problem);
        if (!image)
            return failWith(problem);
        icons.append({*image, wanted[i].palette});
    }
    const QByteArray file = iconFile(icons, &problem);
    if (file.isEmpty())
        return failWith(problem);
    problem = writeWholeFile(QString::fromLocal8Bit(argv[std::size(wanted)]), file);
    if (!problem.isEmpty())
        return failWith(problem);
    return 0;
}

int makePng(char *argv[])
{
    const QString path = QString::fromLocal8Bit(argv[0]);
    const QImage image(path);
    if (image.isNull())
        return failWith(QStringLiteral("cannot read the image %1").arg(path));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return failWith(QStringLiteral("cannot make a PNG image of %1").arg(path));
    if (const QString problem = writeWholeFile(QString::fromLocal8Bit(argv[1]), png); !problem.isEmpty())
        return failWith(problem);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (mode == "ico" && argc == 6)
        return makeIconFile(argv + 2);
    if (mode == "png" && argc == 4)
        return makePng(argv + 2);
    return failWith(QStringLiteral("usage: make-icons ico <32 x 32 image> <16 x 16 image> "
                                   "<32 x 32 two-colour image> <output file>\n"
                                   "       make-icons png <image> <output file>"));
}
