#pragma once

#include "bytewriter.h"

namespace recordings {

// The header of an uncompressed device-independent bitmap. A positive height
// stores the rows from the bottom.
void writeBitmapInfoHeader(ByteWriter &w, qint32 width, qint32 height, quint16 bitCount,
                           quint32 imageSize, quint32 coloursUsed);

} // namespace recordings
