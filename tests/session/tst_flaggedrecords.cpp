// The flagged records as the session changes: the edited record checked again, a whole check
// again when an edit makes the files equal or different (unchanged depends on it), new characters
// judged by the texts as loaded, translations against the others' as at the last whole check, and
// records too deep for any view left out; a whole check in slices with edits between them.
#include "DatBytes.h"
#include "model/session/EditKind.h"
#include "model/session/EditSession.h"
#include "model/session/FlaggedRecords.h"
#include "model/session/RecoveryJournal.h"
#include "TemporaryFolderTest.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <utility>

using namespace Qt::Literals::StringLiterals;

class FlaggedRecordsTest : public TemporaryFolderTest {
    Q_OBJECT

    std::string Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = Folder().filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qWarning("cannot write %s", qPrintable(path));
        return path.toStdString();
    }

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init()
    {
        TemporaryFolderTest::init();
        QDir(RecoveryJournal::DefaultFolder()).removeRecursively();
    }

    // An edit checks its record again, and only a change of its flag is announced; an undo or a
    // redo is such an edit.
    void editsMoveTheFlags()
    {
        EditSession session;
        FlaggedRecords flagged(session, 100);
        CheckSettings settings;
        settings.enabled = {};
        settings.enabled.Set(CheckId::LineBreak, true);
        flagged.SetSettings(settings);
        const ChildRows a{0};
        const ChildRows b{1};
        const ChildRows d{2, 0};
        session.Load(Write(u"file.dat"_s, SmallTree(u"a\nb", u"two", u"three")), u"");
        QCOMPARE(flagged.Count(), size_t(1));
        QSignalSpy checked(&flagged, &FlaggedRecords::RecordChecked);
        QSignalSpy all(&flagged, &FlaggedRecords::AllChecked);
        const auto announced = [&checked] {
            QList<ChildRows> rows;
            for (const QList<QVariant>& arguments : std::as_const(checked))
                rows << arguments.at(0).value<ChildRows>();
            checked.clear();
            return rows;
        };

        session.SetText(a, u"a\r\nb", EditKind::Typing);
        session.SetText(b, u"two!", EditKind::Paste);
        session.SetText(d, u"th\rree", EditKind::Paste);
        QCOMPARE(announced(), (QList<ChildRows>{a, d}));
        QCOMPARE(flagged.Count(), size_t(1));
        QVERIFY(flagged.FailedAt(a).Empty());
        QVERIFY(flagged.FailedAt(d).Has(CheckId::LineBreak));
        QCOMPARE(flagged.Next(nullptr, true)->rows, d);

        QVERIFY(session.Undo());
        QVERIFY(session.Undo());
        QVERIFY(session.Undo());
        QVERIFY(!session.Undo());
        QCOMPARE(announced(), (QList<ChildRows>{d, a}));
        QCOMPARE(flagged.Count(), size_t(1));
        QVERIFY(flagged.FailedAt(a).Has(CheckId::LineBreak));
        QVERIFY(flagged.FailedAt(d).Empty());
        QCOMPARE(flagged.Next(nullptr, true)->rows, a);

        QVERIFY(session.Redo());
        QVERIFY(session.Redo());
        QVERIFY(session.Redo());
        QVERIFY(!session.Redo());
        QCOMPARE(announced(), (QList<ChildRows>{a, d}));
        QCOMPARE(flagged.Next(nullptr, false)->rows, d);
        QCOMPARE(flagged.Count(), size_t(1));
        QCOMPARE(all.size(), 0);
    }

    // An untranslated text is flagged only while another text makes the files differ.
    void unchangedFollowsWhetherTheFilesDiffer()
    {
        EditSession session;
        FlaggedRecords flagged(session, 100);
        CheckSettings settings;
        settings.enabled = {};
        settings.enabled.Set(CheckId::Unchanged, true);
        flagged.SetSettings(settings);
        session.Load(Write(u"file.dat"_s, SmallTree(u"Yes", u"No", u"Da")), u"");
        session.LoadReference(Write(u"ref.dat"_s, SmallTree(u"Yes", u"No", u"Three")), u"");
        // A and B are as the reference's; D differs.
        QCOMPARE(flagged.Count(), size_t(2));
        QVERIFY(!flagged.FailedAt(ChildRows{0}).Empty());

        session.SetText({2, 0}, u"Three", EditKind::Typing);
        QCOMPARE(flagged.Count(), size_t(0));
        QVERIFY(session.Undo());
        QCOMPARE(flagged.Count(), size_t(2));
        QCOMPARE(flagged.Next(nullptr, false)->rows, (ChildRows{1}));
    }

    // A sign is new when no other record held it as loaded: typing it elsewhere neither clears
    // the mark of the one record that holds it nor leaves the other marks untrue.
    void newCharactersByTheTextsAsLoaded()
    {
        EditSession session;
        FlaggedRecords flagged(session, 100);
        CheckSettings settings;
        settings.enabled = {};
        settings.enabled.Set(CheckId::NewCharacter, true);
        flagged.SetSettings(settings);
        session.Load(Write(u"file.dat"_s, SmallTree(u"Да", u"Нет™", u"Может")), u"");
        QCOMPARE(flagged.Count(), size_t(1));
        QVERIFY(flagged.FailedAt(ChildRows{1}).Has(CheckId::NewCharacter));

        // B held it as loaded: in A it is not new, and B keeps its mark.
        session.SetText({0}, u"Да™", EditKind::Typing);
        QVERIFY(flagged.FailedAt(ChildRows{0}).Empty());
        QVERIFY(flagged.FailedAt(ChildRows{1}).Has(CheckId::NewCharacter));
        // What no record held is new wherever it is typed, and B's own sign stays new when
        // B's text changes.
        session.SetText({2, 0}, u"Может©", EditKind::Typing);
        session.SetText({1}, u"Нееет™", EditKind::Typing);
        QCOMPARE(flagged.Count(), size_t(2));
        QVERIFY(flagged.FailedAt(ChildRows{2, 0}).Has(CheckId::NewCharacter));
        QVERIFY(flagged.FailedAt(ChildRows{1}).Has(CheckId::NewCharacter));
        QCOMPARE(flagged.Describe(*session.ItemAt({1})).front().found, std::vector<std::u16string>{u"™"});
    }

    // An edit checks its record against the other records' translations as the last whole check
    // counted them; their marks wait for the next one, which also leaves out what is untranslated.
    void translationsAgainstTheLastWholeCheck()
    {
        EditSession session;
        FlaggedRecords flagged(session, 100);
        CheckSettings settings;
        settings.enabled = {};
        settings.enabled.Set(CheckId::Inconsistent, true);
        flagged.SetSettings(settings);
        const ChildRows a{0};
        const ChildRows b{1};
        const ChildRows d{2, 0};
        session.Load(Write(u"file.dat"_s, SmallTree(u"Да", u"Ага", u"Да")), u"");
        session.LoadReference(Write(u"ref.dat"_s, SmallTree(u"Yes", u"Yes", u"Yes")), u"");
        QCOMPARE(flagged.Count(), size_t(3));
        QCOMPARE(flagged.Describe(*session.ItemAt(b)).front().count, size_t(1));

        session.SetText(b, u"Да", EditKind::Typing);
        QVERIFY(flagged.FailedAt(b).Empty());
        QCOMPARE(flagged.Count(), size_t(2));
        // B's "Ага" as counted, A's "Да" not, for it is A's own.
        session.SetText(a, u"Ладно", EditKind::Typing);
        QCOMPARE(flagged.Describe(*session.ItemAt(a)).front().count, size_t(2));
        QVERIFY(session.Undo());
        QCOMPARE(flagged.Describe(*session.ItemAt(a)).front().count, size_t(1));

        flagged.SetSettings(settings);
        QCOMPARE(flagged.Count(), size_t(0));
        session.SetText(a, u"Yes", EditKind::Typing);
        session.SetText(d, u"Ага", EditKind::Typing);
        QCOMPARE(flagged.Count(), size_t(1));
        QVERIFY(flagged.FailedAt(d).Has(CheckId::Inconsistent));
        flagged.SetSettings(settings);
        QCOMPARE(flagged.Count(), size_t(2));
        QVERIFY(flagged.FailedAt(a).Empty());
    }

    void recordsBelowTheDepthLimitOnly()
    {
        EditSession session;
        FlaggedRecords flagged(session, 2);
        // A, B and D hold lone LFs: D is at depth 2, the limit, and a deeper one is not kept.
        DatBytes bytes;
        bytes.Block(1, 2).Leaf(u"A", u"a\nb").Branch(u"C").Block(1, 2).Leaf(u"D", u"c\nd").Branch(u"E").Block(1, 1)
            .Leaf(u"F", u"e\nf");
        session.Load(Write(u"deep.dat"_s, bytes.bytes), u"");
        QCOMPARE(flagged.Count(), size_t(2));
        QVERIFY(flagged.FailedAt(ChildRows{1, 1, 0}).Empty());
        // An edit there changes nothing either.
        session.SetText({1, 1, 0}, u"fine", EditKind::Typing);
        QCOMPARE(flagged.Count(), size_t(2));
        session.SetText({1, 0}, u"cd", EditKind::Typing);
        QCOMPARE(flagged.Count(), size_t(1));
    }

    // Edits between the slices of a whole check: one of a record the check has passed is checked
    // at once, one of a record ahead waits for the check to come to it; either way the marks end
    // as a check from scratch finds them. Slices of no time take a few records each.
    void editsDuringAWholeCheckInSlices()
    {
        constexpr int kRecords = 600;
        DatBytes bytes;
        bytes.Block(1, kRecords);
        for (int i = 0; i < kRecords; ++i)
            bytes.Leaf(QString::number(i), i % 100 == 0 ? u"a\nb"_s : u"fine"_s);
        const std::string path = Write(u"many.dat"_s, bytes.bytes);
        EditSession session;
        FlaggedRecords flagged(session, 100);
        flagged.CheckInSlices(std::chrono::milliseconds(0));
        QSignalSpy started(&flagged, &FlaggedRecords::RunStarted);
        QSignalSpy all(&flagged, &FlaggedRecords::AllChecked);
        QSignalSpy checked(&flagged, &FlaggedRecords::RecordChecked);
        session.Load(path, u"");
        QCOMPARE(started.size(), 1);
        QVERIFY(flagged.Running());
        QCOMPARE(flagged.Count(), size_t(0));

        // Before any record is checked, while the characters are counted.
        session.SetText({50}, u"x\ny", EditKind::Typing);
        QVERIFY(flagged.Running());
        while (flagged.Running() && flagged.FailedAt(ChildRows{100}).Empty())
            QCoreApplication::processEvents();
        QVERIFY(flagged.Running());
        QCOMPARE(all.size(), 0);
        // Passed: fixed and broken at once.
        session.SetText({0}, u"ab", EditKind::Typing);
        session.SetText({10}, u"c\nd", EditKind::Typing);
        QCOMPARE(checked.size(), 2);
        QVERIFY(flagged.FailedAt(ChildRows{0}).Empty());
        QVERIFY(!flagged.FailedAt(ChildRows{10}).Empty());
        // Ahead: left to the check.
        session.SetText({500}, u"ab", EditKind::Typing);
        session.SetText({550}, u"e\nf", EditKind::Typing);
        QCOMPARE(checked.size(), 2);
        QVERIFY(all.wait());
        QVERIFY(!flagged.Running());

        FlaggedRecords fresh(session, 100);
        QCOMPARE(flagged.Count(), fresh.Count());
        for (uint32_t row = 0; row < kRecords; ++row)
            QCOMPARE(flagged.FailedAt(ChildRows{row}).Empty(), fresh.FailedAt(ChildRows{row}).Empty());
        QCOMPARE(flagged.Count(), size_t(kRecords / 100 - 2 + 3));
    }

    // Against a reference, the census of the translations goes in slices too: each source is
    // translated by two records, every other two ways, so a record left out of the census or
    // counted twice changes its partner's mark. In slices of a few records each, the marks are
    // those of a check in one go.
    void translationsCountedInSlices()
    {
        constexpr int kRecords = 600;
        DatBytes file;
        DatBytes reference;
        file.Block(1, kRecords);
        reference.Block(1, kRecords);
        for (int i = 0; i < kRecords; ++i) {
            const int source = i / 2;
            reference.Leaf(QString::number(i), u"Source "_s + QString::number(source));
            const bool otherwise = i % 2 == 1 && source % 2 == 0;
            file.Leaf(QString::number(i), u"Перевод "_s + QString::number(source) + (otherwise ? u" иначе"_s : u""_s));
        }
        CheckSettings settings;
        settings.enabled = {};
        settings.enabled.Set(CheckId::Inconsistent, true);
        EditSession session;
        FlaggedRecords sliced(session, 100);
        sliced.CheckInSlices(std::chrono::milliseconds(0));
        sliced.SetSettings(settings);
        session.Load(Write(u"file.dat"_s, file.bytes), u"");
        session.LoadReference(Write(u"ref.dat"_s, reference.bytes), u"");
        QVERIFY(sliced.Running());
        QSignalSpy all(&sliced, &FlaggedRecords::AllChecked);
        QVERIFY(all.wait());

        FlaggedRecords whole(session, 100);
        whole.SetSettings(settings);
        QCOMPARE(whole.Count(), size_t(kRecords / 2));
        QCOMPARE(sliced.Count(), whole.Count());
        for (uint32_t row = 0; row < kRecords; ++row)
            QCOMPARE(sliced.FailedAt(ChildRows{row}), whole.FailedAt(ChildRows{row}));
    }

    // Other settings during a whole check start it again: its end is announced once, with the
    // marks of the new settings only.
    void settingsDuringAWholeCheckStartItAgain()
    {
        DatBytes many;
        many.Block(1, 400);
        for (int i = 0; i < 400; ++i)
            many.Leaf(QString::number(i), u"a\nb"_s);
        EditSession session;
        FlaggedRecords flagged(session, 100);
        flagged.CheckInSlices(std::chrono::milliseconds(0));
        QSignalSpy all(&flagged, &FlaggedRecords::AllChecked);
        session.Load(Write(u"many.dat"_s, many.bytes), u"");
        while (flagged.Running() && flagged.Count() == 0)
            QCoreApplication::processEvents();
        QVERIFY(flagged.Running());
        CheckSettings none;
        none.enabled = {};
        flagged.SetSettings(none);
        QVERIFY(flagged.Running());
        QCOMPARE(flagged.Count(), size_t(0));
        QVERIFY(all.wait());
        QCOMPARE(all.size(), 1);
        QCOMPARE(flagged.Count(), size_t(0));
    }

    // A new load during a whole check ends it: the marks are the new file's only.
    void aLoadEndsTheCheckUnderWay()
    {
        DatBytes many;
        many.Block(1, 400);
        for (int i = 0; i < 400; ++i)
            many.Leaf(QString::number(i), u"a\nb"_s);
        EditSession session;
        FlaggedRecords flagged(session, 100);
        flagged.CheckInSlices(std::chrono::milliseconds(0));
        QSignalSpy all(&flagged, &FlaggedRecords::AllChecked);
        session.Load(Write(u"many.dat"_s, many.bytes), u"");
        for (int slice = 0; slice < 20; ++slice)
            QCoreApplication::processEvents();
        QVERIFY(flagged.Running());
        // Checked in its first slice, and nothing of the other file comes after.
        session.Load(Write(u"small.dat"_s, SmallTree(u"a\nb", u"two", u"three")), u"");
        QVERIFY(!flagged.Running());
        for (int slice = 0; slice < 20; ++slice)
            QCoreApplication::processEvents();
        QCOMPARE(all.size(), 1);
        QCOMPARE(flagged.Count(), size_t(1));
    }
};

QTEST_GUILESS_MAIN(FlaggedRecordsTest)
#include "tst_flaggedrecords.moc"
