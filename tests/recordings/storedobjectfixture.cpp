/*
 * Builds one small stored object from a synthetic packaged file with writeStoredObject, and
 * computes byte offsets into its compound file so that tests can overwrite one field at a time.
 * The offsets build on each other: header fields give sector indexes, sector() turns an index into
 * a position in object, and directory entries give the start sectors of the streams. The with*
 * helpers work on a copy, so object itself never changes.
 */
#include "storedobjectfixture.h"

#include "storedobjectwriter.h"

#include <QtEndian>

using namespace recordings;

StoredObjectFixture::StoredObjectFixture()
{
    PackagedFile packaged;
    packaged.label = "Test1.wav";
    packaged.sourcePath = "C:\\MORLAKEN\\TEST1.WAV";
    // The contents total CONTENTS_SIZE bytes and begin with RIFF, which
    // scatteredStreamsAreGathered checks after reading the file back.
    packaged.contents = QByteArray("RIFF") + QByteArray(CONTENTS_SIZE - 4, 'x');
    for (int i = 0; i < FileIcon::SIZE * FileIcon::SIZE; ++i) {
        packaged.icon.transparent[std::size_t(i)] = i % 3 == 0;
        packaged.icon.rgb[std::size_t(i)] = 0x102030;
    }
    packaged.firstTimeStamp = 1;
    packaged.secondTimeStamp = 2;
    object = writeStoredObject(packaged);
}

quint32 StoredObjectFixture::u32(qsizetype offset) const
{
    return qFromLittleEndian<quint32>(object.constData() + offset);
}

qsizetype StoredObjectFixture::fatEntry(quint32 sectorIndex) const
{
    // Each 512-byte FAT sector holds 128 four-byte entries, and the header's DIFAT array at 0x4C
    // names the FAT sectors in order. For sector 300, DIFAT entry 2 gives the FAT sector and the
    // entry lies 4 * 44 = 176 bytes into it. Only the DIFAT entries in the header are read.
    const quint32 fatSector = u32(compoundFile(0x4C + 4 * (sectorIndex / 128)));
    return sector(fatSector) + 4 * (sectorIndex % 128);
}

qsizetype StoredObjectFixture::directoryEntry(quint32 id) const
{
    // The directory's sectors follow one another.
    return sector(u32(compoundFile(0x30))) + 128 * qsizetype(id);
}

qsizetype StoredObjectFixture::miniStream(qsizetype offset) const
{
    // Directory entry 0 is the root, and its starting sector is the start of the mini stream. The
    // offset is added directly to that sector, which assumes the mini stream's sectors follow one
    // another.
    const quint32 first = u32(directoryEntry(0) + 0x74);
    return sector(first) + offset;
}

qsizetype StoredObjectFixture::miniFatEntry(quint32 miniSectorIndex) const
{
    // The mini FAT's first sector comes from header field 0x3C, and only that sector is indexed,
    // at 4 bytes per entry.
    return sector(u32(compoundFile(0x3C))) + 4 * qsizetype(miniSectorIndex);
}

qsizetype StoredObjectFixture::nativeStream(qsizetype offset) const
{
    return sector(u32(directoryEntry(NATIVE_ENTRY) + 0x74)) + offset;
}

QByteArray StoredObjectFixture::withU16(qsizetype offset, quint16 value) const
{
    // The copy keeps object intact, so each damaged variant differs from it only in the bytes
    // written here.
    QByteArray damaged = object;
    qToLittleEndian(value, damaged.data() + offset);
    return damaged;
}

QByteArray StoredObjectFixture::withU32(qsizetype offset, quint32 value) const
{
    QByteArray damaged = object;
    qToLittleEndian(value, damaged.data() + offset);
    return damaged;
}

QByteArray StoredObjectFixture::withByte(qsizetype offset, char value) const
{
    QByteArray damaged = object;
    damaged[offset] = value;
    return damaged;
}
