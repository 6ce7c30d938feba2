// The checks of words on texts that must and must not be flagged: a word twice in a row in
// either alphabet, the case of the first letter against the reference's, letters of two
// alphabets in one word; the straight quote's count among the brackets; and whether unchanged is
// on by default for a reference in the file's script or in another.
#include "CheckRows.h"
#include "model/checks/TextChecks.h"
#include "model/checks/UnchangedDefault.h"
#include "model/tree/TItem.h"

#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// A file of one record.
std::unique_ptr<TItem> Tree(const QString& text)
{
    // The text goes into a child, since the root only holds records; the caller owns the root and
    // must keep it while the tree is read.
    auto root = std::make_unique<TItem>();
    root->AddChild()->FText = U16(text);
    return root;
}

// Fills the reference column of rows that have no reference text.
const QString kNone;

} // namespace

class TestWordChecks : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with its _data slot by name and runs it once for each row, so the two
    // names must change together.
    void doubledWord_data()
    {
        // The columns must exist before the first row. Each row then gives the text, the reference
        // and the expected finding, where "-" means none.
        CheckRowColumns();
        QTest::newRow("English") << u"Open the the door"_s << kNone << u"found the; line 1"_s;
        QTest::newRow("Russian, one letter") << u"Иди в в лес"_s << kNone << u"found в; line 1"_s;
        // The full stop parts the first two words, so only the last two, which differ in case,
        // make a pair.
        QTest::newRow("case folded") << u"Стой. Стой стой!"_s << kNone << u"found стой; line 1"_s;
        QTest::newRow("on the second line") << u"Да\r\nнет нет"_s << kNone << u"found нет; line 2"_s;
        QTest::newRow("across a line break") << u"и\r\nи"_s << kNone << u"-"_s;
        QTest::newRow("parted by a comma") << u"Да, да"_s << kNone << u"-"_s;
        QTest::newRow("numbers") << u"Счет 1 1"_s << kNone << u"-"_s;
        // The hyphenated word counts whole, so its tail does not pair with the word after it.
        QTest::newRow("a hyphen's word") << u"что-то то"_s << kNone << u"-"_s;
        QTest::newRow("codes") << u"%s %s"_s << kNone << u"-"_s;
        QTest::newRow("the reference doubles it") << u"Bye bye"_s << u"Bye bye!"_s << u"-"_s;
        QTest::newRow("a doubling of the reference's") << u"Нет нет!"_s << u"No no!"_s << u"-"_s;
        // One doubling in the reference excuses one in the text, even in another language: "Нет
        // нет" is let through and "да да" is reported.
        QTest::newRow("more than the reference's") << u"Нет нет, да да"_s << u"No no, yes"_s << u"found да; line 1"_s;
        // A doubling of the same word is matched before any is excused by count. The reference's
        // "bye bye" covers the text's, which leaves "the the" to report although it comes first.
        QTest::newRow("the reference's word first") << u"the the bye bye"_s << u"the bye bye"_s << u"found the; line 1"_s;
    }
    void doubledWord() { VerifyCheckRow(CheckId::DoubledWord); }

    void startCase_data()
    {
        CheckRowColumns();
        QTest::newRow("lower for upper") << u"товар"_s << u"Goods"_s << u"found т; expected G"_s;
        QTest::newRow("upper for lower") << u"Товар"_s << u"goods"_s << u"found Т; expected g"_s;
        // Leading spaces, quotes, dashes and brackets are skipped on both sides, so д is compared
        // with Y.
        QTest::newRow("past quotes, brackets, dashes") << u" «— (да"_s << u"\"Yes"_s << u"found д; expected Y"_s;
        QTest::newRow("same case") << u"Товар"_s << u"Goods"_s << u"-"_s;
        // A digit or a code ahead of the first letter, on either side, leaves no case to compare.
        QTest::newRow("a digit first") << u"5 монет"_s << u"Five coins"_s << u"-"_s;
        QTest::newRow("the reference's digit first") << u"пять монет"_s << u"5 coins"_s << u"-"_s;
        QTest::newRow("a code first") << u"{name} пришел"_s << u"{Name} came"_s << u"-"_s;
        QTest::newRow("a code in the reference") << u"игрок"_s << u"%s came"_s << u"-"_s;
        QTest::newRow("no reference") << u"товар"_s << kNone << u"-"_s;
        QTest::newRow("empty") << u""_s << u"Goods"_s << u"-"_s;
    }
    void startCase() { VerifyCheckRow(CheckId::StartCase); }

    void mixedScript_data()
    {
        CheckRowColumns();
        QTest::newRow("Latin in Cyrillic") << u"Мой кoрабль"_s << kNone << u"found o,кoрабль; count 2"_s;
        QTest::newRow("Cyrillic in Latin") << u"Open the dооr"_s << kNone << u"found о,dооr; count 2"_s;
        QTest::newRow("a Latin capital first") << u"Cлово"_s << kNone << u"found C,Cлово; count 1"_s;
        QTest::newRow("a digit parts words") << u"Скорость 10kм"_s << kNone << u"found k,kм; count 1"_s;
        // The word has one letter of each alphabet, so the rest of the text decides: м is the odd
        // one here, k in the Russian row above.
        QTest::newRow("a tie in a Latin text") << u"Speed 10kм"_s << kNone << u"found м,kм; count 2"_s;
        QTest::newRow("a hyphen parts words") << u"Wi-Fi-роутер"_s << kNone << u"-"_s;
        // Codes are cut out before letters are compared; otherwise the Latin d would join the
        // Cyrillic х in one word.
        QTest::newRow("a code's letter") << u"Урон %dх и %sа"_s << kNone << u"-"_s;
        QTest::newRow("past a code") << u"%d кoт"_s << kNone << u"found o,кoт; count 2"_s;
        QTest::newRow("one alphabet each") << u"Корабль ship"_s << kNone << u"-"_s;
        QTest::newRow("other alphabets") << u"Straße Ελλάδα"_s << kNone << u"-"_s;
    }
    void mixedScript() { VerifyCheckRow(CheckId::MixedScript); }

    void straightQuotes_data()
    {
        CheckRowColumns();
        QTest::newRow("paired") << u"Он сказал \"да\""_s << u"He said \"yes\""_s << u"-"_s;
        QTest::newRow("unpaired") << u"Он сказал \"да"_s << u"He said \"yes\""_s << u"found \""_s;
        QTest::newRow("alone") << u"\"да"_s << kNone << u"found \""_s;
        // One quote on each side: an odd count is accepted when the reference's is odd too.
        QTest::newRow("as odd as the reference") << u"Экран 5\""_s << u"A 5\" screen"_s << u"-"_s;
        // The two quotes pair up, so the unclosed bracket is what gets reported.
        QTest::newRow("a bracket first") << u"(\"да\""_s << kNone << u"found (; expected )"_s;
    }
    void straightQuotes() { VerifyCheckRow(CheckId::Brackets); }

    void unchangedByScript_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<bool>("on");
        QTest::newRow("Russian beside English") << u"Корабль"_s << u"Ship"_s << true;
        QTest::newRow("English beside Russian") << u"Ship"_s << u"Корабль"_s << true;
        QTest::newRow("two Russian releases") << u"Корабль"_s << u"Лодка"_s << false;
        QTest::newRow("untranslated") << u"Ship"_s << u"Boat"_s << false;
        // Digits belong to no script, so there is no difference to turn the check on.
        QTest::newRow("no letters") << u"42"_s << u"Ship"_s << false;
    }
    void unchangedByScript()
    {
        // The names and types must match the columns added above, or the fetch fails at run time.
        QFETCH(QString, file);
        QFETCH(QString, reference);
        QFETCH(bool, on);
        // The file's tree comes first, the reference's second. Both temporary trees live until the
        // call returns.
        QCOMPARE(UnchangedByDefault(*Tree(file), *Tree(reference)), on);
    }
};

QTEST_GUILESS_MAIN(TestWordChecks)
#include "tst_wordchecks.moc"
