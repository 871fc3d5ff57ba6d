#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUuid>

namespace recordings {

struct CompoundFileStream
{
    QString name;
    QByteArray data;
};

// Writes a version 3 compound file whose root storage holds the given streams,
// in this order in the directory. Streams below the mini stream cutoff go to
// the mini stream; every other stream takes one run of consecutive sectors.
// Sectors: FAT, directory, mini FAT, mini stream, then the large streams.
QByteArray writeCompoundFile(const QUuid &rootClassId, quint64 rootModifiedTime,
                             const QList<CompoundFileStream> &streams);

} // namespace recordings
