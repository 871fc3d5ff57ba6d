// libFuzzer target: the player of presentation pictures, drawing into an image
// of a container's size. The input is the picture's natural size in HIMETRIC
// units (two 32-bit little-endian integers, as the presentation stream holds
// them), then the metafile.
#include "metafileplayer.h"

#include <QGuiApplication>
#include <QImage>
#include <QtEndian>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Text needs fonts, and fonts need an application; no display is wanted.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    constexpr size_t extentBytes = 8;
    if (size < extentBytes)
        return 0;
    const QSize extent(qFromLittleEndian<qint32>(data), qFromLittleEndian<qint32>(data + 4));
    QImage canvas(49, 33, QImage::Format_RGB32);
    canvas.fill(Qt::lightGray);
    recordings::playMetafile(
        QByteArrayView(reinterpret_cast<const char *>(data + extentBytes), qsizetype(size - extentBytes)), canvas,
        QRectF(QPointF(0, 0), recordings::pixelsFromHimetric(extent)));
    return 0;
}
