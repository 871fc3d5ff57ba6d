/*
 * Reads and writes the presentation stream that carries the package picture: a clipboard-format
 * header naming a metafile picture, a target-device block, four 32-bit view fields, the extent,
 * then the length-prefixed metafile. read accepts only a standard metafile-picture format, steps
 * over the target device and view fields unchecked, and slices the metafile out. write emits the
 * fixed values for no target device and ends with 18 reserved zero bytes that read never looks at.
 */
#include "presentationstream.h"

#include "bytereader.h"
#include "bytewriter.h"
#include "formatconstants.h"
#include "formaterror.h"

namespace recordings {

using namespace format::ole;

PresentationStream PresentationStream::read(const QByteArray &stream)
{
    ByteReader in(stream);
    const QString prefix = QStringLiteral("OlePres000 ");
    const quint32 marker = in.u32(prefix + QStringLiteral("clipboard format marker"));
    // Either marker is accepted, though the message names only the first.
    if (marker != STANDARD_FORMAT_MARKER && marker != STANDARD_FORMAT_MARKER_MAC)
        fail(prefix + QStringLiteral("clipboard format marker"),
             QStringLiteral("%1 (a standard clipboard format)").arg(hex(STANDARD_FORMAT_MARKER)), hex(marker));
    const quint32 clipboardFormat = in.u32(prefix + QStringLiteral("clipboard format"));
    if (clipboardFormat != CF_METAFILEPICT)
        fail(prefix + QStringLiteral("clipboard format"), QStringLiteral("%1 (metafile picture)").arg(CF_METAFILEPICT),
             QString::number(clipboardFormat));
    const quint32 targetDeviceSize = in.u32(prefix + QStringLiteral("target device size"));
    // The size counts its own 4 bytes, so 4 means an empty target device; the check keeps the
    // subtraction below from wrapping.
    if (targetDeviceSize < NO_TARGET_DEVICE_SIZE)
        fail(prefix + QStringLiteral("target device size"), QStringLiteral("at least %1").arg(NO_TARGET_DEVICE_SIZE),
             QString::number(targetDeviceSize));
    in.skip(qsizetype(targetDeviceSize - NO_TARGET_DEVICE_SIZE), prefix + QStringLiteral("target device"));
    in.u32(prefix + QStringLiteral("aspect"));
    in.u32(prefix + QStringLiteral("lindex"));
    in.u32(prefix + QStringLiteral("advise flags"));
    in.u32(prefix + QStringLiteral("reserved"));
    PresentationStream presentation;
    // The extent is kept as stored, negative values included.
    const qint32 width = in.i32(prefix + QStringLiteral("width"));
    const qint32 height = in.i32(prefix + QStringLiteral("height"));
    presentation.extentHimetric = QSize(width, height);
    presentation.metafile = in.sizedBytes(prefix + QStringLiteral("size"), prefix + QStringLiteral("metafile"));
    return presentation;
}

QByteArray PresentationStream::write() const
{
    QByteArray out;
    ByteWriter w(out);
    w.u32(STANDARD_FORMAT_MARKER);
    w.u32(CF_METAFILEPICT);
    w.u32(NO_TARGET_DEVICE_SIZE);
    w.u32(DVASPECT_CONTENT);
    w.u32(LINDEX_WHOLE);
    w.u32(ADVF_PRIMEFIRST);
    w.u32(0);
    w.i32(extentHimetric.width());
    w.i32(extentHimetric.height());
    w.u32(quint32(metafile.size()));
    w.bytes(metafile);
    // read stops at the metafile, so these trailing zeros are never checked.
    w.zeros(PRESENTATION_RESERVED2_SIZE);
    return out;
}

} // namespace recordings
