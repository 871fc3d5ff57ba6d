/*
 * Reads and writes the 24-byte header in front of the compound file: a 16-bit length, the compound
 * file's 32-bit length, two 64-bit time stamps and a closing 16-bit zero. read checks the header
 * length, the closing zero, and that the stated length equals exactly the bytes behind the header.
 */
#include "storedobjectheader.h"

#include "bytereader.h"
#include "bytewriter.h"
#include "formatconstants.h"
#include "formaterror.h"

namespace recordings {

using namespace format::storedobject;

StoredObjectHeader StoredObjectHeader::read(const QByteArray &data)
{
    // Checked before reading so that short input gets one clear message, e.g. 10 bytes gives
    // "expected 24 bytes, found 10".
    if (data.size() < HEADER_LENGTH)
        fail(QStringLiteral("stored object header"), QStringLiteral("%1 bytes").arg(HEADER_LENGTH),
             QStringLiteral("%1").arg(data.size()));
    // The reader covers only the header, so no field here can read the compound file.
    ByteReader in(data, 0, HEADER_LENGTH);
    const quint16 length = in.u16(QStringLiteral("header length"));
    if (length != HEADER_LENGTH)
        fail(QStringLiteral("stored object header length"), QString::number(HEADER_LENGTH),
             QString::number(length));
    StoredObjectHeader header;
    header.compoundFileLength = in.u32(QStringLiteral("compound file length"));
    header.firstTimeStamp = in.u64(QStringLiteral("first time stamp"));
    header.secondTimeStamp = in.u64(QStringLiteral("second time stamp"));
    const quint16 zero = in.u16(QStringLiteral("stored object header end"));
    if (zero != 0)
        fail(QStringLiteral("stored object header end"), QStringLiteral("0"), QString::number(zero));
    const qsizetype following = data.size() - HEADER_LENGTH;
    // Equality is required, so both trailing bytes and a truncated file fail; e.g. 1,000 bytes of
    // data must state 976.
    if (header.compoundFileLength != following)
        fail(QStringLiteral("compound file length"),
             QStringLiteral("%1 (the bytes behind the header)").arg(following),
             QString::number(header.compoundFileLength));
    return header;
}

// Appends to out; the caller has to set compoundFileLength to match what follows.
void StoredObjectHeader::write(QByteArray &out) const
{
    ByteWriter w(out);
    w.u16(HEADER_LENGTH);
    w.u32(compoundFileLength);
    w.u64(firstTimeStamp);
    w.u64(secondTimeStamp);
    w.u16(0);
}

} // namespace recordings
