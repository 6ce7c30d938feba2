// lexorium-cli as a user runs it: real files, real exit codes, output on the right stream.
#include "TemporaryFolderTest.h"
#include "CliRun.h"
#include "DatBytes.h"
#include "Permissions.h"
#include "RecordPathCases.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QStandardPaths>

#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// QStringLiteral needs a literal, so the build must define LEXORIUM_SAMPLE as a quoted string. One
// test runs the program from another working directory, so the path has to be absolute. The tests
// only read this file and write their results elsewhere.
const QString kSample = QStringLiteral(LEXORIUM_SAMPLE);

// lexorium-cli with a last argument of raw bytes, which QProcess cannot pass: the shell makes it
// from printf's octal escapes.
Run CliWithRawLastArgument(const QStringList& args, const QString& escapes)
{
    // After the script, sh takes the next argument as $0 and the rest as "$@": the escapes are $0,
    // the program is $1 and args follow. The escapes are printf's format, so a % in them would be
    // read as a conversion, and command substitution drops trailing line feeds. exec puts
    // lexorium-cli in the shell's place, so the exit code seen is its own.
    return RunProgram(u"/bin/sh"_qs, QStringList{u"-c"_qs, u"raw=$(printf \"$0\"); exec \"$@\" \"$raw\""_qs,
                                                 escapes, QStringLiteral(LEXORIUM_CLI)}
                                         + args);
}

// lexorium-cli with its standard output on a device that takes no byte, as a full disk would.
Run CliIntoFullDevice(const QStringList& args)
{
    // QProcess is used directly because standard output has to be opened on the device. Nothing is
    // captured from it, so the Run returned carries an empty output, and only the exit code and
    // standard error are worth checking.
    QProcess process;
    process.setStandardOutputFile(u"/dev/full"_qs);
    process.start(QStringLiteral(LEXORIUM_CLI), args);
    // The limit is 300,000 ms, five minutes. A program that does not start or does not end in that
    // time gives a default Run.
    if (!process.waitForFinished(300000))
        return {};
    // A crash is given as -1, since exitCode() means nothing after one; it can then never pass for
    // an expected exit code.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, QString(),
            QString::fromUtf8(process.readAllStandardError())};
}

// A file of one leaf, A, with text: what a replace's rules are checked on.
QByteArray OneText(QStringView text)
{
    // Block's second argument has to agree with the number of records that follow on that level,
    // here the one leaf. Tests build their expected files with this function too and compare them
    // whole.
    return DatBytes().Block(1, 1).Leaf(u"A", text).bytes;
}

// root { C { D: first }, C { D: second }, A: a }: two branches of one name, so that paths differ.
QByteArray TwoBranches(QStringView first, QStringView second, QStringView a)
{
    // Records are written depth first: a branch is followed at once by its own block, and the
    // outer block's count of 3 covers C, C and A but not the two D leaves. The second branch is
    // addressed as C#2, so the texts sit at C/D, C#2/D and A.
    return DatBytes()
        .Block(1, 3)
        .Branch(u"C")
        .Block(1, 1)
        .Leaf(u"D", first)
        .Branch(u"C")
        .Block(1, 1)
        .Leaf(u"D", second)
        .Leaf(u"A", a)
        .bytes;
}

} // namespace

// Runs the lexorium-cli program as a separate process and checks its exit code, both output
// streams and the files it leaves. Qt Test calls a slot once for each row that the slot of the
// same name ending in _data adds. The checks on folder listings need Folder() to be empty when a
// row starts. Exit code 0 is success, 1 a usage error or a FIND that needs too much work, 2 an
// input that cannot be used, and 3 a result that cannot be written.
class TestCli : public TemporaryFolderTest {
    Q_OBJECT

private slots:
    // Bytes after the tree are counted apart: no command writes them back. A damaged file has none.
    void infoDescribesTheFile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("output");
        // The two undamaged rows share these lines, because bytes after the tree change neither
        // the record counts nor "bytes". With "tail" added, file-size is 61 + 4 = 65 and
        // trailing-bytes is 4.
        const QString tree = u"records: 3\nbranches: 1\nleaves: 2\ndepth: 2\nbytes: 61\n"_qs;
        QTest::newRow("worked example") << WorkedExample()
                                        << tree + u"file-size: 61\ntrailing-bytes: 0\ndamaged: no\n"_qs;
        QTest::newRow("bytes after the tree") << WorkedExample() + "tail"
                                              << tree + u"file-size: 65\ntrailing-bytes: 4\ndamaged: no\n"_qs;
        // Cut at 40 of 61 bytes, the example keeps its branch Menu and the leaf in it and loses
        // the second leaf: 2 records instead of 3. The damage offset is the length that was left.
        QTest::newRow("damaged") << WorkedExample().left(40)
                                 << u"records: 2\nbranches: 1\nleaves: 1\ndepth: 2\nbytes: 40\nfile-size: 40\n"
                                    "trailing-bytes: 0\ndamaged: at offset 40\n"_qs;
    }

    void infoDescribesTheFile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, output);
        const QString path = Folder().filePath(u"file.dat"_qs);
        QVERIFY(WriteFile(path, bytes));
        const Run run = Cli({u"info"_qs, path});
        // Damage is something info reports, not a reason to fail: the cut file gives 0 here too,
        // while copy and search refuse such a file with 2.
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, output);
        QVERIFY(run.err.isEmpty());
    }

    void copyReproducesTheSampleByteForByte()
    {
        const QString out = Folder().filePath(u"copy.dat"_qs);
        const Run run = Cli({u"copy"_qs, kSample, out});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(ReadFile(out), ReadFile(kSample));
        // The listing must hold the copy alone, so a temporary file left over from the save would
        // fail the test even though the copy's bytes are right.
        QCOMPARE(Folder().entryList(QDir::Files), QStringList{u"copy.dat"_qs});
    }

    void copyRefusesADamagedFileUnlessForced()
    {
        const QString in = Folder().filePath(u"cut.dat"_qs);
        const QString out = Folder().filePath(u"out.dat"_qs);
        WriteFile(in, WorkedExample().left(40));
        Run run = Cli({u"copy"_qs, in, out});
        // Damage counts as bad input, code 2, and is found before OUT is created, as the check on
        // OUT below shows.
        QCOMPARE(run.exitCode, 2);
        QVERIFY(run.err.contains(u"damaged"_qs));
        QVERIFY(!QFile::exists(out));

        // --force saves what could be read. Only the success and the existence of OUT are checked
        // here, not its contents.
        run = Cli({u"copy"_qs, u"--force"_qs, in, out});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(QFile::exists(out));
    }

    void failedCopyLeavesTheTargetAsItWas_data()
    {
        // A target is taken inside Folder() unless it starts with a slash. A fileSizeLimit of -1
        // means no limit. needsUser marks the rows that fail through permission bits alone, which
        // do not stop a superuser.
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("fileSizeLimit");
        QTest::addColumn<bool>("needsUser");
        // The limit is in bytes for one written file, so this row holds only while the sample is
        // larger than 4096 bytes.
        QTest::newRow("disk full after 4 KiB") << u"out.dat"_qs << 4096 << false;
        QTest::newRow("target is a folder") << u"folder"_qs << -1 << false;
        QTest::newRow("target is a device") << u"/dev/full"_qs << -1 << false;
        QTest::newRow("read-only folder") << u"locked/out.dat"_qs << -1 << true;
        // Renaming over a file needs write permission on its folder, not on the file. This folder
        // is writable, so a save that only wrote a temporary file and renamed it would replace the
        // read-only target; the copy has to refuse it.
        QTest::newRow("read-only file") << u"read-only.dat"_qs << -1 << true;
    }

    void failedCopyLeavesTheTargetAsItWas()
    {
        QFETCH(QString, target);
        QFETCH(int, fileSizeLimit);
        QFETCH(bool, needsUser);
        QVERIFY(Folder().mkdir(u"folder"_qs) && Folder().mkdir(u"locked"_qs));
        const bool outside = target.startsWith(u'/');
        const QString out = outside ? target : Folder().filePath(target);
        // True for the rows whose target is an ordinary file in Folder(). Those get old contents
        // that must survive; the device and the folder have none to compare.
        const bool previous = !outside && !QFileInfo(out).isDir();
        if (previous)
            WriteFile(out, "previous");
        // The permission is taken away only after "previous" has been written, or the test could
        // not write it itself.
        if (target == u"read-only.dat"_qs)
            QFile::setPermissions(out, QFile::ReadOwner);
        // The folder is locked after the old file has been put into it. Mode 0555 still lets it be
        // listed and entered, but no entry can be added, renamed or removed.
        const QByteArray locked = Folder().filePath(u"locked"_qs).toLocal8Bit();
        ::chmod(locked.constData(), 0555);
        // Run as a user whom permission bits do not bind, the two read-only rows would see the
        // copy succeed, so they are skipped instead of failing.
        if (needsUser && !PermissionsBindHere(QFile::encodeName(Folder().filePath(u"probe"_qs)).constData()))
            QSKIP("file permissions do not bind this user");

        // The folder is made writable again straight after the run and before the first check. A
        // failed QCOMPARE returns from the function, and a folder left at 0555 could not be
        // emptied by an ordinary user.
        const Run run = Cli({u"copy"_qs, kSample, out},
                            fileSizeLimit < 0 ? RLIM_INFINITY : rlim_t(fileSizeLimit));
        ::chmod(locked.constData(), 0755);
        QCOMPARE(run.exitCode, 3);
        QVERIFY(!run.err.isEmpty());
        if (previous)
            QCOMPARE(ReadFile(out), QByteArray("previous"));
        // No temporary file is left behind.
        QDirIterator files(Folder().path(), QDir::Files, QDirIterator::Subdirectories);
        // The iterator goes into subfolders, so a temporary file left in "locked" or in "folder"
        // is found as well as one next to the target.
        QStringList left;
        while (files.hasNext())
            left << QFileInfo(files.next()).fileName();
        QCOMPARE(left, previous ? QStringList{QFileInfo(out).fileName()} : QStringList{});
    }

    // Every command that writes reports a failed write as such, whichever file it writes.
    void everyFailedWriteExitsWith3_data()
    {
        // The names "out", "tree.json" and "de.po" are placeholders that the test turns into paths
        // in its folder. A new row has to use exactly these words, or add its own to the loop
        // there.
        QTest::addColumn<QStringList>("args");
        const QString out = u"out"_qs;
        QTest::newRow("copy") << QStringList{u"copy"_qs, kSample, out};
        QTest::newRow("export json") << QStringList{u"export"_qs, kSample, u"--format"_qs, u"json"_qs, u"-o"_qs, out};
        QTest::newRow("export po") << QStringList{u"export"_qs, kSample, u"--format"_qs, u"po"_qs, u"-o"_qs, out};
        QTest::newRow("build") << QStringList{u"build"_qs, u"tree.json"_qs, u"-o"_qs, out};
        QTest::newRow("import") << QStringList{u"import"_qs, kSample, u"de.po"_qs, u"-o"_qs, out};
        QTest::newRow("replace") << QStringList{u"replace"_qs, kSample, u"щит"_qs, u"щиток"_qs, u"-o"_qs, out};
    }

    void everyFailedWriteExitsWith3()
    {
        QFETCH(QStringList, args);
        const QString json = Folder().filePath(u"tree.json"_qs);
        const QString po = Folder().filePath(u"de.po"_qs);
        // The inputs for build and import are made from the sample first, with no size limit
        // passed, so that only the run under test can fail to write.
        QCOMPARE(Cli({u"export"_qs, kSample, u"--format"_qs, u"json"_qs, u"-o"_qs, json}).exitCode, 0);
        QCOMPARE(Cli({u"export"_qs, kSample, u"--format"_qs, u"po"_qs, u"--fill"_qs, u"-o"_qs, po}).exitCode, 0);
        for (QString& arg : args)
            if (arg == u"out"_qs || arg == u"tree.json"_qs || arg == u"de.po"_qs)
                arg = Folder().filePath(arg);

        // 100 bytes is less than any of these commands would write for its row, so the write
        // breaks off part way. The limit is on files written; reading the larger sample is not
        // affected.
        const Run run = Cli(args, 100);
        QCOMPARE(run.exitCode, 3);
        // The exit code alone would not do: replace also gives 3 when its result would hold a lone
        // line break character. The message shows that it was the write that failed.
        QVERIFY2(run.err.contains(u"Cannot write file"_qs), qPrintable(run.err));
        QVERIFY(!QFile::exists(Folder().filePath(u"out"_qs)));
    }

    // A result that does not reach standard output is a failed write, whatever else the command
    // found.
    void resultsThatCannotBeWrittenExitWith3_data()
    {
        QTest::addColumn<QStringList>("args");
        // The three inputs hold a, b and c in the same leaf. Both sides changed it differently, so
        // the merge has a conflict to print.
        const QString conflict = u"base.dat ours.dat theirs.dat -o out.dat"_qs;
        const QList<std::pair<const char*, QString>> rows = {
            {"info", u"info SAMPLE"_qs},
            {"search", u"search SAMPLE щит"_qs},
            {"diff", u"diff SAMPLE ours.dat"_qs},
            {"diff with --exit-code", u"diff SAMPLE ours.dat --exit-code"_qs},
            {"check", u"check SAMPLE"_qs},
            {"check with --exit-code", u"check SAMPLE --exit-code"_qs},
            {"check as JSON", u"check SAMPLE --format json"_qs},
            {"replace --dry-run", u"replace SAMPLE щит щиток --dry-run"_qs},
            {"textconv", u"textconv SAMPLE"_qs},
            {"export JSON to -", u"export SAMPLE --format json -o -"_qs},
            {"export PO to -", u"export SAMPLE --format po -o -"_qs},
            {"import", u"import SAMPLE de.po -o out.dat"_qs},
            {"merge's conflict lines", u"merge "_qs + conflict},
            {"merge's report to -", u"merge --report - "_qs + conflict},
            {"--help", u"--help"_qs},
            {"--version", u"--version"_qs},
            {"a command's --help", u"merge --help"_qs},
        };
        // Rows are cut at each space, so an argument in the table can be neither empty nor hold a
        // space.
        for (const auto& [name, args] : rows)
            QTest::newRow(name) << args.split(u' ');
    }

    void resultsThatCannotBeWrittenExitWith3()
    {
        QFETCH(QStringList, args);
        const QString po = Folder().filePath(u"de.po"_qs);
        QCOMPARE(Cli({u"export"_qs, kSample, u"--format"_qs, u"po"_qs, u"--fill"_qs, u"-o"_qs, po}).exitCode, 0);
        QVERIFY(WriteFile(Folder().filePath(u"base.dat"_qs), OneText(u"a")));
        QVERIFY(WriteFile(Folder().filePath(u"ours.dat"_qs), OneText(u"b")));
        QVERIFY(WriteFile(Folder().filePath(u"theirs.dat"_qs), OneText(u"c")));
        // Whole words and endings are told apart here: "theirs.dat" and "de.po" become paths in
        // the folder, while the "po" after --format has no dot and stays as it is. "-" and the
        // options pass through too.
        for (QString& arg : args) {
            if (arg == u"SAMPLE"_qs)
                arg = kSample;
            else if (arg.endsWith(u".dat"_qs) || arg.endsWith(u".po"_qs))
                arg = Folder().filePath(arg);
        }

        const Run run = CliIntoFullDevice(args);
        // A write to /dev/full fails with ENOSPC, whose system text is expected here. The message
        // has to name standard output as the target, which tells it from a failure on out.dat.
        QVERIFY2(run.err.contains(u"\"standard output\": No space left on device\n"_qs), qPrintable(run.err));
        // Code 3 wins over what the command found: the rows with --exit-code have a finding to
        // report, and those with a conflict have one too, yet the lost output decides.
        QCOMPARE(run.exitCode, 3);
    }

    // The report is written before OUT is replaced: a report that cannot be leaves OUT as it was.
    void mergeWhoseReportCannotBeWrittenLeavesOutAsItWas()
    {
        const QString out = Folder().filePath(u"out.dat"_qs);
        const QString report = Folder().filePath(u"report.json"_qs);
        // base and theirs are long and ours is short, and all three differ, so the one leaf is a
        // conflict and its three texts go into the report. These files are written by the test
        // itself, outside the limit set for the run.
        QVERIFY(WriteFile(Folder().filePath(u"base.dat"_qs), OneText(QString(200, u'a'))));
        QVERIFY(WriteFile(Folder().filePath(u"ours.dat"_qs), OneText(u"b")));
        QVERIFY(WriteFile(Folder().filePath(u"theirs.dat"_qs), OneText(QString(200, u'c'))));
        QVERIFY(WriteFile(out, "previous"));
        // Room for the merged file, not for the report with its three texts.
        const rlim_t room = 200;
        // Guards the setup: if a file with the text b did not fit in 200 bytes, writing OUT could
        // fail by itself and the test would prove nothing about the order. The report needs over
        // 400 characters for the two long texts.
        QVERIFY(OneText(u"b").size() < qsizetype(room));
        const Run run = Cli({u"merge"_qs, Folder().filePath(u"base.dat"_qs), Folder().filePath(u"ours.dat"_qs),
                             Folder().filePath(u"theirs.dat"_qs), u"-o"_qs, out, u"--report"_qs, report},
                            room);
        QCOMPARE(run.exitCode, 3);
        // The message must name the report, which shows that the run stopped there and not at OUT.
        QVERIFY2(run.err.contains(u"report.json"_qs), qPrintable(run.err));
        QCOMPARE(ReadFile(out), QByteArray("previous"));
        // The four are base, ours, theirs and the old out. A partial report or a temporary file
        // for either output would make it five.
        QCOMPARE(Folder().entryList(QDir::Files).size(), 4);
    }

    void longTargetNamesCanBeSaved_data()
    {
        // The usual limit for a file name on Linux is 255 bytes. A save goes through a temporary
        // file whose name adds ".lexorium-save-", 15 bytes, to the target's: even 249 + 15 = 264
        // is too long, so the name has to be shortened for the temporary file.
        QTest::addColumn<QString>("name");
        QTest::newRow("249 bytes") << QString(245, u'a') + u".dat"_qs;
        QTest::newRow("255 bytes") << QString(251, u'a') + u".dat"_qs;
        // In UTF-8 this is 1 + 125 * 2 + 4 = 255 bytes. The single-byte x shifts the letters to
        // odd offsets, so a cut after an even number of bytes within them would split a letter in
        // two.
        QTest::newRow("255 bytes, two-byte letters at the cut") << u"x"_qs + QString(125, u'Ж') + u".dat"_qs;
    }

    void longTargetNamesCanBeSaved()
    {
        QFETCH(QString, name);
        const QString out = Folder().filePath(name);
        const Run run = Cli({u"copy"_qs, kSample, out});
        // Standard error is compared first, so that a failure shows the program's own message and
        // not just a wrong exit code.
        QCOMPARE(run.err, QString());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(ReadFile(out), ReadFile(kSample));
        // The full name must come out whole: the shortening is for the temporary file only, and
        // that file must be gone.
        QCOMPARE(Folder().entryList(QDir::Files), QStringList{name});
    }

    // A save reported done survives a power failure: the file's bytes are synced before the rename
    // and the folder's new entry after it. The temporary file says whose it is.
    void saveSyncsTheFileThenTheFolder()
    {
        const QString strace = QStandardPaths::findExecutable(u"strace"_qs);
        if (strace.isEmpty())
            QSKIP("strace is not installed");
        const QString out = Folder().filePath(u"out.dat"_qs);
        const QString log = Folder().filePath(u"calls.log"_qs);
        // LeakSanitizer cannot work under ptrace; the sanitizer build leaves it out for this run.
        const Run run = RunProgram(strace, {u"-f"_qs, u"-y"_qs, u"-o"_qs, log, u"-E"_qs,
                                            u"ASAN_OPTIONS=detect_leaks=0"_qs, u"-e"_qs,
                                            u"trace=fsync,fdatasync,rename,renameat,renameat2"_qs,
                                            QStringLiteral(LEXORIUM_CLI), u"copy"_qs, kSample, out});
        QCOMPARE(run.exitCode, 0);
        // With -f and -o, strace starts each line with a process id, and -y adds the path behind a
        // descriptor in angle brackets. A line such as "1234 fsync(3</t/f>) = 0" is cut down to
        // "fsync(3</t/f>)".
        QStringList calls;
        for (const QString& line : QString::fromUtf8(ReadFile(log)).split(u'\n')) {
            // Drops the process id, the part before the first blank. A short id is padded with
            // more blanks, which trimmed() removes.
            const QString call = line.section(u' ', 1).trimmed();
            // The log also has lines that are not calls, such as the one for the process's exit;
            // they are left out so that the count below is exact.
            if (call.startsWith(u"fsync"_qs) || call.startsWith(u"fdatasync"_qs) || call.startsWith(u"rename"_qs))
                calls << call.section(u')', 0, 0) + u')';
        }
        const QString temporary = out + u".lexorium-save-"_qs;
        // Exactly three calls, in this order: a second sync, or a rename for anything else, would
        // also fail. Checking the size first keeps the indexes below in range.
        QCOMPARE(calls.size(), 3);
        // The angle bracket means the path of an open descriptor: what is synced is the temporary
        // file, while it still has its temporary name.
        QVERIFY2(calls[0].contains(u'<' + temporary), qPrintable(calls.join(u'\n')));
        // The quotes mean path arguments. The closing quote after out matters, because the
        // temporary name starts with out and would match without it.
        QVERIFY2(calls[1].contains(u'"' + temporary) && calls[1].contains(u'"' + out + u'"'),
                 qPrintable(calls.join(u'\n')));
        // The closing bracket right after the folder's path makes sure that the folder itself was
        // synced and not a file in it.
        QVERIFY2(calls[2].contains(u'<' + Folder().path() + u">)"_qs), qPrintable(calls.join(u'\n')));
    }

    void searchListsMatchingRecordsByPath_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("output");
        // Each matching record gives one line with its path, its names joined by " / ", and the
        // last line gives the count. The next row expects the same output, so case is ignored for
        // Cyrillic too.
        QTest::newRow("lower case") << u"кварцит"_qs
                                    << u"Dialogs / Engineer / Repair\nItems / Quartzite\n"
                                       "Missions / M03 / Goal\nmatches: 3\n"_qs;
        QTest::newRow("upper case") << u"КВАРЦИТ"_qs
                                    << u"Dialogs / Engineer / Repair\nItems / Quartzite\n"
                                       "Missions / M03 / Goal\nmatches: 3\n"_qs;
        QTest::newRow("empty name in the path") << u"безымянный"_qs << u"Items / #1\nmatches: 1\n"_qs;
        // "Quartzite" is the name of a record that the first rows do find by its text. It gives no
        // match here because only texts are searched.
        QTest::newRow("names are not searched") << u"Quartzite"_qs << u"matches: 0\n"_qs;
        // An empty pattern would be found in any text; the command takes it to match nothing, and
        // not as an error.
        QTest::newRow("empty pattern") << QString() << u"matches: 0\n"_qs;
    }

    void searchListsMatchingRecordsByPath()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, output);
        const Run run = Cli({u"search"_qs, kSample, pattern});
        // Finding nothing is still success: the rows with "matches: 0" expect 0 too, unlike grep,
        // which gives 1.
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, output);
    }

    // As check writes them: nothing in a name reaches the terminal as a control.
    void searchKeepsEachPathOnItsLine()
    {
        const QString path = Folder().filePath(u"names.dat"_qs);
        QVERIFY(WriteFile(path, DatBytes().Block(1, 1).Leaf(u"Bad\nName\x1b[31m\\", u"щит").bytes));
        QCOMPARE(Cli({u"search"_qs, path, u"щит"_qs}).out, u"Bad\\nName\\u001B[31m\\\nmatches: 1\n"_qs);
    }

    // A nameless record is numbered among the nameless ones, as diff numbers it, and a path never
    // ends in a blank: each names one record, and Ctrl+G finds it.
    void namelessRecordsAreNumberedInEveryListing_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("output");
        QTest::newRow("search") << QStringList{u"search"_qs, u"x"_qs}
                                << u"Items / #1\nItems / Named\nItems / #2\nmatches: 3\n"_qs;
        // The named record between the two nameless ones has nothing to report and does not use up
        // a number, so the third record is #2. Each text is shown below its finding with the lone
        // character made visible.
        QTest::newRow("check") << QStringList{u"check"_qs, u"--only"_qs, u"line-break"_qs}
                               << u"Items / #1: line-break: lone LF; the game's line breaks are CR LF\n    x\\n\n"
                                  "Items / #2: line-break: lone CR; the game's line breaks are CR LF\n    x\\r\n"_qs;
    }

    void namelessRecordsAreNumberedInEveryListing()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, output);
        const QString path = Folder().filePath(u"nameless.dat"_qs);
        QVERIFY(WriteFile(path, DatBytes()
                                    .Block(1, 1)
                                    .Branch(u"Items")
                                    .Block(0, 3)
                                    .Short(0, u"", u"x\n")
                                    .Short(0, u"Named", u"x")
                                    .Short(0, u"", u"x\r")
                                    .bytes));
        // The rows leave out the file, as they cannot know its path. It goes in after the command,
        // so that the check row becomes "check PATH --only line-break".
        args.insert(1, path);
        const Run run = Cli(args);
        QCOMPARE(run.out, output);
    }

    // A pattern in another encoding would silently find nothing, or match U+FFFD.
    // The editor's go-to reads these forms back, from the same table.
    void everyPathFormIsPrintedAsTheTableSays()
    {
        const QString original = Folder().filePath(u"paths.dat"_qs);
        const QString changed = Folder().filePath(u"changed.dat"_qs);
        const QString po = Folder().filePath(u"paths.po"_qs);
        // Both files come from the shared table of cases; the second has its texts changed, so
        // diff has a line to print for each case.
        QVERIFY(WriteFile(original, RecordPathFile()));
        QVERIFY(WriteFile(changed, RecordPathFile(true)));
        QString search;
        QString diff;
        QStringList contexts;
        // The three expected listings are built in one pass over the table. Its cases must stand
        // in the order of the file's records, because the outputs are compared as a whole and in
        // order. poContext goes between the quotes as it is, so the table has to hold it already
        // escaped for PO.
        for (const RecordPathCase& record : RecordPathCases()) {
            search += record.displayPath + u'\n';
            diff += u"~ "_qs + record.recordPath + u'\n';
            contexts << u"msgctxt \""_qs + record.poContext + u'"';
        }
        // One number serves both summaries: each case must hold "text" for search, and each must
        // differ between the two files for diff.
        const qsizetype count = RecordPathCases().size();

        QCOMPARE(Cli({u"search"_qs, original, u"text"_qs}).out, search + u"matches: %1\n"_qs.arg(count));
        QCOMPARE(Cli({u"diff"_qs, original, changed}).out,
                 diff + u"0 added, 0 removed, %1 changed\n"_qs.arg(count));
        QCOMPARE(Cli({u"export"_qs, original, u"--format"_qs, u"po"_qs, u"-o"_qs, po}).exitCode, 0);
        QStringList printed;
        // Only the msgctxt lines matter here. The header and the message lines are passed over, so
        // changes to those do not break this test.
        for (const QString& line : QString::fromUtf8(ReadFile(po)).split(u'\n')) {
            if (line.startsWith(u"msgctxt"_qs))
                printed << line;
        }
        QCOMPARE(printed, contexts);
    }

    void searchRefusesAPatternThatIsNotUtf8_data()
    {
        QTest::addColumn<QString>("escapes");
        // A decoder that replaces bad bytes turns FF into U+FFFD, the very character the test's
        // file holds, and would report a false match. The doubled backslash leaves \377 for the
        // shell's printf to decode.
        QTest::newRow("byte FF against a text holding U+FFFD") << u"\\377"_qs;
        // One octal escape for each letter: \312 is the byte CA, which is К in CP1251. Those seven
        // bytes are not valid UTF-8.
        QTest::newRow("КВАРЦИТ typed in CP1251") << u"\\312\\302\\300\\320\\326\\310\\322"_qs;
    }

    void searchRefusesAPatternThatIsNotUtf8()
    {
        QFETCH(QString, escapes);
        const QString path = Folder().filePath(u"replacement.dat"_qs);
        QVERIFY(WriteFile(path, DatBytes().Block(0, 1).Short(0, u"n", u"\xFFFD").bytes));
        // Each pattern is tried on both files, since the refusal has to come from the pattern and
        // not from what a file holds.
        for (const QString& file : {path, kSample}) {
            const Run run = CliWithRawLastArgument({u"search"_qs, file}, escapes);
            QCOMPARE(run.exitCode, 1);
            QCOMPARE(run.out, QString());
            QVERIFY2(run.err.contains(u"PATTERN is not UTF-8"_qs), qPrintable(run.err));
        }
    }

    void searchRefusesADamagedFileUnlessForced()
    {
        const QString path = Folder().filePath(u"cut.dat"_qs);
        // 50 bytes are enough for the record Ok with its text Yes, but not for the last leaf, so
        // the forced search below still has something to find.
        QVERIFY(WriteFile(path, WorkedExample().left(50)));
        Run run = Cli({u"search"_qs, path, u"yes"_qs});
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.out, QString());
        QVERIFY2(run.err.contains(u"damaged, its data ends at offset 50"_qs), qPrintable(run.err));

        run = Cli({u"search"_qs, u"--force"_qs, path, u"yes"_qs});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, u"Menu / Ok\nmatches: 1\n"_qs);
        // The warning about the damage goes to standard error, which leaves standard output with
        // the same lines as for a whole file.
        QVERIFY2(run.err.contains(u"note: "_qs) && run.err.contains(u"offset 50"_qs), qPrintable(run.err));
    }

    // Rows of the matcher's own table, each as a user runs it, checked in the bytes written.
    void replaceFollowsTheMatchingRules_data()
    {
        QTest::addColumn<QString>("find");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("count");
        const QStringList plain;
        const QStringList regex{u"--regex"_qs};
        // The replacement goes in as typed: Ё in a match does not make the е that replaces it a
        // capital.
        QTest::newRow("any case, Cyrillic") << u"ёж"_qs << plain << u"еж"_qs << u"Ёж и ЁЖ и ёж"_qs
                                            << u"еж и еж и еж"_qs << 3;
        QTest::newRow("case-sensitive") << u"ёж"_qs << QStringList{u"--case-sensitive"_qs} << u"еж"_qs
                                        << u"Ёж и ёж"_qs << u"Ёж и еж"_qs << 1;
        // The comma and the brackets end a word, so two of the three are replaced. In мирный a
        // letter follows мир, so it stays.
        QTest::newRow("whole word at punctuation") << u"мир"_qs << QStringList{u"--word"_qs} << u"свет"_qs
                                                   << u"мир, мирный (мир)"_qs << u"свет, мирный (свет)"_qs << 2;
        // Without --regex neither side has special characters: "a.(" would not compile as a
        // pattern, and "\1" is put in as a backslash and a one.
        QTest::newRow("plain text is no pattern") << u"a.("_qs << plain << u"\\1"_qs << u"a.( ab("_qs
                                                  << u"\\1 ab("_qs << 1;
        QTest::newRow("dot takes a surrogate pair") << u"a.b"_qs << regex << u"-"_qs << u"a\U0001F600b"_qs
                                                    << u"-"_qs << 1;
        QTest::newRow("caret at each line") << u"^"_qs << regex << u"> "_qs << u"a\r\nb"_qs << u"> a\r\n> b"_qs
                                            << 2;
        // $ matches before CR LF, so the CR is not taken into the second group, and \n in the
        // replacement writes CR LF. "ab cd" becomes "cd", CR LF, "ab".
        QTest::newRow("groups, line ends and \\n") << u"^(\\w+) (\\w+)$"_qs << regex << u"\\2\\n\\1"_qs
                                                   << u"ab cd\r\nef gh"_qs << u"cd\r\nab\r\ngh\r\nef"_qs << 2;
        // CR LF counts as one break, so there is one match and not two.
        QTest::newRow("\\R takes a whole break") << u"\\R"_qs << regex << u"\\t"_qs << u"a\r\nb"_qs
                                                 << u"a\tb"_qs << 1;
        // x* matches the empty text before a, between a and b, and at the end: three places, each
        // of which gets a dash.
        QTest::newRow("empty matches") << u"x*"_qs << regex << u"-"_qs << u"ab"_qs << u"-a-b-"_qs << 3;
        // 25,000 times "ab" is 50,000 characters in a single match. Long repeats have to be within
        // the limits that stop runaway patterns.
        QTest::newRow("a repeated group over 50,000 characters")
            << u"(?:a|b)+"_qs << regex << u"x"_qs << u"ab"_qs.repeated(25'000) << u"x"_qs << 1;
    }

    void replaceFollowsTheMatchingRules()
    {
        QFETCH(QString, find);
        QFETCH(QStringList, options);
        QFETCH(QString, replacement);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QFETCH(int, count);
        const QString in = Folder().filePath(u"in.dat"_qs);
        const QString out = Folder().filePath(u"out.dat"_qs);
        QVERIFY(WriteFile(in, OneText(text)));
        const Run run = Cli(QStringList{u"replace"_qs, in, find, replacement, u"-o"_qs, out} + options);
        // The summary goes to standard error and is compared in full, including "replacement"
        // without an s for a count of one.
        QCOMPARE(run.err, u"%1 replacement%2 in 1 record\n"_qs.arg(count).arg(count == 1 ? u""_qs : u"s"_qs));
        QCOMPARE(run.exitCode, 0);
        // The whole file is compared with one built for the expected text, so everything stored
        // around the text has to be right as well.
        QCOMPARE(ReadFile(out), OneText(expected));
    }

    // Nothing is written, and the message says why and where.
    void replaceRefusesWhatItCannotDo_data()
    {
        // args holds what follows the input file. Bad arguments and a FIND that needs too much
        // work give 1; a result that would not be a valid text gives 3.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        // A usage error is followed by the usage; a text that cannot be done is not.
        QTest::addColumn<bool>("usage");
        const QString regex = u"--regex"_qs;
        QTest::newRow("empty FIND") << QStringList{QString(), u"x"_qs} << u"a"_qs << 1 << u"FIND is empty"_qs << true;
        // The offset is where the pattern ends: "ab(c" has four characters, and the bracket is
        // still open there.
        QTest::newRow("bad pattern") << QStringList{u"ab(c"_qs, u"x"_qs, regex} << u"a"_qs << 1
                                     << u"FIND at offset 4: missing closing parenthesis"_qs << true;
        // The emoji takes two UTF-16 units but counts as one character, so the stray bracket is at
        // 1 and not at 2.
        QTest::newRow("offset in characters") << QStringList{u"\U0001F600)"_qs, u"x"_qs, regex} << u"a"_qs << 1
                                              << u"FIND at offset 1: "_qs << true;
        // Offsets start at 0 and point to the backslash: in "b\q" that is 1.
        QTest::newRow("unknown escape") << QStringList{u"a"_qs, u"b\\q"_qs, regex} << u"a"_qs << 1
                                        << u"REPLACEMENT at offset 1: \\q means nothing"_qs << true;
        // "(a)" has one group, so \2 is refused before any text is looked at.
        QTest::newRow("group FIND lacks") << QStringList{u"(a)"_qs, u"\\2"_qs, regex} << u"a"_qs << 1
                                          << u"REPLACEMENT at offset 0: \\2 names a group"_qs << true;
        // This rule holds without --regex too: a replacement may contain a line break only as CR
        // LF.
        QTest::newRow("typed lone LF") << QStringList{u"a"_qs, u"b\nc"_qs} << u"a"_qs << 1
                                       << u"REPLACEMENT at offset 1: U+000A outside a CR LF break"_qs << true;
        // The 40 letters can be shared out between the inner and the outer repeat in a huge number
        // of ways, and the b at the end makes all of them fail. The limit turns this into an error
        // that names the record.
        QTest::newRow("backtracking past PCRE2's match limit")
            << QStringList{u"(a+)+$"_qs, u"x"_qs, regex} << QString(40, u'a') + u'b' << 1
            << u"nothing written: FIND needs too much work on the text of A (more than PCRE2's match limit"_qs << false;
        // Quadratic: each start looks to the text's end, about a minute unbounded.
        QTest::newRow("quadratic past the time for a text")
            << QStringList{u"(?:\\w+\\s)+"_qs, u"x"_qs, regex} << QString(200'000, u'a') << 1
            << u"nothing written: FIND needs too much work on the text of A (more than 2 s on one text)"_qs << false;
        // In FIND, \n takes only the LF of the CR LF. Deleting it would leave a CR alone in the
        // text, so the result is refused. The arguments are valid in themselves, hence code 3 and
        // no usage text.
        QTest::newRow("a break cut in two") << QStringList{u"\\n"_qs, QString(), regex} << u"a\r\nb"_qs << 3
                                            << u"in the text of A, the replacement would leave U+000D"_qs << false;
        QTest::newRow("no record under") << QStringList{u"a"_qs, u"b"_qs, u"--under"_qs, u"Z"_qs} << u"a"_qs << 1
                                         << u"has no record at Z"_qs << true;
    }

    void replaceRefusesWhatItCannotDo()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, text);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        QFETCH(bool, usage);
        const QString in = Folder().filePath(u"in.dat"_qs);
        const QString out = Folder().filePath(u"out.dat"_qs);
        QVERIFY(WriteFile(in, OneText(text)));
        const Run run = Cli(QStringList{u"replace"_qs, in} + args + QStringList{u"-o"_qs, out});
        // The start of the message is checked along with its key part, so nothing may be printed
        // to standard error ahead of it.
        QVERIFY2(run.err.startsWith(u"lexorium-cli replace: "_qs) && run.err.contains(message), qPrintable(run.err));
        // Checks both ways: the usage must follow a usage error and must not follow the others.
        // The line feed in front makes sure that it starts a line of its own.
        QCOMPARE(run.err.contains(u"\nUsage: lexorium-cli replace"_qs), usage);
        QCOMPARE(run.exitCode, exitCode);
        QCOMPARE(run.out, QString());
        // No refusal may leave an output behind, not even an empty one.
        QVERIFY(!QFile::exists(out));
    }

    // --under takes a record path in every form lexorium-cli prints it.
    void replaceUnderARecord_data()
    {
        QTest::addColumn<QString>("under");
        QTest::addColumn<QByteArray>("expected");
        // What three of the forms must give: only the text under the second C changes. All of them
        // name C#2 or its leaf, with or without the mark or keyword of the output it was copied
        // from.
        const QByteArray second = TwoBranches(u"x", u"y", u"x");
        QTest::newRow("record path") << u"C#2"_qs << second;
        QTest::newRow("diff line") << u"~ C#2/D"_qs << second;
        QTest::newRow("msgctxt line") << u"msgctxt \"C#2\""_qs << second;
        // Without a number the path means the first record of that name, so here it is the first C
        // that changes.
        QTest::newRow("display path") << u"C / D"_qs << TwoBranches(u"y", u"x", u"x");
        QTest::newRow("a leaf") << u"A"_qs << TwoBranches(u"x", u"x", u"y");
    }

    void replaceUnderARecord()
    {
        QFETCH(QString, under);
        QFETCH(QByteArray, expected);
        const QString in = Folder().filePath(u"in.dat"_qs);
        const QString out = Folder().filePath(u"out.dat"_qs);
        // The three texts are equal, so a replace that ignored --under, or took the wrong branch,
        // would show in the bytes and in the count of 1.
        QVERIFY(WriteFile(in, TwoBranches(u"x", u"x", u"x")));
        const Run run = Cli({u"replace"_qs, in, u"x"_qs, u"y"_qs, u"--under"_qs, under, u"-o"_qs, out});
        QCOMPARE(run.err, u"1 replacement in 1 record\n"_qs);
        QCOMPARE(ReadFile(out), expected);
    }

    void replaceDryRunListsAndWritesNothing()
    {
        const QString in = Folder().filePath(u"in.dat"_qs);
        const QString out = Folder().filePath(u"out.dat"_qs);
        // The texts collect what the listing must escape: line breaks, a tab, a backslash, a
        // control character, a lone surrogate and U+2028. The emoji, a proper pair, is printed as
        // it is. B has no match and must not be listed.
        QVERIFY(WriteFile(in, DatBytes()
                                  .Block(1, 3)
                                  .Leaf(u"A", u"x\r\ny\tz\\")
                                  .Leaf(u"B", u"none")
                                  .Branch(u"C")
                                  .Block(1, 1)
                                  .Leaf(u"a/b", u"x\u0001\xD800y\u2028\U0001F600 \nx")
                                  .bytes));
        // X in FIND finds the small x, as case is ignored by default. -o is given as well, to show
        // that --dry-run wins over it.
        const Run run = Cli({u"replace"_qs, in, u"X"_qs, u"ξ"_qs, u"--dry-run"_qs, u"-o"_qs, out});
        QCOMPARE(run.exitCode, 0);
        // A record takes three lines: its path after "~", the old text after "-" and the new one
        // after "+". The slash inside the name a/b is written \/ to tell it from the separator.
        QCOMPARE(run.out, u"~ A\n- x\\r\\ny\\tz\\\\\n+ ξ\\r\\ny\\tz\\\\\n"
                          "~ C/a\\/b\n- x\\u0001\\uD800y\\u2028\U0001F600 \\nx\n+ ξ\\u0001\\uD800y\\u2028\U0001F600 \\nξ\n"_qs);
        // A gives one replacement and a/b two, at its start and its end: 3 in 2 records.
        QCOMPARE(run.err, u"3 replacements in 2 records\n"_qs);
        QCOMPARE(Folder().entryList(QDir::Files), QStringList{u"in.dat"_qs});
    }

    // As copy does, the file read is replaced only once the new one is written whole.
    void replaceCanWriteOverItsInput()
    {
        const QString file = Folder().filePath(u"file.dat"_qs);
        QVERIFY(WriteFile(file, TwoBranches(u"x", u"x", u"z")));
        const Run run = Cli({u"replace"_qs, file, u"x"_qs, u"y"_qs, u"-o"_qs, file});
        QCOMPARE(run.exitCode, 0);
        // Both D texts change and A, which has no x, keeps its z, so records without a match are
        // carried over to the new file.
        QCOMPARE(ReadFile(file), TwoBranches(u"y", u"y", u"z"));
        QCOMPARE(Folder().entryList(QDir::Files), QStringList{u"file.dat"_qs});
    }

    void helpAndVersionGoToStdout_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("start");
        // Only the major version is fixed here, so a new minor version does not break the test.
        QTest::newRow("version") << QStringList{u"--version"_qs} << u"lexorium-cli 1."_qs;
        QTest::newRow("help") << QStringList{u"--help"_qs} << u"Usage: lexorium-cli COMMAND"_qs;
        QTest::newRow("-h") << QStringList{u"-h"_qs} << u"Usage: lexorium-cli COMMAND"_qs;
        // The list is kept by hand: a new command has to be added here for its --help to be
        // tested.
        for (const char* command : {"info", "copy", "search", "export", "build", "import", "diff", "replace",
                                    "merge", "textconv", "check"}) {
            const QString name = QString::fromLatin1(command);
            // The blank after the name is part of the expected start, so the usage of a longer
            // name that begins the same way would not pass.
            QTest::addRow("%s --help", command) << QStringList{name, u"--help"_qs}
                                                << u"Usage: lexorium-cli "_qs + name + u' ';
        }
        // A request for help wins over errors in the rest: copy has only one file here, which
        // without -h would be the usage error "missing OUT".
        QTest::newRow("help among other arguments")
            << QStringList{u"copy"_qs, u"a"_qs, u"-h"_qs} << u"Usage: lexorium-cli copy IN OUT"_qs;
    }

    void helpAndVersionGoToStdout()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, start);
        const Run run = Cli(args);
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.out.startsWith(start), qPrintable(run.out));
        QCOMPARE(run.err, QString());
    }

    void usageErrorsSayWhatIsWrong_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        QTest::newRow("no command") << QStringList{} << u"lexorium-cli: missing COMMAND\n"_qs;
        QTest::newRow("unknown command") << QStringList{u"frobnicate"_qs}
                                         << u"lexorium-cli: unknown command 'frobnicate'\n"_qs;
        QTest::newRow("missing file") << QStringList{u"info"_qs} << u"lexorium-cli info: missing FILE\n"_qs;
        QTest::newRow("missing second file") << QStringList{u"copy"_qs, kSample}
                                             << u"lexorium-cli copy: missing OUT\n"_qs;
        // The test makes no tree.json, yet the message is about -o: arguments are checked before
        // an input is opened.
        QTest::newRow("missing -o") << QStringList{u"build"_qs, u"tree.json"_qs}
                                    << u"lexorium-cli build: missing -o OUT.dat\n"_qs;
        QTest::newRow("replace without -o or --dry-run") << QStringList{u"replace"_qs, kSample, u"a"_qs, u"b"_qs}
                                                         << u"lexorium-cli replace: missing -o OUT\n"_qs;
        // The -o is there but nothing follows it, which is reported differently from a missing -o.
        QTest::newRow("missing value") << QStringList{u"import"_qs, kSample, u"de.po"_qs, u"-o"_qs}
                                       << u"lexorium-cli import: missing value after '-o'\n"_qs;
        QTest::newRow("unknown option") << QStringList{u"info"_qs, u"--fast"_qs, kSample}
                                        << u"lexorium-cli info: unknown option --fast\n"_qs;
        QTest::newRow("one argument too many") << QStringList{u"info"_qs, kSample, u"extra"_qs}
                                               << u"lexorium-cli info: unexpected argument 'extra'\n"_qs;
        QTest::newRow("unknown format")
            << QStringList{u"export"_qs, kSample, u"--format"_qs, u"xliff"_qs, u"-o"_qs, u"out.xlf"_qs}
            << u"lexorium-cli export: unknown format 'xliff': --format takes json or po\n"_qs;
        QTest::newRow("no format") << QStringList{u"export"_qs, kSample, u"-o"_qs, u"out.json"_qs}
                                   << u"lexorium-cli export: missing --format json or --format po\n"_qs;
        // The commands that write a DAT file refuse "-" as its name, where export takes it for its
        // text output. copy names its target by position, so its message says OUT, and the other
        // three say -o.
        for (const QStringList& args : {QStringList{u"copy"_qs, kSample, u"-"_qs},
                                        QStringList{u"build"_qs, u"tree.json"_qs, u"-o"_qs, u"-"_qs},
                                        QStringList{u"import"_qs, kSample, u"de.po"_qs, u"-o"_qs, u"-"_qs},
                                        QStringList{u"replace"_qs, kSample, u"a"_qs, u"b"_qs, u"-o"_qs, u"-"_qs}})
            QTest::addRow("%s: a DAT file to standard output", qPrintable(args[0]))
                << args
                << u"lexorium-cli "_qs + args[0] + u": "_qs + (args[0] == u"copy"_qs ? u"OUT"_qs : u"-o"_qs)
                       + u" names the DAT file to write, which cannot go to standard output; name a file (./- for "
                         u"a file named -)\n"_qs;
    }

    void usageErrorsSayWhatIsWrong()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        const Run run = Cli(args);
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.out, QString());
        // message ends in a line feed, so the usage has to follow on the very next line with
        // nothing in between.
        QVERIFY2(run.err.startsWith(message + u"Usage: lexorium-cli "_qs), qPrintable(run.err));
    }

    void badInputAndUsageHaveTheirExitCodes_data()
    {
        // These rows are about the codes alone: 1 for a command line that is wrong, 2 for a file
        // that is missing, not a file or not usable.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("no command") << QStringList{} << 1;
        QTest::newRow("unknown command") << QStringList{u"frobnicate"_qs} << 1;
        QTest::newRow("missing argument") << QStringList{u"copy"_qs, kSample} << 1;
        QTest::newRow("unknown option") << QStringList{u"info"_qs, u"--fast"_qs, kSample} << 1;
        QTest::newRow("missing file") << QStringList{u"info"_qs, u"/nonexistent/rus.dat"_qs} << 2;
        QTest::newRow("folder") << QStringList{u"info"_qs, u"/"_qs} << 2;
        QTest::newRow("packed") << QStringList{u"info"_qs, u"packed"_qs} << 2;
        QTest::newRow("larger than 2 GiB - 1") << QStringList{u"info"_qs, u"huge"_qs} << 2;
    }

    void badInputAndUsageHaveTheirExitCodes()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        WriteFile(Folder().filePath(u"packed"_qs), "ZL01\x01\x00\x00\x00\x00");
        // Sparse: the size is checked before anything is read.
        QFile huge(Folder().filePath(u"huge"_qs));
        // 1 << 31 is 2,147,483,648 bytes, one more than the largest size allowed. The cast comes
        // first because the shift would overflow an int. Growing an empty file takes up hardly any
        // disk space.
        QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(qint64(1) << 31));
        huge.close();
        for (QString& arg : args)
            if (arg == u"packed"_qs || arg == u"huge"_qs)
                arg = Folder().filePath(arg);

        const Run run = Cli(args);
        QCOMPARE(run.exitCode, exitCode);
        // A failed command must leave standard output empty, so that a script reading it never
        // takes an error for a result.
        QVERIFY(run.out.isEmpty());
        QVERIFY(!run.err.isEmpty());
    }

    // "-o -" pipes a text output; no file named "-" is made.
    void textOutputGoesToStandardOutput_data()
    {
        // "-" has to be the last argument of a row, because the test swaps the last one for a file
        // name.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("start");
        QTest::newRow("JSON") << QStringList{u"export"_qs, kSample, u"--format"_qs, u"json"_qs, u"-o"_qs, u"-"_qs}
                              << u"{\n  \"format\": \"lexorium-dat-json\""_qs;
        QTest::newRow("PO") << QStringList{u"export"_qs, kSample, u"--format"_qs, u"po"_qs, u"-o"_qs, u"-"_qs}
                            << u"msgid \"\"\nmsgstr \"\""_qs;
    }

    void textOutputGoesToStandardOutput()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, start);
        const QString file = Folder().filePath(u"out"_qs);
        // The same command first writes to a file, which then serves as the expected output.
        const Run toFile = Cli(QStringList(args.mid(0, args.size() - 1)) << file);
        QCOMPARE(toFile.exitCode, 0);

        QProcess process;
        // Run from the test's folder, a program that took "-" for a file name would create it
        // there, where the last check looks for it.
        process.setWorkingDirectory(Folder().path());
        process.start(QStringLiteral(LEXORIUM_CLI), args);
        QVERIFY(process.waitForFinished());
        QCOMPARE(process.exitCode(), 0);
        const QByteArray out = process.readAllStandardOutput();
        QVERIFY2(out.contains(start.toUtf8()), out.left(200).constData());
        // The raw bytes are compared, without decoding them, so a difference in encoding or line
        // ends between the two ways out would show.
        QCOMPARE(out, ReadFile(file));
        QVERIFY(!QFile::exists(Folder().filePath(u"-"_qs)));
    }

    void textconvGivesOneLinePerRecord_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("lines");
        QTest::newRow("escapes") << DatBytes()
                                        .Block(1, 3)
                                        .Branch(u"Menu/Main")
                                        .Block(0, 2)
                                        .Short(0, u"Ok", u"two\r\nlines\tand C:\\path")
                                        .Short(0, u"Ok", u"bell\x07 del\x7f lone\xd800 pair\xd83d\xde80")
                                        .Leaf(u"", u"")
                                        .Leaf(u"Last", u"ё")
                                        .bytes
                                 << u"Menu\\/Main\t\n"
                                    u"Menu\\/Main/Ok\ttwo\\r\\nlines\\tand C:\\\\path\n"
                                    u"Menu\\/Main/Ok#2\tbell\\u0007 del\\u007f lone\\ud800 pair\U0001F680\n"
                                    u"#1\t\n"
                                    u"Last\tё\n"_qs;
        // Without its last 6 bytes the example ends at 61 - 6 = 55. The leaf A is still listed,
        // with no text.
        QTest::newRow("damaged") << WorkedExample().chopped(6)
                                 << u"Menu\t\nMenu/Ok\tYes\nA\t\n"
                                    u"(damaged: the data ends at offset 55; the lines above are what could be read)\n"_qs;
        QTest::newRow("bytes after the tree") << WorkedExample() + "xyz"
                                              << u"Menu\t\nMenu/Ok\tYes\nA\tB\n(3 bytes after the tree)\n"_qs;
    }

    void textconvGivesOneLinePerRecord()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, lines);
        const QString path = Folder().filePath(u"rus.dat"_qs);
        QVERIFY(WriteFile(path, file));
        const Run run = Cli({u"textconv"_qs, path});
        // Damage is told in a last line on standard output. Standard error stays empty and the
        // code is 0, where search would refuse the same file without --force.
        QCOMPARE(run.err, QString());
        QCOMPARE(run.out, lines);
        QCOMPARE(run.exitCode, 0);
    }

    // A pipe without a writer would block a plain open for ever.
    void nonRegularInputIsRefusedAtOnce_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("info on a pipe") << QStringList{u"info"_qs, u"pipe"_qs};
        QTest::newRow("info on a device") << QStringList{u"info"_qs, u"/dev/null"_qs};
        QTest::newRow("info on a folder") << QStringList{u"info"_qs, u"/"_qs};
        // import and build get a complete command line, so the pipe is the only thing they can
        // object to.
        QTest::newRow("translations from a pipe")
            << QStringList{u"import"_qs, kSample, u"pipe"_qs, u"-o"_qs, u"out.dat"_qs};
        QTest::newRow("JSON from a pipe") << QStringList{u"build"_qs, u"pipe"_qs, u"-o"_qs, u"out.dat"_qs};
    }

    void nonRegularInputIsRefusedAtOnce()
    {
        QFETCH(QStringList, args);
        // Nothing opens the pipe for writing, so a program that simply opened it to read would
        // hang. A new pipe is made for each row, and mkfifo fails if the name is already there.
        QVERIFY(::mkfifo(QFile::encodeName(Folder().filePath(u"pipe"_qs)).constData(), 0600) == 0);
        for (QString& arg : args)
            if (arg == u"pipe"_qs || arg == u"out.dat"_qs)
                arg = Folder().filePath(arg);

        const Run run = Cli(args);
        // Code 2 together with this message shows that the kind of file was checked, and that the
        // refusal was not due to empty or damaged contents.
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains(u"not a regular file"_qs), qPrintable(run.err));
    }
};

// The main function made here uses QCoreApplication, so the tests run without a display. The
// include after it is needed because a class with Q_OBJECT in a .cpp file has its moc code in a
// file of that name.
QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
