#pragma once

#include <QByteArray>

namespace recordings {

// The 24 bytes in front of the compound file: its length and two time stamps
// (Windows FILETIMEs), the second being the root entry's modification time.
struct StoredObjectHeader
{
    quint32 compoundFileLength = 0;
    quint64 firstTimeStamp = 0;
    quint64 secondTimeStamp = 0;

    static StoredObjectHeader read(const QByteArray &data);
    void write(QByteArray &out) const;
};

} // namespace recordings
