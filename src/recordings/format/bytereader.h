#pragma once

#include <QByteArray>
#include <QString>

namespace recordings {

// Reads little-endian fields from [begin, end) of a buffer; a field that
// would reach past end is a FormatError naming that field.
class ByteReader
{
public:
    ByteReader(const QByteArray &data, qsizetype begin, qsizetype end);
    explicit ByteReader(const QByteArray &data) : ByteReader(data, 0, data.size()) {}

    quint8 u8(const QString &field);
    quint16 u16(const QString &field);
    quint32 u32(const QString &field);
    quint64 u64(const QString &field);
    qint32 i32(const QString &field) { return qint32(u32(field)); }
    // A view of the next count bytes, sharing the buffer's memory.
    QByteArray bytes(qsizetype count, const QString &field);
    // A 32-bit size, then a view of that many bytes; a size beyond the bytes
    // left is a FormatError naming sizeField.
    QByteArray sizedBytes(const QString &sizeField, const QString &contentsField);
    // Text up to a NUL, which is consumed but not returned.
    QByteArray nulTerminated(const QString &field);
    void skip(qsizetype count, const QString &field) { bytes(count, field); }

    qsizetype position() const { return m_pos; }
    qsizetype remaining() const { return m_end - m_pos; }

private:
    const char *take(qsizetype count, const QString &field);

    const QByteArray &m_data;
    qsizetype m_pos;
    qsizetype m_end;
};

} // namespace recordings
