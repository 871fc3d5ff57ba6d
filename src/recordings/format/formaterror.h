#pragma once

#include <QString>

#include <exception>

namespace recordings {

// Thrown inside the reader when a field does not hold what the format asks;
// readStoredObject turns it into a ReadError.
struct FormatError : std::exception
{
    explicit FormatError(QString text) : message(std::move(text)) {}
    const char *what() const noexcept override { return "stored object format error"; }
    QString message;
};

[[noreturn]] void fail(const QString &field, const QString &expected, const QString &found);
[[noreturn]] void fail(const QString &message);

QString hex(quint64 value, int digits = 8);

} // namespace recordings
