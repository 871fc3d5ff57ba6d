#include "bitmapinfoheader.h"

#include "formatconstants.h"

namespace recordings {

using namespace format::wmf;

void writeBitmapInfoHeader(ByteWriter &w, qint32 width, qint32 height, quint16 bitCount,
                           quint32 imageSize, quint32 coloursUsed)
{
    w.u32(BITMAPINFOHEADER_SIZE);
    w.i32(width);
    w.i32(height);
    w.u16(1); // planes
    w.u16(bitCount);
    w.u32(BI_RGB);
    w.u32(imageSize);
    w.i32(0); // pixels per metre, across and down
    w.i32(0);
    w.u32(coloursUsed);
    w.u32(0); // every colour important
}

} // namespace recordings
