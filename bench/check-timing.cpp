// The cost of checking one answer line: its accepted texts compared, in order,
// with the line's text.
#include "answerline.h"
#include "content.h"

#include <QElapsedTimer>
#include <QString>

#include <cstdio>

int main()
{
    // A line one character short of a long sentence: every comparison runs far.
    const QString text = exercise::sentence(2, 9).toString().chopped(1);
    constexpr int rounds = 1'000'000;
    int matches = 0;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < rounds; ++i) {
        for (QStringView accepted : exercise::acceptedTexts(9))
            matches += exercise::isAccepted(text, accepted);
    }
    const double nanoseconds = double(timer.nsecsElapsed()) / rounds;
    std::printf("line-check-ns %.1f (matches %d)\n", nanoseconds, matches);
    return 0;
}
