#pragma once

#include <QString>

namespace exercise {

// A dictation's solution: its heading, then each of its nine sentences behind a
// carriage return (character 13 alone, no line feed); nothing after the last.
QString solutionText(int dictation);

} // namespace exercise
