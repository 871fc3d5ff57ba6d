#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QString>

namespace recordings {

// A device-independent bitmap as a metafile carries it: a BITMAPINFOHEADER,
// the colour table, then the rows, bottom row first unless the height is
// negative.
struct DeviceBitmap
{
    enum class Outcome { Read, Unsupported, Damaged };

    Outcome outcome = Outcome::Damaged;
    QImage image;    // Format_RGB32, top row first, when read
    QString problem; // why not, otherwise

    // Every size is checked against the bytes at hand; nothing is read past them.
    static DeviceBitmap read(QByteArrayView dib);
};

} // namespace recordings
