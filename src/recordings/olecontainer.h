#pragma once

#include "recordingopener.h"
#include "storedobject.h"

#include <QImage>
#include <QWidget>

#include <optional>

// A container for one embedded recording. It shows the object's picture at
// its natural size, cut at its edges, and on a double-click hands the packaged
// file to a player. It takes the focus like any control of the window.
class OleContainer : public QWidget
{
    Q_OBJECT

public:
    explicit OleContainer(QWidget *parent = nullptr);

    // Takes the object from its stored data. One that cannot be read, or is not
    // of the class named, leaves the container empty; a line on stderr says why.
    // The data must outlive the container where the object shares its memory.
    void createObject(const QString &className, const QByteArray &objectData);
    void setOpener(recordings::RecordingOpener open);

    bool isEmpty() const { return !m_object.has_value(); }
    // The object's natural size in this window's pixels.
    QSizeF naturalSize() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void doVerb();
    void report(const QString &what) const;
    QImage picture(qreal devicePixelRatio);

    std::optional<recordings::EmbeddedObject> m_object;
    QByteArray m_objectData;
    recordings::RecordingOpener m_open;
    QImage m_picture; // drawn once for a size and background
    QColor m_pictureBackground;
    bool m_pictureReported = false;
};
