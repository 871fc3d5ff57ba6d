/*
 * Hands a recording file to the desktop's default program for its type.
 */
#include "recordingopener.h"

#include <QDesktopServices>
#include <QUrl>

namespace recordings {

bool openWithDesktopProgram(const QUrl &file)
{
    return QDesktopServices::openUrl(file);
}

} // namespace recordings
