/*
 * Sets the application name, version, organisation and desktop file name from build macros, plus a
 * window icon in two sizes, before any window exists.
 */
#include "programidentity.h"

#include "messagebox.h"

#include <QApplication>
#include <QIcon>

void applyProgramIdentity()
{
    QApplication::setApplicationName(applicationTitle());
    QApplication::setApplicationVersion(QStringLiteral(MORLAKEN_VERSION));
    QApplication::setOrganizationName(QStringLiteral("sedrinum"));
    QApplication::setDesktopFileName(QStringLiteral(MORLAKEN_APP_ID));

    // Both sizes are added so that Qt can pick the one nearer to what each place draws.
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/morlaken-32.xpm"), QSize(32, 32));
    icon.addFile(QStringLiteral(":/icons/morlaken-16.xpm"), QSize(16, 16));
    QApplication::setWindowIcon(icon);
}
