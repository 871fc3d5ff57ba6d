#pragma once

#include <QtGlobal>

// The constants of the formats a stored object is made of, under the names
// their published descriptions give them.
namespace recordings::format {

// Compound File Binary format
namespace cfb {
inline constexpr quint64 HEADER_SIGNATURE = 0xE11AB1A1E011CFD0ull; // D0 CF 11 E0 A1 B1 1A E1 on disk
inline constexpr int HEADER_SIZE = 512;
inline constexpr quint16 MINOR_VERSION = 0x003E;
inline constexpr quint16 MAJOR_VERSION_3 = 0x0003;
inline constexpr quint16 BYTE_ORDER_MARK = 0xFFFE;
inline constexpr quint16 SECTOR_SHIFT_V3 = 9;
inline constexpr quint16 MINI_SECTOR_SHIFT = 6;
inline constexpr int SECTOR_SIZE_V3 = 1 << SECTOR_SHIFT_V3;
// FAT, mini FAT and DIFAT entries (4 bytes each) in one sector.
inline constexpr int SECTOR_ENTRIES_V3 = SECTOR_SIZE_V3 / 4;
inline constexpr int MINI_SECTOR_SIZE = 1 << MINI_SECTOR_SHIFT;
inline constexpr quint32 MINI_STREAM_CUTOFF = 4096;
inline constexpr int HEADER_DIFAT_ENTRIES = 109;
inline constexpr int DIRECTORY_ENTRY_SIZE = 128;

inline constexpr quint32 MAXREGSECT = 0xFFFFFFFA;
inline constexpr quint32 DIFSECT = 0xFFFFFFFC;
inline constexpr quint32 FATSECT = 0xFFFFFFFD;
inline constexpr quint32 ENDOFCHAIN = 0xFFFFFFFE;
inline constexpr quint32 FREESECT = 0xFFFFFFFF;

inline constexpr quint32 MAXREGSID = 0xFFFFFFFA;
inline constexpr quint32 NOSTREAM = 0xFFFFFFFF;

// Object types and colours of a directory entry
inline constexpr quint8 UNKNOWN_OR_UNALLOCATED = 0x00;
inline constexpr quint8 STORAGE_OBJECT = 0x01;
inline constexpr quint8 STREAM_OBJECT = 0x02;
inline constexpr quint8 ROOT_STORAGE_OBJECT = 0x05;
inline constexpr quint8 RED = 0x00;
inline constexpr quint8 BLACK = 0x01;

inline constexpr int MAX_NAME_BYTES = 64; // 31 UTF-16 characters and the terminating NUL
} // namespace cfb

// OLE data structures of an embedded object
namespace ole {
inline constexpr char16_t OLE_STREAM_NAME[] = u"\u0001Ole";
inline constexpr char16_t COMPOBJ_STREAM_NAME[] = u"\u0001CompObj";
inline constexpr char16_t PRESENTATION_STREAM_NAME[] = u"\u0002OlePres000";
inline constexpr char16_t OLE10NATIVE_STREAM_NAME[] = u"\u0001Ole10Native";

inline constexpr quint32 OLE_STREAM_VERSION = 0x02000001;
inline constexpr quint32 COMPOBJ_HEADER_RESERVED1 = 0xFFFE0001;
inline constexpr quint32 COMPOBJ_HEADER_VERSION = 0x00000A03;
inline constexpr quint32 COMPOBJ_HEADER_RESERVED2 = 0xFFFFFFFF;
inline constexpr quint32 UNICODE_MARKER = 0x71B239F4;

// ClipboardFormatOrAnsiString: a marker announcing a standard clipboard format
inline constexpr quint32 STANDARD_FORMAT_MARKER = 0xFFFFFFFF;
inline constexpr quint32 STANDARD_FORMAT_MARKER_MAC = 0xFFFFFFFE;
inline constexpr quint32 CF_METAFILEPICT = 3;
inline constexpr quint32 NO_TARGET_DEVICE_SIZE = 4; // the size field alone
inline constexpr quint32 DVASPECT_CONTENT = 1;
inline constexpr quint32 LINDEX_WHOLE = 0xFFFFFFFF;
inline constexpr quint32 ADVF_PRIMEFIRST = 2;
inline constexpr int PRESENTATION_RESERVED2_SIZE = 18;

// The packager's native data
inline constexpr quint16 PACKAGE_KIND_EMBEDDED_FILE = 2;
inline constexpr quint16 PACKAGE_UNKNOWN1 = 0;
inline constexpr quint16 PACKAGE_UNKNOWN2 = 3;
inline constexpr int PACKAGE_BLOCK_SIZE = 4096;
inline constexpr int PACKAGE_SPARE_BLOCKS = 1;

inline constexpr char PACKAGE_CLSID[] = "{0003000C-0000-0000-C000-000000000046}";
inline constexpr char PACKAGE_USER_TYPE[] = "Paket";
inline constexpr char PACKAGE_CLIPBOARD_FORMAT[] = "Package";
inline constexpr char PACKAGE_PROGID[] = "Package";
} // namespace ole

// Stored object header in front of the compound file
namespace storedobject {
inline constexpr quint16 HEADER_LENGTH = 24;
}

// Windows Metafile Format
namespace wmf {
inline constexpr quint16 MEMORYMETAFILE = 0x0001;
inline constexpr quint16 DISKMETAFILE = 0x0002;
inline constexpr quint16 HEADER_SIZE_WORDS = 9;
inline constexpr quint16 METAVERSION300 = 0x0300;
inline constexpr quint16 METAVERSION100 = 0x0100;

inline constexpr quint16 META_EOF = 0x0000;
inline constexpr quint16 META_SAVEDC = 0x001E;
inline constexpr quint16 META_SETBKMODE = 0x0102;
inline constexpr quint16 META_RESTOREDC = 0x0127;
inline constexpr quint16 META_SELECTOBJECT = 0x012D;
inline constexpr quint16 META_SETTEXTALIGN = 0x012E;
inline constexpr quint16 META_DELETEOBJECT = 0x01F0;
inline constexpr quint16 META_SETTEXTCOLOR = 0x0209;
inline constexpr quint16 META_SETWINDOWORG = 0x020B;
inline constexpr quint16 META_SETWINDOWEXT = 0x020C;
inline constexpr quint16 META_CREATEFONTINDIRECT = 0x02FB;
inline constexpr quint16 META_TEXTOUT = 0x0521;
inline constexpr quint16 META_ESCAPE = 0x0626;
inline constexpr quint16 META_DIBSTRETCHBLT = 0x0B41;
inline constexpr quint16 META_CREATEPALETTE = 0x00F7;
inline constexpr quint16 META_CREATEPATTERNBRUSH = 0x01F9;
inline constexpr quint16 META_DIBCREATEPATTERNBRUSH = 0x0142;
inline constexpr quint16 META_CREATEPENINDIRECT = 0x02FA;
inline constexpr quint16 META_CREATEBRUSHINDIRECT = 0x02FC;
inline constexpr quint16 META_CREATEREGION = 0x06FF;

inline constexpr quint16 MFCOMMENT = 0x000F;
inline constexpr quint16 TRANSPARENT = 0x0001;
inline constexpr quint16 OPAQUE = 0x0002;
inline constexpr quint16 TA_TOP = 0x0000;
inline constexpr quint16 TA_RIGHT = 0x0002;
inline constexpr quint16 TA_CENTER = 0x0006;
inline constexpr quint16 TA_BOTTOM = 0x0008;
inline constexpr quint16 TA_BASELINE = 0x0018;
inline constexpr quint32 SRCCOPY = 0x00CC0020;
inline constexpr quint32 SRCPAINT = 0x00EE0086;
inline constexpr quint32 SRCAND = 0x008800C6;
inline constexpr quint32 SRCINVERT = 0x00660046;
inline constexpr quint16 FW_NORMAL = 400;
inline constexpr quint8 ANSI_CHARSET = 0;
inline constexpr int LOGFONT_FACENAME_SIZE = 32;

inline constexpr quint32 BI_RGB = 0;
inline constexpr quint32 BITMAPINFOHEADER_SIZE = 40;

// Placeable header that standalone .wmf files carry in front of the metafile
inline constexpr quint32 PLACEABLE_KEY = 0x9AC6CDD7;
} // namespace wmf

// Windows FILETIME: 100-nanosecond intervals since 1601-01-01 UTC
namespace filetime {
inline constexpr quint64 UNIX_EPOCH = 116444736000000000ull;
inline constexpr quint64 TICKS_PER_MILLISECOND = 10000;
}

} // namespace recordings::format
