/*
 * Parses a stored object into an EmbeddedObject. It checks the 24-byte header, opens the compound
 * file behind it without copying, requires the Package class id and the Ole and CompObj streams,
 * and decodes the native and presentation streams. Each check throws FormatError, which
 * readStoredObject turns into a ReadError, so format faults reach callers as values.
 */
#include "storedobject.h"

#include "compoundfile.h"
#include "formatconstants.h"
#include "formaterror.h"
#include "ole10native.h"
#include "presentationstream.h"
#include "storedobjectheader.h"

namespace recordings {

using namespace format;

namespace {

// Views into a stream that had to be gathered from scattered sectors would
// outlive it; those get copies of their own.
QByteArray lasting(const QByteArray &view, const QByteArray &stream, const QByteArray &data)
{
    // A stream whose bytes lie within data's range was sliced straight from data, so views into it
    // stay valid as long as data does.
    const bool insideData = stream.constData() >= data.constData()
        && stream.constData() + stream.size() <= data.constData() + data.size();
    return insideData ? view : QByteArray(view.constData(), view.size());
}

EmbeddedObject read(const QByteArray &data)
{
    // The result is dropped; the call is made for its checks, which also ensure data holds at
    // least HEADER_LENGTH bytes for the slice below.
    StoredObjectHeader::read(data);
    // fromRawData shares data's memory instead of copying the compound file.
    const QByteArray compound = QByteArray::fromRawData(data.constData() + storedobject::HEADER_LENGTH,
                                                        data.size() - storedobject::HEADER_LENGTH);
    const CompoundFile file = CompoundFile::open(compound);

    const QUuid packageClass(ole::PACKAGE_CLSID);
    if (file.rootClassId() != packageClass)
        fail(QStringLiteral("root entry class id"), packageClass.toString(QUuid::WithBraces).toUpper(),
             file.rootClassId().toString(QUuid::WithBraces).toUpper());
    // These streams are fetched only so that a missing stream or a broken chain throws; their
    // contents are not checked.
    for (const char16_t *name : {ole::OLE_STREAM_NAME, ole::COMPOBJ_STREAM_NAME})
        file.stream(QString::fromUtf16(name)); // present, and its chain sound

    EmbeddedObject object;
    object.classId = file.rootClassId();

    const QByteArray nativeStream = file.stream(QString::fromUtf16(ole::OLE10NATIVE_STREAM_NAME));
    const Ole10Native native = Ole10Native::read(nativeStream);
    // Each label byte becomes one character through Latin-1.
    object.package.label = QString::fromLatin1(native.label);
    object.package.file = lasting(native.file, nativeStream, data);

    const QByteArray presentationStream = file.stream(QString::fromUtf16(ole::PRESENTATION_STREAM_NAME));
    const PresentationStream presentation = PresentationStream::read(presentationStream);
    object.presentation.extentHimetric = presentation.extentHimetric;
    object.presentation.metafile = lasting(presentation.metafile, presentationStream, data);
    return object;
}

} // namespace

ReadResult readStoredObject(const QByteArray &data)
{
    try {
        // Only FormatError is caught; any other exception passes through to the caller.
        return read(data);
    } catch (const FormatError &error) {
        return ReadError{error.message};
    }
}

} // namespace recordings
