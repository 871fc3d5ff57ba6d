#pragma once

#include <QByteArray>

#include "fileicon.h"

namespace recordings {

// Everything a stored object of class Package is made from.
struct PackagedFile
{
    QByteArray label;      // the file's name, ANSI
    QByteArray sourcePath; // ANSI
    QByteArray contents;
    FileIcon icon;
    quint64 firstTimeStamp = 0;  // FILETIME
    quint64 secondTimeStamp = 0; // FILETIME, also the root entry's modification time
};

// The 24-byte header and the compound file with the streams \1Ole, \1CompObj,
// \2OlePres000 and \1Ole10Native.
QByteArray writeStoredObject(const PackagedFile &packaged);

} // namespace recordings
