#pragma once

#include <QString>

namespace recordings {

struct Package;

struct PlaybackFile
{
    QString path;  // where the packaged file was written
    QString error; // why it was not, otherwise
};

// Writes the packaged file under its label into a folder that only the user
// can enter, so a player can open it by name. The label must be a plain file
// name; the file is replaced whole or not at all.
PlaybackFile writePlaybackFile(const Package &package);

// The folder the packaged files are written to.
QString playbackFolder();

// Whether a label can serve as a file name inside that folder as it stands.
bool isPlainFileName(const QString &label);

} // namespace recordings
