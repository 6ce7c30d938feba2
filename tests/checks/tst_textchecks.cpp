// Each check of the shared checker on texts that must and must not be flagged, against a
// reference's text or alone: Cyrillic, surrogate pairs, CR LF, codes at the edges of a text;
// characters new to a Russian file and its English reference, lines longer than the
// reference's at the edges of both thresholds, and translations that differ from other records'
// of the same source, before and after the record's own text changed; the glossary's terms the
// reference holds and the text does not translate.
#include "CheckRows.h"
#include "model/checks/CharacterCoverage.h"
#include "model/checks/CharacterSet.h"
#include "model/checks/SpellingCheck.h"
#include "model/checks/TextChecks.h"
#include "model/checks/TranslationCensus.h"
#include "model/glossary/GlossaryCheck.h"
#include "model/language/Dictionaries.h"
#include "model/language/SpellDictionary.h"
#include "model/language/WordStems.h"

#include <QTemporaryDir>
#include <QTest>

#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace {

// Default-constructed and therefore null, which VerifyCheckRow takes for no reference. An empty
// literal such as u""_s is not null and stands for a reference whose text is empty.
const QString kNone;

} // namespace

// Each check has a table of rows and a slot that hands the check's id to VerifyCheckRow. Checks
// that need more than two texts (a census, a glossary, a dictionary, limits) get it through a
// CheckContext which the slot fills, and which holds pointers to objects of that slot.
class TestTextChecks : public QObject {
    Q_OBJECT

private slots:
    void lineBreak_data()
    {
        CheckRowColumns();
        QTest::newRow("CR LF") << u"Привет,\r\nкапитан"_s << kNone << u"-"_s;
        QTest::newRow("lone LF") << u"Привет,\nкапитан"_s << kNone << u"found LF"_s;
        QTest::newRow("lone CR at the end") << u"Привет\r"_s << kNone << u"found CR"_s;
        // Only CR followed by LF is a pair. The finding lists the kinds in a fixed order, CR
        // first, though the LF comes first in the text.
        QTest::newRow("LF CR is two lone ones") << u"a\n\rb"_s << kNone << u"found CR,LF"_s;
        // The same lone break in the reference is no excuse: the check looks at the text alone.
        QTest::newRow("LF at the start") << u"\nb"_s << u"\nb"_s << u"found LF"_s;
    }
    void lineBreak() { VerifyCheckRow(CheckId::LineBreak); }

    // The text is one record of the open file beside others; the reference is a whole file of
    // texts, a null list for none.
    void newCharacter_data()
    {
        CheckRowColumns();
        // Extra columns come after the shared ones, since the values of a row are matched to the
        // columns in the order they were added.
        QTest::addColumn<QStringList>("others");
        QTest::addColumn<QStringList>("referenceFile");
        const QStringList english{u"Mission failed. Try again."_s, u"Saving..."_s, u"Hello, captain! 3/4 - OK"_s};
        const QStringList russian{u"Задание провалено. Попробуйте снова."_s, u"Сохранение..."_s,
                                  u"Привет, капитан! 3/4 - ОК"_s};
        // The reference has no Cyrillic at all, yet no letter is flagged: other records of the
        // file hold letters of the same script.
        QTest::newRow("Russian against English") << u"Привет, капитан!"_s << kNone << u"-"_s
                                                 << russian << english;
        QTest::newRow("English against Russian") << u"Hello, captain!"_s << kNone << u"-"_s
                                                 << english << russian;
        // The slash and the hyphen are looked up one by one, and the other record holds both; the
        // letters pass by their script.
        QTest::newRow("a sign another record holds")
            << u"Вкл/выкл - да"_s << kNone << u"-"_s << QStringList{u"1/2 - Да"_s} << QStringList{u"On"_s};
        QTest::newRow("a symbol used nowhere else")
            << u"Орбитея™"_s << kNone << u"found ™"_s << russian << english;
        // The straight apostrophe of the reference does not stand for the typographic one: signs
        // are compared exactly, with no look at similar ones.
        QTest::newRow("the typographic apostrophe")
            << u"Д’Артаньян"_s << kNone << u"found ’"_s << russian << QStringList{u"D'Artagnan"_s};
        QTest::newRow("a symbol in the reference") << u"Орбитея™"_s << kNone << u"-"_s << russian
                                                    << QStringList{u"Orbiteya™"_s};
        QTest::newRow("a symbol in another record")
            << u"Орбитея™"_s << kNone << u"-"_s << QStringList{u"Да™"_s} << english;
        // No other text holds a 5, but 3 and 4 occur, and one digit vouches for the rest. The next
        // row has no digit anywhere else, so its 5 is flagged.
        QTest::newRow("a digit beside other digits") << u"Уровень 5"_s << kNone << u"-"_s << russian << english;
        QTest::newRow("the only digits")
            << u"Уровень 5"_s << kNone << u"found 5"_s << QStringList{u"Да нет"_s} << QStringList{u"Yes"_s};
        QTest::newRow("a letter of a script neither file uses")
            << u"Щит α"_s << kNone << u"found α"_s << russian << english;
        // The letters of one record do not vouch for each other: α and β are both new, each listed
        // once though α occurs twice.
        QTest::newRow("a word of it, each letter new")
            << u"Щит αβα"_s << kNone << u"found α,β"_s << russian << english;
        // A single letter of the script in another record is enough, even a different one. The
        // empty list leaves this row without a reference.
        QTest::newRow("another letter of the script in another record")
            << u"Щит α"_s << kNone << u"-"_s << QStringList{u"β"_s, u"Да нет"_s} << QStringList();
        QTest::newRow("another letter of the script in the reference")
            << u"Щит α"_s << kNone << u"-"_s << QStringList{u"Да нет"_s} << QStringList{u"β"_s};
        // The file's other record is Latin and there is no reference, so each Cyrillic letter of
        // this record is new.
        QTest::newRow("the only record of its script")
            << u"Щит"_s << kNone << u"found Щ,и,т"_s << QStringList{u"Shield"_s} << QStringList();
        QTest::newRow("line breaks are no glyphs")
            << u"а\r\nб\nв\r"_s << kNone << u"-"_s << QStringList{u"г"_s} << QStringList();
        // The two code units of the pair make one character, and its second occurrence adds
        // nothing.
        QTest::newRow("surrogate pair is one character")
            << u"Щ😀щ😀"_s << kNone << u"found 😀"_s << russian << english;
        QTest::newRow("a pair another record holds") << u"😀"_s << kNone << u"-"_s << QStringList{u"a😀"_s} << QStringList();
        QTest::newRow("a script past the plane, alone") << u"𐐀𐐨"_s << kNone << u"found 𐐀,𐐨"_s << russian << english;
        QTest::newRow("a script past the plane, elsewhere")
            << u"𐐀"_s << kNone << u"-"_s << QStringList{u"𐐁"_s} << english;
        // Half a surrogate pair is no valid character, yet it has to come through as an item of
        // its own instead of being dropped or joined to a neighbour.
        QTest::newRow("lone surrogate")
            << u"a"_s + QChar(0xD800) << kNone << u"found "_s + QChar(0xD800) << QStringList{u"a"_s} << QStringList();
        // The file of reference texts lacks the sign, but the row's own reference text is counted
        // as well and holds it.
        QTest::newRow("as the reference's text") << u"Орбитея™"_s << u"Орбитея™"_s << u"-"_s << russian << english;
    }
    void newCharacter()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, others);
        QFETCH(QStringList, referenceFile);
        // The text's address is its key in the census. The same address goes to VerifyCheckRow
        // below, so the check can tell the characters this record brought in itself from those of
        // the others.
        const std::u16string own = U16(text);
        std::vector<std::u16string> texts;
        for (const QString& other : others)
            texts.push_back(U16(other));
        CharacterCensus file;
        file.Add(&own, own);
        // The vector is complete before addresses are taken from it: a later push_back could move
        // the strings and leave the census with stale keys.
        for (const std::u16string& other : texts)
            file.Add(&other, other);
        QFETCH(QString, reference);
        CharacterCensus theirs;
        for (const QString& referenceText : referenceFile)
            theirs.Add(&referenceText, U16(referenceText));
        if (!reference.isNull())
            theirs.Add(&reference, U16(reference));
        // Without any reference text the coverage gets a null pointer instead of an empty census.
        // The coverage and both censuses have to live until the check has run.
        const CharacterCoverage coverage(file, referenceFile.isEmpty() && reference.isNull() ? nullptr : &theirs);
        CheckContext context;
        context.characters = &coverage;
        VerifyCheckRow(CheckId::NewCharacter, context, &own);
    }

    void empty_data()
    {
        CheckRowColumns();
        // The expected line is empty, not "-": the check must flag the text but has nothing to
        // add.
        QTest::newRow("emptied") << QString(u""_s) << u"Text"_s << u""_s;
        // An empty text is a fault only where the reference has something to say.
        QTest::newRow("both empty") << QString(u""_s) << QString(u""_s) << u"-"_s;
        QTest::newRow("no reference") << QString(u""_s) << kNone << u"-"_s;
        QTest::newRow("a blank is not empty") << u" "_s << u"Text"_s << u"-"_s;
    }
    void empty() { VerifyCheckRow(CheckId::Empty); }

    void lineCount_data()
    {
        CheckRowColumns();
        QTest::newRow("same") << u"а\r\nб"_s << u"a\r\nb"_s << u"-"_s;
        // Any break starts a line here, even a lone LF, which is left to the check of line breaks:
        // both texts have 2 lines.
        QTest::newRow("a lone LF counts as a break") << u"а\nб"_s << u"a\r\nb"_s << u"-"_s;
        QTest::newRow("one more") << u"а\r\nб\r\nв"_s << u"a\r\nb"_s << u"count 3; limit 2"_s;
        // A break at the end opens one more line, though it is empty: 2 lines against 1.
        QTest::newRow("break at the end") << u"а\r\n"_s << u"a"_s << u"count 2; limit 1"_s;
        // One line against two would differ, but an empty text is already reported by the check
        // for emptiness.
        QTest::newRow("empty text is only empty") << QString(u""_s) << u"a\r\nb"_s << u"-"_s;
    }
    void lineCount() { VerifyCheckRow(CheckId::LineCount); }

    void lineLength_data()
    {
        CheckRowColumns();
        // The three columns go into the settings unchanged: an absolute limit where 0 means none,
        // a share in percent, and a number of characters.
        QTest::addColumn<int>("maxLine");
        QTest::addColumn<int>("maxGrowth");
        QTest::addColumn<int>("growthCharacters");
        // The reference's longest line has 10 characters: with no characters of leeway 13 fit 30 %
        // more, 14 do not.
        QTest::newRow("30 % longer") << u"Щ"_s.repeated(13) << u"0123456789\r\nab"_s << u"-"_s << 0 << 30 << 0;
        // Lines count from 1 and their breaks are not part of the length: the second line has 14
        // characters.
        QTest::newRow("too long") << u"ok\r\n"_s + u"Щ"_s.repeated(14) << u"0123456789"_s
                                  << u"line 2; count 14; limit 13; reference 10"_s << 0 << 30 << 0;
        // Thirteen pairs are 26 code units; counted as units they would be past the limit of 13.
        QTest::newRow("pairs count once") << u"😀"_s.repeated(13) << u"0123456789"_s << u"-"_s << 0 << 30 << 0;
        // A reference without characters would allow no growth by percent, so it sets no limit at
        // all.
        QTest::newRow("empty reference tells nothing") << u"long line"_s << QString(u""_s) << u"-"_s << 0 << 30 << 0;
        QTest::newRow("absolute limit without a reference")
            << u"abcdef"_s << kNone << u"line 1; count 6; limit 5"_s << 5 << 30 << 0;
        // The reference would allow 10 characters (8 and 30 % more, cut down), the absolute limit
        // 5. The smaller one wins, and the finding leaves out the reference, which did not decide.
        QTest::newRow("the stricter limit") << u"abcdef"_s << u"abcdefgh"_s << u"line 1; count 6; limit 5"_s << 5 << 30
                                            << 0;
        QTest::newRow("no limit at all") << u"abcdef"_s << kNone << u"-"_s << 0 << 30 << 0;
        QTest::newRow("no growth")
            << u"Щ"_s.repeated(11) << u"0123456789"_s << u"line 1; count 11; limit 10; reference 10"_s << 0 << 0 << 0;
        // Negative thresholds count as 0, so the limit never falls below the reference's own 10
        // characters.
        QTest::newRow("negative growth is none")
            << u"Щ"_s.repeated(11) << u"0123456789"_s << u"line 1; count 11; limit 10; reference 10"_s << 0 << -5 << -5;
        // The percent times 10 characters does not fit in 32 bits. If the product wrapped around,
        // the limit could turn small or negative and the 1000 characters would be flagged.
        QTest::newRow("the largest growth") << u"Щ"_s.repeated(1000) << u"0123456789"_s << u"-"_s << 0
                                            << std::numeric_limits<int>::max() << 0;
        // The same for the sum: 10 characters plus the largest int must not overflow.
        QTest::newRow("the largest growth in characters") << u"Щ"_s.repeated(1000) << u"0123456789"_s << u"-"_s << 0
                                                          << 0 << std::numeric_limits<int>::max();
        // A huge absolute limit does not lift the limit from the reference, which stays at 13.
        QTest::newRow("the largest line") << u"Щ"_s.repeated(14) << u"0123456789"_s
                                          << u"line 1; count 14; limit 13; reference 10"_s
                                          << std::numeric_limits<int>::max() << 30 << 0;

        // Both thresholds, as by default: a line is too long only past both.
        QTest::newRow("ordinary expansion of a sentence")
            << u"Задание провалено. Попробуйте снова."_s << u"Mission failed. Try again."_s << u"-"_s << 0 << 40 << 10;
        // The 13 characters are past 40 % more than 9, which is 12, but within 10 more, which is
        // 19. The character threshold is what keeps short labels from being flagged.
        QTest::newRow("ordinary expansion of a label") << u"Сохранение..."_s << u"Saving..."_s << u"-"_s << 0 << 40 << 10;
        // 30 characters: 40 % more is 42, more than 10 more.
        const QString thirty = u"Щ"_s.repeated(30);
        QTest::newRow("at the share") << u"Щ"_s.repeated(42) << thirty << u"-"_s << 0 << 40 << 10;
        QTest::newRow("past the share")
            << u"Щ"_s.repeated(43) << thirty << u"line 1; count 43; limit 42; reference 30"_s << 0 << 40 << 10;
        // 10 characters: 10 more is 20, more than 40 % more.
        QTest::newRow("at the characters") << u"Щ"_s.repeated(20) << u"0123456789"_s << u"-"_s << 0 << 40 << 10;
        QTest::newRow("past the characters")
            << u"Щ"_s.repeated(21) << u"0123456789"_s << u"line 1; count 21; limit 20; reference 10"_s << 0 << 40 << 10;
        // The reference would allow 20 characters, the larger of 14 and 20, but the absolute limit
        // of 15 comes first and is the one named.
        QTest::newRow("the absolute limit is stricter")
            << u"Щ"_s.repeated(16) << u"0123456789"_s << u"line 1; count 16; limit 15"_s << 15 << 40 << 10;
        // The longest line sets the measure: 10 characters allow 20. Taken from "ok" the limit
        // would be 12, and the text's first line would be flagged.
        QTest::newRow("the reference's longest line, not its first")
            << u"Щ"_s.repeated(20) + u"\r\nда"_s << u"ok\r\n0123456789"_s << u"-"_s << 0 << 40 << 10;
    }
    void lineLength()
    {
        QFETCH(int, maxLine);
        QFETCH(int, maxGrowth);
        QFETCH(int, growthCharacters);
        // VerifyCheckRow replaces only the set of enabled checks in the context, so the limits set
        // here reach the check.
        CheckContext context;
        context.settings.maxLine = maxLine;
        context.settings.maxGrowthPercent = maxGrowth;
        context.settings.maxGrowthCharacters = growthCharacters;
        VerifyCheckRow(CheckId::LineLength, context);
    }

    void whitespace_data()
    {
        CheckRowColumns();
        QTest::newRow("same") << u" Да!\r\n"_s << u" Yes!\r\n"_s << u"-"_s;
        QTest::newRow("trailing space") << u"Да "_s << u"Yes"_s << u"found ,\u0020; expected ,"_s;
        QTest::newRow("leading tab for a space") << u"\tДа"_s << u" Yes"_s << u"found \t,; expected \u0020,"_s;
        QTest::newRow("no-break space") << u"Да\u00A0"_s << u"Yes"_s << u"found ,\u00A0; expected ,"_s;
        // Line breaks count as blanks at the edges: the reference's closing CR LF is missing from
        // the text.
        QTest::newRow("break dropped") << u"Да"_s << u"Yes\r\n"_s << u"found ,; expected ,\r\n"_s;
        QTest::newRow("spaces inside do not count") << u"Да,  да"_s << u"Yes"_s << u"-"_s;
    }
    void whitespace() { VerifyCheckRow(CheckId::Whitespace); }

    void doubleSpace_data()
    {
        CheckRowColumns();
        // The finding gives the line, counted from 1, not the place within it.
        QTest::newRow("alone") << u"а\r\nб  в"_s << kNone << u"line 2"_s;
        QTest::newRow("reference has none") << u"а  б"_s << u"a b"_s << u"line 1"_s;
        // Double spaces in the reference excuse those in the text, as they may be meant.
        QTest::newRow("reference has them too") << u"а  б"_s << u"a  b"_s << u"-"_s;
        QTest::newRow("spaces apart") << u" а б "_s << kNone << u"-"_s;
    }
    void doubleSpace() { VerifyCheckRow(CheckId::DoubleSpace); }

    void numbers_data()
    {
        CheckRowColumns();
        // The order is free, since a translation may turn a sentence around; how often each number
        // occurs is not, as two rows further down show.
        QTest::newRow("same in another order") << u"4 из 3"_s << u"3 of 4"_s << u"-"_s;
        QTest::newRow("changed") << u"Уровень 3"_s << u"Level 4"_s << u"found 3; expected 4"_s;
        QTest::newRow("one missing of two equal") << u"5"_s << u"5 or 5"_s << u"expected 5"_s;
        // Spaces, commas and points are not compared between digits, because languages group and
        // mark decimals differently.
        QTest::newRow("separators do not matter") << u"1 000,5"_s << u"1,000.5"_s << u"-"_s;
        // The 1 belongs to the placeholder. Counting it here too would report one lost code under
        // two checks.
        QTest::newRow("digits in codes are codes") << u"%1 раз"_s << u"%1 times"_s << u"-"_s;
        // The 7 at the start is matched, and the 2 that ends the text must still be read, though
        // no character follows it.
        QTest::newRow("at the edges") << u"7 дней 2"_s << u"7 days"_s << u"found 2"_s;
    }
    void numbers() { VerifyCheckRow(CheckId::Numbers); }

    void endPunctuation_data()
    {
        CheckRowColumns();
        QTest::newRow("same") << u"Да."_s << u"Yes."_s << u"-"_s;
        // The list holds one empty string for "no mark", which prints as nothing after "found".
        QTest::newRow("lost") << u"Да"_s << u"Yes."_s << u"found ; expected ."_s;
        QTest::newRow("changed") << u"Да."_s << u"Yes!"_s << u"found .; expected !"_s;
        // Marks are compared by kind: three dots equal the ellipsis character, and "?!" in the
        // next row equals a question mark.
        QTest::newRow("three dots are an ellipsis") << u"Ну..."_s << u"Well…"_s << u"-"_s;
        QTest::newRow("?! is a question") << u"Что?!"_s << u"What?"_s << u"-"_s;
        // Closing quotes and blanks after the mark are passed over, in either language's style, so
        // the exclamation mark is found on both sides.
        QTest::newRow("past quotes and a break") << u"«Да!»\r\n"_s << u"\"Yes!\""_s << u"-"_s;
        QTest::newRow("colon for semicolon") << u"Список:"_s << u"List;"_s << u"found :; expected ;"_s;
    }
    void endPunctuation() { VerifyCheckRow(CheckId::EndPunctuation); }

    void codes_data()
    {
        CheckRowColumns();
        QTest::newRow("same in another order") << u"%s получил %d"_s << u"%d for %s"_s << u"-"_s;
        QTest::newRow("at both edges") << u"{name}, привет <br>"_s << u"{name}, hi <br>"_s << u"-"_s;
        QTest::newRow("lost at the start") << u"привет"_s << u"{name}"_s << u"expected {name}"_s;
        // The closing tag is listed before the opening one: the items are sorted, not kept in the
        // order of the text.
        QTest::newRow("changed tag") << u"<b>Да</b>"_s << u"<i>Yes</i>"_s << u"found </b>,<b>; expected </i>,<i>"_s;
        QTest::newRow("Qt and positional") << u"%1 и %2$s"_s << u"%1 and %2$s"_s << u"-"_s;
        // The C++ literal holds a backslash and an n, two characters that form a code, and not a
        // real line break.
        QTest::newRow("square and escape") << u"[PLAYER]\\n"_s << u"[PLAYER]"_s << u"found \\n"_s;
        QTest::newRow("escaped percent") << u"100%% готово"_s << u"100% done"_s << u"found %%"_s;
        // A percent sign before a space and a lone less-than sign are plain text, so neither side
        // has a code here.
        QTest::newRow("plain percent and comparisons") << u"50% скидка, a < b"_s << u"50% off, a < b"_s << u"-"_s;
        // A percent sign as the last character is not a code, and the search for one must not read
        // past the end of the text.
        QTest::newRow("code at the very end") << u"Цена: %"_s << u"Price: %d"_s << u"expected %d"_s;
    }
    void codes() { VerifyCheckRow(CheckId::Codes); }

    void brackets_data()
    {
        CheckRowColumns();
        // Pairs may nest, and “ closes „ here, though it opens a quotation in English.
        QTest::newRow("paired") << u"(а [б] {в}) «г „д“»"_s << kNone << u"-"_s;
        QTest::newRow("unclosed") << u"(а"_s << kNone << u"found (; expected )"_s;
        QTest::newRow("closes nothing") << u"а)"_s << kNone << u"found )"_s;
        // The closing » reaches past the open parenthesis to its own partner, so the parenthesis
        // counts as unclosed. The finding names that one alone, not also the ) left at the end.
        QTest::newRow("crossed") << u"«а (б» в)"_s << kNone << u"found (; expected )"_s;
        // Without a „ before it, “ is neither an opening nor a closing mark here, so English
        // quotations raise nothing.
        QTest::newRow("English quotes left alone") << u"“Hello”"_s << kNone << u"-"_s;
        // A list number such as "1)" closes nothing, but the reference does the same and that
        // excuses it. In the next row the reference pairs up and excuses nothing.
        QTest::newRow("as unpaired as the reference") << u"1) да"_s << u"1) yes"_s << u"-"_s;
        QTest::newRow("reference pairs up") << u"(да"_s << u"(yes)"_s << u"found (; expected )"_s;
    }
    void brackets() { VerifyCheckRow(CheckId::Brackets); }

    void unchanged_data()
    {
        CheckRowColumns();
        QTest::addColumn<bool>("fileDiffers");
        QTest::newRow("untranslated") << u"Yes"_s << u"Yes"_s << u""_s << true;
        QTest::newRow("translated") << u"Да"_s << u"Yes"_s << u"-"_s << true;
        // With files that do not differ at all, each record would equal its reference, and
        // flagging every one would tell nothing.
        QTest::newRow("the files are the same") << u"Yes"_s << u"Yes"_s << u"-"_s << false;
        // Codes, digits and signs read the same in each language: without a word in the text,
        // being equal is no fault.
        QTest::newRow("nothing to translate") << u"%d: 42"_s << u"%d: 42"_s << u"-"_s << true;
    }
    void unchanged()
    {
        QFETCH(bool, fileDiffers);
        CheckContext context;
        context.fileDiffers = fileDiffers;
        VerifyCheckRow(CheckId::Unchanged, context);
    }

    // others: the other records' "source=translation"; counted: the record's own text when the
    // census was taken, a null string where it was no translation then.
    void inconsistent_data()
    {
        CheckRowColumns();
        QTest::addColumn<QStringList>("others");
        QTest::addColumn<QString>("counted");
        QTest::newRow("translated otherwise") << u"Да"_s << u"Yes"_s << u"count 1"_s << QStringList{u"Yes=Ага"_s}
                                              << u"Да"_s;
        QTest::newRow("translated alike") << u"Да"_s << u"Yes"_s << u"-"_s << QStringList{u"Yes=Да"_s} << u"Да"_s;
        // Different translations are counted, not records: the two "Угу" are one way and "Ага"
        // another, while "Да" is the text's own.
        QTest::newRow("two other ways, one of them twice")
            << u"Да"_s << u"Yes"_s << u"count 2"_s << QStringList{u"Yes=Ага"_s, u"Yes=Угу"_s, u"Yes=Угу"_s, u"Yes=Да"_s}
            << u"Да"_s;
        // Sources have to be equal to the letter; "yes" and "Yes" are different source texts.
        QTest::newRow("the translation of another source") << u"Да"_s << u"Yes"_s << u"-"_s
                                                           << QStringList{u"Sure=Ага"_s, u"yes=Ага"_s} << u"Да"_s;
        QTest::newRow("the only translation") << u"Да"_s << u"Yes"_s << u"-"_s << QStringList() << u"Да"_s;
        // A text equal to its source, or an empty one, is no translation yet and is not compared
        // with the others.
        QTest::newRow("untranslated: as the source") << u"Yes"_s << u"Yes"_s << u"-"_s << QStringList{u"Yes=Ага"_s}
                                                     << QString();
        QTest::newRow("untranslated: empty") << u""_s << u"Yes"_s << u"-"_s << QStringList{u"Yes=Ага"_s} << QString();
        QTest::newRow("no source text") << u"Да"_s << u""_s << u"-"_s << QStringList() << QString();
        QTest::newRow("no reference") << u"Да"_s << kNone << u"-"_s << QStringList{u"Yes=Ага"_s} << QString();
        // After an edit: what the record itself held when counted is no other translation.
        QTest::newRow("edited to the others' translation")
            << u"Ага"_s << u"Yes"_s << u"-"_s << QStringList{u"Yes=Ага"_s} << u"Да"_s;
        // The census holds Да from this record, Ага and Угу. The record's own Да drops out, Ага is
        // what the text says now, and Угу is left: count 1.
        QTest::newRow("edited to one of the others' translations")
            << u"Ага"_s << u"Yes"_s << u"count 1"_s << QStringList{u"Yes=Ага"_s, u"Yes=Угу"_s} << u"Да"_s;
        // Removing the record's own Да does not remove the other record's. Да and Ага both differ
        // from the new text, so the count is 2.
        QTest::newRow("edited away from a translation it shared")
            << u"Ладно"_s << u"Yes"_s << u"count 2"_s << QStringList{u"Yes=Да"_s, u"Yes=Ага"_s, u"Yes=Ага"_s}
            << u"Да"_s;
        QTest::newRow("edited, the only translation its own") << u"Ладно"_s << u"Yes"_s << u"-"_s << QStringList()
                                                              << u"Да"_s;
        // The record was not in the census, so nothing is taken off before the others are counted.
        QTest::newRow("translated since") << u"Да"_s << u"Yes"_s << u"count 1"_s << QStringList{u"Yes=Ага"_s}
                                          << QString();
        QTest::newRow("untranslated since") << u"Yes"_s << u"Yes"_s << u"-"_s
                                            << QStringList{u"Yes=Ага"_s, u"Yes=Угу"_s} << u"Да"_s;
    }
    void inconsistent()
    {
        QFETCH(QStringList, others);
        QFETCH(QString, reference);
        QFETCH(QString, counted);
        // Each record's texts live as long as the census; the addresses stand for the records.
        std::vector<std::pair<std::u16string, std::u16string>> records;
        // Split at the first equals sign: the front is the source, everything after it the
        // translation, further signs included.
        for (const QString& other : others)
            records.emplace_back(U16(other.section(u'=', 0, 0)), U16(other.section(u'=', 1)));
        const std::u16string ownSource = U16(reference);
        const std::u16string ownCounted = U16(counted);
        TranslationCensus census;
        // A null string stands for a record that was not translated at the time; adding it as an
        // empty text would put a translation into the census that never was one.
        if (!counted.isNull())
            census.Add(&ownCounted, ownSource, ownCounted);
        for (const auto& [source, translation] : records)
            census.Add(&translation, source, translation);
        CheckContext context;
        context.translations = &census;
        // The key goes along even when nothing was added under it, which is how the check learns
        // that this record had no translation before.
        VerifyCheckRow(CheckId::Inconsistent, context, &ownCounted);
    }

    // The reference's terms against the text, in the languages' word forms.
    void glossary_data()
    {
        CheckRowColumns();
        // Neither word is in the glossary's own form: "карты" leads to "карта" and "maps" to "map"
        // by their stems.
        QTest::newRow("translated, another form") << u"Take the maps."_s << u"Возьми карты."_s << u"-"_s;
        // "pilots" answers for "пилотам", so only the other term is reported, in the form the
        // reference uses and with each translation that would do.
        QTest::newRow("not translated") << u"Take the plan to the pilots."_s << u"Отдай карту пилотам."_s
                                        << u"found карту; expected map|chart"_s;
        QTest::newRow("two terms") << u"Take it."_s << u"Отдай карту пилоту."_s
                                   << u"found карту,пилоту; expected map|chart,pilot"_s;
        // A text equal to the reference is not translated at all; naming its terms one by one
        // would add nothing.
        QTest::newRow("untranslated") << u"Отдай карту."_s << u"Отдай карту."_s << u"-"_s;
        QTest::newRow("empty") << u""_s << u"Отдай карту."_s << u"-"_s;
        QTest::newRow("no reference") << u"Take it."_s << kNone << u"-"_s;
    }
    void glossary()
    {
        auto glossary = std::make_shared<Glossary>();
        glossary->entries = {{u"карта", {u"map", u"chart"}, {}}, {u"пилот", {u"pilot"}, {}}};
        // The first stems belong to the terms' language, the second to the translations' language.
        // Swapped, neither side would find its word forms.
        const GlossaryCheck terms(glossary, std::make_shared<WordStems>(LoadDictionary("ru", DictionaryFolders())),
                                  std::make_shared<WordStems>(LoadDictionary("en", DictionaryFolders())));
        // The glossary lists "карта", so finding "карты" needs the Russian dictionary. Where it is
        // not installed the rows are skipped, since failing would blame the check.
        if (!terms.Finder().Find(u"карты").size())
            QSKIP("the Russian Hunspell dictionary is not installed");
        CheckContext context;
        context.glossary = &terms;
        VerifyCheckRow(CheckId::Glossary, context);
        // Without a glossary the check is skipped.
        QVERIFY(!CheckText(u"Take it.", std::u16string_view(u"Отдай карту."), CheckContext()).Has(CheckId::Glossary));
    }

    // The translation's words against its language's dictionary and the personal list.
    void spelling_data()
    {
        CheckRowColumns();
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("personal");
        const QStringList none;
        QTest::newRow("known words, capitalised") << u"Привет, капитан! Вперёд."_s << kNone << u"-"_s << u"ru"_s << none;
        // The word comes twice with different capitals, and both spellings are listed.
        QTest::newRow("unknown word, once though twice")
            << u"Капитн, где капитн?"_s << kNone << u"found Капитн,капитн"_s << u"ru"_s << none;
        QTest::newRow("unknown words in order") << u"Здраствуй, пелот"_s << kNone << u"found Здраствуй,пелот"_s
                                                << u"ru"_s << none;
        // A word that stands in the reference in the same form is taken for a name and let pass,
        // even if no dictionary knows it.
        QTest::newRow("a name the reference holds")
            << u"Прибыл Зорхаг."_s << u"Зорхаг прибыл"_s << u"-"_s << u"ru"_s << none;
        // The excused name in the middle must not end the search: the unknown words on both sides
        // of it are found.
        QTest::newRow("words after a name of the reference")
            << u"Пелот Зорхаг прибыл, и капитн тоже"_s << u"Зорхаг arrived, and the captain too"_s
            << u"found Пелот,капитн"_s << u"ru"_s << none;
        QTest::newRow("a name without reference") << u"Прибыл Зорхаг."_s << kNone << u"found Зорхаг"_s << u"ru"_s << none;
        QTest::newRow("inside codes") << u"Привет, {plaer}! <colr=red>Да</colr> [ptr]"_s << kNone << u"-"_s << u"ru"_s
                                      << none;
        QTest::newRow("words with digits") << u"Уровень 5ый, модуль x86, 3Д"_s << kNone << u"-"_s << u"ru"_s << none;
        QTest::newRow("Latin letters beside a Russian dictionary")
            << u"Открыть Orbiteya"_s << kNone << u"-"_s << u"ru"_s << none;
        // The second letter is a Latin d. A word that mixes alphabets is left out of this check.
        QTest::newRow("Latin letter inside a Russian word") << u"Сдeлать"_s << kNone << u"-"_s << u"ru"_s << none;
        QTest::newRow("the personal list") << u"Прибыл Зорхаг."_s << kNone << u"-"_s << u"ru"_s
                                           << QStringList{u"Зорхаг"_s};
        // The personal list excuses whole words only; the beginning of a word does not cover the
        // longer one.
        QTest::newRow("the personal list, another word") << u"Прибыл Зорхаг."_s << kNone << u"found Зорхаг"_s
                                                         << u"ru"_s << QStringList{u"Зорх"_s};
        // CR LF parts words as a space does: read as one, the two known words would turn into an
        // unknown one.
        QTest::newRow("across a line break") << u"Миссия\r\nпровалена, пелот"_s << kNone << u"found пелот"_s << u"ru"_s
                                             << none;
        QTest::newRow("English") << u"Mission faild. Don't give up!"_s << kNone << u"found faild"_s << u"en"_s << none;
        QTest::newRow("English name from the reference")
            << u"Captain Zorhag has arrived."_s << u"Капитан Zorhag прибыл."_s << u"-"_s << u"en"_s << none;
        // Equal to the reference means not translated yet, so the spelling is not judged.
        QTest::newRow("untranslated") << u"Капитн"_s << u"Капитн"_s << u"-"_s << u"ru"_s << none;
    }
    void spelling()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, personal);
        std::unique_ptr<SpellDictionary> dictionary = LoadDictionary(language.toStdString(), DictionaryFolders());
        if (!dictionary)
            QSKIP("the Hunspell dictionary of the row's language is not installed");
        std::vector<std::u16string> words;
        for (const QString& word : personal)
            words.push_back(U16(word));
        // SpellingCheck takes over the dictionary, and the local pointer is empty from here on.
        // The check stays in this function, because the context only points to it.
        const SpellingCheck spelling(std::move(dictionary), words);
        CheckContext context;
        context.spelling = &spelling;
        VerifyCheckRow(CheckId::Spelling, context);
    }

    // Every character of a text against the characters file of the game's fonts.
    void characters_data()
    {
        CheckRowColumns();
        QTest::newRow("all held") << u"Привет, мир!"_s << kNone << u"-"_s;
        // Each character is listed once, in the order it first occurs.
        QTest::newRow("outside, each once") << u"Мир™ и мир™©"_s << kNone << u"found ™,©"_s;
        QTest::newRow("CR LF and lone breaks") << u"мир\r\nмир\nмир\r"_s << kNone << u"-"_s;
        QTest::newRow("Latin letters the file lacks") << u"мир OK"_s << kNone << u"found O,K"_s;
        QTest::newRow("a surrogate pair") << u"мир 😀"_s << kNone << u"found 😀"_s;
        // The set holds whole code points, so a character of two code units can be allowed like
        // any other.
        QTest::newRow("a character of the file beyond the BMP") << u"мир 𝄞"_s << kNone << u"-"_s;
        // Being the same as the reference is no excuse here: a character the fonts lack cannot be
        // shown either way. The double l is listed once.
        QTest::newRow("the reference's own characters too") << u"Hello"_s << u"Hello"_s << u"found H,e,l,o"_s;
    }
    void characters()
    {
        // The set has to hold what the passing rows use: the small letters, the capitals М and П,
        // the space and the marks. The CR LF in between only parts lines.
        const std::optional<CharacterSet> held = CharacterSet::FromText(u"абвгдежзийклмнопрстуфхцчшщъыьэюя\r\nМП ,.!𝄞");
        QVERIFY(held);
        CheckContext context;
        context.fontCharacters = &*held;
        VerifyCheckRow(CheckId::Characters, context);
        // Without a characters file the check is skipped.
        QVERIFY(!CheckText(u"™", std::nullopt, CheckContext()).Has(CheckId::Characters));
    }

    // The file's bytes, and which characters they allow: "-" where it is refused, with why.
    void characterFile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("held");
        QTest::addColumn<QString>("outside");
        // -1 stands for a file that is accepted, since the error's own values are compared as int.
        QTest::addColumn<int>("error");
        QTest::newRow("UTF-8 lines") << u"АБВ\r\nгде\n!"_s.toUtf8() << u"АБВгде!"_s << u"Ж\r\n?"_s << -1;
        // The literal is split on purpose: without the gap, a and b would be read as more digits
        // of the last hex escape. The mark itself must not become an allowed character.
        QTest::newRow("a byte order mark") << QByteArray("\xEF\xBB\xBF" "ab") << u"ab"_s << u"\uFEFF"_s << -1;
        QTest::newRow("a space is a character") << QByteArray(" \n") << u" "_s << u"\t"_s << -1;
        // The byte C0 cannot occur in UTF-8, so the whole file is refused instead of keeping
        // whatever could be read.
        QTest::newRow("not UTF-8") << QByteArray("\xC0\xE1\xE2") << QString() << QString()
                                   << int(CharacterSet::Error::NotUtf8);
        QTest::newRow("empty") << QByteArray() << QString() << QString() << int(CharacterSet::Error::NoCharacters);
        // Line breaks only part lines. A file of nothing else holds no characters and is refused
        // like an empty one.
        QTest::newRow("line breaks alone") << QByteArray("\r\n\n") << QString() << QString()
                                           << int(CharacterSet::Error::NoCharacters);
    }
    void characterFile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, held);
        QFETCH(QString, outside);
        QFETCH(int, error);
        QTemporaryDir folder;
        QFile file(folder.filePath(u"font.txt"_s));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        // Closing writes out what QFile still buffers; read before that, the file could look
        // shorter or empty.
        file.close();
        const CharacterSet::Read read = CharacterSet::FromFile(file.fileName());
        QCOMPARE(read.set.has_value(), error < 0);
        // A refused file has no set, so the loops below must not be reached.
        if (!read.set) {
            QCOMPARE(int(read.error), error);
            return;
        }
        // The loops go by code unit, so the characters in these rows have to lie within the BMP; a
        // surrogate pair would be asked for in halves.
        for (const QChar c : held)
            QVERIFY2(read.set->Holds(c.unicode()), qPrintable(c));
        for (const QChar c : outside)
            QVERIFY2(!read.set->Holds(c.unicode()), qPrintable(c));
    }

    void missingCharacterFile()
    {
        const CharacterSet::Read read = CharacterSet::FromFile(u"/nonexistent/font.txt"_s);
        QVERIFY(!read.set);
        QCOMPARE(read.error, CharacterSet::Error::Unreadable);
        // The reason is checked only for being there, as its wording comes from the system.
        QVERIFY(!read.reason.isEmpty());
    }

    // Without a reference the checks that need one say nothing, and the defaults leave out
    // unchanged alone.
    void checksNeedingAReferenceAreSkipped()
    {
        CheckContext context;
        // Each check is on, even those off by default, so an empty result shows that they skip
        // themselves when the reference, the dictionary, the glossary or a census is absent.
        context.settings.enabled = CheckSet::All();
        const CheckSet failed = CheckText(u"", std::nullopt, context);
        QVERIFY(failed.Empty());
        // The text breaks three rules that need no reference: a lone LF, two spaces in a row and
        // an open bracket. The set keeps one bit for each check, at the place of its id.
        QCOMPARE(CheckText(u"a\nb  (", std::nullopt, context).Bits(),
                 CheckSet::FromBits((1u << unsigned(CheckId::LineBreak)) | (1u << unsigned(CheckId::DoubleSpace))
                                    | (1u << unsigned(CheckId::Brackets))).Bits());
        // Unchanged and spelling are off by default, everything else is on. A check added later
        // counts as on here until it is taken out as well.
        CheckSet defaults = CheckSet::All();
        defaults.Set(CheckId::Unchanged, false);
        defaults.Set(CheckId::Spelling, false);
        QCOMPARE(CheckSet::Defaults(), defaults);
    }
};

QTEST_GUILESS_MAIN(TestTextChecks)
#include "tst_textchecks.moc"
