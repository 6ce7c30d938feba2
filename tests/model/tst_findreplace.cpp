// Find and replace on texts: one table of pattern, options and text against the replaced text,
// through the matcher the window and lexorium-cli share; then the refusals, the limits of one
// text's matching, and a replace over a subtree that changes nothing when it stops.
#include "model/replace/FindPattern.h"
#include "model/replace/ReplacementTemplate.h"
#include "model/replace/TextReplacement.h"
#include "model/replace/TreeReplacements.h"
#include "model/tree/TItem.h"

#include <QTest>

#include <algorithm>
#include <string>
#include <variant>

// Runs the find and replace code on small tables of texts. Each table row goes the same way:
// letters become options, the pattern is compiled, the replacement is parsed against that
// pattern's group count, and the two are applied to a text or planned over a tree. The remaining
// tests expect a refusal or a stop, and check the place and reason it reports. The declaration
// here lets UTF-16 strings travel through Qt Test's data columns, so it must stand before the
// first column of that type.
Q_DECLARE_METATYPE(std::u16string)

namespace {

// Options as letters: c case-sensitive, w whole words, r regular expression.
FindOptions Options(const QString& letters)
{
    // The values fill FindOptions by position: case-sensitive, whole words, regular expression.
    // The letters may come in any order, so "rw" gives {false, true, true}.
    return {letters.contains(u'c'), letters.contains(u'w'), letters.contains(u'r')};
}

// For patterns a test expects to compile. A failure ends the whole run with qFatal, since QVERIFY
// returns without a value and cannot be used in a function that returns one.
FindPattern Compiled(std::u16string_view pattern, const FindOptions& options)
{
    auto compiled = FindPattern::Compile(pattern, options);
    if (auto* error = std::get_if<PatternError>(&compiled))
        qFatal("pattern does not compile: %s", error->reason.c_str());
    // std::get on a named variant gives a reference to what it holds; the move takes the pattern
    // out instead of copying it.
    return std::move(std::get<FindPattern>(compiled));
}

// Needs the compiled pattern first, because a group number in the replacement is checked against
// the groups that pattern has.
ReplacementTemplate Parsed(std::u16string_view replacement, const FindOptions& options,
                           const FindPattern& pattern)
{
    // The regular expression option also decides whether backslashes are read here: \1 is a group
    // with it and two plain characters without it.
    auto parsed = ReplacementTemplate::Parse(replacement, options.regularExpression, pattern.GroupCount());
    if (std::holds_alternative<TemplateError>(parsed))
        qFatal("replacement does not parse");
    return std::move(std::get<ReplacementTemplate>(parsed));
}

// text with each ? turned into a lone high surrogate.
std::u16string LoneSurrogateFor(std::u16string text)
{
    std::ranges::replace(text, u'?', char16_t(0xD800));
    return text;
}

} // namespace

class FindReplaceTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls a slot ending in _data before the slot of the same name, then runs that slot
    // once for each row.
    void ReplacesByTheRules_data();
    void ReplacesByTheRules();
    void BadPatternSaysWhereAndWhy_data();
    void BadPatternSaysWhereAndWhy();
    void BadReplacementIsRefused_data();
    void BadReplacementIsRefused();
    void ReplacementLeavingABrokenBreakIsRefused_data();
    void ReplacementLeavingABrokenBreakIsRefused();
    void MatchingOfATextIsBounded_data();
    void MatchingOfATextIsBounded();
    void PollStopsALongMatchAndWhatFollows();
    void SubtreeReplaceChangesNothingWhenItStops();
    void SubtreeReplaceKeepsToItsBranch();
};

void FindReplaceTest::ReplacesByTheRules_data()
{
    QTest::addColumn<std::u16string>("pattern");
    QTest::addColumn<QString>("options");
    QTest::addColumn<std::u16string>("replacement");
    QTest::addColumn<std::u16string>("text");
    QTest::addColumn<std::u16string>("expected");
    QTest::addColumn<int>("count");

    // Keeps each case on one line and fixes the order of the values, which must follow the columns
    // added above.
    const auto row = [](const char* name, std::u16string pattern, const char* options,
                        std::u16string replacement, std::u16string text, std::u16string expected,
                        int count) {
        QTest::newRow(name) << pattern << QString::fromLatin1(options) << replacement << text
                            << expected << count;
    };
    // Plain text and letter case.
    row("plain, any case, Cyrillic", u"ёж", "", u"еж", u"Ёж и ЁЖ и ёж", u"еж и еж и еж", 3);
    row("plain, case-sensitive", u"ёж", "c", u"еж", u"Ёж и ёж", u"Ёж и еж", 1);
    // Three dots match only three dots: the pair after "нет" stays, where a regular expression
    // would have taken any three characters.
    row("plain dots are not a pattern", u"...", "", u"…", u"Да... нет.. ...", u"Да… нет.. …", 2);
    row("plain backslash and parens", u"a\\(b)", "", u"x", u"a\\(b) a(b)", u"x a(b)", 1);
    // Each of the first two letters becomes "ss" and the typed "ss" is left alone, which makes six
    // letters from two matches.
    row("sharp s folds to capital sharp s only", u"ß", "", u"ss", u"ßẞss", u"ssssss", 2);
    row("dotted I only itself", u"İ", "", u"I", u"İiIı", u"IiIı", 1);
    row("final sigma folds", u"σ", "", u"s", u"Σσς", u"sss", 3);
    row("replacement stands for itself in plain", u"a", "", u"\\1\\n", u"ba", u"b\\1\\n", 1);
    // Whole words: any script's letters, digits and underscore bind; punctuation does not.
    row("whole word at punctuation", u"мир", "w", u"свет", u"мир, мирный (мир)", u"свет, мирный (свет)", 2);
    // The first three are refused for a digit after, an underscore before and an underscore after;
    // only the last a stands free.
    row("whole word not by digit or underscore", u"a", "w", u"b", u"a1 _a a_ a", u"a1 _a a_ b", 1);
    row("whole word not by combining stress", u"е", "w", u"ё", u"е\u0301 е", u"е\u0301 ё", 1);
    // The character before x has to be read as a whole pair: the emoji is no letter and leaves x a
    // word, while the mathematical A is a letter and binds it.
    row("whole word after a surrogate pair", u"x", "w", u"y", u"\U0001F600x 𝐀x", u"\U0001F600y 𝐀x", 1);
    // Surrogate pairs are one character.
    row("dot takes a whole pair", u"a.b", "r", u"-", u"a\U0001F600b", u"-", 1);
    row("pair found plainly", u"\U0001F600", "", u":)", u"a\U0001F600b", u"a:)b", 1);
    // CR LF breaks.
    row("caret at each line", u"^", "r", u"> ", u"a\r\nb\r\nc", u"> a\r\n> b\r\n> c", 3);
    // The matches lie before the CR and at the end of the text. None lies between CR and LF, where
    // a semicolon would split the break.
    row("dollar at each line end", u"$", "r", u";", u"a\r\nb", u"a;\r\nb;", 2);
    row("dot stops at a break", u"a.*", "r", u"x", u"abc\r\nad", u"x\r\nx", 2);
    row("\\R takes a whole break", u"\\R", "r", u" ", u"a\r\nb\r\nc", u"a b c", 2);
    row("\\n in replacement is CR LF", u", ", "r", u"\\n", u"a, b", u"a\r\nb", 1);
    row("line start and end with groups", u"^(\\w+) (\\w+)$", "r", u"\\2 \\1", u"ab cd\r\nef gh",
        u"cd ab\r\ngh ef", 2);
    // Groups and escapes.
    row("whole match and groups", u"(\\d+)-(\\d+)", "r", u"\\2–\\1 (\\0)", u"1-22", u"22–1 (1-22)", 1);
    // In "ab" the optional group takes no part and gives nothing between the brackets; in "axb" it
    // gives x.
    row("unset group is empty", u"a(x)?b", "r", u"[\\1]", u"ab axb", u"[] [x]", 2);
    row("tab and backslash", u" ", "r", u"\\t\\\\", u"a b", u"a\t\\b", 1);
    row("quotes to low-high", u"«([^»]*)»", "r", u"„\\1“", u"«а» и «б»", u"„а“ и „б“", 2);
    // Empty matches: each position once, never inside a pair or a break, then the end.
    row("empty pattern match at every position", u"x*", "r", u"-", u"ab", u"-a-b-", 3);
    // The four places are before the emoji, before the CR, before b and at the end. The offsets
    // inside the pair and inside the break are passed over.
    row("empty matches around a pair and a break", u"(?=.|$)", "r", u"|", u"\U0001F600\r\nb",
        u"|\U0001F600|\r\n|b|", 4);
    row("lone surrogate is never matched", u".", "r", u"-", LoneSurrogateFor(u"a?b"),
        LoneSurrogateFor(u"-?-"), 2);
    // Only the first b follows an a; the others follow a space and a b.
    row("lookbehind sees the text before", u"(?<=a)b", "r", u"c", u"ab bb", u"ac bb", 1);
    // PCRE2 reads such settings only at the very start of a pattern, so nothing may be put before
    // them. The alternation must still apply as a whole, so a and b each match and c stays.
    row("leading settings stay first, alternatives whole", u"(*NO_JIT)(*LIMIT_MATCH=99)a|b", "r", u"-", u"abc",
        u"--c", 2);
    row("no match leaves the text", u"zz", "", u"y", u"abc", u"abc", 0);
}

void FindReplaceTest::ReplacesByTheRules()
{
    QFETCH(std::u16string, pattern);
    QFETCH(QString, options);
    QFETCH(std::u16string, replacement);
    QFETCH(std::u16string, text);
    QFETCH(std::u16string, expected);
    QFETCH(int, count);
    // One set of options serves both the pattern and the replacement, so the two cannot disagree
    // on whether backslashes have a meaning.
    const FindOptions found = Options(options);
    const FindPattern compiled = Compiled(pattern, found);
    const ReplacementTemplate parsed = Parsed(replacement, found, compiled);
    const std::optional<ReplacedText> replaced = ReplaceAllInText(text, compiled, parsed);
    // An empty result is taken as the unchanged text with a count of 0, which is what the row
    // without a match expects.
    QCOMPARE(replaced ? replaced->text : text, expected);
    QCOMPARE(replaced ? int(replaced->count) : 0, count);
}

void FindReplaceTest::BadPatternSaysWhereAndWhy_data()
{
    QTest::addColumn<std::u16string>("pattern");
    QTest::addColumn<QString>("options");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("reason");
    QTest::newRow("empty") << std::u16string() << "" << 0 << "";
    // Offset 4 is the end of the pattern, where the parenthesis is found missing, not offset 2
    // where the group opens.
    QTest::newRow("open group") << std::u16string(u"ab(c") << "r" << 4 << "missing closing parenthesis";
    // The offset counts in the pattern as typed: 3 is its full length, and the whole words option
    // must not shift it.
    QTest::newRow("open class, whole words") << std::u16string(u"x[a") << "rw" << 3
                                             << "missing terminating ] for character class";
    // In plain text the open parenthesis is an ordinary character, so the only error is the
    // surrogate at offset 2.
    QTest::newRow("lone surrogate in plain text")
        << LoneSurrogateFor(u"ab?c(") << "" << 2 << "UTF-16 error";
}

void FindReplaceTest::BadPatternSaysWhereAndWhy()
{
    QFETCH(std::u16string, pattern);
    QFETCH(QString, options);
    QFETCH(int, offset);
    QFETCH(QString, reason);
    // Compiles directly, since the Compiled helper would end the run on the error wanted here.
    const auto compiled = FindPattern::Compile(pattern, Options(options));
    const auto* error = std::get_if<PatternError>(&compiled);
    QVERIFY(error);
    // The flag must be set for the empty pattern and clear for every other row.
    QCOMPARE(error->empty, pattern.empty());
    QCOMPARE(int(error->offset), offset);
    QVERIFY2(QString::fromStdString(error->reason).contains(reason), error->reason.c_str());
}

// The kinds are stored as int, which Qt Test can hold and print without a declaration for the
// enum.
void FindReplaceTest::BadReplacementIsRefused_data()
{
    QTest::addColumn<std::u16string>("replacement");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("offset");
    using Kind = TemplateError::Kind;
    QTest::newRow("unknown escape") << std::u16string(u"a\\x") << int(Kind::UnknownEscape) << 1;
    QTest::newRow("trailing backslash") << std::u16string(u"ab\\") << int(Kind::TrailingBackslash) << 2;
    // The test parses for a pattern with one group, so \1 passes and the error points at the
    // backslash of \2, at offset 2.
    QTest::newRow("group the pattern lacks") << std::u16string(u"\\1\\2") << int(Kind::NoSuchGroup) << 2;
    // The length is given because a string built from the bare literal would end at the zero and
    // leave only "a".
    QTest::newRow("U+0000") << std::u16string(u"a\0b", 3) << int(Kind::Unstorable) << 1;
    QTest::newRow("lone LF") << std::u16string(u"a\nb") << int(Kind::Unstorable) << 1;
    // The escape stands for CR LF, so the result would be CR CR LF. The first CR has no LF of its
    // own and is the one reported.
    QTest::newRow("lone CR before an escaped break")
        << std::u16string(u"\r\\n") << int(Kind::Unstorable) << 0;
    QTest::newRow("lone surrogate") << LoneSurrogateFor(u"a?") << int(Kind::Unstorable) << 1;
}

void FindReplaceTest::BadReplacementIsRefused()
{
    QFETCH(std::u16string, replacement);
    QFETCH(int, kind);
    QFETCH(int, offset);
    // Regular expression rules with one group, which fixes the highest group number the rows may
    // use.
    const auto parsed = ReplacementTemplate::Parse(replacement, true, 1);
    const auto* error = std::get_if<TemplateError>(&parsed);
    QVERIFY(error);
    QCOMPARE(int(error->kind), kind);
    QCOMPARE(int(error->offset), offset);
}

// These replacements parse without error; the broken break shows only once they are put into a
// text.
void FindReplaceTest::ReplacementLeavingABrokenBreakIsRefused_data()
{
    QTest::addColumn<std::u16string>("pattern");
    QTest::addColumn<std::u16string>("replacement");
    QTest::addColumn<std::u16string>("text");
    QTest::addColumn<int>("offset");
    // The match is the LF at offset 2. Removing it gives "a\rb", and the error points at the CR
    // left at offset 1.
    QTest::newRow("deleting the LF leaves the CR") << std::u16string(u"\\n") << std::u16string(u"")
                                                   << std::u16string(u"a\r\nb") << 1;
    // The match covers both units from offset 1, but the group holds only the CR, so the text
    // would again become "a\rb".
    QTest::newRow("a group brings half a break") << std::u16string(u"(\\r)\\n") << std::u16string(u"\\1")
                                                 << std::u16string(u"a\r\nb") << 1;
}

void FindReplaceTest::ReplacementLeavingABrokenBreakIsRefused()
{
    QFETCH(std::u16string, pattern);
    QFETCH(std::u16string, replacement);
    QFETCH(std::u16string, text);
    QFETCH(int, offset);
    const FindOptions options{true, false, true};
    const FindPattern compiled = Compiled(pattern, options);
    const ReplacementTemplate parsed = Parsed(replacement, options, compiled);
    try {
        ReplaceAllInText(text, compiled, parsed);
        // Reached only when nothing was thrown, so a replace that quietly succeeds fails the test.
        QFAIL("replaced");
    } catch (const UnstorableReplacement& error) {
        QCOMPARE(int(error.offset()), offset);
    }
    // A lone LF the text had already is the text's own: a replace elsewhere keeps it.
    const FindPattern word = Compiled(u"b", options);
    const std::optional<ReplacedText> kept = ReplaceAllInText(u"a\nb", word, Parsed(u"c", options, word));
    QCOMPARE(kept->text, std::u16string(u"a\nc"));
}

// Each limit on a text that reaches it, and a linear pattern that reaches none on a long text.
void FindReplaceTest::MatchingOfATextIsBounded_data()
{
    QTest::addColumn<std::u16string>("pattern");
    QTest::addColumn<std::u16string>("text");
    // -1 for matches that end the text's matching, else the reason it gives up.
    QTest::addColumn<int>("reason");
    // Starts as all a, then every odd place becomes b, so neighbouring turns of the group take
    // different alternatives.
    std::u16string alternating(50'000, u'a');
    for (size_t i = 1; i < alternating.size(); i += 2)
        alternating[i] = u'b';
    using Reason = MatchGaveUp::Reason;
    QTest::newRow("a repeated group over 50,000 characters") << std::u16string(u"(?:a|b)+") << alternating << -1;
    // The b at the end makes $ fail, and 40 letters can be split into groups in 2^39 ways, so
    // trying them all would practically never end.
    QTest::newRow("backtracking") << std::u16string(u"(a+)+$") << std::u16string(40, u'a') + u"b" << int(Reason::Steps);
    // From the first letter alone, 20 letters have 2^19 = 524,288 splits, far more than the 1000
    // the pattern allows itself.
    QTest::newRow("a lower limit of the pattern's own")
        << std::u16string(u"(*LIMIT_MATCH=1000)(a+)+$") << std::u16string(20, u'a') + u"b" << int(Reason::Steps);
    // Each start costs the rest of the text: the square of 200,000, about a minute unbounded.
    QTest::newRow("quadratic in one search") << std::u16string(u"(?:\\w+\\s)+") << std::u16string(200'000, u'a')
                                             << int(Reason::Time);
    // A match at each position, each found after a look to the text's end.
    QTest::newRow("quadratic over the matches") << std::u16string(u"a(?=[^z]*$)") << std::u16string(200'000, u'a')
                                                << int(Reason::Time);
    // The same pattern passes on 50,000 characters in the first row, so here the length alone
    // brings the limit.
    QTest::newRow("deeper than the JIT's stack") << std::u16string(u"(?:a|b)+") << std::u16string(3'000'000, u'a')
                                                 << int(Reason::Memory);
    // With the JIT switched off by the pattern the interpreter does the matching, and its memory
    // limit must be reported by the same reason.
    QTest::newRow("more than the interpreter's heap") << std::u16string(u"(*NO_JIT)(?:a|b)+")
                                                      << std::u16string(400'000, u'a') << int(Reason::Memory);
}

void FindReplaceTest::MatchingOfATextIsBounded()
{
    QFETCH(std::u16string, pattern);
    QFETCH(std::u16string, text);
    QFETCH(int, reason);
    const FindPattern compiled = Compiled(pattern, {true, false, true});
    size_t matched = 0;
    try {
        // Adding up the match lengths shows gaps: the sum equals the text's size only if the
        // matches cover all of it.
        compiled.ForEachMatch(text, [&](const FindPattern::Match& match) { matched += match.end - match.start; });
        // Getting here means no limit was hit, so a row that names a reason fails on this line.
        QCOMPARE(reason, -1);
        QCOMPARE(matched, text.size());
    } catch (const MatchGaveUp& error) {
        QCOMPARE(int(error.reason()), reason);
    }
}

// The poll runs inside one long search, and once it says stop nothing more is matched.
void FindReplaceTest::PollStopsALongMatchAndWhatFollows()
{
    // Not const, because the poll is set on the pattern itself. The text has no space, so each
    // start runs to the end and fails, which keeps one search busy.
    FindPattern compiled = Compiled(u"(?:\\w+\\s)+", {true, false, true});
    int polls = 0;
    // Answers go on at the first call and stop at the second, so a search that asked only once
    // would not be stopped.
    compiled.SetPoll([&] { return ++polls == 2; });
    try {
        compiled.MatchFrom(std::u16string(200'000, u'a'), 0);
        QFAIL("matched");
    } catch (const MatchGaveUp& error) {
        QCOMPARE(int(error.reason()), int(MatchGaveUp::Reason::Stopped));
    }
    // Exactly two: after the answer to stop, the poll is not asked again.
    QCOMPARE(polls, 2);
    // This text would match at once, so the exception comes from the stop that the pattern
    // remembers.
    QVERIFY_THROWS_EXCEPTION(MatchGaveUp, compiled.MatchFrom(u"a a ", 0));
    // A new poll is a new run.
    compiled.SetPoll({});
    QVERIFY(compiled.MatchFrom(u"a a ", 0));
}

void FindReplaceTest::SubtreeReplaceChangesNothingWhenItStops()
{
    TItem root;
    // The first text matches and would be replaced, the second runs out of steps. A replace that
    // wrote as it went would already have changed the first.
    const std::u16string texts[] = {u"aa", std::u16string(40, u'a') + u"b", u"a"};
    for (const std::u16string& text : texts) {
        TItem* child = root.AddChild();
        child->FName = u"R";
        child->FText = text;
    }
    const FindOptions options{true, false, true};
    const FindPattern compiled = Compiled(u"(a+)+$", options);
    try {
        PlanReplacements(root, {}, compiled, Parsed(u"x", options, compiled));
        QFAIL("planned");
    } catch (const ReplaceStopped& stopped) {
        QCOMPARE(int(stopped.reason()), int(ReplaceStopped::Reason::GaveUp));
        QCOMPARE(int(stopped.gaveUp()), int(MatchGaveUp::Reason::Steps));
        // Rows count from 0 at each level, so {1} is the second child, the text that gave up.
        QCOMPARE(stopped.rows(), ChildRows({1}));
    }
    for (size_t i = 0; i < std::size(texts); ++i)
        QCOMPARE(std::u16string(root.Children()[i]->FText.View()), texts[i]);
}

void FindReplaceTest::SubtreeReplaceKeepsToItsBranch()
{
    // Root { A "x" { B "x x", C "y" }, D "x" }
    TItem root;
    TItem* a = root.AddChild();
    a->FText = u"x";
    a->AddChild()->FText = u"x x";
    a->AddChild()->FText = u"y";
    root.AddChild()->FText = u"x";
    // The defaults are plain text in any letter case, so X finds each x below.
    const FindOptions options;
    const FindPattern compiled = Compiled(u"X", options);
    const ReplacementTemplate parsed = Parsed(u"z", options, compiled);

    const TreeReplacements all = PlanReplacements(root, {}, compiled, parsed);
    // One match in A, two in B and one in D. C has none and gets no record, which leaves three
    // records for four matches.
    QCOMPARE(all.count, size_t(4));
    QCOMPARE(all.records.size(), size_t(3));
    // Records come parent first: A at {0}, B at {0, 0}, D at {1}.
    QCOMPARE(all.records[1].rows, ChildRows({0, 0}));
    QCOMPARE(all.records[1].text, std::u16string(u"z z"));

    // The second argument is where the branch itself stands. The rows found are joined to it, so
    // they still lead from the root of the whole tree.
    const TreeReplacements branch = PlanReplacements(*a, {0}, compiled, parsed);
    QCOMPARE(branch.count, size_t(3));
    QCOMPARE(branch.records.front().rows, ChildRows({0}));
    // B comes last, so D, which lies outside the branch, was not visited.
    QCOMPARE(branch.records.back().rows, ChildRows({0, 0}));
}

// Makes the main function with a core application and no GUI. The moc output is included after it
// because the class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(FindReplaceTest)
#include "tst_findreplace.moc"
