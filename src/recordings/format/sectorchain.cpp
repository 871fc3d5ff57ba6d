/*
 * Walks an allocation-table chain one link at a time, collecting sector indices until ENDOFCHAIN
 * and throwing a FormatError that names the link holding a bad value; a start of ENDOFCHAIN gives
 * an empty chain.
 */
#include "sectorchain.h"

#include "formatconstants.h"
#include "formaterror.h"

#include <vector>

namespace recordings {

using namespace format::cfb;

QList<quint32> followChain(const QList<quint32> &table, quint32 start, quint32 sectorCount,
                           const QString &chainName)
{
    QList<quint32> chain;
    // One flag per possible sector; since revisits fail, the loop ends after at most sectorCount
    // steps.
    std::vector<bool> visited(sectorCount, false);
    quint32 previous = ENDOFCHAIN;
    for (quint32 sector = start; sector != ENDOFCHAIN;) {
        // The first index comes from the caller's start, and each later one from the table entry
        // of the sector before it.
        const QString field = previous == ENDOFCHAIN
            ? chainName + QStringLiteral(" starting sector")
            : chainName + QStringLiteral(": entry of sector %1").arg(previous);
        // This also rejects the special values FREESECT, FATSECT and DIFSECT whenever they appear
        // inside a chain.
        if (sector >= sectorCount)
            fail(field, QStringLiteral("a sector index below %1 or END_OF_CHAIN (%2)").arg(sectorCount).arg(hex(ENDOFCHAIN)),
                 hex(sector));
        // Checked separately because the table may hold fewer entries than sectorCount.
        if (sector >= quint32(table.size()))
            fail(field, QStringLiteral("a sector that the allocation table's %1 entries cover").arg(table.size()),
                 QString::number(sector));
        // E.g. 3 → 5 → 3 fails here, reported as a loop back to sector 3 after 2 sectors.
        if (visited[sector])
            fail(chainName, QStringLiteral("each sector once"),
                 QStringLiteral("a loop back to sector %1 after %2 sectors").arg(sector).arg(chain.size()));
        visited[sector] = true;
        chain.append(sector);
        previous = sector;
        sector = table.at(sector);
    }
    return chain;
}

} // namespace recordings
