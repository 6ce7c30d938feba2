// merge BASE OURS THEIRS: each way two versions can change a record, per record and per field,
// checked on the tree the merged file holds; the conflicts in words, as JSON and as markers; and
// the exit codes.
#include "TemporaryFolderTest.h"
#include "CliRun.h"
#include "JsonTreeEdit.h"
#include "SavedTree.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// A small tree in one line: "A=a" a leaf named A with the text a, "C{D=d}" a branch, "[...]"
// after a name its fields: t type, a first attribute, b second attribute, k block kind ("A[t5,a7]=x",
// "C[k0]{D=d}"). The root holds full records.
class Notation {
public:
    // The records are parsed first and written second, because a block's count stands before its
    // records. "C{D=d}" becomes a full block of one record C, of type 2, whose own block holds the
    // leaf D.
    static QByteArray Bytes(const QString& tree)
    {
        Notation notation(tree);
        DatBytes bytes;
        notation.Block(bytes, 1);
        return bytes.bytes;
    }

private:
    // The defaults are what a record without fields in brackets gets, so "A=a" is type 0 with
    // attributes 0 and 1.
    struct Record {
        QString name;
        QString text;
        int type = 0;
        int attr1 = 0;
        int attr2 = 1;
        int blockKind = 1;
        // Set by One when braces follow the name. Write reads it without a check for type 2 in a
        // full block, so such a record must be written with braces, if need be empty ones: "C{}".
        // A vector may name the still incomplete Record, which lets the type contain itself.
        std::optional<std::vector<Record>> children;
    };

    explicit Notation(const QString& tree) : fTree(tree) {}

    // Writes the root; Write does the nested blocks, whose records are parsed by then.
    void Block(DatBytes& bytes, int kind)
    {
        const std::vector<Record> records = List();
        bytes.Block(kind, int32_t(records.size()));
        for (const Record& record : records)
            Write(bytes, record, kind);
    }

    // The kind of the block around a record decides its form: kind 1 means full, any other short.
    // A short record ends with its text, so children given to it are dropped: in "C[k0]{N{M=m}}" N
    // is written as a short record of type 2 and M is not written.
    void Write(DatBytes& bytes, const Record& record, int holderKind)
    {
        if (holderKind != 1) {
            bytes.Short(record.type, record.name, record.text);
            return;
        }
        bytes.Full(record.attr1, record.attr2, record.type, record.name);
        if (record.type != 2) {
            bytes.Text(record.text);
            return;
        }
        bytes.Block(record.blockKind, int32_t(record.children->size()));
        for (const Record& child : *record.children)
            Write(bytes, child, record.blockKind);
    }

    // Reads records up to the end or a closing brace, which stays unread for One to take. One
    // calls List again for a branch, so nesting in the notation becomes recursion.
    std::vector<Record> List()
    {
        std::vector<Record> records;
        while (fAt < fTree.size() && fTree[fAt] != u'}') {
            if (fTree[fAt] == u' ') {
                ++fAt;
                continue;
            }
            records.push_back(One());
        }
        return records;
    }

    // The order is name, fields, then braces or a text. A name may be empty: "=a =b" gives two
    // records without a name.
    Record One()
    {
        Record record;
        record.name = Until(u"[={");
        if (Take(u'['))
            Fields(record, Until(u"]"));
        Take(u']');
        if (Take(u'{')) {
            // Braces alone make a branch, and they override a type given in the fields.
            record.type = 2;
            record.children = List();
            Take(u'}');
        } else if (Take(u'=')) {
            // A text ends at a space or a closing brace, so the notation cannot express one that
            // contains either.
            record.text = Until(u" }");
        }
        return record;
    }

    // "a7,b9" sets the first attribute to 7 and the second to 9; a field is one letter and a
    // number.
    void Fields(Record& record, const QString& fields)
    {
        for (const QString& field : fields.split(u',')) {
            const int value = field.mid(1).toInt();
            switch (field[0].unicode()) {
            case 't': record.type = value; break;
            case 'a': record.attr1 = value; break;
            case 'b': record.attr2 = value; break;
            case 'k': record.blockKind = value; break;
            // qFail marks the test as failed but does not leave the function, so parsing goes on
            // with the other fields.
            default: QTest::qFail("unknown field in the notation", __FILE__, __LINE__);
            }
        }
    }

    // Stops before the first of the given characters, or at the end, and leaves it unread so that
    // the caller can ask with Take which one it was.
    QString Until(QStringView ends)
    {
        const qsizetype start = fAt;
        while (fAt < fTree.size() && !ends.contains(fTree[fAt]))
            ++fAt;
        return fTree.mid(start, fAt - start);
    }

    bool Take(QChar c)
    {
        if (fAt < fTree.size() && fTree[fAt] == c) {
            ++fAt;
            return true;
        }
        return false;
    }

    QString fTree;
    qsizetype fAt = 0;
};

const QString kSample = QStringLiteral(LEXORIUM_SAMPLE);

// depth levels of branches "L", the last holding a leaf with text and, when given, a second one.
QByteArray DeepChain(int depth, QStringView text, QStringView second = {})
{
    DatBytes bytes;
    bytes.Block(1, 1);
    // The innermost branch, at level depth - 1, counts one or two leaves, and the branches above
    // it count one record. For depth 3 the count is 1 at level 1, and 1 or 2 at level 2. The
    // root's count is fixed at 1, so a second leaf needs a depth of at least 2.
    for (int level = 1; level < depth; ++level)
        bytes.Branch(u"L").Block(1, level + 1 < depth ? 1 : (second.isNull() ? 1 : 2));
    bytes.Leaf(u"leaf", text);
    if (!second.isNull())
        bytes.Leaf(u"added", second);
    return bytes.bytes;
}

// The JSON of the sample, to make versions of it from.
QByteArray SampleJson()
{
    return Cli({u"export"_qs, kSample, u"--format"_qs, u"json"_qs, u"-o"_qs, u"-"_qs}).out.toUtf8();
}

// On bad input the result is an array with one message, so the caller's comparison fails and shows
// it.
QJsonArray ParseArray(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return QJsonArray{{u"not a JSON array"_qs}};
    return document.array();
}

} // namespace

// The table tests write the three versions in Notation; the test of a new game version edits the
// sample's JSON instead and turns it back into DAT with Build.
class TestMerge : public TemporaryFolderTest {
    Q_OBJECT

private:
    QString Path(const QString& name) const { return Folder().filePath(name); }

    // Writes the three versions and merges them into out.dat.
    Run Merge(const QByteArray& base, const QByteArray& ours, const QByteArray& theirs, QStringList options = {})
    {
        if (!WriteFile(Path(u"base.dat"_qs), base) || !WriteFile(Path(u"ours.dat"_qs), ours)
            || !WriteFile(Path(u"theirs.dat"_qs), theirs))
            return {};
        // The options stand last, so a second -o among them takes the place of out.dat;
        // writesOverOurs depends on that.
        return Cli(QStringList{u"merge"_qs, Path(u"base.dat"_qs), Path(u"ours.dat"_qs), Path(u"theirs.dat"_qs),
                               u"-o"_qs, Path(u"out.dat"_qs)}
                   + options);
    }

    // The DAT file the JSON describes, written as name.
    QString Build(const QString& name, const JsonTreeEdit& edit)
    {
        const QString json = Path(name + u".json"_qs);
        const QString dat = Path(name);
        if (!WriteFile(json, edit.Json()) || Cli({u"build"_qs, json, u"-o"_qs, dat}).exitCode != 0)
            return {};
        return dat;
    }

private slots:
    // merged is the tree expected in out.dat, and conflicts holds the expected lines, one "\n" per
    // conflict. An empty conflicts column means a merge without conflicts.
    void mergesEachChangeAsTheRulesSay_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("ours");
        QTest::addColumn<QString>("theirs");
        QTest::addColumn<QString>("merged");
        QTest::addColumn<QString>("conflicts");

        const QString abc = u"A=a B=b C{D=d E=e}"_qs;
        QTest::newRow("unchanged") << abc << abc << abc << abc << u""_qs;
        QTest::newRow("text: ours only") << abc << u"A=x B=b C{D=d E=e}"_qs << abc << u"A=x B=b C{D=d E=e}"_qs
                                         << u""_qs;
        QTest::newRow("text: theirs only, deep") << abc << abc << u"A=a B=b C{D=d E=y}"_qs
                                                << u"A=a B=b C{D=d E=y}"_qs << u""_qs;
        // Records merge one by one: A comes from ours, C/D from theirs, with no conflict.
        QTest::newRow("text: each side another record")
            << abc << u"A=x B=b C{D=d E=e}"_qs << u"A=a B=b C{D=y E=e}"_qs << u"A=x B=b C{D=y E=e}"_qs << u""_qs;
        QTest::newRow("text: both alike") << abc << u"A=x B=b C{D=d E=e}"_qs << u"A=x B=b C{D=d E=e}"_qs
                                         << u"A=x B=b C{D=d E=e}"_qs << u""_qs;
        // In a conflict the file gets ours's value, x; y appears in no record of the merged tree.
        QTest::newRow("text: both differently")
            << abc << u"A=x B=b C{D=d E=e}"_qs << u"A=y B=b C{D=d E=e}"_qs << u"A=x B=b C{D=d E=e}"_qs
            << u"! A: text changed on both sides\n"_qs;
        QTest::newRow("type: theirs only") << u"A=a"_qs << u"A=a"_qs << u"A[t5]=a"_qs << u"A[t5]=a"_qs << u""_qs;
        QTest::newRow("type: both differently") << u"A=a"_qs << u"A[t4]=a"_qs << u"A[t5]=a"_qs << u"A[t4]=a"_qs
                                               << u"! A: type changed on both sides\n"_qs;
        // Fields are merged apart: a7 and b9 come from different sides and end up in one record.
        QTest::newRow("attributes: one each side") << u"A=a"_qs << u"A[b9]=a"_qs << u"A[a7]=a"_qs
                                                  << u"A[a7,b9]=a"_qs << u""_qs;
        // Both attributes start at 1 and differ on the two sides, which gives two conflicts and
        // ours's 2 and 3. The text changed in theirs alone, so x is still taken.
        QTest::newRow("attributes: both differently, with the text merged")
            << u"A[a1,b1]=a"_qs << u"A[a2,b3]=a"_qs << u"A[a3,b2]=x"_qs << u"A[a2,b3]=x"_qs
            << u"! A: first attribute changed on both sides\n! A: second attribute changed on both sides\n"_qs;
        QTest::newRow("block kind: theirs only")
            << u"C{D=d}"_qs << u"C{D=x}"_qs << u"C[k0]{D=d}"_qs << u"C[k0]{D=x}"_qs << u""_qs;
        QTest::newRow("block kind: both differently")
            << u"C{D=d}"_qs << u"C[k2]{D=d}"_qs << u"C[k0]{D=d}"_qs << u"C[k2]{D=d}"_qs
            << u"! C: block kind changed on both sides\n"_qs;
        // Short records hold a type, a name and a text: what else one side gave the records of a block
        // the other made short stays, in full records, as a conflict.
        const QString shortRecords = u"! C: short records on one side cannot hold the other side's attributes or "
                                     u"records below; kept as full records\n"_qs;
        QTest::newRow("short records: ours made them, theirs gave one an attribute")
            << u"C{D=d E=e}"_qs << u"C[k0]{D=d E=e}"_qs << u"C{D[a7]=d E=x}"_qs << u"C{D[a7]=d E=x}"_qs
            << shortRecords;
        QTest::newRow("short records: theirs made them, ours gave one an attribute")
            << u"C{D=d}"_qs << u"C{D[b5]=d}"_qs << u"C[k2]{D=d}"_qs << u"C{D[b5]=d}"_qs << shortRecords;
        QTest::newRow("short records: ours made them, theirs added a branch with records")
            << u"C{D=d}"_qs << u"C[k0]{D=d}"_qs << u"C{D=d N{M=m}}"_qs << u"C{D=d N{M=m}}"_qs << shortRecords;
        // Ours's short N holds no records, so M counts as removed by ours. P, added by theirs,
        // needs full records. N's own block kind comes from ours, where it is no longer 1, and
        // ends as 255.
        QTest::newRow("short records: ours made them, theirs added a record below a branch")
            << u"C{N{M=m}}"_qs << u"C[k0]{N{M=m}}"_qs << u"C{N{M=m P=p}}"_qs << u"C{N[k255]{P=p}}"_qs
            << shortRecords;
        // Conflicts follow the tree: those of C itself, its attribute before its short records,
        // then C/D below it, then A.
        QTest::newRow("short records: in file order among the other conflicts")
            << u"C[a1]{D=d} A=a"_qs << u"C[a2,k0]{D=x} A=x"_qs << u"C[a3]{D[a7]=y} A=y"_qs
            << u"C[a2]{D[a7]=x} A=x"_qs
            << u"! C: first attribute changed on both sides\n"_qs + shortRecords
                   + u"! C/D: text changed on both sides\n! A: text changed on both sides\n"_qs;
        QTest::newRow("added: ours, in the middle")
            << abc << u"A=a N=n B=b C{D=d E=e}"_qs << abc << u"A=a N=n B=b C{D=d E=e}"_qs << u""_qs;
        // T goes directly after A, the sibling before it in theirs, and so ahead of ours's O. S
        // has no sibling before it and becomes the first in C.
        QTest::newRow("added: theirs, after its preceding sibling, ours's additions kept")
            << abc << u"A=a O=o B=b C{D=d E=e}"_qs << u"A=a T=t B=b C{S=s D=d E=e}"_qs
            << u"A=a T=t O=o B=b C{S=s D=d E=e}"_qs << u""_qs;
        QTest::newRow("added: theirs, first and last") << abc << abc << u"F=f A=a B=b C{D=d E=e} L=l"_qs
                                                      << u"F=f A=a B=b C{D=d E=e} L=l"_qs << u""_qs;
        QTest::newRow("added: a branch with its records") << abc << abc << u"A=a N{M=m P{Q=q}} B=b C{D=d E=e}"_qs
                                                         << u"A=a N{M=m P{Q=q}} B=b C{D=d E=e}"_qs << u""_qs;
        QTest::newRow("added: both alike, once")
            << abc << u"A=a N=n B=b C{D=d E=e}"_qs << u"A=a N=n B=b C{D=d E=e}"_qs
            << u"A=a N=n B=b C{D=d E=e}"_qs << u""_qs;
        QTest::newRow("added: both differently") << abc << u"A=a N=x B=b C{D=d E=e}"_qs
                                                << u"A=a N=y B=b C{D=d E=e}"_qs << u"A=a N=x B=b C{D=d E=e}"_qs
                                                << u"! N: added on both sides, differently\n"_qs;
        // Branches added under one name are taken as one. Y is first in theirs, so it is placed
        // first, ahead of X.
        QTest::newRow("added: one branch on both sides, its records merge, theirs's first one first")
            << abc << u"A=a N{X=x} B=b C{D=d E=e}"_qs << u"A=a N{Y=y} B=b C{D=d E=e}"_qs
            << u"A=a N{Y=y X=x} B=b C{D=d E=e}"_qs << u""_qs;
        QTest::newRow("removed: ours, unchanged in theirs")
            << abc << u"A=a C{D=d E=e}"_qs << abc << u"A=a C{D=d E=e}"_qs << u""_qs;
        QTest::newRow("removed: theirs, a branch") << abc << abc << u"A=a B=b"_qs << u"A=a B=b"_qs << u""_qs;
        QTest::newRow("removed: both") << abc << u"A=a C{D=d E=e}"_qs << u"A=a C{D=d E=e}"_qs
                                       << u"A=a C{D=d E=e}"_qs << u""_qs;
        // A removal wins over an unchanged record, not over a changed one: the changed B is kept
        // and reported.
        QTest::newRow("removed: theirs, changed in ours") << abc << u"A=a B=x C{D=d E=e}"_qs << u"A=a C{D=d E=e}"_qs
                                                         << u"A=a B=x C{D=d E=e}"_qs
                                                         << u"! B: changed in ours, removed in theirs\n"_qs;
        // Ours no longer has a place for B, so it returns after A, as theirs has it.
        QTest::newRow("removed: ours, changed in theirs, kept in theirs's place")
            << abc << u"A=a C{D=d E=e}"_qs << u"A=a B[t5]=b C{D=d E=e}"_qs << u"A=a B[t5]=b C{D=d E=e}"_qs
            << u"! B: removed in ours, changed in theirs\n"_qs;
        // The conflict names the removed branch C, not the changed record C/D below it, and C is
        // kept with ours's text in D.
        QTest::newRow("removed: a branch in theirs, a record below changed in ours")
            << abc << u"A=a B=b C{D=x E=e}"_qs << u"A=a B=b"_qs << u"A=a B=b C{D=x E=e}"_qs
            << u"! C: changed in ours, removed in theirs\n"_qs;
        // A different order alone is no change to merge: ours's order stays, and A is matched by
        // its name, not its position.
        QTest::newRow("moved: in theirs, stays where ours has it, its change taken")
            << abc << abc << u"C{D=d E=e} A=y B=b"_qs << u"A=y B=b C{D=d E=e}"_qs << u""_qs;
        // Equal names are matched by number. The first G is a, A, n and conflicts; the second is
        // b, b, a and takes theirs's a; the third is in theirs alone and is added.
        QTest::newRow("repeated names: theirs inserts one before, occurrences shift")
            << u"G=a G=b"_qs << u"G=A G=b"_qs << u"G=n G=a G=b"_qs << u"G=A G=a G=b"_qs
            << u"! G: text changed on both sides\n"_qs;
        // The first G is a, a, b and takes b. The second is b, B and missing in theirs, so B stays
        // as a conflict; "#2" marks the second G.
        QTest::newRow("repeated names: theirs removes the first")
            << u"G=a G=b"_qs << u"G=a G=B"_qs << u"G=b"_qs << u"G=b G=B"_qs
            << u"! G#2: changed in ours, removed in theirs\n"_qs;
        QTest::newRow("empty names are steps too")
            << u"=a =b"_qs << u"=x =b"_qs << u"=a =y"_qs << u"=x =y"_qs << u""_qs;
    }

    void mergesEachChangeAsTheRulesSay()
    {
        QFETCH(QString, base);
        QFETCH(QString, ours);
        QFETCH(QString, theirs);
        QFETCH(QString, merged);
        QFETCH(QString, conflicts);
        const Run run = Merge(Notation::Bytes(base), Notation::Bytes(ours), Notation::Bytes(theirs));
        QCOMPARE(run.err, QString());
        // Each expected line ends in "\n", so their number is the total the program has to print
        // and decides between exit codes 0 and 6.
        const qsizetype count = conflicts.count(u'\n');
        QCOMPARE(run.out, conflicts + u"conflicts: "_qs + QString::number(count) + u'\n');
        QCOMPARE(run.exitCode, count == 0 ? 0 : 6);
        // Trees are compared, not bytes, so a failure can say where they differ. The expected tree
        // passes through ReadTree as well, which puts both in one form.
        const auto expected = ReadTree(Notation::Bytes(merged));
        const auto actual = ReadTree(ReadFile(Path(u"out.dat"_qs)));
        const QString difference = TreeDifference(*expected, *actual);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    // The game is patched; the translator has the old original, their translation of it and the
    // new original. Everything the patch did comes in, every translation stays, and where both
    // touched one record the translation stays as a conflict to review.
    void carriesATranslationOverToANewVersionOfTheGame()
    {
        const QByteArray sample = SampleJson();
        const auto patch = [](JsonTreeEdit& edit) -> JsonTreeEdit& {
            return edit.SetText(u"MainMenu/Continue"_qs, u"Продолжить экспедицию"_qs)
                .SetText(u"MainMenu/NewGame"_qs, u"Новая игра"_qs)
                .SetText(u"System/Saving"_qs, u"Сохраняем..."_qs)
                .InsertAfter(u"Dialogs/Trader/Bye"_qs, u"Discount"_qs, u"Скидка для пилотов!"_qs)
                .Remove(u"Dialogs/Robot"_qs);
        };
        const auto translate = [](JsonTreeEdit& edit) -> JsonTreeEdit& {
            return edit.SetText(u"MainMenu/NewGame"_qs, u"New expedition"_qs)
                .SetText(u"MainMenu/Quit"_qs, u"Leave orbit"_qs)
                .SetText(u"Dialogs/Captain/Greeting"_qs,
                         u"Welcome aboard the Orbiteya, cadet.\r\nThe reactor is warm."_qs)
                .SetText(u"System/Version"_qs, u"Version 1.0 (build 7), English"_qs);
        };
        JsonTreeEdit newOriginal(sample);
        // This removal is not part of patch, because the merged tree keeps System/Version, which
        // the translation has changed.
        patch(newOriginal).Remove(u"System/Version"_qs);
        JsonTreeEdit translation(sample);
        translate(translation);
        // Everything of both; the one translated record the patch removed stays where it was.
        JsonTreeEdit expected(sample);
        // translate runs last, so MainMenu/NewGame ends as "New expedition": ours wins where both
        // changed a text. The other order would leave the patch's text.
        translate(patch(expected));

        // The old original is the base, the translation is ours and the patched game is theirs.
        // Exchanging the last two would keep the game's texts in conflicts.
        const Run run = Cli({u"merge"_qs, kSample, Build(u"my-translation.dat"_qs, translation),
                             Build(u"new-original.dat"_qs, newOriginal), u"-o"_qs, Path(u"updated.dat"_qs),
                             u"--report"_qs, Path(u"conflicts.json"_qs)});
        QCOMPARE(run.err, QString());
        QCOMPARE(run.out, u"! MainMenu/NewGame: text changed on both sides\n"
                          u"! System/Version: changed in ours, removed in theirs\n"
                          u"conflicts: 2\n"_qs);
        QCOMPARE(run.exitCode, 6);
        QCOMPARE(ReadFile(Path(u"updated.dat"_qs)), ReadFile(Build(u"expected.dat"_qs, expected)));

        const QJsonArray report = ParseArray(ReadFile(Path(u"conflicts.json"_qs)));
        QCOMPARE(report.size(), 2);
        QCOMPARE(report[0].toObject(), (QJsonObject{{u"path"_qs, u"MainMenu/NewGame"_qs},
                                                    {u"kind"_qs, u"text"_qs},
                                                    {u"base"_qs, u"Новая экспедиция"_qs},
                                                    {u"ours"_qs, u"New expedition"_qs},
                                                    {u"theirs"_qs, u"Новая игра"_qs}}));
        // A removed record has no value, so its side is null; base and ours give their texts.
        QCOMPARE(report[1].toObject(), (QJsonObject{{u"path"_qs, u"System/Version"_qs},
                                                    {u"kind"_qs, u"removed-in-theirs"_qs},
                                                    {u"base"_qs, u"Version 1.0 (build 7)"_qs},
                                                    {u"ours"_qs, u"Version 1.0 (build 7), English"_qs},
                                                    {u"theirs"_qs, QJsonValue::Null}}));
    }

    // Every kind of value the report holds: texts, numbers, null; on standard output it is the only
    // thing there, and the lines are left out.
    void reportsConflictsAsJson()
    {
        const Run run = Merge(Notation::Bytes(u"A=a B[t1]=b C=c"_qs), Notation::Bytes(u"A=x B[t3]=b"_qs),
                              Notation::Bytes(u"A=\"y\" B[t4]=b C=z"_qs), {u"--report"_qs, u"-"_qs});
        QCOMPARE(run.err, QString());
        QCOMPARE(run.exitCode, 6);
        const QJsonArray expected{
            QJsonObject{{u"path"_qs, u"A"_qs}, {u"kind"_qs, u"text"_qs}, {u"base"_qs, u"a"_qs}, {u"ours"_qs, u"x"_qs},
                        {u"theirs"_qs, u"\"y\""_qs}},
            QJsonObject{{u"path"_qs, u"B"_qs}, {u"kind"_qs, u"type"_qs}, {u"base"_qs, 1}, {u"ours"_qs, 3},
                        {u"theirs"_qs, 4}},
            QJsonObject{{u"path"_qs, u"C"_qs}, {u"kind"_qs, u"removed-in-ours"_qs}, {u"base"_qs, u"c"_qs},
                        {u"ours"_qs, QJsonValue::Null}, {u"theirs"_qs, u"z"_qs}}};
        // ParseArray gives a replacement for anything but one JSON array, so a conflict line or a
        // total in the output would fail here.
        QCOMPARE(ParseArray(run.out.toUtf8()), expected);

        // With the report in a file, the total still goes to standard output, and the file holds
        // an empty list when nothing conflicts.
        const Run clean = Merge(Notation::Bytes(u"A=a"_qs), Notation::Bytes(u"A=x"_qs), Notation::Bytes(u"A=a"_qs),
                                {u"--report"_qs, Path(u"report.json"_qs)});
        QCOMPARE(clean.exitCode, 0);
        QCOMPARE(clean.out, u"conflicts: 0\n"_qs);
        QCOMPARE(ReadFile(Path(u"report.json"_qs)), QByteArray("[]\n"));

        // Short records against full records' fields: the block kinds, the one kept being base's.
        const Run kept = Merge(Notation::Bytes(u"C{D=d}"_qs), Notation::Bytes(u"C[k0]{D=d}"_qs),
                               Notation::Bytes(u"C{D[a7]=d}"_qs), {u"--report"_qs, u"-"_qs});
        QCOMPARE(kept.exitCode, 6);
        QCOMPARE(ParseArray(kept.out.toUtf8()),
                 (QJsonArray{QJsonObject{{u"path"_qs, u"C"_qs}, {u"kind"_qs, u"short-records"_qs}, {u"base"_qs, 1},
                                         {u"ours"_qs, 0}, {u"theirs"_qs, 1}}}));
    }

    void markersHoldBothTexts()
    {
        // A was changed and N was added on both sides, so both get markers. B changed in theirs
        // alone and gets its plain text.
        const Run run = Merge(Notation::Bytes(u"A=a B=b"_qs), Notation::Bytes(u"A=x B=b N=n"_qs),
                              Notation::Bytes(u"A=y B=c N=m"_qs), {u"--markers"_qs});
        QCOMPARE(run.exitCode, 6);
        // Built by hand because the notation has no way to write a text with spaces. The marker
        // lines end in "\r\n", and the last one has no line end.
        const auto expected = ReadTree(DatBytes()
                                           .Block(1, 3)
                                           .Leaf(u"A", u"<<<<<<< ours\r\nx\r\n=======\r\ny\r\n>>>>>>> theirs")
                                           .Leaf(u"B", u"c")
                                           .Leaf(u"N", u"<<<<<<< ours\r\nn\r\n=======\r\nm\r\n>>>>>>> theirs")
                                           .bytes);
        const QString difference = TreeDifference(*expected, *ReadTree(ReadFile(Path(u"out.dat"_qs))));
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    // As git's driver runs it: OURS is replaced by the result, and no temporary file stays behind.
    void writesOverOurs()
    {
        const Run run = Merge(Notation::Bytes(u"A=a B=b"_qs), Notation::Bytes(u"A=x B=b"_qs),
                              Notation::Bytes(u"A=a B=y"_qs), {u"-o"_qs, Path(u"ours.dat"_qs)});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(ReadFile(Path(u"ours.dat"_qs)), Notation::Bytes(u"A=x B=y"_qs));
        QCOMPARE(Folder().entryList(QDir::Files, QDir::Name),
                 (QStringList{u"base.dat"_qs, u"ours.dat"_qs, u"theirs.dat"_qs}));
    }

    // The exit codes tell the causes apart: 1 for options that do not fit, 2 for damaged input, 3
    // for an output that cannot be written.
    void refusesWhatItCannotMerge_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<bool>("damagedBase");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("damaged input") << QStringList{} << true << 2
                                       << u"base.dat: the file is damaged, its data ends at offset"_qs;
        QTest::newRow("DAT output to standard output") << QStringList{u"-o"_qs, u"-"_qs} << false << 1
                                                       << u"cannot go to standard output"_qs;
        QTest::newRow("report over an input") << QStringList{u"--report"_qs, u"ours.dat"_qs} << false << 1
                                              << u"--report must name another file"_qs;
        QTest::newRow("output folder missing") << QStringList{u"-o"_qs, u"missing/out.dat"_qs} << false << 3
                                               << u"missing/out.dat"_qs;
    }

    void refusesWhatItCannotMerge()
    {
        QFETCH(QStringList, options);
        QFETCH(bool, damagedBase);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        // Names of files are completed with the folder, while "-" and the option names do not end
        // in ".dat" and stay as they are.
        for (QString& option : options)
            if (option.endsWith(u".dat"_qs))
                option = Path(option);
        const QByteArray base = Notation::Bytes(u"A=a B=b"_qs);
        const QByteArray ours = Notation::Bytes(u"A=x B=b"_qs);
        const Run run = Merge(damagedBase ? base.chopped(3) : base, ours, base, options);
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        QCOMPARE(run.out, QString());
        QVERIFY(!QFile::exists(Path(u"out.dat"_qs)));
        // One row names ours.dat as the report, so this shows that the refusal came before any
        // write to it.
        QCOMPARE(ReadFile(Path(u"ours.dat"_qs)), ours);
    }

    // Depth costs heap, not call stack, also where a conflict names its path.
    void mergesATreeAsDeepAsAFileCanBe()
    {
        const int depth = 100000;
        const Run run = Merge(DeepChain(depth, u"old"), DeepChain(depth, u"mine"), DeepChain(depth, u"theirs", u"new"));
        QCOMPARE(run.exitCode, 6);
        // The path has depth - 1 names L, here 99999, and then the leaf.
        QCOMPARE(run.out,
                 u"! "_qs + u"L/"_qs.repeated(depth - 1) + u"leaf: text changed on both sides\nconflicts: 1\n"_qs);
        QCOMPARE(ReadFile(Path(u"out.dat"_qs)), DeepChain(depth, u"mine", u"new"));
    }

    void damagedInputMergesWhenForced()
    {
        const QByteArray base = Notation::Bytes(u"A=a B=b"_qs);
        // The same cut without --force is refused with exit code 2 in refusesWhatItCannotMerge.
        const Run run = Merge(base.chopped(3), Notation::Bytes(u"A=x B=b"_qs), base, {u"--force"_qs});
        QCOMPARE(run.exitCode, 0);
        // Whatever the damaged base keeps of B, both sides agree on "b".
        QCOMPARE(ReadFile(Path(u"out.dat"_qs)), Notation::Bytes(u"A=x B=b"_qs));
    }
};

QTEST_GUILESS_MAIN(TestMerge)
#include "tst_merge.moc"
