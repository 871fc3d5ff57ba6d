#pragma once

#include <QByteArray>
#include <QSize>

namespace recordings {

// The \2OlePres000 stream holding a metafile picture for no target device,
// drawn for the object's content.
struct PresentationStream
{
    QSize extentHimetric;
    QByteArray metafile;

    static PresentationStream read(const QByteArray &stream);
    QByteArray write() const;
};

} // namespace recordings
