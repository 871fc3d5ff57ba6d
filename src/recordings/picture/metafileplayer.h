#pragma once

#include <QByteArrayView>
#include <QRectF>
#include <QString>

class QImage;

namespace recordings {

struct MetafilePlayback
{
    QString error;          // empty when the metafile was played to its end record
    int skippedRecords = 0; // records of kinds this player does not draw

    bool ok() const { return error.isEmpty(); }
};

// Plays a Windows metafile (without placeable header) onto canvas, its window
// mapped onto target, in the canvas's pixels. Bitmaps are combined with what
// the canvas already holds by their raster operation, so the canvas should
// hold the background first. A record whose size or fields do not fit the data
// stops the playing with an error; what was drawn before it stays.
// Any target is played safely: what falls outside the canvas is not drawn.
MetafilePlayback playMetafile(QByteArrayView metafile, QImage &canvas, const QRectF &target);

// The size in window pixels (15 twips each) of a picture whose natural size is
// given in HIMETRIC units, hundredths of a millimetre.
QSizeF pixelsFromHimetric(QSize extent);

} // namespace recordings
