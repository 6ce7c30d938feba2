// export --format po and import as translators use them: every exported file passes msgfmt's
// checks, gettext's own writer edits it as translation tools do, and the import gives exactly the
// expected DAT bytes, only the translated texts differing.
#include "DatBytes.h"
#include "model/format/TMemoryStream.h"
#include "model/tree/TItem.h"
#include "model/tree/TreeWalk.h"
#include "Msgfmt.h"
#include "TemporaryFolderTest.h"

#include <gettext-po.h>


#include <cstdlib>
#include <functional>
#include <map>
#include <optional>

namespace {

using Texts = std::map<QString, std::u16string>;

// Every text is named by the path export gives it; changed replaces texts by path.
QByteArray Fixture(const Texts& changed = {})
{
    // Looks a text up by its export path and falls back to the original, so one builder yields
    // both the input, Fixture(), and the expected output, Fixture({{path, translation}}). A path
    // that matches none of the calls below is ignored without notice, and the result then equals
    // the unchanged fixture.
    auto text = [&changed](const char16_t* path, std::u16string_view original) {
        const auto found = changed.find(QString::fromUtf16(path));
        return found == changed.end() ? std::u16string(original) : found->second;
    };
    return DatBytes()
        .Block(1, 5)
        .Full(1, 1, 2, u"Dialogs")
        .Block(1, 2)
        .Full(2, 1, 2, u"Captain")
        .Block(1, 2)
        .Full(3, 1, 0, u"Greeting")
        .Text(text(u"Dialogs/Captain/Greeting", u"Hello"))
        .Full(4, 1, 0, u"Greeting")
        .Text(text(u"Dialogs/Captain/Greeting#2", u"Hello again"))
        .Full(5, 1, 2, u"Trader")
        .Block(0, 3)
        .Short(0, u"Greeting", text(u"Dialogs/Trader/Greeting", u"Welcome!\r\nLook around."))
        .Short(0, u"", text(u"Dialogs/Trader/#1", u"Nameless"))
        .Short(0, u"", text(u"Dialogs/Trader/#2", u"Nameless too"))
        .Full(6, 1, 2, u"Items")
        .Block(2, 3)
        .Short(2, u"Artifacts", text(u"Items/Artifacts", u"Relics of Mira"))
        .Short(0, u"Junk", u"")
        .Short(0, u"Note", text(u"Items/Note", u"first line\nsecond line\n"))
        .Full(7, 1, 0, u"Quotes")
        .Text(text(u"Quotes", u"Say \"hi\" to C:\\path"))
        .Full(8, 1, 0, u"Odd/Name#1\\")
        .Text(text(u"Odd\\/Name\\#1\\\\", u"escape the path"))
        .Full(9, 1, 0, u"Controls")
        .Text(text(u"Controls", u"\ttab\x01 bell\a del\x7f"))
        .bytes;
}

// The handler callbacks of gettext-po take no user pointer, so they report through this global.
// EditPo resets it before reading and checks it after writing.
int gGettextErrors = 0;

// gettext's writer warns about the \r and \a escapes the game's texts need; only errors count.
void CountError(int severity, po_message_t, const char* file, size_t line, size_t, int, const char* text)
{
    if (severity == PO_SEVERITY_WARNING)
        return;
    qWarning("gettext: %s:%zu: %s", file ? file : "", line, text);
    ++gGettextErrors;
    // gettext requires that the handler does not return from a fatal error, since the library
    // cannot go on after one.
    if (severity == PO_SEVERITY_FATAL_ERROR)
        std::abort();
}

void CountPairError(int severity, po_message_t, const char* file, size_t line, size_t, int, const char* text,
                    po_message_t, const char*, size_t, size_t, int, const char*)
{
    // An error that involves two places in the file is logged at the first one only and counts as
    // one error.
    CountError(severity, nullptr, file, line, 0, 0, text);
}

const po_xerror_handler kHandler{CountError, CountPairError};

// Reads the file with gettext's own reader, edits every entry but the header and writes the file
// back with gettext's writer, which rewraps and re-escapes as translation tools do.
bool EditPo(const QString& path, const std::function<void(po_message_t)>& edit)
{
    // Starts from zero so that an error from an earlier call, perhaps in another test row, does
    // not fail this edit.
    gGettextErrors = 0;
    const QByteArray name = QFile::encodeName(path);
    po_file_t file = po_file_read(name.constData(), &kHandler);
    // A null file means that it could not be read at all. Errors in its syntax reach the handler
    // instead and show up in the count checked at the end.
    if (!file)
        return false;
    po_message_iterator_t iterator = po_message_iterator(file, nullptr);
    while (po_message_t message = po_next_message(iterator)) {
        // The header entry has no msgctxt, so this test skips it, as it would any entry without a
        // context. The callbacks therefore may use po_message_msgctxt without a null check.
        if (po_message_msgctxt(message))
            edit(message);
    }
    // The iterator goes before the file it walks. Message pointers belong to the file, so a
    // callback must not keep one past its own call.
    po_message_iterator_free(iterator);
    po_file_write(file, name.constData(), &kHandler);
    po_file_free(file);
    // Covers reading and writing together: an error in either one makes the edit fail, even when
    // gettext still returned a file to work with.
    return gGettextErrors == 0;
}

// What a row of translateAndImport does to its entry besides setting the msgstr. Only Translate
// should change the output: a fuzzy entry is passed over, while a changed msgid or context is
// refused. The data table carries the value as an int, and the test casts it back.
enum class Edit { Translate, ChangeMsgid, ChangeContext, MarkFuzzy };

// Gives the 1-based number of the first line equal to line, or -1. The match needs a line break on
// both sides, so the very first line of text is not found. For "a\nb\n" and "b" the match is at 1,
// the two characters up to there hold one break, and the result is 2.
int LineOf(const QByteArray& text, const QByteArray& line)
{
    const qsizetype at = text.indexOf("\n" + line + "\n");
    return at < 0 ? -1 : int(text.left(at + 1).count('\n')) + 1;
}

// Uses QString's case mapping, the same one sampleRoundTrip applies to the msgids, so characters
// with unusual upper-case forms come out alike on both sides of the comparison.
std::u16string Upper(const std::u16string& text)
{
    return QString::fromStdU16String(text).toUpper().toStdU16String();
}

// The sample as the model writes it once every text is upper-cased.
QByteArray UpperCasedSample()
{
    // The expected bytes are made by loading, changing and saving the tree directly, with no PO
    // file involved, so a text lost or altered on the way through export and import shows up as a
    // difference.
    const QByteArray sample = ReadFile(QStringLiteral(LEXORIUM_SAMPLE));
    TItem root;
    TMemoryStream in(std::vector<uint8_t>(sample.begin(), sample.end()));
    root.LoadBlock(in);
    WalkSubtree(root, [](TItem& item, TItem*) { item.FText = Upper(item.FText); }, [](TItem&, TItem*) {});
    TMemoryStream out;
    root.SaveBlock(out);
    return ToBytes(out.Bytes());
}

} // namespace

// Each test writes its files into Folder(), runs the command line through Cli and compares exit
// code, messages and output bytes. A slot named with _data fills the table for the slot of the
// same name, which Qt Test then runs once per row. EditPo stands between export and import
// wherever a translator's tool would.
class TestPoWorkflow : public TemporaryFolderTest {
    Q_OBJECT

private slots:
    // context is the path of the entry to edit. out and err are only searched for within the
    // program's output, so a row may give just the part that matters. Exit code 0 goes with an
    // empty err, and 4 means that an entry was refused.
    void translateAndImport_data()
    {
        QTest::addColumn<QByteArray>("context");
        QTest::addColumn<int>("edit");
        QTest::addColumn<QString>("msgstr");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        const int translate = int(Edit::Translate);
        QTest::newRow("first of a repeated name") << QByteArray("Dialogs/Captain/Greeting") << translate
                                                  << u"Hallo"_qs << 0 << u"replaced: 1\n"_qs << QString();
        // Of two siblings with one name the first keeps the bare path and the second gets #2. The
        // row above and this one together show that each translation lands in its own record.
        QTest::newRow("second of a repeated name") << QByteArray("Dialogs/Captain/Greeting#2") << translate
                                                   << u"Nochmals hallo"_qs << 0 << u"replaced: 1\n"_qs << QString();
        QTest::newRow("same name elsewhere, CR LF text")
            << QByteArray("Dialogs/Trader/Greeting") << translate << u"Willkommen!\r\nSieh dich um."_qs << 0
            << u"replaced: 1\n"_qs << QString();
        // A nameless record has no bare form to fall back on, so even the first one carries a
        // number: #1 here, #2 in the next row.
        QTest::newRow("empty name") << QByteArray("Dialogs/Trader/#1") << translate << u"Namenlos"_qs << 0
                                    << u"replaced: 1\n"_qs << QString();
        QTest::newRow("second empty name") << QByteArray("Dialogs/Trader/#2") << translate << u"Auch namenlos"_qs
                                           << 0 << u"replaced: 1\n"_qs << QString();
        QTest::newRow("lone LF text") << QByteArray("Items/Note") << translate << u"erste Zeile\nzweite Zeile\n"_qs
                                      << 0 << u"replaced: 1\n"_qs << QString();
        QTest::newRow("short record of type 2") << QByteArray("Items/Artifacts") << translate
                                                << u"Reliquien von Mira"_qs << 0 << u"replaced: 1\n"_qs << QString();
        QTest::newRow("quotes and backslashes") << QByteArray("Quotes") << translate
                                                << u"Sag \"hallo\" zu C:\\Pfad"_qs << 0 << u"replaced: 1\n"_qs
                                                << QString();
        QTest::newRow("name that needs escapes") << QByteArray("Odd\\/Name\\#1\\\\") << translate
                                                 << u"maskiere den Pfad"_qs << 0 << u"replaced: 1\n"_qs << QString();
        QTest::newRow("control characters") << QByteArray("Controls") << translate << u"\tTab\x01 Glocke\a"_qs << 0
                                            << u"replaced: 1\n"_qs << QString();
        // A translation that equals the text is neither untranslated nor fuzzy, yet it changes
        // nothing. That is why the parts do not add up to the total: 10 unchanged, of which 9 have
        // no msgstr and this one is the tenth.
        QTest::newRow("translation equal to the text")
            << QByteArray("Quotes") << translate << u"Say \"hi\" to C:\\path"_qs << 0
            << u"replaced: 0\nunchanged: 10 (untranslated 9, fuzzy 0)\n"_qs << QString();
        // The entry has a msgstr, but the fuzzy mark keeps it from being applied. It counts as
        // fuzzy and not as untranslated, so 9 + 1 makes the 10, and the import still succeeds.
        QTest::newRow("fuzzy entry") << QByteArray("Dialogs/Captain/Greeting") << int(Edit::MarkFuzzy)
                                     << u"Hallo"_qs << 0 << u"replaced: 0\nunchanged: 10 (untranslated 9, fuzzy 1)\n"_qs
                                     << QString();
        // The msgid is checked against the text now in the record. A mismatch means the
        // translation was made for another source text, so it is refused rather than applied.
        QTest::newRow("source changed") << QByteArray("Dialogs/Captain/Greeting") << int(Edit::ChangeMsgid)
                                        << u"Hallo"_qs << 4 << u"refused: 1\n"_qs
                                        << u"not applied: the text of Dialogs/Captain/Greeting is no longer the msgid"_qs;
        QTest::newRow("unknown path") << QByteArray("Dialogs/Captain/Greeting") << int(Edit::ChangeContext)
                                      << u"Hallo"_qs << 4 << u"refused: 1\n"_qs
                                      << u"not applied: no record at Dialogs/Nobody"_qs;
    }

    void translateAndImport()
    {
        QFETCH(QByteArray, context);
        QFETCH(int, edit);
        QFETCH(QString, msgstr);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        const QString in = Folder().filePath(QStringLiteral("in.dat"));
        const QString po = Folder().filePath(QStringLiteral("de.po"));
        const QString result = Folder().filePath(QStringLiteral("out.dat"));
        QVERIFY(WriteFile(in, Fixture()));
        ExportPo(in, po, {QStringLiteral("--language"), QStringLiteral("de")});

        bool found = false;
        QVERIFY(EditPo(po, [&](po_message_t message) {
            // One operand is a QByteArray, so this compares the characters and not the pointers.
            if (po_message_msgctxt(message) != context)
                return;
            found = true;
            // The QByteArray copies the old msgid before the call replaces it, so the new string
            // does not depend on memory the library may release.
            if (Edit(edit) == Edit::ChangeMsgid)
                po_message_set_msgid(message, (QByteArray(po_message_msgid(message)) + " (new)").constData());
            if (Edit(edit) == Edit::ChangeContext)
                po_message_set_msgctxt(message, "Dialogs/Nobody");
            // Runs for every kind of edit and so also clears the mark in all cases but MarkFuzzy.
            // A fuzzy flag left on the entry would make the import pass over the translation.
            po_message_set_fuzzy(message, Edit(edit) == Edit::MarkFuzzy);
            po_message_set_msgstr(message, msgstr.toUtf8().constData());
        }));
        // Without this check a path that the export spells differently would leave the file
        // unedited.
        QVERIFY(found);
        CheckWithMsgfmt(po);

        const Run run = Cli({QStringLiteral("import"), in, po, QStringLiteral("-o"), result});
        // Checked before the exit code, so that a failure prints the program's summary, which
        // tells more than a number.
        QVERIFY2(run.out.contains(out), qPrintable(run.out));
        QCOMPARE(run.exitCode, exitCode);
        QCOMPARE(ReadFile(in), Fixture());
        if (exitCode == 0) {
            QCOMPARE(run.err, QString());
            const bool applied = Edit(edit) == Edit::Translate;
            // A fuzzy entry also ends with exit code 0 but must leave every byte alone, so only
            // Translate puts the new text into the expected fixture.
            const Texts changed = applied ? Texts{{QString::fromUtf8(context), msgstr.toStdU16String()}} : Texts{};
            QVERIFY(ReadFile(result) == Fixture(changed));
            return;
        }
        // A refused entry is named with the line where it starts, and nothing is written...
        const QByteArray edited = Edit(edit) == Edit::ChangeContext ? QByteArray("Dialogs/Nobody") : context;
        // The closing quote and the whole-line match keep Dialogs/Captain/Greeting from matching
        // its #2 sibling. The file is read after the edit, since gettext's writer may have moved
        // the lines, and for ChangeContext the line carries the new path.
        const int line = LineOf(ReadFile(po), "msgctxt \"" + edited + "\"");
        QVERIFY2(run.err.contains(po + u':' + QString::number(line) + u": "_qs + err), qPrintable(run.err));
        QVERIFY(!QFile::exists(result));
        // ...unless --partial asks for the entries that fit.
        const Run partial = Cli({QStringLiteral("import"), in, po, QStringLiteral("-o"), result,
                                 QStringLiteral("--partial")});
        // The refused entry is skipped and no other entry has a translation, so the output is
        // written and equals the input.
        QCOMPARE(partial.exitCode, 0);
        QVERIFY(ReadFile(result) == Fixture());
    }

    // Texts UTF-8 or gettext cannot carry are left out and named; the rest still round-trips,
    // and a name with a lone surrogate still has a path.
    void exportLeavesOutWhatPoCannotHold()
    {
        // The offsets expected below, 5 for Lone and 24 for Eot, follow from the order and lengths
        // here: a longer name or text in Lone would move the second. U+0004 is the character
        // gettext itself puts between context and msgid in compiled catalogues, so a text cannot
        // carry it.
        const QByteArray dat = DatBytes()
                                           .Block(0, 4)
                                           .Short(0, u"Lone", u"a\xD800z")
                                           .Short(0, u"Eot", u"x\x04y")
                                           .Short(0, u"\xDC00name", u"kept")
                                           .Short(0, u"Plain", u"plain")
                                           .bytes;
        const QString in = Folder().filePath(QStringLiteral("in.dat"));
        const QString po = Folder().filePath(QStringLiteral("ru.po"));
        const QString result = Folder().filePath(QStringLiteral("out.dat"));
        QVERIFY(WriteFile(in, dat));

        // With --fill each msgstr starts as a copy of the text, which lets the first import below
        // run on translations that all equal their records.
        const Run run = Cli({QStringLiteral("export"), in, QStringLiteral("--format"), QStringLiteral("po"),
                             QStringLiteral("-o"), po, QStringLiteral("--fill"), QStringLiteral("--language"),
                             QStringLiteral("ru")});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.err.contains(u"left out: Lone (offset 5): its text holds a lone surrogate U+D800"_qs),
                 qPrintable(run.err));
        QVERIFY2(run.err.contains(u"left out: Eot (offset 24): its text holds U+0004"_qs), qPrintable(run.err));
        CheckWithMsgfmt(po);
        QVERIFY(ReadFile(po).contains("msgctxt \"\\\\uDC00name\"\nmsgid \"kept\"\nmsgstr \"kept\"\n"));

        const Run same = Cli({QStringLiteral("import"), in, po, QStringLiteral("-o"), result});
        QCOMPARE(same.exitCode, 0);
        QVERIFY2(same.out.contains(u"replaced: 0\nunchanged: 2 "_qs), qPrintable(same.out));
        // Byte equality also proves that Lone and Eot, surrogate and U+0004 included, keep their
        // texts without an entry.
        QCOMPARE(ReadFile(result), dat);

        QVERIFY(EditPo(po, [](po_message_t message) {
            if (QByteArray(po_message_msgctxt(message)) == "\\uDC00name")
                po_message_set_msgstr(message, "behalten");
        }));
        QCOMPARE(Cli({QStringLiteral("import"), in, po, QStringLiteral("-o"), result}).exitCode, 0);
        // Swaps the whole encoded text and not just its characters, since the new one is longer
        // and its encoding may differ in more than the letters. This works because the encoded
        // "kept" occurs in dat just once.
        QCOMPARE(ReadFile(result), QByteArray(dat).replace(DatBytes().Text(u"kept").bytes,
                                                           DatBytes().Text(u"behalten").bytes));
    }

    // The sample file, every text translated (upper-cased) through gettext's writer.
    void sampleRoundTrip()
    {
        const QString po = Folder().filePath(QStringLiteral("rus.po"));
        const QString result = Folder().filePath(QStringLiteral("out.dat"));
        const QString sample = QStringLiteral(LEXORIUM_SAMPLE);
        ExportPo(sample, po, {QStringLiteral("--language"), QStringLiteral("ru")});
        // gettext's layout for a text of several lines; its CR LF breaks are plain ones.
        QVERIFY(ReadFile(po).contains("msgid \"\"\n\"Добро пожаловать на борт «Орбитеи», курсант.\\n\"\n"
                                      "\"Реактор прогрет, курс проложен.\"\nmsgstr \"\"\n"));
        // The msgid shows CR LF breaks as plain LF, so the translations are written with LF too.
        // The import has to put the CR back for the result to match UpperCasedSample.
        QVERIFY(EditPo(po, [](po_message_t message) {
            const QString text = QString::fromUtf8(po_message_msgid(message));
            po_message_set_msgstr(message, text.toUpper().toUtf8().constData());
        }));
        CheckWithMsgfmt(po);

        const Run run = Cli({QStringLiteral("import"), sample, po, QStringLiteral("-o"), result});
        QCOMPARE(run.err, QString());
        QCOMPARE(run.exitCode, 0);
        // A partly refused import could still look plausible, so the summary is checked as well as
        // the exit code.
        QVERIFY2(run.out.contains(u"refused: 0\n"_qs), qPrintable(run.out));
        QVERIFY(ReadFile(result) == UpperCasedSample());
    }

    // The export of a translation with its reference: msgid the reference's text, msgstr the
    // translation or empty; what the reference has no text for stays out and keeps its text. The
    // import takes the file back against the same reference: a first translation takes its
    // source's CR LF breaks, and an msgstr emptied leaves the text as it was.
    void pairRoundTrip()
    {
        // Builds either side of the pair with the same layout of four leaves. Only the fourth
        // differs in name, OnlyThere against OnlyHere, so that each file has one record the other
        // lacks.
        const auto pair = [](QStringView greeting, QStringView bye, bool reference) {
            DatBytes bytes;
            bytes.Block(1, 4).Leaf(u"Greeting", greeting).Leaf(u"Bye", bye).Leaf(u"Yes", reference ? u"Yes" : u"Да");
            return bytes.Leaf(reference ? u"OnlyThere" : u"OnlyHere", reference ? u"Elsewhere" : u"Лишнее").bytes;
        };
        const QString in = Folder().filePath(QStringLiteral("rus.dat"));
        const QString ref = Folder().filePath(QStringLiteral("eng.dat"));
        const QString po = Folder().filePath(QStringLiteral("pair.po"));
        const QString result = Folder().filePath(QStringLiteral("out.dat"));
        // Greeting is empty in the translation, as in a record not translated yet. It has no line
        // breaks of its own, so their style can only come from the reference.
        QVERIFY(WriteFile(in, pair(u"", u"Пока", false)));
        QVERIFY(WriteFile(ref, pair(u"Hello,\r\nfriend", u"Bye", true)));

        // Runs the export directly because ExportPo insists on an empty stderr, and an export with
        // a reference reports its counts there.
        const Run exported = Cli({QStringLiteral("export"), in, QStringLiteral("--format"), QStringLiteral("po"),
                                  QStringLiteral("--reference"), ref, QStringLiteral("--language"), QStringLiteral("ru"),
                                  QStringLiteral("-o"), po});
        QCOMPARE(exported.exitCode, 0);
        // Bye and Yes have a text on both sides and count as translated, Greeting has one only in
        // the reference, and OnlyHere is the text left out. OnlyThere does not figure in the
        // counts.
        QCOMPARE(exported.err, u"1 texts left out: REF has no text at their paths; their records keep their texts "
                               u"on import\ntranslated: 2\nuntranslated: 1\n"_qs);
        CheckWithMsgfmt(po);
        const QByteArray text = ReadFile(po);
        QVERIFY2(text.contains("msgctxt \"Greeting\"\nmsgid \"\"\n\"Hello,\\n\"\n\"friend\"\nmsgstr \"\"\n"), text);
        QVERIFY2(text.contains("msgctxt \"Bye\"\nmsgid \"Bye\"\nmsgstr \"Пока\"\n"), text);
        QVERIFY(!text.contains("OnlyHere"));

        // Yes is left alone on purpose: its msgstr already equals the record, which makes it the
        // unchanged entry that is not untranslated.
        QVERIFY(EditPo(po, [](po_message_t message) {
            const QByteArray context = po_message_msgctxt(message);
            if (context == "Greeting")
                po_message_set_msgstr(message, "Привет,\nдруг");
            if (context == "Bye")
                po_message_set_msgstr(message, "");
        }));
        const Run imported = Cli({QStringLiteral("import"), in, po, QStringLiteral("--reference"), ref,
                                  QStringLiteral("-o"), result});
        QCOMPARE(imported.err, QString());
        QCOMPARE(imported.exitCode, 0);
        // Greeting is the one replaced. Bye, now with an empty msgstr, is the untranslated one of
        // the two unchanged, and Yes is the other.
        QCOMPARE(imported.out, u"replaced: 1\nunchanged: 2 (untranslated 1, fuzzy 0)\nrefused: 0\n"_qs);
        // The LF typed in Greeting comes back as CR LF, after the reference's "Hello,\r\nfriend",
        // and Bye still holds its old text instead of an empty one.
        QVERIFY(ReadFile(result) == pair(u"Привет,\r\nдруг", u"Пока", false));

        // Without the reference every msgid is a text the file does not hold.
        const Run unpaired = Cli({QStringLiteral("import"), in, po, QStringLiteral("-o"), result});
        QCOMPARE(unpaired.exitCode, 4);
        QVERIFY2(unpaired.err.contains(u"not applied: the text of Greeting is no longer the msgid"_qs),
                 qPrintable(unpaired.err));
    }

    // gettext's tools warn about every "\\r" in an entry; an export of the game's CR LF texts has none.
    void msgmergeTakesAnExportWithoutWarnings()
    {
        const QString po = Folder().filePath(QStringLiteral("rus.po"));
        const QString merged = Folder().filePath(QStringLiteral("merged.po"));
        ExportPo(QStringLiteral(LEXORIUM_SAMPLE), po, {QStringLiteral("--language"), QStringLiteral("ru")});
        // The export serves as both translation and template, so nothing needs merging and the run
        // only shows what msgmerge thinks of the file. --quiet drops the progress marks, which
        // would otherwise land on stderr and fail the comparison below.
        const Run run = RunProgram(QStringLiteral(MSGMERGE), {QStringLiteral("--quiet"), QStringLiteral("--previous"),
                                                              QStringLiteral("-o"), merged, po, po});
        QCOMPARE(run.err, QString());
        QCOMPARE(run.exitCode, 0);
    }

    // If every break in the record is CR LF, the msgid shows LF and the import stores each break
    // of the translation as CR LF. With any other breaks, or none, the msgid is the text as it is
    // and the translation is stored as typed.
    void lineBreaksFollowTheRecord_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("msgid");
        QTest::addColumn<QString>("translation");
        QTest::addColumn<QString>("stored");
        QTest::newRow("CR LF") << u"a\r\nb\r\n"_qs << u"a\nb\n"_qs << u"x\ny\n"_qs << u"x\r\ny\r\n"_qs;
        // The translation mixes both kinds: the LF before z gains a CR, while the CR LF before y
        // must not turn into CR CR LF.
        QTest::newRow("CR LF, translated with CR LF") << u"a\r\nb"_qs << u"a\nb"_qs << u"x\r\ny\nz"_qs
                                                      << u"x\r\ny\r\nz"_qs;
        QTest::newRow("lone LF") << u"a\nb"_qs << u"a\nb"_qs << u"x\ny"_qs << u"x\ny"_qs;
        QTest::newRow("mixed") << u"a\r\nb\nc"_qs << u"a\r\nb\nc"_qs << u"x\ny"_qs << u"x\ny"_qs;
        QTest::newRow("lone CR") << u"a\rb"_qs << u"a\rb"_qs << u"x\ny"_qs << u"x\ny"_qs;
        // The one CR at the end is enough to make the breaks mixed, although the only LF has its
        // CR. Showing plain LF here would lose what tells the two kinds apart.
        QTest::newRow("CR LF and a lone CR") << u"a\r\nb\r"_qs << u"a\r\nb\r"_qs << u"x\ny"_qs << u"x\ny"_qs;
        QTest::newRow("no break") << u"ab"_qs << u"ab"_qs << u"x\ny"_qs << u"x\ny"_qs;
        // The msgstr differs from the stored bytes but equals the msgid, and the record must come
        // out byte for byte as it was.
        QTest::newRow("CR LF, left as it was") << u"a\r\nb"_qs << u"a\nb"_qs << u"a\nb"_qs << u"a\r\nb"_qs;
    }

    void lineBreaksFollowTheRecord()
    {
        QFETCH(QString, text);
        QFETCH(QString, msgid);
        QFETCH(QString, translation);
        QFETCH(QString, stored);
        // One record named T, used for the input and for the expected output, so the two can
        // differ only in the text.
        const auto dat = [](const QString& record) {
            return DatBytes().Block(0, 1).Short(0, u"T", record.toStdU16String()).bytes;
        };
        const QString in = Folder().filePath(QStringLiteral("in.dat"));
        const QString po = Folder().filePath(QStringLiteral("de.po"));
        const QString result = Folder().filePath(QStringLiteral("out.dat"));
        QVERIFY(WriteFile(in, dat(text)));
        ExportPo(in, po, {QStringLiteral("--language"), QStringLiteral("de")});
        QString exported;
        // The file has a single entry with a context, so the callback runs once and exported holds
        // that entry's msgid. If the export wrote no entry, it would stay empty and fail the
        // comparison.
        QVERIFY(EditPo(po, [&](po_message_t message) {
            exported = QString::fromUtf8(po_message_msgid(message));
            po_message_set_msgstr(message, translation.toUtf8().constData());
        }));
        QCOMPARE(exported, msgid);

        const Run run = Cli({QStringLiteral("import"), in, po, QStringLiteral("-o"), result});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(ReadFile(result), dat(stored));
    }

    // Exit code 2 stands for a file that cannot be taken as a whole, through its syntax, bytes or
    // charset. Exit code 4 stands for a readable file with an entry that does not fit the DAT.
    void badTranslationFiles_data()
    {
        QTest::addColumn<QByteArray>("po");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("err");
        const QByteArray header = "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n";
        QTest::newRow("syntax error") << header + "msgctxt \"Quotes\"\nmsgid \"x\"\nmsgstr oops\n" << 2
                                      << u"bad.po:6: "_qs;
        QTest::newRow("duplicate entry")
            << header + "msgctxt \"Quotes\"\nmsgid \"x\"\nmsgstr \"\"\n\nmsgctxt \"Quotes\"\nmsgid \"x\"\nmsgstr \"\"\n"
            << 2 << u"bad.po:9: duplicate message definition"_qs;
        QTest::newRow("invalid UTF-8") << header + "msgctxt \"Quotes\"\nmsgid \"x\"\nmsgstr \"\xff\"\n" << 2
                                       << u"gettext found errors in it"_qs;
        QTest::newRow("another charset")
            << QByteArray("msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=ISO-8859-1\\n\"\n") << 2
            << u"its charset is ISO-8859-1, not UTF-8; convert it with: msgconv -t UTF-8"_qs;
        QTest::newRow("plural entry")
            << header + "msgctxt \"Quotes\"\nmsgid \"a\"\nmsgid_plural \"b\"\nmsgstr[0] \"x\"\n" << 4
            << u"bad.po:4: not applied: a plural entry"_qs;
        QTest::newRow("no msgctxt") << header + "msgid \"Hello\"\nmsgstr \"Hallo\"\n" << 4
                                    << u"bad.po:4: not applied: no msgctxt"_qs;
        // Quotes has no sibling of the same name, so its path is the bare one. Another spelling is
        // refused, which leaves each record a single valid path.
        QTest::newRow("path spelled another way")
            << header + "msgctxt \"Quotes#1\"\nmsgid \"a\"\nmsgstr \"b\"\n" << 4
            << u"bad.po:4: not applied: msgctxt \"Quotes#1\" is not a record path"_qs;
        // An empty msgid marks the header only when there is no msgctxt. This entry has one, so it
        // is treated as a translation for Dialogs, which holds a block of records and no text.
        QTest::newRow("branch without a text") << header + "msgctxt \"Dialogs\"\nmsgid \"\"\nmsgstr \"b\"\n" << 4
                                               << u"bad.po:4: not applied: Dialogs is a full record of type 2"_qs;
        QTest::newRow("after obsolete entries")
            << header + "#~ msgctxt \"Old\"\n#~ msgid \"a\"\n#~ msgstr \"b\"\n\n#, fuzzy\nmsgctxt \"Nope\"\nmsgid \"c\"\n"
                        "msgstr \"\"\n\"d\"\n\nmsgctxt \"Nope\"\nmsgid \"e\"\nmsgstr \"f\"\n"
            << 4 << u"bad.po:14: not applied: no record at Nope"_qs;
    }

    void badTranslationFiles()
    {
        QFETCH(QByteArray, po);
        QFETCH(int, exitCode);
        QFETCH(QString, err);
        const QString in = Folder().filePath(QStringLiteral("in.dat"));
        const QString poPath = Folder().filePath(QStringLiteral("bad.po"));
        const QString result = Folder().filePath(QStringLiteral("out.dat"));
        QVERIFY(WriteFile(in, Fixture()));
        QVERIFY(WriteFile(poPath, po));

        // The file goes to the import as written by hand. EditPo and msgfmt have no place here,
        // since they would stumble over the same errors.
        const Run run = Cli({QStringLiteral("import"), in, poPath, QStringLiteral("-o"), result});
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(run.err.contains(err), qPrintable(run.err));
        QVERIFY(!QFile::exists(result));
    }

    // gettext ends a string at a zero byte without a word, however it is written; the import
    // refuses the file rather than store a cut or a missing text, and reads every other escape.
    void zeroBytesInStrings_data()
    {
        QTest::addColumn<QByteArray>("entries");
        // What the error names, or empty when the file imports.
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("stored");
        const QByteArray context = "msgctxt \"Dialogs/Captain/Greeting\"\nmsgid \"Hello\"\n";
        QTest::newRow("\\000") << context + "msgstr \"Hal\\000lo\"\n" << u"bad.po:6: \\000 in a string is U+0000"_qs
                               << QString();
        QTest::newRow("\\0 at the end") << context + "msgstr \"Hallo\\0\"\n" << u"bad.po:6: \\0 in"_qs << QString();
        QTest::newRow("\\x00") << context + "msgstr \"\\x00Hallo\"\n" << u"bad.po:6: \\x00 in"_qs << QString();
        // Octal 400 is 256, which leaves 0 in a single byte. A check that looked only for escapes
        // made of zeros would miss it, and hexadecimal 100 in the next row is the same number.
        QTest::newRow("\\400 wraps to 0") << context + "msgstr \"Hal\\400lo\"\n" << u"bad.po:6: \\400 in"_qs
                                          << QString();
        QTest::newRow("\\x100 wraps to 0") << context + "msgstr \"Hal\\x100lo\"\n" << u"bad.po:6: \\x100 in"_qs
                                           << QString();
        // The zero is added as a char, because a C string with a zero inside would end there when
        // it is turned into a QByteArray.
        QTest::newRow("a zero byte") << context + "msgstr \"Hal" + '\0' + "lo\"\n"
                                     << u"bad.po:6: a zero byte in"_qs << QString();
        // gettext would keep only "lo", a translation no one wrote.
        QTest::newRow("in a piece on a later line") << context + "msgstr \"\"\n\"Hal\\0\"\n\"lo\"\n"
                                                    << u"bad.po:7: \\0 in"_qs << QString();
        // gettext would read the path of the first Greeting.
        QTest::newRow("in msgctxt") << QByteArray("msgctxt \"Dialogs/Captain/Greeting\\000#2\"\nmsgid \"Hello again\"\n"
                                                  "msgstr \"Hallo\"\n")
                                    << u"bad.po:4: \\000 in"_qs << QString();
        // The file holds C:\\000: the first backslash escapes the second, and the three digits are
        // plain text. A search for \000 that ignores the pairing would refuse this valid string.
        QTest::newRow("an escaped backslash before 000") << context + "msgstr \"C:\\\\000\"\n" << QString()
                                                         << u"C:\\000"_qs;
        // An octal escape takes at most three digits, so \1000 is \100, the character @ with value
        // 64, followed by a plain 0. The \x0a at the end becomes a line feed and stays one, as the
        // record's own text "Hello" has no CR LF to follow.
        QTest::newRow("escapes of other values") << context + "msgstr \"\\x01\\001\\1000\\x0a\"\n" << QString()
                                                 << u"\x01\x01@0\n"_qs;
        QTest::newRow("in a comment") << "# \\000 \"\\0\"\n" + context + "msgstr \"Hallo\"\n" << QString() << u"Hallo"_qs;
        // Obsolete entries are not imported, so a zero escape inside one can cut no text and must
        // not stop the file.
        QTest::newRow("in an obsolete entry")
            << "#~ msgctxt \"Old\"\n#~ msgid \"a\"\n#~ msgstr \"\\000\"\n\n" + context + "msgstr \"Hallo\"\n"
            << QString() << u"Hallo"_qs;
    }

    void zeroBytesInStrings()
    {
        QFETCH(QByteArray, entries);
        QFETCH(QString, refusal);
        QFETCH(QString, stored);
        const QString in = Folder().filePath(QStringLiteral("in.dat"));
        const QString poPath = Folder().filePath(QStringLiteral("bad.po"));
        const QString result = Folder().filePath(QStringLiteral("out.dat"));
        QVERIFY(WriteFile(in, Fixture()));
        QVERIFY(WriteFile(poPath, "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n" + entries));

        const Run run = Cli({QStringLiteral("import"), in, poPath, QStringLiteral("-o"), result});
        // An empty refusal is the switch between the two outcomes: the file must import without a
        // message, or it must be refused below with nothing written.
        if (refusal.isEmpty()) {
            QCOMPARE(run.err, QString());
            QCOMPARE(run.exitCode, 0);
            QVERIFY(ReadFile(result) == Fixture({{u"Dialogs/Captain/Greeting"_qs, stored.toStdU16String()}}));
            return;
        }
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains(refusal), qPrintable(run.err));
        QVERIFY(!QFile::exists(result));
    }

    // args ends with -o, and the test adds the output path. File names stand bare here because the
    // temporary folder is known only when the test runs.
    void outputNeverReplacesInput_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("input");
        const QString dat = u"in.dat"_qs;
        QTest::newRow("import") << QStringList{u"import"_qs, dat, u"de.po"_qs, u"-o"_qs} << dat;
        QTest::newRow("export po") << QStringList{u"export"_qs, dat, u"--format"_qs, u"po"_qs, u"-o"_qs} << dat;
        QTest::newRow("export json") << QStringList{u"export"_qs, dat, u"--format"_qs, u"json"_qs, u"-o"_qs} << dat;
        QTest::newRow("build") << QStringList{u"build"_qs, u"tree.json"_qs, u"-o"_qs} << u"tree.json"_qs;
    }

    // OUT spelled another way than the input is still the input, and is refused.
    void outputNeverReplacesInput()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, input);
        QVERIFY(WriteFile(Folder().filePath(u"in.dat"_qs), Fixture()));
        // Leaves out --language, so ExportPo skips the msgfmt check. The file is needed only as an
        // argument of the import row.
        ExportPo(Folder().filePath(u"in.dat"_qs), Folder().filePath(u"de.po"_qs), {QStringLiteral("--fill")});
        QCOMPARE(Cli({u"export"_qs, Folder().filePath(u"in.dat"_qs), u"--format"_qs, u"json"_qs, u"-o"_qs,
                      Folder().filePath(u"tree.json"_qs)})
                     .exitCode,
                 0);
        // Read after the setup, since tree.json exists only once the export above has made it.
        const QByteArray before = ReadFile(Folder().filePath(input));
        // Only the file names contain a dot, so options and format names such as po stay as they
        // are.
        for (QString& arg : args) {
            if (arg.contains(u'.'))
                arg = Folder().filePath(arg);
        }
        // For in.dat this gives the folder followed by /./in.dat, the same file under a path that
        // differs as text. Comparing the strings alone would let the output overwrite the input.
        const Run run = Cli(args << Folder().path() + u"/./"_qs + input);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(u"OUT must be another file than"_qs), qPrintable(run.err));
        QCOMPARE(ReadFile(Folder().filePath(input)), before);
    }

private:
    // Exports and insists on a silent success, so it does not suit exports that leave texts out or
    // print counts. QCOMPARE returns only from this helper: after a failure here the calling test
    // runs on, though it is already marked as failed.
    void ExportPo(const QString& dat, const QString& po, const QStringList& options)
    {
        const Run run = Cli(QStringList{QStringLiteral("export"), dat, QStringLiteral("--format"),
                                        QStringLiteral("po"), QStringLiteral("-o"), po}
                            + options);
        QCOMPARE(run.err, QString());
        QCOMPARE(run.exitCode, 0);
        if (options.contains(QStringLiteral("--language")))
            CheckWithMsgfmt(po);
    }

    // Requires msgfmt to say nothing at all, so a mere warning fails the test as well as an error.
    // As in ExportPo, a failure does not stop the caller.
    void CheckWithMsgfmt(const QString& po)
    {
        const Run check = Msgfmt(po);
        QCOMPARE(check.err, QString());
        QCOMPARE(check.exitCode, 0);
    }

};

// Runs the tests with a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestPoWorkflow)
#include "tst_poworkflow.moc"
