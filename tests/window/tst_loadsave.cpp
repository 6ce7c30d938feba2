// Loading and saving: the view a load builds, every refusal and its message, damaged and
// oversized files, the file dialogs, and saves that succeed or fail without losing the old file.
#include "Application.h"
#include "TImageList.h"
#include "TItem.h"
#include "TMemo.h"
#include "TTreeNode.h"
#include "WindowFixture.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <csignal>
#include <sys/resource.h>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kDone = u"Загрузка завершена"_s;
const QString kQuestion = u"Все сделаные изменения будут потеряны. Вы уверены? "_s;
const QString kNoFile = u"Невозможно прочитать файл, проверьте правильность указания имени."_s;
const QString kPacked = u"Указаный файл запакован! Распакуйте его сначала."_s;

QStringList Labels(const QTreeWidgetItem* node)
{
    QStringList labels;
    for (int i = 0; i < node->childCount(); ++i)
        labels << node->child(i)->text(0);
    return labels;
}

} // namespace

class TestLoadSave : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { InitApplication(*qApp); }
    void init() { fixture = std::make_unique<WindowFixture>(); }
    void cleanup() { fixture.reset(); }

    void loadWorkedExample();
    void rootLabel_data();
    void rootLabel();
    void secondLoad_data();
    void secondLoad();
    void refusedLoad_data();
    void refusedLoad();
    void damagedFile_data();
    void damagedFile();
    void oversizedFile();
    void browse();
    void save();
    void saveOverExistingFile();
    void saveFailure_data();
    void saveFailure();
    void saveWithoutTree();

private:
    void VerifyCommandControlsEnabled();
    void VerifyWorkedExampleSaves();

    std::unique_ptr<WindowFixture> fixture;
};

void TestLoadSave::VerifyCommandControlsEnabled()
{
    for (const QString& name : {u"btnLoad"_s, u"btnSave"_s, u"memText"_s, u"btnFind"_s,
                                u"btnReset"_s, u"edtFind"_s})
        QVERIFY2(fixture->Child(name)->isEnabled(), qPrintable(name));
}

// The tree in memory is still the worked example: saving it writes its 61 bytes.
void TestLoadSave::VerifyWorkedExampleSaves()
{
    fixture->Save(fixture->Path(u"check.dat"_s));
    QCOMPARE(fixture->Read(u"check.dat"_s), WorkedExample());
}

void TestLoadSave::loadWorkedExample()
{
    fixture->Write(u"rus.dat"_s, WorkedExample());
    // The default path "rus.dat " names rus.dat in the working folder.
    QTest::mouseClick(fixture->Child<QPushButton>(u"btnLoad"_s), Qt::LeftButton);

    QCOMPARE(fixture->modals.boxes.size(), 1);
    QCOMPARE(fixture->modals.boxes[0].caption, u"Загрузка"_s);
    QCOMPARE(fixture->modals.boxes[0].text, kDone);
    QCOMPARE(fixture->modals.boxes[0].icon, QMessageBox::NoIcon);

    auto* view = fixture->Child<QTreeWidget>(u"trvMas"_s);
    QCOMPARE(view->topLevelItemCount(), 1);
    QTreeWidgetItem* root = fixture->RootNode();
    QCOMPARE(root->text(0), u"rus.dat "_s);
    QCOMPARE(Labels(root), QStringList({u"Menu"_s, u"A"_s}));
    QCOMPARE(Labels(root->child(0)), QStringList({u"Ok"_s}));
    QVERIFY(root->isExpanded());
    QVERIFY(!root->child(0)->isExpanded());
    QCOMPARE(fixture->Node({u"Menu"_s})->Item().FAttr1, 7);
    QCOMPARE(fixture->Node({u"Menu"_s, u"Ok"_s})->Item().FText, u"Yes");

    const auto* icons = fixture->Child<TImageList>(u"imlTree"_s);
    for (QTreeWidgetItemIterator it(view); *it; ++it) {
        QCOMPARE(static_cast<TTreeNode*>(*it)->ImageIndex(), 0);
        QCOMPARE((*it)->icon(0).cacheKey(), icons->Icon(0).cacheKey());
    }
    QVERIFY(view->selectedItems().isEmpty());
    QVERIFY(fixture->Child<TMemo>(u"memText"_s)->Lines().isEmpty());
    QVERIFY(fixture->StatusText().isEmpty());
    QCOMPARE(fixture->Child<QProgressBar>(u"prgWork"_s)->value(), 0);
    VerifyCommandControlsEnabled();
}

void TestLoadSave::rootLabel_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("label");
    QTest::newRow("relative folder") << u"sub/x.dat"_s << u"sub/x.dat"_s << u"x.dat"_s;
    QTest::newRow("trailing blank kept") << u"x.dat "_s << u"x.dat"_s << u"x.dat "_s;
    // Here only "/" separates folders: a backslash is part of the name.
    QTest::newRow("backslash") << u"a\\x.dat"_s << u"a\\x.dat"_s << u"a\\x.dat"_s;
}

void TestLoadSave::rootLabel()
{
    QFETCH(QString, typed);
    QFETCH(QString, file);
    QFETCH(QString, label);
    QDir(fixture->Path({})).mkpath(u"sub"_s);
    fixture->Write(file, WorkedExample());

    fixture->Load(typed);
    QCOMPARE(fixture->RootNode()->text(0), label);

    fixture->modals.Answer(QMessageBox::Yes);
    fixture->Load(fixture->Path(file));
    QCOMPARE(fixture->RootNode()->text(0), QFileInfo(file).fileName());
}

void TestLoadSave::secondLoad_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<bool>("secondExists");
    QTest::addColumn<QStringList>("laterBoxes");
    QTest::addColumn<QString>("rootChild");
    QTest::newRow("yes") << QMessageBox::Yes << true << QStringList{kDone} << u"Second"_s;
    QTest::newRow("yes, no file") << QMessageBox::Yes << false << QStringList{kNoFile} << u"Menu"_s;
    QTest::newRow("no") << QMessageBox::No << true << QStringList{} << u"Menu"_s;
    QTest::newRow("no, no file") << QMessageBox::No << false << QStringList{} << u"Menu"_s;
}

void TestLoadSave::secondLoad()
{
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, secondExists);
    QFETCH(QStringList, laterBoxes);
    QFETCH(QString, rootChild);
    fixture->LoadBytes(WorkedExample());
    if (secondExists)
        fixture->Write(u"second.dat"_s, DatBytes().Block(1, 1).Leaf(u"Second"_s, u"2"_s).bytes);
    fixture->modals.boxes.clear();

    fixture->modals.Answer(answer);
    fixture->Load(fixture->Path(u"second.dat"_s));

    const ShownBox question = fixture->modals.boxes.value(0);
    QCOMPARE(question.caption, u"Чтение"_s);
    QCOMPARE(question.text, kQuestion);
    QCOMPARE(question.icon, QMessageBox::NoIcon);
    QCOMPARE(question.buttons, QStringList({u"&Да"_s, u"&Нет"_s}));
    QStringList later;
    for (const ShownBox& box : fixture->modals.boxes.mid(1))
        later << box.text;
    QCOMPARE(later, laterBoxes);
    QCOMPARE(fixture->RootNode()->child(0)->text(0), rootChild);
    VerifyCommandControlsEnabled();
}

void TestLoadSave::refusedLoad_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("viewKept");
    QTest::newRow("missing") << u"missing.dat"_s << kNoFile << true;
    QTest::newRow("folder") << u"folder"_s << kNoFile << true;
    QTest::newRow("empty") << QString() << kNoFile << true;
    QTest::newRow("blanks") << u"   "_s << kNoFile << true;
    QTest::newRow("packed") << u"packed.dat"_s << kPacked << false;
}

void TestLoadSave::refusedLoad()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(bool, viewKept);
    QDir(fixture->Path({})).mkdir(u"folder"_s);
    fixture->Write(u"packed.dat"_s, QByteArray("ZL01") + WorkedExample());
    fixture->LoadBytes(WorkedExample());
    fixture->ClickNode(fixture->Node({u"A"_s}));
    fixture->modals.boxes.clear();

    fixture->modals.Answer(QMessageBox::Yes);
    fixture->Load(typed);

    QCOMPARE(fixture->modals.boxes.size(), 2);
    QCOMPARE(fixture->modals.boxes[1].caption, u"Чтение"_s);
    QCOMPARE(fixture->modals.boxes[1].text, message);
    VerifyCommandControlsEnabled();
    auto* view = fixture->Child<QTreeWidget>(u"trvMas"_s);
    QCOMPARE(view->topLevelItemCount(), viewKept ? 1 : 0);
    QCOMPARE(fixture->Child<TMemo>(u"memText"_s)->Lines(), viewKept ? u"B"_s : QString());
    QVERIFY(fixture->StatusText().isEmpty());
    // The previous tree stays loaded even where its view is gone.
    VerifyWorkedExampleSaves();
}

void TestLoadSave::damagedFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QStringList>("rootChildren");
    QTest::newRow("empty file") << QByteArray() << 0 << QStringList();
    QTest::newRow("cut inside a text") << WorkedExample().left(40) << 40 << QStringList{u"Menu"_s};
    QTest::newRow("count beyond the data")
        << DatBytes().Block(0, 1000000).Short(0, u"only"_s, u"one"_s).bytes << 24
        << QStringList{u"only"_s};
}

void TestLoadSave::damagedFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, offset);
    QFETCH(QStringList, rootChildren);

    fixture->LoadBytes(bytes, u"damaged.dat"_s);

    QCOMPARE(fixture->modals.boxes.size(), 1);
    QCOMPARE(fixture->modals.boxes[0].caption, u"Чтение"_s);
    QCOMPARE(fixture->modals.boxes[0].text,
             u"Файл поврежден: данные обрываются на байте %1. Загружено то, что удалось прочитать."_s
                 .arg(offset));
    QCOMPARE(fixture->RootNode()->text(0), u"damaged.dat"_s);
    QCOMPARE(Labels(fixture->RootNode()), rootChildren);
    VerifyCommandControlsEnabled();
}

void TestLoadSave::oversizedFile()
{
    fixture->LoadBytes(WorkedExample());
    QFile big(fixture->Path(u"big.dat"_s));
    QVERIFY(big.open(QIODevice::WriteOnly));
    QVERIFY(big.resize(qint64(3) << 30));
    big.close();
    fixture->modals.boxes.clear();

    fixture->modals.Answer(QMessageBox::Yes);
    fixture->Load(big.fileName());

    QCOMPARE(fixture->modals.boxes.size(), 2);
    QCOMPARE(fixture->modals.boxes[1].caption, u"Lexorium"_s);
    QCOMPARE(fixture->modals.boxes[1].icon, QMessageBox::Critical);
    QCOMPARE(fixture->modals.boxes[1].text, u"Range check error"_s);
    VerifyCommandControlsEnabled();
    QCOMPARE(fixture->Child<QTreeWidget>(u"trvMas"_s)->topLevelItemCount(), 0);
    VerifyWorkedExampleSaves();
}

void TestLoadSave::browse()
{
    const QString chosen = fixture->Write(u"chosen.dat"_s, WorkedExample());
    auto* path = fixture->Child<QLineEdit>(u"edtDat"_s);
    auto* button = fixture->Child<QPushButton>(u"btnDat"_s);

    fixture->modals.ChooseFile(chosen);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(path->text(), chosen);
    QCOMPARE(fixture->Child<QTreeWidget>(u"trvMas"_s)->topLevelItemCount(), 0);

    // Cancelled: the path stays. The dialog opens on the previous choice, not on edtDat.
    path->setText(u"typed.dat"_s);
    QStringList offered;
    fixture->modals.OnFileDialog([&offered](QFileDialog& dialog) {
        offered = dialog.selectedFiles();
        dialog.reject();
    });
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(path->text(), u"typed.dat"_s);
    QCOMPARE(offered, QStringList{chosen});
    QCOMPARE(fixture->modals.fileDialogs, 2);
    QVERIFY(fixture->modals.boxes.isEmpty());
}

void TestLoadSave::save()
{
    fixture->LoadBytes(WorkedExample(), u"in.dat"_s);
    fixture->modals.boxes.clear();

    // A name without an extension gets ".dat".
    fixture->Save(fixture->Path(u"out"_s));

    QCOMPARE(fixture->Read(u"out.dat"_s), WorkedExample());
    QCOMPARE(fixture->modals.boxes.size(), 1);
    QCOMPARE(fixture->modals.boxes[0].caption, u"Сохранение"_s);
    QCOMPARE(fixture->modals.boxes[0].text, u"Сохранено\r\n"_s + fixture->Path(u"out.dat"_s));
    QCOMPARE(fixture->RootNode()->text(0), u"in.dat"_s);
    QCOMPARE(fixture->Child<QLineEdit>(u"edtDat"_s)->text(), fixture->Path(u"in.dat"_s));
    QVERIFY(fixture->StatusText().isEmpty());
    VerifyCommandControlsEnabled();
}

void TestLoadSave::saveOverExistingFile()
{
    fixture->LoadBytes(WorkedExample());
    fixture->Write(u"old.dat"_s, "old bytes");
    fixture->modals.boxes.clear();

    fixture->modals.Answer(QMessageBox::Yes);
    fixture->Save(fixture->Path(u"old.dat"_s));

    // Qt's own question comes first, then the message.
    QCOMPARE(fixture->modals.boxes.size(), 2);
    QVERIFY(fixture->modals.boxes[0].text.contains(u"old.dat"_s));
    QCOMPARE(fixture->modals.boxes[1].caption, u"Сохранение"_s);
    QCOMPARE(fixture->Read(u"old.dat"_s), WorkedExample());
}

void TestLoadSave::saveFailure_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("message");
    QTest::newRow("the name is now a folder") << u"folder"_s << u"Невозможно создать файл"_s;
    QTest::newRow("the folder is gone") << u"gone"_s << u"Невозможно создать файл"_s;
    QTest::newRow("the write fails") << u"size limit"_s << u"Ошибка записи в файл"_s;
}

void TestLoadSave::saveFailure()
{
    QFETCH(QString, failure);
    QFETCH(QString, message);
    QDir folder(fixture->Path(u"target"_s));
    QVERIFY(folder.mkpath(u"."_s));
    const QByteArray old = DatBytes().Block(0, 0).bytes;
    const QString target = folder.filePath(u"out.dat"_s);
    if (failure == u"size limit"_s)
        fixture->Write(u"target/out.dat"_s, old);
    fixture->LoadBytes(WorkedExample());
    fixture->modals.boxes.clear();

    // The file system changes once the dialog has accepted the name.
    rlimit previousLimit{};
    getrlimit(RLIMIT_FSIZE, &previousLimit);
    std::signal(SIGXFSZ, SIG_IGN);
    fixture->modals.OnFileDialog([&](QFileDialog& dialog) {
        TypeFileName(dialog, target);
        if (failure == u"folder"_s)
            folder.mkdir(u"out.dat"_s);
        if (failure == u"gone"_s)
            folder.removeRecursively();
        if (failure == u"size limit"_s) {
            rlimit small = previousLimit;
            small.rlim_cur = 16;
            setrlimit(RLIMIT_FSIZE, &small);
        }
    });
    QTest::mouseClick(fixture->Child<QPushButton>(u"btnSave"_s), Qt::LeftButton);
    setrlimit(RLIMIT_FSIZE, &previousLimit);

    // Replacing the old file is confirmed first; then only the error, and no "Сохранено".
    QCOMPARE(fixture->modals.boxes.size(), failure == u"size limit"_s ? 2 : 1);
    const ShownBox& box = fixture->modals.boxes.last();
    QCOMPARE(box.caption, u"Lexorium"_s);
    QCOMPARE(box.icon, QMessageBox::Critical);
    QVERIFY2(box.text.startsWith(message + u" \""_s + target + u"\". "_s), qPrintable(box.text));
    VerifyCommandControlsEnabled();
    if (failure == u"size limit"_s)
        QCOMPARE(fixture->Read(u"target/out.dat"_s), old);
    // No temporary file is left behind.
    const QStringList left = folder.entryList(QDir::Files);
    QCOMPARE(left, failure == u"size limit"_s ? QStringList{u"out.dat"_s} : QStringList());
}

void TestLoadSave::saveWithoutTree()
{
    QTest::mouseClick(fixture->Child<QPushButton>(u"btnFind"_s), Qt::LeftButton);
    QTest::mouseClick(fixture->Child<QPushButton>(u"btnSave"_s), Qt::LeftButton);

    QCOMPARE(fixture->modals.fileDialogs, 0);
    QCOMPARE(fixture->modals.boxes.size(), 1);
    QCOMPARE(fixture->modals.boxes[0].caption, u"Сохранение"_s);
    QCOMPARE(fixture->modals.boxes[0].text, u"Нечего сохранять: файл не загружен."_s);
    QCOMPARE(QDir(fixture->Path({})).entryList(QDir::Files), QStringList());
}

QTEST_MAIN(TestLoadSave)
#include "tst_loadsave.moc"
