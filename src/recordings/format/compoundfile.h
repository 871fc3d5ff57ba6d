#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QUuid>

#include "directoryentry.h"

namespace recordings {

// A version 3 compound file read from memory. Every sector index, chain and
// size is checked against the file; failures are FormatErrors.
class CompoundFile
{
public:
    static CompoundFile open(const QByteArray &file);

    QUuid rootClassId() const { return m_root.classId; }
    quint64 rootModifiedTime() const { return m_root.modifiedTime; }
    QStringList streamNames() const;
    quint64 streamSize(const QString &name) const;
    // The stream's bytes; a view of the file's memory where they lie in one piece.
    QByteArray stream(const QString &name) const;

private:
    struct ByteRun
    {
        qsizetype offset;
        qsizetype length;
    };

    const DirectoryEntry &entry(const QString &name) const;
    void readAllocationTable(const QList<quint32> &fatSectors);
    QList<quint32> fatSectorList() const;
    void readDirectory();
    void readMiniStream();
    QByteArray gather(const QList<ByteRun> &runs, qsizetype size) const;
    qsizetype sectorOffset(quint32 sector) const;

    QByteArray m_file;
    quint32 m_sectorCount = 0;
    QList<quint32> m_fat;
    QList<quint32> m_miniFat;
    QList<quint32> m_miniStreamSectors;
    quint32 m_miniSectorCount = 0;
    QByteArray m_directory;
    DirectoryEntry m_root;
    QList<DirectoryEntry> m_streams;
};

} // namespace recordings
