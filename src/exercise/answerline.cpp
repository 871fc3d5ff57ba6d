/*
 * Lists each answer line's accepted texts from the exercise content and compares a line with one
 * of them exactly.
 */
#include "answerline.h"

#include "content.h"

namespace exercise {

QList<QStringView> acceptedTexts(int line)
{
    Q_ASSERT(line >= 1 && line <= answerLineCount);
    switch (line) {
    case 1:
        return {sentence(1, 1), sentence(2, 1), alternativeOfLine(1), sentence(3, 1)};
    case 2:
        return {sentence(1, 2), alternativeOfLine(2), sentence(2, 2), sentence(3, 2)};
    default:
        return {sentence(1, line), sentence(2, line), sentence(3, line)};
    }
}

bool isAccepted(QStringView text, QStringView accepted)
{
    return text == accepted;
}

} // namespace exercise
