#pragma once

#include <QByteArray>

namespace recordings {

// The \1Ole10Native stream: the object packager's data, a whole file with its
// label and the path it was packaged from.
struct Ole10Native
{
    QByteArray label;      // the file's name, ANSI
    QByteArray sourcePath; // ANSI, also written as the second path
    QByteArray file;

    // The file is exactly what the file-size field delimits; bytes behind it
    // are ignored.
    static Ole10Native read(const QByteArray &stream);
    // Zero bytes follow the file so that the part behind the first field is a
    // whole number of 4,096-byte blocks, one of them spare.
    QByteArray write() const;
};

} // namespace recordings
