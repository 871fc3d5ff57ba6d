// The three recordings the program carries, read from data/recordings: their
// exact RIFF layout, that they hold speech with pauses, and that an
// independent reader (sox) sees the same sound.
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTest>
#include <QtEndian>

#include <cmath>
#include <utility>

namespace {

// One RIFF chunk. size is the declared content length and excludes the pad byte.
struct Chunk
{
    QByteArray id;
    qsizetype payload = 0; // offset of the chunk's first content byte
    quint32 size = 0;
};

// RIFF stores numbers little-endian. No bounds are checked, so callers read only inside known
// chunks.
quint16 u16(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

quint32 u32(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

// The chunks behind "RIFF....WAVE", each followed by a pad byte when odd.
// Stops at the first chunk that would run past the end of the file.
QList<Chunk> chunksOf(const QByteArray &file, qsizetype *end)
{
    QList<Chunk> chunks;
    // Offset 12 is just past "RIFF", the size field and "WAVE".
    qsizetype at = 12;
    while (at + 8 <= file.size()) {
        const Chunk chunk{file.mid(at, 4), at + 8, u32(file, at + 4)};
        // In dictation 1, fmt has payload 20 and size 18, so the next chunk starts at 38. The odd
        // data size 1865905 adds one pad byte.
        const qsizetype next = chunk.payload + chunk.size + (chunk.size & 1);
        if (next > file.size())
            break;
        chunks.append(chunk);
        at = next;
    }
    *end = at;
    return chunks;
}

QByteArray recording(const QString &name)
{
    QFile file(QStringLiteral(MORLAKEN_SOURCE_DIR "/data/recordings/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Sample values as a share of full scale, around the format's silence level.
QList<double> samplesOf(const QByteArray &data, int bits)
{
    QList<double> samples;
    // 8-bit samples are unsigned around 128, so 0 gives -1.0, 128 gives 0 and 255 gives about
    // 0.992. 16-bit samples are signed, and a lone trailing byte is ignored.
    if (bits == 8) {
        for (char byte : data)
            samples.append((static_cast<unsigned char>(byte) - 128) / 128.0);
    } else {
        for (qsizetype at = 0; at + 1 < data.size(); at += 2)
            samples.append(qFromLittleEndian<qint16>(data.constData() + at) / 32768.0);
    }
    return samples;
}

} // namespace

// Each test runs over the three rows from addRecordings and reads the committed files directly.
class TestWavFiles : public QObject
{
    Q_OBJECT

private:
    void addRecordings();
    void soxi(const char *option, const QString &path, QString *answer);

private slots:
    void layout_data() { addRecordings(); }
    void layout();
    void speechWithPauses_data() { addRecordings(); }
    void speechWithPauses();
    void soxiAgrees_data() { addRecordings(); }
    void soxiAgrees();
};

void TestWavFiles::addRecordings()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("bits");
    QTest::addColumn<bool>("hasFact");
    QTest::addColumn<int>("dataBytes");
    QTest::addColumn<int>("samplesBegin");
    QTest::addColumn<int>("fileSize");

    // samplesBegin is 12 + 26 (fmt) + 12 (fact) + 8 (the data header) = 58, or 46 without fact.
    // fileSize adds dataBytes and a pad byte when dataBytes is odd, so 58 + 1865905 + 1 = 1865964.
    QTest::newRow("dictation 1") << "Vesk5.wav" << 22050 << 8 << true << 1865905 << 58 << 1865964;
    QTest::newRow("dictation 2") << "Vesk6.wav" << 11025 << 16 << false << 1719744 << 46 << 1719790;
    QTest::newRow("dictation 3") << "Vesk7.wav" << 11025 << 16 << false << 1874080 << 46 << 1874126;
}

void TestWavFiles::layout()
{
    QFETCH(QString, name);
    QFETCH(int, rate);
    QFETCH(int, bits);
    QFETCH(bool, hasFact);
    QFETCH(int, dataBytes);
    QFETCH(int, samplesBegin);
    QFETCH(int, fileSize);

    const QByteArray file = recording(name);
    QCOMPARE(file.size(), fileSize);
    QCOMPARE(file.left(4), QByteArray("RIFF"));
    // The RIFF size counts everything after its own eight bytes.
    QCOMPARE(u32(file, 4), quint32(fileSize - 8));
    QCOMPARE(file.mid(8, 4), QByteArray("WAVE"));

    qsizetype end = 0;
    const QList<Chunk> chunks = chunksOf(file, &end);
    QByteArrayList order;
    for (const Chunk &chunk : chunks)
        order.append(chunk.id);
    const QByteArrayList expectedOrder = hasFact
            ? QByteArrayList{"fmt ", "fact", "data"}
            : QByteArrayList{"fmt ", "data"};
    QCOMPARE(order, expectedOrder);
    QCOMPARE(end, file.size());

    const Chunk &fmt = chunks.first();
    // Mono means one sample per block, so 8-bit gives 1 byte and 16-bit gives 2 bytes.
    const int blockAlign = bits / 8;
    QCOMPARE(fmt.size, 18u);
    QCOMPARE(u16(file, fmt.payload), quint16(1));           // PCM
    QCOMPARE(u16(file, fmt.payload + 2), quint16(1));       // mono
    QCOMPARE(u32(file, fmt.payload + 4), quint32(rate));
    // All three rows come to 22050 bytes per second, as 22050 × 1 and 11025 × 2. soxiAgrees relies
    // on this.
    QCOMPARE(u32(file, fmt.payload + 8), 22050u);           // average bytes per second
    QCOMPARE(u32(file, fmt.payload + 8), quint32(rate * blockAlign));
    QCOMPARE(u16(file, fmt.payload + 12), quint16(blockAlign));
    QCOMPARE(u16(file, fmt.payload + 14), quint16(bits));
    QCOMPARE(u16(file, fmt.payload + 16), quint16(0));      // extension size

    if (hasFact) {
        const Chunk &fact = chunks.at(1);
        QCOMPARE(fact.size, 4u);
        // fact holds the sample count, dataBytes divided by blockAlign.
        QCOMPARE(u32(file, fact.payload), quint32(dataBytes / blockAlign));
    }

    const Chunk &data = chunks.last();
    QCOMPARE(data.size, quint32(dataBytes));
    QCOMPARE(data.payload, qsizetype(samplesBegin));
    // Odd data needs a zero pad byte as the file's last byte.
    if (dataBytes % 2) {
        QCOMPARE(data.payload + dataBytes + 1, file.size());
        QCOMPARE(file.back(), '\0');
    } else {
        QCOMPARE(data.payload + dataBytes, file.size());
    }
}

// A spoken dictation: most 50 ms windows carry sound clearly above the
// silence level, yet there are pauses to write in.
void TestWavFiles::speechWithPauses()
{
    QFETCH(QString, name);
    QFETCH(int, rate);
    QFETCH(int, bits);
    QFETCH(int, dataBytes);
    QFETCH(int, samplesBegin);

    const QByteArray file = recording(name);
    QVERIFY2(file.size() >= samplesBegin + dataBytes, qPrintable(name + " is missing or short"));
    const QList<double> samples = samplesOf(file.mid(samplesBegin, dataBytes), bits);

    constexpr double audible = 0.02; // about -34 dB of full scale
    constexpr double silent = 0.002;
    // A window is 50 ms of samples: 1102 at 22050 Hz after integer division, and 551 at 11025 Hz.
    // A partial window at the end is skipped.
    const qsizetype window = rate / 20;
    int windows = 0;
    int audibleWindows = 0;
    int silentWindows = 0;
    for (qsizetype start = 0; start + window <= samples.size(); start += window) {
        double energy = 0;
        for (qsizetype i = start; i < start + window; ++i)
            energy += samples[i] * samples[i];
        const double rms = std::sqrt(energy / window);
        ++windows;
        audibleWindows += rms > audible;
        // A window between 0.002 and 0.02 RMS counts as neither speech nor pause.
        silentWindows += rms < silent;
    }
    const double speech = double(audibleWindows) / windows;
    const double pauses = double(silentWindows) / windows;
    // More than half the windows must be audible and more than a tenth silent.
    QVERIFY2(speech > 0.5, qPrintable(QStringLiteral("speech fills %1 of the duration").arg(speech)));
    QVERIFY2(pauses > 0.1, qPrintable(QStringLiteral("pauses fill %1 of the duration").arg(pauses)));
}

// A failed QVERIFY2 here returns only from this helper, so callers must check
// QTest::currentTestFailed().
void TestWavFiles::soxi(const char *option, const QString &path, QString *answer)
{
    QProcess process;
    // soxi is found through PATH, and a missing program fails waitForFinished.
    process.start(QStringLiteral("soxi"), {QString::fromLatin1(option), path});
    QVERIFY2(process.waitForFinished(30000), qPrintable(process.errorString()));
    QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
             process.readAllStandardError().constData());
    *answer = QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

void TestWavFiles::soxiAgrees()
{
    QFETCH(QString, name);
    QFETCH(int, rate);
    QFETCH(int, bits);
    QFETCH(int, dataBytes);

    const QString path = QStringLiteral(MORLAKEN_SOURCE_DIR "/data/recordings/") + name;
    QString soxRate, soxBits, soxChannels, soxDuration;
    for (auto [option, answer] : {std::pair{"-r", &soxRate}, {"-b", &soxBits},
                                  {"-c", &soxChannels}, {"-D", &soxDuration}}) {
        soxi(option, path, answer);
        // This stops at the first failed query, since a failure inside soxi() does not end this
        // function.
        if (QTest::currentTestFailed())
            return;
    }
    QCOMPARE(soxRate, QString::number(rate));
    QCOMPARE(soxBits, QString::number(bits));
    QCOMPARE(soxChannels, QStringLiteral("1"));

    bool isNumber = false;
    const double seconds = soxDuration.toDouble(&isNumber);
    QVERIFY2(isNumber, qPrintable(soxDuration));
    // Every recording runs at 22050 bytes per second, so its duration is dataBytes / 22050, for
    // example 1865905 / 22050 ≈ 84.62 s. soxi must agree to within 1 ms.
    QVERIFY2(std::abs(seconds - dataBytes / 22050.0) < 0.001,
             qPrintable(QStringLiteral("soxi says %1 s").arg(seconds)));
}

QTEST_GUILESS_MAIN(TestWavFiles)
#include "tst_wavfiles.moc"
