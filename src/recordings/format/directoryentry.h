#pragma once

#include <QByteArray>
#include <QString>
#include <QUuid>

namespace recordings {

// One 128-byte entry of a compound file's directory.
struct DirectoryEntry
{
    QString name;
    quint8 objectType = 0;
    quint8 colour = 0;
    quint32 leftSibling = 0;
    quint32 rightSibling = 0;
    quint32 child = 0;
    QUuid classId;
    quint32 stateBits = 0;
    quint64 creationTime = 0;
    quint64 modifiedTime = 0;
    quint32 startSector = 0;
    quint64 streamSize = 0;

    // Reads entry `index` from the directory's bytes.
    static DirectoryEntry read(const QByteArray &directory, quint32 index);
    static DirectoryEntry unused();
    void write(QByteArray &out) const;
};

// How a directory entry's name is shown in messages: control characters as \1, \2.
QString displayName(const QString &name);

// The order of siblings in a directory's red-black tree: shorter names first,
// then by the upper-cased UTF-16 code units.
int compareEntryNames(const QString &a, const QString &b);

} // namespace recordings
