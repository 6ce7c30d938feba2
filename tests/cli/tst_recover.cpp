// lexorium-cli recover on journals written as the editor writes them: applied to their own file,
// refused for another file, a changed file or a damaged journal, and listed for a file.
#include "TemporaryFolderTest.h"

#include "CliRun.h"
#include "DatBytes.h"
#include "model/session/FileIdentity.h"
#include "model/session/JournalFormat.h"
#include "model/session/JournalPlace.h"

#include <QDateTime>
#include <QScopeGuard>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

// Builds recovery journals with the program's own encoders and runs the recover command on them,
// once to apply one and once to list those kept for a file. A journal is bound to a file by the
// identity in its header, so the tests take that identity while the file has the bytes the journal
// should belong to, and only then change the file or damage the journal. Each refusal must leave
// FILE as it was and create no output. The two-record DAT file from TwoTexts is the subject
// throughout, which lets whole files be compared byte by byte.
QByteArray TwoTexts(QStringView a, QStringView b)
{
    return DatBytes().Block(1, 2).Leaf(u"A", a).Leaf(u"B", b).bytes;
}

// The identity covers the path and a hash of the content, so the file must already exist with its
// intended bytes when this is called.
FileIdentity Identity(const QString& path)
{
    return IdentifyFile(QFile::encodeName(path).toStdString());
}

// A journal's bytes: its header names file, then an entry per path and text, in the order given.
QByteArray Journal(const FileIdentity& file, const QList<std::pair<QString, QString>>& entries,
                   int64_t msecs = 1'700'000'000'000)
{
    QByteArray bytes = ToBytes(EncodeJournalHeader(file));
    // Repeated paths are kept as separate entries, so a test can record several edits of one
    // record. All entries share the same time.
    for (const auto& [path, text] : entries)
        bytes += ToBytes(EncodeJournalEntry({path.toStdU16String(), text.toStdU16String(), msecs}));
    return bytes;
}

} // namespace

class TestRecover : public TemporaryFolderTest {
    Q_OBJECT

private slots:
    // Each record's last text; one changed back, or named but not in the file, changes nothing,
    // and a torn tail is left out. FILE stays as it was.
    void appliesTheJournalToOut()
    {
        const QString file = Folder().filePath(u"rus.dat"_qs);
        const QString journal = Folder().filePath(u"kept.journal"_qs);
        const QString out = Folder().filePath(u"out.dat"_qs);
        QVERIFY(WriteFile(file, TwoTexts(u"one", u"two")));
        // A is edited twice and its last text wins. B ends on "two", the text it has in the file,
        // so it does not count as recovered, and Gone matches no record. That leaves one recovered
        // record out of five entries.
        const QByteArray whole = Journal(Identity(file), {{u"A"_qs, u"first try"_qs},
                                                          {u"B"_qs, u"changed"_qs},
                                                          {u"Gone"_qs, u"lost"_qs},
                                                          {u"A"_qs, u"last\r\ntext"_qs},
                                                          {u"B"_qs, u"two"_qs}});
        // The first nine bytes of an entry imitate a write that was cut off; the whole entries
        // before them must still be applied.
        const QByteArray torn = ToBytes(EncodeJournalEntry({u"A", u"never whole", 0})).left(9);
        QVERIFY(WriteFile(journal, whole + torn));

        const Run run = Cli({u"recover"_qs, file, journal, u"-o"_qs, out});

        QCOMPARE(run.exitCode, 0);
        // Comparing whole files also shows that the \r\n inside the text comes through unchanged.
        QCOMPARE(ReadFile(out), TwoTexts(u"last\r\ntext", u"two"));
        QCOMPARE(ReadFile(file), TwoTexts(u"one", u"two"));
        QVERIFY2(run.err.contains(u"note: 1 record of %1 not in %2, left out"_qs.arg(journal, file)), qPrintable(run.err));
        QVERIFY2(run.err.contains(u"note: the last 9 bytes of %1 are damaged"_qs.arg(journal)), qPrintable(run.err));
        QVERIFY2(run.err.endsWith(u"1 record recovered\n"_qs), qPrintable(run.err));
    }

    void refusesWhatItCannotApply_data()
    {
        // Names the file whose identity goes into the journal, except for "changed", a mark that
        // means rus.dat itself, rewritten afterwards.
        QTest::addColumn<QString>("journalOf");
        // Empty leaves the journal intact, a single byte is put into its header, and anything
        // longer replaces the whole journal.
        QTest::addColumn<QByteArray>("damage");
        QTest::addColumn<QString>("out");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        // Exit code 4 goes with a sound journal that does not fit the file, 2 with a journal that
        // cannot be read, and 1 with wrong arguments.
        QTest::newRow("another file's journal") << u"other.dat"_qs << QByteArray() << u"out.dat"_qs << 4
                                                << u"kept.journal is the journal of %1/other.dat, not of "
                                                   "%1/rus.dat; nothing written"_qs;
        QTest::newRow("the file changed since") << u"changed"_qs << QByteArray() << u"out.dat"_qs << 4
                                                << u"%1/rus.dat changed since %1/kept.journal was written (its "
                                                   "bytes); its changes would land on other texts"_qs;
        // The explicit length makes this exactly one byte, which is what selects the header damage
        // in the test.
        QTest::newRow("a damaged header") << u"rus.dat"_qs << QByteArray("\xff", 1) << u"out.dat"_qs << 2
                                          << u"kept.journal: damaged, or no journal of Lexorium: its header "
                                             "cannot be read"_qs;
        QTest::newRow("no journal at all") << u"rus.dat"_qs << QByteArray("PO-Revision-Date: 2024\n")
                                           << u"out.dat"_qs << 2 << u"kept.journal: damaged, or no journal"_qs;
        QTest::newRow("OUT is FILE") << u"rus.dat"_qs << QByteArray() << u"rus.dat"_qs << 1
                                     << u"OUT must be another file than FILE"_qs;
    }

    // Nothing is written, and the reason is given in English.
    void refusesWhatItCannotApply()
    {
        QFETCH(QString, journalOf);
        QFETCH(QByteArray, damage);
        QFETCH(QString, out);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        const QString file = Folder().filePath(u"rus.dat"_qs);
        const QString journal = Folder().filePath(u"kept.journal"_qs);
        const QByteArray bytes = TwoTexts(u"one", u"two");
        QVERIFY(WriteFile(file, bytes));
        // Both files hold the same bytes, so the content alone cannot tell whose journal it is.
        QVERIFY(WriteFile(Folder().filePath(u"other.dat"_qs), bytes));
        const QString target = journalOf == u"changed"_qs ? file : Folder().filePath(journalOf);
        // The identity has to be taken here, before the rewrite below, so that the header
        // describes the old bytes.
        QByteArray written = Journal(Identity(target), {{u"A"_qs, u"recovered"_qs}});
        // Overwriting byte 20 in place keeps the journal's length, so only the value of a header
        // byte is wrong.
        if (!damage.isEmpty())
            written = damage.size() == 1 ? written.replace(20, 1, damage) : damage;
        QVERIFY(WriteFile(journal, written));
        // Same size and time, other bytes: only the hash tells.
        if (journalOf == u"changed"_qs) {
            struct stat before {};
            QVERIFY(::stat(QFile::encodeName(file).constData(), &before) == 0);
            // "ONE" is as long as "one", so the file's size stays the same.
            QVERIFY(WriteFile(file, TwoTexts(u"ONE", u"two")));
            // UTIME_OMIT leaves the access time alone, and the second element puts back the
            // modification time with its nanoseconds, which the rewrite had moved.
            const timespec times[2] = {{0, UTIME_OMIT}, before.st_mtim};
            QVERIFY(::utimensat(AT_FDCWD, QFile::encodeName(file).constData(), times, 0) == 0);
        }
        // Read after the rewrite, so the last check compares with the file as the command found
        // it.
        const QByteArray fileBytes = ReadFile(file);

        const Run run = Cli({u"recover"_qs, file, journal, u"-o"_qs, Folder().filePath(out)});

        QCOMPARE(run.exitCode, exitCode);
        // arg() warns when a string has no place for its argument, so it is called only for
        // messages containing %1. It fills every %1 with the folder.
        QVERIFY2(run.err.contains(message.contains(u"%1"_qs) ? message.arg(Folder().path()) : message), qPrintable(run.err));
        // When OUT is rus.dat this holds trivially, and the comparison of the file's bytes below
        // does the checking.
        QVERIFY(!QFile::exists(Folder().filePath(u"out.dat"_qs)));
        QCOMPARE(ReadFile(file), fileBytes);
    }

    // Where the editor keeps them: the journal in place and those set aside, with what each holds
    // and whether it applies to the file as it is; another file's journal is not listed.
    void listsTheJournalsKeptForAFile()
    {
        // Points the data folder into the temporary one, so the listing depends on the journals
        // made here and not on the user's own.
        qputenv("XDG_DATA_HOME", QFile::encodeName(Folder().filePath(u"data"_qs)));
        // QVERIFY and QCOMPARE return from the function on failure; the guard removes the variable
        // on that way out too, so later tests do not inherit it.
        const auto unset = qScopeGuard([] { qunsetenv("XDG_DATA_HOME"); });
        const QString folder = Folder().filePath(u"data/Lexorium/recovery"_qs);
        QVERIFY(QDir().mkpath(folder));
        const QString file = Folder().filePath(u"rus.dat"_qs);
        const QString other = Folder().filePath(u"other.dat"_qs);
        QVERIFY(WriteFile(file, TwoTexts(u"one", u"two")));
        QVERIFY(WriteFile(other, TwoTexts(u"one", u"two")));
        const FileIdentity now = Identity(file);
        FileIdentity before = now;
        // Flipping one bit of the hash gives an identity with the same path but other content,
        // which is listed as "file changed".
        before.stamp.hash ^= 1;
        const QString stem = JournalStem(folder, now.path);
        const QString inPlace = JournalPath(stem);
        // Journals set aside share the stem of the one in place and add a time, which is how they
        // are found for the same file.
        const QString stale = stem + u".moved-20240101-090000.journal"_qs;
        const QString damaged = stem + u".moved-20240102-090000.journal"_qs;
        const int64_t msecs = 1'700'000'000'000;
        // Three entries but two distinct paths, A and B, so the listing says 2 records.
        QVERIFY(WriteFile(inPlace, Journal(now, {{u"A"_qs, u"a"_qs}, {u"B"_qs, u"b"_qs}, {u"A"_qs, u"c"_qs}}, msecs)));
        QVERIFY(WriteFile(stale, Journal(before, {{u"A"_qs, u"a"_qs}}, msecs)));
        // Eight bytes that do not make a readable header, so the listing has dashes for the time
        // and the number of records.
        QVERIFY(WriteFile(damaged, "LXJOURNL"));
        // Lies in the same folder under another file's stem; it must be missing from the output
        // and from the count of 3.
        QVERIFY(WriteFile(JournalPath(JournalStem(folder, Identity(other).path)), Journal(Identity(other), {})));

        const Run run = Cli({u"recover"_qs, u"--list"_qs, file});

        QCOMPARE(run.exitCode, 0);
        // Formatted in local time here as well, so the expected text holds in whatever time zone
        // the test runs.
        const QString time = QDateTime::fromMSecsSinceEpoch(msecs).toString(u"yyyy-MM-dd HH:mm:ss"_qs);
        // The journal in place comes first, then those set aside from the older to the newer.
        // Columns are separated by tabs.
        QCOMPARE(run.out, inPlace + u'\t' + time + u"\t2 records\tapplies\n"_qs
                     + stale + u'\t' + time + u"\t1 record\tfile changed\n"_qs
                     + damaged + u"\t-\t-\tdamaged\n"_qs);
        QCOMPARE(run.err, u"3 journals of %1 in %2\n"_qs.arg(file, folder));
    }

    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        // The files named in these rows are never created, so the refusal has to come from the
        // arguments alone.
        QTest::newRow("no JOURNAL") << QStringList{u"rus.dat"_qs} << u"missing JOURNAL"_qs;
        QTest::newRow("no OUT") << QStringList{u"rus.dat"_qs, u"kept.journal"_qs} << u"missing -o OUT"_qs;
        QTest::newRow("a DAT file to stdout") << QStringList{u"rus.dat"_qs, u"kept.journal"_qs, u"-o"_qs, u"-"_qs}
                                              << u"-o names the DAT file to write"_qs;
        QTest::newRow("--list with JOURNAL") << QStringList{u"--list"_qs, u"rus.dat"_qs, u"kept.journal"_qs}
                                             << u"--list takes FILE alone"_qs;
    }

    void usageErrors()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        const Run run = Cli(QStringList{u"recover"_qs} + args);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.startsWith(u"lexorium-cli recover: "_qs + message), qPrintable(run.err));
        // Standard output stays empty on an error, so a script reading the list never takes a
        // message for a journal.
        QVERIFY(run.out.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestRecover)
#include "tst_recover.moc"
