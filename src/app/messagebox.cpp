#include "messagebox.h"

#include <QGridLayout>
#include <QMessageBox>

namespace {

// Window managers put their buttons beside a window's caption; a narrower box
// leaves common ones no room for "Morlaken".
constexpr int minimumBoxWidth = 200;

} // namespace

QString applicationTitle()
{
    return QStringLiteral("Morlaken");
}

void showMessageBox(QWidget *parent, const QString &prompt)
{
    QMessageBox box(QMessageBox::NoIcon, applicationTitle(), QString(prompt).replace(u'\r', u'\n'),
                    QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    // QMessageBox fixes its size from its layout whenever it is shown, so the
    // minimum width goes into the layout: a spacer across all its columns.
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout())) {
        const QMargins margins = grid->contentsMargins();
        grid->addItem(new QSpacerItem(minimumBoxWidth - margins.left() - margins.right(), 0),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    box.exec();
}
