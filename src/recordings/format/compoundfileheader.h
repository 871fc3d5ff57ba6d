#pragma once

#include <QByteArray>
#include <QList>

namespace recordings {

// The 512-byte header of a version 3 compound file.
struct CompoundFileHeader
{
    quint32 fatSectorCount = 0;
    quint32 firstDirectorySector = 0;
    quint32 firstMiniFatSector = 0;
    quint32 miniFatSectorCount = 0;
    quint32 firstDifatSector = 0;
    quint32 difatSectorCount = 0;
    QList<quint32> difat; // the 109 entries held in the header

    static CompoundFileHeader read(const QByteArray &file);
    void write(QByteArray &out) const;
};

} // namespace recordings
