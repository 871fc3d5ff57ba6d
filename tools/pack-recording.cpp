// Packs a recording's WAV file with the packaged file's icon into the stored
// object that the window's container carries.
// Usage: pack-recording <dictation 1-3> <wav file> <icon image> <output file>

#include "compoundfilewriter.h"
#include "filetime.h"
#include "recordingsource.h"
#include "squareimage.h"
#include "storedobjectwriter.h"
#include "wholefile.h"

#include <QFile>
#include <QImage>

#include <cstdio>
#include <stdexcept>

using namespace recordings;

namespace {

// Prints the message to stderr after the tool's name and returns 1, so each failure path in main
// can return its result directly as the exit status.
int failWith(const QString &message)
{
    std::fprintf(stderr, "pack-recording: %s\n", qPrintable(message));
    return 1;
}

bool looksLikeWave(const QByteArray &file)
{
    // The size check comes first so that mid(8, 4) always has four bytes to compare; bytes 4 to 7,
    // the RIFF length, are not checked.
    return file.size() >= 12 && file.startsWith("RIFF") && file.mid(8, 4) == "WAVE";
}

// Fully transparent pixels form the mask; every other pixel is opaque colour.
std::optional<FileIcon> readIcon(const QString &path, QString *problem)
{
    // readSquareImage rejects images that fail to load or are not exactly SIZE x SIZE, and
    // converts the rest to ARGB32 so alpha can be read.
    const auto argb = readSquareImage(path, FileIcon::SIZE, problem);
    if (!argb)
        return std::nullopt;
    FileIcon icon;
    for (int y = 0; y < FileIcon::SIZE; ++y) {
        for (int x = 0; x < FileIcon::SIZE; ++x) {
            const QRgb pixel = argb->pixel(x, y);
            // Row-major order: pixel (x=2, y=1) lands at index SIZE + 2.
            const auto index = std::size_t(y * FileIcon::SIZE + x);
            // Only an alpha of exactly 0 counts as transparent, so a half-transparent pixel
            // becomes fully opaque colour.
            icon.transparent[index] = qAlpha(pixel) == 0;
            // Drops the alpha byte and keeps the 24-bit RGB value.
            icon.rgb[index] = pixel & 0xFFFFFF;
        }
    }
    return icon;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 5)
        return failWith(QStringLiteral("usage: pack-recording <dictation 1-3> <wav file> <icon image> <output file>"));

    // toInt yields 0 for text that is not a number, so such an argument is looked up as dictation
    // 0.
    const auto source = recordingSource(QString::fromLocal8Bit(argv[1]).toInt());
    if (!source)
        return failWith(QStringLiteral("no dictation %1; there are dictations 1 to 3").arg(argv[1]));

    const QString wavPath = QString::fromLocal8Bit(argv[2]);
    QFile wav(wavPath);
    if (!wav.open(QIODevice::ReadOnly))
        return failWith(QStringLiteral("cannot read %1: %2").arg(wavPath, wav.errorString()));
    // The whole file is held in memory and packed byte for byte, headers included.
    const QByteArray contents = wav.readAll();
    if (!looksLikeWave(contents))
        return failWith(QStringLiteral("%1 is not a RIFF WAVE file").arg(wavPath));

    QString problem;
    const auto icon = readIcon(QString::fromLocal8Bit(argv[3]), &problem);
    if (!icon)
        return failWith(problem);

    PackagedFile packaged;
    packaged.label = source->label;
    packaged.sourcePath = source->sourcePath;
    packaged.contents = contents;
    packaged.icon = *icon;
    packaged.firstTimeStamp = toFileTime(source->firstTimeStamp);
    packaged.secondTimeStamp = toFileTime(source->secondTimeStamp);

    QByteArray object;
    try {
        object = writeStoredObject(packaged);
    } catch (const std::length_error &) {
        return failWith(QStringLiteral("%1 holds %2 bytes, too many for one stored object: "
                                       "its compound file holds at most %3 bytes in all")
                            .arg(wavPath).arg(contents.size()).arg(LARGEST_COMPOUND_FILE));
    }
    // writeWholeFile reports failure as a non-empty message and success as an empty one.
    if (const QString problem = writeWholeFile(QString::fromLocal8Bit(argv[4]), object); !problem.isEmpty())
        return failWith(problem);
    return 0;
}
