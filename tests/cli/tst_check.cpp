// lexorium-cli check on a small file and its reference: the listing in both formats, the counts
// on stderr, the choice of checks and the ranges of its limits, the exit codes, and the sample
// file's one finding.
#include "TemporaryFolderTest.h"
#include "CliRun.h"
#include "DatBytes.h"

namespace {

// Runs the command line tool through Cli() and compares its standard output, error output and exit
// code with literal expected values. init() writes an edited file and its reference afresh before
// each test function and each data row, and the tests reach them through two path members. Qt Test
// calls a _data function before init(), so rows cannot hold those paths: they carry placeholders
// such as REF, FILE or EMPTY, which the test body swaps for real paths before the run. Some tests
// overwrite both files with records of their own.
const QString kSample = QStringLiteral(LEXORIUM_SAMPLE);

// root { Dialogs { Greeting, Level, Name }, Menu { Ok }, Extra }: each text breaks something the
// reference's text keeps, and Extra is not in the reference.
QByteArray Edited()
{
    // The calls follow the tree depth first: a branch is followed at once by its own block, and
    // then the parent's next entry comes. The second argument of Block has to match the entries at
    // that level, here 3 for Dialogs, Menu and Extra, so adding a record means raising that number
    // too.
    return DatBytes()
        .Block(1, 3)
        .Branch(u"Dialogs")
        .Block(1, 3)
        .Leaf(u"Greeting", u"Привет,\nкапитан!")
        .Leaf(u"Level", u"Уровень 3 из {max}")
        .Leaf(u"Name", u"Имя:  %s")
        .Branch(u"Menu")
        .Block(0, 1)
        .Short(0, u"Ok", u"")
        .Leaf(u"Extra", u"(ǅ")
        .bytes;
}

QByteArray Reference()
{
    // The root block holds 2 entries here, not 3, as Extra is left out. Level differs in two ways,
    // the digit 4 and the closing full stop, so that one record yields two findings.
    return DatBytes()
        .Block(1, 2)
        .Branch(u"Dialogs")
        .Block(1, 3)
        .Leaf(u"Greeting", u"Привет,\r\nкапитан!")
        .Leaf(u"Level", u"Уровень 4 из {max}.")
        .Leaf(u"Name", u"Имя: %s")
        .Branch(u"Menu")
        .Block(0, 1)
        .Short(0, u"Ok", u"Да")
        .bytes;
}

// Path, check and message of each finding, in view order and the order of the checks, and the
// record's text as the text listing shows it under the finding.
const QStringList kFindings[] = {
    {u"Dialogs / Greeting"_qs, u"line-break"_qs, u"lone LF; the game's line breaks are CR LF"_qs,
     u"Привет,\\nкапитан!"_qs},
    {u"Dialogs / Level"_qs, u"numbers"_qs, u"3, the reference has 4"_qs, u"Уровень 3 из {max}"_qs},
    {u"Dialogs / Level"_qs, u"end-punctuation"_qs, u"ends with no mark, the reference with \".\""_qs,
     u"Уровень 3 из {max}"_qs},
    {u"Dialogs / Name"_qs, u"double-space"_qs, u"two spaces in a row on line 1"_qs, u"Имя:  %s"_qs},
    {u"Menu / Ok"_qs, u"empty"_qs, u"the reference has a text"_qs, QString()},
    // Latin has letters in the reference: ǅ is not new, the bracket is.
    {u"Extra"_qs, u"new-character"_qs, u"the game's font may lack \"(\" U+0028"_qs, u"(ǅ"_qs},
    {u"Extra"_qs, u"brackets"_qs, u"\"(\" is not closed by \")\""_qs, u"(ǅ"_qs},
};

// Seven findings fall on five records, as Level and Extra have two each: 7 - 2 = 5. The lines
// stand in the order of the checks, not in the view order of kFindings, so a new finding there
// needs its count put in the right place here and perhaps a new total.
const QString kCounts = u"line-break: 1\nnew-character: 1\nempty: 1\ndouble-space: 1\nnumbers: 1\n"
                        "end-punctuation: 1\nbrackets: 1\n5 records flagged\n"_qs;

QString Json(const QString& text)
{
    QString json = text;
    // Backslashes are doubled before quotes are escaped. The other way round, the backslash put
    // before a quote would itself be doubled, and the quote would end the JSON string. Control
    // characters are not handled, which is enough for the paths, checks and messages of kFindings,
    // as they hold none.
    return u'"' + json.replace(u'\\', u"\\\\"_qs).replace(u'"', u"\\\""_qs) + u'"';
}

} // namespace

class TestCheck : public TemporaryFolderTest {
    Q_OBJECT

private slots:
    void init()
    {
        // This init() hides the base's slot of the same name, so the base has to be called by
        // hand, and first, because the next lines use Folder().
        TemporaryFolderTest::init();
        fFile = Folder().filePath(u"edited.dat"_qs);
        fReference = Folder().filePath(u"ref.dat"_qs);
        // A failed check inside init() makes Qt Test fail the test and skip its body, so no test
        // runs on files that were not written.
        QVERIFY(WriteFile(fFile, Edited()));
        QVERIFY(WriteFile(fReference, Reference()));
    }

    void listsFindingsAsText()
    {
        const Run run = Cli({u"check"_qs, fFile, u"--reference"_qs, fReference});
        QString expected;
        // The first three fields are joined into one line, and the fourth goes below it, indented
        // by four spaces. For Menu / Ok the text is empty, so the expected second line is just the
        // four spaces.
        for (const QStringList& finding : kFindings)
            expected += finding.mid(0, 3).join(u": "_qs) + u"\n    "_qs + finding[3] + u'\n';
        QCOMPARE(run.out, expected);
        QCOMPARE(run.err, kCounts);
        // Findings alone do not change the exit code; that takes --exit-code, which exitCodes()
        // covers.
        QCOMPARE(run.exitCode, 0);
    }

    void listsFindingsAsJson()
    {
        const Run run = Cli({u"check"_qs, fFile, u"--reference"_qs, fReference, u"--format"_qs, u"json"_qs});
        // The objects are collected first and joined with a comma and line break, so that no comma
        // follows the last one. The record's text, the fourth field, is not part of the JSON. The
        // three values go into one arg() call, which fills the places in a single pass, so a %
        // inside one value is not taken for a place.
        QStringList objects;
        for (const QStringList& finding : kFindings)
            objects << u"  {\"path\": %1, \"check\": %2, \"message\": %3}"_qs.arg(Json(finding[0]), Json(finding[1]),
                                                                                 Json(finding[2]));
        QCOMPARE(run.out, u"[\n"_qs + objects.join(u",\n"_qs) + u"\n]\n"_qs);
        QCOMPARE(run.err, kCounts);
        // The codes check finds nothing in the edited file. An empty list is printed as [] on one
        // line, not as the two brackets on separate lines that the form above would give.
        QCOMPARE(Cli({u"check"_qs, fFile, u"--only"_qs, u"codes"_qs, u"--format"_qs, u"json"_qs}).out, u"[]\n"_qs);
    }

    // Without a reference only the checks of a text alone run: a sign no other record holds is new.
    void choosesChecks_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("output");
        // Ok is empty and Level lacks its full stop, yet neither is listed, as there is no text to
        // compare them with. Letters are left out of the new characters too: the s of %s is in one
        // record only, but other records have Latin letters.
        QTest::newRow("no reference") << QStringList{}
                                      << u"Dialogs / Greeting: line-break: lone LF; the game's line breaks are CR LF\n"
                                         "    Привет,\\nкапитан!\n"
                                         "Dialogs / Greeting: new-character: the game's font may lack \",\" U+002C, "
                                         "\"!\" U+0021\n    Привет,\\nкапитан!\n"
                                         "Dialogs / Level: new-character: the game's font may lack \"3\" U+0033, "
                                         "\"{\" U+007B, \"}\" U+007D\n    Уровень 3 из {max}\n"
                                         "Dialogs / Name: new-character: the game's font may lack \":\" U+003A, "
                                         "\"%\" U+0025\n    Имя:  %s\n"
                                         "Dialogs / Name: double-space: two spaces in a row on line 1\n    Имя:  %s\n"
                                         "Extra: new-character: the game's font may lack \"(\" U+0028\n    (ǅ\n"
                                         "Extra: brackets: \"(\" is not closed by \")\"\n    (ǅ\n"_qs;
        // The output keeps the view order, Menu before Extra, whatever the checks. The finding on
        // an empty text still gets its indented line, so four spaces and a line break are
        // expected.
        QTest::newRow("only two") << QStringList{u"--reference"_qs, u"REF"_qs, u"--only"_qs, u"empty,brackets"_qs}
                                  << u"Menu / Ok: empty: the reference has a text\n    \n"
                                     "Extra: brackets: \"(\" is not closed by \")\"\n    (ǅ\n"_qs;
        // Without a reference this file raises findings of four checks; with three of them
        // skipped, double-space is what remains.
        QTest::newRow("skip") << QStringList{u"--skip"_qs, u"line-break,new-character,brackets"_qs}
                              << u"Dialogs / Name: double-space: two spaces in a row on line 1\n    Имя:  %s\n"_qs;
        // Nothing is listed because the two files share no equal text: even Greeting differs, by
        // its line break. The row "untranslated" of russianAndEnglish_data() has a text that this
        // check does flag.
        QTest::newRow("unchanged only when named") << QStringList{u"--reference"_qs, u"REF"_qs, u"--only"_qs, u"unchanged"_qs}
                                                   << QString();
        // "Уровень 3 из {max}" counts 7 + 1 + 1 + 1 + 2 + 1 + 5 = 18 characters. The limit holds
        // for a line, not a text: Greeting has 16 characters with its break, but its lines have 7
        // and 8.
        QTest::newRow("max line") << QStringList{u"--only"_qs, u"line-length"_qs, u"--max-line"_qs, u"15"_qs}
                                  << u"Dialogs / Level: line-length: line 1 has 18 characters, more than 15\n"
                                     "    Уровень 3 из {max}\n"_qs;
        // Name has a line of 8 characters where the reference's has 7.
        QTest::newRow("max growth") << QStringList{u"--reference"_qs, u"REF"_qs, u"--only"_qs, u"line-length"_qs,
                                                   u"--max-growth"_qs, u"0"_qs, u"--max-growth-chars"_qs, u"0"_qs}
                                    << u"Dialogs / Name: line-length: line 1 has 8 characters, more than 7\n"
                                       "    Имя:  %s\n"_qs;
        // Name's line has 8 characters against 7 in the reference, and 7 + 1 = 8 is still allowed.
        // The share is 0 here, so passing one of the two growth limits is not enough for a
        // finding; a line must be past both.
        QTest::newRow("max growth in characters at the edge")
            << QStringList{u"--reference"_qs, u"REF"_qs, u"--only"_qs, u"line-length"_qs, u"--max-growth"_qs, u"0"_qs,
                           u"--max-growth-chars"_qs, u"1"_qs}
            << QString();
        // 15 percent on top of 7 gives 8.05, so a line of 8 passes. With 14 percent it would be
        // 7.98, which makes 15 the smallest whole share that lets this line through.
        QTest::newRow("max growth by share at the edge")
            << QStringList{u"--reference"_qs, u"REF"_qs, u"--only"_qs, u"line-length"_qs, u"--max-growth"_qs, u"15"_qs,
                           u"--max-growth-chars"_qs, u"0"_qs}
            << QString();
    }

    void choosesChecks()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, output);
        // The match is case-sensitive and works on parts of a string, so REF is replaced while the
        // option --reference stays as it is. A lower-case placeholder would damage the options.
        options.replaceInStrings(u"REF"_qs, fReference);
        const Run run = Cli(QStringList{u"check"_qs, fFile} + options);
        QCOMPARE(run.out, output);
        QCOMPARE(run.exitCode, 0);
    }

    void exitCodes_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        // The rows fix four codes: 5 for findings when --exit-code is given, 0 when there are
        // none, 1 for a wrong option value, and 2 for a file that is missing or damaged.
        QTest::newRow("flagged") << QStringList{u"FILE"_qs, u"--exit-code"_qs} << 5;
        QTest::newRow("nothing flagged") << QStringList{u"FILE"_qs, u"--only"_qs, u"codes"_qs, u"--exit-code"_qs} << 0;
        QTest::newRow("unknown check") << QStringList{u"FILE"_qs, u"--skip"_qs, u"speling"_qs} << 1;
        QTest::newRow("bad growth") << QStringList{u"FILE"_qs, u"--max-growth"_qs, u"-5"_qs} << 1;
        QTest::newRow("bad growth in characters") << QStringList{u"FILE"_qs, u"--max-growth-chars"_qs, u"x"_qs} << 1;
        QTest::newRow("bad line") << QStringList{u"FILE"_qs, u"--max-line"_qs, u"0"_qs} << 1;
        QTest::newRow("bad format") << QStringList{u"FILE"_qs, u"--format"_qs, u"xml"_qs} << 1;
        QTest::newRow("missing reference") << QStringList{u"FILE"_qs, u"--reference"_qs, u"/nonexistent.dat"_qs} << 2;
        QTest::newRow("damaged") << QStringList{u"CUT"_qs} << 2;
    }

    void exitCodes()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        const QString cut = Folder().filePath(u"cut.dat"_qs);
        // Dropping the last three bytes makes the data end early, while the counts written in its
        // blocks still promise all the records.
        QVERIFY(WriteFile(cut, Edited().chopped(3)));
        args.replaceInStrings(u"FILE"_qs, fFile).replaceInStrings(u"CUT"_qs, cut);
        const Run run = Cli(QStringList{u"check"_qs} + args);
        QCOMPARE(run.exitCode, exitCode);
        // With code 1 or 2 the standard output must be empty, so that a script reading it does not
        // take part of a listing for a result. For 0 and 5 the condition is true at once, as those
        // runs may list findings.
        QVERIFY2(exitCode < 1 || exitCode > 2 || run.out.isEmpty(), qPrintable(run.out));
    }

    // Each limit at the ends of its range and past them; a refusal names the range.
    void limitsAreRangeChecked_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("value");
        // An empty range marks a value that must be accepted; otherwise it is the text the refusal
        // must contain.
        QTest::addColumn<QString>("range");
        const QString growth = u"--max-growth"_qs;
        const QString characters = u"--max-growth-chars"_qs;
        const QString line = u"--max-line"_qs;
        const QString growthRange = u"0 to 1000"_qs;
        const QString charactersRange = u"0 to 100000"_qs;
        const QString lineRange = u"1 to 100000"_qs;
        QTest::newRow("no growth") << growth << u"0"_qs << QString();
        QTest::newRow("the most growth") << growth << u"1000"_qs << QString();
        QTest::newRow("growth past the most") << growth << u"1001"_qs << growthRange;
        QTest::newRow("growth, the largest int") << growth << u"2147483647"_qs << growthRange;
        // Twenty digits do not fit even a 64-bit integer. The value has to be refused with the
        // same message as 1001, not wrapped around or cut to something within the range.
        QTest::newRow("growth past any int") << growth << u"99999999999999999999"_qs << growthRange;
        QTest::newRow("negative growth") << growth << u"-1"_qs << growthRange;
        QTest::newRow("growth in words") << growth << u"30%"_qs << growthRange;
        QTest::newRow("empty growth") << growth << QString() << growthRange;
        QTest::newRow("no growth in characters") << characters << u"0"_qs << QString();
        QTest::newRow("the most growth in characters") << characters << u"100000"_qs << QString();
        QTest::newRow("characters past the most") << characters << u"100001"_qs << charactersRange;
        QTest::newRow("negative characters") << characters << u"-1"_qs << charactersRange;
        QTest::newRow("characters in words") << characters << u"ten"_qs << charactersRange;
        // Only digits count as a whole number here: +5 is refused although its value lies within
        // the range.
        QTest::newRow("characters with a sign") << characters << u"+5"_qs << charactersRange;
        QTest::newRow("the shortest line") << line << u"1"_qs << QString();
        QTest::newRow("the longest line") << line << u"100000"_qs << QString();
        QTest::newRow("line 0") << line << u"0"_qs << lineRange;
        QTest::newRow("line, the largest int") << line << u"2147483647"_qs << lineRange;
        QTest::newRow("negative line") << line << u"-5"_qs << lineRange;
        QTest::newRow("line in words") << line << u"ten"_qs << lineRange;
    }

    void limitsAreRangeChecked()
    {
        QFETCH(QString, option);
        QFETCH(QString, value);
        QFETCH(QString, range);
        // The run is limited to line-length, the check these limits act on, and just one limit is
        // given at a time, so the others keep their defaults.
        const Run run =
            Cli({u"check"_qs, fFile, u"--reference"_qs, fReference, u"--only"_qs, u"line-length"_qs, option, value});
        if (range.isEmpty()) {
            QCOMPARE(run.exitCode, 0);
            // The number of flagged records depends on the limit, as a longest line of 1 flags far
            // more than one of 100000, so only the end of the summary is compared. It shows that
            // the check ran through to its counts.
            QVERIFY2(run.err.endsWith(u"flagged\n"_qs), qPrintable(run.err));
            return;
        }
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.out, QString());
        const QString message =
            u"lexorium-cli check: %1 takes a whole number from %2, not '%3'\n"_qs.arg(option, range, value);
        // Only the start is compared, so the tool may print more after the message.
        QVERIFY2(run.err.startsWith(message), qPrintable(run.err));
    }

    // A finding stays on its line and nothing reaches the terminal as a control: a name's line
    // break and escape sequence, a C1 control the message quotes. A backslash stays, as search
    // prints it.
    void namesAndMessagesStayOnTheirLine_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("line");
        QTest::newRow("LF and ESC in a name") << u"Bad\nName\x1b[31m"_qs << u"a\nb"_qs
                                              << u"Bad\\nName\\u001B[31m: line-break: lone LF; the game's line "
                                                 "breaks are CR LF\n    a\\nb\n"_qs;
        // The character appears escaped twice, in the quoted part of the message and in the text
        // below it, while its code point is written out as U+009B.
        QTest::newRow("C1 control in a message") << u"Menu"_qs << u"a\u009B"_qs
                                                 << u"Menu: new-character: the game's font may lack \"\\u009B\" "
                                                    "U+009B\n    a\\u009B\n"_qs;
        QTest::newRow("backslash in a name") << u"C:\\x"_qs << u"a\nb"_qs
                                             << u"C:\\x: line-break: lone LF; the game's line breaks are CR LF\n"
                                                "    a\\nb\n"_qs;
    }

    void namesAndMessagesStayOnTheirLine()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QString, line);
        QVERIFY(WriteFile(fFile, DatBytes().Block(1, 1).Leaf(name, text).bytes));
        // The reference is the same text without U+009B, which makes that character new in the
        // edited file. The remove() works on a copy, as it changes the string in place. The rows
        // with a lone LF keep it in both files, so line-break must be reported even if the
        // reference has the same break.
        QVERIFY(WriteFile(fReference, DatBytes().Block(1, 1).Leaf(name, QString(text).remove(QChar(0x9B))).bytes));
        const Run run = Cli({u"check"_qs, fFile, u"--reference"_qs, fReference, u"--only"_qs,
                             u"line-break,new-character"_qs});
        QCOMPARE(run.out, line);
    }

    // The README's example runs: without a reference, the signs that one record alone holds.
    void sampleAsTheReadmeShows()
    {
        const Run run = Cli({u"check"_qs, kSample});
        QCOMPARE(run.out,
                 u"Dialogs / Engineer / Joke: line-break: lone LF; the game's line breaks are CR LF\n"
                 "    Знаешь, почему астероиды не опаздывают?\\nУ них всегда есть орбита.\n"
                 "Planets / Mira / Description: new-character: the game's font may lack \";\" U+003B\n"
                 "    Колыбель древней цивилизации; руины светятся по ночам.\n"
                 "Planets / Soren / Description: new-character: the game's font may lack \"-\" U+002D\n"
                 "    Планета-сад, где растения поют на рассвете.\n"
                 "System / Version: new-character: the game's font may lack \"(\" U+0028, \")\" U+0029\n"
                 "    Version 1.0 (build 7)\n"
                 "System / PressKey: new-character: the game's font may lack \"/\" U+002F\n"
                 "    Press any key / Нажмите любую клавишу\n"_qs);
        // Here each finding is on a record of its own, so 1 + 4 findings give 5 records.
        QCOMPARE(run.err, u"line-break: 1\nnew-character: 4\n5 records flagged\n"_qs);
        const Run json = Cli({u"check"_qs, kSample, u"--only"_qs, u"line-break"_qs, u"--format"_qs, u"json"_qs,
                              u"--exit-code"_qs});
        QCOMPARE(json.out, u"[\n  {\"path\": \"Dialogs / Engineer / Joke\", \"check\": \"line-break\", \"message\": "
                           "\"lone LF; the game's line breaks are CR LF\"}\n]\n"_qs);
        QCOMPARE(json.exitCode, 5);
    }

    // A translation into Russian against its English original, and the other way round: ordinary
    // texts pass every check; a sign neither file had and a line grown past both thresholds do not.
    void russianAndEnglish_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("reference");
        QTest::addColumn<QString>("output");
        // The two lists are matched record by record: the same punctuation marks, the numbers 3
        // and 10, equal line counts and equal closing marks. That is why either can serve as the
        // reference of the other without a finding, and a change to one list needs its counterpart
        // in the other.
        const QStringList english{u"Saving..."_qs, u"Mission failed. Try again."_qs,
                                  u"Hello, captain!\r\nThe reactor is warm."_qs,
                                  u"Level 3 of 10: press Esc/Enter - or wait."_qs, u"Load game"_qs};
        const QStringList russian{u"Сохранение..."_qs, u"Задание провалено. Попробуйте снова."_qs,
                                  u"Привет, капитан!\r\nРеактор прогрет."_qs,
                                  u"Уровень 3 из 10: нажмите Esc/Enter - или ждите."_qs, u"Загрузить игру"_qs};
        QTest::newRow("Russian against English") << russian << english << QString();
        QTest::newRow("English against Russian") << english << russian << QString();
        QStringList flagged = russian;
        flagged[0] = u"Сохранение™..."_qs;
        // The English line has 26 characters and the limit comes out at 36. The ordinary Russian
        // text has exactly 36 and passes in the rows above; this one has 54.
        flagged[1] = u"Задание провалено. Попробуйте снова, и снова, и снова."_qs;
        QTest::newRow("a new sign and a long line")
            << flagged << english
            << u"R0: new-character: the game's font may lack \"™\" U+2122\n"
               "    Сохранение™...\n"
               "R1: line-length: line 1 has 54 characters, more than 36\n"
               "    Задание провалено. Попробуйте снова, и снова, и снова.\n"_qs;
        QStringList apostrophe = english;
        apostrophe[2] = u"Hello, captain!\r\nThe reactor’s warm."_qs;
        QTest::newRow("a typographic apostrophe")
            << apostrophe << russian
            << u"R2: new-character: the game's font may lack \"’\" U+2019\n"
               "    Hello, captain!\\r\\nThe reactor’s warm.\n"_qs;
        // A text as its reference's is untranslated where the reference is English, and rightly
        // the same where it is an earlier Russian release.
        QStringList untranslated = russian;
        untranslated[4] = english[4];
        QTest::newRow("untranslated") << untranslated << english
                                      << u"R4: unchanged: the same as the reference's text\n    Load game\n"_qs;
        QStringList release = russian;
        // Only the last record differs, so four of the five texts equal their reference. None may
        // be flagged as unchanged, since the reference is itself in Russian.
        release[4] = u"Загрузить"_qs;
        QTest::newRow("an earlier release") << russian << release << QString();
        // The new checks of words, a straight quote's count, a count of one, a long text shortened.
        QStringList slips = russian;
        slips[0] = u"сохранение..."_qs;
        // One straight quote has no partner, and "Снова снова" differs in case only, so the
        // repeated word must be found regardless of case; the message gives it in lower case.
        slips[1] = u"Задание \"провалено. Снова снова."_qs;
        // The o in the last word is Latin. It is the third letter, and the message counts from 1.
        slips[2] = u"Привет, капитан!\r\nРеактор прoгрет."_qs;
        slips[3] = u"Уровень 3 из 10: нажмите Esc/Enter - или ждите, ждите, ждите, ждите, ждите, ждите, ждите."_qs;
        QStringList oneLine = english;
        // The reference gets a pair of straight quotes so that the quote in the edited text is not
        // reported as a new character as well.
        oneLine[1] = u"Mission \"failed\". Try again."_qs;
        // The second line is what line-count reports. The first is stretched to 77 characters so
        // that the 89 of the edited line stay within the allowed growth; against the ordinary line
        // of 41 it would be flagged for its length too. The listing shows the first 80 characters
        // of the edited text and then an ellipsis.
        oneLine[3] = u"Level 3 of 10: press Esc/Enter - or wait, wait, wait, wait, wait, wait, wait.\r\nNow."_qs;
        QTest::newRow("slips")
            << slips << oneLine
            << u"R0: start-case: starts with lower case \"с\", the reference with upper case \"S\"\n"
               "    сохранение...\n"
               "R1: brackets: '\"' has no pair: an odd count of them\n"
               "    Задание \"провалено. Снова снова.\n"
               "R1: doubled-word: \"снова\" twice in a row on line 1\n"
               "    Задание \"провалено. Снова снова.\n"
               "R2: mixed-script: Latin 'o' at 3 in 'прoгрет'\n"
               "    Привет, капитан!\\r\\nРеактор прoгрет.\n"
               "R3: line-count: 1 line, the reference has 2\n"
               "    Уровень 3 из 10: нажмите Esc/Enter - или ждите, ждите, ждите, ждите, ждите, ждит…\n"_qs;
    }

    // R0 misspells a word, R1 names someone its reference names too; the characters file holds
    // what R1 uses and little of R0.
    void spellingAndCharacters_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("output");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("error");
        // Despite its name this holds the option --only, and the rows for the characters check use
        // it too.
        const QString spelling = u"--only"_qs;
        // The signs of R0 and R1 occur in one record each, so without a reference new-character
        // would report them; skipping it leaves an empty output that shows spelling did not run.
        QTest::newRow("spelling is off by default")
            << QStringList{u"--skip"_qs, u"new-character"_qs} << QString() << 0 << QString();
        QTest::newRow("spelling alone") << QStringList{spelling, u"spelling"_qs, u"--personal-words"_qs, u"EMPTY"_qs}
                                        << u"R0: spelling: unknown words: капитн\n    Привет, капитн!\nR1: spelling: unknown words: Зорхаг\n    Прибыл Зорхаг.\n"_qs
                                        << 0 << u"spelling: 2"_qs;
        QTest::newRow("besides the defaults")
            << QStringList{u"--with"_qs, u"spelling"_qs, u"--skip"_qs, u"new-character"_qs, u"--personal-words"_qs, u"EMPTY"_qs}
            << u"R0: spelling: unknown words: капитн\n    Привет, капитн!\nR1: spelling: unknown words: Зорхаг\n    Прибыл Зорхаг.\n"_qs << 0 << QString();
        // The reference's R1 contains Зорхаг, so the name is accepted and only the misspelt word
        // remains.
        QTest::newRow("a name of the reference")
            << QStringList{spelling, u"spelling"_qs, u"--reference"_qs, u"REF"_qs, u"--personal-words"_qs, u"EMPTY"_qs}
            << u"R0: spelling: unknown words: капитн\n    Привет, капитн!\n"_qs << 0 << QString();
        QTest::newRow("the personal list") << QStringList{spelling, u"spelling"_qs, u"--personal-words"_qs, u"WORDS"_qs}
                                           << u"R0: spelling: unknown words: капитн\n    Привет, капитн!\n"_qs << 0 << QString();
        QTest::newRow("another language's dictionary")
            << QStringList{spelling, u"spelling"_qs, u"--target-lang"_qs, u"en"_qs, u"--personal-words"_qs, u"EMPTY"_qs}
            << QString() << 0 << QString();
        // A missing dictionary is only a notice on the error output and the run ends with 0, while
        // a personal list that was asked for and cannot be read ends it with 2.
        QTest::newRow("no dictionary for the language")
            << QStringList{spelling, u"spelling"_qs, u"--target-lang"_qs, u"xx"_qs, u"--personal-words"_qs, u"EMPTY"_qs}
            << QString() << 0 << u"no dictionary for the language 'xx'"_qs;
        QTest::newRow("a personal list that cannot be read")
            << QStringList{spelling, u"spelling"_qs, u"--personal-words"_qs, u"/nonexistent/words.txt"_qs} << QString()
            << 2 << u"/nonexistent/words.txt: the personal word list cannot be read"_qs;
        // The missing characters come in the order they first appear in the text, once each,
        // though т occurs twice. Case matters: the file has П but not п, so п is listed.
        QTest::newRow("characters outside the file")
            << QStringList{spelling, u"characters"_qs, u"--characters"_qs, u"R1CHARS"_qs}
            << u"R0: characters: the characters file lacks \"т\" U+0442, \",\" U+002C, \"к\" U+043A, \"п\" U+043F, "
               "\"н\" U+043D, \"!\" U+0021\n    Привет, капитн!\n"_qs
            << 0 << u"characters: 1"_qs;
        QTest::newRow("no characters file") << QStringList{spelling, u"characters"_qs} << QString() << 0 << QString();
        QTest::newRow("a characters file that cannot be read")
            << QStringList{u"--characters"_qs, u"/nonexistent/font.txt"_qs} << QString() << 2
            << u"/nonexistent/font.txt: cannot be read"_qs;
        QTest::newRow("a characters file not in UTF-8")
            << QStringList{u"--characters"_qs, u"LATIN1"_qs} << QString() << 2 << u"LATIN1: not UTF-8 text"_qs;
    }

    void spellingAndCharacters()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, output);
        QFETCH(int, exitCode);
        QFETCH(QString, error);
        // Only rows that expect spelling findings need the Russian dictionary. Those with an empty
        // expected output, such as the unreadable personal list, run without it.
        if (!QFile::exists(u"/usr/share/hunspell/ru_RU.dic"_qs) && options.contains(u"spelling"_qs) && !output.isEmpty())
            QSKIP("the Russian Hunspell dictionary is not installed");
        QVERIFY(WriteFile(fFile, DatBytes().Block(1, 2).Leaf(u"R0", u"Привет, капитн!").Leaf(u"R1", u"Прибыл Зорхаг.").bytes));
        QVERIFY(WriteFile(fReference,
                          DatBytes().Block(1, 2).Leaf(u"R0", u"Hello, captain!").Leaf(u"R1", u"Зорхаг прибыл").bytes));
        // The word list ends its lines with CR LF, so Зорхаг is only recognised if the CR is not
        // taken as part of the word. LATIN1 starts with the byte C0, which cannot occur in UTF-8.
        const QMap<QString, QByteArray> files{{u"EMPTY"_qs, {}},
                                              {u"WORDS"_qs, u"Зорх\r\nЗорхаг\r\n"_qs.toUtf8()},
                                              {u"R1CHARS"_qs, u"Прибыл Зорхаг.\nеив"_qs.toUtf8()},
                                              {u"LATIN1"_qs, QByteArray("\xC0\xE1\xE2")}};
        for (auto file = files.begin(); file != files.end(); ++file) {
            const QString path = Folder().filePath(file.key());
            QVERIFY(WriteFile(path, file.value()));
            options.replaceInStrings(file.key(), path);
            // The expected message names the file by its path, so the placeholder is replaced
            // there as well as in the options.
            error.replace(file.key(), path);
        }
        options.replaceInStrings(u"REF"_qs, fReference);
        const Run run = Cli(QStringList{u"check"_qs, fFile} + options);
        QCOMPARE(run.out, output);
        QCOMPARE(run.exitCode, exitCode);
        // An empty expected error is contained in any output, so such rows do not test the error
        // output at all.
        QVERIFY2(run.err.contains(error), qPrintable(run.err));
    }

    void russianAndEnglish()
    {
        QFETCH(QStringList, texts);
        QFETCH(QStringList, reference);
        QFETCH(QString, output);
        // Records are named R0, R1 and so on by their position, so the text at one index in both
        // lists gets the same path and is compared with its counterpart.
        const auto file = [](const QStringList& records) {
            DatBytes bytes;
            bytes.Block(1, int(records.size()));
            for (qsizetype record = 0; record < records.size(); ++record)
                bytes.Leaf(u"R%1"_qs.arg(record), records[record]);
            return bytes.bytes;
        };
        QVERIFY(WriteFile(fFile, file(texts)));
        QVERIFY(WriteFile(fReference, file(reference)));
        // No --only is given, so a row's expected output must list everything the default checks
        // find in its texts, not just the finding the row is about.
        const Run run = Cli({u"check"_qs, fFile, u"--reference"_qs, fReference, u"--exit-code"_qs});
        QCOMPARE(run.out, output);
        QCOMPARE(run.exitCode, output.isEmpty() ? 0 : 5);
    }

private:
    // Both paths are set again by init() before each test, which is why a test may overwrite the
    // files without affecting the next one.
    QString fFile;
    QString fReference;
};

// The guiless main creates a QCoreApplication, so the test needs no display. The moc file is
// included below because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestCheck)
#include "tst_check.moc"
