// libFuzzer target: the player of presentation pictures, drawing into an image
// of a container's size.
#include "metafileplayer.h"

#include <QGuiApplication>
#include <QImage>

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
    QImage canvas(49, 33, QImage::Format_RGB32);
    canvas.fill(Qt::lightGray);
    recordings::playMetafile(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)), canvas,
                             QRectF(0, 0, 58, 51));
    return 0;
}
