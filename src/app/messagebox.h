#pragma once

#include <QString>

class QWidget;

// The program's name; every message box bears it as its caption.
QString applicationTitle();

// Shows the program's message box: modal, no icon, one OK button, caption
// "Morlaken". Returns when the learner has closed it. A carriage return in the
// prompt starts a new line.
void showMessageBox(QWidget *parent, const QString &prompt);
