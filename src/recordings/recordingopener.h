#pragma once

#include <functional>

class QUrl;

namespace recordings {

// Hands a file to a program that plays it; false when nothing took it.
using RecordingOpener = std::function<bool(const QUrl &file)>;

// The desktop's program for the file's type.
bool openWithDesktopProgram(const QUrl &file);

} // namespace recordings
