#pragma once

#include <QList>
#include <QStringView>

namespace exercise {

inline constexpr int answerLineCount = 9;

// The texts that answer line 1 to 9 accepts, in the order they are compared:
// sentence n of each dictation, and for lines 1 and 2 one alternative form.
QList<QStringView> acceptedTexts(int line);

// Whether a line's whole text is an accepted text of that line: the very same
// characters, nothing trimmed, folded or normalised.
bool isAccepted(QStringView text, QStringView accepted);

} // namespace exercise
