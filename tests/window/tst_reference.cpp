// The reference file on the real window: loading it beside the edited file in either order, the
// marks of records that differ or are missing, edits that set and clear them, F7 and Shift+F7,
// the read-only reference part of the pane, bad references, unloading, --reference, and F6 and
// Shift+F6 through what a merge left untranslated.
#include "model/tree/TItem.h"
#include "ui/views/TCombinedTextView.h"
#include "ui/views/TItemModel.h"
#include "ui/views/TMemo.h"
#include "ui/views/TTreeView.h"
#include "ui/window/StartUp.h"
#include "CliRun.h"
#include "WindowFixture.h"

#include <QGroupBox>
#include <QLabel>
#include <QProcess>
#include <QSplitter>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kCaption = u"Эталон"_s;
const QString kCounts = u"Не переведено %1 · отличаются от эталона %2 · нет в эталоне %3 · только в эталоне %4"_s;

// root { Menu { G "a", G "b", Ok "Yes" }, Gone { X "1" }, A "B" }
QByteArray EditedFile()
{
    return DatBytes()
        .Block(1, 3)
        .Branch(u"Menu"_s)
        .Block(1, 3)
        .Leaf(u"G"_s, u"a"_s)
        .Leaf(u"G"_s, u"b"_s)
        .Leaf(u"Ok"_s, u"Yes"_s)
        .Branch(u"Gone"_s)
        .Block(0, 1)
        .Short(0, u"X"_s, u"1"_s)
        .Leaf(u"A"_s, u"B"_s)
        .bytes;
}

// root { A "B", Menu { G "a", G "x", G "c", Ok "Yes" }, Extra { Z "3" } }: A moved, the second G
// differs, Gone and X are missing, the third G, Extra and Z are only here.
QByteArray ReferenceFile()
{
    return DatBytes()
        .Block(1, 3)
        .Leaf(u"A"_s, u"B"_s)
        .Branch(u"Menu"_s)
        .Block(1, 4)
        .Leaf(u"G"_s, u"a"_s)
        .Leaf(u"G"_s, u"x"_s)
        .Leaf(u"G"_s, u"c"_s)
        .Leaf(u"Ok"_s, u"Yes"_s)
        .Branch(u"Extra"_s)
        .Block(1, 1)
        .Leaf(u"Z"_s, u"3"_s)
        .bytes;
}

const QStringList kMarkedOrder{u"Menu/G#2"_s, u"Gone"_s, u"Gone/X"_s};

} // namespace

class TestReference : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup() { fixture.reset(); }

    void marksInEitherOrder_data();
    void marksInEitherOrder();
    void marksArePainted();
    void newFileIsMatchedAgain();
    void paneShowsTheReference();
    void referencePartTakesNoTyping();
    void editsSetAndClearMarks();
    void stepsThroughDifferences();
    void stepWithoutDifferences();
    void aBranchsOwnTextIsNamedAsSuch();
    void stepsThroughUntranslatedAfterAMerge();
    void badReferenceChangesNothing_data();
    void badReferenceChangesNothing();
    void damagedReferenceLoadsWhatItCan();
    void unloadingRestoresThePane();
    void referenceOnTheCommandLine();
    void helpNamesTheOption();
    void tooltipsNameTheKeys_data();
    void tooltipsNameTheKeys();

private:
    void LoadReference(const QByteArray& bytes, const QString& name = u"ref.dat"_s);
    // The marked nodes' states by their paths: 1 differs, 2 missing, as ReferenceState numbers them.
    QMap<QString, int> Marks() const;
    QString Counts() const { return fixture->ShownLabel(u"lblReferenceCounts"_s); }
    QString ReferenceShown() const;
    QString ReferenceCaption() const;

    std::unique_ptr<WindowFixture> fixture;
};

void TestReference::init()
{
    fixture = std::make_unique<WindowFixture>();
    QVERIFY(fixture->Activate());
}

void TestReference::LoadReference(const QByteArray& bytes, const QString& name)
{
    // The file dialog takes existing files only: a missing one can come from the command line.
    if (bytes.isNull()) {
        fixture->Window().LoadReferenceFromCommandLine(fixture->Path(name));
        return;
    }
    fixture->LoadReference(fixture->Write(name, bytes));
}

QMap<QString, int> TestReference::Marks() const
{
    QMap<QString, int> marks;
    for (const ViewNode& node : fixture->AllNodes()) {
        const QVariant state = node.Index().data(TItemModel::ReferenceStateRole);
        if (state.isValid() && state.toInt() != 0)
            marks[PathOf(node)] = state.toInt();
    }
    return marks;
}

QString TestReference::ReferenceShown() const
{
    const auto* combined = fixture->Child<TCombinedTextView>(u"txtReference"_s);
    return combined->isVisible() ? combined->Lines() : fixture->Child<TMemo>(u"memReference"_s)->Lines();
}

QString TestReference::ReferenceCaption() const
{
    return fixture->Child<QLabel>(u"lblReferenceCaption"_s)->text();
}

void TestReference::marksInEitherOrder_data()
{
    QTest::addColumn<bool>("referenceFirst");
    QTest::newRow("file, then reference") << false;
    QTest::newRow("reference, then file") << true;
}

void TestReference::marksInEitherOrder()
{
    QFETCH(bool, referenceFirst);
    if (referenceFirst)
        LoadReference(ReferenceFile());
    fixture->LoadBytes(EditedFile());
    if (!referenceFirst)
        LoadReference(ReferenceFile());

    const QMap<QString, int> expected{{u"Menu/G#2"_s, 1}, {u"Gone"_s, 2}, {u"Gone/X"_s, 2}};
    QCOMPARE(Marks(), expected);
    QCOMPARE(Counts(), kCounts.arg(6).arg(1).arg(2).arg(3));
    const ShownBox& referenceBox = fixture->modals.boxes[referenceFirst ? 0 : 1];
    QCOMPARE(referenceBox.caption, kCaption);
    QCOMPARE(referenceBox.text, u"Загрузка завершена"_s);
    QVERIFY(!fixture->Window().isWindowModified());
}

void TestReference::marksArePainted()
{
    fixture->LoadBytes(EditedFile());
    LoadReference(ReferenceFile());
    fixture->RootNode()->setExpanded(true);
    fixture->At(u"Menu"_s)->setExpanded(true);
    QWidget* viewport = fixture->View()->viewport();
    const QImage shot = viewport->grab().toImage();
    // Whether any pixel of the row, past its label, is far from grey: a coloured mark.
    const auto coloured = [&shot](const ViewNode& node) {
        const QRect row = node->Rect();
        for (int y = row.top(); y <= row.bottom(); ++y) {
            for (int x = row.left(); x < std::min(row.right(), shot.width()); ++x) {
                const QColor pixel = shot.pixelColor(x, y);
                if (std::abs(pixel.red() - pixel.blue()) > 80)
                    return true;
            }
        }
        return false;
    };
    QVERIFY(coloured(fixture->At(u"Menu/G#2"_s)));
    QVERIFY(coloured(fixture->At(u"Gone"_s)));
    QVERIFY(!coloured(fixture->At(u"Menu/G"_s)));
    QVERIFY(!coloured(fixture->At(u"A"_s)));
}

void TestReference::newFileIsMatchedAgain()
{
    LoadReference(ReferenceFile());
    fixture->LoadBytes(EditedFile());
    fixture->modals.Answer(QMessageBox::Yes);
    fixture->LoadBytes(ReferenceFile(), u"same.dat"_s);

    QVERIFY(Marks().isEmpty());
    QCOMPARE(Counts(), kCounts.arg(6).arg(0).arg(0).arg(0));
}

void TestReference::paneShowsTheReference()
{
    fixture->LoadBytes(EditedFile());
    LoadReference(ReferenceFile());

    struct Case {
        QString path;
        bool noSum;
        QString caption;
        QString reference;
        QString edited;
    };
    const QString own = u"Эталон (только для чтения)"_s;
    const Case cases[] = {
        {u"Menu/G#2"_s, false, own, u"x"_s, u"b"_s},
        {u"A"_s, false, own, u"B"_s, u"B"_s},
        {u"Gone/X"_s, false, u"Нет в эталоне"_s, QString(), u"1"_s},
        {u"Menu"_s, false, own, u"a\r\n\r\nx\r\n\r\nc\r\n\r\nYes\r\n\r\n"_s,
         u"a\r\n\r\nb\r\n\r\nYes\r\n\r\n"_s},
        {u"Menu"_s, true, own, QString(), QString()},
    };
    for (const Case& shown : cases) {
        fixture->SetNoSum(shown.noSum);
        const ViewNode node = fixture->At(shown.path);
        fixture->View()->Reveal(node.Index());
        fixture->ClickNode(node);
        QCOMPARE(ReferenceCaption(), shown.caption);
        QCOMPARE(ReferenceShown(), shown.reference);
        QCOMPARE(fixture->ShownText(), shown.edited);
    }
    // The reference part sits above the editable one, a splitter between.
    auto* splitter = fixture->Child<QSplitter>(u"splText"_s);
    QCOMPARE(splitter->orientation(), Qt::Vertical);
    QCOMPARE(splitter->widget(0)->objectName(), u"pnlReference"_s);
    QVERIFY(splitter->widget(1)->isAncestorOf(fixture->Pane()));
}

void TestReference::referencePartTakesNoTyping()
{
    fixture->LoadBytes(EditedFile());
    LoadReference(ReferenceFile());
    fixture->View()->Reveal(fixture->At(u"Menu/G#2"_s).Index());
    fixture->ClickNode(fixture->At(u"Menu/G#2"_s));
    auto* reference = fixture->Child<TMemo>(u"memReference"_s);

    QTest::mouseClick(reference->viewport(), Qt::LeftButton);
    QTest::keyClicks(reference, u"typed"_s);
    QTest::keyClick(reference, Qt::Key_Backspace);

    QCOMPARE(reference->Lines(), u"x"_s);
    QCOMPARE(fixture->At(u"Menu/G#2"_s)->Item().FText.View(), u"b");
    QVERIFY(!fixture->Window().isWindowModified());
}

void TestReference::editsSetAndClearMarks()
{
    fixture->LoadBytes(EditedFile());
    LoadReference(ReferenceFile());
    fixture->View()->Reveal(fixture->At(u"Menu/G#2"_s).Index());

    // Made equal to the reference: the mark goes.
    fixture->ClickNode(fixture->At(u"Menu/G#2"_s));
    fixture->TypeIntoPane(u"x"_s);
    QCOMPARE(fixture->At(u"Menu/G#2"_s)->Item().FText.View(), u"x");
    QVERIFY(!Marks().contains(u"Menu/G#2"_s));
    QCOMPARE(Counts(), kCounts.arg(7).arg(0).arg(2).arg(3));

    // Made to differ: the mark comes, on another record too.
    fixture->TypeIntoPane(u"xy"_s);
    fixture->ClickNode(fixture->At(u"Menu/G"_s));
    fixture->TypeIntoPane(u"changed"_s);
    const QMap<QString, int> expected{{u"Menu/G"_s, 1}, {u"Menu/G#2"_s, 1}, {u"Gone"_s, 2}, {u"Gone/X"_s, 2}};
    QCOMPARE(Marks(), expected);
    QCOMPARE(Counts(), kCounts.arg(5).arg(2).arg(2).arg(3));

    // A missing record stays missing whatever it says.
    fixture->View()->Reveal(fixture->At(u"Gone/X"_s).Index());
    fixture->ClickNode(fixture->At(u"Gone/X"_s));
    fixture->TypeIntoPane(u"anything"_s);
    QCOMPARE(Marks()[u"Gone/X"_s], 2);
    QCOMPARE(Counts(), kCounts.arg(5).arg(2).arg(2).arg(3));
}

void TestReference::stepsThroughDifferences()
{
    fixture->LoadBytes(EditedFile());
    // Without a reference there is nothing to step through.
    fixture->Press(Qt::Key_F7);
    QCOMPARE(fixture->StatusText(), u"Сначала загрузите эталон"_s);
    LoadReference(ReferenceFile());
    const QString wrappedEnd = u" (достигнут конец, поиск продолжен с начала)"_s;

    QStringList visited;
    QStringList statuses;
    for (int press = 0; press < 4; ++press) {
        fixture->Press(Qt::Key_F7);
        visited << fixture->SelectedPath();
        statuses << fixture->StatusText();
    }
    QCOMPARE(visited, kMarkedOrder + QStringList{kMarkedOrder[0]});
    QCOMPARE(statuses, (QStringList{u"Текст отличается от эталона"_s, u"Записи нет в эталоне"_s,
                                    u"Записи нет в эталоне"_s, u"Текст отличается от эталона"_s + wrappedEnd}));

    // Back from the first wraps to the last; from a record between, the one before it.
    fixture->Press(Qt::Key_F7, Qt::ShiftModifier);
    QCOMPARE(fixture->SelectedPath(), u"Gone/X"_s);
    QCOMPARE(fixture->StatusText(), u"Записи нет в эталоне (достигнуто начало, поиск продолжен с конца)"_s);
    fixture->ClickNode(fixture->At(u"A"_s));
    fixture->Press(Qt::Key_F7, Qt::ShiftModifier);
    QCOMPARE(fixture->SelectedPath(), u"Gone/X"_s);
    fixture->ClickNode(fixture->At(u"Menu/Ok"_s));
    fixture->Press(Qt::Key_F7, Qt::ShiftModifier);
    QCOMPARE(fixture->SelectedPath(), u"Menu/G#2"_s);

    // A step shows as a click would, the reference part included.
    fixture->Press(Qt::Key_F7);
    QCOMPARE(fixture->SelectedPath(), u"Gone"_s);
    const QString shown = fixture->ShownText();
    const QString reference = ReferenceCaption() + ReferenceShown();
    fixture->ClickNode(fixture->Selected());
    QCOMPARE(fixture->ShownText(), shown);
    QCOMPARE(ReferenceCaption() + ReferenceShown(), reference);

    // Made equal to the reference, the record is no difference, and the status line stops
    // saying it is.
    fixture->ClickNode(fixture->At(u"Menu/Ok"_s));
    fixture->Press(Qt::Key_F7, Qt::ShiftModifier);
    QCOMPARE(fixture->StatusText(), u"Текст отличается от эталона"_s);
    fixture->TypeIntoPane(u"x"_s);
    QCOMPARE(fixture->At(u"Menu/G#2"_s)->Item().FText.View(), u"x");
    QVERIFY(fixture->StatusText().isEmpty());
}

void TestReference::stepWithoutDifferences()
{
    fixture->LoadBytes(EditedFile());
    LoadReference(EditedFile());
    fixture->ClickNode(fixture->At(u"A"_s));

    fixture->Press(Qt::Key_F7);

    QCOMPARE(fixture->StatusText(), u"Отличий от эталона нет"_s);
    QCOMPARE(fixture->SelectedPath(), u"A"_s);
}

// A branch of a short record has a text of its own, which its combined text leaves out: the two
// parts of the pane may show the same while the branch differs.
void TestReference::aBranchsOwnTextIsNamedAsSuch()
{
    const auto file = [](const QString& own) {
        return DatBytes().Block(1, 1).Branch(u"S"_s).Block(0, 1).Short(2, u"C"_s, own).bytes;
    };
    fixture->LoadBytes(file(u"свой"_s));
    LoadReference(file(u"own"_s));

    fixture->Press(Qt::Key_F7);
    QCOMPARE(fixture->SelectedPath(), u"S/C"_s);
    QCOMPARE(fixture->ShownText(), ReferenceShown());
    QCOMPARE(fixture->StatusText(), u"Собственный текст ветви отличается от эталона (в сборном тексте его нет)"_s);

    // Shown on its own, the text is what differs.
    fixture->SetNoSum(true);
    fixture->Press(Qt::Key_F7);
    QCOMPARE(fixture->ShownText(), u"свой"_s);
    QCOMPARE(fixture->StatusText(), u"Текст отличается от эталона (достигнут конец, поиск продолжен с начала)"_s);
}

// The update of a translation as the README tells it: merge the new original into the translation,
// then open the result against the new original.
void TestReference::stepsThroughUntranslatedAfterAMerge()
{
    const auto version = [](const QString& start, const QString& quit, const QString& hello, bool patched) {
        DatBytes bytes;
        bytes.Block(1, patched ? 3 : 2).Branch(u"Menu"_s).Block(1, patched ? 3 : 2).Leaf(u"Start"_s, start);
        if (patched)
            bytes.Leaf(u"Load"_s, u"Load"_s);
        bytes.Leaf(u"Quit"_s, quit).Leaf(u"Hello"_s, hello);
        if (patched)
            bytes.Leaf(u"Bye"_s, u"Bye"_s);
        return bytes.bytes;
    };
    // Quit was left untranslated, and the patch renames it; Start and Hello were translated.
    const QString base = fixture->Write(u"old.dat"_s, version(u"Start"_s, u"Quit"_s, u"Hello"_s, false));
    const QString ours = fixture->Write(u"ours.dat"_s, version(u"Начать"_s, u"Quit"_s, u"Привет"_s, false));
    const QString theirs = fixture->Write(u"new.dat"_s, version(u"Start"_s, u"Exit"_s, u"Hello"_s, true));
    const QString merged = fixture->Path(u"updated.dat"_s);
    const Run merge = Cli({u"merge"_s, base, ours, theirs, u"-o"_s, merged});
    QCOMPARE(merge.exitCode, 0);

    fixture->Load(merged);
    fixture->LoadReference(theirs);
    QCOMPARE(Counts(), kCounts.arg(3).arg(2).arg(0).arg(0));

    QStringList visited;
    QStringList statuses;
    for (int press = 0; press < 4; ++press) {
        fixture->Press(Qt::Key_F6);
        visited << fixture->SelectedPath();
        statuses << fixture->StatusText();
    }
    const QString same = u"Не переведено: текст как в эталоне"_s;
    QCOMPARE(visited, (QStringList{u"Menu/Load"_s, u"Menu/Quit"_s, u"Bye"_s, u"Menu/Load"_s}));
    QCOMPARE(statuses, (QStringList{same, same, same, same + u" (достигнут конец, поиск продолжен с начала)"_s}));

    // Translated, a record leaves the walk and the count; emptied, it comes back.
    fixture->Press(Qt::Key_F6);
    fixture->TypeIntoPane(u"Выход"_s);
    QCOMPARE(fixture->At(u"Menu/Quit"_s)->Item().FText.View(), u"Выход");
    QCOMPARE(Counts(), kCounts.arg(2).arg(3).arg(0).arg(0));
    fixture->Press(Qt::Key_F6, Qt::ShiftModifier);
    QCOMPARE(fixture->SelectedPath(), u"Menu/Load"_s);
    fixture->ClickNode(fixture->At(u"Hello"_s));
    fixture->TypeIntoPane(u"x"_s);
    QTest::keyClick(fixture->Pane(), Qt::Key_Backspace);
    QVERIFY(fixture->At(u"Hello"_s)->Item().FText.empty());
    QCOMPARE(Counts(), kCounts.arg(3).arg(3).arg(0).arg(0));
    fixture->ClickNode(fixture->At(u"Menu/Start"_s));
    fixture->Press(Qt::Key_F6);
    QCOMPARE(fixture->SelectedPath(), u"Menu/Load"_s);
    fixture->Press(Qt::Key_F6, Qt::ShiftModifier);
    QCOMPARE(fixture->SelectedPath(), u"Bye"_s);
    QCOMPARE(fixture->StatusText(), same + u" (достигнуто начало, поиск продолжен с конца)"_s);
    fixture->Press(Qt::Key_F6, Qt::ShiftModifier);
    QCOMPARE(fixture->SelectedPath(), u"Hello"_s);
    QCOMPARE(fixture->StatusText(), u"Не переведено: текст пуст"_s);
}

void TestReference::badReferenceChangesNothing_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    // PATH stands for where the file was looked for: the message names it.
    QTest::newRow("missing") << QByteArray()
                             << u"Невозможно прочитать файл эталона «PATH»: его нет или это не "
                                u"обычный файл."_s;
    QTest::newRow("packed") << QByteArray("ZL01") + ReferenceFile()
                            << u"Указаный файл запакован! Распакуйте его сначала."_s;
}

void TestReference::badReferenceChangesNothing()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    fixture->LoadBytes(EditedFile());
    fixture->ClickNode(fixture->At(u"A"_s));
    const int boxes = fixture->modals.boxes.size();

    LoadReference(bytes, u"bad.dat"_s);

    QCOMPARE(fixture->modals.boxes.size(), boxes + 1);
    QCOMPARE(fixture->modals.boxes.last().caption, kCaption);
    QCOMPARE(fixture->modals.boxes.last().text, message.replace(u"PATH"_s, fixture->Path(u"bad.dat"_s)));
    QVERIFY(!fixture->Child(u"splText"_s));
    QVERIFY(Counts().isEmpty());
    QVERIFY(Marks().isEmpty());
    QCOMPARE(fixture->SelectedPath(), u"A"_s);
    QCOMPARE(fixture->ShownText(), u"B"_s);
    QVERIFY(!fixture->Window().isWindowModified());

    // Over a loaded reference, it stays.
    LoadReference(ReferenceFile());
    LoadReference(bytes, u"bad.dat"_s);
    QCOMPARE(Counts(), kCounts.arg(6).arg(1).arg(2).arg(3));
    QCOMPARE(Marks().size(), 3);
}

// As the edited file's load does, a damaged reference loads what could be read, and says so.
void TestReference::damagedReferenceLoadsWhatItCan()
{
    fixture->LoadBytes(EditedFile());
    const QByteArray whole = ReferenceFile();
    // Cut inside Menu's third G: A and Menu's first two records are whole.
    const qsizetype cut = whole.indexOf(QByteArray("c\0", 2)) - 4;

    LoadReference(whole.left(cut));

    QCOMPARE(fixture->modals.boxes.last().caption, kCaption);
    QCOMPARE(fixture->modals.boxes.last().text,
             u"Файл поврежден: данные обрываются на байте %1. Загружено то, что удалось прочитать."_s.arg(cut));
    QCOMPARE(Marks().value(u"Menu/G#2"_s), 1);
    QCOMPARE(Marks().value(u"Menu/Ok"_s), 2);
    QCOMPARE(fixture->AllNodes().size(), 8);
    QVERIFY(!fixture->Window().isWindowModified());
}

void TestReference::unloadingRestoresThePane()
{
    TMemo* memText = fixture->Pane();
    auto* grpText = fixture->Child<QGroupBox>(u"grpText"_s);
    fixture->LoadBytes(EditedFile());
    fixture->ClickNode(fixture->At(u"A"_s));
    LoadReference(ReferenceFile());
    QVERIFY(memText->parentWidget() != grpText);
    fixture->Press(Qt::Key_F7);
    QCOMPARE(fixture->SelectedPath(), u"Menu/G#2"_s);
    QVERIFY(!fixture->StatusText().isEmpty());
    // Resized while the splitter stands in: the text still follows the window afterwards.
    fixture->Window().resize(fixture->Window().size() + QSize(100, 50));
    QTRY_COMPARE(grpText->size(), QSize(510, 495));

    fixture->Press(Qt::Key_W, Qt::ControlModifier | Qt::ShiftModifier);

    // What F7 said of the reference goes with it.
    QVERIFY(fixture->StatusText().isEmpty());
    QVERIFY(!fixture->Child(u"splText"_s));
    QCOMPARE(memText->parentWidget(), grpText);
    QCOMPARE(memText->geometry(), QRect(10, 20, 492, 441));
    QVERIFY(memText->isVisible());
    QCOMPARE(fixture->ShownText(), u"b"_s);
    QVERIFY(Marks().isEmpty());
    QVERIFY(Counts().isEmpty());
    fixture->Window().resize(fixture->Window().size() - QSize(100, 50));
    QTRY_COMPARE(memText->geometry(), QRect(10, 20, 392, 391));
    QCOMPARE(fixture->Child(u"txtCombined"_s)->geometry(), QRect(10, 20, 392, 391));

    // Typing still reaches the record, and F7 has nothing to step through.
    fixture->TypeIntoPane(u"new"_s);
    QCOMPARE(fixture->At(u"Menu/G#2"_s)->Item().FText.View(), u"new");
    fixture->Press(Qt::Key_F7);
    QCOMPARE(fixture->StatusText(), u"Сначала загрузите эталон"_s);
}

void TestReference::referenceOnTheCommandLine()
{
    const QString file = fixture->Write(u"given.dat"_s, EditedFile());
    const QString reference = fixture->Write(u"ref.dat"_s, ReferenceFile());

    StartEditor(fixture->Window(), file, reference);

    // One box for the two loads: the file's.
    QTRY_VERIFY(fixture->RootNode());
    QTest::qWait(50);
    QCOMPARE(fixture->modals.boxes.size(), 1);
    QCOMPARE(fixture->modals.boxes[0].caption, u"Загрузка"_s);
    QCOMPARE(fixture->modals.boxes[0].text, u"Загрузка завершена"_s);
    QCOMPARE(fixture->RootNode()->text(0), u"given.dat"_s);
    QCOMPARE(Counts(), kCounts.arg(6).arg(1).arg(2).arg(3));
}

void TestReference::helpNamesTheOption()
{
    QProcess lexorium;
    lexorium.start(QStringLiteral(LEXORIUM_GUI), {u"--help"_s});
    QVERIFY(lexorium.waitForFinished());
    QVERIFY(QString::fromUtf8(lexorium.readAllStandardOutput()).contains(u"--reference <REF>"_s));
}

void TestReference::tooltipsNameTheKeys_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("file dialog") << u"btnDat"_s << QStringList{u"Ctrl+Shift+O"_s, u"Ctrl+Shift+W"_s};
    QTest::newRow("tree") << u"trvMas"_s << QStringList{u"F7"_s, u"Shift+F7"_s, u"F6"_s, u"Shift+F6"_s};
    QTest::newRow("counts") << u"lblReferenceCounts"_s << QStringList{u"F7"_s, u"Ctrl+Shift+W"_s};
}

void TestReference::tooltipsNameTheKeys()
{
    QFETCH(QString, control);
    QFETCH(QStringList, keys);
    const QString tooltip = fixture->Child(control)->toolTip();
    for (const QString& key : keys)
        QVERIFY2(tooltip.contains(key), qPrintable(tooltip));
}

QTEST_MAIN(TestReference)
#include "tst_reference.moc"
