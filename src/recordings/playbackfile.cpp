/*
 * Writes a package's file into a per-user folder under the runtime location, so that a desktop
 * program can open it by path. writePlaybackFile checks that the label is a bare file name, makes
 * sure the folder exists and is private to the user, removes any link or other non-regular entry
 * under the target name, and then writes the contents. Each step returns an error text that stops
 * the steps after it, and a path comes back only when every step succeeds.
 */
#include "playbackfile.h"

#include "storedobject.h"
#include "wholefile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace recordings {

namespace {

// A new folder is created with owner-only permissions, matching the 700 mode that folderProblem
// demands on Unix.
constexpr QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

// Another user could otherwise swap the file for a link, or read the recording.
QString folderProblem(const QString &path)
{
#ifdef Q_OS_UNIX
    struct stat status{};
    // lstat, not stat, so a link standing in place of the folder is seen as a link and refused as
    // no folder.
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return QStringLiteral("%1 cannot be examined").arg(path);
    if (!S_ISDIR(status.st_mode))
        return QStringLiteral("%1 is not a folder").arg(path);
    if (status.st_uid != ::geteuid())
        return QStringLiteral("%1 belongs to another user").arg(path);
    // Only the permission bits are compared, so any group or other bit, or any missing owner bit,
    // is refused.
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
    // The second exists check covers a folder that another process created between the first check
    // and mkdir. folderProblem then judges that folder like any existing one.
    if (!QFileInfo::exists(path) && !QDir().mkdir(path, ownerOnly) && !QFileInfo::exists(path))
        return QStringLiteral("cannot create the folder %1").arg(path);
    return folderProblem(path);
}

// Saving over a link replaces the link's target, so whatever stands under the
// name and is no regular file goes first; a folder there is left alone.
QString clearNonRegularEntry(const QString &path)
{
    const QFileInfo entry(path);
    // A link is removed even when it points at a regular file; only a real file is kept and
    // overwritten.
    if (!entry.isSymLink()) {
        if (!entry.exists() || entry.isFile())
            return {};
        if (entry.isDir())
            return QStringLiteral("%1 is a folder, not a file").arg(path);
    }
    QFile stray(path);
    if (!stray.remove())
        return QStringLiteral("cannot remove %1: %2").arg(path, stray.errorString());
    return {};
}

} // namespace

QString playbackFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation))
        .filePath(QStringLiteral("morlaken-recordings"));
}

bool isPlainFileName(const QString &label)
{
    // A name with no separators, "..", or NUL is joined by filePath below as a single entry of the
    // folder.
    return !label.isEmpty() && !label.contains(u'/') && !label.contains(u'\\') && !label.contains(u"..")
        && !label.contains(QChar(0));
}

PlaybackFile writePlaybackFile(const Package &package)
{
    if (!isPlainFileName(package.label))
        return {{}, QStringLiteral("the label \"%1\" is not a plain file name").arg(package.label)};
    // Without a runtime location, playbackFolder would give a relative name.
    if (QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation).isEmpty())
        return {{}, QStringLiteral("there is no folder for the user's runtime files")};

    const QString folder = playbackFolder();
    if (const QString problem = ensureFolder(folder); !problem.isEmpty())
        return {{}, problem};

    const QString path = QDir(folder).filePath(package.label);
    if (const QString problem = clearNonRegularEntry(path); !problem.isEmpty())
        return {{}, problem};
    if (const QString problem = writeWholeFile(path, package.file); !problem.isEmpty())
        return {{}, problem};
    return {path, {}};
}

} // namespace recordings
