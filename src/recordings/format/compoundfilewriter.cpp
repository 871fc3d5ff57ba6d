/*
 * Builds a version 3 compound file in memory from a flat list of streams under one root storage.
 * Small streams are packed into the mini stream and chained in the mini FAT, and large ones are
 * set aside. The directory entries are then linked into a balanced red-black tree by name, and the
 * FAT size is solved for. Each region then gets consecutive sectors chained in the FAT. The bytes
 * are written in the same order the chains were appended, which is what makes each start sector
 * point at its data.
 */
#include "compoundfilewriter.h"

#include "bytewriter.h"
#include "compoundfileheader.h"
#include "directoryentry.h"
#include "formatconstants.h"

#include <algorithm>
#include <stdexcept>

namespace recordings {

using namespace format::cfb;

namespace {

// Rounds up, and a size of 0 gives 0.
quint32 sectorsFor(qsizetype size, int sectorSize)
{
    return quint32((size + sectorSize - 1) / sectorSize);
}

// Appends `count` chained entries starting at `first`, the last ending the chain.
void appendChain(QList<quint32> &table, quint32 first, quint32 count)
{
    // Example: first 5 and count 3 append 6, 7 and ENDOFCHAIN. The caller passes the table's
    // current length as first. A count of 0 appends nothing.
    for (quint32 i = 0; i < count; ++i)
        table.append(i + 1 == count ? ENDOFCHAIN : first + i + 1);
}

// Lays the sorted siblings out as a balanced binary tree; nodes below the last
// complete level are red, so every path holds the same number of black nodes.
quint32 linkSiblings(QList<DirectoryEntry> &entries, const QList<quint32> &sorted, qsizetype begin,
                     qsizetype end, int depth, int blackDepth)
{
    // An empty range is an absent child.
    if (begin >= end)
        return NOSTREAM;
    // The middle of each range roots its subtree, so earlier names go left and later ones go
    // right, keeping the tree in name order.
    const qsizetype middle = begin + (end - begin) / 2;
    const quint32 left = linkSiblings(entries, sorted, begin, middle, depth + 1, blackDepth);
    const quint32 right = linkSiblings(entries, sorted, middle + 1, end, depth + 1, blackDepth);
    DirectoryEntry &node = entries[sorted.at(middle)];
    // Example: 5 siblings give blackDepth 2. The node at depth 1 and its two children at depth 2
    // are black, and the two nodes at depth 3 are red, so every path passes 2 black nodes.
    node.colour = depth > blackDepth ? RED : BLACK;
    node.leftSibling = left;
    node.rightSibling = right;
    return sorted.at(middle);
}

void padToSector(QByteArray &out, int sectorSize)
{
    // Zeros are appended only when out does not already end on a boundary.
    const qsizetype rest = out.size() % sectorSize;
    if (rest != 0)
        out.append(sectorSize - rest, '\0');
}

} // namespace

QByteArray writeCompoundFile(const QUuid &rootClassId, quint64 rootModifiedTime,
                             const QList<CompoundFileStream> &streams)
{
    QList<DirectoryEntry> entries;
    DirectoryEntry root = DirectoryEntry::unused();
    root.name = QStringLiteral("Root Entry");
    root.objectType = ROOT_STORAGE_OBJECT;
    root.colour = BLACK;
    root.classId = rootClassId;
    root.modifiedTime = rootModifiedTime;
    // The root is entry 0, so stream i becomes entry i + 1.
    entries.append(root);

    QByteArray miniStream;
    QList<quint32> miniFat;
    QList<qsizetype> largeStreams;
    for (qsizetype i = 0; i < streams.size(); ++i) {
        const CompoundFileStream &stream = streams.at(i);
        DirectoryEntry entry = DirectoryEntry::unused();
        entry.name = stream.name;
        entry.objectType = STREAM_OBJECT;
        entry.streamSize = quint64(stream.data.size());
        // Empty streams take no sectors and no mini FAT entries.
        if (stream.data.isEmpty()) {
            entry.startSector = ENDOFCHAIN;
        } else if (stream.data.size() < qsizetype(MINI_STREAM_CUTOFF)) {
            // Earlier mini stream data was padded to whole mini sectors, so this quotient is the
            // next free mini sector and equals miniFat's length.
            entry.startSector = quint32(miniStream.size() / MINI_SECTOR_SIZE);
            appendChain(miniFat, entry.startSector, sectorsFor(stream.data.size(), MINI_SECTOR_SIZE));
            miniStream.append(stream.data);
            padToSector(miniStream, MINI_SECTOR_SIZE);
        } else {
            // Large streams get their sectors only once the FAT size is known.
            largeStreams.append(i);
        }
        entries.append(entry);
    }

    QList<quint32> sorted;
    // sorted holds the entry indices of the streams, leaving out the root.
    for (quint32 i = 1; i < quint32(entries.size()); ++i)
        sorted.append(i);
    std::sort(sorted.begin(), sorted.end(),
              [&](quint32 a, quint32 b) { return compareEntryNames(entries.at(a).name, entries.at(b).name) < 0; });
    int blackDepth = 0;
    // blackDepth becomes the number of complete levels, the largest b with 2^b − 1 ≤ n: 5 siblings
    // give 2, 7 give 3, and none give 0.
    while ((qsizetype(2) << blackDepth) - 1 <= sorted.size())
        ++blackDepth;
    entries[0].child = linkSiblings(entries, sorted, 0, sorted.size(), 1, blackDepth);

    const quint32 entriesPerSector = SECTOR_SIZE_V3 / DIRECTORY_ENTRY_SIZE;
    const quint32 directorySectors = sectorsFor(entries.size(), int(entriesPerSector));
    const quint32 miniFatSectors = sectorsFor(miniFat.size(), int(SECTOR_ENTRIES_V3));
    const quint32 miniStreamSectors = sectorsFor(miniStream.size(), SECTOR_SIZE_V3);
    quint32 otherSectors = directorySectors + miniFatSectors + miniStreamSectors;
    for (qsizetype i : largeStreams)
        otherSectors += sectorsFor(streams.at(i).data.size(), SECTOR_SIZE_V3);
    // The FAT must also cover its own sectors, so this finds the smallest count whose entries
    // reach fatSectors + otherSectors. With 128 entries per sector and 200 other sectors, 1 gives
    // 128 < 201 and 2 gives 256 ≥ 202, so the result is 2.
    quint32 fatSectors = 1;
    while (fatSectors * SECTOR_ENTRIES_V3 < fatSectors + otherSectors)
        ++fatSectors;
    // Only the header's DIFAT slots list FAT sectors here.
    if (fatSectors > quint32(HEADER_DIFAT_ENTRIES))
        throw std::length_error("compound file too large for a header-only DIFAT");

    // The FAT's own sectors come first, marked FATSECT.
    QList<quint32> fat;
    for (quint32 i = 0; i < fatSectors; ++i)
        fat.append(FATSECT);
    // Each region's first sector is the FAT's length at that point, so the order of these appends
    // is the sector order of the output.
    const quint32 firstDirectory = quint32(fat.size());
    appendChain(fat, firstDirectory, directorySectors);
    const quint32 firstMiniFat = miniFatSectors ? quint32(fat.size()) : ENDOFCHAIN;
    appendChain(fat, firstMiniFat, miniFatSectors);
    // The root's stream is the mini stream; it gets ENDOFCHAIN when the mini stream is empty.
    entries[0].startSector = miniStreamSectors ? quint32(fat.size()) : ENDOFCHAIN;
    entries[0].streamSize = quint64(miniStream.size());
    appendChain(fat, entries[0].startSector, miniStreamSectors);
    for (qsizetype i : largeStreams) {
        entries[i + 1].startSector = quint32(fat.size());
        appendChain(fat, entries[i + 1].startSector, sectorsFor(streams.at(i).data.size(), SECTOR_SIZE_V3));
    }
    // Fills the FAT to whole sectors, so the directory starts at sector fatSectors.
    while (fat.size() < qsizetype(fatSectors * SECTOR_ENTRIES_V3))
        fat.append(FREESECT);
    while (miniFat.size() < qsizetype(miniFatSectors * SECTOR_ENTRIES_V3))
        miniFat.append(FREESECT);

    CompoundFileHeader header;
    header.fatSectorCount = fatSectors;
    header.firstDirectorySector = firstDirectory;
    header.firstMiniFatSector = firstMiniFat;
    header.miniFatSectorCount = miniFatSectors;
    header.firstDifatSector = ENDOFCHAIN;
    header.difatSectorCount = 0;
    // FAT sectors are 0 to fatSectors − 1, matching the FATSECT entries above.
    for (quint32 i = 0; i < fatSectors; ++i)
        header.difat.append(i);

    QByteArray out;
    header.write(out);
    ByteWriter w(out);
    for (quint32 entry : std::as_const(fat))
        w.u32(entry);
    for (const DirectoryEntry &entry : std::as_const(entries))
        entry.write(out);
    // Fills the last directory sector with unused entries.
    while (out.size() < HEADER_SIZE + qsizetype(fatSectors + directorySectors) * SECTOR_SIZE_V3)
        DirectoryEntry::unused().write(out);
    // miniFat was padded to whole sectors, so the mini stream starts on the next sector.
    for (quint32 entry : std::as_const(miniFat))
        w.u32(entry);
    out.append(miniStream);
    padToSector(out, SECTOR_SIZE_V3);
    for (qsizetype i : largeStreams) {
        out.append(streams.at(i).data);
        padToSector(out, SECTOR_SIZE_V3);
    }
    return out;
}

} // namespace recordings
