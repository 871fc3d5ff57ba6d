#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QUuid>

#include <variant>

// A recording as the window stores it: a 24-byte header, then a compound file
// holding an embedded object of class Package. The reader checks every field
// against the data at hand and never reads past it.
namespace recordings {

struct ReadError
{
    QString message; // which field was expected to hold what, and what it held
};

// The packaged file of the object's Ole10Native stream.
struct Package
{
    QString label;   // the packaged file's name, "Vesk5.wav" and so on
    QByteArray file; // exactly the bytes the file-size field delimits
};

// The object's presentation picture, from its OlePres000 stream.
struct Presentation
{
    QSize extentHimetric; // natural size in hundredths of a millimetre
    QByteArray metafile;  // a Windows metafile, without placeable header
};

struct EmbeddedObject
{
    QUuid classId; // of the compound file's root storage
    Package package;
    Presentation presentation;
};

using ReadResult = std::variant<EmbeddedObject, ReadError>;

// Reads a stored object. Returned byte arrays may share the memory of data
// (QByteArray::fromRawData), which must then outlive them.
ReadResult readStoredObject(const QByteArray &data);

} // namespace recordings
