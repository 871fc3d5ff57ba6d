// Prints the nine sentences of one dictation as UTF-8, one per line, so that
// the recordings are spoken from the very texts the answer lines accept.
// Usage: dictation-texts 1|2|3
#include "content.h"

#include <cstdio>
#include <string_view>

int main(int argc, char *argv[])
{
    const std::string_view argument = argc == 2 ? argv[1] : "";
    if (argument.size() != 1 || argument[0] < '1'
        || argument[0] >= '1' + exercise::dictationCount) {
        std::fputs("usage: dictation-texts 1|2|3\n", stderr);
        return 2;
    }
    const int dictation = argument[0] - '0';
    for (int place = 1; place <= exercise::sentenceCount; ++place) {
        const QByteArray line = exercise::sentence(dictation, place).toUtf8();
        std::fwrite(line.constData(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
