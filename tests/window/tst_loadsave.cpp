// Loading and saving: the view a load builds, every refusal and its message, damaged and
// oversized files, the file dialogs, and saves that succeed or fail without losing the old file.
#include "model/session/RecoveryJournal.h"
#include "model/tree/TItem.h"
#include "Permissions.h"
#include "ui/views/TImageList.h"
#include "ui/views/TMemo.h"
#include "ui/views/TTreeView.h"
#include "ui/window/Application.h"
#include "WindowFixture.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include <csignal>
#include <limits>
#include <optional>
#include <sys/resource.h>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kDone = u"Загрузка завершена"_s;
// Compared letter for letter, including the blank at the end, so a change of the message in the
// program has to be made here too.
const QString kQuestion = u"Все сделаные изменения будут потеряны. Вы уверены? "_s;
const QString kNoFile = u"Невозможно прочитать файл, проверьте правильность указания имени."_s;
const QString kPacked = u"Указаный файл запакован! Распакуйте его сначала."_s;

// The direct children only, in row order; a node without children gives an empty list.
QStringList Labels(const ViewNode& node)
{
    QStringList labels;
    for (int i = 0; i < node->childCount(); ++i)
        labels << node->child(i)->text(0);
    return labels;
}

// The labels of every node below node, in pre-order.
QStringList AllLabels(const ViewNode& node)
{
    // Each label is followed by those of the node's own children, so the worked example gives
    // Menu, Ok, A. The nesting is not visible in the result.
    QStringList labels;
    for (int i = 0; i < node->childCount(); ++i)
        labels << node->child(i)->text(0) << AllLabels(node->child(i));
    return labels;
}

// offset is the number of bytes that were there to read, which for a file cut short is its length.
QString DamagedText(int offset)
{
    return u"Файл поврежден: данные обрываются на байте %1. Загружено то, что удалось прочитать."_s
        .arg(offset);
}

} // namespace

// Each test drives one window through loads and saves in a folder of its own, then checks three
// things: the boxes in the order they were shown, the view, and the bytes on disk. Most tests
// clear the recorded boxes after the preparing load, so box 0 is the first one of the step being
// tested. After a refused load the tree in memory is checked by saving it and comparing the bytes,
// because the view alone may already be empty.
class TestLoadSave : public QObject {
    Q_OBJECT

private slots:
    // Runs once, before the first init builds a window.
    void initTestCase() { InitTestApplication(); }
    void init() { fixture = std::make_unique<WindowFixture>(); }
    void cleanup() { fixture.reset(); }

    void loadWorkedExample();
    void rootLabel_data();
    void rootLabel();
    void secondLoad_data();
    void secondLoad();
    void enterOnTheLoadQuestionKeepsTheWork_data();
    void enterOnTheLoadQuestionKeepsTheWork();
    void refusedLoad_data();
    void refusedLoad();
    void damagedFile_data();
    void damagedFile();
    void unusualValues_data();
    void unusualValues();
    void unreadableFile_data();
    void unreadableFile();
    void oversizedFile();
    void browse();
    void save();
    void saveOverExistingFile();
    void saveFailure_data();
    void saveFailure();
    void saveRefusesNul();
    void saveWithoutTree();
    void saveIntoMissingFolder();
    void bytesAfterTheTreeAreNamed();
    void enterInThePathFieldLoads();
    void unprotectedChanges_data();
    void unprotectedChanges();
    void recoveryFromAReadOnlyFolder();

private:
    // Call it last in a test: it saves under a new name, which adds boxes and makes check.dat the
    // open file.
    void VerifyWorkedExampleSaves();

    std::unique_ptr<WindowFixture> fixture;
};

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
    QTest::mouseClick(fixture->Button(u"btnLoad"_s), Qt::LeftButton);

    QCOMPARE(fixture->modals.boxes.size(), 1);
    QCOMPARE(fixture->modals.boxes[0].caption, u"Загрузка"_s);
    QCOMPARE(fixture->modals.boxes[0].text, kDone);
    QCOMPARE(fixture->modals.boxes[0].icon, QMessageBox::NoIcon);

    const ViewNode root = fixture->RootNode();
    QVERIFY(root);
    QVERIFY(!root->parent());
    QCOMPARE(fixture->View()->model()->rowCount(), 1);
    // The blank is ignored when the file is opened but stays in the label, which shows the path as
    // it was typed.
    QCOMPARE(root->text(0), u"rus.dat "_s);
    QCOMPARE(Labels(root), QStringList({u"Menu"_s, u"A"_s}));
    QCOMPARE(Labels(root->child(0)), QStringList({u"Ok"_s}));
    // A load opens the root and leaves the folders below it closed.
    QVERIFY(root->isExpanded());
    QVERIFY(!root->child(0)->isExpanded());
    QCOMPARE(fixture->Node({u"Menu"_s})->Item().FAttr1, 7);
    QCOMPARE(fixture->Node({u"Menu"_s, u"Ok"_s})->Item().FText, u"Yes");

    const auto* icons = fixture->Child<TImageList>(u"imlTree"_s);
    // The index alone would not show what is drawn. Copies of one QIcon share a cache key, so
    // equal keys mean that the view really hands out the list's icon 0.
    for (const ViewNode& node : fixture->AllNodes()) {
        QCOMPARE(node->ImageIndex(), 0);
        QCOMPARE(node->Index().data(Qt::DecorationRole).value<QIcon>().cacheKey(),
                 icons->Icon(0).cacheKey());
    }
    // A load selects nothing, so the pane stays empty until a record is clicked.
    QVERIFY(!fixture->Selected());
    QVERIFY(fixture->Pane()->Lines().isEmpty());
    QVERIFY(fixture->StatusText().isEmpty());
    QCOMPARE(fixture->Child<QProgressBar>(u"prgWork"_s)->value(), 0);
    // The list names the controls that are disabled. It is checked after loads, refusals and saves
    // alike, because a command that ended without enabling them again would leave the window
    // unusable.
    QCOMPARE(fixture->DisabledCommandControls(), QStringList());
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
    // The first row writes into this folder, so it has to exist before the file is written.
    QDir(fixture->Path({})).mkpath(u"sub"_s);
    fixture->Write(file, WorkedExample());

    fixture->Load(typed);
    QCOMPARE(fixture->RootNode()->text(0), label);

    // From the second load on there is a tree to lose, and the question about it needs its answer.
    fixture->modals.Answer(QMessageBox::Yes);
    fixture->Load(fixture->Path(file));
    // The full path is given here without the trailing blank, so the label is the bare file name
    // even in the row that kept the blank above.
    QCOMPARE(fixture->RootNode()->text(0), QFileInfo(file).fileName());
}

void TestLoadSave::secondLoad_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<bool>("secondExists");
    QTest::addColumn<QStringList>("laterBoxes");
    QTest::addColumn<QString>("rootChild");
    QTest::newRow("yes") << QMessageBox::Yes << true << QStringList{kDone} << u"Second"_s;
    // After "yes" the old tree goes only once there is a new file to read: with the file missing,
    // Menu is still the root's first child.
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
    // Left unwritten for the rows without a second file, so that the load meets a name that does
    // not exist.
    if (secondExists)
        fixture->Write(u"second.dat"_s, DatBytes().Block(1, 1).Leaf(u"Second"_s, u"2"_s).bytes);
    fixture->modals.boxes.clear();

    fixture->modals.Answer(answer);
    fixture->Load(fixture->Path(u"second.dat"_s));

    // value(0) gives an empty box when none was shown, so a missing question fails the comparison
    // below instead of reading past the end of the list.
    const ShownBox question = fixture->modals.boxes.value(0);
    QCOMPARE(question.caption, u"Чтение"_s);
    QCOMPARE(question.text, kQuestion);
    QCOMPARE(question.icon, QMessageBox::NoIcon);
    QCOMPARE(question.buttons, QStringList({u"&Да"_s, u"&Нет"_s}));
    QStringList later;
    // Starts after the question, which leaves the boxes that followed the answer: one after "yes",
    // none after "no".
    for (const ShownBox& box : fixture->modals.boxes.mid(1))
        later << box.text;
    QCOMPARE(later, laterBoxes);
    // The two files differ in the root's first child, so its label tells which tree is in the
    // view.
    QCOMPARE(fixture->RootNode()->child(0)->text(0), rootChild);
    QCOMPARE(fixture->DisabledCommandControls(), QStringList());
}

void TestLoadSave::enterOnTheLoadQuestionKeepsTheWork_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
}

void TestLoadSave::enterOnTheLoadQuestionKeepsTheWork()
{
    QFETCH(int, key);
    const QString path = fixture->Write(u"work.dat"_s, WorkedExample());
    fixture->Load(path);
    fixture->Click({u"A"_s});
    // An unsaved edit, so there is work to lose; it has to survive along with the mark that the
    // window is modified.
    fixture->TypeIntoPane(u"edited"_s);
    fixture->modals.boxes.clear();

    // Enter in the path field loads; Enter again, on the question, must not lose the work.
    fixture->modals.AnswerWithKey(Qt::Key(key));
    auto* edtDat = fixture->Child<QLineEdit>(u"edtDat"_s);
    edtDat->setFocus();
    QTest::keyClick(edtDat, Qt::Key_Return);

    // The question is the only box. Had the key meant "yes", a second one would have reported the
    // load.
    QCOMPARE(fixture->modals.boxes.size(), 1);
    QCOMPARE(fixture->modals.boxes[0].text, kQuestion);
    QCOMPARE(fixture->modals.boxes[0].buttons, QStringList({u"&Да"_s, u"&Нет"_s}));
    QCOMPARE(fixture->TextOf({u"A"_s}), u"edited"_s);
    QVERIFY(fixture->Window().isWindowModified());
}

void TestLoadSave::refusedLoad_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("viewKept");
    QTest::newRow("missing") << u"missing.dat"_s << kNoFile << true;
    QTest::newRow("folder") << u"folder"_s << kNoFile << true;
    QTest::newRow("empty") << QString() << kNoFile << true;
    // Blanks around a path are ignored, which leaves this one empty, and it is refused like the
    // row before it.
    QTest::newRow("blanks") << u"   "_s << kNoFile << true;
    // The one refusal here that empties the view: the file exists and is read, and is turned down
    // for its first bytes.
    QTest::newRow("packed") << u"packed.dat"_s << kPacked << false;
}

void TestLoadSave::refusedLoad()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(bool, viewKept);
    QDir(fixture->Path({})).mkdir(u"folder"_s);
    // A complete worked example follows the four letters, so it is they that make the file count
    // as packed.
    fixture->Write(u"packed.dat"_s, QByteArray("ZL01") + WorkedExample());
    fixture->LoadBytes(WorkedExample());
    fixture->Click({u"A"_s});
    fixture->modals.boxes.clear();

    fixture->modals.Answer(QMessageBox::Yes);
    fixture->Load(typed);

    QCOMPARE(fixture->modals.boxes.size(), 2);
    QCOMPARE(fixture->modals.boxes[1].caption, u"Чтение"_s);
    QCOMPARE(fixture->modals.boxes[1].text, message);
    QCOMPARE(fixture->DisabledCommandControls(), QStringList());
    QCOMPARE(bool(fixture->RootNode()), viewKept);
    // "B" is the text of record A, selected before the load. Where the view is kept the selection
    // has to be kept with it.
    QCOMPARE(fixture->Pane()->Lines(), viewKept ? u"B"_s : QString());
    QVERIFY(fixture->StatusText().isEmpty());
    // The previous tree stays loaded even where its view is gone.
    VerifyWorkedExampleSaves();
}

void TestLoadSave::damagedFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QStringList>("labels");
    const QString menu = u"Menu"_s;
    const QString ok = u"Ok"_s;
    QTest::newRow("empty file") << QByteArray() << 0 << QStringList();
    // The worked example cut inside each of its fields.
    const QByteArray example = WorkedExample();
    // In the rows made by cutting the example, the offset reported equals the number of bytes
    // kept.
    QTest::newRow("cut after the kind") << example.left(1) << 1 << QStringList();
    QTest::newRow("cut before the first record") << example.left(5) << 5 << QStringList();
    // The record has been begun but its name has not been reached, so it appears in the tree with
    // an empty label.
    QTest::newRow("cut before a record's type") << example.left(13) << 13 << QStringList{QString()};
    QTest::newRow("cut before a nested block") << example.left(24) << 24 << QStringList{menu};
    QTest::newRow("cut inside a nested block's count") << example.left(27) << 27 << QStringList{menu};
    // A letter takes two bytes. The cut leaves both bytes of "O" and the first one of "k"; the
    // half letter is dropped and the name reads "O".
    QTest::newRow("name cut after an odd byte")
        << example.left(33) << 33 << QStringList{menu, u"O"_s};
    QTest::newRow("cut inside a text") << example.left(40) << 40 << QStringList{menu, ok};
    QTest::newRow("cut between records") << example.left(44) << 44 << QStringList{menu, ok};
    QTest::newRow("cut before a name") << example.left(53) << 53 << QStringList{menu, ok, QString()};
    QTest::newRow("text cut after an odd byte")
        << example.left(58) << 58 << QStringList{menu, ok, u"A"_s};
    // The last record's text has all its letters but not its whole end mark. That still counts as
    // damage, and the record is kept.
    QTest::newRow("last byte missing") << example.left(60) << 60 << QStringList{menu, ok, u"A"_s};
    // The one record ends at byte 24, and that is where the reader has to stop and report, however
    // many records the block announces.
    QTest::newRow("count beyond the data")
        << DatBytes().Block(0, 1000000).Short(0, u"only"_s, u"one"_s).bytes << 24
        << QStringList{u"only"_s};
    // The same with 2147483647 records announced. Reading has to go by the data: setting room
    // aside for the announced number would fail before the first record.
    QTest::newRow("largest count")
        << DatBytes().Block(1, std::numeric_limits<int32_t>::max()).Leaf(u"a"_s, u"b"_s).bytes
        << 22 << QStringList{u"a"_s};
}

void TestLoadSave::damagedFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, offset);
    QFETCH(QStringList, labels);

    fixture->LoadBytes(bytes, u"damaged.dat"_s);

    // A damaged file gives this one box in place of the message that the load is finished.
    QCOMPARE(fixture->modals.boxes.size(), 1);
    QCOMPARE(fixture->modals.boxes[0].caption, u"Чтение"_s);
    QCOMPARE(fixture->modals.boxes[0].text, DamagedText(offset));
    QCOMPARE(fixture->RootNode()->text(0), u"damaged.dat"_s);
    QCOMPARE(AllLabels(fixture->RootNode()), labels);
    QCOMPARE(fixture->DisabledCommandControls(), QStringList());
    // What was read of a damaged file can be shown like any other tree.
    fixture->View()->expandAll();
    // The branches were opened first, so that every node has a row to click on.
    for (const ViewNode& node : fixture->AllNodes())
        fixture->ClickNode(node);
    QCOMPARE(fixture->modals.boxes.size(), 1);
}

// Values the format allows but hardly ever holds: they load without a complaint and save back.
void TestLoadSave::unusualValues_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("labels");
    // A negative count loads as a block without records, not as damage, and has to be written back
    // as -1 and not as 0.
    QTest::newRow("count -1") << DatBytes().Block(1, -1).bytes << QStringList();
    QTest::newRow("nested count -1")
        << DatBytes().Block(1, 1).Branch(u"b"_s).Block(1, -1).bytes << QStringList{u"b"_s};
    // These kinds are all followed by short records, the shape that the tests also use with kind
    // 0. The number itself must survive, so 2 and 255 may not come back as 0.
    for (const int kind : {0, 2, 255}) {
        QTest::addRow("block kind %d", kind)
            << DatBytes().Block(kind, 2).Short(0, u"x"_s, u"1"_s).Short(2, u"y"_s, u"2"_s).bytes
            << QStringList{u"x"_s, u"y"_s};
        QTest::addRow("nested block kind %d", kind)
            << DatBytes().Block(1, 1).Branch(u"b"_s).Block(kind, 1).Short(0, u"x"_s, u"1"_s).bytes
            << QStringList{u"b"_s, u"x"_s};
    }
}

void TestLoadSave::unusualValues()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, labels);

    fixture->LoadBytes(bytes);

    QCOMPARE(fixture->modals.boxes.size(), 1);
    QCOMPARE(fixture->modals.boxes[0].text, kDone);
    QCOMPARE(AllLabels(fixture->RootNode()), labels);
    fixture->Save(fixture->Path(u"copy.dat"_s));
    // The saved file must be equal byte for byte, which also covers values that the view does not
    // show, such as the block's kind.
    QCOMPARE(fixture->Read(u"copy.dat"_s), bytes);
}

void TestLoadSave::unreadableFile_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("message");
    // The system's reason, in Russian.
    QTest::addColumn<QString>("reason");
    // The row's file gets no permission bits at all in the test below, so opening it already
    // fails; the next row's file opens and fails on the first read.
    QTest::newRow("no permission")
        << u"locked.dat"_s << u"Невозможно открыть файл"_s << u"Нет прав доступа."_s;
    // A regular file whose first read fails, as a failing disk would.
    QTest::newRow("the read fails")
        << u"/proc/self/mem"_s << u"Ошибка чтения файла"_s << u"Ошибка ввода-вывода."_s;
}

void TestLoadSave::unreadableFile()
{
    QFETCH(QString, path);
    QFETCH(QString, message);
    QFETCH(QString, reason);
    // The absolute path is used as it stands; the other name is looked for in the test's own
    // folder.
    const QString file = QFileInfo(path).isAbsolute() ? path : fixture->Path(path);
    fixture->Write(u"locked.dat"_s, WorkedExample());
    QVERIFY(QFile::setPermissions(fixture->Path(u"locked.dat"_s), {}));
    fixture->LoadBytes(WorkedExample());
    fixture->modals.boxes.clear();

    // Mode bits do not stop a privileged user such as root. Where that can't be arranged
    // otherwise, the file would open and the test would say nothing, so it is skipped.
    if (!PermissionsBindHere(QFile::encodeName(fixture->Path(u"probe"_s)).constData()))
        QSKIP("file permissions do not bind this user");

    fixture->modals.Answer(QMessageBox::Yes);
    {
        // Held for the load alone, so the checks and the save after the block run without it.
        const PermissionsBind bind;
        fixture->Load(file);
    }

    QCOMPARE(fixture->modals.boxes.size(), 2);
    const ShownBox& box = fixture->modals.boxes[1];
    QCOMPARE(box.caption, u"Lexorium"_s);
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.text, message + u" \""_s + file + u"\". "_s + reason);
    QCOMPARE(fixture->DisabledCommandControls(), QStringList());
    // Other than with a missing file, the view is empty after this error, so the tree has to be
    // checked through a save.
    QVERIFY(!fixture->RootNode());
    QVERIFY(fixture->StatusText().isEmpty());
    // The file was never read: the previous tree is still loaded.
    VerifyWorkedExampleSaves();
}

void TestLoadSave::oversizedFile()
{
    fixture->LoadBytes(WorkedExample());
    QFile big(fixture->Path(u"big.dat"_s));
    QVERIFY(big.open(QIODevice::WriteOnly));
    // 3221225472 bytes, more than the 2147483647 a signed 32-bit size can hold. The shift is done
    // in 64 bits because the value would overflow an int. Setting the length writes no data, so on
    // common file systems the file takes hardly any room.
    QVERIFY(big.resize(qint64(3) << 30));
    big.close();
    fixture->modals.boxes.clear();

    fixture->modals.Answer(QMessageBox::Yes);
    fixture->Load(big.fileName());

    QCOMPARE(fixture->modals.boxes.size(), 2);
    QCOMPARE(fixture->modals.boxes[1].caption, u"Lexorium"_s);
    QCOMPARE(fixture->modals.boxes[1].icon, QMessageBox::Critical);
    QCOMPARE(fixture->modals.boxes[1].text, u"Range check error"_s);
    QCOMPARE(fixture->DisabledCommandControls(), QStringList());
    QVERIFY(!fixture->RootNode());
    VerifyWorkedExampleSaves();
}

void TestLoadSave::browse()
{
    const QString chosen = fixture->Write(u"chosen.dat"_s, WorkedExample());
    auto* path = fixture->Child<QLineEdit>(u"edtDat"_s);
    auto* button = fixture->Button(u"btnDat"_s);

    fixture->modals.ChooseFile(chosen);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(path->text(), chosen);
    // Choosing a file here only fills in the path; the load is a separate step, while Ctrl+O does
    // both.
    QVERIFY(!fixture->RootNode());

    // Cancelled: the path stays. The dialog opens on the previous choice, not on edtDat.
    path->setText(u"typed.dat"_s);
    QStringList offered;
    // Reads what the dialog offers before rejecting it, as the selection is gone once the dialog
    // is closed.
    fixture->modals.OnFileDialog([&offered](QFileDialog& dialog) {
        offered = dialog.selectedFiles();
        dialog.reject();
    });
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(path->text(), u"typed.dat"_s);
    // The choice made first is offered again, although the field said typed.dat when the dialog
    // was opened.
    QCOMPARE(offered, QStringList{chosen});
    QCOMPARE(fixture->modals.fileDialogs, 2);
    QVERIFY(fixture->modals.boxes.isEmpty());
}

void TestLoadSave::save()
{
    fixture->LoadBytes(WorkedExample(), u"in.dat"_s);
    fixture->modals.boxes.clear();
    TFrmMain& window = fixture->Window();
    // windowTitle() returns the title as it was set, with the "[*]" that Qt replaces by a star on
    // the screen while the window is modified.
    QCOMPARE(window.windowTitle(), u"in.dat[*] — Lexorium v1.1 для игры \"Орбитея\""_s);

    // A name without an extension gets ".dat".
    fixture->Save(fixture->Path(u"out"_s));

    // The name typed was "out", so the file being found under out.dat shows the extension was
    // added before writing.
    QCOMPARE(fixture->Read(u"out.dat"_s), WorkedExample());
    QCOMPARE(fixture->modals.boxes.size(), 1);
    QCOMPARE(fixture->modals.boxes[0].caption, u"Сохранение"_s);
    QCOMPARE(fixture->modals.boxes[0].text, u"Сохранено\r\n"_s + fixture->Path(u"out.dat"_s));
    // The file saved to is the open one, and everything that names the open file says so.
    QCOMPARE(fixture->RootNode()->text(0), u"out.dat"_s);
    QCOMPARE(fixture->Child<QLineEdit>(u"edtDat"_s)->text(), fixture->Path(u"out.dat"_s));
    QCOMPARE(window.windowTitle(), u"out.dat[*] — Lexorium v1.1 для игры \"Орбитея\""_s);
    QCOMPARE(fixture->ShownLabel(u"lblFile"_s), u"out.dat"_s);
    QVERIFY(fixture->StatusText().isEmpty());
    QCOMPARE(fixture->DisabledCommandControls(), QStringList());
}

void TestLoadSave::saveOverExistingFile()
{
    fixture->LoadBytes(WorkedExample());
    fixture->Write(u"old.dat"_s, "old bytes");
    fixture->modals.boxes.clear();

    // This answers Qt's question whether to replace old.dat, so it has to be queued before the
    // save opens the dialog.
    fixture->modals.Answer(QMessageBox::Yes);
    fixture->Save(fixture->Path(u"old.dat"_s));

    // Qt's own question comes first, then the message.
    QCOMPARE(fixture->modals.boxes.size(), 2);
    // The wording of this box is Qt's and may change with its version or language, so only the
    // file's name is looked for.
    QVERIFY(fixture->modals.boxes[0].text.contains(u"old.dat"_s));
    QCOMPARE(fixture->modals.boxes[1].caption, u"Сохранение"_s);
    QCOMPARE(fixture->Read(u"old.dat"_s), WorkedExample());
}

void TestLoadSave::saveFailure_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("message");
    // Whether out.dat is already there when the name is accepted. If so, Qt asks about replacing
    // it, and the old content must still be there after the failure.
    QTest::addColumn<bool>("replaces");
    QTest::newRow("the name is now a folder") << u"folder"_s << u"Невозможно создать файл"_s << false;
    QTest::newRow("the folder is gone") << u"gone"_s << u"Невозможно создать файл"_s << false;
    QTest::newRow("the folder is read-only")
        << u"read-only"_s << u"Невозможно создать файл"_s << true;
    // Made read-only by its owner, the file is not to be replaced behind their back.
    QTest::newRow("the file is read-only")
        << u"read-only file"_s << u"Невозможно создать файл"_s << true;
    QTest::newRow("the write fails") << u"size limit"_s << u"Ошибка записи в файл"_s << true;
    // The dialog would add ".dat" to /dev/full; a link takes the save there all the same.
    QTest::newRow("a link to a full device") << u"device"_s << u"Невозможно создать файл"_s << true;
}

void TestLoadSave::saveFailure()
{
    QFETCH(QString, failure);
    QFETCH(QString, message);
    QFETCH(bool, replaces);
    QDir folder(fixture->Path(u"target"_s));
    QVERIFY(folder.mkpath(u"."_s));
    // A valid file without records, unlike the worked example, so the two can't be confused when
    // the old bytes are checked.
    const QByteArray old = DatBytes().Block(0, 0).bytes;
    const QString target = folder.filePath(u"out.dat"_s);
    const bool device = failure == u"device"_s;
    if (device)
        QVERIFY(QFile::link(u"/dev/full"_s, target));
    else if (replaces)
        fixture->Write(u"target/out.dat"_s, old);
    // The prefix matches both the row with a read-only folder and the one with a read-only file;
    // the other rows do not depend on permission bits.
    if (failure.startsWith(u"read-only"_s)
        && !PermissionsBindHere(QFile::encodeName(fixture->Path(u"probe"_s)).constData()))
        QSKIP("file permissions do not bind this user");
    fixture->LoadBytes(WorkedExample());
    fixture->modals.boxes.clear();

    // The file system changes once the dialog has accepted the name.
    rlimit previousLimit{};
    // Kept so that the limit can be put back after the save. It holds for the whole process, and a
    // later test that writes a file would fail under it.
    getrlimit(RLIMIT_FSIZE, &previousLimit);
    // The limit's signal would end the editor, and the tree in it, in the middle of the save.
    struct sigaction fileSizeSignal {};
    sigaction(SIGXFSZ, nullptr, &fileSizeSignal);
    // The test relies on the signal being ignored already and does not arrange it. With the
    // default action, going over the limit would end the process instead of making the write fail.
    QVERIFY(fileSizeSignal.sa_handler == SIG_IGN);
    // Everything is captured by reference; that holds because the handler runs inside the click
    // below, while these variables still exist.
    fixture->modals.OnFileDialog([&](QFileDialog& dialog) {
        TypeFileName(dialog, target);
        if (failure == u"folder"_s)
            folder.mkdir(u"out.dat"_s);
        if (failure == u"gone"_s)
            folder.removeRecursively();
        if (failure == u"read-only"_s)
            QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner);
        if (failure == u"read-only file"_s)
            QFile::setPermissions(target, QFile::ReadOwner);
        // Sixteen bytes are fewer than the 61 of the worked example, so the file can be created
        // and the write then breaks off. The soft limit alone is lowered, which an ordinary
        // process may raise again.
        if (failure == u"size limit"_s) {
            rlimit small = previousLimit;
            small.rlim_cur = 16;
            setrlimit(RLIMIT_FSIZE, &small);
        }
    });
    {
        const PermissionsBind bind;
        QTest::mouseClick(fixture->Button(u"btnSave"_s), Qt::LeftButton);
    }
    // Limit and folder are restored before the first check, because a failing check leaves the
    // function at once.
    setrlimit(RLIMIT_FSIZE, &previousLimit);
    if (failure == u"read-only"_s)
        QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // Replacing a file is confirmed first; then only the error, and no "Сохранено".
    QCOMPARE(fixture->modals.boxes.size(), replaces ? 2 : 1);
    const ShownBox& box = fixture->modals.boxes.last();
    QCOMPARE(box.caption, u"Lexorium"_s);
    QCOMPARE(box.icon, QMessageBox::Critical);
    // Only the start is compared, as the system's reason after it differs from row to row.
    QVERIFY2(box.text.startsWith(message + u" \""_s + target + u"\". "_s), qPrintable(box.text));
    QCOMPARE(fixture->DisabledCommandControls(), QStringList());
    if (device)
        QCOMPARE(QFileInfo(target).symLinkTarget(), u"/dev/full"_s);
    else if (replaces)
        QCOMPARE(fixture->Read(u"target/out.dat"_s), old);
    // No temporary file is left behind, beside the link nor beside the device.
    QCOMPARE(folder.entryList(QDir::Files | QDir::System),
             replaces ? QStringList{u"out.dat"_s} : QStringList());
    // The pattern asks for at least one character after "full", so the device itself does not
    // match, while a file named after it with something added would.
    QCOMPARE(QDir(u"/dev"_s).entryList({u"full?*"_s}, QDir::AllEntries | QDir::System),
             QStringList());
}

void TestLoadSave::saveRefusesNul()
{
    fixture->LoadBytes(WorkedExample());
    // No gesture gets U+0000 into a text, so the model puts it there.
    fixture->Node({u"Menu"_s, u"Ok"_s})->Item().FText = std::u16string_view(u"Y\0es", 4);
    fixture->modals.boxes.clear();

    fixture->Save(fixture->Path(u"test.dat"_s));

    // Qt's question whether to replace the file, then the error, and no "Сохранено".
    QCOMPARE(fixture->modals.boxes.size(), 2);
    const ShownBox& box = fixture->modals.boxes.last();
    QCOMPARE(box.icon, QMessageBox::Critical);
    // The message names the record by its path, Menu/Ok, so the text to correct can be found.
    QCOMPARE(box.text, u"Файл \"%1\" не сохранен: в тексте записи Menu/Ok есть символ U+0000, а файл не может "
                       u"его хранить."_s.arg(fixture->Path(u"test.dat"_s)));
    QCOMPARE(fixture->DisabledCommandControls(), QStringList());
    // The file still holds the example as it was loaded: the text is refused before anything of
    // the old file is lost.
    QCOMPARE(fixture->Read(u"test.dat"_s), WorkedExample());
    // Hidden files are listed as well, since a temporary file might be hidden.
    QCOMPARE(QDir(fixture->Path({})).entryList(QDir::Files | QDir::Hidden), QStringList{u"test.dat"_s});
}

void TestLoadSave::saveWithoutTree()
{
    // A find without a file must stay silent: the one box expected below belongs to the save.
    QTest::mouseClick(fixture->Button(u"btnFind"_s), Qt::LeftButton);
    QTest::mouseClick(fixture->Button(u"btnSave"_s), Qt::LeftButton);

    QCOMPARE(fixture->modals.fileDialogs, 0);
    QCOMPARE(fixture->modals.boxes.size(), 1);
    QCOMPARE(fixture->modals.boxes[0].caption, u"Сохранение"_s);
    QCOMPARE(fixture->modals.boxes[0].text, u"Нечего сохранять: файл не загружен."_s);
    // The folder is still empty, so nothing was written, not even an empty file.
    QCOMPARE(QDir(fixture->Path({})).entryList(QDir::Files), QStringList());
}


void TestLoadSave::saveIntoMissingFolder()
{
    fixture->LoadBytes(WorkedExample());
    fixture->modals.boxes.clear();
    // The dialog stays up after the message: the second name is typed into the same dialog.
    QPointer<QFileDialog> first;
    // The handlers are used in the order they are queued, one each time the dialog waits for
    // input. Both have to be queued before the click, which returns when the dialog is done.
    fixture->modals.OnFileDialog([&first, this](QFileDialog& dialog) {
        first = &dialog;
        TypeFileName(dialog, fixture->Path(u"missing/out.dat"_s));
    });
    fixture->modals.OnFileDialog([&first, this](QFileDialog& dialog) {
        // Shows that the user is back in the dialog already open, not in a new one. A failure here
        // leaves the handler, not the test function.
        QCOMPARE(&dialog, first.data());
        TypeFileName(dialog, fixture->Path(u"out.dat"_s));
    });
    QTest::mouseClick(fixture->Button(u"btnSave"_s), Qt::LeftButton);

    // One dialog, counted twice, because it came up for input again after the message about the
    // folder.
    QCOMPARE(fixture->modals.fileDialogs, 2);
    QCOMPARE(fixture->modals.boxes.size(), 2);
    QCOMPARE(fixture->modals.boxes[0].text,
             u"Папки «%1» нет. Выберите другую папку."_s.arg(fixture->Path(u"missing"_s)));
    QCOMPARE(fixture->modals.boxes[1].text, u"Сохранено\r\n"_s + fixture->Path(u"out.dat"_s));
    QCOMPARE(fixture->Read(u"out.dat"_s), WorkedExample());
}

void TestLoadSave::bytesAfterTheTreeAreNamed()
{
    // Three bytes follow the 61 of the tree. The load succeeds and reports them in the status, and
    // the save checked at the end writes the 61 without them.
    fixture->LoadBytes(WorkedExample() + "xyz");
    QCOMPARE(fixture->modals.boxes.last().text, kDone);
    QCOMPARE(fixture->StatusText(),
             u"За деревом записей в файле еще 3 байт; при сохранении они не будут записаны"_s);
    VerifyWorkedExampleSaves();
}

void TestLoadSave::enterInThePathFieldLoads()
{
    auto* edtDat = fixture->Child<QLineEdit>(u"edtDat"_s);
    // Write returns the full path of the file it made, so the field gets a path that does not
    // depend on the working folder.
    edtDat->setText(fixture->Write(u"typed.dat"_s, WorkedExample()));
    edtDat->setFocus();
    QTest::keyClick(edtDat, Qt::Key_Return);
    QCOMPARE(fixture->RootNode()->text(0), u"typed.dat"_s);
    QCOMPARE(fixture->modals.boxes.last().text, kDone);
}

// The members defined after this line still belong to the test: they are declared in the class, so
// the generated code can call them wherever they are defined.
QTEST_MAIN(TestLoadSave)
#include "tst_loadsave.moc"

// The notice that changes are not safe from a crash is a field of the status bar, not a message
// the next one wipes, and it stays for as long as they are not; nothing typed meanwhile is lost
// once the journal can be written again.
void TestLoadSave::unprotectedChanges_data()
{
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("a file where the recovery folder belongs") << false;
    QTest::newRow("a read-only recovery folder") << true;
}

void TestLoadSave::unprotectedChanges()
{
    QFETCH(bool, readOnly);
    if (readOnly && !PermissionsBindHere(QFile::encodeName(fixture->Path(u"probe"_s)).constData()))
        QSKIP("the file permissions do not bind this user");
    const QString recovery = RecoveryJournal::DefaultFolder();
    // Serves both rows. remove takes away the file that stands in the folder's place and does
    // nothing to a real folder, mkpath then makes the folder if it is not there, and the last call
    // gives the write permission back. Running it twice does no harm, as happens below.
    const auto repair = [&recovery] {
        QFile::remove(recovery);
        QDir().mkpath(recovery);
        QFile::setPermissions(recovery, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    };
    // The next test's window finds the folder as it should be, whatever fails here.
    const auto repaired = qScopeGuard(repair);
    if (readOnly) {
        QVERIFY(QDir().mkpath(recovery));
        QVERIFY(QFile::setPermissions(recovery, QFile::ReadOwner | QFile::ExeOwner));
    } else {
        // The folder has to go first, so that a plain file can take its name. No folder can then
        // be made at that path, which works for any user, so this row needs no permission check.
        QVERIFY(QDir(recovery).removeRecursively());
        QFile notAFolder(recovery);
        QVERIFY(notAFolder.open(QIODevice::WriteOnly));
    }
    const QString file = fixture->Write(u"unprotected.dat"_s, WorkedExample());
    const auto* field = fixture->Child<QLabel>(u"lblUnprotected"_s);
    QVERIFY(field);
    // The field is hidden before a file is loaded, so its appearance below is the load's doing.
    QVERIFY(!field->isVisible());
    {
        // The journal's thread, made by the load, keeps to the mode bits as well.
        std::optional<PermissionsBind> bind;
        // Optional because the other row does not need it, and declared outside this condition so
        // that it lasts through the load.
        if (readOnly)
            bind.emplace();
        fixture->Load(file);
    }
    // The journal works on a thread of its own, so its failure may reach the window some time
    // after Load has returned.
    QTRY_VERIFY(field->isVisible());
    QCOMPARE(field->text(), u"Изменения не защищены от сбоя"_s);
    QVERIFY2(field->toolTip().startsWith(u"Несохраненные изменения не защищены от сбоя: папка журналов "
                                         u"восстановления недоступна."_s),
             qPrintable(field->toolTip()));
    QVERIFY(field->toolTip().contains(recovery));

    fixture->Click({u"A"_s});
    fixture->TypeIntoPane(u"typed while unprotected"_s);
    // Ctrl+R puts the loaded text back and writes a status message. The field must outlast that
    // message, and the text is then typed anew so that there is a change to protect.
    fixture->Press(Qt::Key_R, Qt::ControlModifier);
    QCOMPARE(fixture->StatusText(), u"Возвращен загруженный текст записи"_s);
    fixture->TypeIntoPane(u"typed while unprotected"_s);
    // More than a second passes without a key, so a notice that merely timed out would be gone by
    // the check below.
    QTest::qWait(1200);
    QVERIFY(field->isVisible());

    repair();
    // The repair alone is not taken as enough: one more change gives the journal something to
    // write, and the notice goes once that has worked.
    QTest::keyClicks(fixture->Pane(), u"!"_s);
    QTRY_VERIFY_WITH_TIMEOUT(!field->isVisible(), 5000);
    QVERIFY(field->toolTip().isEmpty());

    // A crash now loses nothing typed while the journal could not be written.
    fixture->Restart();
    // Answers are used in the order they are queued, the last one for the offer to recover, so
    // both must be there before the load.
    fixture->modals.Answer(QMessageBox::Ok);
    fixture->modals.Answer(QMessageBox::Yes);
    fixture->Load(file);
    QCOMPARE(fixture->modals.boxes.last().caption, u"Восстановление"_s);
    QCOMPARE(fixture->StatusText(), u"Восстановлено записей: 1"_s);
    // The text has the part typed while nothing could be written as well as the "!" typed later,
    // so the journal must have taken the record's whole text and not just the last key.
    QCOMPARE(fixture->TextOf({u"A"_s}), u"typed while unprotected!"_s);
}

// A recovery folder that cannot be written: the changes brought back are not protected, and the
// field says so past the recovery's own message; the journal cannot be removed after the save,
// yet the next load offers nothing, as the file holds every text it has.
void TestLoadSave::recoveryFromAReadOnlyFolder()
{
    if (!PermissionsBindHere(QFile::encodeName(fixture->Path(u"probe"_s)).constData()))
        QSKIP("the file permissions do not bind this user");
    const QString recovery = RecoveryJournal::DefaultFolder();
    const auto repaired = qScopeGuard(
        [&recovery] { QFile::setPermissions(recovery, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); });
    const QString file = fixture->Write(u"crashed.dat"_s, WorkedExample());
    fixture->Load(file);
    fixture->Click({u"A"_s});
    fixture->TypeIntoPane(u"before the crash"_s);
    // The journal is written some time after the typing. Restarting before its file exists would
    // leave nothing to recover.
    QTRY_VERIFY(!QDir(recovery).entryList({u"*.journal"_s}).isEmpty());
    fixture->Restart();

    // Done after the restart, so the journal is on disk and readable, but in a folder that lets no
    // file be added or removed.
    QVERIFY(QFile::setPermissions(recovery, QFile::ReadOwner | QFile::ExeOwner));
    // Looked up after the restart, so that it belongs to the window that does the recovery.
    const auto* field = fixture->Child<QLabel>(u"lblUnprotected"_s);
    // Lasts to the end of the test, so the load, the save and the second load are all bound by the
    // mode bits. It is declared after the guard and thus destroyed before the guard gives the
    // permission back.
    const PermissionsBind bind;
    fixture->modals.Answer(QMessageBox::Ok);
    fixture->modals.Answer(QMessageBox::Yes);
    fixture->Load(file);
    QCOMPARE(fixture->modals.boxes.last().caption, u"Восстановление"_s);
    QCOMPARE(fixture->StatusText(), u"Восстановлено записей: 1"_s);
    QVERIFY(field->isVisible());
    QCOMPARE(fixture->TextOf({u"A"_s}), u"before the crash"_s);

    // The data file lies outside the recovery folder, so this save succeeds although the journal
    // beside it cannot be touched.
    fixture->Press(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(fixture->StatusText(), u"Сохранено: "_s + file);
    QVERIFY(field->isVisible());
    // The journal is still there after the save, which makes the next load the real test: it has
    // to see that the file already holds the journal's text.
    QCOMPARE(QDir(recovery).entryList({u"*.journal"_s}).size(), 1);

    fixture->Restart();
    // No answers are queued this time. The last box is the load's own, not one about recovery, and
    // the text comes from the saved file.
    fixture->Load(file);
    QCOMPARE(fixture->modals.boxes.last().caption, u"Загрузка"_s);
    QCOMPARE(fixture->TextOf({u"A"_s}), u"before the crash"_s);
}
