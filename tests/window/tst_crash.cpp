// A real crash: a child process types into the real window and is killed with SIGKILL at a
// random moment; this process loads the file, accepts the recovery and saves. The saved texts
// must be what was typed up to some moment, and that moment at most about a second before the
// kill. And a crash of the recovery itself: a child accepts the recovery of many records and is
// killed while it applies them; nothing the first journal held may be lost.
#include "model/paths/RecordLookup.h"
#include "model/session/EditSession.h"
#include "model/session/RecoveryJournal.h"
#include "model/tree/TItem.h"
#include "SavedTree.h"
#include "WindowFixture.h"

#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QThread>

#include <csignal>
#include <optional>
#include <sys/types.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// root { Menu { Ok, Cancel, Title }, Dialog { Greet, Bye, Deep { One, Two } }, Plain }
QByteArray SmallFile()
{
    return DatBytes()
        .Block(1, 3)
        .Branch(u"Menu")
        .Block(1, 3)
        .Leaf(u"Ok", u"Да")
        .Leaf(u"Cancel", u"Отмена")
        .Leaf(u"Title", u"Главное меню")
        .Branch(u"Dialog")
        .Block(1, 3)
        .Leaf(u"Greet", u"Здравствуй, путник")
        .Leaf(u"Bye", u"Прощай")
        .Branch(u"Deep")
        .Block(1, 2)
        .Leaf(u"One", u"первый")
        .Leaf(u"Two", u"второй")
        .Leaf(u"Plain", u"просто текст")
        .bytes;
}

using Texts = QMap<QString, QString>;

// Every leaf's text by its record path.
Texts LeafTexts(const TItem& root)
{
    Texts texts;
    struct Step {
        const TItem* item;
        ChildRows rows;
    };
    std::vector<Step> pending{{&root, {}}};
    while (!pending.empty()) {
        Step step = std::move(pending.back());
        pending.pop_back();
        const auto& children = step.item->Children();
        if (children.empty() && step.item != &root)
            texts.insert(QString::fromStdU16String(RecordPathOf(root, step.rows)),
                         QString::fromStdU16String(std::u16string(step.item->FText.View())));
        for (uint32_t row = 0; row < children.size(); ++row) {
            ChildRows rows = step.rows;
            rows.push_back(row);
            pending.push_back({children[row], std::move(rows)});
        }
    }
    return texts;
}

QString Unescaped(QStringView escaped)
{
    QString text;
    for (qsizetype i = 0; i < escaped.size(); ++i) {
        if (escaped[i] != u'\\' || i + 1 == escaped.size()) {
            text += escaped[i];
            continue;
        }
        switch (escaped[++i].unicode()) {
        case u'r': text += u'\r'; break;
        case u'n': text += u'\n'; break;
        case u't': text += u'\t'; break;
        default: text += escaped[i];
        }
    }
    return text;
}

// A recovery must take well over the journal's half second of gathering to show what a kill in
// its middle leaves. The sanitizers make the children about ten times slower: there a tenth of
// the records takes as long, and keeps the test within its time.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kLeavesPerChapter = 200;
#else
constexpr int kLeavesPerChapter = 2000;
#endif

// A file of many leaves, for a recovery that takes a while to apply.
QByteArray ManyLeaves(int branches, int leavesPerBranch)
{
    DatBytes dat;
    dat.Block(1, branches);
    for (int branch = 0; branch < branches; ++branch) {
        dat.Branch(u"Глава %1"_s.arg(branch)).Block(1, leavesPerBranch);
        for (int leaf = 0; leaf < leavesPerBranch; ++leaf)
            dat.Leaf(u"Реплика %1"_s.arg(leaf), u"Текст реплики %1 главы %2"_s.arg(leaf).arg(branch));
    }
    return dat.bytes;
}

// The last text of every record in the journal of the file, or why there is none to read.
Texts JournalTexts(const QString& file, QString& why)
{
    const QDir recovery(RecoveryJournal::DefaultFolder());
    const QStringList journals = recovery.entryList({u"*.journal"_s}, QDir::Files);
    if (journals.size() != 1) {
        why = u"the recovery folder holds %1"_s.arg(journals.join(u", "_s));
        return {};
    }
    const JournalContents contents = ReadJournal(QFile::encodeName(recovery.filePath(journals[0])).toStdString());
    if (contents.file != IdentifyFile(QFile::encodeName(file).toStdString())) {
        why = u"the journal %1 does not name the file as it is"_s.arg(journals[0]);
        return {};
    }
    Texts texts;
    for (const JournalEntry& entry : contents.entries)
        texts.insert(QString::fromStdU16String(entry.recordPath), QString::fromStdU16String(entry.text));
    return texts;
}

struct Typed {
    qint64 msecs;
    QString path;
    QString text;
};

// The typist's log; a line cut short by the kill is left out.
QList<Typed> ReadLog(const QByteArray& output)
{
    QList<Typed> log;
    const QList<QByteArray> lines = output.split('\n');
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        const QStringList fields = QString::fromUtf8(lines[i]).split(u'\t');
        if (fields.size() == 3)
            log.append({fields[0].toLongLong(), fields[1], Unescaped(fields[2])});
    }
    return log;
}

} // namespace

class TestCrash : public QObject {
    Q_OBJECT

private slots:
    void killedTypingRecoversAllButTheLastSecond_data();
    void killedTypingRecoversAllButTheLastSecond();
    void killedRecoveryLosesNothing();
};

void TestCrash::killedTypingRecoversAllButTheLastSecond_data()
{
    // The seed picks the records and the keys; the moment of the kill is random, and told on failure.
    QTest::addColumn<quint32>("seed");
    for (quint32 seed : {19u, 4242u, 77031u})
        QTest::newRow(qPrintable(u"seed %1"_s.arg(seed))) << seed;
}

void TestCrash::killedTypingRecoversAllButTheLastSecond()
{
    QFETCH(quint32, seed);
    // Made first: it empties the journal folder the typist is about to write into.
    WindowFixture fixture;
    const QByteArray original = SmallFile();
    const QString file = fixture.Write(u"crash.dat"_s, original);

    QProcess typist;
    typist.setWorkingDirectory(fixture.Path(QString()));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    typist.setProcessEnvironment(environment);
    typist.start(QStringLiteral(LEXORIUM_CRASH_TYPIST),
                 {file, QString::number(seed), QCoreApplication::applicationName()});
    QVERIFY2(typist.waitForStarted(), qPrintable(typist.errorString()));
    // The typing time counts from the first key: a loaded machine may be slow to open the window.
    QVERIFY2(typist.waitForReadyRead(60'000), typist.readAllStandardError().constData());
    const int typing = QRandomGenerator::global()->bounded(1500, 4001);
    QTest::qWait(typing);
    QVERIFY2(typist.state() == QProcess::Running, typist.readAllStandardError().constData());
    const qint64 killedAt = QDateTime::currentMSecsSinceEpoch();
    QCOMPARE(::kill(static_cast<pid_t>(typist.processId()), SIGKILL), 0);
    QVERIFY(typist.waitForFinished(30'000));
    QCOMPARE(typist.exitStatus(), QProcess::CrashExit);
    const QList<Typed> log = ReadLog(typist.readAllStandardOutput());
    QVERIFY(!log.isEmpty());

    // "Загрузка завершена" comes first, the offer of the recovery after it.
    fixture.modals.Answer(QMessageBox::Ok);
    fixture.modals.Answer(QMessageBox::Yes);
    fixture.Load(file);
    const auto offer = std::find_if(fixture.modals.boxes.cbegin(), fixture.modals.boxes.cend(),
                                    [](const ShownBox& box) { return box.caption == u"Восстановление"_s; });
    QVERIFY2(offer != fixture.modals.boxes.cend(), "no recovery was offered");
    const QRegularExpressionMatch offered = QRegularExpression(u"записей: (\\d+),"_s).match(offer->text);
    QVERIFY2(offered.hasMatch(), qPrintable(offer->text));
    fixture.Press(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(fixture.StatusText(), u"Сохранено: "_s + file);
    const Texts saved = LeafTexts(*ReadTree(fixture.Read(file)));

    // The latest point of the log whose state is what was saved: the texts a record had there,
    // or as loaded. Every gesture leaves its record longer, so the records changed by then are
    // those that differ from the loaded file.
    Texts state = LeafTexts(*ReadTree(original));
    const QStringList paths = state.keys();
    QCOMPARE(saved.keys(), paths);
    qsizetype recovered = -1;
    if (state == saved)
        recovered = 0;
    for (qsizetype i = 0; i < log.size(); ++i) {
        QVERIFY2(state.contains(log[i].path), qPrintable(log[i].path));
        state[log[i].path] = log[i].text;
        if (state == saved)
            recovered = i + 1;
    }
    if (recovered < 0) {
        QString differences;
        for (const QString& path : paths) {
            if (saved[path] != state[path])
                differences += u"\n  %1: saved \"%2\", typed last \"%3\""_s.arg(path, saved[path], state[path]);
        }
        QFAIL(qPrintable(u"seed %1, killed after %2 ms: the saved texts are no state the typist was in "
                         u"(%3 keys logged):%4"_s
                             .arg(seed)
                             .arg(typing)
                             .arg(log.size())
                             .arg(differences)));
    }

    // The first key lost was pressed this long before the kill. The journal goes out half a
    // second after a change, then synced; the bound allows a loaded machine two seconds more.
    const qint64 lag = recovered == log.size() ? 0 : killedAt - log[recovered].msecs;
    QVERIFY2(lag <= 3000, qPrintable(u"seed %1, killed after %5 ms: the keys of the last %2 ms before "
                                     u"the kill were lost (%3 of %4 kept)"_s
                                         .arg(seed)
                                         .arg(lag)
                                         .arg(recovered)
                                         .arg(log.size())
                                         .arg(typing)));
    QSet<QString> changed;
    for (qsizetype i = 0; i < recovered; ++i)
        changed.insert(log[i].path);
    QCOMPARE(offered.captured(1).toInt(), changed.size());
    qInfo("seed %u: %lld of %lld keys kept, the first lost %lld ms before the kill", seed,
          static_cast<long long>(recovered), static_cast<long long>(log.size()), static_cast<long long>(lag));
}

void TestCrash::killedRecoveryLosesNothing()
{
    WindowFixture fixture;
    const QByteArray original = ManyLeaves(60, kLeavesPerChapter);
    const QString file = fixture.Write(u"many.dat"_s, original);
    // The first editor changes most records and dies: its session ends without a save or a
    // discard, which leaves the journal as a crash would.
    Texts changed;
    {
        EditSession crashed;
        QVERIFY(!crashed.Load(QFile::encodeName(file).toStdString(), u"").refusal);
        const Texts loaded = LeafTexts(*crashed.Root());
        int n = 0;
        for (auto leaf = loaded.cbegin(); leaf != loaded.cend(); ++leaf) {
            if (++n % 4 == 0)
                continue;
            const std::optional<ChildRows> rows
                = FindRecordRows(*crashed.Root(), *ParseRecordPath(leaf.key().toStdU16String()));
            QVERIFY(rows);
            changed.insert(leaf.key(), leaf.value() + u" — изменено"_s);
            crashed.SetText(*rows, changed.last().toStdU16String(), EditKind::Paste);
        }
    }
    const auto journalHoldsAll = [&](const QString& when) {
        QString why;
        const Texts journaled = JournalTexts(file, why);
        if (!why.isEmpty())
            return why + u' ' + when;
        qsizetype lost = 0;
        for (auto record = changed.cbegin(); record != changed.cend(); ++record)
            lost += journaled.value(record.key()) != record.value();
        return lost == 0 ? QString() : u"%1 of %2 records lost %3"_s.arg(lost).arg(changed.size()).arg(when);
    };
    QString failure = journalHoldsAll(u"by the first editor"_s);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    struct Run {
        qint64 offered = 0;
        qint64 recovered = 0;
    };
    // Runs a recovering editor, killed at delay ms after the offer, or once done when none.
    const auto recoverAndKill = [&](std::optional<int> delay) -> std::optional<Run> {
        QProcess child;
        child.setProcessEnvironment(environment);
        child.start(QStringLiteral(LEXORIUM_CRASH_TYPIST), {file, u"recover"_s, QCoreApplication::applicationName()});
        Run run;
        const auto next = [&child](const QByteArray& word) -> qint64 {
            while (!child.canReadLine())
                if (!child.waitForReadyRead(120'000))
                    return 0;
            const QList<QByteArray> fields = child.readLine().trimmed().split('\t');
            return fields.value(0) == word ? fields.value(1).toLongLong() : 0;
        };
        run.offered = next("offered");
        if (!run.offered)
            return std::nullopt;
        if (delay)
            QThread::msleep(static_cast<unsigned long>(*delay));
        else
            run.recovered = next("recovered");
        ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
        child.waitForFinished(30'000);
        if (delay && child.canReadLine())
            run.recovered = next("recovered");
        return run;
    };

    // A recovery run to its end says how long applying and writing it again takes here; the
    // kills land within that time.
    const std::optional<Run> whole = recoverAndKill(std::nullopt);
    QVERIFY2(whole && whole->recovered, "the recovering editor never finished");
    const qint64 applying = whole->recovered - whole->offered;
    failure = journalHoldsAll(u"after a whole recovery"_s);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    int during = 0;
    for (int kill = 0; kill < 3; ++kill) {
        const int delay = QRandomGenerator::global()->bounded(int(applying) + 1);
        const std::optional<Run> run = recoverAndKill(delay);
        QVERIFY2(run, "the recovery was not offered");
        during += !run->recovered;
        failure = journalHoldsAll(u"killed %1 ms into a recovery that takes %2 ms"_s.arg(delay).arg(applying));
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }
    qInfo("a recovery of %lld records takes %lld ms; %d of 3 kills landed before it was done",
          static_cast<long long>(changed.size()), static_cast<long long>(applying), during);

    // What the next editor offers and brings back is every change of the first.
    fixture.modals.Answer(QMessageBox::Ok);
    fixture.modals.Answer(QMessageBox::Yes);
    fixture.Load(file);
    QCOMPARE(fixture.modals.boxes.last().caption, u"Восстановление"_s);
    QCOMPARE(fixture.StatusText(), u"Восстановлено записей: %1"_s.arg(changed.size()));
    fixture.Press(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(fixture.StatusText(), u"Сохранено: "_s + file);
    const Texts saved = LeafTexts(*ReadTree(fixture.Read(file)));
    for (auto record = changed.cbegin(); record != changed.cend(); ++record)
        QCOMPARE(saved.value(record.key()), record.value());
}

QTEST_MAIN(TestCrash)
#include "tst_crash.moc"
