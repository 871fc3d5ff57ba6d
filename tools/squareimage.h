#pragma once

#include <QImage>
#include <QString>

#include <optional>

// Reads an icon image that must measure size x size pixels, as ARGB32 so that
// transparent pixels keep an alpha of 0.
inline std::optional<QImage> readSquareImage(const QString &path, int size, QString *problem)
{
    const QImage image(path);
    if (image.isNull()) {
        *problem = QStringLiteral("cannot read the image %1").arg(path);
        return std::nullopt;
    }
    if (image.size() != QSize(size, size)) {
        *problem = QStringLiteral("the image %1 measures %2 x %3, not %4 x %4")
                       .arg(path).arg(image.width()).arg(image.height()).arg(size);
        return std::nullopt;
    }
    return image.convertToFormat(QImage::Format_ARGB32);
}
