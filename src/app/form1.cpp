/*
 * Builds the window from the control table in form1Controls, then connects its events to the
 * handlers and clears the answer lines. createControls must run before load, because it fills
 * m_answerLines, which load, command1Click and textChange index by line number minus one. The
 * injected message function shows both the solutions and the "bien" acknowledgement, and the
 * injected opener goes to each OLE container. Every change to an answer line's text runs
 * textChange, including the clearing done by load and by Löschen, and textChange compares the line
 * with its accepted texts.
 */
#include "form1.h"

#include "form1description.h"
#include "answerline.h"
#include "content.h"
#include "enterkeybutton.h"
#include "firstlinevalidator.h"
#include "olecontainer.h"
#include "solutiontext.h"
#include "storedobjectdata.h"
#include "twips.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The controls' font: a narrow face, so that "Lösung dictée1" fits its small
// button, as it does in the classic 8-point system font.
QFont defaultFont()
{
    // If this face is not installed, the style hint lets Qt fall back to a sans-serif font.
    QFont font(QStringLiteral("Liberation Sans Narrow"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    return font;
}

} // namespace

// showMessage is used by showSolution and textChange; openRecording is handed to each OLE
// container in createControls.
Form1::Form1(MessageBoxFunction showMessage, recordings::RecordingOpener openRecording, QWidget *parent)
    : QWidget(parent)
    , m_showMessage(std::move(showMessage))
    , m_openRecording(std::move(openRecording))
{
    setWindowTitle(form1Caption());
    setFont(defaultFont());
    resize(pixelsFromTwips(form1ClientWidth), pixelsFromTwips(form1ClientHeight));
    createControls();
    // load clears lines that still hold their design text ("Text1"…), so each line emits
    // textChanged; empty text equals no accepted text, so no "bien" appears.
    load();
}

// Controls are created in tab order, so Qt's focus chain is the window's tab order.
void Form1::createControls()
{
    for (const ControlDescription &control : form1Controls()) {
        QWidget *widget = nullptr;
        switch (control.kind) {
        case ControlKind::Label: {
            auto *label = new QLabel(this);
            label->setText(control.caption);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            label->setTextFormat(Qt::PlainText);
            widget = label;
            break;
        }
        case ControlKind::TextBox: {
            // The design text is only the starting text; load replaces it.
            auto *line = new QLineEdit(control.caption, this);
            // The validator is parented to the line, so it is deleted along with the line.
            line->setValidator(new FirstLineValidator(line));
            // Answer lines are named "Text1" to "Text9", so mid(4) gives the line number; for
            // example, "Text7" gives 7 and fills m_answerLines[6].
            const int number = control.name.mid(4).toInt();
            m_answerLines[number - 1] = line;
            connect(line, &QLineEdit::textChanged, this, [this, number] { textChange(number); });
            widget = line;
            break;
        }
        case ControlKind::Button: {
            auto *button = new EnterKeyButton(control.caption, this);
            // With neither default nor auto-default set, Enter typed in an answer line presses no
            // button; a focused EnterKeyButton still takes Enter itself.
            button->setAutoDefault(false);
            button->setDefault(false);
            widget = button;
            break;
        }
        case ControlKind::OleContainer:
            widget = new OleContainer(this);
            break;
        }
        // These names are what the findChild calls below use to find the banner and the buttons.
        widget->setObjectName(control.name);
        widget->setGeometry(rectFromTwips(control.left, control.top, control.width, control.height));
        // Each container gets the shared opener and the stored object of its dictation, whose
        // objectData is 1, 2 or 3.
        if (auto *container = qobject_cast<OleContainer *>(widget)) {
            container->setOpener(m_openRecording);
            container->createObject(control.object.className,
                                    recordings::storedObjectData(control.object.objectData));
        }
    }

    // The banner is adjusted after the loop: its raw caption is replaced by the display text,
    // which has line breaks.
    auto *banner = findChild<QLabel *>(u"Label1"_qs);
    banner->setText(bannerDisplayText());
    banner->setWordWrap(true);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(9.75);
    font.setBold(true);
    banner->setFont(font);
    QPalette palette = banner->palette();
    palette.setColor(QPalette::WindowText, QColor(192, 0, 192));
    palette.setColor(QPalette::Window, QColor(224, 224, 224));
    banner->setPalette(palette);
    banner->setAutoFillBackground(true);

    connect(findChild<QPushButton *>(u"Command1"_qs), &QPushButton::clicked, this, &Form1::command1Click);
    connect(findChild<QPushButton *>(u"Command2"_qs), &QPushButton::clicked, this, &Form1::command2Click);
    // The solution buttons are Command3 to Command5, so dictation 3 maps to "Command5", which is
    // last in tab order but is still found by name.
    for (int dictation = 1; dictation <= exercise::dictationCount; ++dictation) {
        connect(findChild<QPushButton *>(u"Command%1"_qs.arg(dictation + 2)), &QPushButton::clicked,
                this, [this, dictation] { showSolution(dictation); });
    }
}

void Form1::load()
{
    // Each setText here emits textChanged and so runs textChange for that line.
    for (QLineEdit *line : m_answerLines)
        line->setText(QString());
}

void Form1::command1Click()
{
    for (QLineEdit *line : m_answerLines)
        line->setText(QString());
}

void Form1::command2Click()
{
    QApplication::quit();
}

void Form1::showSolution(int dictation)
{
    // The solution text separates its lines with carriage returns; how they are shown is up to
    // m_showMessage.
    m_showMessage(this, exercise::solutionText(dictation));
}

// Every change of a line, the learner's or the program's own, is checked. The
// text is read afresh for each comparison; as no accepted text of a line begins
// another, one change shows "bien" once at most.
void Form1::textChange(int line)
{
    for (QStringView accepted : exercise::acceptedTexts(line)) {
        // line is 1 to 9, matching the number captured when the line was connected.
        if (exercise::isAccepted(m_answerLines[line - 1]->text(), accepted))
            m_showMessage(this, exercise::acknowledgement().toString());
    }
}
