#include "olecontainer.h"

OleContainer::OleContainer(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}
