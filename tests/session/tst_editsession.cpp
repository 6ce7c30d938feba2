// The edit session on real files: the one way texts change, the history over them, the baseline
// a save moves, the matches of a find, and the announcements around the tree's replacement.
#include "DatBytes.h"
#include "model/format/DatFormat.h"
#include "model/replace/FindPattern.h"
#include "model/replace/ReplacementTemplate.h"
#include "model/session/EditKind.h"
#include "model/session/EditSession.h"
#include "model/session/TextSplice.h"
#include "model/tree/TItem.h"
#include "Permissions.h"
#include "TemporaryFolderTest.h"

#include <QFileInfo>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QThread>
#include <QStandardPaths>
#include <QTest>

#include <array>
#include <thread>

using namespace Qt::Literals::StringLiterals;
using namespace std::string_literals;
using Kind = EditKind;

Q_DECLARE_METATYPE(Kind)

namespace {

const ChildRows kA{0};
const ChildRows kB{1};
const ChildRows kD{2, 0};

std::u16string TextAt(const EditSession& session, const ChildRows& rows)
{
    return std::u16string(session.ItemAt(rows)->FText.View());
}

// One edit of a table: the record, its new text, how it came about, and a pause before it.
struct Edit {
    ChildRows rows;
    std::u16string text;
    Kind kind = Kind::Typing;
    bool pauseBefore = false;
};

} // namespace

Q_DECLARE_METATYPE(std::vector<Edit>)
Q_DECLARE_METATYPE(ChildRows)

class EditSessionTest : public TemporaryFolderTest {
    Q_OBJECT

private:
    QString WriteFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = Folder().filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    void LoadSmallTree(EditSession& session)
    {
        const auto result = session.Load(WriteFile(u"small.dat"_s, SmallTree()).toStdString(), u"");
        QVERIFY(!result.refusal);
    }

    // The one journal in the recovery folder.
    static QString OnlyJournal()
    {
        const QDir recovery(RecoveryJournal::DefaultFolder());
        const QStringList journals = recovery.entryList({u"*.journal"_s});
        if (journals.size() != 1)
            qFatal("%d journals, not one", int(journals.size()));
        return recovery.filePath(journals[0]);
    }

    // Where the journal of file goes, though there is none yet.
    static QString JournalPathOf(const QString& file)
    {
        return RecoveryJournal::Open(IdentifyFile(file.toStdString())).journal->Path();
    }

    static QByteArray ReadFile(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot read %s", qPrintable(path));
        return file.readAll();
    }

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init()
    {
        TemporaryFolderTest::init();
        // A test may have left a file where the folder belongs.
        QFile::remove(RecoveryJournal::DefaultFolder());
        QDir(RecoveryJournal::DefaultFolder()).removeRecursively();
    }

    void splice_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("at");
        QTest::newRow("typed at the end") << u"abc"_s << u"abcd"_s << 3;
        QTest::newRow("deleted in the middle") << u"abcd"_s << u"abd"_s << 2;
        QTest::newRow("a repeated unit typed") << u"aa"_s << u"aaa"_s << 2;
        QTest::newRow("all replaced") << u"abc"_s << u"xyz"_s << 0;
        QTest::newRow("emptied") << u"abc"_s << QString() << 0;
        QTest::newRow("from nothing") << QString() << u"abc"_s << 0;
        QTest::newRow("a break inside") << u"ab"_s << u"a\r\nb"_s << 1;
    }

    void splice()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(int, at);
        const std::u16string from = before.toStdU16String();
        const std::u16string to = after.toStdU16String();
        const TextSplice splice = TextSplice::Between(from, to);
        QCOMPARE(int(splice.at), at);
        QCOMPARE(splice.Apply(from), to);
        QCOMPARE(splice.Revert(to), from);
    }

    // Each row: edits made one after the other, then the texts of A and D after every undo back
    // to the loaded file, newest first.
    void history_data()
    {
        QTest::addColumn<std::vector<Edit>>("edits");
        QTest::addColumn<QStringList>("afterUndos");
        QTest::newRow("typing in one record is one step")
            << std::vector<Edit>{{kA, u"one!"}, {kA, u"one!!"}, {kA, u"one!!?"}}
            << QStringList{u"one|three"_s};
        QTest::newRow("another record ends the step")
            << std::vector<Edit>{{kA, u"one!"}, {kD, u"three!"}, {kA, u"one!!"}}
            << QStringList{u"one!|three!"_s, u"one!|three"_s, u"one|three"_s};
        QTest::newRow("a line break closes the step")
            << std::vector<Edit>{{kA, u"one!"}, {kA, u"one!\r\n"}, {kA, u"one!\r\nx"}}
            << QStringList{u"one!\r\n|three"_s, u"one!|three"_s, u"one|three"_s};
        QTest::newRow("a paste, a revert and a correction are steps of their own")
            << std::vector<Edit>{{kA, u"one!"},
                                 {kA, u"one!pasted", Kind::Paste},
                                 {kA, u"one", Kind::Revert},
                                 {kA, u"onf", Kind::Correction},
                                 {kA, u"onfx"}}
            << QStringList{u"onf|three"_s, u"one|three"_s, u"one!pasted|three"_s, u"one!|three"_s,
                           u"one|three"_s};
        QTest::newRow("a pause ends the step")
            << std::vector<Edit>{{kA, u"one!"}, {kA, u"one!!", Kind::Typing, true}}
            << QStringList{u"one!|three"_s, u"one|three"_s};
        QTest::newRow("typing back to the start leaves no step")
            << std::vector<Edit>{{kD, u"three!"}, {kA, u"one!"}, {kA, u"one"}}
            << QStringList{u"one|three"_s};
        QTest::newRow("U+0000 is never stored")
            << std::vector<Edit>{{kA, u"o\0ne"s}, {kD, u"th\0ree!"s}}
            << QStringList{u"one|three"_s};
        // 😀 and 😁 share their high surrogate: the step holds the low one alone.
        QTest::newRow("half a surrogate pair comes back")
            << std::vector<Edit>{{kA, u"я😀\r\nб", Kind::Paste}, {kA, u"я😁\r\nб", Kind::Paste}}
            << QStringList{u"я😀\r\nб|three"_s, u"one|three"_s};
    }

    void history()
    {
        QFETCH(std::vector<Edit>, edits);
        QFETCH(QStringList, afterUndos);
        EditSession session;
        LoadSmallTree(session);
        for (const Edit& edit : edits) {
            if (edit.pauseBefore)
                std::this_thread::sleep_for(std::chrono::milliseconds(2100));
            session.SetText(edit.rows, edit.text, edit.kind);
        }
        QVERIFY(TextAt(session, kA).find(u'\0') == std::u16string::npos);
        const auto texts = [&session] {
            return QString::fromStdU16String(TextAt(session, kA)) + u'|'
                + QString::fromStdU16String(TextAt(session, kD));
        };
        const QString made = texts();
        // Bounded, so that an undo that always says yes fails instead of hanging.
        QStringList undone;
        while (undone.size() <= afterUndos.size() && session.Undo())
            undone << texts();
        QCOMPARE(undone, afterUndos);
        QVERIFY(!session.HasChanges());
        QVERIFY(!session.History().canUndo());
        QStringList redone;
        while (redone.size() <= afterUndos.size() && session.Redo())
            redone << texts();
        QCOMPARE(redone.size(), afterUndos.size());
        QCOMPARE(texts(), made);
    }

    void undoSaysWhereTheChangeWas()
    {
        EditSession session;
        LoadSmallTree(session);
        QSignalSpy stepped(&session, &EditSession::HistoryStepped);
        QSignalSpy changed(&session, &EditSession::TextChanged);
        // Nothing to take back or make again: nothing happens.
        QVERIFY(!session.Undo());
        QVERIFY(!session.Redo());
        QCOMPARE(stepped.size(), 0);
        QCOMPARE(changed.size(), 0);

        session.SetText(kD, u"thr-ee", Kind::Typing);
        session.SetText(kA, u"one", Kind::Typing);
        session.SetText(kB, u"t", Kind::Typing);
        // Making a change is no step through the history.
        QCOMPARE(stepped.size(), 0);
        QVERIFY(!session.Redo());
        QVERIFY(session.Undo());
        QVERIFY(session.Undo());
        QVERIFY(session.Redo());
        QCOMPARE(stepped.size(), 3);
        // Undoing puts the caret after what came back; redoing, after what was put in.
        QCOMPARE(stepped.at(0).at(0).value<ChildRows>(), kB);
        QCOMPARE(stepped.at(0).at(1).toULongLong(), 3u);
        QCOMPARE(stepped.at(1).at(0).value<ChildRows>(), kD);
        QCOMPARE(stepped.at(1).at(1).toULongLong(), 3u);
        QCOMPARE(stepped.at(2).at(1).toULongLong(), 4u);
    }

    void changesAgreeWithTheHistory()
    {
        EditSession session;
        LoadSmallTree(session);
        QSignalSpy moved(&session, &EditSession::BaselineMoved);
        session.SetText(kA, u"one!", Kind::Typing);
        session.SetText(kD, u"three!", Kind::Typing);
        QCOMPARE(session.Changes().Count(), 2u);

        session.Save(Folder().filePath(u"saved.dat"_s).toStdString(), u"");
        QCOMPARE(moved.size(), 1);
        QVERIFY(!session.HasChanges());
        QVERIFY(session.History().isClean());
        QCOMPARE(session.Path(), Folder().filePath(u"saved.dat"_s).toStdString());

        // Undo after a save makes the saved file changed again; redo makes it clean.
        QVERIFY(session.Undo());
        QVERIFY(session.Changes().IsChanged(*session.ItemAt(kD)));
        QCOMPARE(*session.Changes().LoadedText(*session.ItemAt(kD)), u"three!");
        QVERIFY(session.Redo());
        QVERIFY(!session.HasChanges());
        QVERIFY(session.History().isClean());

        // Ctrl+R puts the saved text back, as one step.
        session.SetText(kB, u"two?", Kind::Typing);
        QVERIFY(session.Revert(kB));
        QVERIFY(!session.Revert(kB));
        QVERIFY(!session.HasChanges());
        QVERIFY(session.Undo());
        QCOMPARE(TextAt(session, kB), u"two?");

        // A load of another file starts a new history.
        LoadSmallTree(session);
        QVERIFY(!session.History().canUndo());
        QVERIFY(!session.HasChanges());
    }

    void theTreeIsReplacedWithNotice()
    {
        // Declared first: the session's end announces the tree's end too.
        QList<const TItem*> rootAtNotice;
        EditSession session;
        LoadSmallTree(session);
        const TItem* first = session.Root();
        connect(&session, &EditSession::AboutToReplaceTree, this,
                [&] { rootAtNotice << session.Root(); });
        QSignalSpy replaced(&session, &EditSession::TreeReplaced);

        const auto missing = session.Load(Folder().filePath(u"none.dat"_s).toStdString(), u"");
        QCOMPARE(missing.refusal, EditSession::Refusal::NotRegularFile);
        QVERIFY(rootAtNotice.isEmpty());

        // A packed file is refused once the views have let go; the tree stays for a save.
        session.SetText(kA, u"kept", Kind::Typing);
        const auto packed = session.Load(WriteFile(u"packed.dat"_s, "ZL01....").toStdString(), u"");
        QCOMPARE(packed.refusal, EditSession::Refusal::Packed);
        QCOMPARE(rootAtNotice, QList<const TItem*>{first});
        QCOMPARE(session.Root(), first);
        QCOMPARE(TextAt(session, kA), u"kept");
        QCOMPARE(replaced.size(), 0);

        LoadSmallTree(session);
        QCOMPARE(rootAtNotice.size(), 2);
        QCOMPARE(replaced.size(), 1);
        QCOMPARE(TextAt(session, kA), u"one");
    }

    // A session that ends without a save or a discard leaves its journal, as a crash would; the
    // next load of the file offers it back.
    void recovery_data()
    {
        QTest::addColumn<bool>("torn");
        QTest::addColumn<QStringList>("recovered");
        QTest::newRow("as left") << false << QStringList{u"one!!"_s, u"three?"_s};
        QTest::newRow("the last entry torn") << true << QStringList{u"one!!"_s, u"three"_s};
    }

    void recovery()
    {
        QFETCH(bool, torn);
        QFETCH(QStringList, recovered);
        const QString file = WriteFile(u"small.dat"_s, SmallTree());
        {
            EditSession crashed;
            QVERIFY(!crashed.Load(file.toStdString(), u"").refusal);
            // The root's own text, which no save writes, comes back too.
            crashed.SetText({}, u"root", Kind::Typing);
            crashed.SetText(kA, u"one!", Kind::Typing);
            crashed.SetText(kA, u"one!!", Kind::Typing);
            crashed.SetText(kD, u"three?", Kind::Typing);
        }
        const QString journal = OnlyJournal();
        if (torn)
            QVERIFY(QFile::resize(journal, QFileInfo(journal).size() - 3));
        const QByteArray earlier = ReadFile(journal);

        EditSession next;
        QVERIFY(!next.Load(file.toStdString(), u"").refusal);
        QVERIFY(next.Offer());
        QCOMPARE(next.Offer()->kind, RecoveryOffer::Kind::Changes);
        const size_t offered = next.Offer()->records;
        const Recovered done = next.Recover();
        QVERIFY(!next.Offer());
        QCOMPARE(done.records, offered);
        QCOMPARE(TextAt(next, {}), u"root");
        QCOMPARE((QStringList{QString::fromStdU16String(TextAt(next, kA)),
                              QString::fromStdU16String(TextAt(next, kD))}),
                 recovered);
        // A torn tail cannot come back: the journal that held it is kept as it was.
        QCOMPARE(done.skippedBytes > 0, torn);
        QCOMPARE(done.kept.has_value(), torn);
        if (torn) {
            QVERIFY(!done.kept->error);
            QCOMPARE(ReadFile(done.kept->path), earlier);
        }
        // Each record is a step of its own, and undoing them all is the file as it is.
        const size_t changed = next.Changes().Count();
        QCOMPARE(changed, size_t(1 + recovered.count() - recovered.count(u"three"_s)));
        QCOMPARE(changed, offered);
        size_t steps = 0;
        while (steps <= changed && next.Undo())
            ++steps;
        QCOMPARE(steps, changed);
        QVERIFY(!next.HasChanges());
    }

    // What the next load makes of what an earlier editor left in the recovery folder: an offer
    // only when a replay would change a text, a damaged journal called damaged, a folder problem
    // no journal's.
    void recoveryOffer_data()
    {
        QTest::addColumn<QString>("left");
        // RecoveryOffer::Kind, or -1 for no offer.
        QTest::addColumn<int>("offer");
        QTest::addColumn<int>("records");
        QTest::addColumn<int>("missing");
        // JournalProblem::Kind, or -1 while the changes are safe.
        QTest::addColumn<int>("problem");
        // What is at the journal's place afterwards: "journal", "nothing".
        QTest::addColumn<QString>("inPlace");
        const int none = -1;
        const int changes = int(RecoveryOffer::Kind::Changes);
        const int stale = int(RecoveryOffer::Kind::Stale);
        const int damaged = int(RecoveryOffer::Kind::Damaged);
        const int unreadable = int(RecoveryOffer::Kind::Unreadable);
        const int folder = int(JournalProblem::Kind::Folder);
        QTest::newRow("nothing") << u"nothing"_s << none << 0 << 0 << none << u"nothing"_s;
        QTest::newRow("changes") << u"changes"_s << changes << 2 << 0 << none << u"journal"_s;
        QTest::newRow("changes, and records the file lacks")
            << u"some missing"_s << changes << 1 << 2 << none << u"journal"_s;
        QTest::newRow("only records the file lacks") << u"all missing"_s << changes << 0 << 1 << none << u"journal"_s;
        QTest::newRow("a header alone") << u"header"_s << none << 0 << 0 << none << u"nothing"_s;
        QTest::newRow("every change undone before the crash") << u"undone"_s << none << 0 << 0 << none << u"nothing"_s;
        QTest::newRow("the file changed since") << u"changed"_s << stale << 1 << 0 << none << u"journal"_s;
        QTest::newRow("the file saved since with those texts")
            << u"saved"_s << none << 0 << 0 << none << u"nothing"_s;
        QTest::newRow("an empty journal") << u"empty"_s << damaged << 0 << 0 << none << u"journal"_s;
        QTest::newRow("not a journal") << u"garbage"_s << damaged << 0 << 0 << none << u"journal"_s;
        QTest::newRow("a folder in the journal's place")
            << u"folder"_s << unreadable << 0 << 0 << none << u"journal"_s;
        QTest::newRow("a journal that cannot be read") << u"unreadable"_s << unreadable << 0 << 0 << none << u"journal"_s;
        QTest::newRow("the recovery folder a file") << u"folder a file"_s << none << 0 << 0 << folder << u"nothing"_s;
        QTest::newRow("the recovery folder closed") << u"folder closed"_s << none << 0 << 0 << folder << u"journal"_s;
    }

    void recoveryOffer()
    {
        QFETCH(QString, left);
        QFETCH(int, offer);
        QFETCH(int, records);
        QFETCH(int, missing);
        QFETCH(int, problem);
        QFETCH(QString, inPlace);
        const bool needsPermissions = left == u"unreadable" || left == u"folder closed";
        if (needsPermissions && !PermissionsBindHere(Folder().filePath(u"probe"_s).toLocal8Bit().constData()))
            QSKIP("the file permissions do not bind this user");
        const QString file = WriteFile(u"small.dat"_s, SmallTree());
        const QString journal = JournalPathOf(file);
        const QString recovery = RecoveryJournal::DefaultFolder();

        if (left == u"changes" || left == u"changed" || left == u"saved" || left == u"undone") {
            EditSession crashed;
            QVERIFY(!crashed.Load(file.toStdString(), u"").refusal);
            crashed.SetText(kA, u"one!", Kind::Typing);
            if (left == u"undone")
                QVERIFY(crashed.Undo());
            if (left == u"changes")
                crashed.SetText(kD, u"three!", Kind::Paste);
        }
        if (left == u"some missing" || left == u"all missing" || left == u"header") {
            const std::unique_ptr<RecoveryJournal> crashed
                = RecoveryJournal::Open(IdentifyFile(file.toStdString()), recovery).journal;
            if (left == u"some missing") {
                crashed->Append(u"Gone", u"lost");
                crashed->Append(u"A", u"one!");
                crashed->Append(u"C/Gone#2", u"lost too");
            }
            if (left == u"all missing")
                crashed->Append(u"Gone", u"lost");
            crashed->Flush();
            if (left == u"header") {
                const std::vector<uint8_t> header = EncodeJournalHeader(IdentifyFile(file.toStdString()));
                WriteFile(journal, QByteArray(reinterpret_cast<const char*>(header.data()), qsizetype(header.size())));
            }
        }
        if (left == u"changed")
            WriteFile(u"small.dat"_s, SmallTree(u"eno"));
        if (left == u"saved")
            WriteFile(u"small.dat"_s, SmallTree(u"one!"));
        if (left == u"empty" || left == u"unreadable")
            WriteFile(journal, {});
        if (left == u"garbage")
            WriteFile(journal, "not a journal at all");
        if (left == u"folder")
            QVERIFY(QDir().mkpath(journal));
        if (left == u"unreadable")
            QVERIFY(QFile::setPermissions(journal, {}));
        if (left == u"folder a file") {
            QVERIFY(QDir(recovery).removeRecursively());
            WriteFile(recovery, "a file where the folder belongs");
        }
        if (left == u"folder closed") {
            EditSession crashed;
            QVERIFY(!crashed.Load(file.toStdString(), u"").refusal);
            crashed.SetText(kA, u"one!", Kind::Typing);
        }
        if (left == u"folder closed")
            QVERIFY(QFile::setPermissions(recovery, {}));

        EditSession next;
        QSignalSpy protection(&next, &EditSession::ProtectionChanged);
        {
            std::optional<PermissionsBind> bind;
            if (needsPermissions)
                bind.emplace();
            QVERIFY(!next.Load(file.toStdString(), u"").refusal);
        }
        if (offer < 0) {
            QVERIFY2(!next.Offer(), qPrintable(u"offered a journal of kind %1"_s.arg(int(next.Offer()->kind))));
        } else {
            QVERIFY(next.Offer());
            QCOMPARE(int(next.Offer()->kind), offer);
            QCOMPARE(int(next.Offer()->records), records);
            QCOMPARE(int(next.Offer()->missing), missing);
            QCOMPARE(next.Offer()->readError.has_value(), offer == int(RecoveryOffer::Kind::Unreadable));
        }
        QTRY_COMPARE(next.Unprotected().has_value(), problem >= 0);
        if (problem >= 0) {
            QCOMPARE(int(next.Unprotected()->kind), problem);
            QCOMPARE(protection.size(), 1);
        }
        if (left == u"folder closed")
            QVERIFY(QFile::setPermissions(recovery, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        if (left == u"unreadable")
            QVERIFY(QFile::setPermissions(journal, QFile::ReadOwner | QFile::WriteOwner));
        QCOMPARE(QFileInfo::exists(journal), inPlace == u"journal");

        // Whatever is offered and not applied is kept under a name of its own.
        if (offer >= 0) {
            const QByteArray before = QFileInfo(journal).isFile() ? ReadFile(journal) : QByteArray();
            const std::optional<KeptJournal> kept = next.SetEarlierAside();
            QVERIFY(kept && !kept->error);
            QVERIFY(kept->path != journal);
            QVERIFY(QFileInfo::exists(kept->path));
            if (QFileInfo(kept->path).isFile())
                QCOMPARE(ReadFile(kept->path), before);
            QVERIFY(!QFileInfo::exists(journal));
            QVERIFY(!next.Offer());
        }
    }

    // A replay of many records takes a while: a crash meanwhile must find the earlier journal
    // whole, not a new one that holds the records applied so far.
    void aCrashDuringTheReplayFindsTheEarlierJournalWhole()
    {
        const QString file = WriteFile(u"small.dat"_s, SmallTree());
        {
            EditSession crashed;
            QVERIFY(!crashed.Load(file.toStdString(), u"").refusal);
            crashed.SetText(kA, u"one!", Kind::Typing);
            crashed.SetText(kB, u"two!", Kind::Typing);
            crashed.SetText(kD, u"three!", Kind::Typing);
        }
        const QString journal = OnlyJournal();
        const QByteArray earlier = ReadFile(journal);

        EditSession next;
        QVERIFY(!next.Load(file.toStdString(), u"").refusal);
        QCOMPARE(next.Offer()->records, size_t(3));
        // After the first record, time enough for the journal's thread to write what it has.
        QByteArray duringReplay;
        connect(&next, &EditSession::TextChanged, this, [&] {
            if (!duringReplay.isEmpty())
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(1200));
            duringReplay = ReadFile(journal);
        });
        QCOMPARE(next.Recover().records, size_t(3));
        QCOMPARE(duringReplay, earlier);

        // Done, the journal holds all of it again, in one rename over the earlier one.
        const JournalContents now = ReadJournal(journal.toStdString());
        QCOMPARE(now.file, IdentifyFile(file.toStdString()));
        QCOMPARE(now.DistinctRecords(), size_t(3));
        QCOMPARE(QDir(RecoveryJournal::DefaultFolder()).entryList({u"*.journal"_s}).size(), 1);
    }

    // The records a journal names that the file lacks cannot come back: the box says how many,
    // and the whole journal is kept, as it was, before anything is written over it.
    void aReplayKeepsWhatItCannotBringBack()
    {
        const QString file = WriteFile(u"small.dat"_s, SmallTree());
        {
            const std::unique_ptr<RecoveryJournal> crashed
                = RecoveryJournal::Open(IdentifyFile(file.toStdString()), RecoveryJournal::DefaultFolder()).journal;
            crashed->Append(u"A", u"one!");
            crashed->Append(u"Gone", u"lost");
        }
        const QString journal = OnlyJournal();
        const QByteArray earlier = ReadFile(journal);

        EditSession next;
        QVERIFY(!next.Load(file.toStdString(), u"").refusal);
        const Recovered done = next.Recover();
        QCOMPARE(done.records, size_t(1));
        QCOMPARE(done.missing, size_t(1));
        QVERIFY(done.kept && !done.kept->error);
        QCOMPARE(ReadFile(done.kept->path), earlier);
        QCOMPARE(TextAt(next, kA), u"one!");
        const JournalContents now = ReadJournal(journal.toStdString());
        QCOMPARE(now.entries.size(), size_t(1));
        QVERIFY(now.entries[0].recordPath == u"A");
    }

    // Two editors started together on one file: the one that gets the lock reads the file, the
    // other is refused, even while the first is still reading. Two processes, as two windows are.
    void twoEditorsStartedTogether()
    {
        DatBytes large;
        constexpr int kLeaves = 100'000;
        large.Block(1, kLeaves);
        for (int leaf = 0; leaf < kLeaves; ++leaf)
            large.Leaf(u"Record %1"_s.arg(leaf), u"Текст записи номер %1, который читается не сразу"_s.arg(leaf));
        const QString file = WriteFile(u"large.dat"_s, large.bytes);

        std::array<QProcess, 2> editors;
        for (QProcess& editor : editors) {
            editor.start(QStringLiteral(JOURNAL_HOLDER), {u"--load"_s, file, QCoreApplication::applicationName()});
            QVERIFY(editor.waitForStarted());
        }
        for (QProcess& editor : editors) {
            QVERIFY2(editor.waitForReadyRead(60'000), editor.readAllStandardError().constData());
            QCOMPARE(editor.readLine(), "ready\n");
        }
        // The second a moment after the first, while the first reads the file.
        for (QProcess& editor : editors) {
            editor.write("go\n");
            QVERIFY(editor.waitForBytesWritten());
            QThread::msleep(50);
        }
        QStringList said;
        for (QProcess& editor : editors) {
            QVERIFY2(editor.waitForReadyRead(60'000), editor.readAllStandardError().constData());
            said << QString::fromUtf8(editor.readAllStandardOutput()).trimmed();
        }
        for (QProcess& editor : editors) {
            editor.closeWriteChannel();
            QVERIFY(editor.waitForFinished());
        }
        said.sort();
        QCOMPARE(said, QStringList({u"in use"_s, u"loaded"_s}));
    }

    // A hard link is another name of the same file: the lock goes by the file, not the name. A
    // save in place writes a new file, so the lock follows it there; the other name keeps the
    // old bytes and is a file of its own from then on.
    void aHardLinkIsTheSameFile()
    {
        const QString file = WriteFile(u"small.dat"_s, SmallTree());
        const QString link = Folder().filePath(u"linked.dat"_s);
        QCOMPARE(::link(file.toLocal8Bit().constData(), link.toLocal8Bit().constData()), 0);
        EditSession first;
        QVERIFY(!first.Load(file.toStdString(), u"").refusal);
        EditSession second;
        QCOMPARE(second.Load(link.toStdString(), u"").refusal, EditSession::Refusal::InUseElsewhere);
        QVERIFY(!second.Root());

        first.SetText(kA, u"saved", Kind::Typing);
        first.Save(file.toStdString(), u"");
        const QString laterLink = Folder().filePath(u"linked-later.dat"_s);
        QCOMPARE(::link(file.toLocal8Bit().constData(), laterLink.toLocal8Bit().constData()), 0);
        QCOMPARE(second.Load(laterLink.toStdString(), u"").refusal, EditSession::Refusal::InUseElsewhere);
        QVERIFY(!second.Load(link.toStdString(), u"").refusal);
        QCOMPARE(TextAt(second, kA), u"one");
        // The editor that has it may load it again, under either name.
        QVERIFY(!first.Load(laterLink.toStdString(), u"").refusal);
        QVERIFY(!first.Load(file.toStdString(), u"").refusal);
    }

    void aFileOpenElsewhereIsRefused()
    {
        const QString file = WriteFile(u"small.dat"_s, SmallTree());
        EditSession first;
        QVERIFY(!first.Load(file.toStdString(), u"").refusal);
        EditSession second;
        QCOMPARE(second.Load(file.toStdString(), u"").refusal, EditSession::Refusal::InUseElsewhere);
        QVERIFY(!second.Root());
        // The editor that has it may load it again.
        QVERIFY(!first.Load(file.toStdString(), u"").refusal);
    }

    void aSaveOrADiscardRemovesTheJournal()
    {
        const QString file = WriteFile(u"small.dat"_s, SmallTree());
        const QDir recovery(RecoveryJournal::DefaultFolder());
        {
            EditSession session;
            QVERIFY(!session.Load(file.toStdString(), u"").refusal);
            session.SetText(kA, u"saved", Kind::Typing);
            session.Save(file.toStdString(), u"");
            session.SetText(kB, u"discarded", Kind::Typing);
            session.DiscardJournal();
        }
        EditSession next;
        QVERIFY(!next.Load(file.toStdString(), u"").refusal);
        QVERIFY(!next.Offer());
        QCOMPARE(TextAt(next, kA), u"saved");
        QVERIFY(recovery.entryList({u"*.journal"_s}).isEmpty());
    }

    // F3 steps only through records that still match what was found.
    void matchesFollowEdits()
    {
        EditSession session;
        LoadSmallTree(session);
        QCOMPARE(session.Find(u"T", u""), 2u);
        QCOMPARE(session.Matches().Count(), 2u);
        session.SetText(kB, u"wo", Kind::Typing);
        QCOMPARE(session.Matches().Count(), 1u);
        QVERIFY(session.Undo());
        QCOMPARE(session.Matches().Count(), 2u);
        // A record the find did not match stays out, whatever it says now.
        session.SetText(kA, u"tone", Kind::Typing);
        QCOMPARE(session.Matches().Count(), 2u);
    }

    // A replace all is one step: one undo puts every text back, one redo makes them all again.
    void replaceAllIsOneStep()
    {
        const QString path = WriteFile(u"small.dat"_s, SmallTree(u"one", u"two", u"thr\u0435e"));
        EditSession session;
        QVERIFY(!session.Load(path.toStdString(), u"").refusal);
        session.SetText(kB, u"two!", Kind::Typing);
        const FindOptions options{false, false, true};
        auto compiled = FindPattern::Compile(u"e", options);
        QVERIFY(std::holds_alternative<FindPattern>(compiled));
        const auto& pattern = std::get<FindPattern>(compiled);
        auto parsed = ReplacementTemplate::Parse(u"😀\\n", true, pattern.GroupCount());
        QVERIFY(std::holds_alternative<ReplacementTemplate>(parsed));
        // A and D; D's Cyrillic е is not the pattern's e.
        const TreeReplacements plan
            = session.PlanReplace({}, pattern, std::get<ReplacementTemplate>(parsed), u"");
        QCOMPARE(plan.records.size(), 2u);

        QSignalSpy stepped(&session, &EditSession::HistoryStepped);
        session.Replace(plan.records);
        const std::u16string a = u"on😀\r\n";
        const std::u16string d = u"thr\u0435😀\r\n";
        QCOMPARE(TextAt(session, kA), a);
        QCOMPARE(TextAt(session, kD), d);
        QCOMPARE(session.History().count(), 2);
        QCOMPARE(stepped.size(), 0);

        QVERIFY(session.Undo());
        QCOMPARE(TextAt(session, kA), u"one");
        QCOMPARE(TextAt(session, kB), u"two!");
        QCOMPARE(TextAt(session, kD), u"thr\u0435e");
        QCOMPARE(session.Changes().Count(), 1u);
        // The first record replaced is shown, the caret after the text that came back.
        QCOMPARE(stepped.size(), 1);
        QCOMPARE(stepped.at(0).at(0).value<ChildRows>(), kA);
        QCOMPARE(stepped.at(0).at(1).toULongLong(), 3u);

        QVERIFY(session.Redo());
        QCOMPARE(TextAt(session, kA), a);
        QCOMPARE(TextAt(session, kB), u"two!");
        QCOMPARE(TextAt(session, kD), d);
        QCOMPARE(stepped.size(), 2);
        QCOMPARE(stepped.at(1).at(0).value<ChildRows>(), kA);
        QCOMPARE(stepped.at(1).at(1).toULongLong(), 6u);
        QVERIFY(!session.Redo());

        // The step before the replace is still one of its own.
        QVERIFY(session.Undo());
        QVERIFY(session.Undo());
        QVERIFY(!session.Undo());
        QCOMPARE(TextAt(session, kB), u"two");
        QVERIFY(!session.HasChanges());
    }

    // Whatever shows the marks or the count follows MatchesChanged, and finds the matches as they
    // are now when it comes.
    void matchesAnnounceTheirChanges()
    {
        struct Seen {
            bool hasFind;
            size_t count;
            bool operator==(const Seen&) const = default;
        };
        EditSession session;
        QList<Seen> seen;
        connect(&session, &EditSession::MatchesChanged, this, [&] {
            seen << Seen{session.Matches().HasFind(), session.Matches().Count()};
        });
        const auto marked = [&session](const ChildRows& rows) {
            return session.ItemAt(rows)->IsFound() != 0;
        };

        // Without a tree there is nothing to find, nor to forget.
        QCOMPARE(session.Find(u"T", u""), 0u);
        QVERIFY(!session.Matches().HasFind());
        session.ResetFind(u"");
        LoadSmallTree(session);
        QVERIFY(seen.isEmpty());

        QCOMPARE(session.Find(u"T", u""), 2u);
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen.last(), (Seen{true, 2}));
        QVERIFY(marked(kB) && marked(kD) && marked({2}) && !marked(kA));
        QCOMPARE(session.Find(u"NOWHERE", u""), 0u);
        QCOMPARE(seen.size(), 2);
        QCOMPARE(seen.last(), (Seen{true, 0}));
        QVERIFY(!marked(kB) && !marked(kD));

        session.Find(u"T", u"");
        session.ResetFind(u"");
        QCOMPARE(seen.size(), 4);
        QCOMPARE(seen.last(), (Seen{false, 0}));
        QVERIFY(!marked(kB) && !marked(kD) && !marked({}));

        // A load forgets the find, once.
        session.Find(u"T", u"");
        LoadSmallTree(session);
        QCOMPARE(seen.size(), 6);
        QCOMPARE(seen.last(), (Seen{false, 0}));
        QVERIFY(!marked(kB));
        LoadSmallTree(session);
        QCOMPARE(seen.size(), 6);
    }

    // The root shows the whole file's text as a branch does; it has no record, so a save still
    // writes the bytes read.
    void theLoadedRootIsABranch_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("full records") << SmallTree();
        QTest::newRow("the worked example") << WorkedExample();
        QTest::newRow("short records")
            << DatBytes().Block(0, 2).Short(0, u"A", u"a").Short(2, u"B", u"b").bytes;
        QTest::newRow("no records") << DatBytes().Block(1, 0).bytes;
    }

    void theLoadedRootIsABranch()
    {
        QFETCH(QByteArray, bytes);
        EditSession session;
        QVERIFY(!session.Load(WriteFile(u"in.dat"_s, bytes).toStdString(), u"").refusal);
        QCOMPARE(session.Root()->FItemType, kBranchType);
        const QString saved = Folder().filePath(u"out.dat"_s);
        session.Save(saved.toStdString(), u"");
        QCOMPARE(ReadFile(saved), bytes);
    }

    void aWalkHoldsTheSessionBusy()
    {
        EditSession session;
        QVERIFY(!session.Busy());
        {
            const EditSession::Walk walk(session);
            QVERIFY(session.Busy());
        }
        QVERIFY(!session.Busy());
    }
};

QTEST_GUILESS_MAIN(EditSessionTest)
#include "tst_editsession.moc"
