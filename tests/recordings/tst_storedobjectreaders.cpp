// The stored objects as programs nobody here wrote read them: Python's
// olefile, libgsf's gsf tool, ImageMagick and libwmf for the metafile.

#include "compoundfile.h"
#include "storedobject.h"
#include "storedobjectdata.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using namespace recordings;

namespace {

// The interpreter path is fixed rather than searched for. Without it, run() returns exit code -1
// and the olefile test fails instead of skipping.
const QString PYTHON = QStringLiteral("/usr/bin/python3");

// Outcome of one outside program. exitCode stays -1 when the program did not start, did not finish
// within a minute or did not end normally, so callers need to test only exitCode == 0.
struct Run
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Starts the program directly, without a shell, and reads both output channels only after it has
// ended. If it never finishes, out and err stay empty.
Run run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    Run result;
    if (!process.waitForFinished(60000))
        return result;
    // A crash gives -1 instead of the code QProcess reports, so it can never pass as success.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

QByteArray committedWav(const QString &name)
{
    // An unreadable recording gives an empty array, so the byte comparisons fail rather than this
    // open.
    QFile file(QStringLiteral(MORLAKEN_RECORDINGS_DIR "/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // Success needs every byte written, so a short write counts as failure.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QString labelOf(int dictation)
{
    // Dictations 1 to 3 map to Vesk5.wav to Vesk7.wav, for example 2 + 4 gives Vesk6.wav.
    return QStringLiteral("Vesk%1.wav").arg(dictation + 4);
}

// A standalone .wmf file: the placeable header in front of the metafile,
// bounding the 57 x 50 window at 96 units per inch.
QByteArray withPlaceableHeader(const QByteArray &metafile)
{
    // The 22-byte header holds the key at 0, a zero handle at 4, the box left, top, right and
    // bottom at 6 to 13, the units per inch at 14, zero reserved bytes at 16 and the checksum at
    // 20.
    QByteArray header(22, '\0');
    char *h = header.data();
    qToLittleEndian<quint32>(0x9AC6CDD7, h);
    qToLittleEndian<qint16>(0, h + 6);
    qToLittleEndian<qint16>(0, h + 8);
    qToLittleEndian<qint16>(57, h + 10);
    qToLittleEndian<qint16>(50, h + 12);
    qToLittleEndian<quint16>(96, h + 14);
    // The checksum is the XOR of the ten 16-bit words in bytes 0 to 19, so it can only be taken
    // after those fields are filled.
    quint16 checksum = 0;
    for (int i = 0; i < 10; ++i)
        checksum ^= qFromLittleEndian<quint16>(h + 2 * i);
    qToLittleEndian<quint16>(checksum, h + 20);
    return header + metafile;
}

} // namespace

// initTestCase writes the three compound files and a standalone metafile into a temporary
// directory once. Each test then gives those files to an outside reader and compares what it
// reports with fixed sizes, names, times and the committed recordings.
class TestStoredObjectReaders : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // Both stream tests share dictations(), so they run over the same three rows.
    void olefileListsTheStreams_data() { dictations(); }
    void olefileListsTheStreams();
    void gsfListsAndCopiesTheStreams_data() { dictations(); }
    void gsfListsAndCopiesTheStreams();
    void imageMagickDrawsLabelBelowIcon();
    void libwmfPlacesTheIcon();

private:
    void dictations();
    QString compoundFilePath(int dictation) const;
    // Only dictation 1's presentation is written as a metafile, and the two drawing tests read it.
    QString metafilePath() const { return m_dir.filePath(QStringLiteral("dictation1.wmf")); }

    // The directory lives as long as the test object, so files written in initTestCase remain for
    // every test function and are removed afterwards.
    QTemporaryDir m_dir;
};

void TestStoredObjectReaders::initTestCase()
{
    QVERIFY(m_dir.isValid());
    for (int dictation = 1; dictation <= 3; ++dictation)
        QVERIFY(writeFile(compoundFilePath(dictation), storedObjectData(dictation).mid(24)));
    // std::get throws if dictation 1 does not read as an EmbeddedObject, which aborts the test
    // case.
    const auto object = std::get<EmbeddedObject>(readStoredObject(storedObjectData(1)));
    QVERIFY(writeFile(metafilePath(), withPlaceableHeader(object.presentation.metafile)));
}

void TestStoredObjectReaders::dictations()
{
    QTest::addColumn<int>("dictation");
    QTest::addColumn<qint64>("nativeSize");
    // Only the size of \x01Ole10Native differs between rows; the other three streams have the same
    // sizes in every dictation.
    QTest::addRow("dictation 1") << 1 << qint64(1871876);
    QTest::addRow("dictation 2") << 2 << qint64(1724420);
    QTest::addRow("dictation 3") << 3 << qint64(1880068);
}

QString TestStoredObjectReaders::compoundFilePath(int dictation) const
{
    return m_dir.filePath(QStringLiteral("dictation%1.cfb").arg(dictation));
}

void TestStoredObjectReaders::olefileListsTheStreams()
{
    QFETCH(int, dictation);
    QFETCH(qint64, nativeSize);
    // The script lists every stream and storage, keyed by its path joined with '/'. It takes the
    // embedded file out of \x01Ole10Native, using the little-endian length at byte 68 and the data
    // from byte 72, and writes it to argv[2]. It then prints the listing, root CLSID and root time
    // as JSON. The C++ "\\x01" reaches Python as its own \x01 escape.
    const QString script = QStringLiteral(
        "import json, sys, olefile\n"
        "ole = olefile.OleFileIO(sys.argv[1])\n"
        "streams = {'/'.join(path): ole.get_size('/'.join(path)) for path in ole.listdir(streams=True, storages=True)}\n"
        "native = ole.openstream('\\x01Ole10Native').read()\n"
        "size = int.from_bytes(native[68:72], 'little')\n"
        "open(sys.argv[2], 'wb').write(native[72:72 + size])\n"
        "print(json.dumps({'streams': streams, 'clsid': ole.root.clsid, 'mtime': str(ole.root.getmtime())}))\n");
    const QString wavOut = m_dir.filePath(QStringLiteral("olefile-%1.wav").arg(dictation));
    const Run result = run(PYTHON, {QStringLiteral("-c"), script, compoundFilePath(dictation), wavOut});
    QVERIFY2(result.exitCode == 0, result.err.constData());

    const QJsonObject listing = QJsonDocument::fromJson(result.out).object();
    const QJsonObject streams = listing.value(QStringLiteral("streams")).toObject();
    // Exactly four entries means the file holds no streams or storages beyond the four checked.
    QCOMPARE(streams.size(), 4);
    QCOMPARE(streams.value(QStringLiteral("\x01Ole")).toInteger(), 20);
    QCOMPARE(streams.value(QStringLiteral("\x01" "CompObj")).toInteger(), 78);
    QCOMPARE(streams.value(QStringLiteral("\x02OlePres000")).toInteger(), 3686);
    QCOMPARE(streams.value(QStringLiteral("\x01Ole10Native")).toInteger(), nativeSize);
    QCOMPARE(listing.value(QStringLiteral("clsid")).toString(), QStringLiteral("0003000C-0000-0000-C000-000000000046"));
    const QStringList mtimes{QStringLiteral("2002-05-06 14:05:00.250000"), QStringLiteral("2002-05-06 14:04:59.980000"),
                             QStringLiteral("2002-05-06 14:04:58.110000")};
    // The expected times are indexed by dictation - 1.
    QCOMPARE(listing.value(QStringLiteral("mtime")).toString(), mtimes.at(dictation - 1));

    QFile wav(wavOut);
    QVERIFY(wav.open(QIODevice::ReadOnly));
    // The file olefile cut out must equal the committed recording byte for byte.
    QVERIFY(wav.readAll() == committedWav(labelOf(dictation)));
}

void TestStoredObjectReaders::gsfListsAndCopiesTheStreams()
{
    QFETCH(int, dictation);
    QFETCH(qint64, nativeSize);
    const QString gsf = QStandardPaths::findExecutable(QStringLiteral("gsf"));
    if (gsf.isEmpty())
        QSKIP("gsf (libgsf-bin) is not installed");

    const Run listing = run(gsf, {QStringLiteral("list"), compoundFilePath(dictation)});
    QVERIFY2(listing.exitCode == 0, listing.err.constData());
    QMap<QByteArray, qint64> sizes;
    for (const QByteArray &line : listing.out.split('\n')) {
        // Each line is reduced to its whitespace-separated fields, and only three-field lines
        // starting with "f" are kept. For example, "f 20 \x01Ole" becomes {"\x01Ole", 20}.
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() == 3 && fields.at(0) == "f")
            sizes.insert(fields.at(2), fields.at(1).toLongLong());
    }
    const QMap<QByteArray, qint64> expected{{"\x01Ole", 20}, {"\x01" "CompObj", 78}, {"\x02OlePres000", 3686},
                                            {"\x01Ole10Native", nativeSize}};
    // The QMap comparison fails on any missing, extra or differently sized name.
    QCOMPARE(sizes, expected);

    const QByteArray data = storedObjectData(dictation);
    // Our own reader opens the same bytes written in initTestCase, so each stream gsf copies out
    // is checked against ours.
    const CompoundFile ours = CompoundFile::open(data.mid(24));
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const Run copy = run(gsf, {QStringLiteral("cat"), compoundFilePath(dictation), QString::fromLatin1(it.key())});
        QVERIFY2(copy.exitCode == 0, copy.err.constData());
        QCOMPARE(copy.out.size(), it.value());
        QVERIFY2(copy.out == ours.stream(QString::fromLatin1(it.key())), it.key().constData());
        if (it.key() == "\x01Ole10Native") {
            // The same layout the olefile script uses: the length at byte 68 and the file from
            // byte 72.
            const quint32 fileSize = qFromLittleEndian<quint32>(copy.out.constData() + 68);
            QVERIFY(copy.out.mid(72, fileSize) == committedWav(labelOf(dictation)));
        }
    }
}

// ImageMagick renders the label where it belongs and the icon above it. It
// places bitmaps of a metafile in its own way, so the icon's exact place is
// checked with libwmf below.
void TestStoredObjectReaders::imageMagickDrawsLabelBelowIcon()
{
    // /usr/bin/convert is taken first, and only if it is absent is convert searched for on PATH.
    const QString convert = QFile::exists(QStringLiteral("/usr/bin/convert"))
        ? QStringLiteral("/usr/bin/convert") : QStandardPaths::findExecutable(QStringLiteral("convert"));
    if (convert.isEmpty())
        QSKIP("ImageMagick is not installed");
    const Run formats = run(convert, {QStringLiteral("-list"), QStringLiteral("format")});
    // A format list without " WMF" means this build cannot read the metafile, so the test skips
    // rather than fails.
    if (!formats.out.contains(" WMF"))
        QSKIP("this ImageMagick has no WMF support (Debian: libmagickcore-6.q16-6-extra)");

    const QString png = m_dir.filePath(QStringLiteral("dictation1.png"));
    // A density of 96 matches the header's 96 units per inch, so one unit becomes one pixel and
    // the picture is 57 x 50. The pure green background makes every undrawn pixel equal to one
    // known colour.
    const Run render = run(convert, {QStringLiteral("-density"), QStringLiteral("96"), QStringLiteral("-background"),
                                     QStringLiteral("#00FF00"), metafilePath(), png});
    if (render.err.contains("unable to read font"))
        QSKIP("ImageMagick finds no font for metafile text (Debian: gsfonts)");
    QVERIFY2(render.exitCode == 0, render.err.constData());
    // Converting drops any alpha, so pixels compare directly with the opaque background colour.
    const QImage image = QImage(png).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(image.size(), QSize(57, 50));

    const QColor background(0, 255, 0);
    // emblemBottom ends as the lowest row holding a strongly blue pixel (blue above 150, red and
    // green below 80), or -1 if there is none.
    int emblemBottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.blue() > 150 && c.red() < 80 && c.green() < 80)
                emblemBottom = qMax(emblemBottom, y);
        }
    }
    QVERIFY2(emblemBottom >= 0, "no emblem drawn");
    // The label is what lies below the first empty row under the icon.
    auto rowIsEmpty = [&](int y) {
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != background)
                return false;
        return true;
    };
    // The scan starts on a non-empty row and stops at the first row of pure background. If there
    // is none, gap reaches the height and no label is found.
    int gap = emblemBottom;
    while (gap < image.height() && !rowIsEmpty(gap))
        ++gap;
    // The starting values lie outside the image, so the first label pixel replaces all three.
    int textLeft = 57, textRight = -1, textTop = 50;
    for (int y = gap; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) != background) {
                textLeft = qMin(textLeft, x);
                textRight = qMax(textRight, x);
                textTop = qMin(textTop, y);
            }
        }
    }
    QVERIFY2(textRight >= 0, "no label drawn");
    // The label's centre must lie within 2 pixels of x 29. The + 1 counts the right column's
    // width, so a label spanning 10 to 47 gives (10 + 47 + 1) / 2 = 29.
    QVERIFY2(qAbs((textLeft + textRight + 1) / 2.0 - 29) <= 2, qPrintable(QStringLiteral("label spans x %1 to %2").arg(textLeft).arg(textRight)));
    QVERIFY2(textTop >= 33, qPrintable(QStringLiteral("label top at %1").arg(textTop)));
    QVERIFY2(emblemBottom >= 0 && emblemBottom < 33, qPrintable(QStringLiteral("emblem bottom at %1").arg(emblemBottom)));
}

// libwmf's SVG output gives the bitmaps' places as numbers, in a coordinate
// system that it fits to the picture's drawn extent.
void TestStoredObjectReaders::libwmfPlacesTheIcon()
{
    const QString wmf2svg = QStandardPaths::findExecutable(QStringLiteral("wmf2svg"));
    if (wmf2svg.isEmpty())
        QSKIP("wmf2svg (libwmf-bin) is not installed");
    const QString svgPath = m_dir.filePath(QStringLiteral("dictation1.svg"));
    const Run render = run(wmf2svg, {QStringLiteral("-o"), svgPath, metafilePath()});
    if (render.err.contains("failed to load *any* font"))
        QSKIP("libwmf finds no fonts (Debian: gsfonts)");
    QVERIFY2(render.exitCode == 0, render.err.constData());
    QFile file(svgPath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString svg = QString::fromUtf8(file.readAll());

    // The pattern captures x, y, width and height, then the first and fourth matrix entries as
    // horizontal and vertical scale. It matches only when the attributes come in this order.
    const QRegularExpression imagePattern(QStringLiteral(
        "<image x=\"([-\\d.]+)\" y=\"([-\\d.]+)\" width=\"([\\d.]+)\" height=\"([\\d.]+)\"\\s+"
        "transform=\"matrix\\(([\\d.]+) \\S+ \\S+ ([\\d.]+)"));
    QList<QList<double>> images;
    for (auto it = imagePattern.globalMatch(svg); it.hasNext();) {
        const auto m = it.next();
        QList<double> values;
        for (int i = 1; i <= 6; ++i)
            values.append(m.captured(i).toDouble());
        images.append(values);
    }
    QCOMPARE(images.size(), 2); // mask and colour image
    // The mask and colour image must have identical places and scales.
    QCOMPARE(images.at(0), images.at(1));
    // Dividing width and height by the scale gives metafile units, and both must come to 32.
    const double scaleX = images.at(0).at(4), scaleY = images.at(0).at(5);
    QVERIFY(qAbs(images.at(0).at(2) / scaleX - 32) < 0.01);
    QVERIFY(qAbs(images.at(0).at(3) / scaleY - 32) < 0.01);
    QVERIFY(qAbs(images.at(0).at(1)) < 0.01); // top edge of the picture

    // The pattern captures the last matrix entry, the vertical translation, of the text holding
    // dictation 1's label.
    const QRegularExpression textPattern(QStringLiteral("<text[^>]*matrix\\(\\S+ \\S+ \\S+ \\S+ \\S+ ([\\d.]+)\\)\"\\s*>Vesk5\\.wav</text>"));
    const auto text = textPattern.match(svg);
    QVERIFY2(text.hasMatch(), "no label in the SVG");
    // The baseline lies one character height below the label's top at 33.
    QVERIFY(qAbs(text.captured(1).toDouble() / scaleY - (33 + 8)) < 0.5);
}

QTEST_GUILESS_MAIN(TestStoredObjectReaders)
#include "tst_storedobjectreaders.moc"
