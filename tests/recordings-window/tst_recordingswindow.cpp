// The three recordings in the window: what each container holds and shows,
// what a double-click hands on, and what damaged objects and a desktop that
// cannot play do to the window.
#include "form1.h"
#include "form1description.h"
#include "olecontainer.h"
#include "playbackfile.h"
#include "storedobject.h"
#include "storedobjectdata.h"
#include "storedobjectwriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <memory>

namespace {

// Reads a recording from the folder that the MORLAKEN_RECORDINGS_DIR macro names. If the file
// cannot be opened, qFatal ends the whole run, so an expected file can never silently be empty.
QByteArray recordingFile(const QString &name)
{
    QFile file(QStringLiteral(MORLAKEN_RECORDINGS_DIR "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(file.fileName()));
    return file.readAll();
}

// A small stored object whose packaged file bears the given label.
QByteArray objectLabelled(const QByteArray &label)
{
    // Only the label varies between objects, so a refusal in labelThatIsNoPlainFileName comes from
    // the label alone.
    recordings::PackagedFile packaged;
    packaged.label = label;
    packaged.sourcePath = "C:\\MORLAKEN\\VESK6.WAV";
    // The length is given explicitly because the contents hold NUL bytes. Without it, the
    // constructor would stop at the first one.
    packaged.contents = QByteArray("RIFF\x04\0\0\0WAVE", 12);
    return recordings::writeStoredObject(packaged);
}

// A link standing in place of the folder is removed as a link. The folder it points to and that
// folder's contents are left alone.
void removePlaybackFolder()
{
    const QString folder = recordings::playbackFolder();
    if (QFileInfo(folder).isSymLink())
        QFile::remove(folder);
    else
        QDir(folder).removeRecursively();
}

// Everything in a folder, hidden entries included.
QStringList entriesOf(const QString &folder)
{
    // Includes hidden entries, so a leftover temporary dot-file is also reported.
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

// The icon covers 198 to 687 twips across and 0 to 489 down: the pixels whose
// centres lie in 13.2 to 45.8 and 0 to 32.6.
bool insideIcon(int x, int y)
{
    // At 15 twips a pixel, 198 / 15 = 13.2 and 687 / 15 = 45.8. Pixel 13 has its centre at 13.5
    // and pixel 45 at 45.5, so both lie inside. Likewise 489 / 15 = 32.6 takes in rows 0 to 32.
    return x >= 13 && x <= 45 && y >= 0 && y <= 32;
}

} // namespace

// init() gives each test a fresh Form1. Its message callback and opener record into m_messages and
// m_opened instead of showing dialogs or launching programs, and cleanup() removes both the form
// and the playback folder.
class TestRecordingsWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void description_data();
    void description();
    void doubleClickHandsOnItsRecording_data();
    void doubleClickHandsOnItsRecording();
    void everyDoubleClickAsksAnew();
    void otherInputHandsOnNothing_data();
    void otherInputHandsOnNothing();
    void picture_data();
    void picture();
    void damagedObject_data();
    void damagedObject();
    void labelThatIsNoPlainFileName_data();
    void labelThatIsNoPlainFileName();
    void folderThatIsNotPrivate_data();
    void folderThatIsNotPrivate();
    void failingOpenerChangesNothing();
    void shortWriteHandsOnNothing_data();
    void shortWriteHandsOnNothing();
    void nonRegularEntryUnderTheName_data();
    void nonRegularEntryUnderTheName();

private:
    // Finds a container by object name. A missing one ends the run rather than handing null to a
    // test.
    OleContainer *container(const QString &name) const
    {
        auto *widget = m_form->findChild<OleContainer *>(name);
        if (!widget)
            qFatal("no container %s", qPrintable(name));
        return widget;
    }
    QLineEdit *answerLine(int n) const { return m_form->findChild<QLineEdit *>(u"Text%1"_qs.arg(n)); }
    std::unique_ptr<OleContainer> standaloneContainer(const QByteArray &objectData);
    // Records the URL and returns m_openerSucceeds instead of opening anything. When that flag is
    // false, it acts like a desktop with no program for the file.
    recordings::RecordingOpener recorder()
    {
        return [this](const QUrl &file) {
            m_opened.append(file);
            return m_openerSucceeds;
        };
    }

    // The runtime folder for the whole test case. initTestCase checks that playbackFolder() lies
    // inside it.
    QTemporaryDir m_runtimeDir;
    std::unique_ptr<Form1> m_form;
    QStringList m_messages;
    // Every URL handed to an opener, in order, whether from the form's containers or from
    // standalone ones.
    QList<QUrl> m_opened;
    bool m_openerSucceeds = true;
};

void TestRecordingsWindow::initTestCase()
{
    // The packaged files go to the user's runtime folder; the tests get one of their own.
    QVERIFY(m_runtimeDir.isValid());
    // Must be set before playbackFolder() is first used, so the path is built from this folder.
    // The comparison below confirms it and gives the subfolder's name.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtimeDir.path()));
    QCOMPARE(recordings::playbackFolder(), m_runtimeDir.filePath(u"morlaken-recordings"_qs));
}

void TestRecordingsWindow::init()
{
    // Each damaged case expects its one line; any other warning is a fault.
    QTest::failOnWarning(QRegularExpression(u".*"_qs));
    // Removes the folder before the form exists, so no test sees files left by the previous one.
    removePlaybackFolder();
    m_messages.clear();
    m_opened.clear();
    m_openerSucceeds = true;
    // Collects message prompts instead of showing them. Every test that checks m_messages expects
    // it to stay empty.
    m_form = std::make_unique<Form1>([this](QWidget *, const QString &prompt) { m_messages.append(prompt); },
                                     recorder());
    m_form->show();
    // Waits until the window is shown, so the clicks and keys that follow reach mapped widgets.
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

void TestRecordingsWindow::cleanup()
{
    // The form is destroyed first and the folder removed after, so the next test starts with an
    // empty runtime folder.
    m_form.reset();
    removePlaybackFolder();
}

// A container outside the form, named OLE2 so its warnings carry the same prefix as the form's
// OLE2. It is sized 49 x 33 like the window's containers, and its opener also records into
// m_opened.
std::unique_ptr<OleContainer> TestRecordingsWindow::standaloneContainer(const QByteArray &objectData)
{
    auto container = std::make_unique<OleContainer>();
    container->setObjectName(u"OLE2"_qs);
    container->setOpener(recorder());
    container->resize(49, 33);
    // The damaged cases expect the read warning here and find the container empty right after, so
    // any reading failure shows up when the object is created.
    container->createObject(u"Package"_qs, objectData);
    return container;
}

void TestRecordingsWindow::description_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("tabIndex");
    QTest::addColumn<QRect>("twips");
    QTest::addColumn<int>("dictation");
    // All three containers sit at x 9720 with a size of 735 x 495 twips, stacked at 240, 960 and
    // 1560. Their tab indices are 14, 15 and 18.
    QTest::newRow("OLE1") << u"OLE1"_qs << 14 << QRect(9720, 240, 735, 495) << 1;
    QTest::newRow("OLE2") << u"OLE2"_qs << 15 << QRect(9720, 960, 735, 495) << 2;
    QTest::newRow("OLE3") << u"OLE3"_qs << 18 << QRect(9720, 1560, 735, 495) << 3;
}

// Each container stores its place, tab index, class, source document and object.
void TestRecordingsWindow::description()
{
    QFETCH(QString, name);
    QFETCH(int, tabIndex);
    QFETCH(QRect, twips);
    QFETCH(int, dictation);

    // The tab index also serves as the index into form1Controls(), so that list must be ordered by
    // tab index.
    const ControlDescription &control = form1Controls().at(tabIndex);
    QCOMPARE(control.name, name);
    QCOMPARE(control.kind, ControlKind::OleContainer);
    QCOMPARE(QRect(control.left, control.top, control.width, control.height), twips);
    QCOMPARE(control.object.className, u"Package"_qs);
    // A 27-character source path: a drive letter, a colon and a backslash, then a name ending in
    // ".WAV".
    QCOMPARE(control.object.sourceDocument.size(), 27);
    QVERIFY(QRegularExpression(uR"(^[A-Z]:\\.+\.WAV$)"_qs).match(control.object.sourceDocument).hasMatch());
    // The object data is the dictation number, 1 to 3, not bytes.
    QCOMPARE(control.object.objectData, dictation);

    QVERIFY(!container(name)->isEmpty());
    // 1,535 x 1,349 HIMETRIC, larger than the container: the picture is cut, not scaled.
    QCOMPARE(qRound(container(name)->naturalSize().width()), 58);
    QCOMPARE(qRound(container(name)->naturalSize().height()), 51);
    // Creating and showing the containers hands nothing to the opener.
    QVERIFY(m_opened.isEmpty());
}

void TestRecordingsWindow::doubleClickHandsOnItsRecording_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<qint64>("fileSize");
    // Each size is the exact byte count of its recording. The written copy must match it and the
    // file's contents.
    QTest::newRow("OLE1, dictation 1") << u"OLE1"_qs << u"Vesk5.wav"_qs << qint64(1865964);
    QTest::newRow("OLE2, dictation 2") << u"OLE2"_qs << u"Vesk6.wav"_qs << qint64(1719790);
    QTest::newRow("OLE3, dictation 3") << u"OLE3"_qs << u"Vesk7.wav"_qs << qint64(1874126);
}

void TestRecordingsWindow::doubleClickHandsOnItsRecording()
{
    QFETCH(QString, name);
    QFETCH(QString, fileName);
    QFETCH(qint64, fileSize);

    answerLine(1)->setFocus();
    QTest::keyClicks(answerLine(1), u"Marc attend"_qs);
    // The point 24, 16 lies well inside the container's 49 x 33 area.
    QTest::mouseDClick(container(name), Qt::LeftButton, {}, QPoint(24, 16));

    // One double-click calls the opener exactly once, with a local file URL.
    QCOMPARE(m_opened.size(), 1);
    QVERIFY(m_opened[0].isLocalFile());
    const QFileInfo file(m_opened[0].toLocalFile());
    QCOMPARE(file.fileName(), fileName);
    QCOMPARE(file.size(), fileSize);
    QFile written(file.filePath());
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY(written.readAll() == recordingFile(fileName));

    struct stat folder{};
    // Uses lstat so that a link in the folder's place would fail S_ISDIR. The folder must be a
    // real directory with mode 0700, owned by the effective user.
    QCOMPARE(::lstat(QFile::encodeName(file.absolutePath()).constData(), &folder), 0);
    QVERIFY(S_ISDIR(folder.st_mode));
    QCOMPARE(folder.st_mode & 0777, mode_t(0700));
    QCOMPARE(folder.st_uid, ::geteuid());
    // No temporary file is left beside it.
    QCOMPARE(QDir(file.absolutePath()).entryList(QDir::Files | QDir::Hidden), QStringList{fileName});

    QCOMPARE(answerLine(1)->text(), u"Marc attend"_qs);
    QVERIFY(m_messages.isEmpty());
}

void TestRecordingsWindow::everyDoubleClickAsksAnew()
{
    // The opener is asked on every double-click, even for a file already handed on. The third call
    // repeats the first URL exactly.
    QTest::mouseDClick(container(u"OLE2"_qs), Qt::LeftButton);
    QTest::mouseDClick(container(u"OLE1"_qs), Qt::LeftButton);
    QTest::mouseDClick(container(u"OLE2"_qs), Qt::LeftButton);
    QCOMPARE(m_opened.size(), 3);
    QCOMPARE(QFileInfo(m_opened[0].toLocalFile()).fileName(), u"Vesk6.wav"_qs);
    QCOMPARE(QFileInfo(m_opened[1].toLocalFile()).fileName(), u"Vesk5.wav"_qs);
    QCOMPARE(m_opened[2], m_opened[0]);
}

void TestRecordingsWindow::otherInputHandsOnNothing_data()
{
    QTest::addColumn<QString>("input");
    QTest::newRow("single click") << u"click"_qs;
    QTest::newRow("right double-click") << u"right double-click"_qs;
    QTest::newRow("Tab onto it") << u"tab"_qs;
    QTest::newRow("Enter") << u"enter"_qs;
    QTest::newRow("Space") << u"space"_qs;
}

void TestRecordingsWindow::otherInputHandsOnNothing()
{
    QFETCH(QString, input);
    OleContainer *ole1 = container(u"OLE1"_qs);

    answerLine(9)->setFocus();
    QTest::keyClick(answerLine(9), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), ole1);

    if (input == u"click")
        QTest::mouseClick(ole1, Qt::LeftButton);
    else if (input == u"right double-click")
        QTest::mouseDClick(ole1, Qt::RightButton);
    else if (input == u"enter")
        QTest::keyClick(ole1, Qt::Key_Return);
    else if (input == u"space")
        QTest::keyClick(ole1, Qt::Key_Space);
    // Waits past the double-click interval, so a single click cannot later pair into a
    // double-click and any delayed hand-on would already have happened.
    QTest::qWait(QApplication::doubleClickInterval() + 50);

    QVERIFY(m_opened.isEmpty());
    // Without a left double-click, not even the playback folder is created.
    QVERIFY(!QFileInfo::exists(recordings::playbackFolder()));
}

void TestRecordingsWindow::picture_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("OLE1") << u"OLE1"_qs;
    QTest::newRow("OLE2") << u"OLE2"_qs;
    QTest::newRow("OLE3") << u"OLE3"_qs;
}

// Drawn on two backgrounds: where the icon is opaque a pixel is the same on
// both, elsewhere it is each background, so the background shows around the
// icon and through its transparent parts, and the label below is cut off.
void TestRecordingsWindow::picture()
{
    QFETCH(QString, name);
    OleContainer *ole = container(name);
    // The container is 49 x 33, smaller than the picture's 58 x 51 natural size from the
    // description test, so the picture is cut at the container's edges.
    QCOMPARE(ole->size(), QSize(49, 33));

    // The two backgrounds differ in every channel. A pixel that is equal on both belongs to the
    // opaque icon, and one that equals each background in turn shows through.
    const QList<QColor> backgrounds{QColor(250, 240, 200), QColor(20, 40, 120)};
    QList<QImage> drawn;
    for (const QColor &background : backgrounds) {
        QPalette palette = ole->palette();
        palette.setColor(ole->backgroundRole(), background);
        ole->setPalette(palette);
        // Converts to RGB32 so pixel() returns full alpha, the same form as QColor::rgb().
        drawn.append(ole->grab().toImage().convertToFormat(QImage::Format_RGB32));
    }

    int iconPixels = 0;
    int seeThrough = 0;
    for (int y = 0; y < 33; ++y) {
        for (int x = 0; x < 49; ++x) {
            const QRgb first = drawn[0].pixel(x, y);
            const QRgb second = drawn[1].pixel(x, y);
            const bool background = first == backgrounds[0].rgb() && second == backgrounds[1].rgb();
            // Outside the icon's rectangle, including where the label would be below row 32, only
            // the background may show.
            if (!insideIcon(x, y)) {
                QVERIFY2(background, qPrintable(u"pixel %1, %2 outside the icon"_qs.arg(x).arg(y)));
            } else if (background) {
                ++seeThrough;
            } else {
                // A pixel that matches only one of the two backgrounds also ends up here and
                // fails, because it differs between the drawings.
                QVERIFY2(first == second, qPrintable(u"pixel %1, %2 depends on the background"_qs.arg(x).arg(y)));
                ++iconPixels;
            }
        }
    }
    // More than 600 of the 33 x 33 = 1089 pixels in the icon's rectangle must be opaque, and at
    // least one must show through.
    QVERIFY(iconPixels > 600);
    QVERIFY(seeThrough > 0);
    QVERIFY(m_opened.isEmpty());
}

void TestRecordingsWindow::damagedObject_data()
{
    QTest::addColumn<QByteArray>("objectData");
    // OLE2's object, the base for every damaged variant below.
    const QByteArray whole = recordings::storedObjectData(2);
    QTest::newRow("nothing") << QByteArray();
    // The first 24 bytes: everything before byte 24, which holds the compound file signature
    // changed in the last row.
    QTest::newRow("header only") << whole.left(24);
    QTest::newRow("cut in half") << whole.left(whole.size() / 2);
    QTest::newRow("cut before the end of the file") << whole.chopped(4096);
    QByteArray signature = whole;
    signature[24] = 'X';
    QTest::newRow("compound file signature broken") << signature;
}

// The container stays empty: it shows nothing, and a double-click does nothing.
void TestRecordingsWindow::damagedObject()
{
    QFETCH(QByteArray, objectData);
    // The warning must be expected before the container is made, since the object is read there.
    // failOnWarning from init() turns any other warning into a failure.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^OLE2: cannot read the recording: \\S.*$"_qs));
    const auto ole = standaloneContainer(objectData);
    QVERIFY(ole->isEmpty());

    QPalette palette = ole->palette();
    palette.setColor(ole->backgroundRole(), Qt::green);
    ole->setPalette(palette);
    // Fills the background so that every pixel must come out green. An empty container draws
    // nothing over it.
    ole->setAutoFillBackground(true);
    const QImage drawn = ole->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            QCOMPARE(drawn.pixel(x, y), QColor(Qt::green).rgb());

    // A double-click on an empty container calls no opener.
    QTest::mouseDClick(ole.get(), Qt::LeftButton);
    QVERIFY(m_opened.isEmpty());

    // The window's own containers are untouched.
    QTest::mouseDClick(container(u"OLE2"_qs), Qt::LeftButton);
    // The form's own OLE2 still hands on its recording.
    QCOMPARE(m_opened.size(), 1);
}

void TestRecordingsWindow::labelThatIsNoPlainFileName_data()
{
    QTest::addColumn<QByteArray>("label");
    // Every label here is refused: one with either kind of path separator, "..", or an empty one.
    QTest::newRow("parent folder") << QByteArray("../Vesk6.wav");
    QTest::newRow("absolute path") << QByteArray("/tmp/Vesk6.wav");
    QTest::newRow("sub folder") << QByteArray("sub/Vesk6.wav");
    QTest::newRow("Windows path") << QByteArray("..\\Vesk6.wav");
    QTest::newRow("dot dot") << QByteArray("..");
    QTest::newRow("empty") << QByteArray();
}

void TestRecordingsWindow::labelThatIsNoPlainFileName()
{
    QFETCH(QByteArray, label);
    const QByteArray objectData = objectLabelled(label);
    const auto ole = standaloneContainer(objectData);
    // The object with such a label still reads. Only the hand-on refuses it.
    QVERIFY(!ole->isEmpty());

    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(u"^OLE2: cannot hand on the recording: the label .* is not a plain file name$"_qs));
    QTest::mouseDClick(ole.get(), Qt::LeftButton);
    QVERIFY(m_opened.isEmpty());
    // Nothing is created in the runtime folder, not even the playback folder.
    QCOMPARE(entriesOf(m_runtimeDir.path()), QStringList());
}

void TestRecordingsWindow::folderThatIsNotPrivate_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("problem");
    // Mode 755 means the owner has everything and the group and others can read and enter. The
    // permissions at the else branch build exactly that.
    QTest::newRow("readable by others") << u"mode 755"_qs << u"has mode 755, not 700"_qs;
    QTest::newRow("a link to another folder") << u"link"_qs << u"is not a folder"_qs;
}

// Another user's folder, or a link put in its place, is never written into.
void TestRecordingsWindow::folderThatIsNotPrivate()
{
    QFETCH(QString, kind);
    QFETCH(QString, problem);
    const QString folder = recordings::playbackFolder();
    QTemporaryDir elsewhere;
    if (kind == u"link") {
        // The playback folder's path becomes a link to another temporary folder. That folder must
        // stay empty afterwards.
        QVERIFY(QFile::link(elsewhere.path(), folder));
    } else {
        QVERIFY(QDir().mkdir(folder));
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                  | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                                                  | QFile::ExeOther));
    }

    // The warning must end with the exact problem text. escape() keeps its characters literal, for
    // example "has mode 755, not 700".
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^OLE3: cannot hand on the recording: .*"_qs
                                                          + QRegularExpression::escape(problem) + u"$"_qs));
    QTest::mouseDClick(container(u"OLE3"_qs), Qt::LeftButton);
    QVERIFY(m_opened.isEmpty());
    QVERIFY(!QFileInfo::exists(QDir(folder).filePath(u"Vesk7.wav"_qs)));
    QVERIFY(QDir(elsewhere.path()).isEmpty());
}

// A desktop without a program for WAV files leaves the window as it was.
void TestRecordingsWindow::failingOpenerChangesNothing()
{
    // From here the opener reports failure, like a desktop with no program for the file.
    m_openerSucceeds = false;
    answerLine(3)->setFocus();
    QTest::keyClicks(answerLine(3), u"Il est dix heures"_qs);

    // The failure is reported as a warning ending in the file's path, not through the message
    // callback.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^OLE2: no program opened the recording .*/Vesk6\\.wav$"_qs));
    QTest::mouseDClick(container(u"OLE2"_qs), Qt::LeftButton);
    QCOMPARE(m_opened.size(), 1);

    QCOMPARE(answerLine(3)->text(), u"Il est dix heures"_qs);
    for (int n : {1, 2, 4, 5, 6, 7, 8, 9})
        QCOMPARE(answerLine(n)->text(), QString());
    QVERIFY(m_messages.isEmpty());
    for (const QString &name : {u"OLE1"_qs, u"OLE2"_qs, u"OLE3"_qs})
        QVERIFY(!container(name)->isEmpty());
    QVERIFY(m_form->isVisible());

    // The next double-click asks again, and now the desktop takes the file.
    m_openerSucceeds = true;
    QTest::mouseDClick(container(u"OLE2"_qs), Qt::LeftButton);
    QCOMPARE(m_opened.size(), 2);
}

namespace {

// The write end of the pipe in the forked child. It stays -1 in the parent, which never installs
// the handler.
int g_childMessages = -1;

// Used only in the child: each Qt message becomes one line on the pipe, for the parent to compare.
void writeMessageToPipe(QtMsgType, const QMessageLogContext &, const QString &message)
{
    const QByteArray line = message.toUtf8() + '\n';
    (void)!::write(g_childMessages, line.constData(), size_t(line.size()));
}

} // namespace

void TestRecordingsWindow::shortWriteHandsOnNothing_data()
{
    QTest::addColumn<bool>("earlierCopy");
    QTest::addColumn<qint64>("sizeLimit");
    // Far from the end, write() itself comes back short. Less than Qt's 16 KiB
    // write buffer from the end, write() takes everything and only the flush fails.
    const qint64 size = recordingFile(u"Vesk6.wav"_qs).size();
    const struct
    {
        const char *name;
        qint64 sizeLimit;
    } limits[] = {{"1 MiB", 1 << 20}, {"2,284 bytes short", size - 2284}, {"1 byte short", size - 1}};
    // Each limit gives two rows, one with a complete copy already under the name and one with
    // nothing there, so six rows in all.
    for (const auto &limit : limits) {
        QTest::addRow("%s, an earlier complete copy", limit.name) << true << limit.sizeLimit;
        QTest::addRow("%s, nothing under the name yet", limit.name) << false << limit.sizeLimit;
    }
}

// A file size limit below the recording's size cuts the write short, as a full
// disk does. The double-click under that limit runs in a child process, which
// reports what it wrote on stderr and how often it called the opener.
void TestRecordingsWindow::shortWriteHandsOnNothing()
{
    QFETCH(bool, earlierCopy);
    QFETCH(qint64, sizeLimit);
    OleContainer *ole2 = container(u"OLE2"_qs);
    const QString path = QDir(recordings::playbackFolder()).filePath(u"Vesk6.wav"_qs);
    // The earlier copy is written in the parent without a limit, so the child meets a complete
    // file under the name that must survive.
    if (earlierCopy) {
        QTest::mouseDClick(ole2, Qt::LeftButton);
        QCOMPARE(m_opened.size(), 1);
        m_opened.clear();
    }

    int pipe[2];
    QCOMPARE(::pipe(pipe), 0);
    // The child gets a copy of the whole process, form included. Its limit, its double-click and
    // its m_opened affect only itself.
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        ::close(pipe[0]);
        g_childMessages = pipe[1];
        qInstallMessageHandler(writeMessageToPipe);
        // With SIGXFSZ ignored, a write beyond the limit fails with "File too large" instead of
        // killing the child.
        std::signal(SIGXFSZ, SIG_IGN);
        // The soft and hard limits are both sizeLimit.
        const rlimit limit{rlim_t(sizeLimit), rlim_t(sizeLimit)};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        QTest::mouseDClick(ole2, Qt::LeftButton);
        // Reports the opener's call count through the same handler as the last line. The child
        // then leaves with _exit.
        qInfo("opened %d", int(m_opened.size()));
        ::_exit(0);
    }
    ::close(pipe[1]);
    QByteArray report;
    char buffer[512];
    // Reads until the child's end closes at exit. The parent has already closed its own write end,
    // or the read would never see end of file.
    for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, n);
    ::close(pipe[0]);
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    // The child must exit normally with status 0, not be killed by a signal.
    QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    const QStringList lines = QString::fromUtf8(report).split(u'\n', Qt::SkipEmptyParts);
    // Exactly two lines are expected: the write error naming the path, then "opened 0".
    QCOMPARE(lines, QStringList({u"OLE2: cannot hand on the recording: cannot write %1: File too large"_qs.arg(path),
                                 u"opened 0"_qs}));

    const QStringList expectedEntries = earlierCopy ? QStringList{u"Vesk6.wav"_qs} : QStringList{};
    // No temporary file is left behind. An earlier copy survives whole, and otherwise nothing
    // stands under the name.
    QCOMPARE(entriesOf(recordings::playbackFolder()), expectedEntries);
    if (earlierCopy) {
        QFile copy(path);
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QVERIFY(copy.readAll() == recordingFile(u"Vesk6.wav"_qs));
    }
}

void TestRecordingsWindow::nonRegularEntryUnderTheName_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("problem"); // empty when the entry is replaced
    // An empty problem means the entry is replaced by the recording. Only the folder is refused,
    // with that text.
    QTest::newRow("a link to another file of the user") << u"link to a file"_qs << QString();
    QTest::newRow("a link to nothing") << u"dangling link"_qs << QString();
    QTest::newRow("a link to a folder") << u"link to a folder"_qs << QString();
    QTest::newRow("a named pipe") << u"pipe"_qs << QString();
    QTest::newRow("a folder") << u"folder"_qs << u"is a folder, not a file"_qs;
}

// Whatever stands under the recording's name is replaced by the recording or
// refused; nothing is written through it.
void TestRecordingsWindow::nonRegularEntryUnderTheName()
{
    QFETCH(QString, kind);
    QFETCH(QString, problem);
    const QString folder = recordings::playbackFolder();
    // Created with owner-only permissions, so the folder passes the privacy check and the test
    // reaches the entry under the name.
    QVERIFY(QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QString path = QDir(folder).filePath(u"Vesk6.wav"_qs);

    QTemporaryDir elsewhere;
    const QString otherFile = elsewhere.filePath(u"letter.txt"_qs);
    // The contents of the user's other file, which the link case points at and which must not
    // change.
    const QByteArray otherContents("Dear Marc,\n");
    QFile other(otherFile);
    QVERIFY(other.open(QIODevice::WriteOnly) && other.write(otherContents) == otherContents.size());
    other.close();
    if (kind == u"link to a file")
        QVERIFY(QFile::link(otherFile, path));
    else if (kind == u"dangling link")
        QVERIFY(QFile::link(elsewhere.filePath(u"missing.wav"_qs), path));
    else if (kind == u"link to a folder")
        QVERIFY(QFile::link(elsewhere.path(), path));
    else if (kind == u"pipe")
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else
        QVERIFY(QDir().mkdir(path));

    // Only the folder case warns. All other cases must run without warnings under failOnWarning.
    if (!problem.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, qPrintable(u"OLE2: cannot hand on the recording: %1 %2"_qs.arg(path, problem)));
    QTest::mouseDClick(container(u"OLE2"_qs), Qt::LeftButton);

    // Nothing was written through a link: the other folder still holds only letter.txt with its
    // contents, and the dangling link's target was not created.
    QCOMPARE(entriesOf(elsewhere.path()), QStringList{u"letter.txt"_qs});
    QVERIFY(other.open(QIODevice::ReadOnly));
    QCOMPARE(other.readAll(), otherContents);
    if (!problem.isEmpty()) {
        QVERIFY(m_opened.isEmpty());
        // The refused folder is left where it was, and empty.
        QVERIFY(QFileInfo(path).isDir() && QDir(path).isEmpty());
        return;
    }
    QCOMPARE(m_opened, QList<QUrl>{QUrl::fromLocalFile(path)});
    struct stat written{};
    // lstat shows that the entry under the name is now a regular file, not a link, and it must
    // hold the recording.
    QCOMPARE(::lstat(QFile::encodeName(path).constData(), &written), 0);
    QVERIFY(S_ISREG(written.st_mode));
    QFile recording(path);
    QVERIFY(recording.open(QIODevice::ReadOnly));
    QVERIFY(recording.readAll() == recordingFile(u"Vesk6.wav"_qs));
}

QTEST_MAIN(TestRecordingsWindow)
#include "tst_recordingswindow.moc"
