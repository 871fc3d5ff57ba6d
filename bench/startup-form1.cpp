// The program as it starts, up to its first painted frame.
#include "firstpaint.h"
#include "form1.h"
#include "messagebox.h"
#include "programidentity.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    applyProgramIdentity();
    Form1 form1(showMessageBox);
    new FirstPaintReporter(&form1);
    form1.show();
    return app.exec();
}
