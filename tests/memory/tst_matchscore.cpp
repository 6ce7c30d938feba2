// How near two sources score: the weights that put a changed number or name below a changed
// punctuation mark, case and CR LF counting almost nothing, the early-exit bound agreeing with the
// full score, and the words marked as differing.
#include "model/memory/DifferingWords.h"
#include "model/memory/MatchScore.h"

#include <QTest>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

// The data-driven tests pass both types through addColumn and QFETCH, which go by Qt's meta-type
// system and so need the types known to it.
Q_DECLARE_METATYPE(std::u16string)
Q_DECLARE_METATYPE(std::vector<TextSpan>)

namespace {

// By the weights used below this comes to 78: 34 letters at 2, one digit at 4, five spaces and a
// full stop at 1. The expected scores and span offsets in the tests rest on this exact wording.
const std::u16string kSentence = u"Найдите 5 кристаллов для капитана Орлова.";

// Each change made once to kSentence, by name.
const std::map<std::string, std::u16string>& Changes()
{
    static const std::map<std::string, std::u16string> changes = {
        {"identical", kSentence},
        {"case only", u"НАЙДИТЕ 5 КРИСТАЛЛОВ ДЛЯ КАПИТАНА ОРЛОВА."},
        {"line break", u"Найдите 5 кристаллов\r\nдля капитана Орлова."},
        {"punctuation changed", u"Найдите 5 кристаллов для капитана Орлова!"},
        {"letter changed", u"Найдите 5 кристаллав для капитана Орлова."},
        {"number changed", u"Найдите 7 кристаллов для капитана Орлова."},
        {"name changed", u"Найдите 5 кристаллов для капитана Седова."},
        {"word added", u"Найдите 5 синих кристаллов для капитана Орлова."},
        {"word removed", u"Найдите 5 кристаллов капитана Орлова."},
        {"words swapped", u"Для капитана Орлова найдите 5 кристаллов."},
    };
    return changes;
}

int ScoreOf(const std::string& change)
{
    // A name that is not in the map makes at() throw, so a mistyped one cannot pass as a score.
    return MatchScore(kSentence, Changes().at(change));
}

// The weighted edit distance in halves written the plain way: the oracle for the banded one.
int PlainDistance(std::u16string a, std::u16string b)
{
    const auto fold = [](std::u16string text) {
        std::u16string folded;
        for (size_t i = 0; i < text.size(); ++i) {
            // The CR is dropped only when an LF follows at once, so CR LF weighs 1 like a single
            // LF, while a lone CR stays a unit of its own.
            if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                continue;
            folded += QChar(text[i]).toCaseFolded().unicode();
        }
        return folded;
    };
    // Weights go by UTF-16 unit, and the digit is asked for first. Spaces, line ends and
    // punctuation all fall to 1.
    const auto weight = [](char16_t unit) { return QChar(unit).isDigit() ? 4 : QChar(unit).isLetter() ? 2 : 1; };
    a = fold(a);
    b = fold(b);
    // d[i][j] is the least cost of turning the first i units of a into the first j of b. Row and
    // column 0 are pure insertions and deletions, each adding its unit's weight.
    std::vector<std::vector<int>> d(a.size() + 1, std::vector<int>(b.size() + 1, 0));
    for (size_t i = 1; i <= a.size(); ++i)
        d[i][0] = d[i - 1][0] + weight(a[i - 1]);
    for (size_t j = 1; j <= b.size(); ++j)
        d[0][j] = d[0][j - 1] + weight(b[j - 1]);
    for (size_t i = 1; i <= a.size(); ++i) {
        for (size_t j = 1; j <= b.size(); ++j) {
            // A substitution costs the heavier of the two units, which keeps the distance the same
            // in both directions: "b" for "2" costs 4 whichever text holds the digit.
            const int change = a[i - 1] == b[j - 1] ? 0 : std::max(weight(a[i - 1]), weight(b[j - 1]));
            // For "aa" against "1" the last cell is the least of 2 + 4, 4 + 2 and 4 + 4, so 6:
            // more than either text weighs.
            d[i][j] = std::min({d[i - 1][j - 1] + change, d[i - 1][j] + weight(a[i - 1]),
                                d[i][j - 1] + weight(b[j - 1])});
        }
    }
    return d[a.size()][b.size()];
}

// The weight of a whole text, against which the distance is measured. It has to skip the same CR
// that the folding in PlainDistance drops, or the two would count different units.
int Weight(const std::u16string& text)
{
    int total = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            continue;
        total += QChar(text[i]).isDigit() ? 4 : QChar(text[i]).isLetter() ? 2 : 1;
    }
    return total;
}

} // namespace

// Fixed examples pin the scores and their order, then random texts compare the product's distance
// with the plain one above. The bounded score is held to the unbounded one in both parts, and the
// last table checks which words of the candidate are marked.
class TestMatchScore : public QObject {
    Q_OBJECT

private slots:
    void scoresByWeightedDistance_data()
    {
        QTest::addColumn<std::u16string>("source");
        QTest::addColumn<std::u16string>("candidate");
        QTest::addColumn<int>("score");
        // In halves: a digit weighs 4, a letter 2, anything else 1.
        QTest::newRow("same units") << std::u16string(u"Да.") << std::u16string(u"Да.") << 100;
        QTest::newRow("both empty") << std::u16string() << std::u16string() << 100;
        // The folded texts are equal and the distance is 0, yet the units differ, so the score
        // stops at 99: 100 is kept for identical texts.
        QTest::newRow("case only") << std::u16string(u"Да.") << std::u16string(u"ДА.") << 99;
        QTest::newRow("Cyrillic case only") << std::u16string(u"Ёлка") << std::u16string(u"ёЛКА") << 99;
        QTest::newRow("CR LF against LF") << std::u16string(u"a\r\nb") << std::u16string(u"a\nb") << 99;
        // The two texts weigh 9 each and differ by one unit of weight 1: 100 * 8 / 9 is cut to 88.
        // Scores round down.
        QTest::newRow("lone CR against LF") << std::u16string(u"ab\rcd") << std::u16string(u"ab\ncd") << 88;
        QTest::newRow("punctuation: 1 of 5") << std::u16string(u"Да.") << std::u16string(u"Да!") << 80;
        QTest::newRow("letter: 2 of 4") << std::u16string(u"ab") << std::u16string(u"ac") << 50;
        QTest::newRow("digit: 4 of 6") << std::u16string(u"a1") << std::u16string(u"a2") << 33;
        QTest::newRow("digit against letter costs the digit") << std::u16string(u"ab") << std::u16string(u"a2") << 33;
        QTest::newRow("deletion: 2 of 8") << std::u16string(u"abcd") << std::u16string(u"abc") << 75;
        QTest::newRow("against nothing") << std::u16string(u"abc") << std::u16string() << 0;
        // The distance is 6 while the heavier text weighs 4, so the plain quotient would be
        // negative. The score stays at 0.
        QTest::newRow("distance past the longer") << std::u16string(u"aa") << std::u16string(u"1") << 0;
    }

    void scoresByWeightedDistance()
    {
        QFETCH(std::u16string, source);
        QFETCH(std::u16string, candidate);
        QFETCH(int, score);
        QCOMPARE(MatchScore(source, candidate), score);
        // The score must not depend on which text is the source, so every row is run both ways.
        QCOMPARE(MatchScore(candidate, source), score);
    }

    void ordersTheChangesTranslatorsCareAbout()
    {
        QCOMPARE(ScoreOf("identical"), 100);
        QCOMPARE(ScoreOf("case only"), 99);
        // One line break for a space: a CR LF costs what an LF does.
        QCOMPARE(ScoreOf("line break"), MatchScore(kSentence, u"Найдите 5 кристаллов\nдля капитана Орлова."));
        // The LF takes the place of one space, a cost of 1 out of 78: 100 * 77 / 78 is cut to 98.
        QCOMPARE(ScoreOf("line break"), 98);
        // Each pair: the first scores strictly above the second.
        const std::vector<std::pair<std::string, std::string>> above = {
            {"case only", "punctuation changed"},
            {"punctuation changed", "letter changed"},
            {"punctuation changed", "number changed"},
            {"punctuation changed", "name changed"},
            {"letter changed", "number changed"},
            {"number changed", "word added"},
            {"name changed", "word added"},
            {"word removed", "words swapped"},
            {"word added", "words swapped"},
        };
        // Worked out with the weights: the mark costs 1 of 78 and gives 98, the letter 2 and 97,
        // the digit 4 and 94, the name's three letters 6 and 92. The added word costs 11 with its
        // space against a text of 89, which gives 87.
        for (const auto& [higher, lower] : above) {
            QVERIFY2(ScoreOf(higher) > ScoreOf(lower),
                     qPrintable(QStringLiteral("%1 (%2) should score above %3 (%4)")
                                    .arg(QString::fromStdString(higher)).arg(ScoreOf(higher))
                                    .arg(QString::fromStdString(lower)).arg(ScoreOf(lower))));
        }
        // A one-word change to a sentence stays a useful suggestion; a reordering does not.
        for (const char* useful : {"letter changed", "number changed", "name changed", "word added", "word removed"})
            QVERIFY2(ScoreOf(useful) >= 70, useful);
        QVERIFY(ScoreOf("words swapped") < 70);
    }

    // The bound must never drop a score that reaches least, nor keep one that does not.
    void boundAgreesWithTheFullScore()
    {
        for (const auto& [change, candidate] : Changes()) {
            const int score = MatchScore(kSentence, candidate);
            // The limits sit on both sides of the score and exactly on it, where a bound off by
            // one would show. For the identical text score + 1 is held to 100, the highest score
            // there is.
            for (int least : {0, score - 1, score, std::min(score + 1, 100), 100}) {
                const std::optional<int> bounded = MatchScoreAtLeast(kSentence, candidate, least);
                QCOMPARE(bounded.has_value(), score >= least);
                if (bounded)
                    QCOMPARE(*bounded, score);
            }
        }
    }

    void bandedDistanceMatchesThePlainOne()
    {
        // Few characters, so that random texts often share units: both cases in two scripts, a
        // digit, light marks, and CR and LF that may come as a pair or apart.
        const std::u16string alphabet = u"aAbяЯ1 .\r\n";
        std::mt19937 random(20261216);
        const auto text = [&] {
            std::u16string result(std::uniform_int_distribution<size_t>(0, 12)(random), u' ');
            for (char16_t& unit : result)
                unit = alphabet[std::uniform_int_distribution<size_t>(0, alphabet.size() - 1)(random)];
            return result;
        };
        for (int round = 0; round < 3000; ++round) {
            const std::u16string a = text();
            // Odd rounds compare unrelated texts, far apart as a rule. Even rounds change at most
            // one unit of a copy, which tests the near end.
            std::u16string b = round % 2 ? text() : a;
            if (round % 2 == 0 && !b.empty())
                b[std::uniform_int_distribution<size_t>(0, b.size() - 1)(random)] = u'1';
            // Identical texts score 100, which the formula below cannot give as it stops at 99.
            // They arise when both are empty or when the replaced unit was already a 1.
            if (a == b)
                continue;
            const int longer = std::max(Weight(a), Weight(b));
            // Texts that differ only in case or in CR LF have distance 0 and would reach 100, so
            // the upper clamp brings them to 99. The lower one catches distances greater than the
            // heavier text.
            const int expected = longer == 0 ? 99
                : std::clamp(100 * (longer - PlainDistance(a, b)) / longer, 0, 99);
            QCOMPARE(MatchScore(a, b), expected);
            const int least = std::uniform_int_distribution<int>(1, 99)(random);
            QCOMPARE(MatchScoreAtLeast(a, b, least).has_value(), expected >= least);
        }
    }

    void marksTheWordsThatDiffer_data()
    {
        QTest::addColumn<std::u16string>("source");
        QTest::addColumn<std::u16string>("candidate");
        QTest::addColumn<std::vector<TextSpan>>("differing");
        using Spans = std::vector<TextSpan>;
        QTest::newRow("identical") << kSentence << kSentence << Spans{};
        QTest::newRow("case and punctuation are no words") << kSentence << std::u16string(u"найдите 5 КРИСТАЛЛОВ, для капитана Орлова!") << Spans{};
        // A span is a start and a length in UTF-16 units of the candidate, not of the source: the
        // digit stands at offset 8.
        QTest::newRow("number") << kSentence << Changes().at("number changed") << Spans{{8, 1}};
        QTest::newRow("name") << kSentence << Changes().at("name changed") << Spans{{34, 6}};
        QTest::newRow("added") << kSentence << Changes().at("word added") << Spans{{10, 5}};
        QTest::newRow("removed: nothing in the candidate") << kSentence << Changes().at("word removed") << Spans{};
        // Only one of the two words can be aligned without crossing. Here b is kept and the a at
        // offset 2 is marked, so the row also fixes which of the equal choices is taken.
        QTest::newRow("swapped: what the alignment skips") << std::u16string(u"a b") << std::u16string(u"b a") << Spans{{2, 1}};
        QTest::newRow("letters and digits make one word") << std::u16string(u"R2D2 ok") << std::u16string(u"R2D3 ok") << Spans{{0, 4}};
        QTest::newRow("against nothing") << std::u16string() << std::u16string(u"Да, да") << Spans{{0, 2}, {4, 2}};
    }

    void marksTheWordsThatDiffer()
    {
        QFETCH(std::u16string, source);
        QFETCH(std::u16string, candidate);
        QFETCH(std::vector<TextSpan>, differing);
        QVERIFY(DifferingWords(source, candidate) == differing);
    }
};

QTEST_GUILESS_MAIN(TestMatchScore)
#include "tst_matchscore.moc"
