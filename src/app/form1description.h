#pragma once

#include <QList>
#include <QString>

// What the window stores about itself and its controls; Form1 builds itself
// from this and holds the handlers.
enum class ControlKind { Label, TextBox, Button, OleContainer };

// What the window stores for an OLE container besides its place, size and tab
// index.
struct OleObjectSettings
{
    QString className;      // the embedded object's class
    QString sourceDocument; // the file the object was made from, on the designer's machine; never read
    int objectData = 0;     // the dictation whose stored object the container holds
};

struct ControlDescription
{
    ControlKind kind;
    QString name;
    int left;   // twips, from the top left corner of the client area
    int top;
    int width;
    int height;
    QString caption; // caption of a label or button, design text of a text box
    OleObjectSettings object{}; // for an OLE container only
};

inline constexpr int form1ClientWidth = 10575; // twips
inline constexpr int form1ClientHeight = 7950;

QString form1Caption();
// The instructions: four pieces joined by long runs of spaces, each piece
// meant to begin a line of its own.
QString bannerCaption();
// The banner as shown: each run of spaces between the pieces becomes a line break,
// so the pieces begin their lines whatever the font's widths are.
QString bannerDisplayText();
// The 21 controls in tab order.
const QList<ControlDescription> &form1Controls();
