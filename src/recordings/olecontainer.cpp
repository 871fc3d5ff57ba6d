/*
 * Holds one embedded object and shows it. createObject checks the class name, parses the stored
 * bytes and schedules a repaint; paintEvent plays the object's metafile onto an image cached for
 * the widget's size, pixel ratio and background; a left double-click writes the packaged file to
 * disk and passes its URL to the opener. Every failure is logged through report, prefixed with the
 * object name, and leaves the widget as it was. createObject clears the cached picture and its
 * once-only report flag.
 */
#include "olecontainer.h"

#include "metafileplayer.h"
#include "playbackfile.h"

#include <QDebug>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>

namespace {

constexpr auto packageClass = "Package";

} // namespace

OleContainer::OleContainer(QWidget *parent)
    : QWidget(parent)
    , m_open(recordings::openWithDesktopProgram)
{
    setFocusPolicy(Qt::StrongFocus);
}

void OleContainer::createObject(const QString &className, const QByteArray &objectData)
{
    // Cleared before any check, so a class or read failure leaves the container empty instead of
    // still showing the previous object.
    m_object.reset();
    m_picture = QImage();
    m_pictureReported = false;
    // readStoredObject reads from this member copy, not from the caller's argument.
    m_objectData = objectData;
    if (className != QLatin1String(packageClass)) {
        report(QStringLiteral("cannot hold an object of class \"%1\"").arg(className));
        return;
    }
    auto result = recordings::readStoredObject(m_objectData);
    if (const auto *error = std::get_if<recordings::ReadError>(&result)) {
        report(QStringLiteral("cannot read the recording: %1").arg(error->message));
        return;
    }
    m_object = std::get<recordings::EmbeddedObject>(std::move(result));
    update();
}

void OleContainer::setOpener(recordings::RecordingOpener open)
{
    m_open = std::move(open);
}

QSizeF OleContainer::naturalSize() const
{
    if (!m_object)
        return {};
    return recordings::pixelsFromHimetric(m_object->presentation.extentHimetric);
}

// The picture is played onto the container's own background, so the mask and
// the colour image combine with it as they would on the screen.
QImage OleContainer::picture(qreal devicePixelRatio)
{
    const QColor background = palette().color(backgroundRole());
    const QSize pixels = (QSizeF(size()) * devicePixelRatio).toSize();
    // The cache is reused only while size, pixel ratio and background all match. A resize, a
    // screen of another ratio or a palette change redraws it.
    if (m_picture.size() == pixels && m_picture.devicePixelRatio() == devicePixelRatio
        && m_pictureBackground == background)
        return m_picture;

    QImage canvas(pixels, QImage::Format_RGB32);
    canvas.fill(background);
    // The metafile fills only its natural size from the top-left corner. For example, 200 x 100
    // natural pixels at ratio 2 become 400 x 200 device pixels; the rest keeps the background, and
    // anything larger is cut at the edge.
    const QSizeF natural = naturalSize() * devicePixelRatio;
    const auto playback = recordings::playMetafile(m_object->presentation.metafile, canvas,
                                                   QRectF(QPointF(0, 0), natural));
    // The flag keeps a broken picture from logging on every repaint; the partly drawn canvas is
    // still cached and shown.
    if (!playback.ok() && !m_pictureReported) {
        report(QStringLiteral("cannot draw the picture: %1").arg(playback.error));
        m_pictureReported = true;
    }
    canvas.setDevicePixelRatio(devicePixelRatio);
    m_picture = canvas;
    m_pictureBackground = background;
    return m_picture;
}

void OleContainer::paintEvent(QPaintEvent *)
{
    // picture() dereferences m_object, so painting must stop here while the container is empty.
    if (!m_object)
        return;
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), picture(devicePixelRatio()));
}

// Only a double-click carries out the object's verb; a single click or the
// focus does nothing.
void OleContainer::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    event->accept();
    doVerb();
}

// The packaged file is written out and handed on; nothing waits for the
// player, and the window hears nothing back from it.
void OleContainer::doVerb()
{
    if (!m_object)
        return;
    const recordings::PlaybackFile file = recordings::writePlaybackFile(m_object->package);
    if (!file.error.isEmpty()) {
        report(QStringLiteral("cannot hand on the recording: %1").arg(file.error));
        return;
    }
    // An unset opener and one that returns false both count as failure; the written file stays in
    // place either way.
    if (!m_open || !m_open(QUrl::fromLocalFile(file.path)))
        report(QStringLiteral("no program opened the recording %1").arg(file.path));
}

void OleContainer::report(const QString &what) const
{
    qWarning().noquote() << QStringLiteral("%1: %2").arg(objectName(), what);
}
