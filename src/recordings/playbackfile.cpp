#include "playbackfile.h"

#include "storedobject.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace recordings {

namespace {

constexpr QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

// Another user could otherwise swap the file for a link, or read the recording.
QString folderProblem(const QString &path)
{
#ifdef Q_OS_UNIX
    struct stat status{};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return QStringLiteral("%1 cannot be examined").arg(path);
    if (!S_ISDIR(status.st_mode))
        return QStringLiteral("%1 is not a folder").arg(path);
    if (status.st_uid != ::geteuid())
        return QStringLiteral("%1 belongs to another user").arg(path);
    if ((status.st_mode & 0777) != 0700)
        return QStringLiteral("%1 has mode %2, not 700").arg(path).arg(status.st_mode & 0777, 3, 8, QLatin1Char('0'));
#else
    const QFileInfo info(path);
    if (info.isSymLink() || !info.isDir())
        return QStringLiteral("%1 is not a folder").arg(path);
#endif
    return {};
}

QString ensureFolder(const QString &path)
{
    if (!QFileInfo::exists(path) && !QDir().mkdir(path, ownerOnly) && !QFileInfo::exists(path))
        return QStringLiteral("cannot create the folder %1").arg(path);
    return folderProblem(path);
}

} // namespace

QString playbackFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation))
        .filePath(QStringLiteral("morlaken-recordings"));
}

bool isPlainFileName(const QString &label)
{
    return !label.isEmpty() && !label.contains(u'/') && !label.contains(u'\\') && !label.contains(u"..")
        && !label.contains(QChar(0));
}

PlaybackFile writePlaybackFile(const Package &package)
{
    if (!isPlainFileName(package.label))
        return {{}, QStringLiteral("the label \"%1\" is not a plain file name").arg(package.label)};
    if (QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation).isEmpty())
        return {{}, QStringLiteral("there is no folder for the user's runtime files")};

    const QString folder = playbackFolder();
    if (const QString problem = ensureFolder(folder); !problem.isEmpty())
        return {{}, problem};

    const QString path = QDir(folder).filePath(package.label);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {{}, QStringLiteral("cannot write %1: %2").arg(path, file.errorString())};
    file.write(package.file);
    if (!file.commit())
        return {{}, QStringLiteral("cannot write %1: %2").arg(path, file.errorString())};
    return {path, {}};
}

} // namespace recordings
