// Long use of the window: thousands of keystrokes and message boxes must leave
// the memory as it was. In the sanitizer build LeakSanitizer checks for leaks at
// exit instead, since AddressSanitizer's quarantine makes the resident size grow.
#include "content.h"
#include "form1.h"
#include "messagebox.h"
#include "typing.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <unistd.h>

namespace {

qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLongLong() * sysconf(_SC_PAGESIZE) : -1;
}

// The resident size may grow by less than allowed since the warm-up. Under
// AddressSanitizer LeakSanitizer checks at exit instead.
void verifyFlatMemory([[maybe_unused]] qint64 afterWarmUp, [[maybe_unused]] qint64 allowed)
{
#ifndef MORLAKEN_SANITIZE
    QVERIFY2(afterWarmUp > 0, "cannot read the resident size");
    const qint64 growth = residentBytes() - afterWarmUp;
    qInfo("resident size grew by %lld bytes", growth);
    QVERIFY2(growth < allowed, qPrintable(u"resident size grew by %1 bytes"_qs.arg(growth)));
#endif
}

} // namespace

class TestEndurance : public QObject
{
    Q_OBJECT

private slots:
    void tenThousandKeystrokes();
    void thousandDoubleClicks();
};

void TestEndurance::tenThousandKeystrokes()
{
    int boxes = 0;
    Form1 form([&](QWidget *parent, const QString &prompt) {
        ++boxes;
        showMessageBox(parent, prompt);
    });
    // The learner answers every box at once.
    QTimer answerer;
    connect(&answerer, &QTimer::timeout, [] {
        if (QWidget *box = QApplication::activeModalWidget())
            box->close();
    });
    answerer.start(0);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    auto *clear = form.findChild<QPushButton *>(u"Command1"_qs);

    // Each round types the sentences of one dictation into their lines, one
    // character behind each full stop, deletes it again and clears the lines.
    int keystrokes = 0;
    int expectedBoxes = 0;
    qint64 afterWarmUp = -1;
    for (int round = 0; keystrokes < 10'000; ++round) {
        const int dictation = round % exercise::dictationCount + 1;
        for (int line = 1; line <= exercise::sentenceCount; ++line) {
            auto *box = form.findChild<QLineEdit *>(u"Text%1"_qs.arg(line));
            box->setFocus();
            typeText(box, exercise::sentence(dictation, line).toString() + u'x');
            QTest::keyClick(box, Qt::Key_Backspace);
            keystrokes += int(exercise::sentence(dictation, line).size()) + 2;
            expectedBoxes += 2;
        }
        QTest::mouseClick(clear, Qt::LeftButton);
        if (round == 0)
            afterWarmUp = residentBytes();
    }
    QCOMPARE(boxes, expectedBoxes);
    qInfo("%d keystrokes, %d message boxes", keystrokes, boxes);

    verifyFlatMemory(afterWarmUp, 2 * 1024 * 1024);
}

// Every double-click writes the recording out afresh and hands it over.
void TestEndurance::thousandDoubleClicks()
{
    QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));

    QStringList handedOver;
    Form1 form([](QWidget *, const QString &) { QFAIL("no message box is expected"); },
               [&](const QUrl &file) {
                   handedOver += file.fileName();
                   return true;
               });
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));

    qint64 afterWarmUp = -1;
    for (int click = 0; click < 1000; ++click) {
        const int dictation = click % 3 + 1;
        QTest::mouseDClick(form.findChild<QWidget *>(u"OLE%1"_qs.arg(dictation)), Qt::LeftButton, {},
                           QPoint(24, 16));
        QCOMPARE(handedOver.size(), click + 1);
        QCOMPARE(handedOver.last(), u"Vesk%1.wav"_qs.arg(dictation + 4));
        if (click == 30)
            afterWarmUp = residentBytes();
    }

    verifyFlatMemory(afterWarmUp, 4 * 1024 * 1024);
}

QTEST_MAIN(TestEndurance)
#include "tst_endurance.moc"
