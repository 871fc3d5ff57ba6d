#include "wholefile.h"

#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <unistd.h>
#endif

namespace {

// A write can take fewer bytes than it was given (a full disk, a file size
// limit); writing the rest then fails with the system's reason.
bool writeAll(QSaveFile &file, const QByteArray &bytes)
{
    for (qsizetype written = 0; written < bytes.size();) {
        const qint64 taken = file.write(bytes.constData() + written, bytes.size() - written);
        if (taken <= 0)
            return false;
        written += qsizetype(taken);
    }
    return true;
}

// Some file systems report a lack of room or quota only when the data reach
// the disk. One that cannot sync at all (EINVAL) has nothing to report.
QString syncProblem([[maybe_unused]] QSaveFile &file)
{
#ifdef Q_OS_UNIX
    int result;
    do
        result = ::fsync(file.handle());
    while (result != 0 && errno == EINTR);
    if (result != 0 && errno != EINVAL)
        return QString::fromLocal8Bit(std::strerror(errno));
#endif
    return {};
}

} // namespace

QString writeWholeFile(const QString &path, const QByteArray &bytes)
{
    const auto failure = [&path](const QString &reason) {
        return QStringLiteral("cannot write %1: %2").arg(path, reason);
    };
    // Unbuffered, every byte reaches the system inside write(), so a short
    // write shows there. A buffer would hold the last bytes until commit(),
    // which in Qt 6.4 renames the file even when flushing them fails, and
    // which loses the system's reason when the flush is cut short.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failure(file.errorString());

    QString problem = writeAll(file, bytes) ? syncProblem(file) : file.errorString();
    if (!problem.isEmpty()) {
        file.cancelWriting();
        file.commit(); // only removes the temporary file
        return failure(problem);
    }
    if (!file.commit())
        return failure(file.errorString());
    return {};
}
