#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUuid>

#include "formatconstants.h"

namespace recordings {

struct CompoundFileStream
{
    QString name;
    QByteArray data;
};

// This writer makes no DIFAT sectors, so the header's entries index the whole
// FAT and a compound file ends after that many FAT sectors' worth of sectors.
inline constexpr qint64 LARGEST_COMPOUND_FILE =
    format::cfb::HEADER_SIZE
    + qint64(format::cfb::HEADER_DIFAT_ENTRIES) * format::cfb::SECTOR_ENTRIES_V3 * format::cfb::SECTOR_SIZE_V3;

// Writes a version 3 compound file whose root storage holds the given streams,
// in this order in the directory. Streams below the mini stream cutoff go to
// the mini stream; every other stream takes one run of consecutive sectors.
// Sectors: FAT, directory, mini FAT, mini stream, then the large streams.
// Throws std::length_error when the streams need more than LARGEST_COMPOUND_FILE.
QByteArray writeCompoundFile(const QUuid &rootClassId, quint64 rootModifiedTime,
                             const QList<CompoundFileStream> &streams);

} // namespace recordings
