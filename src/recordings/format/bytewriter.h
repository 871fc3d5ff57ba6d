/*
 * Appends fixed-width little-endian fields to a byte array owned by the caller, which must outlive
 * the writer. Signed values are written as the same bits in their unsigned type, so i32(-1) writes
 * FF FF FF FF.
 */
#pragma once

#include <QByteArray>
#include <QtEndian>

namespace recordings {

// Appends little-endian fields to a byte array.
class ByteWriter
{
public:
    explicit ByteWriter(QByteArray &out) : m_out(out) {}

    void u8(quint8 value) { m_out.append(char(value)); }
    void u16(quint16 value) { append(qToLittleEndian(value)); }
    void u32(quint32 value) { append(qToLittleEndian(value)); }
    void u64(quint64 value) { append(qToLittleEndian(value)); }
    void i16(qint16 value) { u16(quint16(value)); }
    void i32(qint32 value) { u32(quint32(value)); }
    void bytes(QByteArrayView value) { m_out.append(value); }
    void zeros(qsizetype count) { m_out.append(count, '\0'); }

private:
    // T is the already converted integer, so sizeof gives its width of 2, 4 or 8 bytes.
    template<typename T>
    void append(T value) { m_out.append(reinterpret_cast<const char *>(&value), sizeof value); }

    QByteArray &m_out;
};

} // namespace recordings
