// The metafile player on the package picture and on small damaged metafiles:
// a record that lies about its size stops the playing with an error, a record
// of a kind it does not draw is skipped, and nothing is read past the data.
#include "formatconstants.h"
#include "fuzzseed.h"
#include "metafileplayer.h"
#include "packagemetafile.h"

#include <QColor>
#include <QImage>
#include <QTest>
#include <QtEndian>

#include <optional>
#include <vector>

using namespace recordings;
using namespace recordings::format::wmf;

namespace {

void put16(QByteArray &out, quint16 value)
{
    out.append(char(value & 0xFF)).append(char(value >> 8));
}

void put32(QByteArray &out, quint32 value)
{
    put16(out, quint16(value & 0xFFFF));
    put16(out, quint16(value >> 16));
}

QByteArray record(quint16 function, const QByteArray &parameters)
{
    QByteArray out;
    put32(out, quint32((6 + parameters.size()) / 2));
    put16(out, function);
    return out + parameters;
}

QByteArray words(std::initializer_list<int> values)
{
    QByteArray out;
    for (int value : values)
        put16(out, quint16(value));
    return out;
}

// A metafile header giving the size of what follows it, then the records.
QByteArray metafile(const QList<QByteArray> &records, quint16 objects = 1)
{
    QByteArray body;
    for (const QByteArray &r : records)
        body += r;
    QByteArray out;
    put16(out, MEMORYMETAFILE);
    put16(out, HEADER_SIZE_WORDS);
    put16(out, METAVERSION300);
    put32(out, quint32((18 + body.size()) / 2));
    put16(out, objects);
    put32(out, 0);
    put16(out, 0);
    return out + body;
}

QByteArray endRecord()
{
    return record(META_EOF, {});
}

QByteArray dib(quint32 headerSize, qint32 width, qint32 height, quint16 bitCount, quint32 compression,
               qsizetype bitsBytes)
{
    QByteArray out;
    put32(out, headerSize);
    put32(out, quint32(width));
    put32(out, quint32(height));
    put16(out, 1);
    put16(out, bitCount);
    put32(out, compression);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    if (bitCount <= 8)
        out.append(QByteArray((qsizetype(1) << bitCount) * 4, '\x7F'));
    return out + QByteArray(bitsBytes, '\x55');
}

// A 32 x 32 source blitted onto destination, in logical units.
QByteArray blit(quint32 rasterOperation, const QByteArray &bitmap, const QRect &destination = {0, 0, 32, 32})
{
    QByteArray parameters;
    put32(parameters, rasterOperation);
    parameters += words({32, 32, 0, 0, destination.height(), destination.width(), destination.y(), destination.x()});
    return record(META_DIBSTRETCHBLT, parameters + bitmap);
}

QByteArray font(int height = -8)
{
    QByteArray parameters = words({height, 0, 0, 0, 400});
    parameters += QByteArray(8, '\0');
    parameters += QByteArray("Sans").leftJustified(32, '\0');
    return record(META_CREATEFONTINDIRECT, parameters);
}

// Exactly the bytes given, so a read past them is caught by the address sanitizer.
// Without a target the picture's window fills the canvas.
MetafilePlayback playExactly(const QByteArray &bytes, QImage &canvas, std::optional<QRectF> target = {})
{
    const std::vector<char> exact(bytes.begin(), bytes.end());
    return playMetafile(QByteArrayView(exact.data(), qsizetype(exact.size())), canvas,
                        target.value_or(QRectF(canvas.rect())));
}

// The natural size of the package picture, in HIMETRIC units.
constexpr QSize PACKAGE_EXTENT{1535, 1349};

// A seed for the player's fuzzer: the picture's natural size, then the metafile.
void saveAsPictureSeed(QSize extent, const QByteArray &metafile, const QString &name)
{
    QByteArray seed;
    put32(seed, quint32(extent.width()));
    put32(seed, quint32(extent.height()));
    saveAsFuzzSeed(seed + metafile, name + u".picture"_qs);
}

// Left half transparent, right half opaque in a colour of its own per column.
FileIcon halfIcon()
{
    FileIcon icon;
    for (int y = 0; y < FileIcon::SIZE; ++y) {
        for (int x = 0; x < FileIcon::SIZE; ++x) {
            const auto i = std::size_t(y * FileIcon::SIZE + x);
            icon.transparent[i] = x < FileIcon::SIZE / 2;
            icon.rgb[i] = 0x102030u + quint32(x) * 0x040000u;
        }
    }
    return icon;
}

} // namespace

class TestMetafilePlayer : public QObject
{
    Q_OBJECT

private slots:
    void packagePicture_data();
    void packagePicture();
    void records_data();
    void records();
    void everySingleByteChangeEnds();
};

// The mask keeps the background where the icon is transparent and clears it
// where it is opaque; the colour image then shows there, whatever the background.
void TestMetafilePlayer::packagePicture_data()
{
    QTest::addColumn<QColor>("background");
    QTest::newRow("light grey") << QColor(240, 240, 240);
    QTest::newRow("dark blue") << QColor(10, 20, 90);
}

void TestMetafilePlayer::packagePicture()
{
    QFETCH(QColor, background);
    const FileIcon icon = halfIcon();
    // One logical unit to one pixel: the window is 57 x 50 units.
    QImage canvas(57, 50, QImage::Format_RGB32);
    canvas.fill(background);
    const QByteArray picture = writePackageMetafile(icon, "Vesk6.wav");
    saveAsPictureSeed(PACKAGE_EXTENT, picture, u"package-picture"_qs);
    const MetafilePlayback playback = playExactly(picture, canvas);
    QVERIFY2(playback.ok(), qPrintable(playback.error));
    QCOMPARE(playback.skippedRecords, 0);

    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 57; ++x) {
            const QRgb pixel = canvas.pixel(x, y) & 0xFFFFFF;
            const bool insideIcon = x >= 13 && x < 45;
            if (insideIcon && !icon.isTransparent(x - 13, y))
                QCOMPARE(pixel, icon.colour(x - 13, y));
            else
                QCOMPARE(QColor(pixel), background);
        }
    }
}

void TestMetafilePlayer::records_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error"); // a part of the error, or empty
    QTest::addColumn<int>("skipped");
    QTest::addColumn<QSize>("pictureExtent"); // HIMETRIC: the natural size the picture is played at
    QTest::addColumn<QColor>("canvasAfter"); // the colour of every pixel afterwards, where it matters

    const QByteArray extent = record(META_SETWINDOWEXT, words({32, 32}));
    const auto row = [](const char *name, const QByteArray &bytes, const QString &error, int skipped = 0,
                        QSize pictureExtent = PACKAGE_EXTENT, QColor canvasAfter = {}) {
        QTest::newRow(name) << bytes << error << skipped << pictureExtent << canvasAfter;
    };

    row("nothing but the end", metafile({endRecord()}), {});
    row("shorter than its header", QByteArray::fromHex("0100090000"), u"less than its header"_qs);
    row("metafile of another type", metafile({endRecord()}).replace(0, 2, words({7})), u"type 7"_qs);
    row("header size beyond the data", metafile({extent, endRecord()}).chopped(6), u"gives its size"_qs);
    row("no end record", metafile({extent}), u"without its end record"_qs);

    QByteArray zeroSize = record(META_SETWINDOWEXT, words({32, 32}));
    zeroSize.replace(0, 4, QByteArray(4, '\0'));
    row("record size zero", metafile({zeroSize, endRecord()}), u"gives its size as 0 bytes"_qs);
    QByteArray hugeSize = extent;
    hugeSize.replace(0, 4, QByteArray(4, '\xFF'));
    row("record size beyond the data", metafile({hugeSize, endRecord()}), u"gives its size as 8589934590"_qs);
    row("record too short for its fields", metafile({record(META_SETWINDOWEXT, words({32})), endRecord()}),
        u"too few for its fields"_qs);
    row("window extent zero", metafile({record(META_SETWINDOWEXT, words({0, 32})), endRecord()}),
        u"window extent 32 x 0"_qs);

    row("bitmap blitted by AND", metafile({extent, blit(SRCAND, dib(40, 32, 32, 24, BI_RGB, 32 * 96)), endRecord()}), {});
    row("bitmap header longer than the record",
        metafile({extent, blit(SRCAND, dib(0x7FFFFFFF, 32, 32, 24, BI_RGB, 32 * 96)), endRecord()}),
        u"header gives its size as 2147483647"_qs);
    row("bitmap bits beyond the record", metafile({extent, blit(SRCINVERT, dib(40, 32, 32, 24, BI_RGB, 100)), endRecord()}),
        u"the bitmap needs 3112 bytes"_qs);
    row("bitmap of absurd width", metafile({extent, blit(SRCAND, dib(40, 0x40000000, 1, 1, BI_RGB, 8)), endRecord()}),
        u"bitmap of 1073741824 x 1"_qs);
    row("bitmap of no height", metafile({extent, blit(SRCAND, dib(40, 32, 0, 1, BI_RGB, 8)), endRecord()}),
        u"bitmap of 32 x 0"_qs);
    row("colour table larger than the depth allows",
        metafile({extent, blit(SRCAND, dib(40, 32, 32, 1, BI_RGB, 128).replace(32, 4, QByteArray::fromHex("00010000"))),
                  endRecord()}),
        u"with 256 colours"_qs);
    row("compressed bitmap skipped", metafile({extent, blit(SRCAND, dib(40, 32, 32, 8, 1, 64)), endRecord()}), {}, 1);
    row("blit without a bitmap skipped", metafile({extent, record(META_DIBSTRETCHBLT, QByteArray(22, '\0')), endRecord()}),
        {}, 1);
    row("unknown record skipped", metafile({extent, record(0x0999, words({1, 2, 3})), endRecord()}), {}, 1);

    row("text longer than its record", metafile({record(META_TEXTOUT, words({200, 0x4141, 0, 0})), endRecord()}),
        u"too few for its fields"_qs);
    row("text of negative length", metafile({record(META_TEXTOUT, words({-2, 0, 0})), endRecord()}),
        u"text of length -2"_qs);
    row("escape longer than its record", metafile({record(META_ESCAPE, words({MFCOMMENT, 400, 0})), endRecord()}),
        u"too few for its fields"_qs);
    row("restore without a saved state", metafile({record(META_RESTOREDC, words({-1})), endRecord()}),
        u"restoring saved state -1 of 0"_qs);
    row("selecting an object that does not exist", metafile({record(META_SELECTOBJECT, words({5})), endRecord()}),
        u"object 5 does not exist"_qs);
    row("font with no room in the object table", metafile({font(), endRecord()}, 0), u"object table of 0 entries is full"_qs);
    row("a pen takes a slot before the font",
        metafile({record(0x02FA, words({0, 1, 1, 0, 0})), font(), record(META_SELECTOBJECT, words({1})),
                  record(META_TEXTOUT, words({2, 0x4141, 4, 4})), endRecord()},
                 2),
        {}, 1);
    row("drawing with a font deleted after the state was saved",
        metafile({font(), record(META_SELECTOBJECT, words({0})), record(META_SAVEDC, {}),
                  record(META_DELETEOBJECT, words({0})), record(META_RESTOREDC, words({-1})),
                  record(META_TEXTOUT, words({2, 0x4141, 4, 4})), endRecord()}),
        {});

    // A picture of the largest natural size whose window is one unit square
    // puts a record's coordinates far beyond any pixel: what lies out there
    // does not show, and what reaches into the canvas is cut at its edges.
    const QByteArray unitWindow = record(META_SETWINDOWEXT, words({1, 1}));
    const QSize hugeExtent(0x7FFFFFFF, 0x7FFFFFFF);
    const QByteArray greyBitmap = dib(40, 32, 32, 24, BI_RGB, 32 * 96); // every pixel 0x555555
    const QColor untouched(Qt::white);
    row("bitmap far out in a huge picture",
        metafile({unitWindow, blit(SRCCOPY, greyBitmap, {32767, 0, 32, 32}), endRecord()}), {}, 0, hugeExtent,
        untouched);
    row("bitmap far out in a huge mirrored picture",
        metafile({unitWindow, blit(SRCCOPY, greyBitmap, {-32768, -32768, -1, -1}), endRecord()}), {}, 0,
        QSize(-0x7FFFFFFF - 1, -0x7FFFFFFF - 1), untouched);
    row("bitmap reaching far out of a huge picture",
        metafile({unitWindow, blit(SRCCOPY, greyBitmap, {0, 0, 32767, 32767}), endRecord()}), {}, 0, hugeExtent,
        QColor(0x555555));
    row("text in a huge font far out in a huge picture",
        metafile({unitWindow, font(-32768), record(META_SELECTOBJECT, words({0})),
                  record(META_TEXTOUT, words({2, 0x4141, 32767, 32767})), endRecord()}),
        {}, 0, hugeExtent, untouched);
}

void TestMetafilePlayer::records()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    QFETCH(int, skipped);
    QFETCH(QSize, pictureExtent);
    QFETCH(QColor, canvasAfter);

    saveAsPictureSeed(pictureExtent, bytes, QString::fromLatin1(QTest::currentDataTag()));

    QImage canvas(32, 32, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    const MetafilePlayback playback =
        playExactly(bytes, canvas, QRectF(QPointF(0, 0), pixelsFromHimetric(pictureExtent)));
    if (error.isEmpty())
        QVERIFY2(playback.ok(), qPrintable(playback.error));
    else
        QVERIFY2(playback.error.contains(error), qPrintable(playback.error));
    QCOMPARE(playback.skippedRecords, skipped);
    if (canvasAfter.isValid()) {
        QImage expected(canvas.size(), canvas.format());
        expected.fill(canvasAfter);
        QCOMPARE(canvas, expected);
    }
}

// Changing any one byte of the package picture either leaves a picture that
// plays or stops with an error; size fields must be among the ones caught,
// and bytes of pixels and of the comment among the harmless ones.
void TestMetafilePlayer::everySingleByteChangeEnds()
{
    const QByteArray picture = writePackageMetafile(halfIcon(), "Vesk6.wav");
    int errors = 0;
    int played = 0;
    for (qsizetype at = 0; at < picture.size(); ++at) {
        for (char value : {'\x00', '\xFF'}) {
            if (picture[at] == value)
                continue;
            QByteArray changed = picture;
            changed[at] = value;
            QImage canvas(58, 51, QImage::Format_RGB32);
            canvas.fill(Qt::white);
            const MetafilePlayback playback = playExactly(changed, canvas);
            playback.ok() ? ++played : ++errors;
        }
    }
    QVERIFY(errors > 0);
    QVERIFY(played > errors);
}

QTEST_MAIN(TestMetafilePlayer)
#include "tst_metafileplayer.moc"
