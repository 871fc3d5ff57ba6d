#pragma once

#include <QByteArray>
#include <QDateTime>

#include <optional>

namespace recordings {

// What the stored object of each dictation records besides the WAV file and
// the icon: the packaged file's name, the path it was packaged from and the
// object's two time stamps.
struct RecordingSource
{
    int dictation;
    QByteArray label;
    QByteArray sourcePath;
    QDateTime firstTimeStamp;
    QDateTime secondTimeStamp; // also the root entry's modification time
};

std::optional<RecordingSource> recordingSource(int dictation);

} // namespace recordings
