/*
 * Replays the records of a Windows metafile onto an RGB32 image. playMetafile checks the header,
 * then walks the records by their declared sizes and wraps each record's parameter bytes in
 * Parameters, whose reads throw BadRecord when they run past them. Player interprets each record,
 * keeping a device context with the window mapping, text settings and selected font, a stack of
 * saved contexts, and an object table sized by the header. Only text output and bitmap transfers
 * draw; the other handled records change state, and unhandled or unused kinds are counted as
 * skipped. A BadRecord ends playback with an error, and what was already drawn stays.
 */
#include "metafileplayer.h"

#include "devicebitmap.h"
#include "formatconstants.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QtEndian>

#include <cmath>
#include <optional>

namespace recordings {

using namespace format::wmf;

namespace {

// Each record starts with its size in 16-bit words as a 32-bit value, followed by a 16-bit
// function number.
constexpr qsizetype RECORD_HEADER_BYTES = 6;
constexpr qsizetype METAFILE_HEADER_BYTES = HEADER_SIZE_WORDS * 2;

// Caps the pixel size given to QFont, so a huge logical height under a large scale cannot ask for
// an absurd font.
constexpr int MAX_FONT_PIXELS = 1024;

// The pixel index at or below (floor) or above (ceil) a canvas coordinate,
// clipped to 0..limit before it becomes an int: a picture far larger than the
// canvas can place things beyond any int.
int floorPixel(qreal coordinate, int limit)
{
    // Written as !(coordinate > 0) so that NaN also lands here; converting NaN to int would be
    // undefined behaviour.
    if (!(coordinate > 0))
        return 0;
    return coordinate >= limit ? limit : int(std::floor(coordinate));
}

int ceilPixel(qreal coordinate, int limit)
{
    if (!(coordinate > 0))
        return 0;
    // For example, ceilPixel(3.2, 10) is 4, floorPixel(3.7, 10) is 3, and 1e12 gives 10 with
    // either function.
    return coordinate >= limit ? limit : int(std::ceil(coordinate));
}

struct BadRecord
{
    QString message;
};

// The parameters of one record; reading past them is a BadRecord.
class Parameters
{
public:
    // The view does not own its bytes, so it must not outlive the metafile data. The function
    // number is kept only to name the record in error messages.
    Parameters(QByteArrayView bytes, quint16 function) : m_bytes(bytes), m_function(function) {}

    quint16 u16() { return qFromLittleEndian<quint16>(take(2)); }
    qint16 i16() { return qint16(u16()); }
    quint32 u32() { return qFromLittleEndian<quint32>(take(4)); }
    quint8 u8() { return quint8(*take(1)); }
    // take checks the count first, so the returned view always lies inside the record.
    QByteArrayView bytes(qsizetype count) { return {take(count), count}; }
    QByteArrayView rest() { return bytes(m_bytes.size() - m_pos); }
    qsizetype remaining() const { return m_bytes.size() - m_pos; }

private:
    const char *take(qsizetype count)
    {
        // A negative count is refused as well, so a bad length computed by a caller cannot move
        // the position backwards.
        if (count < 0 || count > remaining())
            throw BadRecord{QStringLiteral("record 0x%1 holds %2 bytes of parameters, too few for its fields")
                                .arg(m_function, 4, 16, QLatin1Char('0')).arg(m_bytes.size())};
        const char *at = m_bytes.data() + m_pos;
        m_pos += count;
        return at;
    }

    QByteArrayView m_bytes;
    quint16 m_function;
    qsizetype m_pos = 0;
};

struct LogicalFont
{
    qint16 height = 0;
    qint16 weight = 0;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    QString face;
};

struct GraphicsObject
{
    std::optional<LogicalFont> font; // empty for objects this player does not use
};

struct DeviceContext
{
    // The origin and extent give the logical rectangle mapped onto the target. The extent starts
    // at 1 x 1, so toCanvas never divides by zero before a SETWINDOWEXT record arrives.
    QPointF windowOrigin{0, 0};
    QSizeF windowExtent{1, 1};
    quint16 textAlign = 0;
    QRgb textColour = qRgb(0, 0, 0);
    bool opaqueBackground = true;
    // -1 means no font is selected; otherwise the value is an index into the object table.
    int selectedFont = -1;
};

class Player
{
public:
    // The table holds one empty slot per object the header declares. Record indices refer to these
    // slots.
    Player(QImage &canvas, const QRectF &target, int objectCount)
        : m_canvas(canvas), m_target(target), m_objects(objectCount)
    {
    }

    // Returns false when the record was skipped.
    bool play(quint16 function, Parameters &p)
    {
        switch (function) {
        // Coordinate pairs are stored in reverse order, y before x.
        case META_SETWINDOWORG: {
            const qint16 y = p.i16();
            m_dc.windowOrigin = QPointF(p.i16(), y);
            return true;
        }
        case META_SETWINDOWEXT: {
            // Height comes before width. Zero is refused because toCanvas divides by the extent; a
            // negative value is allowed and mirrors the picture.
            const qint16 height = p.i16();
            const qint16 width = p.i16();
            if (width == 0 || height == 0)
                throw BadRecord{QStringLiteral("window extent %1 x %2").arg(width).arg(height)};
            m_dc.windowExtent = QSizeF(width, height);
            return true;
        }
        case META_SAVEDC:
            // A copy of the whole context is pushed; restoreDc brings one back and drops it and
            // everything saved after it.
            m_saved.append(m_dc);
            return true;
        case META_RESTOREDC:
            restoreDc(p.i16());
            return true;
        case META_SETBKMODE:
            // Any mode other than OPAQUE counts as transparent.
            m_dc.opaqueBackground = p.u16() == OPAQUE;
            return true;
        case META_SETTEXTALIGN:
            m_dc.textAlign = p.u16();
            return true;
        case META_SETTEXTCOLOR: {
            const quint32 colourRef = p.u32();
            // The colour is stored with red in the low byte, then green, then blue; the top byte
            // is ignored.
            m_dc.textColour = qRgb(colourRef & 0xFF, (colourRef >> 8) & 0xFF, (colourRef >> 16) & 0xFF);
            return true;
        }
        case META_CREATEFONTINDIRECT:
            createObject(GraphicsObject{readFont(p)});
            return true;
        // Objects this player does not use still take a slot in the object
        // table, so later indices stay right.
        case META_CREATEPALETTE:
        case META_CREATEPATTERNBRUSH:
        case META_DIBCREATEPATTERNBRUSH:
        case META_CREATEPENINDIRECT:
        case META_CREATEBRUSHINDIRECT:
        case META_CREATEREGION:
            createObject(GraphicsObject{});
            // Returning false counts these records as skipped even though they take up a slot.
            return false;
        case META_SELECTOBJECT: {
            const int index = objectIndex(p.u16());
            // objectIndex throws for an empty or out-of-range slot. Only a font changes the
            // selection; selecting a pen or brush leaves the current font in place.
            if (m_objects[index]->font)
                m_dc.selectedFont = index;
            return true;
        }
        case META_DELETEOBJECT: {
            const int index = objectIndex(p.u16());
            // The freed slot is the one the next created object will fill.
            m_objects[index].reset();
            if (m_dc.selectedFont == index)
                m_dc.selectedFont = -1;
            return true;
        }
        case META_TEXTOUT:
            textOut(p);
            return true;
        case META_DIBSTRETCHBLT:
            return dibStretchBlt(p);
        case META_ESCAPE: {
            // The escape data is stepped over. A byte count larger than the record throws
            // BadRecord.
            p.u16(); // escape function
            const quint16 byteCount = p.u16();
            p.bytes(byteCount);
            return true;
        }
        default:
            return false;
        }
    }

private:
    QPointF toCanvas(qreal x, qreal y) const
    {
        // Maps logical coordinates linearly onto the target. For example, with target (0, 0, 200,
        // 100), origin (0, 0) and extent 1000 x 500, the point (500, 250) maps to (100, 50).
        return {m_target.left() + (x - m_dc.windowOrigin.x()) * m_target.width() / m_dc.windowExtent.width(),
                m_target.top() + (y - m_dc.windowOrigin.y()) * m_target.height() / m_dc.windowExtent.height()};
    }

    void restoreDc(qint16 which)
    {
        // Negative: relative to the latest saved state; positive: the n-th saved one.
        const qsizetype keep = which < 0 ? m_saved.size() + which : which - 1;
        if (which == 0 || keep < 0 || keep >= m_saved.size())
            throw BadRecord{QStringLiteral("restoring saved state %1 of %2").arg(which).arg(m_saved.size())};
        m_dc = m_saved[keep];
        m_saved.resize(keep);
    }

    void createObject(GraphicsObject object)
    {
        // The lowest free slot is taken, so a slot freed by DELETEOBJECT is reused before any
        // later one.
        for (auto &slot : m_objects) {
            if (!slot) {
                slot = std::move(object);
                return;
            }
        }
        throw BadRecord{QStringLiteral("the object table of %1 entries is full").arg(m_objects.size())};
    }

    int objectIndex(quint16 index) const
    {
        // The index is unsigned, so only the upper bound needs checking.
        if (index >= m_objects.size() || !m_objects[index])
            throw BadRecord{QStringLiteral("object %1 does not exist").arg(index)};
        return index;
    }

    static LogicalFont readFont(Parameters &p)
    {
        LogicalFont font;
        font.height = p.i16();
        p.i16(); // width
        p.i16(); // escapement
        p.i16(); // orientation
        font.weight = p.i16();
        font.italic = p.u8() != 0;
        font.underline = p.u8() != 0;
        font.strikeOut = p.u8() != 0;
        p.bytes(5); // character set, precisions, quality, pitch and family
        // The face name may end early in the record; a NUL ends it in any case.
        const QByteArrayView face = p.bytes(qMin<qsizetype>(p.remaining(), LOGFONT_FACENAME_SIZE));
        const qsizetype nul = face.indexOf('\0');
        font.face = QString::fromLatin1(nul < 0 ? face : face.first(nul));
        return font;
    }

    QFont qtFont() const
    {
        QFont font;
        // A saved state may name a font deleted since; GDI then draws with its default font.
        if (m_dc.selectedFont < 0 || !m_objects[m_dc.selectedFont] || !m_objects[m_dc.selectedFont]->font)
            return font;
        const LogicalFont &logical = *m_objects[m_dc.selectedFont]->font;
        if (!logical.face.isEmpty())
            font.setFamily(logical.face);
        font.setStyleHint(QFont::SansSerif);
        // The logical height is converted by the vertical mapping. For example, an extent height
        // of 500 drawn onto 100 pixels gives a scale of 0.2, so a height of -60 becomes 12 pixels.
        const qreal scale = qAbs(m_target.height() / m_dc.windowExtent.height());
        // As a qreal, so that -32768 has a magnitude, and bounded before it becomes an int.
        const qreal pixels = logical.height == 0 ? 12 : qAbs(qreal(logical.height)) * scale;
        font.setPixelSize(qRound(qBound<qreal>(1, pixels, MAX_FONT_PIXELS)));
        // A weight of 0 keeps the default weight; other values are clamped to QFont's 100 to 900
        // range.
        if (logical.weight > 0)
            font.setWeight(QFont::Weight(qBound(100, int(logical.weight), 900)));
        font.setItalic(logical.italic);
        font.setUnderline(logical.underline);
        font.setStrikeOut(logical.strikeOut);
        return font;
    }

    void textOut(Parameters &p)
    {
        // The length is in bytes. The string is padded to an even length, and the pad byte is read
        // off below.
        const qint16 length = p.i16();
        if (length < 0)
            throw BadRecord{QStringLiteral("text of length %1").arg(length)};
        // Each byte is taken as one Latin-1 character.
        const QString text = QString::fromLatin1(p.bytes(length));
        if (length % 2)
            p.u8();
        const qint16 y = p.i16();
        const qint16 x = p.i16();

        QPainter painter(&m_canvas);
        const QFont font = qtFont();
        painter.setFont(font);
        const QFontMetricsF metrics(font, &m_canvas);
        const qreal width = metrics.horizontalAdvance(text);
        QPointF at = toCanvas(x, y);
        // TA_CENTER shares a bit with TA_RIGHT, so it has to be tested as a whole first;
        // TA_BASELINE and TA_BOTTOM below relate the same way.
        if ((m_dc.textAlign & TA_CENTER) == TA_CENTER)
            at.rx() -= width / 2;
        else if (m_dc.textAlign & TA_RIGHT)
            at.rx() -= width;
        // With no vertical flag set, the given y is the top of the text.
        qreal top = at.y();
        if ((m_dc.textAlign & TA_BASELINE) == TA_BASELINE)
            top -= metrics.ascent();
        else if (m_dc.textAlign & TA_BOTTOM)
            top -= metrics.height();
        if (!QRectF(at.x(), top, width, metrics.height()).intersects(QRectF(m_canvas.rect())))
            return; // none of it would show, and the painter takes no coordinates that far out
        if (m_dc.opaqueBackground)
            painter.fillRect(QRectF(at.x(), top, width, metrics.height()), Qt::white);
        painter.setPen(QColor(m_dc.textColour));
        painter.drawText(QPointF(at.x(), top + metrics.ascent()), text);
    }

    bool dibStretchBlt(Parameters &p)
    {
        // The fields come in reverse order: the source's height, width, y and x, then the same
        // four for the destination.
        const quint32 rasterOperation = p.u32();
        const qint16 sourceHeight = p.i16();
        const qint16 sourceWidth = p.i16();
        const qint16 ySource = p.i16();
        const qint16 xSource = p.i16();
        const qint16 destinationHeight = p.i16();
        const qint16 destinationWidth = p.i16();
        const qint16 yDestination = p.i16();
        const qint16 xDestination = p.i16();
        if (p.remaining() <= 2)
            return false; // the form without a bitmap fills with a brush, which this player leaves out

        const DeviceBitmap bitmap = DeviceBitmap::read(p.rest());
        // Damaged bitmap data ends the whole playback, while an unsupported form only skips this
        // record.
        if (bitmap.outcome == DeviceBitmap::Outcome::Damaged)
            throw BadRecord{bitmap.problem};
        if (bitmap.outcome == DeviceBitmap::Outcome::Unsupported)
            return false;
        // Any other raster operation skips the record without drawing.
        if (rasterOperation != SRCCOPY && rasterOperation != SRCAND && rasterOperation != SRCINVERT
            && rasterOperation != SRCPAINT)
            return false;

        const QPointF corner = toCanvas(xDestination, yDestination);
        // The opposite corner may lie left of or above the first corner when a size or the mapping
        // is negative. The spans then stay signed, and the sampling below mirrors the bitmap.
        const QPointF opposite = toCanvas(xDestination + destinationWidth, yDestination + destinationHeight);
        const qreal spanX = opposite.x() - corner.x();
        const qreal spanY = opposite.y() - corner.y();
        // A zero span covers no pixel, so the record counts as played.
        if (spanX == 0 || spanY == 0)
            return true;
        // Only pixels whose centres lie in the destination, and on the canvas, are touched.
        const int left = floorPixel(qMin(corner.x(), opposite.x()), m_canvas.width());
        const int right = ceilPixel(qMax(corner.x(), opposite.x()), m_canvas.width());
        const int top = floorPixel(qMin(corner.y(), opposite.y()), m_canvas.height());
        const int bottom = ceilPixel(qMax(corner.y(), opposite.y()), m_canvas.height());
        const QImage &source = bitmap.image;
        for (int y = top; y < bottom; ++y) {
            // v runs from 0 at the corner to 1 at the opposite edge, whichever way the span
            // points. For example, with corner y at 10 and a span of 20, row 14 has v = 0.225;
            // with a source height of 40 that reads source row ySource + 9.
            const qreal v = (y + 0.5 - corner.y()) / spanY;
            // The range is half-open, so a pixel centre lying exactly on the far edge is left
            // untouched.
            if (v < 0 || v >= 1)
                continue;
            const int sy = ySource + int(std::floor(v * sourceHeight));
            // Parts of the source rectangle that fall outside the bitmap leave their canvas pixels
            // as they were.
            if (sy < 0 || sy >= source.height())
                continue;
            const auto *sourceLine = reinterpret_cast<const QRgb *>(source.constScanLine(sy));
            auto *line = reinterpret_cast<QRgb *>(m_canvas.scanLine(y));
            for (int x = left; x < right; ++x) {
                const qreal u = (x + 0.5 - corner.x()) / spanX;
                if (u < 0 || u >= 1)
                    continue;
                const int sx = xSource + int(std::floor(u * sourceWidth));
                if (sx < 0 || sx >= source.width())
                    continue;
                line[x] = combine(rasterOperation, line[x], sourceLine[sx]);
            }
        }
        return true;
    }

    static QRgb combine(quint32 rasterOperation, QRgb destination, QRgb source)
    {
        QRgb rgb = source;
        switch (rasterOperation) {
        case SRCAND:
            rgb = destination & source;
            break;
        case SRCINVERT:
            rgb = destination ^ source;
            break;
        case SRCPAINT:
            rgb = destination | source;
            break;
        }
        // Alpha is forced to opaque. Without this, SRCINVERT would turn two 0xFF alpha bytes into
        // 0.
        return 0xFF000000u | (rgb & 0x00FFFFFFu);
    }

    QImage &m_canvas;
    QRectF m_target;
    DeviceContext m_dc;
    QList<DeviceContext> m_saved;
    QList<std::optional<GraphicsObject>> m_objects;
};

} // namespace

MetafilePlayback playMetafile(QByteArrayView metafile, QImage &canvas, const QRectF &target)
{
    MetafilePlayback playback;
    // Pixels are written as QRgb through scanLine, which needs this 32-bit format.
    if (canvas.format() != QImage::Format_RGB32)
        canvas.convertTo(QImage::Format_RGB32);
    if (metafile.size() < METAFILE_HEADER_BYTES) {
        playback.error = QStringLiteral("the metafile holds %1 bytes, less than its header").arg(metafile.size());
        return playback;
    }
    const auto word = [&metafile](qsizetype at) { return qFromLittleEndian<quint16>(metafile.data() + at); };
    const quint16 type = word(0);
    const quint16 headerWords = word(2);
    const quint16 version = word(4);
    // The size is given in words. Doubling it in 64 bits cannot overflow.
    const quint64 declaredBytes = quint64(qFromLittleEndian<quint32>(metafile.data() + 6)) * 2;
    const quint16 objectCount = word(10);
    if (type != MEMORYMETAFILE && type != DISKMETAFILE) {
        playback.error = QStringLiteral("metafile type %1, expected 1 or 2").arg(type);
        return playback;
    }
    if (headerWords != HEADER_SIZE_WORDS) {
        playback.error = QStringLiteral("metafile header of %1 words, expected 9").arg(headerWords);
        return playback;
    }
    if (version != METAVERSION100 && version != METAVERSION300) {
        playback.error = QStringLiteral("metafile version 0x%1").arg(version, 4, 16, QLatin1Char('0'));
        return playback;
    }
    // Playing stops at the declared size, not at the end of the data; any bytes beyond it are
    // ignored.
    if (declaredBytes < quint64(METAFILE_HEADER_BYTES) || declaredBytes > quint64(metafile.size())) {
        playback.error = QStringLiteral("the metafile gives its size as %1 bytes, %2 are at hand")
                             .arg(declaredBytes).arg(metafile.size());
        return playback;
    }

    Player player(canvas, target, objectCount);
    const qsizetype end = qsizetype(declaredBytes);
    qsizetype at = METAFILE_HEADER_BYTES;
    // Only a full record header is read; a shorter tail ends the loop and counts as a missing end
    // record.
    while (at + RECORD_HEADER_BYTES <= end) {
        const quint64 recordBytes = quint64(qFromLittleEndian<quint32>(metafile.data() + at)) * 2;
        const quint16 function = word(at + 4);
        // With the size bounded like this, the slice below always lies inside the declared end.
        if (recordBytes < quint64(RECORD_HEADER_BYTES) || recordBytes > quint64(end - at)) {
            playback.error = QStringLiteral("record 0x%1 at byte %2 gives its size as %3 bytes, %4 are left")
                                 .arg(function, 4, 16, QLatin1Char('0')).arg(at).arg(recordBytes).arg(end - at);
            return playback;
        }
        // The end record is the only way playback finishes without an error.
        if (function == META_EOF)
            return playback;
        Parameters parameters(metafile.sliced(at + RECORD_HEADER_BYTES, qsizetype(recordBytes) - RECORD_HEADER_BYTES),
                              function);
        try {
            if (!player.play(function, parameters))
                ++playback.skippedRecords;
        } catch (const BadRecord &bad) {
            playback.error = QStringLiteral("record 0x%1 at byte %2: %3")
                                 .arg(function, 4, 16, QLatin1Char('0')).arg(at).arg(bad.message);
            return playback;
        }
        at += qsizetype(recordBytes);
    }
    // The records ran out without an end record. Everything drawn so far stays, but the playback
    // still reports an error.
    playback.error = QStringLiteral("the metafile ends without its end record");
    return playback;
}

QSizeF pixelsFromHimetric(QSize extent)
{
    // For example, 2540 HIMETRIC units are one inch, which is 1440 twips and so 96 pixels.
    constexpr qreal pixelsPerHimetric = 1440.0 / 2540.0 / 15.0;
    return QSizeF(extent) * pixelsPerHimetric;
}

} // namespace recordings
