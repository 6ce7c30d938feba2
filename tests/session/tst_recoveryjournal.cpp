// The recovery journal on real files: what one editor journals, the next reads back; torn and
// damaged tails, a journal too large to be one, a file changed since, an earlier journal kept,
// the lock between editors, and writes that fail without losing a text.
#include "DatBytes.h"
#include "model/session/RecoveryJournal.h"
#include "Permissions.h"
#include "TemporaryFolderTest.h"

#include <QFile>
#include <QSysInfo>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <QThread>

#include <chrono>
#include <csignal>
#include <sys/resource.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Wall-clock time in the unit of an entry's msecsSinceEpoch, so that the two can be compared.
int64_t NowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// The journal's functions take paths as the bytes the file system uses, not as QString.
std::string Native(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

// Reads the file on disk, so texts that are appended but not yet written do not show; tests flush
// first or wait.
JournalContents ReadBack(const RecoveryJournal& journal)
{
    return ReadJournal(Native(journal.Path()));
}

// "path: text" per entry, so that a failure shows what was read.
QStringList Listed(const JournalContents& contents)
{
    QStringList listed;
    for (const JournalEntry& entry : contents.entries)
        listed << QStringView(entry.recordPath).toString() + u": "_s + QStringView(entry.text).toString();
    return listed;
}

// A file that cannot be opened gives the same empty array as an empty file.
QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Rewrites the file in place, so an existing file keeps its inode and only its contents and times
// change. A short write ends the whole run, since later checks would rest on wrong bytes.
void Replace(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// What WriteFailed said, and on which thread; how often WriteResumed came after it.
struct Failures {
    int count = 0;
    int resumed = 0;
    int errorCode = 0;
    std::optional<JournalProblem::Kind> kind;
    std::string path;
    QThread* thread = nullptr;

    // The journal is the context object, so a signal sent from its writing thread is queued to the
    // thread the journal lives in. It arrives only when events are processed, which is why tests
    // wait for the counts with QTRY_COMPARE.
    void Follow(RecoveryJournal& journal)
    {
        QObject::connect(&journal, &RecoveryJournal::WriteFailed, &journal, [this](const JournalProblem& problem) {
            ++count;
            errorCode = problem.error.errorCode();
            kind = problem.kind;
            path = problem.error.path();
            thread = QThread::currentThread();
        });
        QObject::connect(&journal, &RecoveryJournal::WriteResumed, &journal, [this] { ++resumed; });
    }
};

// The process's file size limit, for as long as the object lives: writes past it fail with
// EFBIG, as on a full disk, instead of killing the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &fSaved);
        // Ignored before the limit is lowered, so that no write can meet the limit while the
        // signal's default action would still end the process.
        fHandler = std::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit is lowered. The hard one stays as it was, because a process without
        // privileges could not raise it again afterwards.
        const rlimit limited{bytes, fSaved.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    // Undone in the same protective order: the limit goes back up before the old signal handler
    // returns.
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &fSaved);
        std::signal(SIGXFSZ, fHandler);
    }
    // A copy would restore the saved limit a second time, perhaps while another object still
    // counts on the lower one.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit fSaved{};
    void (*fHandler)(int) = nullptr;
};

} // namespace

class TestRecoveryJournal : public TemporaryFolderTest {
    Q_OBJECT

private:
    // The edited file and the folder of its journals both lie in the test's folder.
    QString DatPath() const { return Folder().filePath(u"rus.dat"_s); }
    QString Journals() const { return Folder().filePath(u"recovery"_s); }

    // The file is identified after it is written, because its identity includes size, modification
    // time and hash.
    FileIdentity MakeFile()
    {
        Replace(DatPath(), WorkedExample());
        return IdentifyFile(Native(DatPath()));
    }

    // Empty when another editor holds the file.
    std::unique_ptr<RecoveryJournal> OpenJournal(const FileIdentity& file)
    {
        // The journal holds the file's lock until it is destroyed. Used as a temporary, as in
        // OpenJournal(file)->Path(), it lets go at the end of the statement, and the next opening
        // succeeds.
        return RecoveryJournal::Open(file, Journals()).journal;
    }

    // Journals three entries, each written before the next; gives the journal's size after each.
    std::vector<qint64> WriteThreeEntries(const FileIdentity& file)
    {
        // The three texts belong to one record, and the flush after each keeps the later from
        // replacing the earlier. "one" and "two" are equally long, so their entries have the same
        // size, which damagedBytesEndTheEntries relies on. The journal is closed on return and its
        // file stays behind for the next editor.
        std::vector<qint64> sizes;
        const std::unique_ptr<RecoveryJournal> journal = OpenJournal(file);
        for (const char16_t* text : {u"one", u"two", u"\xD800three\r\n"}) {
            journal->Append(u"Menu/Ok", text);
            journal->Flush();
            sizes.push_back(QFileInfo(journal->Path()).size());
        }
        return sizes;
    }

    // Finds journals set aside by name, whether MoveAside was called or the first write did it.
    QStringList MovedAside() const
    {
        return QDir(Journals()).entryList({u"*.moved-*.journal"_s}, QDir::Files);
    }

private slots:
    void theNextEditorReadsWhatOneJournaled()
    {
        const FileIdentity file = MakeFile();
        const int64_t before = NowMs();
        {
            // The scope ends the first editor: its destruction writes what is pending and frees
            // the lock, without which the opening below would be refused.
            const std::unique_ptr<RecoveryJournal> journal = OpenJournal(file);
            QVERIFY(journal);
            QVERIFY(!journal->Earlier());
            journal->Append(u"Menu/Ok", u"Да");
            journal->Append(u"A", u"line\r\nline");
            journal->Flush();
            // The first text of Menu/Ok is already flushed, so this one becomes an entry of its
            // own rather than replacing it.
            journal->Append(u"Menu/Ok", u"Нет");
            // A lone surrogate is not valid UTF-16, yet it must come back unchanged.
            journal->Append(u"Dialogs/#2", std::u16string(u"\xDC00 lone"));
            journal->Append(u"Dialogs/Empty", u"");
            // Destroying it writes the rest.
        }
        const int64_t after = NowMs();

        const std::unique_ptr<RecoveryJournal> next = OpenJournal(file);
        QVERIFY(next);
        QVERIFY(next->Earlier());
        QVERIFY(next->Earlier()->matches);
        const JournalContents& contents = next->Earlier()->contents;
        QCOMPARE(Listed(contents), QStringList({u"Menu/Ok: Да"_s, u"A: line\r\nline"_s, u"Menu/Ok: Нет"_s,
                                                u"Dialogs/#2: \xDC00 lone"_s, u"Dialogs/Empty: "_s}));
        QCOMPARE(contents.file, file);
        QCOMPARE(contents.skippedBytes, 0);
        // Five entries but four records, since Menu/Ok occurs twice.
        QCOMPARE(contents.DistinctRecords(), size_t(4));
        // Entry times may be equal but must not go back, and all must lie between the clock
        // readings taken before and after.
        int64_t previous = before;
        for (const JournalEntry& entry : contents.entries) {
            QVERIFY(entry.msecsSinceEpoch >= previous);
            previous = entry.msecsSinceEpoch;
        }
        QVERIFY(previous <= after);
        QCOMPARE(contents.LastChange(), previous);
    }

    void appendsAreWrittenWithoutAFlush()
    {
        const std::unique_ptr<RecoveryJournal> journal = OpenJournal(MakeFile());
        journal->Append(u"A", u"typed");
        // No flush is asked for: the journal has to write by itself within five seconds. Existence
        // is checked first because the file appears only with the first write.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(journal->Path()) && ReadBack(*journal).entries.size() == 1, 5000);
    }

    void aLaterTextOfARecordReplacesOneNotYetWritten()
    {
        const std::unique_ptr<RecoveryJournal> journal = OpenJournal(MakeFile());
        journal->Append(u"A", u"t");
        journal->Append(u"Menu/Ok", u"Да");
        journal->Append(u"A", u"ty");
        journal->Append(u"A", u"typ");
        journal->Flush();
        // A keeps the place of its first append but carries its last text: "t", "ty" and "typ"
        // become one entry, still ahead of Menu/Ok.
        QCOMPARE(Listed(ReadBack(*journal)), QStringList({u"A: typ"_s, u"Menu/Ok: Да"_s}));

        // What is already in the file is left alone, so this text is added as a third entry.
        journal->Append(u"A", u"type");
        journal->Flush();
        QCOMPARE(Listed(ReadBack(*journal)), QStringList({u"A: typ"_s, u"Menu/Ok: Да"_s, u"A: type"_s}));
    }

    void aTornLastEntryIsSkipped()
    {
        const FileIdentity file = MakeFile();
        const std::vector<qint64> sizes = WriteThreeEntries(file);
        // Opened only to learn the path. The size check below confirms that opening and closing
        // leave an earlier journal as it was.
        const QString path = OpenJournal(file)->Path();
        const QByteArray whole = Contents(path);
        QCOMPARE(whole.size(), sizes[2]);

        // Runs from a cut exactly at the end of the second entry, where nothing is skipped, to one
        // byte short of the whole, where all but one byte of the third entry is. The file keeps
        // that last cut for the steps below.
        for (qint64 cut = sizes[1]; cut < sizes[2]; ++cut) {
            Replace(path, whole.left(cut));
            const JournalContents contents = ReadJournal(Native(path));
            QVERIFY2(Listed(contents) == QStringList({u"Menu/Ok: one"_s, u"Menu/Ok: two"_s}),
                     qPrintable(u"cut at %1"_s.arg(cut)));
            QCOMPARE(contents.skippedBytes, cut - sizes[1]);
        }

        // The next editor takes the entries up and never appends after the torn bytes.
        const std::unique_ptr<RecoveryJournal> next = OpenJournal(file);
        QCOMPARE(next->Earlier()->contents.entries.size(), size_t(2));
        // Once the entries are taken over, the old file may be replaced, so the next write starts
        // a fresh journal with no torn bytes in it.
        next->EarlierReplayed();
        next->Append(u"Menu/Ok", u"two");
        next->Flush();
        QCOMPARE(Listed(ReadBack(*next)), QStringList({u"Menu/Ok: two"_s}));
        QCOMPARE(ReadBack(*next).skippedBytes, 0);
    }

    // Reading stops at the first damage, so entriesLeft counts the entries before it, even if
    // sound ones follow.
    void damagedBytesEndTheEntries_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("entriesLeft");
        QTest::addColumn<bool>("headerRead");

        QTest::newRow("checksum of the last entry") << u"last checksum"_s << 2 << true;
        QTest::newRow("text of the middle entry") << u"middle text"_s << 1 << true;
        QTest::newRow("length of the middle entry") << u"middle length"_s << 1 << true;
        // Without a sound header nothing says which file the entries belong to, so none are read.
        QTest::newRow("the file's path in the header") << u"header path"_s << 0 << false;
    }

    void damagedBytesEndTheEntries()
    {
        QFETCH(QString, where);
        QFETCH(int, entriesLeft);
        QFETCH(bool, headerRead);
        const FileIdentity file = MakeFile();
        const std::vector<qint64> sizes = WriteThreeEntries(file);
        const QString path = Folder().filePath(u"journal"_s);
        // The bytes are damaged in a copy outside the journal folder, which ReadJournal reads
        // directly by path.
        QByteArray bytes = Contents(OpenJournal(file)->Path());

        // An entry: its length (4 bytes), its checksum (8), its time (8), its path, its text. The
        // first two are of one size; the header ends with the file's path and its checksum (8).
        const qint64 headerEnd = sizes[0] - (sizes[1] - sizes[0]);
        // With those numbers the third entry's checksum starts at 204, past its length; 197 lies
        // in the second entry's text; 150 is the first byte of its length; and 90 is in the
        // header's path, two bytes before the checksum.
        const std::map<QString, qint64> offsets = {
            {u"last checksum"_s, sizes[1] + 4},
            {u"middle text"_s, sizes[1] - 3},
            {u"middle length"_s, sizes[0]},
            {u"header path"_s, headerEnd - 8 - 2},
        };
        // One flipped bit keeps the file's size, so only the contents can give the damage away.
        bytes[offsets.at(where)] = char(bytes[offsets.at(where)] ^ 0x01);
        Replace(path, bytes);

        const JournalContents contents = ReadJournal(Native(path));
        QCOMPARE(contents.file.has_value(), headerRead);
        QCOMPARE(contents.entries.size(), size_t(entriesLeft));
        // The end of the last sound part: the start of the file if the header is bad, else the end
        // of the last entry read. Damage in the middle text leaves one entry, so the skipped bytes
        // run from sizes[0] to the end and include the intact third entry.
        const qint64 soundEnd = !headerRead ? 0 : entriesLeft > 0 ? sizes[size_t(entriesLeft) - 1] : headerEnd;
        QCOMPARE(contents.skippedBytes, bytes.size() - soundEnd);
    }

    // A journal past the limit is none an editor wrote: it is not read, not even its header, and
    // is set aside whole, as one of a changed file is. Up to the limit, zeros after the entries
    // are a damaged tail like any other.
    void anOversizedJournalIsSetAsideUnread_data()
    {
        // The limit itself is still allowed; one byte more is too large.
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("read");
        QTest::newRow("3 TB") << qint64(3'000'000'000'000) << false;
        QTest::newRow("a byte past the limit") << qint64(kMaxJournalBytes + 1) << false;
        QTest::newRow("at the limit") << qint64(kMaxJournalBytes) << true;
    }

    void anOversizedJournalIsSetAsideUnread()
    {
        QFETCH(qint64, size);
        QFETCH(bool, read);
        const FileIdentity file = MakeFile();
        const std::vector<qint64> sizes = WriteThreeEntries(file);
        const QString path = OpenJournal(file)->Path();
        // Sparse: the file system stores only the entries.
        if (::truncate(Native(path).c_str(), off_t(size)) != 0)
            QSKIP("the file system holds no sparse file this large");

        // Opening must cope with the file at its full size, as it reads an earlier journal at
        // once.
        const std::unique_ptr<RecoveryJournal> next = OpenJournal(file);
        QVERIFY(next->Earlier());
        const EarlierJournal& earlier = *next->Earlier();
        // An unread header cannot name the file, so an oversized journal does not match even
        // though it was written for this very file.
        QCOMPARE(earlier.matches, read);
        QCOMPARE(earlier.contents.tooLarge, !read);
        const QStringList entries = {u"Menu/Ok: one"_s, u"Menu/Ok: two"_s, u"Menu/Ok: \xD800three\r\n"_s};
        QCOMPARE(Listed(earlier.contents), read ? entries : QStringList());
        // At the limit only the zeros after the third entry are skipped; past it the whole size
        // is.
        QCOMPARE(earlier.contents.skippedBytes, size - (read ? sizes[2] : 0));

        const std::optional<KeptJournal> moved = next->MoveAside();
        QVERIFY(moved && !moved->error);
        QCOMPARE(QFileInfo(moved->path).size(), size);
        // With the old journal out of the way, a new one is begun at the usual path and holds just
        // this entry.
        next->Append(u"A", u"after");
        next->Flush();
        QCOMPARE(Listed(ReadBack(*next)), QStringList({u"A: after"_s}));
    }

    void aJournalOfTheFileAsItWasDoesNotMatch_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("size") << u"size"_s;
        QTest::newRow("modification time") << u"time"_s;
        QTest::newRow("bytes, same size and time") << u"bytes"_s;
    }

    void aJournalOfTheFileAsItWasDoesNotMatch()
    {
        QFETCH(QString, change);
        const FileIdentity loaded = MakeFile();
        // The temporary journal is destroyed at the end of the statement, which writes the entry
        // and frees the lock.
        OpenJournal(loaded)->Append(u"A", u"typed");

        QByteArray bytes = WorkedExample();
        if (change == u"size")
            bytes.append('\0');
        // Overwrites one byte without changing the size.
        if (change == u"bytes")
            bytes[bytes.size() - 4] = 'C';
        Replace(DatPath(), bytes);
        // Replace has just given the file a new modification time. The loaded one is put back,
        // plus one second where the time is what should differ, so that each row changes what it
        // names.
        const int64_t modified = loaded.stamp.modifiedNs + (change == u"time" ? 1'000'000'000 : 0);
        // The access time is left alone. Nanoseconds are split into seconds and the rest:
        // 2,500,000,000 becomes 2 s and 500,000,000 ns.
        const timespec times[2] = {{0, UTIME_OMIT}, {modified / 1'000'000'000, modified % 1'000'000'000}};
        QCOMPARE(::utimensat(AT_FDCWD, Native(DatPath()).c_str(), times, 0), 0);

        const FileIdentity now = IdentifyFile(Native(DatPath()));
        // Confirms the setup: the size differs in one row, the time in another, and the hash
        // wherever bytes were changed or added.
        QCOMPARE(now.stamp.size != loaded.stamp.size, change == u"size");
        QCOMPARE(now.stamp.modifiedNs != loaded.stamp.modifiedNs, change == u"time");
        QCOMPARE(now.stamp.hash != loaded.stamp.hash, change != u"time");
        const std::unique_ptr<RecoveryJournal> next = OpenJournal(now);
        QVERIFY(next->Earlier());
        // The journal is still found and read, so its texts can be shown, but it is not offered as
        // one of this file.
        QVERIFY(!next->Earlier()->matches);
        QCOMPARE(Listed(next->Earlier()->contents), QStringList({u"A: typed"_s}));
    }

    void anEarlierJournalIsKept_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("movedAside");
        QTest::newRow("moved aside") << u"move aside"_s << 1;
        QTest::newRow("not answered before the first write") << u"none"_s << 1;
        QTest::newRow("replayed, so replaced") << u"replayed"_s << 0;
    }

    void anEarlierJournalIsKept()
    {
        QFETCH(QString, answer);
        QFETCH(int, movedAside);
        const FileIdentity file = MakeFile();
        // Closing without Remove leaves the file behind, as a crash after the write would.
        OpenJournal(file)->Append(u"A", u"before the crash");
        const std::unique_ptr<RecoveryJournal> journal = OpenJournal(file);
        const QByteArray earlier = Contents(journal->Path());

        if (answer == u"move aside") {
            const std::optional<KeptJournal> moved = journal->MoveAside();
            QVERIFY(moved && !moved->error);
            QCOMPARE(Contents(moved->path), earlier);
            QVERIFY(QFileInfo(moved->path).fileName().contains(QDate::currentDate().toString(u"yyyyMMdd"_s)));
            QVERIFY(!QFileInfo::exists(journal->Path()));
            // A second call has nothing left to move and gives no result.
            QVERIFY(!journal->MoveAside());
        }
        // Without this, and without MoveAside, the first write sets the earlier journal aside
        // itself, which is the row "none".
        if (answer == u"replayed")
            journal->EarlierReplayed();
        journal->Append(u"Menu/Ok", u"after");
        journal->Flush();

        QCOMPARE(Listed(ReadBack(*journal)), QStringList({u"Menu/Ok: after"_s}));
        const QStringList moved = MovedAside();
        QCOMPARE(moved.size(), movedAside);
        // The journal set aside must equal the earlier one byte for byte.
        if (movedAside)
            QCOMPARE(Contents(QDir(Journals()).filePath(moved.front())), earlier);
    }

    void removeEndsTheJournal()
    {
        const FileIdentity file = MakeFile();
        const std::unique_ptr<RecoveryJournal> journal = OpenJournal(file);
        journal->Append(u"A", u"saved");
        journal->Flush();
        // Still pending when Remove is called, and dropped with the file: the flush below must not
        // bring the journal back.
        journal->Append(u"A", u"not yet written");
        journal->Remove();
        QVERIFY(!QFileInfo::exists(journal->Path()));
        journal->Flush();
        QVERIFY(!QFileInfo::exists(journal->Path()));
        // The lock stays: the file is still open.
        QVERIFY(!OpenJournal(file));

        // The journal stays usable after Remove, and the next write starts a new file without the
        // old texts.
        journal->Append(u"A", u"after");
        journal->Flush();
        QCOMPARE(Listed(ReadBack(*journal)), QStringList({u"A: after"_s}));
    }

    void afterASaveTheJournalNamesTheSavedFile()
    {
        const FileIdentity loaded = MakeFile();
        const std::unique_ptr<RecoveryJournal> journal = OpenJournal(loaded);
        journal->Append(u"A", u"C");
        journal->Flush();
        // Saving changes the file's bytes, so its old identity no longer fits and a journal naming
        // it would not match after a restart.
        Replace(DatPath(), DatBytes().Block(1, 1).Leaf(u"A", u"C").bytes);
        const FileIdentity saved = IdentifyFile(Native(DatPath()));
        // Ends the journal as Remove does, and has the next one name the file by its new stamp.
        journal->FileSaved(saved.stamp);
        QVERIFY(!QFileInfo::exists(journal->Path()));

        journal->Append(u"A", u"D");
        journal->Flush();
        QCOMPARE(ReadBack(*journal).file, saved);
    }

    void removeLeavesAnEarlierEditorsJournal()
    {
        const FileIdentity file = MakeFile();
        OpenJournal(file)->Append(u"A", u"before the crash");
        const std::unique_ptr<RecoveryJournal> journal = OpenJournal(file);
        // This editor has neither written nor answered the earlier journal, so Remove must leave
        // it: it may hold the only copy of those texts.
        journal->Remove();
        QCOMPARE(Listed(ReadBack(*journal)), QStringList({u"A: before the crash"_s}));
    }

    void aLongSessionIsCompacted()
    {
        const std::unique_ptr<RecoveryJournal> journal = OpenJournal(MakeFile());
        // Written once at the start; a rewrite that kept only recent entries would lose it.
        journal->Append(u"Menu/Ok", u"Да");
        std::u16string text(100'000, u'ж');
        // The flush in each round makes every text an entry of its own. Without a rewrite, 30
        // texts of 100,000 two-byte characters would take some 6 MB, well above the 2 MB checked
        // below.
        for (int key = 0; key < 30; ++key) {
            text[size_t(key)] = u'a';
            journal->Append(u"A", text);
            journal->Flush();
        }
        // 30 entries of 200 KB; a rewrite keeps only what a replay needs, and little more.
        QVERIFY(QFileInfo(journal->Path()).size() < 2 * 1024 * 1024);
        const JournalContents contents = ReadBack(*journal);
        QCOMPARE(contents.DistinctRecords(), size_t(2));
        QCOMPARE(contents.entries.front().text, u"Да");
        QVERIFY(contents.entries.back().text == text);
    }

    void aSecondEditorInThisProcessIsRefused()
    {
        const FileIdentity file = MakeFile();
        std::unique_ptr<RecoveryJournal> first = OpenJournal(file);
        QVERIFY(first);
        // The lock must also hold between two journals of one process, so it cannot rest on the
        // process number alone.
        QVERIFY(RecoveryJournal::Open(file, Journals()).inUseElsewhere);
        first.reset();
        QVERIFY(OpenJournal(file));
    }

    void anotherProcessHoldsTheFileUntilItDies()
    {
        const FileIdentity file = MakeFile();
        QProcess holder;
        holder.start(QStringLiteral(JOURNAL_HOLDER), {DatPath(), Journals()});
        QVERIFY(holder.waitForStarted());
        // Waiting for the holder's output ensures that it has the lock before this process tries
        // to open the file.
        QVERIFY(holder.waitForReadyRead(10'000));
        QCOMPARE(holder.readAllStandardOutput(), "held\n");

        QVERIFY(RecoveryJournal::Open(file, Journals()).inUseElsewhere);

        // A crash: the lock of a dead editor is taken over, and its journal offered.
        holder.kill();
        // Only after the process has ended is its lock sure to be that of a dead one. Being
        // killed, it ran no destructors, so the entry read below was on disk before.
        QVERIFY(holder.waitForFinished());
        const std::unique_ptr<RecoveryJournal> journal = OpenJournal(file);
        QVERIFY(journal);
        QVERIFY(journal->Earlier() && journal->Earlier()->matches);
        QCOMPARE(Listed(journal->Earlier()->contents), QStringList({u"A: typed in the other editor"_s}));
    }

    void aFolderThatCannotBeWrittenIsReportedOnce()
    {
        // For a user such as root the mode bits do not stop a write, and the failure under test
        // would not happen.
        if (!PermissionsBindHere(Native(Folder().filePath(u"probe"_s)).c_str()))
            QSKIP("the file permissions do not bind this user");
        const FileIdentity file = MakeFile();
        QVERIFY(QDir().mkpath(Journals()));
        // The folder can be listed and entered but nothing can be created in it.
        QVERIFY(::chmod(Native(Journals()).c_str(), 0500) == 0);

        std::unique_ptr<RecoveryJournal> journal;
        Failures failures;
        {
            // The journal's thread is made under it too, and keeps to the mode bits for good.
            const PermissionsBind bind;
            journal = OpenJournal(file);
            // A lock that cannot be made does not refuse the opening: the editor gets its journal
            // and learns of the problem through WriteFailed.
            QVERIFY(journal);
            failures.Follow(*journal);
            // Both flushes fail, yet only the first failure is reported.
            journal->Append(u"A", u"one");
            journal->Flush();
            journal->Append(u"Menu/Ok", u"two");
            journal->Flush();
        }
        QTRY_COMPARE(failures.count, 1);
        // Its lock cannot be made there, before anything is written: the folder is named.
        QCOMPARE(failures.kind, JournalProblem::Kind::Folder);
        QCOMPARE(failures.errorCode, EACCES);
        // Delivers anything still queued, so that a second report would be counted here.
        QCoreApplication::processEvents();
        QCOMPARE(failures.count, 1);

        // Nothing appended meanwhile was lost: the next write takes the lock and has it all.
        QVERIFY(::chmod(Native(Journals()).c_str(), 0700) == 0);
        // Needs no new append: the flush tries again with the texts kept from the failed writes.
        journal->Flush();
        QCOMPARE(Listed(ReadBack(*journal)), QStringList({u"A: one"_s, u"Menu/Ok: two"_s}));
        QTRY_COMPARE(failures.resumed, 1);
        QCOMPARE(failures.count, 1);
        // The lock that could not be made before is held now and keeps others out.
        QVERIFY(RecoveryJournal::Open(file, Journals()).inUseElsewhere);
    }

    void aFullDiskIsReportedOnItsThreadAndLosesNothing()
    {
        const std::unique_ptr<RecoveryJournal> journal = OpenJournal(MakeFile());
        // Written before the limit is set, so that the file exists and the limit can be reckoned
        // from its size.
        journal->Append(u"A", u"small");
        journal->Flush();
        Failures failures;
        failures.Follow(*journal);
        const std::u16string large(20'000, u'ж');
        {
            // Leaves room for 100 more bytes, while the large text alone takes 40,000, so the
            // write breaks off inside the entry.
            const FileSizeLimit limit(rlim_t(QFileInfo(journal->Path()).size() + 100));
            // Written by the journal's thread, which fails part of the way through.
            journal->Append(u"Menu/Ok", large);
            QTRY_COMPARE_WITH_TIMEOUT(failures.count, 1, 5000);
            // Appended while writing still fails. It joins the kept texts and brings no second
            // report.
            journal->Append(u"B", u"more");
            journal->Flush();
        }
        QCOMPARE(failures.errorCode, EFBIG);
        // The write failed on the journal's own writing thread, but the handler ran on the thread
        // the journal lives in.
        QCOMPARE(failures.thread, journal->thread());

        journal->Flush();
        const JournalContents contents = ReadBack(*journal);
        // The part of the large entry that did reach the file must be gone: left there, it would
        // end the reading and hide what follows.
        QCOMPARE(contents.skippedBytes, 0);
        // The three texts are there once each, in the order of their appends.
        QCOMPARE(contents.entries.size(), size_t(3));
        QVERIFY(contents.entries[1].text == large);
        QCOMPARE(Listed(contents).back(), u"B: more"_s);
        QTRY_COMPARE(failures.resumed, 1);
        QCOMPARE(failures.count, 1);
        QCOMPARE(failures.kind, JournalProblem::Kind::Write);
    }

    // While a replay applies the earlier journal's entries, the earlier journal is the only place
    // that holds them all: nothing is written over it until the replay says it is done.
    void aReplayLeavesTheEarlierJournalWholeUntilItIsDone()
    {
        const FileIdentity file = MakeFile();
        WriteThreeEntries(file);
        const std::unique_ptr<RecoveryJournal> journal = OpenJournal(file);
        const QByteArray earlier = Contents(journal->Path());

        // From here until EarlierReplayed, appended texts are held back, and even a flush leaves
        // the file alone.
        journal->BeginReplay();
        journal->Append(u"Menu/Ok", u"two");
        journal->Flush();
        // Gives the writing thread time to write on its own, if it were going to.
        QTest::qWait(700);
        QCOMPARE(Contents(journal->Path()), earlier);
        // Unlike MoveAside, KeepCopy leaves the earlier journal in place, so the replay can go on
        // with it.
        const std::optional<KeptJournal> copy = journal->KeepCopy();
        QVERIFY(copy && !copy->error);
        QVERIFY(copy->path != journal->Path());
        QCOMPARE(Contents(copy->path), earlier);
        QCOMPARE(Contents(journal->Path()), earlier);

        journal->Append(u"A", u"more");
        // Lets the held texts replace the earlier journal and writes them at once: the check below
        // has no flush before it.
        journal->EarlierReplayed();
        QCOMPARE(Listed(ReadBack(*journal)), QStringList({u"Menu/Ok: two"_s, u"A: more"_s}));
        QCOMPARE(Contents(copy->path), earlier);
    }

    // A lock file that no running process holds is a dead editor's, whatever it says or is.
    void staleLocksAreTakenOver_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("there");
        QTest::addColumn<QString>("outcome");
        // Indexes into the result of LockPaths: the lock named after the file's path comes first,
        // the one named after its node second.
        const int byPath = 0;
        const int byNode = 1;
        QTest::newRow("empty, as a crash before its text leaves it") << byPath << u"empty"_s << u"taken"_s;
        QTest::newRow("garbage") << byPath << u"garbage"_s << u"taken"_s;
        QTest::newRow("naming another host") << byPath << u"other host"_s << u"taken"_s;
        QTest::newRow("naming a dead process of this host") << byPath << u"dead"_s << u"taken"_s;
        QTest::newRow("an empty folder in its place") << byPath << u"folder"_s << u"taken"_s;
        QTest::newRow("a link to nowhere in its place") << byPath << u"link"_s << u"taken"_s;
        // A folder with something in it is not cleared away, while an empty one is.
        QTest::newRow("a folder holding a file in its place") << byPath << u"full folder"_s << u"refused"_s;
        QTest::newRow("the node's, empty") << byNode << u"empty"_s << u"taken"_s;
        QTest::newRow("the node's, a folder holding a file") << byNode << u"full folder"_s << u"refused"_s;
        QTest::newRow("held by a running editor") << byPath << u"running"_s << u"in use"_s;
    }

    void staleLocksAreTakenOver()
    {
        QFETCH(int, which);
        QFETCH(QString, there);
        QFETCH(QString, outcome);
        const FileIdentity file = MakeFile();
        QVERIFY(QDir().mkpath(Journals()));
        // A file has two locks, so it is also recognised when it is opened under another name.
        const std::vector<std::string> locks = RecoveryJournal::LockPaths(file.path, NodeOf(file.path), Journals());
        QCOMPARE(locks.size(), size_t(2));
        const QString lock = QFile::decodeName(locks[size_t(which)].c_str());

        QProcess holder;
        if (there == u"empty")
            Replace(lock, {});
        // The length is given because the bytes begin with a zero, where a C string would end.
        if (there == u"garbage")
            Replace(lock, QByteArray("\0\xff\x80 not a lock\n", 15));
        // The lines are a process number, a fixed word and a host name. The number says nothing
        // about a process on another host.
        if (there == u"other host")
            Replace(lock, "4242\nlexorium\nsome-other-host\n");
        if (there == u"dead") {
            // A program that exits at once yields a process number that was real but no longer
            // runs.
            holder.start(u"true"_s, {});
            QVERIFY(holder.waitForStarted());
            // Read while the process is known, since QProcess gives 0 once it has finished.
            const qint64 dead = holder.processId();
            QVERIFY(holder.waitForFinished());
            Replace(lock, QByteArray::number(dead) + "\nlexorium\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        }
        if (there == u"folder")
            QVERIFY(QDir().mkdir(lock));
        // The target does not exist, so a check that follows the link would find nothing there
        // although the name is taken.
        if (there == u"link")
            QVERIFY(QFile::link(Folder().filePath(u"nowhere"_s), lock));
        if (there == u"full folder") {
            QVERIFY(QDir().mkdir(lock));
            Replace(lock + u"/kept"_s, "a person's");
        }
        if (there == u"running") {
            holder.start(QStringLiteral(JOURNAL_HOLDER), {DatPath(), Journals()});
            // The holder prints only once it has the file, so the opening below meets a held lock.
            QVERIFY(holder.waitForReadyRead(10'000));
            QCOMPARE(holder.readAllStandardOutput(), "held\n");
        }

        JournalOpening opening = RecoveryJournal::Open(file, Journals());
        if (outcome == u"in use") {
            QVERIFY(opening.inUseElsewhere);
            // The holder would not end by itself, so it is stopped before the test returns.
            holder.kill();
            QVERIFY(holder.waitForFinished());
            return;
        }
        QVERIFY(!opening.inUseElsewhere);
        Failures failures;
        // Connected after Open, yet the tests below still see a failed lock, because reports
        // arrive through the event loop.
        failures.Follow(*opening.journal);
        if (outcome == u"refused") {
            // Nothing is removed that may be a person's; the problem names what is in the way.
            QTRY_COMPARE(failures.count, 1);
            QCOMPARE(failures.kind, JournalProblem::Kind::Lock);
            QCOMPARE(QFile::decodeName(failures.path.c_str()), lock);
            QVERIFY(QFileInfo::exists(lock + u"/kept"_s));
            return;
        }
        // Taken, and held: it names this process now, and keeps a second editor off.
        QCoreApplication::processEvents();
        QCOMPARE(failures.count, 0);
        // isFile follows links, so a link is ruled out separately: whatever stood there must have
        // given way to a real file.
        QVERIFY(QFileInfo(lock).isFile() && !QFileInfo(lock).isSymLink());
        QCOMPARE(Contents(lock).split('\n').front(), QByteArray::number(QCoreApplication::applicationPid()));
        QVERIFY(RecoveryJournal::Open(file, Journals()).inUseElsewhere);
        // Destroying the journal removes its lock file too, leaving no stale one behind.
        opening.journal.reset();
        QVERIFY(!QFileInfo::exists(lock));
    }
};

// The tests need an application object for queued signals and its process number, but no display.
QTEST_GUILESS_MAIN(TestRecoveryJournal)
#include "tst_recoveryjournal.moc"
