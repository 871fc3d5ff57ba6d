// The window as the learner meets it: its controls and their places, the tab
// order, the start-up, clearing and ending.
#include "form1.h"
#include "form1description.h"
#include "messagebox.h"
#include "programidentity.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <map>
#include <memory>

// Checks the window as built: title and size, each control's class, place and caption, the banner,
// tab order, start-up, clearing, Enter and Esc, ending, the program identity and the message box.
class TestForm1 : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void window();
    void controls_data();
    void controls();
    void banner();
    void tabOrder_data();
    void tabOrder();
    void startUp();
    void clearing_data();
    void clearing();
    void enterAndEscape_data();
    void enterAndEscape();
    void endingStopsTheEventLoop_data();
    void endingStopsTheEventLoop();
    void programIdentity();
    void messageBox_data();
    void messageBox();

private:
    // Looks up a named child of type T; a missing control ends the whole run through qFatal, since
    // every later check would use the pointer.
    template<typename T = QWidget>
    T *control(const QString &name) const
    {
        auto *widget = m_form->findChild<T *>(name);
        if (!widget)
            qFatal("no control %s", qPrintable(name));
        return widget;
    }
    QLineEdit *answerLine(int n) const { return control<QLineEdit>(u"Text%1"_qs.arg(n)); }

    std::unique_ptr<Form1> m_form;
    // Prompts the form passed to its message callback; most tests require it to stay empty.
    QStringList m_messages;
};

void TestForm1::init()
{
    m_messages.clear();
    // The callback only records the prompt, so no modal box can block a test.
    m_form = std::make_unique<Form1>(
        [this](QWidget *, const QString &prompt) { m_messages.append(prompt); });
    m_form->show();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
}

void TestForm1::cleanup()
{
    m_form.reset();
}

void TestForm1::window()
{
    QCOMPARE(m_form->windowTitle(), u"dictées par R.Morvane, StD am Sedrinum in Wessalbruck"_qs);
    // The window's client size in pixels.
    QCOMPARE(m_form->size(), QSize(705, 530));
    // Growing the window moves and resizes nothing inside it.
    const QRect before = answerLine(9)->geometry();
    m_form->resize(900, 700);
    // The controls sit at fixed places with no layout, so resizing the window leaves them where
    // they are.
    QCOMPARE(answerLine(9)->geometry(), before);
}

void TestForm1::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    // Places are given in twips and converted at 15 twips per pixel.
    QTest::addColumn<QRect>("twips");
    QTest::addColumn<QString>("caption");

    const auto row = [](const char *name, const char *className, QRect twips, const QString &caption) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(className) << twips << caption;
    };
    // Label1 and the OLE controls have no caption to compare, hence the empty values.
    row("Label1", "QLabel", {0, 0, 8055, 1335}, {});
    row("Text1", "QLineEdit", {360, 1920, 9135, 405}, u""_qs);
    row("Command1", "EnterKeyButton", {5040, 6840, 975, 735}, u"Löschen"_qs);
    row("Command2", "EnterKeyButton", {6360, 6840, 975, 735}, u"Ende"_qs);
    row("Command3", "EnterKeyButton", {960, 6960, 1095, 495}, u"Lösung dictée1"_qs);
    row("Command4", "EnterKeyButton", {2160, 6960, 1095, 495}, u"Lösung dictée2"_qs);
    // Text2 to Text9 follow Text1 in steps of 480 twips, 32 pixels: Text9 lands at 1920 + 480 * 8
    // = 5760 twips, 384 pixels.
    for (int n = 2; n <= 9; ++n)
        row(qPrintable(u"Text%1"_qs.arg(n)), "QLineEdit", {360, 1920 + 480 * (n - 1), 9135, 405}, u""_qs);
    row("OLE1", "OleContainer", {9720, 240, 735, 495}, {});
    row("OLE2", "OleContainer", {9720, 960, 735, 495}, {});
    row("Label2", "QLabel", {8880, 360, 495, 495}, u"Vesk1"_qs);
    row("Label3", "QLabel", {8880, 960, 495, 495}, u"Vesk2"_qs);
    row("OLE3", "OleContainer", {9720, 1560, 735, 495}, {});
    row("Label4", "QLabel", {8880, 1560, 615, 255}, u"Vesk3"_qs);
    row("Command5", "EnterKeyButton", {3360, 6960, 1095, 495}, u"Lösung dictée3"_qs);
}

void TestForm1::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QRect, twips);
    QFETCH(QString, caption);

    QWidget *widget = control(name);
    // The exact class name is compared, so a control must be an EnterKeyButton or OleContainer
    // itself, not merely a QPushButton or QWidget.
    QCOMPARE(widget->metaObject()->className(), className);
    QCOMPARE(widget->geometry(),
             QRect(twips.x() / 15, twips.y() / 15, twips.width() / 15, twips.height() / 15));

    if (auto *button = qobject_cast<QPushButton *>(widget)) {
        QCOMPARE(button->text(), caption);
        // With neither default nor autoDefault set, Enter in an answer line presses no button,
        // which enterAndEscape relies on.
        QVERIFY(!button->isDefault());
        QVERIFY(!button->autoDefault());
        // Without an ampersand no letter of the caption is underlined or turned into a shortcut.
        QVERIFY(!button->text().contains(u'&'));
        // Four pixels are left for the button's frame around the caption.
        QVERIFY2(button->fontMetrics().horizontalAdvance(caption) <= button->width() - 4,
                 "the caption is cut off");
    } else if (auto *line = qobject_cast<QLineEdit *>(widget)) {
        QCOMPARE(line->text(), caption);
        QCOMPARE(line->echoMode(), QLineEdit::Normal);
        QVERIFY(!line->isReadOnly());
        // 32767 is QLineEdit's default maximum length.
        QCOMPARE(line->maxLength(), 32767);
    } else if (auto *label = qobject_cast<QLabel *>(widget); label && name != u"Label1") {
        QCOMPARE(label->text(), caption);
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
    }
}

void TestForm1::banner()
{
    const QString caption = bannerCaption();
    // The caption is a single line of 439 characters padded with runs of spaces, while the label
    // shows the same text split at line breaks into four lines.
    QCOMPARE(caption.size(), 439);
    QVERIFY(!caption.contains(u'\n'));
    QVERIFY(caption.startsWith(u"Hören  --  Schreiben"_qs + QString(98, u' ') + u"Die diktierten"_qs));

    auto *label = control<QLabel>(u"Label1"_qs);
    QCOMPARE(label->text().split(u'\n'),
             QStringList({u"Hören  --  Schreiben"_qs, u"Die diktierten Satzzeichen nicht vergessen!"_qs,
                          u"In jeder Zeile steht nur ein Satz. Neue Zeile nach Punkt (point). "
                          u"Leerzeichen nach 'virgule'( Komma) und 'point virgule'(Strichpunkt)."_qs,
                          u"Die Wave-icons mit Doppelklick öffnen."_qs}));
    QVERIFY(label->wordWrap());
    QCOMPARE(label->alignment(), Qt::AlignLeft | Qt::AlignTop);
    // 9.75 points in bold, with no other styling.
    QCOMPARE(label->font().pointSizeF(), 9.75);
    QCOMPARE(label->font().weight(), QFont::Bold);
    QVERIFY(!label->font().italic() && !label->font().underline() && !label->font().strikeOut());
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(192, 0, 192));
    QCOMPARE(label->palette().color(QPalette::Window), QColor(224, 224, 224));
    QVERIFY(label->autoFillBackground());

    // Every piece begins at the label's left edge, and the text fits inside the label.
    const QImage shot = label->grab().toImage();
    // The bottom-right pixel of the rendered label must still be its grey background.
    QCOMPARE(shot.pixelColor(label->width() - 1, label->height() - 1), QColor(224, 224, 224));
    // heightForWidth gives the height the wrapped text needs at the label's width.
    QVERIFY(label->heightForWidth(label->width()) <= label->height());
}

void TestForm1::tabOrder_data()
{
    QTest::addColumn<QStringList>("cycle");
    const QStringList forward{u"Text1"_qs, u"Command1"_qs, u"Command2"_qs, u"Command3"_qs, u"Command4"_qs,
                              u"Text2"_qs, u"Text3"_qs, u"Text4"_qs, u"Text5"_qs, u"Text6"_qs,
                              u"Text7"_qs, u"Text8"_qs, u"Text9"_qs, u"OLE1"_qs, u"OLE2"_qs,
                              u"OLE3"_qs, u"Command5"_qs, u"Text1"_qs};
    QStringList backward = forward;
    // Reversing the whole list keeps Text1 at both ends, so the backward cycle also closes on
    // itself.
    std::reverse(backward.begin(), backward.end());
    QTest::newRow("Tab") << forward;
    QTest::newRow("Shift+Tab") << backward;
}

void TestForm1::tabOrder()
{
    QFETCH(QStringList, cycle);
    // The direction is taken from the data tag, so the tag names must stay "Tab" and "Shift+Tab".
    const bool backward = QByteArray(QTest::currentDataTag()) == "Shift+Tab";

    control(cycle.first())->setFocus();
    for (qsizetype i = 1; i < cycle.size(); ++i) {
        // Each Tab goes to whichever widget has the focus now, so every step starts where the
        // previous one ended.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab,
                        backward ? Qt::ShiftModifier : Qt::NoModifier);
        QCOMPARE(QApplication::focusWidget()->objectName(), cycle.at(i));
    }
    // Moving the focus must never raise a message.
    QVERIFY(m_messages.isEmpty());
}

void TestForm1::startUp()
{
    for (int n = 1; n <= 9; ++n)
        QCOMPARE(answerLine(n)->text(), QString());
    QVERIFY(m_messages.isEmpty());
    // Text1 has the focus at start, so typing goes straight into it.
    QCOMPARE(QApplication::focusWidget(), answerLine(1));

    QTest::keyClicks(QApplication::focusWidget(), u"Marc"_qs);
    QCOMPARE(answerLine(1)->text(), u"Marc"_qs);
}

void TestForm1::clearing_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    // Clearing a correct sentence must not raise a "bien".
    QTest::newRow("accepted sentence") << u"Il est dix heures du matin."_qs;
    QTest::newRow("partly typed") << u"Marc att"_qs;
    QTest::newRow("spaces only") << u"   "_qs;
    // 300 characters, still well under the lines' maximum length.
    QTest::newRow("longer than any sentence") << QString(300, u'x');
}

void TestForm1::clearing()
{
    QFETCH(QString, text);
    for (int n = 1; n <= 9; ++n)
        answerLine(n)->setText(text);
    m_messages.clear();

    QTest::mouseClick(control(u"Command1"_qs), Qt::LeftButton);

    for (int n = 1; n <= 9; ++n)
        QCOMPARE(answerLine(n)->text(), QString());
    QVERIFY(m_messages.isEmpty());
    // Clicking gives Löschen the focus, and clearing leaves it there rather than moving it to
    // Text1.
    QCOMPARE(QApplication::focusWidget()->objectName(), u"Command1"_qs);
}

// Return and keypad Enter press the button that has the focus, as Space does,
// and no button from an answer line; Esc presses nothing. A key held down
// presses once.
void TestForm1::enterAndEscape_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("pressed");
    QTest::newRow("Enter in an answer line") << u"Text1"_qs << int(Qt::Key_Return) << QString();
    QTest::newRow("keypad Enter in an answer line") << u"Text5"_qs << int(Qt::Key_Enter) << QString();
    QTest::newRow("Esc in an answer line") << u"Text9"_qs << int(Qt::Key_Escape) << QString();
    QTest::newRow("Esc on a button") << u"Command1"_qs << int(Qt::Key_Escape) << QString();
    QTest::newRow("Enter on Löschen") << u"Command1"_qs << int(Qt::Key_Return) << u"Command1"_qs;
    QTest::newRow("keypad Enter on Löschen") << u"Command1"_qs << int(Qt::Key_Enter) << u"Command1"_qs;
    QTest::newRow("Enter on Lösung dictée2") << u"Command4"_qs << int(Qt::Key_Return) << u"Command4"_qs;
    QTest::newRow("keypad Enter on Lösung dictée3") << u"Command5"_qs << int(Qt::Key_Enter) << u"Command5"_qs;
}

void TestForm1::enterAndEscape()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(QString, pressed);
    // The keypad Enter key arrives with the keypad modifier, as a keyboard sends it.
    const Qt::KeyboardModifiers modifiers = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    answerLine(3)->setText(u"kept"_qs);

    std::map<QString, std::unique_ptr<QSignalSpy>> spies;
    for (QPushButton *button : m_form->findChildren<QPushButton *>())
        spies[button->objectName()] = std::make_unique<QSignalSpy>(button, &QPushButton::clicked);
    // Command1 to Command5 are the only five buttons.
    QCOMPARE(spies.size(), 5u);

    QWidget *focused = control(focus);
    focused->setFocus();
    QTest::keyClick(focused, Qt::Key(key), modifiers);
    // The last argument marks the press as an auto-repeat, which must not press the button a
    // second time.
    QKeyEvent held(QEvent::KeyPress, key, modifiers, QString(), true);
    QApplication::sendEvent(focused, &held);

    for (const auto &[name, spy] : spies)
        QCOMPARE(spy->count(), name == pressed ? 1 : 0);
    QCOMPARE(answerLine(3)->text(), pressed == u"Command1" ? QString() : u"kept"_qs);
    QCOMPARE(QApplication::focusWidget(), focused);
    for (QPushButton *button : m_form->findChildren<QPushButton *>())
        QVERIFY(!button->isDefault());
    // Esc must not close or hide the window.
    QVERIFY(m_form->isVisible());
}

void TestForm1::endingStopsTheEventLoop_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("clicking Ende") << u"click"_qs;
    QTest::newRow("Enter on Ende") << u"Enter"_qs;
    QTest::newRow("closing the window") << u"close"_qs;
}

void TestForm1::endingStopsTheEventLoop()
{
    QFETCH(QString, how);
    answerLine(1)->setText(u"unsaved"_qs);

    // A zero timer fires only once exec below has started the event loop, so the ending happens
    // inside a running loop.
    QTimer::singleShot(0, this, [&] {
        QWidget *ende = control(u"Command2"_qs);
        if (how == u"click") {
            QTest::mouseClick(ende, Qt::LeftButton);
        } else if (how == u"Enter") {
            ende->setFocus();
            QTest::keyClick(ende, Qt::Key_Return);
        } else {
            m_form->close();
        }
    });
    // Should the program not end, this ends the loop with another status.
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(7); });

    // Status 0 means the form ended the loop itself; the guard timer would return 7 instead.
    QCOMPARE(QApplication::exec(), 0);
    // Ending with unsaved text in a line raises no question first.
    QVERIFY(m_messages.isEmpty());
}

void TestForm1::programIdentity()
{
    applyProgramIdentity();
    QCOMPARE(QApplication::applicationName(), u"Morlaken"_qs);
    QCOMPARE(QApplication::applicationVersion(), u"1.00"_qs);
    // Qt would append a display name to every window title.
    QCOMPARE(QApplication::applicationDisplayName(), QApplication::applicationName());
    const QIcon icon = QApplication::windowIcon();
    // Exactly two icon sizes, 32 and 16 pixels, in that order.
    QCOMPARE(icon.availableSizes(), QList<QSize>({QSize(32, 32), QSize(16, 16)}));
    const QImage image = icon.pixmap(32, 32).toImage();
    QCOMPARE(image.pixelColor(0, 0).alpha(), 0); // transparent around the window
    QCOMPARE(image.pixelColor(10, 20), QColor(Qt::white)); // its interior
}

void TestForm1::messageBox_data()
{
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QString>("shown");
    QTest::newRow("one line") << u"bien"_qs << u"bien"_qs;
    // The box shows carriage returns as line breaks.
    QTest::newRow("carriage returns") << u"ok\rUne ligne.\rUne autre."_qs << u"ok\nUne ligne.\nUne autre."_qs;
}

void TestForm1::messageBox()
{
    QFETCH(QString, prompt);
    QFETCH(QString, shown);
    bool seen = false;
    int width = 0;
    // showMessageBox runs a modal loop; this timer fires inside it, inspects the box and closes
    // it.
    QTimer::singleShot(0, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // A failed QVERIFY here leaves only the lambda, so seen stays false and the check after
        // showMessageBox reports it.
        QVERIFY(box);
        seen = true;
        QCOMPARE(box->windowTitle(), u"Morlaken"_qs);
        QCOMPARE(box->text(), shown);
        QCOMPARE(box->textFormat(), Qt::PlainText);
        QCOMPARE(box->icon(), QMessageBox::NoIcon);
        width = box->width();
        QCOMPARE(box->buttons().size(), 1);
        // Clicking OK ends the modal loop, letting showMessageBox return.
        box->button(QMessageBox::Ok)->click();
    });
    showMessageBox(m_form.get(), prompt);
    QVERIFY(seen);
    // Room for the caption beside a window manager's title-bar buttons.
    QVERIFY2(width >= 200, qPrintable(u"%1 px wide"_qs.arg(width)));
}

// QTEST_MAIN creates the QApplication that the windows and exec need.
QTEST_MAIN(TestForm1)
#include "tst_form1.moc"
