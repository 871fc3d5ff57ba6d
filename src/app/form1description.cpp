/*
 * Holds the window's stored description: its caption, the banner text, and the table of controls
 * in tab order. Form1 and the bare startup bench both build their widgets from this table.
 */
#include "form1description.h"

#include <QRegularExpression>

QString form1Caption()
{
    return QStringLiteral("dictées par R.Morvane, StD am Sedrinum in Wessalbruck");
}

QString bannerCaption()
{
    // The pieces are joined by runs of 98, 64 and 42 spaces.
    return QStringLiteral("Hören  --  Schreiben") + QString(98, u' ')
        + QStringLiteral("Die diktierten Satzzeichen nicht vergessen!") + QString(64, u' ')
        + QStringLiteral("In jeder Zeile steht nur ein Satz. Neue Zeile nach Punkt (point). "
                         "Leerzeichen nach 'virgule'( Komma) und 'point virgule'(Strichpunkt).")
        + QString(42, u' ') + QStringLiteral("Die Wave-icons mit Doppelklick öffnen.");
}

QString bannerDisplayText()
{
    // The runs between the pieces are long; the pieces themselves hold at most two
    // spaces in a row ("Hören  --  Schreiben").
    static const QRegularExpression runBetweenPieces(QStringLiteral(" {3,}"));
    // Each run of three or more spaces becomes a single "\n", so "…Schreiben" followed by 98
    // spaces and then "Die…" becomes "…Schreiben\nDie…".
    return bannerCaption().replace(runBetweenPieces, QStringLiteral("\n"));
}

const QList<ControlDescription> &form1Controls()
{
    using enum ControlKind;
    // Built once on first call and shared by every caller. Positions are in twips at 15 per pixel;
    // for example, Text1 at 360, 1920 with size 9135×405 becomes 24, 128 with size 609×27 pixels.
    static const QList<ControlDescription> controls{
        {Label, u"Label1"_qs, 0, 0, 8055, 1335, bannerCaption()},
        {TextBox, u"Text1"_qs, 360, 1920, 9135, 405, u"Text1"_qs},
        {Button, u"Command1"_qs, 5040, 6840, 975, 735, u"Löschen"_qs},
        {Button, u"Command2"_qs, 6360, 6840, 975, 735, u"Ende"_qs},
        {Button, u"Command3"_qs, 960, 6960, 1095, 495, u"Lösung dictée1"_qs},
        {Button, u"Command4"_qs, 2160, 6960, 1095, 495, u"Lösung dictée2"_qs},
        {TextBox, u"Text2"_qs, 360, 2400, 9135, 405, u"Text2"_qs},
        {TextBox, u"Text3"_qs, 360, 2880, 9135, 405, u"Text3"_qs},
        {TextBox, u"Text4"_qs, 360, 3360, 9135, 405, u"Text4"_qs},
        {TextBox, u"Text5"_qs, 360, 3840, 9135, 405, u"Text5"_qs},
        {TextBox, u"Text6"_qs, 360, 4320, 9135, 405, u"Text6"_qs},
        {TextBox, u"Text7"_qs, 360, 4800, 9135, 405, u"Text7"_qs},
        {TextBox, u"Text8"_qs, 360, 5280, 9135, 405, u"Text8"_qs},
        {TextBox, u"Text9"_qs, 360, 5760, 9135, 405, u"Text9"_qs},
        {OleContainer, u"OLE1"_qs, 9720, 240, 735, 495, {},
         {u"Package"_qs, uR"(C:\MORLAKEN\DATEN\VESK5.WAV)"_qs, 1}},
        {OleContainer, u"OLE2"_qs, 9720, 960, 735, 495, {},
         {u"Package"_qs, uR"(C:\MORLAKEN\DATEN\VESK6.WAV)"_qs, 2}},
        {Label, u"Label2"_qs, 8880, 360, 495, 495, u"Vesk1"_qs},
        {Label, u"Label3"_qs, 8880, 960, 495, 495, u"Vesk2"_qs},
        {OleContainer, u"OLE3"_qs, 9720, 1560, 735, 495, {},
         {u"Package"_qs, uR"(C:\MORLAKEN\DATEN\VESK7.WAV)"_qs, 3}},
        {Label, u"Label4"_qs, 8880, 1560, 615, 255, u"Vesk3"_qs},
        {Button, u"Command5"_qs, 3360, 6960, 1095, 495, u"Lösung dictée3"_qs},
    };
    return controls;
}
