#pragma once

#include <QByteArray>
#include <QPoint>
#include <QSize>

#include "fileicon.h"

namespace recordings {

// The picture of a packaged file: a Windows metafile (no placeable header)
// drawing the icon by mask (AND) and colour image (XOR), and the label below it.
namespace packagemetafile {
inline constexpr QSize WINDOW_EXTENT{57, 50};
inline constexpr QPoint ICON_POSITION{13, 0};
inline constexpr QPoint LABEL_POSITION{29, 33}; // centre of the label's top edge
inline constexpr int LABEL_FONT_HEIGHT = 8;
inline constexpr char LABEL_FONT[] = "MS Sans Serif";
inline constexpr quint32 LABEL_COLOUR = 0x000001; // red 1, green 0, blue 0, as a COLORREF
// The size every package picture has; a comment record makes up the difference.
inline constexpr int SIZE = 3628;
} // namespace packagemetafile

QByteArray writePackageMetafile(const FileIcon &icon, QByteArrayView label);

} // namespace recordings
