#pragma once

#include <QList>
#include <QString>

namespace recordings {

// Follows a chain through an allocation table (the FAT or the mini FAT) from
// start to END_OF_CHAIN. Every index must lie below sectorCount and within the
// table, and no sector may be visited twice.
QList<quint32> followChain(const QList<quint32> &table, quint32 start, quint32 sectorCount,
                           const QString &chainName);

} // namespace recordings
