// The yardstick: a bare Qt window with 21 plain widgets of the same kinds, at the
// same places as the program's window, up to its first painted frame.
#include "firstpaint.h"
#include "form1description.h"
#include "twips.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(pixelsFromTwips(form1ClientWidth), pixelsFromTwips(form1ClientHeight));
    for (const ControlDescription &control : form1Controls()) {
        QWidget *widget = nullptr;
        switch (control.kind) {
        case ControlKind::Label: widget = new QLabel(&window); break;
        case ControlKind::TextBox: widget = new QLineEdit(&window); break;
        case ControlKind::Button: widget = new QPushButton(&window); break;
        case ControlKind::OleContainer: widget = new QWidget(&window); break;
        }
        widget->setGeometry(rectFromTwips(control.left, control.top, control.width, control.height));
    }
    new FirstPaintReporter(&window);
    window.show();
    return app.exec();
}
