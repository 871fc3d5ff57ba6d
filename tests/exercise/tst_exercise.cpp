// The dictation texts, the accepted texts of each answer line and the solution
// texts, without a window.
#include "answerline.h"
#include "content.h"
#include "solutiontext.h"

#include <QTest>

using namespace exercise;

namespace {

QList<QStringView> allAcceptedTexts()
{
    QList<QStringView> texts;
    for (int line = 1; line <= answerLineCount; ++line)
        texts += acceptedTexts(line);
    return texts;
}

// The line's accepted text, if any, that equals text.
int matches(int line, const QString &text)
{
    // Counts every match instead of stopping at the first. A text that two entries of one line
    // accept gives 2, which fails every test that expects exactly 1.
    int count = 0;
    for (QStringView accepted : acceptedTexts(line))
        count += isAccepted(text, accepted);
    return count;
}

} // namespace

class TestExercise : public QObject
{
    Q_OBJECT

private slots:
    void sentenceLengths_data();
    void sentenceLengths();
    void dictationTotals_data();
    void dictationTotals();
    void acceptedTextsAreDistinctAndNoPrefixOfAnother();
    void acceptedTextsAreWellFormed();
    void acceptedTextsOfEachLine_data();
    void acceptedTextsOfEachLine();
    void headingsAndAcknowledgement();
    void check_data();
    void check();
    void solutionText_data();
    void solutionText();
};

// Each row is one sentence of one dictation, with its expected size() from lengths[d - 1][n - 1].
// For example, dictation 2, sentence 9 must be 132 long.
void TestExercise::sentenceLengths_data()
{
    QTest::addColumn<int>("dictation");
    QTest::addColumn<int>("place");
    QTest::addColumn<int>("length");
    // Rows are dictations 1 to 3 and columns are sentences 1 to 9. Each row sums to its total in
    // dictationTotals_data: 57+80+83+88+76+63+114+71+101 = 733.
    const int lengths[3][9] = {{57, 80, 83, 88, 76, 63, 114, 71, 101},
                               {27, 52, 74, 87, 82, 46, 78, 51, 132},
                               {58, 78, 53, 60, 50, 72, 106, 83, 77}};
    for (int d = 1; d <= 3; ++d)
        for (int n = 1; n <= 9; ++n)
            QTest::addRow("dictation %d, sentence %d", d, n) << d << n << lengths[d - 1][n - 1];
}

void TestExercise::sentenceLengths()
{
    QFETCH(int, dictation);
    QFETCH(int, place);
    QFETCH(int, length);
    QCOMPARE(sentence(dictation, place).size(), length);
}

void TestExercise::dictationTotals_data()
{
    QTest::addColumn<int>("dictation");
    QTest::addColumn<int>("total");
    QTest::newRow("dictation 1") << 1 << 733;
    QTest::newRow("dictation 2") << 2 << 629;
    QTest::newRow("dictation 3") << 3 << 637;
}

void TestExercise::dictationTotals()
{
    QFETCH(int, dictation);
    QFETCH(int, total);
    qsizetype sum = 0;
    // Follows sentenceCount rather than a fixed 9, so a change in the number of sentences also
    // changes the sum and is noticed.
    for (int n = 1; n <= sentenceCount; ++n)
        sum += sentence(dictation, n).size();
    QCOMPARE(sum, total);
}

void TestExercise::acceptedTextsAreDistinctAndNoPrefixOfAnother()
{
    const QList<QStringView> texts = allAcceptedTexts();
    QCOMPARE(texts.size(), 29);
    for (QStringView a : texts) {
        for (QStringView b : texts) {
            // Skips only an entry paired with itself, found by address and not by value. Two equal
            // texts at different places still fail, because each begins the other.
            if (a.data() == b.data())
                continue;
            QVERIFY2(!b.startsWith(a), qPrintable(a.toString() + u" begins "_qs + b.toString()));
        }
    }
    QCOMPARE(alternativeOfLine(1), u"Il est 10 heures du matin.");
    QCOMPARE(alternativeOfLine(1).size(), 26);
    QCOMPARE(alternativeOfLine(2), u"M.Durand vient de prendre son petit déjeuner.");
    QCOMPARE(alternativeOfLine(2).size(), 45);
}

void TestExercise::acceptedTextsAreWellFormed()
{
    // Counted over all 29 texts. The fixed total of 26 fails if an apostrophe is dropped, added or
    // replaced anywhere.
    int apostrophes = 0;
    for (QStringView text : allAcceptedTexts()) {
        const QString shown = text.toString();
        // Every text starts with an upper-case letter and ends with a full stop.
        QVERIFY2(text.front().isUpper() && text.back() == u'.', qPrintable(shown));
        QVERIFY2(!text.contains(u"  ") && !text.startsWith(u' '), qPrintable(shown));
        // No space may stand before a comma, a semicolon or a full stop.
        QVERIFY2(!text.contains(u" ,") && !text.contains(u" ;") && !text.contains(u" ."), qPrintable(shown));
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t c = text[i].unicode();
            // Only code units from U+0020 to U+00FF are allowed, minus the non-breaking space and
            // the soft hyphen. This keeps out tabs, line breaks and typographic apostrophes.
            QVERIFY2(c >= 0x20 && c <= 0xFF && c != 0xA0 && c != 0xAD, qPrintable(shown));
            // Beyond ASCII, only the five accented letters à, è, é, ê and ù may appear.
            if (c > 0x7F)
                QVERIFY2(QStringView(u"àèéêù").contains(QChar(c)), qPrintable(shown));
            // A comma or semicolon that is not the last character must be followed by a space.
            if ((c == u',' || c == u';') && i + 1 < text.size())
                QVERIFY2(text[i + 1] == u' ', qPrintable(shown));
            apostrophes += c == u'\'';
        }
    }
    QCOMPARE(apostrophes, 26);
}

void TestExercise::acceptedTextsOfEachLine_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<QStringList>("expected");
    // Turns sentence n of dictation d into a QString so it can go into a QStringList.
    const auto s = [](int d, int n) { return sentence(d, n).toString(); };
    QTest::newRow("line 1") << 1 << QStringList{s(1, 1), s(2, 1), alternativeOfLine(1).toString(), s(3, 1)};
    QTest::newRow("line 2") << 2 << QStringList{s(1, 2), alternativeOfLine(2).toString(), s(2, 2), s(3, 2)};
    for (int n = 3; n <= 9; ++n)
        QTest::addRow("line %d", n) << n << QStringList{s(1, n), s(2, n), s(3, n)};
}

void TestExercise::acceptedTextsOfEachLine()
{
    QFETCH(int, line);
    QFETCH(QStringList, expected);
    QStringList actual;
    for (QStringView text : acceptedTexts(line))
        actual += text.toString();
    QCOMPARE(actual, expected);
    // Each is accepted in its own line, once, and in no other line.
    for (const QString &text : expected) {
        // Because matches() counts, a result of 1 also shows that no two entries of the text's own
        // line accept it.
        for (int other = 1; other <= answerLineCount; ++other)
            QCOMPARE(matches(other, text), other == line ? 1 : 0);
    }
}

void TestExercise::headingsAndAcknowledgement()
{
    // Dictation 1's heading differs from the other two. solutionText_data expects the same
    // headings as each solution's first segment.
    QCOMPARE(heading(1), u"ok=");
    QCOMPARE(heading(2), u"ok");
    QCOMPARE(heading(3), u"ok");
    QCOMPARE(acknowledgement(), u"bien");
}

void TestExercise::check_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");

    // Most rows below edit this sentence. It must contain "Marc attend", "Marc ", "gare" and "à",
    // or a replace changes nothing and the row expecting refusal fails.
    const QString marc = sentence(1, 1).toString();
    const QString occasion = sentence(1, 2).toString(); // holds apostrophes
    // Every apostrophe of sentence 2 is swapped for a look-alike. Only the plain ASCII apostrophe
    // is expected to be accepted.
    QString curly = occasion;
    curly.replace(u'\'', u'\u2019');
    QString acute = occasion;
    acute.replace(u'\'', u'\u00B4');

    QTest::newRow("exact") << 1 << marc << true;
    QTest::newRow("empty line") << 1 << QString() << false;
    QTest::newRow("trailing space") << 1 << marc + u' ' << false;
    QTest::newRow("leading space") << 1 << u' ' + marc << false;
    QTest::newRow("double space") << 1 << QString(marc).replace(u"Marc attend"_qs, u"Marc  attend"_qs) << false;
    QTest::newRow("typographic apostrophe") << 2 << curly << false;
    QTest::newRow("acute accent for apostrophe") << 2 << acute << false;
    QTest::newRow("lower-case first letter") << 1 << QString(marc).replace(0, 1, u'm') << false;
    QTest::newRow("upper-case inside") << 1 << QString(marc).replace(u"gare"_qs, u"Gare"_qs) << false;
    QTest::newRow("missing accent") << 1 << QString(marc).replace(u'à', u'a') << false;
    QTest::newRow("other accent") << 1 << QString(marc).replace(u'à', u'á') << false;
    // An "a" followed by a combining grave accent must be refused, so the precomposed "à" is the
    // only accepted form.
    QTest::newRow("decomposed accent") << 1 << QString(marc).replace(u"à"_qs, u"a\u0300"_qs) << false;
    QTest::newRow("missing full stop") << 1 << marc.chopped(1) << false;
    // Dictation 1's sentences 3 and 4 must hold a comma and a semicolon, or the removal changes
    // nothing.
    QTest::newRow("missing comma") << 3 << sentence(1, 3).toString().remove(u',') << false;
    QTest::newRow("missing semicolon") << 4 << sentence(1, 4).toString().remove(u';') << false;
    QTest::newRow("non-breaking space") << 1 << QString(marc).replace(u"Marc "_qs, u"Marc\u00A0"_qs) << false;
    QTest::newRow("typed on behind") << 1 << marc + u'x' << false;
    // A sentence that is accepted in another line is refused here. The second row takes dictation
    // 3's sentence 1.
    QTest::newRow("sentence 2 in line 1") << 1 << sentence(1, 2).toString() << false;
    QTest::newRow("sentence 1 in line 2") << 2 << sentence(3, 1).toString() << false;
    QTest::newRow("alternative of line 1 in line 2") << 2 << alternativeOfLine(1).toString() << false;
    QTest::newRow("alternative of line 2 in line 1") << 1 << alternativeOfLine(2).toString() << false;
    // The alternatives are written out literally, so a change in alternativeOfLine fails here as
    // well as in the distinctness test.
    QTest::newRow("alternative of line 1") << 1 << u"Il est 10 heures du matin."_qs << true;
    QTest::newRow("alternative of line 2") << 2 << u"M.Durand vient de prendre son petit déjeuner."_qs << true;
    QTest::newRow("M. Durand with a space") << 2 << u"M. Durand vient de prendre son petit déjeuner."_qs << false;
    // Sentence 9 is accepted with "viste" as it stands in the dictation, and refused with
    // "visite".
    QTest::newRow("the viste as written") << 9 << sentence(1, 9).toString() << true;
    QTest::newRow("visite corrected") << 9 << sentence(1, 9).toString().replace(u"viste"_qs, u"visite"_qs) << false;
}

void TestExercise::check()
{
    QFETCH(int, line);
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    // A row counts as accepted when exactly one entry of its line matches, and as refused when
    // none does.
    QCOMPARE(matches(line, text), accepted ? 1 : 0);
}

void TestExercise::solutionText_data()
{
    QTest::addColumn<int>("dictation");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<int>("length");
    // Each length is the sentence total plus the heading plus nine separators. For example, 733 +
    // 3 + 9 = 745 and 629 + 2 + 9 = 640.
    QTest::newRow("dictation 1") << 1 << u"ok="_qs << 745;
    QTest::newRow("dictation 2") << 2 << u"ok"_qs << 640;
    QTest::newRow("dictation 3") << 3 << u"ok"_qs << 648;
}

void TestExercise::solutionText()
{
    QFETCH(int, dictation);
    QFETCH(QString, heading);
    QFETCH(int, length);

    const QString text = exercise::solutionText(dictation);
    QCOMPARE(text.size(), length);
    // Nine carriage returns and no line feed: one separator before each sentence and none after
    // the last.
    QCOMPARE(text.count(u'\r'), 9);
    QVERIFY(!text.contains(u'\n'));
    QVERIFY(text.endsWith(sentence(dictation, 9)));

    // Splitting gives ten segments, with the heading at index 0 and sentence n at index n.
    const QStringList segments = text.split(u'\r');
    QCOMPARE(segments.first(), heading);
    for (int n = 1; n <= sentenceCount; ++n) {
        QCOMPARE(segments.at(n), sentence(dictation, n));
        QCOMPARE(matches(n, segments.at(n)), 1); // typed into its line, it is accepted
    }
    // A solution shows the dictations' own sentences and never the alternatives.
    QVERIFY(!text.contains(alternativeOfLine(1)) && !text.contains(alternativeOfLine(2)));
    // A second call returns the same text, so the result does not depend on earlier calls.
    QCOMPARE(exercise::solutionText(dictation), text);
}

QTEST_APPLESS_MAIN(TestExercise)
#include "tst_exercise.moc"
