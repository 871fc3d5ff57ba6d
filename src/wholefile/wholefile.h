#pragma once

#include <QByteArray>
#include <QString>

// Replaces the file at path with bytes: afterwards the file holds all of them,
// or whatever stood under the name before is untouched and no other file is
// left behind. A link at path is followed: its target is what gets replaced.
// Returns why the file could not be written, or an empty string.
QString writeWholeFile(const QString &path, const QByteArray &bytes);
