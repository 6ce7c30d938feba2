// The check of numbers with numbers written in words: Russian words in their cases and genders,
// English ones, compounds and scales against digits and against each other, both ways; the
// words that are numbers only sometimes ("one", "один", "семью") beside texts without them, and
// mixed texts where digits and words must agree together.
#include "model/checks/TextChecks.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

std::u16string U16(const QString& text)
{
    // QString's data is 16-bit code units, so it can be read as char16_t without converting; the
    // length comes from the string, not from a terminator.
    return {reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size())};
}

// The comma is what tells two numbers from one compound in a row: "five,twenty" is two items,
// "forty-six" is one.
QString Joined(const std::vector<std::u16string>& items)
{
    QStringList texts;
    for (const std::u16string& item : items)
        texts << QString::fromStdU16String(item);
    return texts.join(u',');
}

// Rows: the text, the reference's text, and the finding as "found a,b; expected c", either part
// left out when empty, or "-" for a text that must not be flagged.
void Columns()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("finding");
}

// The numbers check alone on the row, in both of the checker's ways: the flag and the finding agree.
void Verify()
{
    QFETCH(QString, text);
    QFETCH(QString, reference);
    QFETCH(QString, finding);
    CheckContext context;
    // The set is emptied before the one check goes in, so that no other check adds a finding and
    // upsets the count of findings below.
    context.settings.enabled = {};
    context.settings.enabled.Set(CheckId::Numbers, true);
    const std::u16string ours = U16(text);
    const std::u16string theirs = U16(reference);

    const bool flagged = CheckText(ours, theirs, context).Has(CheckId::Numbers);
    const std::vector<Finding> findings = DescribeText(ours, theirs, context);

    QCOMPARE(flagged, finding != u"-"_s);
    // However many numbers differ, they share one finding: its lists name all of them.
    QCOMPARE(findings.size(), size_t(flagged ? 1 : 0));
    if (flagged) {
        // The two lists alone are compared; a line or a count in the finding would pass unnoticed
        // here.
        QStringList parts;
        if (!findings[0].found.empty())
            parts << u"found "_s + Joined(findings[0].found);
        if (!findings[0].expected.empty())
            parts << u"expected "_s + Joined(findings[0].expected);
        QCOMPARE(parts.join(u"; "_s), finding);
    }
}

} // namespace

class TestNumberWords : public QObject {
    Q_OBJECT

private slots:
    // QTest calls the _data function before the slot of the same name and then runs the slot once
    // for each row, so the two names have to change together.
    void russianWords_data()
    {
        Columns();
        QTest::newRow("feminine") << u"Осталась одна попытка"_s << u"1 attempt left"_s << u"-"_s;
        QTest::newRow("genitive") << u"Нет двух ключей"_s << u"2 keys are missing"_s << u"-"_s;
        QTest::newRow("instrumental") << u"С двумя пилотами"_s << u"With 2 pilots"_s << u"-"_s;
        // "семью" is also the accusative of "family". Here it meets a 7 and counts as seven;
        // falseAlarms holds the other reading.
        QTest::newRow("instrumental of seven") << u"Перед семью кораблями"_s << u"Before 7 ships"_s << u"-"_s;
        // Capitals and the spelling with е or ё make no difference: both words are 3, and each
        // needs a 3 of its own in the reference.
        QTest::newRow("ё written or not, capitals") << u"ТРЁХ и трех"_s << u"3 and 3"_s << u"-"_s;
        QTest::newRow("teens") << u"Пятнадцатью выстрелами"_s << u"With 15 shots"_s << u"-"_s;
        QTest::newRow("tens and units") << u"сорок пять"_s << u"45"_s << u"-"_s;
        QTest::newRow("hundreds, tens, units") << u"сто двадцать три"_s << u"123"_s << u"-"_s;
        QTest::newRow("hundreds in a case") << u"с двумястами"_s << u"with 200"_s << u"-"_s;
        // The count multiplies the scale and the rest is added: 2 × 1000 + 500 = 2500.
        QTest::newRow("thousands with a count") << u"две тысячи пятьсот"_s << u"2500"_s << u"-"_s;
        // Tens and units add up before the scale applies: (20 + 1) × 1000 = 21000, with each word
        // in the instrumental.
        QTest::newRow("thousands in their case") << u"двадцатью одной тысячей"_s << u"21000"_s << u"-"_s;
        // A scale without a count stands for one of it: 1000 + 200 = 1200. The space in "1 200"
        // groups digits and does not part two numbers.
        QTest::newRow("a bare thousand, digits grouped") << u"тысяча двести"_s << u"1 200"_s << u"-"_s;
        // Scales add up from the larger to the smaller: 1,000,000 + 200 × 1000 = 1,200,000.
        QTest::newRow("million and thousands") << u"миллион двести тысяч"_s << u"1,200,000"_s << u"-"_s;
        QTest::newRow("zero") << u"ноль"_s << u"0"_s << u"-"_s;
        // The finding quotes the whole compound as written, neither its value 46 nor the one word
        // that is wrong.
        QTest::newRow("one unit too many") << u"сорок шесть"_s << u"45"_s << u"found сорок шесть; expected 45"_s;
        QTest::newRow("a thousand short") << u"две тысячи"_s << u"3000"_s << u"found две тысячи; expected 3000"_s;
        // A unit does not join another unit, whether a hyphen or a space stands between them: the
        // words give 2, 3, 3 and 2, as the digits do.
        QTest::newRow("two numbers side by side") << u"два-три дня, три два"_s << u"2-3 days, 3 2"_s << u"-"_s;
    }
    void russianWords() { Verify(); }

    void englishWords_data()
    {
        Columns();
        QTest::newRow("twelve") << u"Twelve containers"_s << u"12 контейнеров"_s << u"-"_s;
        QTest::newRow("hyphenated") << u"forty-five"_s << u"45"_s << u"-"_s;
        QTest::newRow("spaced") << u"forty five"_s << u"45"_s << u"-"_s;
        // "and" after a hundred joins what follows: 100 + 23 = 123. Between two units, as in "one
        // and two" below, it parts two numbers.
        QTest::newRow("hundred and") << u"one hundred and twenty-three"_s << u"123"_s << u"-"_s;
        QTest::newRow("a thousand") << u"a thousand credits"_s << u"1000 кредитов"_s << u"-"_s;
        // "A" needs no number of its own, and "and" joins across the scale: 1000 + 1 = 1001.
        QTest::newRow("a thousand and one") << u"A Thousand and One Nights"_s << u"1001 ночь"_s << u"-"_s;
        QTest::newRow("thousands grouped") << u"two hundred thousand"_s << u"200 000"_s << u"-"_s;
        QTest::newRow("and between numbers") << u"one and two"_s << u"1 и 2"_s << u"-"_s;
        QTest::newRow("joined by a no-break space") << u"twenty\u00A0five"_s << u"25"_s << u"-"_s;
        // A line break ends a number, so these are 20 and 5, where the same words on one line
        // would be 25.
        QTest::newRow("not joined across lines") << u"twenty\r\nfive"_s << u"20\r\n5"_s << u"-"_s;
        QTest::newRow("wrong compound") << u"forty-six"_s << u"45"_s << u"found forty-six; expected 45"_s;
        // Tens cannot follow units, so 5 and 20 stay apart. Neither equals 25, and all three
        // numbers end up in the finding.
        QTest::newRow("no tens after units") << u"five twenty"_s << u"25"_s << u"found five,twenty; expected 25"_s;
    }
    void englishWords() { Verify(); }

    // Words against words and digits against words, either text holding which.
    void pairs_data()
    {
        Columns();
        QTest::newRow("words both sides") << u"двенадцать"_s << u"twelve"_s << u"-"_s;
        QTest::newRow("digits for words") << u"12 контейнеров"_s << u"twelve containers"_s << u"-"_s;
        // Values are compared across languages, but each side is quoted in the words of its own
        // text.
        QTest::newRow("six for seven") << u"six"_s << u"семь"_s << u"found six; expected семь"_s;
        QTest::newRow("words for other digits") << u"шесть дней"_s << u"7 days"_s << u"found шесть; expected 7"_s;
        QTest::newRow("digits for other words") << u"6 days"_s << u"семь дней"_s << u"found 6; expected семь"_s;
        // Digits take a scale word too: 5 × 1000 = 5000, the same value as the grouped 5,000, the
        // plain 5000 and the short 5K.
        QTest::newRow("a count and its scale") << u"5 тысяч"_s << u"5,000"_s << u"-"_s;
        QTest::newRow("a count and its scale, in one run") << u"5 тысяч"_s << u"5000"_s << u"-"_s;
        QTest::newRow("a count and its scale, short") << u"5 тысяч"_s << u"5K"_s << u"-"_s;
        QTest::newRow("a count and a scale both sides") << u"10 тысяч"_s << u"10 thousand"_s << u"-"_s;
        // Digits and scale are one number, so the finding quotes them together: 5000 against
        // 5,000,000.
        QTest::newRow("a count and a wrong scale") << u"5 тысяч"_s << u"5 million"_s
                                                  << u"found 5 тысяч; expected 5 million"_s;
        // Numbers are matched one to one: "seven" uses up one 7 and the other is left over, hence
        // only an expected part.
        QTest::newRow("one of two equal words missing") << u"seven"_s << u"7 or 7"_s << u"expected 7"_s;
    }
    void pairs() { Verify(); }

    // Words that are numbers only sometimes, beside a text whose numbers they need not match.
    void falseAlarms_data()
    {
        Columns();
        QTest::newRow("no one") << u"No one knows"_s << u"Никто не знает"_s << u"-"_s;
        // The 5s match and leave "one" alone. Left over by itself, a word that is a number only
        // sometimes raises no finding.
        QTest::newRow("the one, digits agree") << u"Take the one on the left: 5 coins"_s
                                               << u"Возьми тот, что слева: 5 монет"_s << u"-"_s;
        QTest::newRow("one of them") << u"One of them lies"_s << u"Кто-то из них лжёт"_s << u"-"_s;
        QTest::newRow("один as alone") << u"Я был один 3 дня"_s << u"I was alone for 3 days"_s << u"-"_s;
        QTest::newRow("одно и то же") << u"Одно и то же"_s << u"The same thing"_s << u"-"_s;
        QTest::newRow("раз as once") << u"Ещё раз"_s << u"Once more"_s << u"-"_s;
        QTest::newRow("second of time") << u"Wait a second"_s << u"Секунду"_s << u"-"_s;
        QTest::newRow("ordinals") << u"Второй этаж, первый шаг"_s << u"Second floor, first step"_s << u"-"_s;
        // With the 2s matched, "семью" has no 7 to meet and is let pass, unlike in the row where
        // it stands before ships.
        QTest::newRow("семью as family") << u"Спаси мою семью за 2 дня"_s << u"Save my family in 2 days"_s << u"-"_s;
        // These words contain "one" and "ten", so number words must be matched as whole words.
        QTest::newRow("inside other words") << u"Someone, often, stone"_s << u"Кто-то"_s << u"-"_s;
    }
    void falseAlarms() { Verify(); }

    // Digits and words in one text: they agree together, and a finding names both.
    void mixed_data()
    {
        Columns();
        QTest::newRow("words and digits agree") << u"Двенадцать контейнеров за 5 минут"_s
                                                << u"12 containers in 5 minutes"_s << u"-"_s;
        // The word for twelve and the 12 cancel out first; only what is left, 6 and 5, is named.
        QTest::newRow("digits differ beside agreeing words") << u"Двенадцать контейнеров за 6 минут"_s
                                                             << u"12 containers in 5 minutes"_s
                                                             << u"found 6; expected 5"_s;
        QTest::newRow("words differ beside agreeing words") << u"twelve containers in six minutes"_s
                                                            << u"12 контейнеров за семь минут"_s
                                                            << u"found six; expected семь"_s;
        // Either 45 may match either one, written in words or in digits: what counts is how often
        // a value occurs, not how it is written.
        QTest::newRow("the same number twice, each way") << u"сорок пять и 45"_s << u"45 and forty-five"_s << u"-"_s;
        // Here another number differs, so the leftover "one" no longer passes silently: it is
        // listed beside the 3 in the order of the text.
        QTest::newRow("a pronoun beside a digit that differs") << u"The one with 3 ships"_s
                                                               << u"Тот, у кого 4 корабля"_s
                                                               << u"found one,3; expected 4"_s;
        // The words in braces are not read as numbers, so just 2 and "two" are compared. The codes
        // themselves differ, but the check of codes is not enabled here.
        QTest::newRow("words in codes are codes") << u"{one} и 2"_s << u"{two} and two"_s << u"-"_s;
    }
    void mixed() { Verify(); }
};

QTEST_GUILESS_MAIN(TestNumberWords)
#include "tst_numberwords.moc"
