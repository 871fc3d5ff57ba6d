/*
 * Parses a version 3 compound file held in memory into the tables needed to read its streams, and
 * fails on any index, chain or size the file cannot back. open reads the header and gathers the
 * FAT sector list from the header and any DIFAT sectors. It then builds the FAT, joins the
 * directory sectors, reads the root entry, the mini stream's sector list and the mini FAT, and
 * finally walks the directory tree to collect the streams. stream maps one stream's FAT or mini
 * FAT chain to byte runs in m_file, and gather joins those runs. No table changes after open,
 * which is why the read methods are const.
 */
#include "compoundfile.h"

#include "compoundfileheader.h"
#include "formatconstants.h"
#include "formaterror.h"
#include "sectorchain.h"

#include <QtEndian>

#include <vector>

namespace recordings {

using namespace format::cfb;

namespace {

// Rounds up: a size of 1300 with 512-byte sectors needs 3 sectors, and a size of 0 needs none.
qsizetype sectorsFor(quint64 size, int sectorSize)
{
    return qsizetype((size + sectorSize - 1) / sectorSize);
}

} // namespace

CompoundFile CompoundFile::open(const QByteArray &file)
{
    CompoundFile cf;
    cf.m_file = file;
    const CompoundFileHeader header = CompoundFileHeader::read(file);
    // Counts whole sectors after the header, so a trailing partial sector is dropped: 512 + 1300
    // bytes give 2 sectors. Every later sector index is checked against this count.
    cf.m_sectorCount = quint32((file.size() - HEADER_SIZE) / SECTOR_SIZE_V3);

    // A count above the number of sectors cannot be backed by the file, so it is rejected before
    // any DIFAT sector is walked.
    if (header.fatSectorCount > cf.m_sectorCount)
        fail(QStringLiteral("number of FAT sectors"),
             QStringLiteral("at most %1 (the sectors in the file)").arg(cf.m_sectorCount),
             QString::number(header.fatSectorCount));

    QList<quint32> fatSectors;
    // The header holds up to HEADER_DIFAT_ENTRIES FAT sector indices, and only as many as
    // fatSectorCount are taken from it.
    const quint32 inHeader = qMin<quint32>(header.fatSectorCount, HEADER_DIFAT_ENTRIES);
    for (quint32 i = 0; i < inHeader; ++i)
        fatSectors.append(header.difat.at(i));
    // The indices beyond the header's slots come from DIFAT sectors.
    if (header.fatSectorCount > HEADER_DIFAT_ENTRIES) {
        const QList<quint32> difatSectors = followChain(
            [&] {
                // DIFAT sectors link through their last entry, not through the FAT.
                QList<quint32> links(cf.m_sectorCount, ENDOFCHAIN);
                // The walk stops on a sector already seen or on any value not below the sector
                // count, such as the chain's end marker. The links table is shaped like the FAT,
                // so followChain can judge the DIFAT chain the same way it judges any other chain.
                std::vector<bool> seen(cf.m_sectorCount, false);
                for (quint32 s = header.firstDifatSector; s < cf.m_sectorCount && !seen[s];) {
                    seen[s] = true;
                    const quint32 next = qFromLittleEndian<quint32>(
                        file.constData() + cf.sectorOffset(s) + SECTOR_SIZE_V3 - 4);
                    links[s] = next;
                    s = next;
                }
                return links;
            }(),
            header.firstDifatSector, cf.m_sectorCount, QStringLiteral("DIFAT chain"));
        // Each DIFAT sector gives every entry but its last, which is the link. Collection stops
        // once fatSectorCount indices are held, so unused trailing entries are ignored.
        for (quint32 s : difatSectors)
            for (int i = 0; i < SECTOR_ENTRIES_V3 - 1 && fatSectors.size() < qsizetype(header.fatSectorCount); ++i)
                fatSectors.append(qFromLittleEndian<quint32>(file.constData() + cf.sectorOffset(s) + 4 * i));
        // Too few DIFAT sectors leave the list short of the header's count.
        if (fatSectors.size() != qsizetype(header.fatSectorCount))
            fail(QStringLiteral("DIFAT"), QStringLiteral("%1 FAT sector indices").arg(header.fatSectorCount),
                 QString::number(fatSectors.size()));
    }
    // Indices from both the header and the DIFAT are checked here, before readAllocationTable
    // reads the sectors they name.
    for (qsizetype i = 0; i < fatSectors.size(); ++i)
        if (fatSectors.at(i) >= cf.m_sectorCount)
            fail(QStringLiteral("DIFAT entry %1").arg(i),
                 QStringLiteral("a sector index below %1").arg(cf.m_sectorCount), hex(fatSectors.at(i)));
    cf.readAllocationTable(fatSectors);

    // The directory can only be reached through the FAT, so m_fat must be filled first.
    const QList<quint32> directorySectors =
        followChain(cf.m_fat, header.firstDirectorySector, cf.m_sectorCount, QStringLiteral("directory chain"));
    // An empty chain leaves no root entry to read.
    if (directorySectors.isEmpty())
        fail(QStringLiteral("first directory sector"), QStringLiteral("a sector"), hex(header.firstDirectorySector));
    // The directory sectors are joined into one buffer, so entries are found by number alone,
    // whichever sector holds them.
    for (quint32 s : directorySectors)
        cf.m_directory.append(file.constData() + cf.sectorOffset(s), SECTOR_SIZE_V3);

    // Entry 0 must be the root storage. Its start sector and size describe the mini stream that
    // readMiniStream resolves next.
    cf.m_root = DirectoryEntry::read(cf.m_directory, 0);
    if (cf.m_root.objectType != ROOT_STORAGE_OBJECT)
        fail(QStringLiteral("directory entry 0 object type"),
             QStringLiteral("%1 (root storage)").arg(ROOT_STORAGE_OBJECT), QString::number(cf.m_root.objectType));

    // readMiniStream reads m_root, so it has to run after the root entry is read.
    cf.readMiniStream();
    const QList<quint32> miniFatSectors =
        followChain(cf.m_fat, header.firstMiniFatSector, cf.m_sectorCount, QStringLiteral("mini FAT chain"));
    // The chain must be exactly as long as the header says.
    if (miniFatSectors.size() != qsizetype(header.miniFatSectorCount))
        fail(QStringLiteral("mini FAT chain"),
             QStringLiteral("%1 sectors (the header's number of mini FAT sectors)").arg(header.miniFatSectorCount),
             QString::number(miniFatSectors.size()));
    // Mini FAT sectors are read whole, so the table can hold entries past the last mini sector.
    // Chains in it are later bounded by m_miniSectorCount.
    for (quint32 s : miniFatSectors)
        for (int i = 0; i < SECTOR_ENTRIES_V3; ++i)
            cf.m_miniFat.append(qFromLittleEndian<quint32>(file.constData() + cf.sectorOffset(s) + 4 * i));

    // This runs last because it reads entries from m_directory, starting at m_root's child.
    cf.readDirectory();
    return cf;
}

// Sector 0 starts right after the header: sector 2 lies at 512 + 2 × 512 = 1536.
qsizetype CompoundFile::sectorOffset(quint32 sector) const
{
    return HEADER_SIZE + qsizetype(sector) * SECTOR_SIZE_V3;
}

// Each FAT sector adds SECTOR_ENTRIES_V3 little-endian entries, in the order the DIFAT lists the
// sectors, so FAT entry n describes sector n.
void CompoundFile::readAllocationTable(const QList<quint32> &fatSectors)
{
    m_fat.reserve(fatSectors.size() * SECTOR_ENTRIES_V3);
    for (quint32 s : fatSectors)
        for (int i = 0; i < SECTOR_ENTRIES_V3; ++i)
            m_fat.append(qFromLittleEndian<quint32>(m_file.constData() + sectorOffset(s) + 4 * i));
}

// Resolves the root entry's stream, which holds the small streams, into its list of file sectors,
// and counts its mini sectors.
void CompoundFile::readMiniStream()
{
    const quint64 capacity = quint64(m_sectorCount) * SECTOR_SIZE_V3;
    // A size that no number of file sectors could hold fails here with a size message, before the
    // chain is followed.
    if (m_root.streamSize > capacity)
        fail(QStringLiteral("mini stream size (root entry)"),
             QStringLiteral("at most %1 (the file's sectors hold)").arg(capacity), QString::number(m_root.streamSize));
    // An empty mini stream leaves m_miniStreamSectors empty and m_miniSectorCount at 0. Any small
    // stream of nonzero size then fails the capacity check in stream.
    if (m_root.streamSize == 0)
        return;
    m_miniStreamSectors = followChain(m_fat, m_root.startSector, m_sectorCount, QStringLiteral("mini stream chain"));
    const qsizetype needed = sectorsFor(m_root.streamSize, SECTOR_SIZE_V3);
    if (m_miniStreamSectors.size() != needed)
        fail(QStringLiteral("mini stream chain"),
             QStringLiteral("%1 sectors for the root entry's size %2").arg(needed).arg(m_root.streamSize),
             QString::number(m_miniStreamSectors.size()));
    // Rounds down: a mini stream of 200 bytes gives 3 mini sectors. stream's capacity check and
    // its mini chain bound both use this count.
    m_miniSectorCount = quint32(m_root.streamSize / MINI_SECTOR_SIZE);
}

// Walks the root's sibling tree with an explicit stack of links. Each link carries the entry and
// field it came from, for error messages. Entry 0 starts as visited, so a link back to the root,
// or to any entry reached twice, fails; this also ends any loop in the tree.
void CompoundFile::readDirectory()
{
    const quint32 entryCount = quint32(m_directory.size() / DIRECTORY_ENTRY_SIZE);
    std::vector<bool> visited(entryCount, false);
    visited[0] = true;
    struct Link
    {
        quint32 from;
        const char *kind;
        quint32 to;
    };
    // Only the root's child tree is walked. A storage's own child link is never pushed, so only
    // streams directly under the root are collected.
    QList<Link> pending{{0, "child", m_root.child}};
    while (!pending.isEmpty()) {
        const Link link = pending.takeLast();
        if (link.to == NOSTREAM)
            continue;
        if (link.to >= entryCount)
            fail(QStringLiteral("directory entry %1 %2").arg(link.from).arg(QLatin1String(link.kind)),
                 QStringLiteral("an entry index below %1 or NOSTREAM").arg(entryCount), hex(link.to));
        if (visited[link.to])
            fail(QStringLiteral("directory tree"), QStringLiteral("each entry reached once"),
                 QStringLiteral("entry %1 reached again from entry %2's %3")
                     .arg(link.to).arg(link.from).arg(QLatin1String(link.kind)));
        visited[link.to] = true;
        const DirectoryEntry e = DirectoryEntry::read(m_directory, link.to);
        // Storages pass this check and their siblings are followed, but they are not added to
        // m_streams.
        if (e.objectType != STREAM_OBJECT && e.objectType != STORAGE_OBJECT)
            fail(QStringLiteral("directory entry %1 object type").arg(link.to),
                 QStringLiteral("%1 (storage) or %2 (stream)").arg(STORAGE_OBJECT).arg(STREAM_OBJECT),
                 QString::number(e.objectType));
        if (e.objectType == STREAM_OBJECT) {
            // Duplicates are found with compareEntryNames, so two names that differ only in letter
            // case count as the same name.
            for (const DirectoryEntry &other : std::as_const(m_streams))
                if (compareEntryNames(other.name, e.name) == 0)
                    fail(QStringLiteral("directory entry %1 name").arg(link.to),
                         QStringLiteral("a name not used by a sibling"), displayName(e.name));
            m_streams.append(e);
        }
        // The right sibling is pushed last and taken first, so m_streams follows this walk rather
        // than name order.
        pending.append({link.to, "left sibling", e.leftSibling});
        pending.append({link.to, "right sibling", e.rightSibling});
    }
}

// Names come out in the order readDirectory found their entries.
QStringList CompoundFile::streamNames() const
{
    QStringList names;
    for (const DirectoryEntry &e : m_streams)
        names.append(e.name);
    return names;
}

// Lookup uses exact QString equality, while the duplicate check folds case. fail does not return
// here, so nothing follows it.
const DirectoryEntry &CompoundFile::entry(const QString &name) const
{
    for (const DirectoryEntry &e : m_streams)
        if (e.name == name)
            return e;
    fail(QStringLiteral("stream %1").arg(displayName(name)), QStringLiteral("an entry under the root storage"),
         QStringLiteral("none"));
}

quint64 CompoundFile::streamSize(const QString &name) const
{
    return entry(name).streamSize;
}

// Streams below MINI_STREAM_CUTOFF live in the mini stream and follow m_miniFat; larger ones
// follow m_fat. Each chain must have exactly as many links as the size needs. Each link becomes
// one run of file bytes, and the last run is cut to the bytes left.
QByteArray CompoundFile::stream(const QString &name) const
{
    const DirectoryEntry &e = entry(name);
    const QString shown = displayName(name);
    QList<ByteRun> runs;
    if (e.streamSize < MINI_STREAM_CUTOFF) {
        const quint64 capacity = quint64(m_miniSectorCount) * MINI_SECTOR_SIZE;
        if (e.streamSize > capacity)
            fail(QStringLiteral("stream %1 size").arg(shown),
                 QStringLiteral("at most %1 (the mini stream's size)").arg(capacity), QString::number(e.streamSize));
        const QList<quint32> chain = followChain(m_miniFat, e.startSector, m_miniSectorCount,
                                                 QStringLiteral("mini FAT chain of stream %1").arg(shown));
        const qsizetype needed = sectorsFor(e.streamSize, MINI_SECTOR_SIZE);
        if (chain.size() != needed)
            fail(QStringLiteral("mini FAT chain of stream %1").arg(shown),
                 QStringLiteral("%1 mini sectors for its size %2").arg(needed).arg(e.streamSize),
                 QString::number(chain.size()));
        qsizetype left = qsizetype(e.streamSize);
        for (quint32 mini : chain) {
            // Example: mini sector 9 lies at byte 576 of the mini stream, which is byte 64 of the
            // mini stream's second sector, m_miniStreamSectors[1].
            const qsizetype inMiniStream = qsizetype(mini) * MINI_SECTOR_SIZE;
            const quint32 sector = m_miniStreamSectors.at(inMiniStream / SECTOR_SIZE_V3);
            // Only the last mini sector can be short, and left reaches 0 after it.
            const qsizetype length = qMin<qsizetype>(left, MINI_SECTOR_SIZE);
            runs.append({sectorOffset(sector) + inMiniStream % SECTOR_SIZE_V3, length});
            left -= length;
        }
    } else {
        const quint64 capacity = quint64(m_sectorCount) * SECTOR_SIZE_V3;
        if (e.streamSize > capacity)
            fail(QStringLiteral("stream %1 size").arg(shown),
                 QStringLiteral("at most %1 (the file's sectors hold)").arg(capacity), QString::number(e.streamSize));
        const QList<quint32> chain =
            followChain(m_fat, e.startSector, m_sectorCount, QStringLiteral("FAT chain of stream %1").arg(shown));
        const qsizetype needed = sectorsFor(e.streamSize, SECTOR_SIZE_V3);
        if (chain.size() != needed)
            fail(QStringLiteral("FAT chain of stream %1").arg(shown),
                 QStringLiteral("%1 sectors for its size %2").arg(needed).arg(e.streamSize),
                 QString::number(chain.size()));
        qsizetype left = qsizetype(e.streamSize);
        for (quint32 sector : chain) {
            // Only the last sector can be short; each earlier sector takes a full SECTOR_SIZE_V3
            // bytes.
            const qsizetype length = qMin<qsizetype>(left, SECTOR_SIZE_V3);
            runs.append({sectorOffset(sector), length});
            left -= length;
        }
    }
    // An empty stream needs no sectors, so its chain check allows no runs and gather returns an
    // empty array.
    return gather(runs, qsizetype(e.streamSize));
}

// When each run starts where the previous one ended, the bytes are returned in place.
// QByteArray::fromRawData does not copy, so that result points into m_file's buffer. Otherwise the
// runs are copied into one array. A single run always counts as contiguous.
QByteArray CompoundFile::gather(const QList<ByteRun> &runs, qsizetype size) const
{
    bool contiguous = true;
    for (qsizetype i = 1; i < runs.size(); ++i)
        contiguous = contiguous && runs.at(i).offset == runs.at(i - 1).offset + runs.at(i - 1).length;
    if (runs.isEmpty())
        return QByteArray();
    if (contiguous)
        return QByteArray::fromRawData(m_file.constData() + runs.first().offset, size);
    QByteArray joined;
    joined.reserve(size);
    for (const ByteRun &run : runs)
        joined.append(m_file.constData() + run.offset, run.length);
    return joined;
}

} // namespace recordings
