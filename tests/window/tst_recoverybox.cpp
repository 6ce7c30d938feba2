// The offer of a journal an earlier editor left, as the real window makes it: the box that names
// what would come back, the journal kept with "Нет" and applied later by lexorium-cli, and a
// journal too large to be one.
#include "CliRun.h"
#include "model/session/JournalFormat.h"
#include "model/session/RecoveryJournal.h"
#include "ui/window/Application.h"
#include "WindowFixture.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStatusBar>
#include <QTest>

#include <memory>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kLeaves = 10;

// root { L1: t, ..., L10: t }
QByteArray Leaves()
{
    DatBytes bytes;
    bytes.Block(1, kLeaves);
    for (int i = 1; i <= kLeaves; ++i)
        bytes.Leaf(u"L%1"_s.arg(i), u"t");
    return bytes.bytes;
}

QStringList Journals()
{
    const QDir folder(RecoveryJournal::DefaultFolder());
    QStringList paths;
    for (const QString& name : folder.entryList({u"*.journal"_s}, QDir::Files, QDir::Name))
        paths << folder.filePath(name);
    return paths;
}

} // namespace

class TestRecoveryBox : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { InitTestApplication(); }
    void init() { fixture = std::make_unique<WindowFixture>(); }
    void cleanup() { fixture.reset(); }

    void namesTheRecordsThatWouldComeBack_data();
    void namesTheRecordsThatWouldComeBack();
    void keptJournalIsNamedAndAppliesLater();
    void tooLargeJournalIsCalledSo();

private:
    // Loads the file, changes the records named in that order, and ends the editor as a crash would.
    QString ChangeAndCrash(const QStringList& records);

    std::unique_ptr<WindowFixture> fixture;
};

QString TestRecoveryBox::ChangeAndCrash(const QStringList& records)
{
    const QString file = fixture->Write(u"crashed.dat"_s, Leaves());
    fixture->Load(file);
    for (const QString& record : records) {
        fixture->Click({record});
        fixture->TypeIntoPane(u"changed "_s + record);
    }
    fixture->Restart();
    return file;
}

void TestRecoveryBox::namesTheRecordsThatWouldComeBack_data()
{
    QTest::addColumn<QStringList>("changed");
    QTest::addColumn<QString>("named");
    QTest::newRow("one") << QStringList{u"L4"_s} << u"Изменения в 1 записи:\nL4"_s;
    QTest::newRow("several, in the order changed")
        << QStringList{u"L3"_s, u"L1"_s, u"L2"_s} << u"Изменения в 3 записях:\nL3\nL1\nL2"_s;
    QStringList seven;
    for (int i = 7; i >= 1; --i)
        seven << u"L%1"_s.arg(i);
    QTest::newRow("two more than named")
        << seven << u"Изменения в 7 записях:\nL7\nL6\nL5\nL4\nL3\nи ещё 2 записи"_s;
    QStringList ten;
    for (int i = 1; i <= 10; ++i)
        ten << u"L%1"_s.arg(i);
    QTest::newRow("five more than named")
        << ten << u"Изменения в 10 записях:\nL1\nL2\nL3\nL4\nL5\nи ещё 5 записей"_s;
}

// The box's question stays as it was; the records follow it, and Yes brings every one back.
void TestRecoveryBox::namesTheRecordsThatWouldComeBack()
{
    QFETCH(QStringList, changed);
    QFETCH(QString, named);
    const QString file = ChangeAndCrash(changed);

    fixture->modals.Answer(QMessageBox::Ok);
    fixture->modals.Answer(QMessageBox::Yes);
    fixture->Load(file);

    const ShownBox& box = fixture->modals.boxes.last();
    QCOMPARE(box.caption, u"Восстановление"_s);
    QCOMPARE(box.buttons, QStringList({u"&Да"_s, u"&Нет"_s}));
    const QStringList parts = box.text.split(u"\n\n"_s);
    QCOMPARE(parts.size(), 2);
    QVERIFY2(parts[0].startsWith(u"Найдены несохраненные изменения этого файла (записей: %1, последнее изменение: "_s
                                     .arg(changed.size())),
             qPrintable(parts[0]));
    QVERIFY(parts[0].endsWith(u"). Восстановить их?"_s));
    QCOMPARE(parts[1], named);
    for (const QString& record : changed)
        QCOMPARE(fixture->TextOf({record}), u"changed "_s + record);
}

// The status line names where the journal is kept, in full in its tooltip; lexorium-cli recover
// then brings the changes back into another file.
void TestRecoveryBox::keptJournalIsNamedAndAppliesLater()
{
    const QString file = ChangeAndCrash({u"L2"_s});
    fixture->modals.Answer(QMessageBox::Ok);
    fixture->modals.Answer(QMessageBox::No);
    fixture->Load(file);
    QCOMPARE(fixture->TextOf({u"L2"_s}), u"t"_s);

    const QStringList kept = Journals();
    QCOMPARE(kept.size(), 1);
    QVERIFY(kept[0].contains(u".moved-"_s));
    QCOMPARE(fixture->StatusText(), u"Несохраненные изменения не восстановлены. Журнал сохранен: "_s + kept[0]);
    auto* bar = fixture->Child<QStatusBar>(u"stsWork"_s);
    QCOMPARE(bar->toolTip(), u"Журнал: %1\nПрименить его позже: lexorium-cli recover ФАЙЛ ЖУРНАЛ -o НОВЫЙ_ФАЙЛ"_s.arg(kept[0]));
    // The next message takes the tooltip with it.
    fixture->Find(u"t"_s);
    QVERIFY(fixture->StatusText() != u"Несохраненные изменения не восстановлены. Журнал сохранен: "_s + kept[0]);
    QCOMPARE(bar->toolTip(), QString());

    const QString out = fixture->Path(u"recovered.dat"_s);
    const QByteArray before = fixture->Read(u"crashed.dat"_s);
    const Run run = Cli({u"recover"_s, file, kept[0], u"-o"_s, out});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, u"1 record recovered\n"_s);
    QCOMPARE(fixture->Read(u"crashed.dat"_s), before);
    fixture->modals.Answer(QMessageBox::Yes);
    fixture->Load(out);
    QCOMPARE(fixture->TextOf({u"L2"_s}), u"changed L2"_s);
    QCOMPARE(fixture->TextOf({u"L1"_s}), u"t"_s);
}

// Not read at all, so neither damaged nor of a changed file: the box says it is too large and
// where it is kept, whole.
void TestRecoveryBox::tooLargeJournalIsCalledSo()
{
    const QString file = ChangeAndCrash({u"L1"_s});
    QStringList journals = Journals();
    QCOMPARE(journals.size(), 1);
    // Sparse: the file system stores only the entries.
    if (::truncate(QFile::encodeName(journals[0]).constData(), off_t(kMaxJournalBytes + 1)) != 0)
        QSKIP("the file system holds no sparse file this large");

    fixture->Load(file);

    journals = Journals();
    QCOMPARE(journals.size(), 1);
    QVERIFY(journals[0].contains(u".moved-"_s));
    QCOMPARE(QFileInfo(journals[0]).size(), kMaxJournalBytes + 1);
    const ShownBox& box = fixture->modals.boxes.last();
    QCOMPARE(box.caption, u"Восстановление"_s);
    QCOMPARE(box.buttons, QStringList{u"OK"_s});
    QCOMPARE(box.text,
             u"Найден журнал несохраненных изменений этого файла, но он больше 8 ГиБ: такого журнала "
             u"редактор не пишет, и применить его нельзя. Журнал сохранен: "_s
                 + journals[0]);
    QCOMPARE(fixture->TextOf({u"L1"_s}), u"t"_s);
}

QTEST_MAIN(TestRecoveryBox)
#include "tst_recoverybox.moc"
