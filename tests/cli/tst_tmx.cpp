// TMX both ways: the reader on what other tools write and on broken files, lexorium-cli tmx, and
// round trips through translate-toolkit, an implementation we did not write.
#include "TemporaryFolderTest.h"
#include "CliRun.h"
#include "DatBytes.h"
#include "model/memory/TmxReader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QStringEncoder>

using Pairs = QList<QPair<QString, QString>>;

namespace {

QByteArray Tmx(const QByteArray& header, const QByteArray& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tmx version=\"1.4\">\n" + header + "\n<body>\n" + body
        + "\n</body>\n</tmx>\n";
}

QByteArray Header(const QByteArray& srclang)
{
    return "<header creationtool=\"t\" creationtoolversion=\"1\" segtype=\"sentence\" o-tmf=\"t\" adminlang=\"en\" "
           "datatype=\"plaintext\" srclang=\""
        + srclang + "\"/>";
}

// The texts go in as they are, without escaping, so that a test can pass entities, CDATA or inline
// elements. A plain text holding & or < must come escaped already.
QByteArray Unit(const QByteArray& sourceLanguage, const QByteArray& source, const QByteArray& targetLanguage,
                const QByteArray& target)
{
    return "<tu><tuv xml:lang=\"" + sourceLanguage + "\"><seg>" + source + "</seg></tuv><tuv xml:lang=\""
        + targetLanguage + "\"><seg>" + target + "</seg></tuv></tu>\n";
}

// The declaration inside the text has to name the new encoding as well, or it would contradict the
// bytes. The result starts with a byte order mark, two bytes that a caller can cut off to leave
// only the declaration to go by.
QByteArray Utf16(const QByteArray& utf8, QStringConverter::Encoding encoding)
{
    QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
    return encoder(QString::fromUtf8(utf8).replace(u"UTF-8"_qs, u"UTF-16"_qs));
}

// Keeps the order of the units, so a comparison with a list also checks that the reader returns
// them in file order.
Pairs PairsOf(const TmxDocument& document)
{
    Pairs pairs;
    for (const TmxUnit& unit : document.units)
        pairs.append({QString::fromStdU16String(unit.source), QString::fromStdU16String(unit.target)});
    return pairs;
}

// The pairs a JSON array of [source, target] arrays holds.
Pairs PairsOf(const QByteArray& json)
{
    // JSON that does not parse gives an empty array and so no pairs, which fails the caller's
    // comparison instead of stopping here.
    Pairs pairs;
    for (const QJsonValue pair : QJsonDocument::fromJson(json).array())
        pairs.append({pair[0].toString(), pair[1].toString()});
    return pairs;
}

// root { Menu { Open, Quit }, Hello, Broken }: with the texts given, in that order.
QByteArray Pair(const QStringList& texts)
{
    return DatBytes()
        .Block(1, 3)
        .Branch(u"Menu")
        .Block(1, 2)
        .Leaf(u"Open", texts[0])
        .Leaf(u"Quit", texts[1])
        .Leaf(u"Hello", texts[2])
        .Leaf(u"Broken", texts[3])
        .bytes;
}

// Looks in /usr/bin only, not along PATH, so that an interpreter placed earlier in PATH, such as a
// virtual environment's, is not picked up. Empty if there is none.
QString Python()
{
    return QStandardPaths::findExecutable(u"python3"_qs, {u"/usr/bin"_qs});
}

// Both halves are needed: po2tmx may be in PATH while the interpreter the tests run cannot import
// the package. Python is not started when po2tmx is missing.
bool HasTranslateToolkit()
{
    return !QStandardPaths::findExecutable(u"po2tmx"_qs).isEmpty()
        && RunProgram(Python(), {u"-c"_qs, u"import translate.storage.tmx"_qs}).exitCode == 0;
}

} // namespace

// Reader tests write bytes to a file and compare the TmxDocument or the TmxError that ReadTmx
// gives. Command tests build a pair of DAT files with Pair, run lexorium-cli tmx on them, and read
// its output back with ReadTmx or with Python. The tests that need translate-toolkit skip
// themselves where it is not installed.
class TestTmx : public TemporaryFolderTest {
    Q_OBJECT

private:
    // Ends the whole run on failure: QVERIFY returns without a value, so it cannot be used in a
    // function that has to return the path.
    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = Folder().filePath(name);
        if (!WriteFile(path, bytes))
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

private slots:
    // The source and target columns are the languages asked of the reader, and an empty one leaves
    // the choice to it. The languages column is the pair it reports back, source first.
    void readsWhatOtherToolsWrite_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("target");
        QTest::addColumn<Pairs>("units");
        QTest::addColumn<QString>("languages");

        const QByteArray plain = Tmx(Header("en"), Unit("en", "Open", "ru", "Открыть"));
        const Pairs open{{u"Open"_qs, u"Открыть"_qs}};
        QTest::newRow("UTF-8") << plain << QString() << QString() << open << u"en ru"_qs;
        QTest::newRow("UTF-16LE, byte order mark")
            << Utf16(plain, QStringConverter::Utf16LE) << QString() << QString() << open << u"en ru"_qs;
        QTest::newRow("UTF-16BE, byte order mark")
            << Utf16(plain, QStringConverter::Utf16BE) << QString() << QString() << open << u"en ru"_qs;
        // Dropping the first two bytes removes the byte order mark, so the reader has to recognise
        // UTF-16LE from the zero bytes between the characters of the declaration.
        QTest::newRow("UTF-16LE, declaration only")
            << Utf16(plain, QStringConverter::Utf16LE).mid(2) << QString() << QString() << open << u"en ru"_qs;
        // A DOCTYPE must stand before the root element, but Tmx puts its header argument inside
        // <tmx>, so the replacement swaps the two. The carriage return is written as &#13; because
        // an XML parser turns a literal CR LF into a single LF; only the reference reaches the
        // text as \r.
        QTest::newRow("entities, CR kept, CDATA")
            << Tmx("<!DOCTYPE tmx [<!ENTITY game \"Orbiteya\">]>" + Header("en"),
                   Unit("en", "&amp; &lt;&gt; &quot;&game;&#13;\n&#x44F;<![CDATA[<b>]]>", "ru", "ok"))
                   .replace("<tmx version=\"1.4\">\n<!DOCTYPE tmx [<!ENTITY game \"Orbiteya\">]>",
                            "<!DOCTYPE tmx [<!ENTITY game \"Orbiteya\">]>\n<tmx version=\"1.4\">")
            << QString() << QString() << Pairs{{u"& <> \"Orbiteya\r\nя<b>"_qs, u"ok"_qs}} << u"en ru"_qs;
        // The codes' content counts as text, so &lt;b&gt; inside <bpt> comes out as <b>. In the
        // target, <ph> adds its brackets and the <sub> within it adds its words, giving
        // [подсказка].
        QTest::newRow("inline codes as their text, <hi> and <sub> unwrapped")
            << Tmx(Header("en"), Unit("en",
                                      "Press <bpt i=\"1\">&lt;b&gt;</bpt>OK<ept i=\"1\">&lt;/b&gt;</ept>"
                                      "<ph x=\"1\">%s</ph><it pos=\"begin\">{</it>",
                                      "ru", "<hi type=\"em\">Жми</hi> <ph>[<sub>подсказка</sub>]</ph>"))
            << QString() << QString() << Pairs{{u"Press <b>OK</b>%s{"_qs, u"Жми [подсказка]"_qs}} << u"en ru"_qs;
        QTest::newRow("prop and note ignored")
            << Tmx("<header srclang=\"en\"><prop type=\"x\">p</prop><note>n</note></header>",
                   "<tu><prop type=\"x\">p</prop><note>n</note><tuv xml:lang=\"en\"><prop type=\"y\">q</prop>"
                   "<seg>Open</seg><note>m</note></tuv><tuv xml:lang=\"ru\"><seg>Открыть</seg></tuv></tu>")
            << QString() << QString() << open << u"en ru"_qs;
        // A bare language matches a tag with a region, whatever the case. The languages reported
        // are spelled as the variants spell them: EN-gb, neither the EN asked for nor the header's
        // en-GB.
        QTest::newRow("ru finds ru-RU, EN finds en-GB, the older lang attribute")
            << Tmx(Header("en-GB"), "<tu><tuv lang=\"EN-gb\"><seg>Open</seg></tuv>"
                                    "<tuv xml:lang=\"ru-RU\"><seg>Открыть</seg></tuv></tu>")
            << u"EN"_qs << u"ru"_qs << open << u"EN-gb ru-RU"_qs;
        // Four units give one pair. The second has both languages but an empty target, the third
        // has a single variant, and the fourth has no variant in the source language en.
        QTest::newRow("units without both languages skipped")
            << Tmx(Header("en"), Unit("en", "Open", "ru", "Открыть") + Unit("en", "Quit", "ru", "")
                                     + "<tu><tuv xml:lang=\"en\"><seg>Alone</seg></tuv></tu>"
                                     + Unit("de", "Öffnen", "ru", "Открыть"))
            << QString() << QString() << open << u"en ru"_qs;
        // The first unit settles the direction as en to ru. The second lists its variants the
        // other way round and is still read by language, so Close is the source and Закрыть the
        // target.
        QTest::newRow("*all*: the first variant's language is the source")
            << Tmx(Header("*all*"), Unit("en", "Open", "ru", "Открыть") + Unit("ru", "Закрыть", "en", "Close"))
            << QString() << QString() << Pairs{{u"Open"_qs, u"Открыть"_qs}, {u"Close"_qs, u"Закрыть"_qs}}
            << u"en ru"_qs;
        // With no target asked for, the first unit fixes it as de. The later en and ru unit then
        // lacks the target language and is skipped.
        QTest::newRow("the first other language stays the target")
            << Tmx(Header("en"), Unit("en", "Quit", "de", "Beenden") + Unit("en", "Open", "ru", "Открыть"))
            << QString() << QString() << Pairs{{u"Quit"_qs, u"Beenden"_qs}} << u"en de"_qs;
        // Here de comes before ru in the unit, so taking the first other language would give
        // Öffnen; the language asked for has to win.
        QTest::newRow("a target asked for among three")
            << Tmx(Header("en"), "<tu><tuv xml:lang=\"en\"><seg>Open</seg></tuv><tuv xml:lang=\"de\"><seg>Öffnen</seg>"
                                 "</tuv><tuv xml:lang=\"ru\"><seg>Открыть</seg></tuv></tu>")
            << QString() << u"ru"_qs << open << u"en ru"_qs;
    }

    void readsWhatOtherToolsWrite()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, source);
        QFETCH(QString, target);
        QFETCH(Pairs, units);
        QFETCH(QString, languages);

        const QString path = Write(u"memory.tmx"_qs, bytes);
        std::atomic<int64_t> bytesRead = 0;
        // The last argument holds an optional cancel flag and an optional byte counter; only the
        // counter is given here.
        const TmxDocument document =
            ReadTmx(path.toStdString(), {source.toStdString(), target.toStdString()}, {nullptr, &bytesRead});
        QCOMPARE(PairsOf(document), units);
        QCOMPARE(QString::fromStdString(document.sourceLanguage + " " + document.targetLanguage), languages);
        // The counter must end at the size of the file in bytes, for the UTF-16 rows too, where
        // that differs from the number of characters decoded.
        QCOMPARE(bytesRead.load(), bytes.size());
    }

    // Lines count from 1, and the rows built with Tmx count its four opening lines. The reason is
    // only the beginning of the expected text, so what follows "not well-formed XML: " is left
    // open.
    void refusesBrokenFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("reason");

        QTest::newRow("empty") << QByteArray() << 1 << u"not XML: no element"_qs;
        QTest::newRow("not XML") << QByteArray("msgid \"a\"\n") << 1 << u"not well-formed XML: "_qs;
        QTest::newRow("another root") << QByteArray("<?xml version=\"1.0\"?>\n<xliff version=\"1.2\"/>") << 2
                                      << u"not a TMX file: the root element is <xliff>, not <tmx>"_qs;
        QTest::newRow("no header") << QByteArray("<tmx>\n<body/>\n</tmx>") << 2
                                   << u"<body> without a <header> before it"_qs;
        QTest::newRow("no body") << QByteArray("<tmx>\n<header srclang=\"en\"/>\n</tmx>") << 3 << u"no <body>"_qs;
        QTest::newRow("no srclang") << QByteArray("<tmx>\n<header/>\n<body/></tmx>") << 2
                                    << u"<header> without srclang"_qs;
        QTest::newRow("a variant without a language")
            << Tmx(Header("en"), "<tu>\n<tuv><seg>a</seg></tuv></tu>") << 6 << u"<tuv> without xml:lang"_qs;
        QTest::newRow("bad nesting") << Tmx(Header("en"), "<tu><tuv xml:lang=\"en\">\n<seg>a</tuv></seg></tu>") << 6
                                     << u"not well-formed XML: "_qs;
        QTest::newRow("undeclared entity") << Tmx(Header("en"), "\n" + Unit("en", "a&nbsp;b", "ru", "c")) << 6
                                           << u"not well-formed XML: "_qs;
        QTest::newRow("ends inside a unit") << Tmx(Header("en"), "\n" + Unit("en", "a", "ru", "b")).chopped(40) << 6
                                            << u"the file ends before </tmx>"_qs;
        QTest::newRow("content after the end")
            << Tmx(Header("en"), Unit("en", "a", "ru", "b")) + "<tmx/>" << 9 << u"not well-formed XML: "_qs;
    }

    void refusesBrokenFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, line);
        QFETCH(QString, reason);

        const QString path = Write(u"memory.tmx"_qs, bytes);
        try {
            const TmxDocument document = ReadTmx(path.toStdString());
            // QFAIL returns from the test and throws nothing, so the handler below does not see
            // it.
            QFAIL(qPrintable(u"read %1 units"_qs.arg(document.units.size())));
        } catch (const TmxError& error) {
            QCOMPARE(error.Line(), line);
            QVERIFY2(QString::fromStdString(error.Reason()).startsWith(reason), error.what());
        }
    }

    void refusesWhatCannotBeReadOrIsCancelled()
    {
        try {
            ReadTmx(Folder().filePath(u"missing.tmx"_qs).toStdString());
            QFAIL("read a missing file");
        } catch (const TmxError& error) {
            QCOMPARE(error.Line(), 0);
            QVERIFY2(error.Reason().starts_with("cannot be read: "), error.what());
        }
        const QString path = Write(u"memory.tmx"_qs, Tmx(Header("en"), Unit("en", "a", "ru", "b")));
        // The flag is set before reading starts and the file is a valid one, so the flag is the
        // only cause for the exception.
        const std::atomic<bool> cancel = true;
        QVERIFY_THROWS_EXCEPTION(TmxError, ReadTmx(path.toStdString(), {}, {&cancel, nullptr}));
    }

    // Each translated record once, its path as a prop; untranslated ones (empty or the source) and
    // one whose text XML cannot hold are left out, and the file stays well-formed.
    void tmxWritesTheTranslatedRecords()
    {
        // Of the four records only Menu/Open becomes a unit. Quit equals its reference and Hello
        // is empty, so both count as untranslated and go unmentioned; Broken has a translation
        // with U+0001 in it and is the one reported as left out.
        const QString ref = Write(u"ref.dat"_qs, Pair({u"Открыть"_qs, u"Выход"_qs, u"Привет"_qs, u"Сломано"_qs}));
        const QString file = Write(u"file.dat"_qs, Pair({u"Open & <go>"_qs, u"Выход"_qs, QString(), u"Bro\u0001ken"_qs}));
        const QString out = Folder().filePath(u"out.tmx"_qs);

        const Run run = Cli({u"tmx"_qs, file, u"--reference"_qs, ref, u"-o"_qs, out});
        QCOMPARE(run.exitCode, 0);
        // No language option is given, so ru and en are told from the texts. The comparison is
        // exact: a message about the untranslated records would fail it.
        QCOMPARE(run.err, u"left out: Broken: its translation holds the control character U+0001, which XML cannot "
                          "hold\n1 translation unit written (ru to en), 1 left out\n"_qs);
        const QByteArray tmx = ReadFile(out);
        QVERIFY2(tmx.contains("<prop type=\"x-lexorium-path\">Menu/Open</prop>"), tmx.constData());
        QVERIFY2(tmx.contains("creationtool=\"Lexorium\"") && tmx.contains("srclang=\"ru\""), tmx.constData());
        const TmxDocument document = ReadTmx(out.toStdString());
        QCOMPARE(PairsOf(document), (Pairs{{u"Открыть"_qs, u"Open & <go>"_qs}}));

        // With - as the output the memory goes to standard output, and the tags given replace the
        // guessed ones, region included.
        const Run toStandardOutput = Cli({u"tmx"_qs, file, u"--reference"_qs, ref, u"-o"_qs, u"-"_qs,
                                          u"--source-lang"_qs, u"ru-RU"_qs, u"--target-lang"_qs, u"en-GB"_qs});
        QCOMPARE(toStandardOutput.exitCode, 0);
        QVERIFY(toStandardOutput.out.contains(u"<tuv xml:lang=\"en-GB\"><seg>Open &amp; &lt;go&gt;</seg></tuv>"_qs));
    }

    // The file names in the arguments are relative, so they mean the files that the test writes
    // into its folder only once that folder is the current one.
    void tmxRefusesWhatItCannotDo_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("no reference") << QStringList{u"-o"_qs, u"out.tmx"_qs} << 1 << u"missing --reference REF"_qs;
        QTest::newRow("no output") << QStringList{u"--reference"_qs, u"ref.dat"_qs} << 1 << u"missing -o OUT"_qs;
        QTest::newRow("a language that is no tag")
            << QStringList{u"--reference"_qs, u"ref.dat"_qs, u"-o"_qs, u"out.tmx"_qs, u"--target-lang"_qs, u"e n"_qs}
            << 1 << u"--target-lang takes a language tag such as ru or en-GB, not 'e n'"_qs;
        QTest::newRow("no letters to guess by")
            << QStringList{u"--reference"_qs, u"digits.dat"_qs, u"-o"_qs, u"out.tmx"_qs} << 1
            << u"REF's texts have no letters to tell their language by: give --source-lang"_qs;
    }

    void tmxRefusesWhatItCannotDo()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        Write(u"ref.dat"_qs, Pair({u"Открыть"_qs, u"Выход"_qs, u"Привет"_qs, u"Сломано"_qs}));
        // Digits alone give the command nothing to guess the reference's language from. The
        // translated file keeps its letters, so the complaint can only be about REF.
        Write(u"digits.dat"_qs, Pair({u"1"_qs, u"2"_qs, u"3"_qs, u"4"_qs}));
        const QString file = Write(u"file.dat"_qs, Pair({u"Open"_qs, u"Quit"_qs, u"Hello"_qs, u"Broken"_qs}));
        // Changes the directory of the whole test process, and it stays changed after the row.
        QDir::setCurrent(Folder().path());

        const Run run = Cli(QStringList{u"tmx"_qs, file} + args);
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(run.err.startsWith(u"lexorium-cli tmx: "_qs + message + u"\n"_qs), qPrintable(run.err));
        // A refusal must leave no output behind. The rows that name out.tmx would have it created
        // here, in the current directory.
        QVERIFY(!QFile::exists(Folder().filePath(u"out.tmx"_qs)));
    }

    // po2tmx's memory reads as the PO file's pairs, line breaks and markup characters included.
    void readsPo2tmx()
    {
        if (!HasTranslateToolkit())
            QSKIP("translate-toolkit (po2tmx, python3-translate) is not installed");
        // The entry with the empty msgid is the PO header, which gives the charset. Three texts
        // follow, but Later has an empty msgstr and so must not come out as a pair, whether or not
        // po2tmx writes a unit for it.
        const QString po = Write(u"texts.po"_qs,
                                 "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
                                 "msgctxt \"Menu/Open\"\nmsgid \"Open & <close>\"\nmsgstr \"Открыть & <закрыть>\"\n\n"
                                 "msgctxt \"Hello\"\nmsgid \"Hello\\n\\\"world\\\"\"\nmsgstr \"Привет\\n«мир»\"\n\n"
                                 "msgctxt \"Untranslated\"\nmsgid \"Later\"\nmsgstr \"\"\n");
        const QString tmx = Folder().filePath(u"texts.tmx"_qs);
        const Run convert = RunProgram(u"po2tmx"_qs, {u"--progress=none"_qs, u"-l"_qs, u"ru-RU"_qs, po, tmx});
        QCOMPARE(convert.exitCode, 0);

        // The memory is made for ru-RU and read as ru, so this also relies on a bare language
        // matching a regional tag.
        const TmxDocument document = ReadTmx(tmx.toStdString(), {"en", "ru"});
        QCOMPARE(PairsOf(document), (Pairs{{u"Open & <close>"_qs, u"Открыть & <закрыть>"_qs},
                                           {u"Hello\n\"world\""_qs, u"Привет\n«мир»"_qs}}));
    }

    // translate-toolkit reads our memory as the pair's texts, CR LF, markup and astral characters
    // exactly.
    void tmxReadsBackInTranslateToolkit()
    {
        if (!HasTranslateToolkit())
            QSKIP("translate-toolkit (python3-translate) is not installed");
        // The texts are ones that break if written carelessly: a literal CR would be read back as
        // LF, ]]> may not stand unescaped in XML text, and the rocket takes two UTF-16 units.
        // Broken is the same in both files and so is left out, which leaves three pairs.
        const QString ref = Write(u"ref.dat"_qs, Pair({u"Открыть"_qs, u"Выход"_qs, u"Привет,\r\n\"мир\"\t!"_qs,
                                                        u"Сломано"_qs}));
        const QString file = Write(u"file.dat"_qs, Pair({u"<b>Open</b> & ]]>"_qs, u"Quit 🚀"_qs,
                                                          u"Hello,\r\n'world'\t!"_qs, u"Сломано"_qs}));
        const QString out = Folder().filePath(u"out.tmx"_qs);
        QCOMPARE(Cli({u"tmx"_qs, file, u"--reference"_qs, ref, u"-o"_qs, out}).exitCode, 0);

        // json.dumps escapes non-ASCII characters by default, so the output is plain ASCII and
        // does not depend on the encoding Python picks for its standard output. The path of the
        // memory arrives as sys.argv[1].
        const Run read = RunProgram(Python(), {u"-c"_qs,
                                               u"import json, sys\n"
                                               "from translate.storage import tmx\n"
                                               "store = tmx.tmxfile.parsefile(sys.argv[1])\n"
                                               "print(json.dumps([[u.source, u.target] for u in store.units]))\n"_qs,
                                               out});
        // Checked before the pairs, so that a Python error shows its own message and not just an
        // empty list.
        QVERIFY2(read.exitCode == 0, qPrintable(read.err));
        QCOMPARE(PairsOf(read.out.toUtf8()), (Pairs{{u"Открыть"_qs, u"<b>Open</b> & ]]>"_qs},
                                                   {u"Выход"_qs, u"Quit 🚀"_qs},
                                                   {u"Привет,\r\n\"мир\"\t!"_qs, u"Hello,\r\n'world'\t!"_qs}}));
    }
};

QTEST_GUILESS_MAIN(TestTmx)
#include "tst_tmx.moc"
