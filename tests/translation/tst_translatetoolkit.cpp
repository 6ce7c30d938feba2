// The PO export of a translation and its reference, judged by tools we did not write: Debian's
// translate-toolkit finds the same sources translated differently as the inconsistent check
// (poconflicts), and counts as many translated and untranslated entries as lexorium-cli and the
// window's match (pocount).
#include "CliRun.h"
#include "DatBytes.h"
#include "model/checks/TranslationCensus.h"
#include "model/paths/ReferenceMatch.h"
#include "model/tree/TreeWalk.h"
#include "SavedTree.h"
#include "TemporaryFolderTest.h"

#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStandardPaths>

#include <optional>
#include <set>

using namespace Qt::Literals::StringLiterals;

namespace {

struct PairRecord {
    const char16_t* name;
    // Null for a record the file (the reference) lacks.
    const char16_t* text;
    const char16_t* source;
};

// poconflicts trims the ends of texts and passes over sources of one letter, and the check does
// neither: no record here tells the two apart by that.
constexpr PairRecord kPair[] = {
    {u"OpenA", u"Открой дверь", u"Open the door"},
    {u"OpenB", u"Отвори дверь", u"Open the door"},
    {u"OpenC", u"Открой дверь", u"Open the door"},
    {u"CloseA", u"Закрой дверь", u"Close the door"},
    {u"CloseB", u"Закрой дверь", u"Close the door"},
    {u"CloseC", u"Close the door", u"Close the door"},
    {u"KeyA", u"", u"Take the key"},
    {u"KeyB", u"Возьми ключ", u"Take the key"},
    {u"KeyC", u"Take the key", u"Take the key"},
    {u"LinesA", u"Строка один\r\nстрока два", u"Line one\r\nline two"},
    {u"LinesB", u"Строка 1\r\nстрока 2", u"Line one\r\nline two"},
    {u"Extra", u"Лишняя запись", nullptr},
    {u"NoSource", u"Текст", u""},
    {u"OnlyInReference", nullptr, u"Only in the reference"},
};

QByteArray PairFile(bool reference)
{
    int count = 0;
    for (const PairRecord& record : kPair)
        count += (reference ? record.source : record.text) ? 1 : 0;
    DatBytes bytes;
    bytes.Block(1, count);
    for (const PairRecord& record : kPair) {
        if (const char16_t* text = reference ? record.source : record.text)
            bytes.Leaf(record.name, text);
    }
    return bytes.bytes;
}

std::set<QString> MsgctxtsIn(const QString& folder)
{
    static const QRegularExpression kMsgctxt(u"^msgctxt \"(.*)\"$"_s, QRegularExpression::MultilineOption);
    std::set<QString> contexts;
    QDirIterator files(folder, {u"*.po"_s}, QDir::Files);
    while (files.hasNext()) {
        const QString text = QString::fromUtf8(ReadFile(files.next()));
        for (const QRegularExpressionMatch& match : kMsgctxt.globalMatch(text))
            contexts.insert(match.captured(1));
    }
    return contexts;
}

// A count pocount prints: "Translated:       8 ( 72%) ...".
std::optional<int> PocountField(const QString& output, const QString& name)
{
    const QRegularExpression line(u"^(?:\\x1b\\[\\d+m)?"_s + name + u":\\s+(\\d+)"_s,
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(output);
    return match.hasMatch() ? std::optional(match.captured(1).toInt()) : std::nullopt;
}

} // namespace

class TestTranslateToolkit : public TemporaryFolderTest {
    Q_OBJECT

private slots:
    void init()
    {
        TemporaryFolderTest::init();
        QVERIFY(WriteFile(File(), PairFile(false)));
        QVERIFY(WriteFile(Reference(), PairFile(true)));
    }

    // poconflicts names the entries of every source with more than one translation; the check
    // flags the records of those sources, each having another translation somewhere else.
    void poconflictsFindsWhatTheCheckFlags()
    {
        const QString poconflicts = QStandardPaths::findExecutable(u"poconflicts"_s);
        if (poconflicts.isEmpty())
            QSKIP("translate-toolkit's poconflicts is not installed");
        const QString po = ExportPair();
        const QString conflicts = Folder().filePath(u"conflicts"_s);
        // poconflicts writes into a folder it makes only for a folder of input files.
        QVERIFY(Folder().mkdir(u"conflicts"_s));
        const Run found = RunProgram(poconflicts, {po, conflicts});
        QVERIFY2(found.exitCode == 0, qPrintable(found.err));

        const Run check = Cli({u"check"_s, File(), u"--reference"_s, Reference(), u"--only"_s, u"inconsistent"_s,
                               u"--format"_s, u"json"_s});
        QCOMPARE(check.exitCode, 0);
        std::set<QString> flagged;
        for (const QJsonValue finding : QJsonDocument::fromJson(check.out.toUtf8()).array())
            flagged.insert(finding.toObject().value(u"path"_s).toString());

        QCOMPARE(flagged, MsgctxtsIn(conflicts));
        QCOMPARE(flagged, (std::set<QString>{u"OpenA"_s, u"OpenB"_s, u"OpenC"_s, u"LinesA"_s, u"LinesB"_s}));
    }

    // The export writes an empty msgstr for every untranslated record, so pocount, which counts an
    // msgstr as the msgid as translated, counts as we do. The window's untranslated count also
    // holds the records only the reference has, which have no entry.
    void pocountCountsAsWeDo()
    {
        const QString pocount = QStandardPaths::findExecutable(u"pocount"_s);
        if (pocount.isEmpty())
            QSKIP("translate-toolkit's pocount is not installed");
        QString ours;
        const QString po = ExportPair(&ours);
        const Run counted = RunProgram(pocount, {po});
        QVERIFY2(counted.exitCode == 0, qPrintable(counted.err));

        const std::unique_ptr<TItem> file = ReadTree(PairFile(false));
        const std::unique_ptr<TItem> reference = ReadTree(PairFile(true));
        const ReferenceMatch match(*file, *reference);
        int translated = 0;
        WalkSubtree(
            *file,
            [&](const TItem& item, const TItem* parent) {
                const TItem* source = parent ? match.ReferenceOf(item) : nullptr;
                translated += source && IsTranslation(item.FText.View(), source->FText.View()) ? 1 : 0;
            },
            [](const TItem&, const TItem*) {});
        const int untranslated = int(match.UntranslatedCount() - match.OnlyInReferenceCount());

        QCOMPARE(PocountField(counted.out, u"Translated"_s), std::optional(translated));
        QCOMPARE(PocountField(counted.out, u"Untranslated"_s), std::optional(untranslated));
        QCOMPARE(PocountField(counted.out, u"Fuzzy"_s), std::optional(0));
        QVERIFY2(ours.contains(u"translated: %1\nuntranslated: %2\n"_s.arg(translated).arg(untranslated)),
                 qPrintable(ours));
        QCOMPARE(std::pair(translated, untranslated), std::pair(8, 3));
    }

private:
    QString File() const { return Folder().filePath(u"rus.dat"_s); }
    QString Reference() const { return Folder().filePath(u"eng.dat"_s); }

    // The pair's PO file; err receives what the export says on stderr.
    QString ExportPair(QString* err = nullptr)
    {
        const QString po = Folder().filePath(u"pair.po"_s);
        const Run run = Cli({u"export"_s, File(), u"--format"_s, u"po"_s, u"--reference"_s, Reference(),
                             u"--language"_s, u"ru"_s, u"-o"_s, po});
        if (err)
            *err = run.err;
        if (run.exitCode != 0)
            qWarning("export: %s", qPrintable(run.err));
        return po;
    }
};

QTEST_GUILESS_MAIN(TestTranslateToolkit)
#include "tst_translatetoolkit.moc"
