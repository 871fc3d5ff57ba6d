#pragma once

#include <QPushButton>

// A push button that Return and keypad Enter press while it has the focus, as
// Space does. Unlike a default button it takes no Enter typed elsewhere.
class EnterKeyButton : public QPushButton
{
    Q_OBJECT

public:
    explicit EnterKeyButton(const QString &text, QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
