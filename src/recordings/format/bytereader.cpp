/*
 * Every read goes through take, which checks the count against the bytes left before m_end and
 * then advances the position. The results of bytes, sizedBytes and nulTerminated are uncopied
 * views into the caller's buffer, so that buffer must outlive them.
 */
#include "bytereader.h"

#include "formaterror.h"

#include <QtEndian>

namespace recordings {

// Clamping keeps 0 ≤ m_pos ≤ m_end ≤ size, so remaining is never negative; begin −5 and end 100 on
// 40 bytes gives [0, 40).
ByteReader::ByteReader(const QByteArray &data, qsizetype begin, qsizetype end)
    : m_data(data)
    , m_pos(qBound<qsizetype>(0, begin, data.size()))
    , m_end(qBound<qsizetype>(m_pos, end, data.size()))
{
}

const char *ByteReader::take(qsizetype count, const QString &field)
{
    if (count < 0 || count > remaining())
        fail(field, QStringLiteral("%1 bytes").arg(count),
             QStringLiteral("only %1 left").arg(remaining()));
    const char *at = m_data.constData() + m_pos;
    m_pos += count;
    return at;
}

QByteArray ByteReader::sizedBytes(const QString &sizeField, const QString &contentsField)
{
    const quint32 size = u32(sizeField);
    // Checking here reports an oversized count against sizeField rather than contentsField.
    if (size > quint64(remaining()))
        fail(sizeField, QStringLiteral("at most %1 (the bytes left in the stream)").arg(remaining()),
             QString::number(size));
    return bytes(qsizetype(size), contentsField);
}

quint8 ByteReader::u8(const QString &field)
{
    return quint8(*take(1, field));
}

quint16 ByteReader::u16(const QString &field)
{
    return qFromLittleEndian<quint16>(take(2, field));
}

quint32 ByteReader::u32(const QString &field)
{
    return qFromLittleEndian<quint32>(take(4, field));
}

quint64 ByteReader::u64(const QString &field)
{
    return qFromLittleEndian<quint64>(take(8, field));
}

QByteArray ByteReader::bytes(qsizetype count, const QString &field)
{
    const char *at = take(count, field);
    return QByteArray::fromRawData(at, count);
}

QByteArray ByteReader::nulTerminated(const QString &field)
{
    const char *begin = m_data.constData() + m_pos;
    // The search stops at m_end, so a NUL outside the reader's range is not found.
    const char *nul = static_cast<const char *>(memchr(begin, 0, size_t(remaining())));
    if (!nul)
        fail(field, QStringLiteral("a NUL-terminated text"),
             QStringLiteral("no NUL in the %1 bytes left").arg(remaining()));
    const qsizetype length = nul - begin;
    QByteArray text = bytes(length, field);
    m_pos += 1;
    return text;
}

} // namespace recordings
