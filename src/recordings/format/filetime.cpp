/*
 * Scales the time's milliseconds since the Unix epoch to ticks and adds UNIX_EPOCH.
 */
#include "filetime.h"

#include "formatconstants.h"

namespace recordings {

using namespace format::filetime;

quint64 toFileTime(const QDateTime &time)
{
    return UNIX_EPOCH + quint64(time.toMSecsSinceEpoch()) * TICKS_PER_MILLISECOND;
}

} // namespace recordings
