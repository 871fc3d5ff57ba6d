/*
 * Reads and writes the 512-byte header of a version 3 compound file. read takes the fields in
 * on-disk order through a ByteReader bounded to the header. It fails on any fixed value that
 * differs from what this format needs, and keeps only the fields CompoundFile::open uses to find
 * the FAT, directory, mini FAT and DIFAT. write emits the same layout, with the fixed values and
 * with zeros for the fields read skips.
 */
#include "compoundfileheader.h"

#include "bytereader.h"
#include "bytewriter.h"
#include "formatconstants.h"
#include "formaterror.h"

namespace recordings {

using namespace format::cfb;

namespace {

// digits sets the hex width of both values shown in the message.
void expect(quint64 found, quint64 expected, const char *field, int digits)
{
    if (found != expected)
        fail(QString::fromLatin1(field), hex(expected, digits), hex(found, digits));
}

// Reverses the bytes on a little-endian host. Both sides of the comparison pass through it, so
// only the hex shown changes, not the result.
quint64 byteSwapped(quint64 value)
{
    return qFromBigEndian(value);
}

} // namespace

CompoundFileHeader CompoundFileHeader::read(const QByteArray &file)
{
    if (file.size() < HEADER_SIZE)
        fail(QStringLiteral("compound file header"), QStringLiteral("%1 bytes").arg(HEADER_SIZE),
             QString::number(file.size()));
    ByteReader in(file, 0, HEADER_SIZE);
    // The signature reads best in the order of its bytes on disk.
    expect(byteSwapped(in.u64(QStringLiteral("signature"))), byteSwapped(HEADER_SIGNATURE),
           "compound file signature", 16);
    // The header class id, minor version and transaction signature are read past but neither kept
    // nor checked.
    in.skip(16, QStringLiteral("header class id"));
    in.u16(QStringLiteral("minor version"));
    const quint16 major = in.u16(QStringLiteral("major version"));
    if (major != MAJOR_VERSION_3)
        fail(QStringLiteral("compound file major version"), QString::number(MAJOR_VERSION_3),
             QString::number(major));
    expect(in.u16(QStringLiteral("byte order")), BYTE_ORDER_MARK, "compound file byte order", 4);
    const quint16 sectorShift = in.u16(QStringLiteral("sector shift"));
    if (sectorShift != SECTOR_SHIFT_V3)
        fail(QStringLiteral("compound file sector shift"),
             QStringLiteral("%1 (512-byte sectors)").arg(SECTOR_SHIFT_V3), QString::number(sectorShift));
    const quint16 miniShift = in.u16(QStringLiteral("mini sector shift"));
    if (miniShift != MINI_SECTOR_SHIFT)
        fail(QStringLiteral("compound file mini sector shift"),
             QStringLiteral("%1 (64-byte mini sectors)").arg(MINI_SECTOR_SHIFT), QString::number(miniShift));
    in.skip(6, QStringLiteral("reserved"));
    const quint32 directorySectors = in.u32(QStringLiteral("number of directory sectors"));
    // Must be 0 in version 3; open takes the directory's length from its FAT chain instead.
    if (directorySectors != 0)
        fail(QStringLiteral("compound file number of directory sectors"),
             QStringLiteral("0 in a version 3 file"), QString::number(directorySectors));

    CompoundFileHeader header;
    header.fatSectorCount = in.u32(QStringLiteral("number of FAT sectors"));
    header.firstDirectorySector = in.u32(QStringLiteral("first directory sector"));
    in.u32(QStringLiteral("transaction signature"));
    const quint32 cutoff = in.u32(QStringLiteral("mini stream cutoff"));
    if (cutoff != MINI_STREAM_CUTOFF)
        fail(QStringLiteral("compound file mini stream cutoff"), QString::number(MINI_STREAM_CUTOFF),
             QString::number(cutoff));
    header.firstMiniFatSector = in.u32(QStringLiteral("first mini FAT sector"));
    header.miniFatSectorCount = in.u32(QStringLiteral("number of mini FAT sectors"));
    header.firstDifatSector = in.u32(QStringLiteral("first DIFAT sector"));
    // difatSectorCount is kept, but open sizes the DIFAT from its chain and from fatSectorCount.
    header.difatSectorCount = in.u32(QStringLiteral("number of DIFAT sectors"));
    // Every slot is read, used or not; open takes only the first fatSectorCount of them.
    for (int i = 0; i < HEADER_DIFAT_ENTRIES; ++i)
        header.difat.append(in.u32(QStringLiteral("DIFAT")));
    return header;
}

void CompoundFileHeader::write(QByteArray &out) const
{
    ByteWriter w(out);
    w.u64(HEADER_SIGNATURE);
    w.zeros(16);
    w.u16(MINOR_VERSION);
    w.u16(MAJOR_VERSION_3);
    w.u16(BYTE_ORDER_MARK);
    w.u16(SECTOR_SHIFT_V3);
    w.u16(MINI_SECTOR_SHIFT);
    w.zeros(6);
    // The number of directory sectors is written as 0, as read requires.
    w.u32(0);
    w.u32(fatSectorCount);
    w.u32(firstDirectorySector);
    // The transaction signature is written as 0.
    w.u32(0);
    w.u32(MINI_STREAM_CUTOFF);
    w.u32(firstMiniFatSector);
    w.u32(miniFatSectorCount);
    w.u32(firstDifatSector);
    w.u32(difatSectorCount);
    // Slots past difat's size are filled with FREESECT, so all HEADER_DIFAT_ENTRIES slots are
    // written.
    for (int i = 0; i < HEADER_DIFAT_ENTRIES; ++i)
        w.u32(i < difat.size() ? difat.at(i) : FREESECT);
}

} // namespace recordings
