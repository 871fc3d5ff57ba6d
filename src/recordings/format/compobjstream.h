#pragma once

#include <QByteArray>
#include <QUuid>

namespace recordings {

// The \1CompObj stream: class id, user type, clipboard format given by the
// name of a registered format, ProgID, and empty Unicode counterparts.
QByteArray writeCompObjStream(const QUuid &classId, QByteArrayView userType, QByteArrayView clipboardFormatName,
                              QByteArrayView progId);

} // namespace recordings
