#pragma once

#include <QDateTime>

namespace recordings {

// Windows FILETIME: 100-nanosecond intervals since 1601-01-01 UTC.
quint64 toFileTime(const QDateTime &time);

} // namespace recordings
