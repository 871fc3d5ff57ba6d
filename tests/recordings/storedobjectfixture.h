#pragma once

#include <QByteArray>

// A small stored object (a few kilobytes of packaged file) and the places of
// its fields, for damaging one field at a time.
class StoredObjectFixture
{
public:
    StoredObjectFixture();

    QByteArray object;

    // Offsets into object.
    qsizetype compoundFile(qsizetype offset) const { return 24 + offset; }
    qsizetype sector(quint32 index) const { return compoundFile(512 + qsizetype(index) * 512); }
    qsizetype fatEntry(quint32 sectorIndex) const;
    qsizetype directoryEntry(quint32 id) const;
    qsizetype miniStream(qsizetype offset) const;
    qsizetype miniFatEntry(quint32 miniSectorIndex) const;
    qsizetype nativeStream(qsizetype offset) const; // the Ole10Native stream lies in one run

    quint32 u32(qsizetype offset) const;
    QByteArray withU16(qsizetype offset, quint16 value) const;
    QByteArray withU32(qsizetype offset, quint32 value) const;
    QByteArray withByte(qsizetype offset, char value) const;

    static constexpr quint32 OLE_ENTRY = 1;
    static constexpr quint32 PRESENTATION_ENTRY = 3;
    static constexpr quint32 NATIVE_ENTRY = 4;
    static constexpr qsizetype PRESENTATION_IN_MINI_STREAM = 3 * 64; // behind \1Ole and \1CompObj
    static constexpr int CONTENTS_SIZE = 5000;
};
