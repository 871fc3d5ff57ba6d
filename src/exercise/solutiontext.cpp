/*
 * Joins a dictation's heading and sentences with '\r'; for example, dictation 2 starts "ok\rIl est
 * dix heures du matin."
 */
#include "solutiontext.h"

#include "content.h"

namespace exercise {

QString solutionText(int dictation)
{
    QString text = heading(dictation).toString();
    for (int place = 1; place <= sentenceCount; ++place) {
        text += u'\r';
        text += sentence(dictation, place);
    }
    return text;
}

} // namespace exercise
