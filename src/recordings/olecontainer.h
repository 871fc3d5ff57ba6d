#pragma once

#include <QWidget>

// A container for one embedded recording. It takes the focus like any control
// of the window.
class OleContainer : public QWidget
{
    Q_OBJECT

public:
    explicit OleContainer(QWidget *parent = nullptr);
};
