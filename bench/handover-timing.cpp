// The time from a double-click on a recording to the file handed to the player:
// the recording written out and its address passed on.
#include "form1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char *argv[])
{
    // The last argument 0 keeps a platform that is already set; the runtime directory below is
    // always replaced.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QTemporaryDir runtime;
    setenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit().constData(), 1);
    QApplication app(argc, argv);

    QElapsedTimer clock;
    qint64 handedOverAt = 0;
    // Messages are discarded; the opener stores the elapsed time since clock.start() and reports
    // success.
    Form1 form([](QWidget *, const QString &) {},
               [&](const QUrl &) {
                   handedOverAt = clock.nsecsElapsed();
                   return true;
               });
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;

    std::vector<double> milliseconds;
    // Sixty clicks rotate over the containers, click % 3 + 1 giving OLE1, OLE2, OLE3, so click 4
    // goes to OLE2.
    for (int click = 0; click < 60; ++click) {
        QWidget *container = form.findChild<QWidget *>(QStringLiteral("OLE%1").arg(click % 3 + 1));
        clock.start();
        QTest::mouseDClick(container, Qt::LeftButton, {}, QPoint(24, 16));
        // handedOverAt holds the opener's latest recorded time in nanoseconds, converted here to
        // milliseconds.
        milliseconds.push_back(double(handedOverAt) / 1e6);
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    // After sorting, index 30 of 60 gives the upper median, and front and back give the range.
    std::printf("double-click-to-hand-over-ms median %.2f, range %.2f-%.2f (%zu clicks)\n",
                milliseconds[milliseconds.size() / 2], milliseconds.front(), milliseconds.back(),
                milliseconds.size());
    return 0;
}
