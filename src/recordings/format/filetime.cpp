#include "filetime.h"

#include "formatconstants.h"

namespace recordings {

using namespace format::filetime;

quint64 toFileTime(const QDateTime &time)
{
    return UNIX_EPOCH + quint64(time.toMSecsSinceEpoch()) * TICKS_PER_MILLISECOND;
}

QDateTime fromFileTime(quint64 fileTime)
{
    const qint64 ms = (qint64(fileTime) - qint64(UNIX_EPOCH)) / qint64(TICKS_PER_MILLISECOND);
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
}

} // namespace recordings
