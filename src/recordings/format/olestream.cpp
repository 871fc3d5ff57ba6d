#include "olestream.h"

#include "bytewriter.h"
#include "formatconstants.h"

namespace recordings {

QByteArray writeOleStream()
{
    QByteArray out;
    ByteWriter w(out);
    w.u32(format::ole::OLE_STREAM_VERSION);
    w.u32(0); // flags: an embedded object
    w.u32(0); // link update option
    w.u32(0); // reserved
    w.u32(0); // reserved moniker stream size: no moniker follows
    return out;
}

} // namespace recordings
