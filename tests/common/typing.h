#pragma once

#include <QString>
#include <QTest>

// Types text key by key. QTest::keyClicks knows ASCII only; an accented letter
// comes as a key event carrying its text, as a keyboard layout sends it.
inline void typeText(QWidget *widget, const QString &text)
{
    for (QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(widget, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}
