#include "enterkeybutton.h"

#include <QKeyEvent>

EnterKeyButton::EnterKeyButton(const QString &text, QWidget *parent)
    : QPushButton(text, parent)
{
}

void EnterKeyButton::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // A key held down presses once, as Space does; otherwise closing a solution
    // box with the held key would open it again.
    if (enter && !event->isAutoRepeat()) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}
