#pragma once

#include <QStringView>

// The constant texts of the three dictations. Dictations are numbered 1 to 3,
// sentences 1 to 9; every look-up names an existing text.
namespace exercise {

inline constexpr int dictationCount = 3;
inline constexpr int sentenceCount = 9;

QStringView sentence(int dictation, int place);
// The second accepted form of answer line 1 or 2; no solution shows it.
QStringView alternativeOfLine(int line);
// The first line of a dictation's solution text.
QStringView heading(int dictation);
// "bien", shown when an answer line equals an accepted text.
QStringView acknowledgement();

} // namespace exercise
