/*
 * Checks readStoredObject and writeStoredObject against the three committed dictation objects and
 * against the small fixture object. The real objects are checked field by field: the 24-byte
 * stored header, the compound file header, the stream names and bytes, the Ole10Native layout and
 * the records of the presentation metafile. The writer is checked by packing the committed WAV
 * files and icon again and comparing bytes. The fixture supplies damaged copies, each of which
 * must produce a ReadError whose message begins with the expected text. Further tests cover a
 * stream whose sectors are out of order, random byte damage and dictation numbers outside 1 to 3.
 */
#include "compoundfile.h"
#include "fuzzseed.h"
#include "formatconstants.h"
#include "packagemetafile.h"
#include "recordingsource.h"
#include "storedobject.h"
#include "storedobjectdata.h"
#include "storedobjectfixture.h"
#include "storedobjectwriter.h"

#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QTest>
#include <QtEndian>

using namespace recordings;

namespace {

QByteArray committedWav(const QString &name)
{
    // When the file cannot be opened, the result is an empty array, so a later comparison fails
    // instead of the test stopping here.
    QFile file(QStringLiteral(MORLAKEN_RECORDINGS_DIR "/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

quint16 u16(const QByteArray &data, qsizetype offset)
{
    // None of these readers checks bounds, so each caller must keep offset plus the width inside
    // data.
    return qFromLittleEndian<quint16>(data.constData() + offset);
}

quint32 u32(const QByteArray &data, qsizetype offset)
{
    return qFromLittleEndian<quint32>(data.constData() + offset);
}

quint64 u64(const QByteArray &data, qsizetype offset)
{
    return qFromLittleEndian<quint64>(data.constData() + offset);
}

// Worked out here from the calendar, not with the program's own conversion.
quint64 fileTime(const char *isoUtc)
{
    const qint64 ms = QDateTime::fromString(QString::fromLatin1(isoUtc), Qt::ISODateWithMs).toMSecsSinceEpoch();
    // FILETIME counts 100-ns ticks from 1601-01-01. The 11644473600000 ms span up to 1970 is added
    // first, then multiplied by 10000 ticks per ms. For example, 1970-01-01T00:00:00.000Z gives
    // 116444736000000000.
    return quint64(ms + 11644473600000ll) * 10000u;
}

bool within(const QByteArray &view, const QByteArray &buffer)
{
    // Compares pointers only, so it is true exactly when view shares buffer's storage. That is how
    // the tests tell a view into the input apart from a copy.
    return view.constData() >= buffer.constData()
        && view.constData() + view.size() <= buffer.constData() + buffer.size();
}

QString name(char16_t marker, const char *rest)
{
    // name(1, "Ole") yields the character U+0001 followed by "Ole", which the reader's messages
    // show as \1Ole.
    return QString(QChar(marker)) + QLatin1String(rest);
}

} // namespace

class TestStoredObject : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void realObjects_data();
    void realObjects();
    void realStreams_data();
    void realStreams();
    void metafileRecords_data();
    void metafileRecords();
    void packingIsReproducible_data();
    void packingIsReproducible();
    void damagedObjects_data();
    void damagedObjects();
    void scatteredStreamsAreGathered();
    void corruptedBytesGiveAnErrorOrAnObject();
    void noStoredObjectOutsideTheDictations();

private:
    // Built once per test object and never written to. damagedObjects_data reads its offsets, and
    // other tests take copies of its object.
    StoredObjectFixture m_fixture;
};

void TestStoredObject::realObjects_data()
{
    QTest::addColumn<int>("dictation");
    QTest::addColumn<QString>("label");
    QTest::addColumn<qsizetype>("compoundFileSize");
    QTest::addColumn<qsizetype>("wavSize");
    QTest::addColumn<quint64>("firstTimeStamp");
    QTest::addColumn<quint64>("secondTimeStamp");
    // Every compound file size here is a multiple of 512: 1893376 is 3698 sectors, 1744896 is
    // 3408, and 1902080 is 3715.
    QTest::addRow("dictation 1") << 1 << "Vesk5.wav" << qsizetype(1893376) << qsizetype(1865964)
                                 << fileTime("2002-05-05T07:45:47.420Z") << fileTime("2002-05-06T14:05:00.250Z");
    QTest::addRow("dictation 2") << 2 << "Vesk6.wav" << qsizetype(1744896) << qsizetype(1719790)
                                 << fileTime("2002-05-05T15:31:51.470Z") << fileTime("2002-05-06T14:04:59.980Z");
    QTest::addRow("dictation 3") << 3 << "Vesk7.wav" << qsizetype(1902080) << qsizetype(1874126)
                                 << fileTime("2002-05-06T13:46:09.390Z") << fileTime("2002-05-06T14:04:58.110Z");
}

void TestStoredObject::realObjects()
{
    QFETCH(int, dictation);
    QFETCH(QString, label);
    QFETCH(qsizetype, compoundFileSize);
    QFETCH(qsizetype, wavSize);
    QFETCH(quint64, firstTimeStamp);
    QFETCH(quint64, secondTimeStamp);

    const QByteArray data = storedObjectData(dictation);
    // The stored header is a u16 length of 24, a u32 compound file length, two u64 timestamps at 6
    // and 14, and a zero u16 at 22. That is 2 + 4 + 8 + 8 + 2 = 24 bytes.
    QCOMPARE(data.size(), 24 + compoundFileSize);
    QCOMPARE(u16(data, 0), 24);
    QCOMPARE(u32(data, 2), quint32(compoundFileSize));
    QCOMPARE(u64(data, 6), firstTimeStamp);
    QCOMPARE(u64(data, 14), secondTimeStamp);
    QCOMPARE(u16(data, 22), 0);

    // ReadResult holds either a ReadError or an EmbeddedObject. Failing with the message shows
    // which field the reader rejected.
    const ReadResult result = readStoredObject(data);
    if (const auto *error = std::get_if<ReadError>(&result))
        QFAIL(qPrintable(error->message));
    const auto &object = std::get<EmbeddedObject>(result);
    // This is the same class id that the "wrong class" row in damagedObjects_data expects in its
    // error message.
    QCOMPARE(object.classId, QUuid("{0003000C-0000-0000-C000-000000000046}"));
    QCOMPARE(object.package.label, label);
    QCOMPARE(object.package.file.size(), wavSize);
    // committedWav takes the label as its file name, so the packaged bytes must match the WAV file
    // committed under that label.
    QVERIFY(object.package.file == committedWav(label));
    QCOMPARE(object.presentation.extentHimetric, QSize(1535, 1349));
    QCOMPARE(object.presentation.metafile.size(), 3628);
    // The large stream lies in consecutive sectors and the small ones in one
    // run of the mini stream: both are handed out in place.
    QVERIFY(within(object.package.file, data));
    QVERIFY(within(object.presentation.metafile, data));
}

void TestStoredObject::realStreams_data()
{
    QTest::addColumn<int>("dictation");
    QTest::addColumn<QByteArray>("label");
    QTest::addColumn<quint32>("nativeSize");
    QTest::addColumn<quint32>("leftover");
    QTest::addColumn<quint32>("fatSectors");
    // Columns are the Ole10Native stream size, the zero bytes after the packaged file, and the FAT
    // sector count from header field 0x2C.
    QTest::addRow("dictation 1") << 1 << QByteArray("Vesk5.wav") << 1871876u << 5840u << 29u;
    QTest::addRow("dictation 2") << 2 << QByteArray("Vesk6.wav") << 1724420u << 4558u << 27u;
    QTest::addRow("dictation 3") << 3 << QByteArray("Vesk7.wav") << 1880068u << 5870u << 30u;
}

void TestStoredObject::realStreams()
{
    QFETCH(int, dictation);
    QFETCH(QByteArray, label);
    QFETCH(quint32, nativeSize);
    QFETCH(quint32, leftover);
    QFETCH(quint32, fatSectors);

    const QByteArray data = storedObjectData(dictation);
    const QByteArray compound = data.mid(24);
    QCOMPARE(u32(compound, 0x2C), fatSectors);
    // At header 0x38 is the mini stream cutoff. Streams smaller than it live in the mini stream,
    // which is why only the presentation and small streams sit there.
    QCOMPARE(u32(compound, 0x38), format::cfb::MINI_STREAM_CUTOFF);
    QCOMPARE(u32(compound, 0x40), 1u); // mini FAT sectors
    const CompoundFile file = CompoundFile::open(compound);
    // The root entry's modified time must equal the stored header's second timestamp at offset 14.
    QCOMPARE(file.rootModifiedTime(), u64(data, 14));

    QStringList names = file.streamNames();
    // After sorting, names starting with U+0001 come before the one starting with U+0002, giving
    // the order in expected.
    names.sort();
    QStringList expected{name(1, "CompObj"), name(1, "Ole"), name(1, "Ole10Native"), name(2, "OlePres000")};
    QCOMPARE(names, expected);

    QCOMPARE(file.stream(name(1, "Ole")), QByteArray::fromHex("0100000200000000000000000000000000000000"));
    QCOMPARE(file.stream(name(1, "CompObj")),
             QByteArray::fromHex("0100feff030a0000ffffffff0c00030000000000c000000000000046"
                                 "06000000" "50616b657400"
                                 "08000000" "5061636b61676500"
                                 "08000000" "5061636b61676500"
                                 "f439b271" "00000000" "00000000" "00000000"));

    const QByteArray presentation = file.stream(name(2, "OlePres000"));
    // 3686 = 40 bytes before the metafile + 3628 of metafile + 18 trailing zero bytes. The 40
    // matches the 3646 bytes left that the "metafile beyond its stream" row expects.
    QCOMPARE(presentation.size(), 3686);
    QCOMPARE(presentation.left(40),
             QByteArray::fromHex("ffffffff" "03000000" "04000000" "01000000" "ffffffff"
                                 "02000000" "00000000" "ff050000" "45050000" "2c0e0000"));
    QCOMPARE(presentation.right(18), QByteArray(18, '\0'));

    const QByteArray native = file.stream(name(1, "Ole10Native"));
    // mid(4, 1) takes the character after "Vesk" in the label. The resulting 21-character path
    // plus its NUL fills the 22-byte fields at offsets 16 and 46.
    const QByteArray path = "C:\\MORLAKEN\\VESK" + label.mid(4, 1) + ".WAV";
    QCOMPARE(path.size(), 21);
    QCOMPARE(native.size(), qsizetype(nativeSize));
    // The leading u32 counts the bytes after itself. The check below shows that this count is a
    // whole number of 4096-byte blocks, for example 1871872 = 457 * 4096 for dictation 1.
    QCOMPARE(u32(native, 0), nativeSize - 4);
    QCOMPARE((nativeSize - 4) % 4096, 0u);
    QCOMPARE(u16(native, 4), 2);
    QCOMPARE(native.mid(6, 10), label + '\0');
    QCOMPARE(native.mid(16, 22), path + '\0');
    QCOMPARE(u16(native, 38), 0);
    QCOMPARE(u16(native, 40), 3);
    QCOMPARE(u32(native, 42), 22u);
    QCOMPARE(native.mid(46, 22), path + '\0');
    const quint32 fileSize = u32(native, 68);
    // The layout is: size 4, kind 2, label 10, path 22, two u16 4, second path length 4, second
    // path 22, file size 4, which makes 72. For dictation 1, 1871876 - 72 - 5840 = 1865964, which
    // is the wavSize in realObjects_data.
    QCOMPARE(72 + fileSize + leftover, nativeSize);
    QCOMPARE(native.right(leftover), QByteArray(qsizetype(leftover), '\0'));
}

void TestStoredObject::metafileRecords_data()
{
    QTest::addColumn<int>("dictation");
    QTest::addColumn<QByteArray>("label");
    QTest::addRow("dictation 1") << 1 << QByteArray("Vesk5.wav");
    QTest::addRow("dictation 3") << 3 << QByteArray("Vesk7.wav");
}

void TestStoredObject::metafileRecords()
{
    QFETCH(int, dictation);
    QFETCH(QByteArray, label);
    const auto object = std::get<EmbeddedObject>(readStoredObject(storedObjectData(dictation)));
    const QByteArray wmf = object.presentation.metafile;

    QCOMPARE(u16(wmf, 0), 1);      // memory metafile
    QCOMPARE(u16(wmf, 2), 9);      // header words
    QCOMPARE(u16(wmf, 4), 0x0300);
    // The metafile size field counts 16-bit words, so 3628 bytes are 1814 words.
    QCOMPARE(u32(wmf, 6), 3628u / 2);
    QCOMPARE(u16(wmf, 10), 1);     // the font

    QList<quint16> functions;
    QList<QByteArray> records;
    quint32 largest = 0;
    // Records begin after the 18-byte header. Each one starts with a u32 length in words and a u16
    // function number, and its parameters follow from byte 6.
    for (qsizetype at = 18; at < wmf.size();) {
        const quint32 words = u32(wmf, at);
        // Requiring at least 3 words keeps the parameter length non-negative and makes each step
        // advance by at least 6 bytes, so the loop ends.
        QVERIFY2(words >= 3 && at + 2 * qsizetype(words) <= wmf.size(), "record runs past the metafile");
        functions.append(u16(wmf, at + 4));
        records.append(wmf.mid(at + 6, 2 * qsizetype(words) - 6));
        largest = qMax(largest, words);
        at += 2 * qsizetype(words);
    }
    // The header's largest-record field at offset 12 must equal the longest record found while
    // walking.
    QCOMPARE(u32(wmf, 12), largest);
    const QList<quint16> expected{0x020B, 0x020C, 0x0626, 0x0B41, 0x0B41, 0x001E, 0x0102, 0x012E,
                                  0x02FB, 0x012D, 0x0209, 0x0521, 0x0127, 0x01F0, 0x0000};
    QCOMPARE(functions, expected);

    // records[i] lines up with functions[i]. Records 5 and 9 are not inspected.
    QCOMPARE(records[0], QByteArray::fromHex("00000000"));     // origin (0, 0)
    QCOMPARE(records[1], QByteArray::fromHex("32003900"));     // extent 57 x 50, y first
    QCOMPARE(u16(records[2], 0), 0x000F);                      // MFCOMMENT
    // The label and its NUL start after the first two 16-bit words of this record.
    QVERIFY(records[2].mid(4).startsWith(label + '\0'));
    // Mask by AND, colour by XOR, both 32 x 32 at (13, 0).
    const QByteArray placement = QByteArray::fromHex("2000200000000000200020000000" "0d00");
    QCOMPARE(u32(records[3], 0), 0x008800C6u);
    // Both bitmap records carry the same 16-byte placement after their u32 raster operation, and
    // their bitmap header starts at byte 20.
    QCOMPARE(records[3].mid(4, 16), placement);
    // The bits-per-pixel field sits at offset 14 and the compression field at 16 of the bitmap
    // header, hence 20 + 14 and 20 + 16.
    QCOMPARE(u16(records[3], 20 + 14), 1);                     // bits per pixel of the mask
    QCOMPARE(u32(records[4], 0), 0x00660046u);
    QCOMPARE(records[4].mid(4, 16), placement);
    QCOMPARE(u16(records[4], 20 + 14), 24);
    QCOMPARE(u32(records[4], 20 + 16), 0u);                    // no compression
    QCOMPARE(records[6], QByteArray::fromHex("0100"));         // transparent background
    QCOMPARE(records[7], QByteArray::fromHex("0600"));         // centred, top
    QCOMPARE(qint16(u16(records[8], 0)), qint16(-8));
    // Offset 8 of the font record is its weight, and the face name starts at 18, padded with NULs
    // to 32 bytes.
    QCOMPARE(u16(records[8], 8), 400);
    QCOMPARE(records[8].mid(18), QByteArray("MS Sans Serif").leftJustified(32, '\0'));
    QCOMPARE(records[10], QByteArray::fromHex("01000000"));    // red 1, green 0, blue 0
    QCOMPARE(u16(records[11], 0), 9);
    // The 9 label bytes are padded to 10, so the two coordinates start at offset 12.
    QCOMPARE(records[11].mid(2, 9), label);
    QCOMPARE(records[11].mid(12), QByteArray::fromHex("21001d00")); // top 33, centre 29
}

void TestStoredObject::packingIsReproducible_data()
{
    QTest::addColumn<int>("dictation");
    QTest::addRow("dictation 1") << 1;
    QTest::addRow("dictation 2") << 2;
    QTest::addRow("dictation 3") << 3;
}

// Packing the committed WAV file and icon again gives the carried object.
void TestStoredObject::packingIsReproducible()
{
    QFETCH(int, dictation);
    // recordingSource supplies the label and source path for the dictation, and QVERIFY stops the
    // test when it yields nothing.
    const auto source = recordingSource(dictation);
    QVERIFY(source);
    const QImage image = QImage(QStringLiteral(MORLAKEN_PACKAGED_FILE_ICON)).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(image.size(), QSize(32, 32));
    PackagedFile packaged;
    packaged.label = source->label;
    packaged.sourcePath = source->sourcePath;
    packaged.contents = committedWav(QString::fromLatin1(source->label));
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // Pixels with zero alpha become transparent. The colour keeps only the low 24 bits,
            // dropping the alpha byte.
            packaged.icon.transparent[std::size_t(y * 32 + x)] = qAlpha(image.pixel(x, y)) == 0;
            packaged.icon.rgb[std::size_t(y * 32 + x)] = image.pixel(x, y) & 0xFFFFFF;
        }
    }
    // The timestamps are taken from the committed object, because nothing else in this test
    // provides them.
    packaged.firstTimeStamp = u64(storedObjectData(dictation), 6);
    packaged.secondTimeStamp = u64(storedObjectData(dictation), 14);
    // The whole byte array must match, so any change to layout, padding or icon encoding in the
    // writer shows up here.
    QVERIFY(writeStoredObject(packaged) == storedObjectData(dictation));
}

void TestStoredObject::damagedObjects_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("message");
    const StoredObjectFixture &f = m_fixture;
    // Directory entry offsets 0x74 and 0x78 hold a stream's starting sector and size, and 0x4C
    // holds the child entry.
    const quint32 nativeStart = f.u32(f.directoryEntry(f.NATIVE_ENTRY) + 0x74);
    const quint32 nativeSize = f.u32(f.directoryEntry(f.NATIVE_ENTRY) + 0x78);
    // This rounds up to whole 512-byte sectors. For example, a 5001-byte stream gives (5001 + 511)
    // / 512 = 10.
    const quint32 nativeSectors = (nativeSize + 511) / 512;
    const quint32 firstDirectory = f.u32(f.compoundFile(0x30));
    const quint32 rootChild = f.u32(f.directoryEntry(0) + 0x4C);
    // 68 is the offset of the file size field in Ole10Native, the same layout that realStreams
    // checks.
    const qsizetype fileSizeField = 4 + 2 + 10 + 22 + 4 + 4 + 22;

    QTest::addRow("truncated header") << f.object.left(10)
        << "stored object header: expected 24 bytes, found 10";
    QTest::addRow("wrong header length") << f.withU16(0, 26) << "stored object header length: expected 24, found 26";
    // After chopping one byte, the header still claims size - 24 bytes, but only size - 25 remain
    // behind it.
    QTest::addRow("compound file cut short") << f.object.chopped(1)
        << QStringLiteral("compound file length: expected %1 (the bytes behind the header), found %2")
               .arg(f.object.size() - 25).arg(f.object.size() - 24);
    QTest::addRow("wrong signature") << f.withByte(f.compoundFile(0), 0)
        << "compound file signature: expected D0CF11E0A1B11AE1, found 00CF11E0A1B11AE1";
    QTest::addRow("version 4") << f.withU16(f.compoundFile(0x1A), 4) << "compound file major version: expected 3, found 4";
    QTest::addRow("big-endian byte order") << f.withU16(f.compoundFile(0x1C), 0xFEFF)
        << "compound file byte order: expected FFFE, found FEFF";
    QTest::addRow("4096-byte sectors") << f.withU16(f.compoundFile(0x1E), 12)
        << "compound file sector shift: expected 9 (512-byte sectors), found 12";
    QTest::addRow("mini sector shift") << f.withU16(f.compoundFile(0x20), 7)
        << "compound file mini sector shift: expected 6 (64-byte mini sectors), found 7";
    QTest::addRow("mini stream cutoff") << f.withU32(f.compoundFile(0x38), 8192)
        << "compound file mini stream cutoff: expected 4096, found 8192";
    // Several messages are prefixes only, because damagedObjects checks them with startsWith.
    QTest::addRow("too many FAT sectors") << f.withU32(f.compoundFile(0x2C), 5000) << "number of FAT sectors: expected at most";
    QTest::addRow("DIFAT entry out of range") << f.withU32(f.compoundFile(0x4C), 0x7FFFFFFF)
        << "DIFAT entry 0: expected a sector index below";
    QTest::addRow("FAT entry out of range") << f.withU32(f.fatEntry(nativeStart), 0x00ABCDEF)
        << QStringLiteral("FAT chain of stream \\1Ole10Native: entry of sector %1: expected a sector index below").arg(nativeStart);
    // Pointing the second sector back at the first closes the chain into a loop.
    QTest::addRow("FAT chain loop") << f.withU32(f.fatEntry(nativeStart + 1), nativeStart)
        << QStringLiteral("FAT chain of stream \\1Ole10Native: expected each sector once, found a loop back to sector %1").arg(nativeStart);
    // Marking the first sector as the end of the chain leaves 1 sector where nativeSectors are
    // needed.
    QTest::addRow("FAT chain ends early") << f.withU32(f.fatEntry(nativeStart), 0xFFFFFFFE)
        << QStringLiteral("FAT chain of stream \\1Ole10Native: expected %1 sectors for its size %2, found 1")
               .arg(nativeSectors).arg(nativeSize);
    QTest::addRow("directory chain loop") << f.withU32(f.fatEntry(firstDirectory + 1), firstDirectory)
        << "directory chain: expected each sector once";
    // At 0x48 is the right sibling. Setting entry 4's right sibling to the root's child makes that
    // child reachable twice.
    QTest::addRow("directory tree loop") << f.withU32(f.directoryEntry(f.NATIVE_ENTRY) + 0x48, rootChild)
        << QStringLiteral("directory tree: expected each entry reached once, found entry %1 reached again").arg(rootChild);
    QTest::addRow("sibling out of range") << f.withU32(f.directoryEntry(f.NATIVE_ENTRY) + 0x44, 99)
        << "directory entry 4 left sibling: expected an entry index below 8 or NOSTREAM, found 00000063";
    QTest::addRow("root is no root") << f.withByte(f.directoryEntry(0) + 0x42, 1)
        << "directory entry 0 object type: expected 5 (root storage), found 1";
    // A name length of 4 bytes places the expected NUL at byte 2.
    QTest::addRow("name without terminator") << f.withU16(f.directoryEntry(f.OLE_ENTRY) + 0x40, 4)
        << "directory entry 1 name: expected a NUL at byte 2";
    QTest::addRow("stream longer than the file") << f.withU32(f.directoryEntry(f.NATIVE_ENTRY) + 0x78, 0x7FFFFFFF)
        << "stream \\1Ole10Native size: expected at most";
    // 512 more bytes need one more sector than the unchanged chain holds.
    QTest::addRow("stream longer than its chain") << f.withU32(f.directoryEntry(f.NATIVE_ENTRY) + 0x78, nativeSize + 512)
        << QStringLiteral("FAT chain of stream \\1Ole10Native: expected %1 sectors for its size %2, found %3")
               .arg(nativeSectors + 1).arg(nativeSize + 512).arg(nativeSectors);
    // Changing the first name character means no entry under the root has the native stream's
    // name.
    QTest::addRow("missing stream") << f.withByte(f.directoryEntry(f.NATIVE_ENTRY), 'X')
        << "stream \\1Ole10Native: expected an entry under the root storage, found none";
    // Byte 0x50 is the first byte of the class id, which is the lowest byte of its little-endian
    // first field, hence 0003000D.
    QTest::addRow("wrong class") << f.withByte(f.directoryEntry(0) + 0x50, 0x0D)
        << "root entry class id: expected {0003000C-0000-0000-C000-000000000046}, found {0003000D-";
    // Mini FAT entry 0 pointing to itself loops. The error names \1Ole because that stream's chain
    // passes through mini sector 0.
    QTest::addRow("mini FAT loop") << f.withU32(f.miniFatEntry(0), 0)
        << "mini FAT chain of stream \\1Ole: expected each sector once";
    QTest::addRow("mini sector out of range") << f.withU32(f.directoryEntry(f.PRESENTATION_ENTRY) + 0x74, 500)
        << "mini FAT chain of stream \\2OlePres000 starting sector: expected a sector index below";
    // The offset is 4 bytes into the presentation stream, where the clipboard format field is.
    QTest::addRow("presentation not a metafile")
        << f.withU32(f.miniStream(f.PRESENTATION_IN_MINI_STREAM + 4), 2)
        << "OlePres000 clipboard format: expected 3 (metafile picture), found 2";
    // The metafile size is at offset 36 of the presentation stream. 3646 is 3686 - 40.
    QTest::addRow("metafile beyond its stream")
        << f.withU32(f.miniStream(f.PRESENTATION_IN_MINI_STREAM + 36), 5000)
        << "OlePres000 size: expected at most 3646 (the bytes left in the stream), found 5000";
    QTest::addRow("package size field beyond the stream") << f.withU32(f.nativeStream(0), nativeSize)
        << QStringLiteral("Ole10Native size field: expected at most %1 (the stream's size less 4), found %2")
               .arg(nativeSize - 4).arg(nativeSize);
    QTest::addRow("package of another kind") << f.withU16(f.nativeStream(4), 1)
        << "Ole10Native kind: expected 2 (an embedded file), found 1";
    // The bytes left after the size field are nativeSize - 68 - 4.
    QTest::addRow("file size beyond the stream") << f.withU32(f.nativeStream(fileSizeField), nativeSize)
        << QStringLiteral("Ole10Native file size: expected at most %1 (the bytes left in the stream), found %2")
               .arg(nativeSize - fileSizeField - 4).arg(nativeSize);
    QTest::addRow("second path beyond the stream") << f.withU32(f.nativeStream(42), 0x01000000)
        << "Ole10Native second path length: expected at most";
}

void TestStoredObject::damagedObjects()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, message);
    // Each damaged row, and the intact object, is passed to saveAsFuzzSeed under its data tag.
    saveAsFuzzSeed(data, QString::fromLatin1(QTest::currentDataTag()) + u".object"_qs);
    saveAsFuzzSeed(m_fixture.object, u"intact.object"_qs);
    const ReadResult result = readStoredObject(data);
    const auto *error = std::get_if<ReadError>(&result);
    QVERIFY2(error, "a damaged object was read without complaint");
    QVERIFY2(error->message.startsWith(message), qPrintable(error->message));
}

// A stream whose sectors are not consecutive is copied together, and the
// result no longer depends on the input's memory.
void TestStoredObject::scatteredStreamsAreGathered()
{
    // A local fixture provides a fresh object to rearrange.
    StoredObjectFixture f;
    // Swap the Ole10Native stream's first two sectors and relink the chain.
    const quint32 first = f.u32(f.directoryEntry(f.NATIVE_ENTRY) + 0x74);
    QByteArray data = f.object;
    const QByteArray a = data.mid(f.sector(first), 512);
    const QByteArray b = data.mid(f.sector(first + 1), 512);
    data.replace(f.sector(first), 512, b);
    data.replace(f.sector(first + 1), 512, a);
    // The chain then runs first+1, first, first+2. That reads the swapped sectors back in their
    // original order, so the stream's bytes are unchanged.
    qToLittleEndian<quint32>(first + 1, data.data() + f.directoryEntry(f.NATIVE_ENTRY) + 0x74);
    qToLittleEndian<quint32>(first, data.data() + f.fatEntry(first + 1));
    qToLittleEndian<quint32>(first + 2, data.data() + f.fatEntry(first));

    // The result lives in an inner scope and data is zeroed afterwards. If file still pointed into
    // data, the comparison below would fail.
    QByteArray file;
    {
        const ReadResult result = readStoredObject(data);
        if (const auto *error = std::get_if<ReadError>(&result))
            QFAIL(qPrintable(error->message));
        file = std::get<EmbeddedObject>(result).package.file;
        QVERIFY(!within(file, data));
    }
    data.fill('\0');
    const auto original = std::get<EmbeddedObject>(readStoredObject(f.object));
    QCOMPARE(file, original.package.file);
    QVERIFY(file.startsWith("RIFF"));
    QCOMPARE(file.size(), StoredObjectFixture::CONTENTS_SIZE);
}

// Random damage anywhere gives either an object or an error that names a field.
void TestStoredObject::corruptedBytesGiveAnErrorOrAnObject()
{
    // The fixed seed makes every run damage the same bytes, so a failure can be repeated.
    QRandomGenerator random(20020506);
    for (int round = 0; round < 3000; ++round) {
        QByteArray data = m_fixture.object;
        const int changes = 1 + random.bounded(4);
        // Between 1 and 4 random positions are overwritten with random bytes.
        for (int i = 0; i < changes; ++i)
            data[random.bounded(int(data.size()))] = char(random.bounded(256));
        const ReadResult result = readStoredObject(data);
        if (const auto *error = std::get_if<ReadError>(&result)) {
            // Every reader message shown in damagedObjects_data contains ": expected ", so this
            // checks that the error came from a field check.
            QVERIFY2(error->message.contains(QLatin1String(": expected ")), qPrintable(error->message));
        } else {
            const auto &object = std::get<EmbeddedObject>(result);
            // A read that succeeds must not report a packaged file larger than its whole input.
            QVERIFY(object.package.file.size() <= data.size());
        }
    }
}

void TestStoredObject::noStoredObjectOutsideTheDictations()
{
    // Only dictations 1 to 3 carry stored objects, so the numbers on either side return empty
    // data.
    QVERIFY(storedObjectData(0).isEmpty());
    QVERIFY(storedObjectData(4).isEmpty());
    // Empty input must yield an error rather than an object.
    QVERIFY(std::holds_alternative<ReadError>(readStoredObject(QByteArray())));
}

QTEST_GUILESS_MAIN(TestStoredObject)
#include "tst_storedobject.moc"
