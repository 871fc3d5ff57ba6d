#pragma once

#include <QByteArray>

namespace recordings {

// The stored object of dictation 1, 2 or 3 as the program carries it, read in
// place from the program's resources; empty for any other number.
QByteArray storedObjectData(int dictation);

} // namespace recordings
