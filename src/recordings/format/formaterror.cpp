/*
 * Builds and throws the FormatError messages the reader reports, and formats numbers as
 * hexadecimal for them.
 */
#include "formaterror.h"

namespace recordings {

void fail(const QString &field, const QString &expected, const QString &found)
{
    throw FormatError(QStringLiteral("%1: expected %2, found %3").arg(field, expected, found));
}

void fail(const QString &message)
{
    throw FormatError(message);
}

QString hex(quint64 value, int digits)
{
    // Pads with zeros to at least digits places but never cuts, so hex(0xFFFE, 8) gives "0000FFFE"
    // and a wider value keeps all its digits.
    return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper();
}

} // namespace recordings
