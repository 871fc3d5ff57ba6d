/*
 * Builds the package picture as an in-memory Windows metafile in which each record is a 32-bit
 * size in words, a function number and its parameters. The icon is drawn twice with DIBSTRETCHBLT:
 * a 1-bit mask ANDed onto the background, then a 24-bit colour image XORed over it. The centred
 * label follows, drawn in a font the metafile creates and deletes itself. writePackageMetafile
 * measures every other record and puts an escape comment between the opening and the drawing
 * records, sized so the whole metafile comes to exactly SIZE bytes.
 */
#include "packagemetafile.h"

#include "bitmapinfoheader.h"
#include "bytewriter.h"
#include "formatconstants.h"

#include <QList>

#include <stdexcept>

namespace recordings {

using namespace format::wmf;

namespace {

// 4 bytes of size and 2 of function number.
constexpr int RECORD_HEADER_BYTES = 6;
// The metafile header: nine 16-bit words, as HEADER_SIZE_WORDS states.
constexpr int HEADER_BYTES = 18;

QByteArray record(quint16 function, const QByteArray &parameters)
{
    QByteArray out;
    ByteWriter w(out);
    // The size counts the record header as well, e.g. 4 bytes of parameters give (6 + 4) / 2 = 5
    // words; the parameters must have an even length, which is why textOut pads the label.
    w.u32(quint32((RECORD_HEADER_BYTES + parameters.size()) / 2));
    w.u16(function);
    w.bytes(parameters);
    return out;
}

// Each argument is written as one signed 16-bit word in the order given, so
// wordRecord(META_SAVEDC) is a bare 6-byte record and META_SETWINDOWORG with two words is 10
// bytes.
template<typename... Words>
QByteArray wordRecord(quint16 function, Words... words)
{
    QByteArray parameters;
    ByteWriter w(parameters);
    (w.i16(qint16(words)), ...);
    return record(function, parameters);
}

QByteArray maskBitmap(const FileIcon &icon)
{
    // One bit per pixel, so SIZE / 8 bytes per row.
    constexpr int stride = FileIcon::SIZE / 8;
    QByteArray dib;
    ByteWriter w(dib);
    writeBitmapInfoHeader(w, FileIcon::SIZE, FileIcon::SIZE, 1, stride * FileIcon::SIZE, 2);
    w.u32(0x000000); // index 0: black, where the icon is opaque
    w.u32(0xFFFFFF); // index 1: white, keeps what lies beneath
    // A DIB stores its rows bottom-up, so the last row of the icon is written first.
    for (int y = FileIcon::SIZE - 1; y >= 0; --y) {
        for (int byte = 0; byte < stride; ++byte) {
            quint8 bits = 0;
            for (int bit = 0; bit < 8; ++bit)
                if (icon.isTransparent(byte * 8 + bit, y))
                    bits |= quint8(0x80 >> bit);
            w.u8(bits);
        }
    }
    return dib;
}

QByteArray colourBitmap(const FileIcon &icon)
{
    constexpr int stride = FileIcon::SIZE * 3;
    QByteArray dib;
    ByteWriter w(dib);
    writeBitmapInfoHeader(w, FileIcon::SIZE, FileIcon::SIZE, 24, stride * FileIcon::SIZE, 0);
    for (int y = FileIcon::SIZE - 1; y >= 0; --y) {
        for (int x = 0; x < FileIcon::SIZE; ++x) {
            // Transparent pixels are black so that the XOR pass leaves the background the mask
            // kept; opaque pixels were cleared to black by the mask, so XOR puts their colour
            // there.
            const quint32 rgb = icon.isTransparent(x, y) ? 0 : icon.colour(x, y);
            // Bytes go out low to high, so a colour packed as 0xRRGGBB lands in the blue, green,
            // red order of a 24-bit DIB.
            w.u8(quint8(rgb));
            w.u8(quint8(rgb >> 8));
            w.u8(quint8(rgb >> 16));
        }
    }
    return dib;
}

QByteArray dibStretchBlt(quint32 rasterOperation, const QByteArray &dib)
{
    QByteArray parameters;
    ByteWriter w(parameters);
    w.u32(rasterOperation);
    // The record lists y before x and height before width; the two zeros are the source origin.
    w.i16(FileIcon::SIZE); // source height
    w.i16(FileIcon::SIZE); // source width
    w.i16(0);
    w.i16(0);
    w.i16(FileIcon::SIZE); // destination height
    w.i16(FileIcon::SIZE); // destination width
    w.i16(qint16(packagemetafile::ICON_POSITION.y()));
    w.i16(qint16(packagemetafile::ICON_POSITION.x()));
    w.bytes(dib);
    return record(META_DIBSTRETCHBLT, parameters);
}

QByteArray createFontIndirect()
{
    QByteArray parameters;
    ByteWriter w(parameters);
    // A height of 8 goes out as −8.
    w.i16(qint16(-packagemetafile::LABEL_FONT_HEIGHT)); // negative: the character height
    w.i16(0);
    w.i16(0);
    w.i16(0);
    w.i16(FW_NORMAL);
    w.u8(0);
    w.u8(0);
    w.u8(0);
    w.u8(ANSI_CHARSET);
    w.u8(0);
    w.u8(0);
    w.u8(0);
    w.u8(0);
    QByteArray face(packagemetafile::LABEL_FONT);
    // The face name is padded with NULs to the fixed 32-byte field; a longer name would be cut to
    // 32 bytes.
    face.resize(LOGFONT_FACENAME_SIZE, '\0');
    w.bytes(face);
    return record(META_CREATEFONTINDIRECT, parameters);
}

QByteArray textOut(QByteArrayView label)
{
    QByteArray parameters;
    ByteWriter w(parameters);
    // Length, the characters padded to an even count, then the position, y before x.
    w.i16(qint16(label.size()));
    w.bytes(label);
    if (label.size() % 2)
        w.u8(0);
    w.i16(qint16(packagemetafile::LABEL_POSITION.y()));
    w.i16(qint16(packagemetafile::LABEL_POSITION.x()));
    return record(META_TEXTOUT, parameters);
}

QByteArray setTextColour()
{
    QByteArray parameters;
    ByteWriter(parameters).u32(packagemetafile::LABEL_COLOUR);
    return record(META_SETTEXTCOLOR, parameters);
}

// A comment for metafile readers that draws nothing: the label, then zeros
// up to the given record size.
QByteArray labelComment(QByteArrayView label, qsizetype recordBytes)
{
    // The 6-byte record header and the escape's 16-bit function and byte count come off the record
    // size, e.g. a 200-byte record leaves 190 bytes of data.
    const qsizetype dataBytes = recordBytes - RECORD_HEADER_BYTES - 4;
    // The data must hold the label and keep the record a whole number of words; otherwise the
    // fixed SIZE cannot be met.
    if (dataBytes < label.size() || dataBytes % 2)
        throw std::length_error("package metafile: no room for its comment record");
    QByteArray parameters;
    ByteWriter w(parameters);
    w.u16(MFCOMMENT);
    w.u16(quint16(dataBytes));
    w.bytes(label);
    w.zeros(dataBytes - label.size());
    return record(META_ESCAPE, parameters);
}

} // namespace

QByteArray writePackageMetafile(const FileIcon &icon, QByteArrayView label)
{
    using namespace packagemetafile;
    constexpr quint16 fontIndex = 0;
    // Font index 0 is the one the font takes, as the only object ever created.
    const QList<QByteArray> opening{
        wordRecord(META_SETWINDOWORG, 0, 0),
        wordRecord(META_SETWINDOWEXT, WINDOW_EXTENT.height(), WINDOW_EXTENT.width()),
    };
    // The device context is saved around the text settings and restored before
    // the font is deleted, so the font is no longer selected then.
    const QList<QByteArray> drawing{
        dibStretchBlt(SRCAND, maskBitmap(icon)),
        dibStretchBlt(SRCINVERT, colourBitmap(icon)),
        wordRecord(META_SAVEDC),
        wordRecord(META_SETBKMODE, TRANSPARENT),
        wordRecord(META_SETTEXTALIGN, TA_CENTER | TA_TOP),
        createFontIndirect(),
        wordRecord(META_SELECTOBJECT, fontIndex),
        setTextColour(),
        textOut(label),
        wordRecord(META_RESTOREDC, -1),
        wordRecord(META_DELETEOBJECT, fontIndex),
        wordRecord(META_EOF),
    };
    // The comment gets whatever header and records leave of SIZE, so header, opening, comment and
    // drawing add up to exactly SIZE.
    qsizetype used = HEADER_BYTES;
    for (const QByteArray &r : opening + drawing)
        used += r.size();
    QList<QByteArray> records = opening;
    records.append(labelComment(label, SIZE - used));
    records.append(drawing);

    // The header records the largest record, in words, as the reader's buffer size.
    quint32 maxRecordWords = 0;
    for (const QByteArray &r : std::as_const(records))
        maxRecordWords = qMax(maxRecordWords, quint32(r.size() / 2));

    QByteArray out;
    ByteWriter w(out);
    w.u16(MEMORYMETAFILE);
    w.u16(HEADER_SIZE_WORDS);
    w.u16(METAVERSION300);
    // The whole metafile in words: 3628 bytes give 1,814.
    w.u32(quint32(SIZE / 2));
    w.u16(1); // objects: the font
    w.u32(maxRecordWords);
    // No parameter words follow the header.
    w.u16(0);
    for (const QByteArray &r : std::as_const(records))
        out.append(r);
    return out;
}

} // namespace recordings
