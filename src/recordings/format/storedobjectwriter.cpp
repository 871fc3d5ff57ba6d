/*
 * Assembles a stored object from a packaged file. It builds the package picture and the native
 * stream, then puts them with the Ole and CompObj streams into a compound file of class Package.
 * The header in front gives the compound file's length and both time stamps; the second stamp also
 * goes to the compound file.
 */
#include "storedobjectwriter.h"

#include "compobjstream.h"
#include "compoundfilewriter.h"
#include "formatconstants.h"
#include "ole10native.h"
#include "olestream.h"
#include "packagemetafile.h"
#include "presentationstream.h"
#include "storedobjectheader.h"

namespace recordings {

using namespace format::ole;

namespace {

// The natural size of the package picture in HIMETRIC units.
constexpr QSize PICTURE_EXTENT{1535, 1349};

} // namespace

QByteArray writeStoredObject(const PackagedFile &packaged)
{
    // The same class id marks the root storage and goes into the CompObj stream.
    const QUuid packageClass(PACKAGE_CLSID);
    const PresentationStream presentation{PICTURE_EXTENT, writePackageMetafile(packaged.icon, packaged.label)};
    const Ole10Native native{packaged.label, packaged.sourcePath, packaged.contents};
    const QByteArray compoundFile = writeCompoundFile(
        packageClass, packaged.secondTimeStamp,
        {
            {QString::fromUtf16(OLE_STREAM_NAME), writeOleStream()},
            {QString::fromUtf16(COMPOBJ_STREAM_NAME),
             writeCompObjStream(packageClass, PACKAGE_USER_TYPE, PACKAGE_CLIPBOARD_FORMAT, PACKAGE_PROGID)},
            {QString::fromUtf16(PRESENTATION_STREAM_NAME), presentation.write()},
            {QString::fromUtf16(OLE10NATIVE_STREAM_NAME), native.write()},
        });

    StoredObjectHeader header;
    // readStoredObject rejects the result unless this equals the bytes behind the header exactly.
    header.compoundFileLength = quint32(compoundFile.size());
    header.firstTimeStamp = packaged.firstTimeStamp;
    header.secondTimeStamp = packaged.secondTimeStamp;
    QByteArray out;
    // Reserving header and compound file in one go avoids regrowing the buffer while appending.
    out.reserve(format::storedobject::HEADER_LENGTH + compoundFile.size());
    header.write(out);
    out.append(compoundFile);
    return out;
}

} // namespace recordings
