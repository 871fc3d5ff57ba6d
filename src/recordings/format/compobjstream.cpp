#include "compobjstream.h"

#include "bytewriter.h"
#include "formatconstants.h"

namespace recordings {

using namespace format::ole;

namespace {

void lengthPrefixedAnsiString(ByteWriter &w, QByteArrayView text)
{
    w.u32(quint32(text.size() + 1));
    w.bytes(text);
    w.u8(0);
}

} // namespace

QByteArray writeCompObjStream(const QUuid &classId, QByteArrayView userType, QByteArrayView clipboardFormatName,
                              QByteArrayView progId)
{
    QByteArray out;
    ByteWriter w(out);
    w.u32(COMPOBJ_HEADER_RESERVED1);
    w.u32(COMPOBJ_HEADER_VERSION);
    w.u32(COMPOBJ_HEADER_RESERVED2);
    w.u32(classId.data1);
    w.u16(classId.data2);
    w.u16(classId.data3);
    w.bytes(QByteArrayView(reinterpret_cast<const char *>(classId.data4), 8));
    lengthPrefixedAnsiString(w, userType);
    lengthPrefixedAnsiString(w, clipboardFormatName); // a length, not a marker: a registered format's name
    lengthPrefixedAnsiString(w, progId);
    w.u32(UNICODE_MARKER);
    w.u32(0); // Unicode user type
    w.u32(0); // Unicode clipboard format
    w.u32(0); // reserved Unicode string
    return out;
}

} // namespace recordings
