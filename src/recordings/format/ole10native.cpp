/*
 * Reads and writes the packager's native stream: a 32-bit length, then the kind, NUL-terminated
 * label and source path, two 16-bit values, a length-prefixed second path and a length-prefixed
 * file. read checks each length against the bytes still left before it slices. write builds the
 * body first so that its final size, padding included, can be put in front of it.
 */
#include "ole10native.h"

#include "bytereader.h"
#include "bytewriter.h"
#include "formatconstants.h"
#include "formaterror.h"

namespace recordings {

using namespace format::ole;

Ole10Native Ole10Native::read(const QByteArray &stream)
{
    const QString prefix = QStringLiteral("Ole10Native ");
    ByteReader head(stream);
    const quint32 rest = head.u32(prefix + QStringLiteral("size field"));
    // Comparing in 64 bits keeps a huge size field from wrapping; remaining() here is the stream's
    // size less the 4 bytes just read.
    if (rest > quint64(head.remaining()))
        fail(prefix + QStringLiteral("size field"),
             QStringLiteral("at most %1 (the stream's size less 4)").arg(head.remaining()), QString::number(rest));

    // The reader is limited to the declared body, so padding behind it is ignored and no later
    // field can read past rest.
    ByteReader in(stream, 4, 4 + qsizetype(rest));
    const quint16 kind = in.u16(prefix + QStringLiteral("kind"));
    if (kind != PACKAGE_KIND_EMBEDDED_FILE)
        fail(prefix + QStringLiteral("kind"), QStringLiteral("%1 (an embedded file)").arg(PACKAGE_KIND_EMBEDDED_FILE),
             QString::number(kind));
    Ole10Native native;
    native.label = in.nulTerminated(prefix + QStringLiteral("label"));
    native.sourcePath = in.nulTerminated(prefix + QStringLiteral("source path"));
    // Both values are read only to step over them; their contents are not checked.
    in.u16(prefix + QStringLiteral("first value behind the source path"));
    in.u16(prefix + QStringLiteral("second value behind the source path"));
    const quint32 pathLength = in.u32(prefix + QStringLiteral("second path length"));
    if (pathLength > quint64(in.remaining()))
        fail(prefix + QStringLiteral("second path length"),
             QStringLiteral("at most %1 (the bytes left in the stream)").arg(in.remaining()),
             QString::number(pathLength));
    // Only the first copy of the path is kept; the second is skipped whole.
    in.skip(qsizetype(pathLength), prefix + QStringLiteral("second path"));
    native.file = in.sizedBytes(prefix + QStringLiteral("file size"), prefix + QStringLiteral("file contents"));
    return native;
}

QByteArray Ole10Native::write() const
{
    QByteArray body;
    ByteWriter w(body);
    w.u16(PACKAGE_KIND_EMBEDDED_FILE);
    w.bytes(label);
    w.u8(0);
    w.bytes(sourcePath);
    w.u8(0);
    w.u16(PACKAGE_UNKNOWN1);
    w.u16(PACKAGE_UNKNOWN2);
    // The length counts the terminating NUL written behind the path.
    w.u32(quint32(sourcePath.size() + 1));
    w.bytes(sourcePath);
    w.u8(0);
    w.u32(quint32(file.size()));
    w.bytes(file);
    // Example: a 5,000-byte body gives (4096 − 904) % 4096 = 3,192 plus one spare block of 4,096,
    // so 7,288 zeros and a 12,288-byte body. A 4,096-byte body gets 0 + 4,096.
    const qsizetype leftover = (PACKAGE_BLOCK_SIZE - body.size() % PACKAGE_BLOCK_SIZE) % PACKAGE_BLOCK_SIZE
        + PACKAGE_SPARE_BLOCKS * PACKAGE_BLOCK_SIZE;
    w.zeros(leftover);

    QByteArray out;
    // The size field counts the body with its padding but not its own 4 bytes.
    ByteWriter(out).u32(quint32(body.size()));
    out.append(body);
    return out;
}

} // namespace recordings
