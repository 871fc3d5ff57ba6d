#include "firstlinevalidator.h"

#include <QRegularExpression>

QValidator::State FirstLineValidator::validate(QString &input, int &pos) const
{
    static const QRegularExpression lineBreak(QStringLiteral("[\r\n]"));
    const qsizetype firstBreak = input.indexOf(lineBreak);
    if (firstBreak >= 0) {
        // The line held no break before, so the break came with the text just
        // inserted, which ends at the cursor: the rest of that text goes, and what
        // stood behind the cursor stays.
        const qsizetype insertedEnd = pos > firstBreak ? pos : input.size();
        input.remove(firstBreak, insertedEnd - firstBreak);
        pos = int(firstBreak);
    }
    return Acceptable;
}
