#pragma once

#include "recordingopener.h"

#include <QWidget>

#include <array>
#include <functional>

class QLineEdit;

// The program's only window: the banner, the three recordings, the nine answer
// lines and the five buttons, with the handlers of their events.
class Form1 : public QWidget
{
    Q_OBJECT

public:
    // How a handler shows a message box; tests put a recorder in its place.
    using MessageBoxFunction = std::function<void(QWidget *parent, const QString &prompt)>;

    // The recordings open in the desktop's program for WAV files unless tests
    // put a recorder in its place.
    explicit Form1(MessageBoxFunction showMessage,
                   recordings::RecordingOpener openRecording = recordings::openWithDesktopProgram,
                   QWidget *parent = nullptr);

private:
    void createControls();
    void load();
    void command1Click();
    void command2Click();
    void showSolution(int dictation);
    void textChange(int line);

    MessageBoxFunction m_showMessage;
    recordings::RecordingOpener m_openRecording;
    std::array<QLineEdit *, 9> m_answerLines{};
};
