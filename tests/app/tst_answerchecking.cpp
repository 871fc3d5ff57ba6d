// The answer lines as the learner types into them, and the solution buttons.
#include "content.h"
#include "form1.h"
#include "solutiontext.h"
#include "typing.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

#include <memory>

// Drives the answer lines and solution buttons of a Form1 whose message boxes are replaced by a
// recorder, so each test can count the prompts and see what every line held when each box would
// have opened.
class TestAnswerChecking : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void typingShowsBienOnceAtTheFullStop_data();
    void typingShowsBienOnceAtTheFullStop();
    void pasteIsCheckedLikeTyping();
    void pasteEndsAtItsFirstLineBreak_data();
    void pasteEndsAtItsFirstLineBreak();
    void solutionButtons_data();
    void solutionButtons();

private:
    // Finds answer line n by its object name, Text1 to Text9; the result is null when the form has
    // no such child.
    QLineEdit *answerLine(int n) const { return m_form->findChild<QLineEdit *>(u"Text%1"_qs.arg(n)); }

    // One message that would have been shown: its prompt and a snapshot of all nine answer lines
    // taken at that moment.
    struct Message
    {
        QString prompt;
        QStringList lines; // the nine lines' texts while the box was open
    };
    // Rebuilt by init for every test function and data row, so text, focus and undo history never
    // carry over from one row to the next.
    std::unique_ptr<Form1> m_form;
    QList<Message> m_messages;
};

void TestAnswerChecking::init()
{
    m_messages.clear();
    // The form gets this callback in place of a real message box, which keeps modal dialogs out of
    // the tests and lets them check the lines' contents at the moment each message is raised.
    m_form = std::make_unique<Form1>([this](QWidget *, const QString &prompt) {
        QStringList lines;
        // The snapshot reads the lines through answerLine, so all nine must exist whenever the
        // form raises a message.
        for (int n = 1; n <= 9; ++n)
            lines += answerLine(n)->text();
        m_messages.append({prompt, lines});
    });
    m_form->show();
    // Key clicks and the focus checks need the window to be active.
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
}

void TestAnswerChecking::cleanup()
{
    // The form is destroyed before the next init builds a new one, so only one Form1 exists at a
    // time.
    m_form.reset();
}

void TestAnswerChecking::typingShowsBienOnceAtTheFullStop_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("sentence");
    QTest::newRow("line 1, dictation 1") << 1 << exercise::sentence(1, 1).toString();
    QTest::newRow("line 1, the alternative") << 1 << exercise::alternativeOfLine(1).toString();
    QTest::newRow("line 2, the alternative") << 2 << exercise::alternativeOfLine(2).toString();
    QTest::newRow("line 6, dictation 2") << 6 << exercise::sentence(2, 6).toString();
    QTest::newRow("line 9, dictation 3") << 9 << exercise::sentence(3, 9).toString();
}

void TestAnswerChecking::typingShowsBienOnceAtTheFullStop()
{
    QFETCH(int, line);
    QFETCH(QString, sentence);
    QLineEdit *box = answerLine(line);
    box->setFocus();

    // Everything but the final full stop, so nothing may be shown until the last key.
    typeText(box, sentence.chopped(1));
    QVERIFY(m_messages.isEmpty());
    QTest::keyClick(box, '.');
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages.first().prompt, u"bien"_qs);
    // The snapshot is taken while the box would be open, so the line must already hold the whole
    // sentence then.
    QCOMPARE(m_messages.first().lines.at(line - 1), sentence);

    // The check leaves text, caret, selection and focus alone.
    QCOMPARE(box->text(), sentence);
    QCOMPARE(box->cursorPosition(), sentence.size());
    QVERIFY(!box->hasSelectedText());
    QCOMPARE(QApplication::focusWidget(), box);

    // Typing on shows nothing; deleting back to the sentence shows "bien" again.
    typeText(box, u" x"_qs);
    // " x" adds two characters; the text no longer matches, so no message is added.
    QCOMPARE(m_messages.size(), 1);
    // Two backspaces remove " x" and restore the exact sentence, which is acknowledged as a fresh
    // match.
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClick(box, Qt::Key_Backspace);
    QCOMPARE(m_messages.size(), 2);
    QCOMPARE(m_messages.last().prompt, u"bien"_qs);

    // A leading space spoils it; deleting the space again is acknowledged.
    QTest::keyClick(box, Qt::Key_Home);
    // Home then Space puts a space before the sentence, leaving the caret right after it.
    QTest::keyClick(box, Qt::Key_Space);
    QCOMPARE(m_messages.size(), 2);
    // The caret sits after the inserted space, so Backspace removes exactly that space and the
    // text matches again.
    QTest::keyClick(box, Qt::Key_Backspace);
    QCOMPARE(m_messages.size(), 3);

    // The other lines never answered.
    for (const Message &message : std::as_const(m_messages))
        for (int n = 1; n <= 9; ++n)
            QCOMPARE(message.lines.at(n - 1).isEmpty(), n != line);
}

void TestAnswerChecking::pasteIsCheckedLikeTyping()
{
    const QString sentence = exercise::sentence(2, 9).toString();
    QApplication::clipboard()->setText(sentence);
    QLineEdit *box = answerLine(9);
    box->setFocus();
    // The clipboard text goes through the same check as typing: one "bien" as soon as the full
    // sentence is in the line.
    QTest::keySequence(box, QKeySequence::Paste);
    QCOMPARE(box->text(), sentence);
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages.first().prompt, u"bien"_qs);

    // Undoing the paste and clearing are changes too, and show nothing.
    QTest::keySequence(box, QKeySequence::Undo);
    // Undo empties the line again without raising a message.
    QCOMPARE(box->text(), QString());
    // Clearing the already empty lines with Command1 must add no message either, so the count
    // stays at one.
    QTest::mouseClick(m_form->findChild<QPushButton *>(u"Command1"_qs), Qt::LeftButton);
    QCOMPARE(m_messages.size(), 1);
}

// However text comes into a line, only what stands before its first line break
// is taken; the rest of the line around the caret stays.
void TestAnswerChecking::pasteEndsAtItsFirstLineBreak_data()
{
    // how is the route the text takes into the line, before and caret describe the line
    // beforehand, pasted is the inserted text, after the expected result and biens the expected
    // number of acknowledgements.
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("biens");

    const QString sentence1 = exercise::sentence(1, 1).toString();
    const QString sentence5 = exercise::sentence(3, 5).toString();
    const QString sentence6 = exercise::sentence(3, 6).toString();
    const QString middle = u"son correspondant allemand "_qs;
    // middleAt is where middle starts in sentence1; withoutMiddle cuts it out, so inserting middle
    // there with the caret at middleAt restores sentence1.
    const qsizetype middleAt = sentence1.indexOf(middle);
    const QString withoutMiddle = QString(sentence1).remove(middleAt, middle.size());

    // Every case runs through all three routes: Ctrl+V, the context menu's Paste entry and a drop.
    for (const char *how : {"Ctrl+V", "context menu", "drop"}) {
        // Row tags combine route and case, for example "drop, CR alone".
        const auto row = [how](const char *name) -> QTestData & { return QTest::addRow("%s, %s", how, name); };
        row("line feed at the end") << how << 1 << QString() << 0 << sentence1 + u'\n' << sentence1 << 1;
        row("CR LF at the end") << how << 1 << QString() << 0 << sentence1 + u"\r\n"_qs << sentence1 << 1;
        // A carriage return alone also ends the inserted text, so "suite" never reaches the line.
        row("CR alone") << how << 1 << QString() << 0 << sentence1 + u"\rsuite"_qs << sentence1 << 1;
        row("two sentences") << how << 5 << QString() << 0 << sentence5 + u'\n' + sentence6 << sentence5 << 1;
        row("into the middle") << how << 1 << withoutMiddle << int(middleAt)
                               << middle + u"\r\nsuite"_qs << sentence1 << 1;
        // Nothing stands before the break, so nothing is inserted: "Marc" and the caret at 4 stay,
        // and no message appears.
        row("line break first") << how << 1 << u"Marc"_qs << 4 << u"\n"_qs + sentence1 << u"Marc"_qs << 0;
    }
}

void TestAnswerChecking::pasteEndsAtItsFirstLineBreak()
{
    QFETCH(QString, how);
    QFETCH(int, line);
    QFETCH(QString, before);
    QFETCH(int, caret);
    QFETCH(QString, pasted);
    QFETCH(QString, after);
    QFETCH(int, biens);

    QLineEdit *box = answerLine(line);
    box->setText(before);
    box->setFocus();
    box->setCursorPosition(caret);
    // Cleared after setText, so only messages caused by the insertion itself are counted.
    m_messages.clear();

    if (how == u"drop") {
        QMimeData data;
        data.setText(pasted);
        // Dropping at the centre of the caret's rectangle makes the text land at the caret, as a
        // paste would.
        const QPoint at = box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        // A drag-enter is sent first, as a real drag would; both events go straight to the line
        // without a drag session.
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &drop);
        QVERIFY(drop.isAccepted());
    } else {
        QApplication::clipboard()->setText(pasted);
        if (how == u"Ctrl+V") {
            QTest::keySequence(box, QKeySequence::Paste);
        } else {
            // The menu names its entries by their shortcuts.
            std::unique_ptr<QMenu> menu(box->createStandardContextMenu());
            // The shortcut's native text, such as "Ctrl+V", identifies the Paste entry whatever
            // the menu's language.
            const QString pasteKeys = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
            const QList<QAction *> actions = menu->actions();
            const auto paste = std::find_if(actions.begin(), actions.end(), [&](QAction *action) {
                // Standard menu entries carry their shortcut after a tab, so the caption's
                // translated wording does not matter.
                return action->text().endsWith(u'\t' + pasteKeys);
            });
            // Triggering a disabled entry would do nothing, so the entry is required to exist and
            // be enabled.
            QVERIFY(paste != actions.end() && (*paste)->isEnabled());
            (*paste)->trigger();
        }
    }

    QCOMPARE(box->text(), after);
    // The caret ends right after the inserted text, with the old tail behind it: for "into the
    // middle" it lands at middleAt plus middle's length; for "line break first" it stays at 4 - (4
    // - 4) = 4.
    QCOMPARE(box->cursorPosition(), after.size() - (before.size() - caret));
    QCOMPARE(m_messages.size(), biens);
    for (const Message &message : std::as_const(m_messages)) {
        QCOMPARE(message.prompt, u"bien"_qs);
        // Every snapshot must already show the cut-off text, so the check only ever sees what
        // remains after the first line break.
        QCOMPARE(message.lines.at(line - 1), after);
    }
}

// Command3, Command4 and Command5 show the solutions of dictations 1, 2 and 3.
void TestAnswerChecking::solutionButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("dictation");
    QTest::newRow("Lösung dictée1") << u"Command3"_qs << 1;
    QTest::newRow("Lösung dictée2") << u"Command4"_qs << 2;
    QTest::newRow("Lösung dictée3") << u"Command5"_qs << 3;
}

void TestAnswerChecking::solutionButtons()
{
    QFETCH(QString, button);
    QFETCH(int, dictation);
    answerLine(1)->setText(exercise::sentence(1, 1).toString()); // acknowledged once
    answerLine(4)->setText(u"faux"_qs);
    // Cleared so that the acknowledgement from setText is not counted with the solutions.
    m_messages.clear();

    auto *command = m_form->findChild<QPushButton *>(button);
    // Two clicks give two identical messages; a click does not toggle anything.
    QTest::mouseClick(command, Qt::LeftButton);
    QTest::mouseClick(command, Qt::LeftButton);

    QCOMPARE(m_messages.size(), 2);
    for (const Message &message : std::as_const(m_messages)) {
        QCOMPARE(message.prompt, exercise::solutionText(dictation));
        // The solution separates its lines with carriage returns, nine of them.
        QCOMPARE(message.prompt.count(u'\r'), 9);
    }
    // Showing a solution leaves the answer lines as they were, right or wrong.
    QCOMPARE(answerLine(1)->text(), exercise::sentence(1, 1));
    QCOMPARE(answerLine(4)->text(), u"faux"_qs);
}

// QTEST_MAIN creates the QApplication the widgets need and runs every private slot in turn.
QTEST_MAIN(TestAnswerChecking)
#include "tst_answerchecking.moc"
