#pragma once

#include <QValidator>

// Keeps a line edit to one line: of text that comes in with a line break, by
// paste, middle-button selection or drop, only what stands before its first
// break is taken. Typing brings no break, so it passes unchanged.
class FirstLineValidator : public QValidator
{
    Q_OBJECT

public:
    using QValidator::QValidator;

    State validate(QString &input, int &pos) const override;
};
