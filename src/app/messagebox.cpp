#include "messagebox.h"

#include <QMessageBox>

QString applicationTitle()
{
    return QStringLiteral("Morlaken");
}

void showMessageBox(QWidget *parent, const QString &prompt)
{
    QMessageBox box(QMessageBox::NoIcon, applicationTitle(), QString(prompt).replace(u'\r', u'\n'),
                    QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
