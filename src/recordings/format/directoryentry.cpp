/*
 * Converts compound file directory entries between their 128-byte on-disk form and DirectoryEntry,
 * and supplies name helpers for messages and sibling order. read decodes one entry from the joined
 * directory bytes. It checks the name length and terminator only for allocated entries. write
 * emits the same layout. compareEntryNames serves both the reader's duplicate check and the
 * writer's tree sort, so both sides use one order.
 */
#include "directoryentry.h"

#include "bytereader.h"
#include "bytewriter.h"
#include "formatconstants.h"
#include "formaterror.h"

#include <QtEndian>

namespace recordings {

using namespace format::cfb;

namespace {

// A class id stores its first three fields little-endian and its last eight bytes as they are;
// writeClassId mirrors this layout.
QUuid readClassId(ByteReader &in, const QString &field)
{
    const QByteArray bytes = in.bytes(16, field);
    const auto *u = reinterpret_cast<const uchar *>(bytes.constData());
    return QUuid(qFromLittleEndian<quint32>(u), qFromLittleEndian<quint16>(u + 4), qFromLittleEndian<quint16>(u + 6),
                 u[8], u[9], u[10], u[11], u[12], u[13], u[14], u[15]);
}

void writeClassId(ByteWriter &w, const QUuid &id)
{
    w.u32(id.data1);
    w.u16(id.data2);
    w.u16(id.data3);
    w.bytes(QByteArrayView(reinterpret_cast<const char *>(id.data4), 8));
}

} // namespace

DirectoryEntry DirectoryEntry::read(const QByteArray &directory, quint32 index)
{
    // Example: entry 3 starts at byte 384 of the directory.
    const qsizetype begin = qsizetype(index) * DIRECTORY_ENTRY_SIZE;
    const QString where = QStringLiteral("directory entry %1").arg(index);
    if (begin + DIRECTORY_ENTRY_SIZE > directory.size())
        fail(where, QStringLiteral("within the directory's %1 entries").arg(directory.size() / DIRECTORY_ENTRY_SIZE),
             QStringLiteral("an index past its end"));
    // The reader is bounded to this one entry.
    ByteReader in(directory, begin, begin + DIRECTORY_ENTRY_SIZE);
    const QByteArray nameBytes = in.bytes(MAX_NAME_BYTES, where + QStringLiteral(" name"));
    const quint16 nameLength = in.u16(where + QStringLiteral(" name length"));

    DirectoryEntry entry;
    entry.objectType = in.u8(where + QStringLiteral(" object type"));
    // Unallocated entries skip name decoding and keep an empty name, whatever their name bytes
    // hold.
    if (entry.objectType != UNKNOWN_OR_UNALLOCATED) {
        if (nameLength < 2 || nameLength > MAX_NAME_BYTES || nameLength % 2 != 0)
            fail(where + QStringLiteral(" name length"),
                 QStringLiteral("an even byte count from 2 to %1").arg(MAX_NAME_BYTES), QString::number(nameLength));
        // nameLength counts bytes, including the terminating NUL: 12 gives 5 characters, with the
        // NUL expected at byte 10.
        const int characters = nameLength / 2 - 1;
        for (int i = 0; i < characters; ++i)
            entry.name.append(QChar(qFromLittleEndian<quint16>(nameBytes.constData() + 2 * i)));
        if (qFromLittleEndian<quint16>(nameBytes.constData() + 2 * characters) != 0)
            fail(where + QStringLiteral(" name"), QStringLiteral("a NUL at byte %1").arg(2 * characters),
                 QStringLiteral("another character"));
    }
    entry.colour = in.u8(where + QStringLiteral(" colour"));
    entry.leftSibling = in.u32(where + QStringLiteral(" left sibling"));
    entry.rightSibling = in.u32(where + QStringLiteral(" right sibling"));
    entry.child = in.u32(where + QStringLiteral(" child"));
    entry.classId = readClassId(in, where + QStringLiteral(" class id"));
    entry.stateBits = in.u32(where + QStringLiteral(" state bits"));
    entry.creationTime = in.u64(where + QStringLiteral(" creation time"));
    entry.modifiedTime = in.u64(where + QStringLiteral(" modified time"));
    entry.startSector = in.u32(where + QStringLiteral(" starting sector"));
    // A version 3 file keeps only the low 32 bits; the high ones may hold anything.
    entry.streamSize = in.u32(where + QStringLiteral(" stream size"));
    return entry;
}

DirectoryEntry DirectoryEntry::unused()
{
    DirectoryEntry entry;
    // Sibling and child links are set to NOSTREAM; every other field keeps the struct's defaults.
    entry.leftSibling = entry.rightSibling = entry.child = NOSTREAM;
    return entry;
}

void DirectoryEntry::write(QByteArray &out) const
{
    ByteWriter w(out);
    QByteArray name16;
    ByteWriter n(name16);
    for (QChar c : name)
        n.u16(c.unicode());
    // Allocated entries get a NUL that nameLength counts. An unused entry with an empty name
    // writes length 0.
    if (objectType != UNKNOWN_OR_UNALLOCATED)
        n.u16(0);
    const quint16 nameLength = quint16(name16.size());
    // Pads the name field to its fixed width of MAX_NAME_BYTES.
    name16.resize(MAX_NAME_BYTES, '\0');
    w.bytes(name16);
    w.u16(nameLength);
    w.u8(objectType);
    w.u8(colour);
    w.u32(leftSibling);
    w.u32(rightSibling);
    w.u32(child);
    writeClassId(w, classId);
    w.u32(stateBits);
    w.u64(creationTime);
    w.u64(modifiedTime);
    w.u32(startSector);
    // The size is written as 64 bits, so for any size that fits in 32 bits the high half, which
    // read skips, is 0.
    w.u64(streamSize);
}

QString displayName(const QString &name)
{
    QString shown;
    for (QChar c : name) {
        // Control characters become a backslash followed by their decimal code, so U+0001 shows as
        // \1.
        if (c.unicode() < 0x20)
            shown += QStringLiteral("\\%1").arg(c.unicode());
        else
            shown += c;
    }
    return shown;
}

int compareEntryNames(const QString &a, const QString &b)
{
    // Length decides first, so "Zz" sorts before "Aaa". Names of equal length compare by
    // upper-cased code unit, which makes "abc" and "ABC" equal.
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char16_t x = a.at(i).toUpper().unicode();
        const char16_t y = b.at(i).toUpper().unicode();
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

} // namespace recordings
