// git with the lines the README gives: a real repository whose *.dat files merge through
// lexorium-cli merge and show their changed records through lexorium-cli textconv.
#include "TemporaryFolderTest.h"
#include "CliRun.h"
#include "JsonTreeEdit.h"

#include <QFileInfo>
#include <QProcessEnvironment>

namespace {

const QString kSample = QStringLiteral(LEXORIUM_SAMPLE);

} // namespace

// Each test starts from init's repository and commits edited versions there. The merge tests then
// compare rus.dat with the bytes Version builds from the expected edits, so merge and build must
// write one tree alike.
class TestGitWorkflow : public TemporaryFolderTest {
    Q_OBJECT

private:
    // Names that start with "repo/" lie inside the repository; others, such as version.json, lie
    // beside it, where git status does not list them.
    QString Path(const QString& name) const { return Folder().filePath(name); }

    // git in the repository, with no configuration but the repository's own, and lexorium-cli
    // found on PATH as the README's lines expect.
    Run Git(const QStringList& args) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // With HOME here, git does not read the user's .gitconfig, whose signing or alias settings
        // could change a result.
        environment.insert(u"HOME"_qs, Folder().path());
        environment.insert(u"GIT_CONFIG_NOSYSTEM"_qs, u"1"_qs);
        // The tests compare git's messages in English, such as "CONFLICT (content)", so a
        // translated git must not answer.
        environment.insert(u"LC_ALL"_qs, u"C.UTF-8"_qs);
        // The folder goes in front, so the bare name lexorium-cli finds this build before an
        // installed one.
        environment.insert(u"PATH"_qs, QFileInfo(QStringLiteral(LEXORIUM_CLI)).absolutePath() + u':'
                                           + environment.value(u"PATH"_qs));
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(Path(u"repo"_qs));
        process.start(QStringLiteral(GIT), args);
        if (!process.waitForFinished(60000))
            return {};
        // After a crash exitCode has no meaning; -1 keeps it apart from the 1 that a conflict
        // gives.
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
    }

    // Runs git and fails the test when it fails.
    bool Succeeds(const QStringList& args) const
    {
        const Run run = Git(args);
        if (run.exitCode != 0)
            qWarning("git %s: %s%s", qPrintable(args.join(u' ')), qPrintable(run.out), qPrintable(run.err));
        return run.exitCode == 0;
    }

    // The sample with edit applied, as DAT bytes.
    QByteArray Version(const std::function<void(JsonTreeEdit&)>& edit)
    {
        JsonTreeEdit tree(Cli({u"export"_qs, kSample, u"--format"_qs, u"json"_qs, u"-o"_qs, u"-"_qs}).out.toUtf8());
        edit(tree);
        const QString json = Path(u"version.json"_qs);
        const QString dat = Path(u"version.dat"_qs);
        // version.json and version.dat are written anew by each call, so the bytes are read back
        // before the next call replaces them.
        if (!WriteFile(json, tree.Json()) || Cli({u"build"_qs, json, u"-o"_qs, dat}).exitCode != 0)
            return {};
        return ReadFile(dat);
    }

    // rus.dat as edit makes it, committed on the branch checked out.
    bool Commit(const std::function<void(JsonTreeEdit&)>& edit, const QString& message)
    {
        // The edit starts from the sample, not from the branch's present file, so a second commit
        // would hold its own edit and not the first one's. The -a in -qam stages rus.dat because
        // init has already put it under version control.
        return WriteFile(Path(u"repo/rus.dat"_qs), Version(edit)) && Succeeds({u"commit"_qs, u"-qam"_qs, message});
    }

    static void Quit(JsonTreeEdit& tree, const QString& text) { tree.SetText(u"MainMenu/Quit"_qs, text); }
    static void Saving(JsonTreeEdit& tree) { tree.SetText(u"System/Saving"_qs, u"Saving..."_qs); }

private slots:
    // A repository with the sample committed on main, and a branch "translator" from there.
    void init()
    {
        // This init hides the base class's, which therefore runs only because it is called here,
        // ahead of the first use of Folder().
        TemporaryFolderTest::init();
        QVERIFY(Folder().mkdir(u"repo"_qs));
        // Naming the branch makes the later "checkout main" independent of git's default name.
        QVERIFY(Succeeds({u"init"_qs, u"-q"_qs, u"-b"_qs, u"main"_qs}));
        // A commit needs an author, and no configuration file outside the repository supplies one.
        QVERIFY(Succeeds({u"config"_qs, u"user.name"_qs, u"Translator"_qs}));
        QVERIFY(Succeeds({u"config"_qs, u"user.email"_qs, u"translator@example.org"_qs}));
        QVERIFY(WriteFile(Path(u"repo/.gitattributes"_qs), "*.dat diff=lexorium merge=lexorium\n"));
        QVERIFY(Succeeds({u"config"_qs, u"diff.lexorium.textconv"_qs, u"lexorium-cli textconv"_qs}));
        QVERIFY(Succeeds({u"config"_qs, u"merge.lexorium.name"_qs, u"Lexorium DAT merge"_qs}));
        // %O, %A and %B are git's files for base, ours and theirs. Git takes the result from %A,
        // so that is the output, and a non-zero exit such as the 6 for conflicts leaves the path
        // unmerged.
        QVERIFY(Succeeds({u"config"_qs, u"merge.lexorium.driver"_qs, u"lexorium-cli merge %O %A %B -o %A"_qs}));
        QVERIFY(QFile::copy(kSample, Path(u"repo/rus.dat"_qs)));
        QVERIFY(Succeeds({u"add"_qs, u".gitattributes"_qs, u"rus.dat"_qs}));
        QVERIFY(Succeeds({u"commit"_qs, u"-qm"_qs, u"The sample"_qs}));
        // The branch is made but not checked out, and its commit becomes the base of the later
        // merges.
        QVERIFY(Succeeds({u"branch"_qs, u"translator"_qs}));
    }

    void branchesThatChangeDifferentRecordsMerge()
    {
        // main needs a commit of its own: otherwise git would fast-forward and not call the merge
        // driver.
        QVERIFY(Commit(Saving, u"Saving in English"_qs));
        QVERIFY(Succeeds({u"checkout"_qs, u"-q"_qs, u"translator"_qs}));
        QVERIFY(Commit([](JsonTreeEdit& tree) { Quit(tree, u"Leave orbit"_qs); }, u"Quit in English"_qs));
        QVERIFY(Succeeds({u"checkout"_qs, u"-q"_qs, u"main"_qs}));

        const Run merge = Git({u"merge"_qs, u"--no-edit"_qs, u"translator"_qs});
        QVERIFY2(merge.exitCode == 0, qPrintable(merge.out + merge.err));
        QCOMPARE(ReadFile(Path(u"repo/rus.dat"_qs)), Version([](JsonTreeEdit& tree) {
                     Saving(tree);
                     Quit(tree, u"Leave orbit"_qs);
                 }));
        // An empty list means the merge was committed and the driver left no untracked file in the
        // repository.
        QCOMPARE(Git({u"status"_qs, u"--porcelain"_qs}).out, QString());
    }

    void branchesThatChangeOneRecordConflict()
    {
        QVERIFY(Commit([](JsonTreeEdit& tree) { Quit(tree, u"Leave orbit"_qs); }, u"Quit in English"_qs));
        QVERIFY(Succeeds({u"checkout"_qs, u"-q"_qs, u"translator"_qs}));
        QVERIFY(Commit([](JsonTreeEdit& tree) { Quit(tree, u"Exit"_qs); }, u"Quit, shorter"_qs));
        QVERIFY(Succeeds({u"checkout"_qs, u"-q"_qs, u"main"_qs}));

        const Run merge = Git({u"merge"_qs, u"--no-edit"_qs, u"translator"_qs});
        // 1 is git's exit code for a merge stopped by conflicts; a fatal error would give 128.
        QCOMPARE(merge.exitCode, 1);
        const QString said = merge.out + merge.err;
        QVERIFY2(said.contains(u"! MainMenu/Quit: text changed on both sides\n"_qs), qPrintable(said));
        QVERIFY2(said.contains(u"CONFLICT (content): Merge conflict in rus.dat"_qs), qPrintable(said));
        QCOMPARE(Git({u"status"_qs, u"--porcelain"_qs}).out, u"UU rus.dat\n"_qs);
        // The working file is a sound DAT file with ours's text.
        QCOMPARE(ReadFile(Path(u"repo/rus.dat"_qs)),
                 Version([](JsonTreeEdit& tree) { Quit(tree, u"Leave orbit"_qs); }));
    }

    // One branch makes a block short, the other adds a record to it, with the attribute a full
    // record gives it: git stops at a conflict, and nothing of either branch is lost meanwhile.
    void aBlockMadeShortAgainstARecordAddedToItConflicts()
    {
        const auto added = [](JsonTreeEdit& tree) {
            tree.InsertAfter(u"Dialogs/Captain/Warning"_qs, u"Orders"_qs, u"Курс на Таэль."_qs);
        };
        const auto madeShort = [](JsonTreeEdit& tree) {
            // The attributes go first, since build refuses short records that carry them.
            tree.DropAttributes(u"Dialogs/Captain"_qs).SetBlockKind(u"Dialogs/Captain"_qs, 0);
        };
        QVERIFY(Commit(madeShort, u"Captain in short records"_qs));
        QVERIFY(Succeeds({u"checkout"_qs, u"-q"_qs, u"translator"_qs}));
        QVERIFY(Commit(added, u"The captain's orders"_qs));
        QVERIFY(Succeeds({u"checkout"_qs, u"-q"_qs, u"main"_qs}));

        const Run merge = Git({u"merge"_qs, u"--no-edit"_qs, u"translator"_qs});
        QCOMPARE(merge.exitCode, 1);
        const QString said = merge.out + merge.err;
        QVERIFY2(said.contains(u"! Dialogs/Captain: short records on one side cannot hold the other side's "
                               u"attributes or records below; kept as full records\n"_qs),
                 qPrintable(said));
        QCOMPARE(Git({u"status"_qs, u"--porcelain"_qs}).out, u"UU rus.dat\n"_qs);
        // The block holds full records again: the added record's attribute is there, and the
        // others have the attributes main's short records dropped.
        QCOMPARE(ReadFile(Path(u"repo/rus.dat"_qs)), Version([&](JsonTreeEdit& tree) {
                     // In this order the new record keeps its attribute; dropping after adding
                     // would clear it as well.
                     tree.DropAttributes(u"Dialogs/Captain"_qs);
                     added(tree);
                 }));
    }

    void diffAndLogShowTheChangedRecords()
    {
        QVERIFY(Commit([](JsonTreeEdit& tree) { Quit(tree, u"Leave orbit"_qs); }, u"Quit in English"_qs));
        // This edit stays uncommitted, so git diff has only System/Saving to show, while the last
        // commit has only MainMenu/Quit.
        QVERIFY(WriteFile(Path(u"repo/rus.dat"_qs), Version([](JsonTreeEdit& tree) {
                              Quit(tree, u"Leave orbit"_qs);
                              Saving(tree);
                          })));

        const Run diff = Git({u"diff"_qs});
        QCOMPARE(diff.exitCode, 0);
        // The "--- a/rus.dat" and "+++ b/rus.dat" headers start with the same signs as changed
        // lines and are left out.
        QStringList changed;
        for (const QString& line : diff.out.split(u'\n'))
            if ((line.startsWith(u'-') || line.startsWith(u'+')) && !line.startsWith(u"---"_qs)
                && !line.startsWith(u"+++"_qs))
                changed << line;
        QCOMPARE(changed, (QStringList{u"-System/Saving\tСохранение..."_qs, u"+System/Saving\tSaving..."_qs}));

        const Run log = Git({u"log"_qs, u"-p"_qs, u"-1"_qs});
        QCOMPARE(log.exitCode, 0);
        QVERIFY2(log.out.contains(u"\n-MainMenu/Quit\tПокинуть орбиту\n+MainMenu/Quit\tLeave orbit\n"_qs),
                 qPrintable(log.out));
        // Git prints "Binary files ... differ" when it compares the raw bytes, so the absence of
        // these words shows that textconv was used.
        QVERIFY(!log.out.contains(u"Binary files"_qs));
    }
};

QTEST_GUILESS_MAIN(TestGitWorkflow)
#include "tst_gitworkflow.moc"
