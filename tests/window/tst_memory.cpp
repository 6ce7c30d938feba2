// The translation memory on the real window: the suggestions for the selected record from the open
// pair and from memory files, Ctrl+1..5 and a double click as one step of the history, suggestions
// that follow edits, filling the records of the same source with one key and one undo, the box of
// memory files with a file that cannot be read, and the settings kept between sessions.
#include "model/tree/TItem.h"
#include "ui/memory/StoredMemorySettings.h"
#include "ui/memory/SuggestionsPane.h"
#include "ui/views/TMemo.h"
#include "ui/views/TTreeView.h"
#include "ui/views/UiText.h"
#include "WindowFixture.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kHello = u"Hello, captain!"_s;
const QString kPrivet = u"Привет, капитан!"_s;
const QString kZdravstvuy = u"Здравствуй, капитан!"_s;

// root { Dialogs { Captain, Pilot, Guard, Bosun, Cook, Mate } }: Captain and Cook translate
// "Hello, captain!" two ways, Pilot and Bosun still hold it, Guard is empty; Mate's source is near.
QByteArray EditedFile()
{
    return DatBytes()
        .Block(1, 1)
        .Branch(u"Dialogs"_s)
        .Block(1, 6)
        .Leaf(u"Captain"_s, kPrivet)
        .Leaf(u"Pilot"_s, kHello)
        .Leaf(u"Guard"_s, {})
        .Leaf(u"Bosun"_s, kHello)
        .Leaf(u"Cook"_s, kZdravstvuy)
        .Leaf(u"Mate"_s, u"Hello, captains!"_s)
        .bytes;
}

QByteArray ReferenceFile()
{
    return DatBytes()
        .Block(1, 1)
        .Branch(u"Dialogs"_s)
        .Block(1, 6)
        .Leaf(u"Captain"_s, kHello)
        .Leaf(u"Pilot"_s, kHello)
        .Leaf(u"Guard"_s, kHello)
        .Leaf(u"Bosun"_s, kHello)
        .Leaf(u"Cook"_s, kHello)
        .Leaf(u"Mate"_s, u"Hello, captains!"_s)
        .bytes;
}

QByteArray Tmx(const QString& units)
{
    return (u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<tmx version=\"1.4\">\n"
            "<header srclang=\"en\" datatype=\"plaintext\" segtype=\"sentence\" adminlang=\"en\""
            " creationtool=\"test\" creationtoolversion=\"1\" o-tmf=\"none\"/>\n"
            "<body>\n"_s
            + units + u"</body>\n</tmx>\n"_s)
        .toUtf8();
}

QString Unit(const QString& source, const QString& target)
{
    return u"<tu><tuv xml:lang=\"en\"><seg>%1</seg></tuv><tuv xml:lang=\"ru\"><seg>%2</seg></tuv></tu>\n"_s.arg(source,
                                                                                                         target);
}

// A suggestion as the list shows it.
struct Shown {
    QString translation;
    QString origin;
    int score;

    bool operator==(const Shown&) const = default;
};

// What a failed comparison of two lists prints for the rows that differ.
char* toString(const Shown& row)
{
    return qstrdup(qPrintable(u"%1 (%2, %3 %)"_s.arg(row.translation, row.origin).arg(row.score)));
}

} // namespace

class TestMemory : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup() { fixture.reset(); }

    void exactAndNearSuggestionsOfThePair();
    void ctrlDigitTakesASuggestionAsOneStep();
    void doubleClickOrEnterTakesASuggestion();
    void nothingTakenWhereNothingCanBe();
    void suggestionsFollowEditsOfThePair();
    void fillingIdenticalTextsIsOneStep();
    void nothingFilledWithoutTheKey();
    void theBoxAddsAMemoryFile();
    void aMemoryFilesBreaksBecomeTheGamesCrLf();
    void anUnreadableFileIsNamedAndTheOthersStay();
    void settingsAreKeptBetweenSessions();
    void thePartGoesWithTheReference();

private:
    void Start();
    // The edited file and its reference loaded, Dialogs opened.
    void LoadPair();
    void Click(const QString& record);
    QList<Shown> Suggestions() const;
    QListWidget* List() const { return fixture->Child<QListWidget>(u"lstSuggestions"_s); }
    QString Text(const QString& record) const { return ToQString(fixture->At(record)->Item().FText.View()); }
    // Opens the box with its key and lets answer fill it in.
    void WithBox(const std::function<void(QDialog&)>& answer);
    static void Add(QDialog& box, WindowFixture& fixture, const QString& path);
    static void Accept(QDialog& box) { box.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click(); }

    // Memory files outlive a window's working folder.
    QString WriteTmx(const QString& name, const QByteArray& bytes);

    std::unique_ptr<WindowFixture> fixture;
    QTemporaryDir memoryFolder;
};

QString TestMemory::WriteTmx(const QString& name, const QByteArray& bytes)
{
    QFile file(memoryFolder.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(file.fileName()));
    return file.fileName();
}

void TestMemory::init()
{
    QStandardPaths::setTestModeEnabled(true);
    QFile::remove(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + u"/lexorium.conf"_s);
    Start();
}

void TestMemory::Start()
{
    fixture = std::make_unique<WindowFixture>();
    QVERIFY(fixture->Activate());
}

void TestMemory::LoadPair()
{
    fixture->LoadBytes(EditedFile());
    fixture->LoadReference(fixture->Write(u"ref.dat"_s, ReferenceFile()));
    fixture->RootNode()->setExpanded(true);
    fixture->At(u"Dialogs"_s)->setExpanded(true);
}

void TestMemory::Click(const QString& record)
{
    fixture->ClickNode(fixture->At(record));
}

QList<Shown> TestMemory::Suggestions() const
{
    QList<Shown> rows;
    for (int row = 0; row < List()->count(); ++row) {
        const QListWidgetItem* item = List()->item(row);
        rows.append({item->data(SuggestionsPane::TranslationRole).toString(),
                     item->data(SuggestionsPane::OriginRole).toString(),
                     item->data(SuggestionsPane::ScoreRole).toInt()});
    }
    return rows;
}

void TestMemory::WithBox(const std::function<void(QDialog&)>& answer)
{
    QVERIFY(fixture->WithDialog(u"dlgMemory"_s, Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier, answer));
}

void TestMemory::Add(QDialog& box, WindowFixture& fixture, const QString& path)
{
    fixture.modals.ChooseFile(path);
    QTest::mouseClick(box.findChild<QPushButton*>(u"btnAddMemory"_s), Qt::LeftButton);
}

void TestMemory::exactAndNearSuggestionsOfThePair()
{
    LoadPair();
    // The part sits below the edited text, the reference above it.
    auto* splitter = fixture->Child<QSplitter>(u"splText"_s);
    QCOMPARE(splitter->count(), 3);
    QCOMPARE(splitter->widget(0)->objectName(), u"pnlReference"_s);
    QVERIFY(splitter->widget(1)->isAncestorOf(fixture->Pane()));
    QCOMPARE(splitter->widget(2)->objectName(), u"pnlSuggestions"_s);
    QVERIFY(!List()->accessibleName().isEmpty());

    // Two records translate the same source two ways: both are listed; the untranslated ones, and
    // Mate, whose near source it still holds, are not.
    Click(u"Dialogs/Pilot"_s);
    QTRY_COMPARE(Suggestions(),
                 (QList<Shown>{{kPrivet, u"Dialogs / Captain"_s, 100}, {kZdravstvuy, u"Dialogs / Cook"_s, 100}}));

    // A near source: scored below 100, its differing word marked.
    Click(u"Dialogs/Captain"_s);
    QTRY_COMPARE(Suggestions().size(), 1);
    Click(u"Dialogs/Mate"_s);
    QTRY_COMPARE(Suggestions().size(), 2);
    for (const Shown& near : Suggestions()) {
        QVERIFY2(near.score >= 70 && near.score < 100, qPrintable(QString::number(near.score)));
    }
    const QString rich = List()->item(0)->data(SuggestionsPane::RichTextRole).toString();
    QVERIFY2(rich.contains(u"background-color"_s) && rich.contains(u">captain</span>"_s), qPrintable(rich));
    QVERIFY(!rich.contains(u">Hello</span>"_s));
}

void TestMemory::ctrlDigitTakesASuggestionAsOneStep()
{
    LoadPair();
    Click(u"Dialogs/Pilot"_s);
    QTRY_COMPARE(Suggestions().size(), 2);
    fixture->Press(Qt::Key_2, Qt::ControlModifier);
    QCOMPARE(Text(u"Dialogs/Pilot"_s), kZdravstvuy);
    QCOMPARE(fixture->ShownText(), kZdravstvuy);
    QVERIFY(fixture->Window().isWindowModified());

    fixture->Press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Text(u"Dialogs/Pilot"_s), kHello);
    QCOMPARE(fixture->ShownText(), kHello);
    QVERIFY(!fixture->Window().isWindowModified());

    // From the list with the focus in it, the key works the same.
    QTRY_COMPARE(Suggestions().size(), 2);
    List()->setFocus();
    fixture->Press(Qt::Key_1, Qt::ControlModifier);
    QCOMPARE(Text(u"Dialogs/Pilot"_s), kPrivet);
}

void TestMemory::doubleClickOrEnterTakesASuggestion()
{
    LoadPair();
    Click(u"Dialogs/Guard"_s);
    QTRY_COMPARE(Suggestions().size(), 2);
    List()->scrollToItem(List()->item(1));
    const QRect second = List()->visualItemRect(List()->item(1));
    // A person's double click begins with a click.
    QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, second.center());
    QTest::mouseDClick(List()->viewport(), Qt::LeftButton, {}, second.center());
    QCOMPARE(Text(u"Dialogs/Guard"_s), kZdravstvuy);
    fixture->Press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Text(u"Dialogs/Guard"_s), QString());
    // Enter on the current row does the same.
    QTRY_COMPARE(Suggestions().size(), 2);
    List()->setFocus();
    List()->setCurrentRow(0);
    fixture->Press(Qt::Key_Return);
    QCOMPARE(Text(u"Dialogs/Guard"_s), kPrivet);
}

void TestMemory::nothingTakenWhereNothingCanBe()
{
    LoadPair();
    // No fifth suggestion.
    Click(u"Dialogs/Pilot"_s);
    QTRY_COMPARE(Suggestions().size(), 2);
    fixture->Press(Qt::Key_5, Qt::ControlModifier);
    QCOMPARE(Text(u"Dialogs/Pilot"_s), kHello);
    QCOMPARE(fixture->StatusText(), u"Подсказки 5 нет"_s);
    // A branch shown combined takes no text.
    Click(u"Dialogs"_s);
    fixture->Press(Qt::Key_1, Qt::ControlModifier);
    QCOMPARE(Text(u"Dialogs"_s), QString());
    QVERIFY(!fixture->Window().isWindowModified());
}

void TestMemory::suggestionsFollowEditsOfThePair()
{
    LoadPair();
    // A new translation counts at the next show.
    Click(u"Dialogs/Bosun"_s);
    fixture->TypeIntoPane(u"Эй, капитан!"_s);
    Click(u"Dialogs/Pilot"_s);
    QTRY_COMPARE(Suggestions().size(), 3);
    QVERIFY(Suggestions().contains(Shown{u"Эй, капитан!"_s, u"Dialogs / Bosun"_s, 100}));

    // Records changed while another is shown change its list at once: the fill gives Pilot and
    // Guard Captain's translation, listed once.
    Click(u"Dialogs/Captain"_s);
    QTRY_COMPARE(Suggestions().size(), 2);
    fixture->Press(Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(Text(u"Dialogs/Pilot"_s), kPrivet);
    QCOMPARE(Text(u"Dialogs/Guard"_s), kPrivet);
    QCOMPARE(Suggestions().size(), 3);
    QCOMPARE(Suggestions().count(Shown{kPrivet, u"Dialogs / Pilot"_s, 100}), 1);
}

void TestMemory::fillingIdenticalTextsIsOneStep()
{
    LoadPair();
    Click(u"Dialogs/Pilot"_s);
    fixture->TypeIntoPane(u"Салют!"_s);
    QCOMPARE(fixture->StatusText(),
             u"Тот же текст эталона ещё в 2 записях без перевода: Ctrl+Shift+I заполнит их; 2 переведены иначе"_s);

    fixture->Press(Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(Text(u"Dialogs/Guard"_s), u"Салют!"_s);
    QCOMPARE(Text(u"Dialogs/Bosun"_s), u"Салют!"_s);
    // Those translated otherwise, and the near one, are left as they were.
    QCOMPARE(Text(u"Dialogs/Captain"_s), kPrivet);
    QCOMPARE(Text(u"Dialogs/Cook"_s), kZdravstvuy);
    QCOMPARE(Text(u"Dialogs/Mate"_s), u"Hello, captains!"_s);
    QCOMPARE(fixture->StatusText(), u"Тем же переводом заполнено: 2 записи; 2 переведены иначе, их перевод оставлен"_s);

    // One undo takes the whole fill back, and only the fill.
    fixture->Press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Text(u"Dialogs/Guard"_s), QString());
    QCOMPARE(Text(u"Dialogs/Bosun"_s), kHello);
    QCOMPARE(Text(u"Dialogs/Pilot"_s), u"Салют!"_s);
    fixture->Press(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(Text(u"Dialogs/Guard"_s), u"Салют!"_s);

    // Once nothing is left, the key says so.
    Click(u"Dialogs/Pilot"_s);
    fixture->Press(Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(fixture->StatusText(), u"Других записей с тем же текстом эталона без перевода нет"_s);
}

void TestMemory::nothingFilledWithoutTheKey()
{
    LoadPair();
    Click(u"Dialogs/Pilot"_s);
    fixture->TypeIntoPane(u"Салют!"_s);
    Click(u"Dialogs/Captain"_s);
    // The offer is about the record: it goes with it, and nothing was filled.
    QVERIFY(!fixture->StatusText().startsWith(u"Тот же текст"_s));
    QCOMPARE(Text(u"Dialogs/Guard"_s), QString());
    QCOMPARE(Text(u"Dialogs/Bosun"_s), kHello);
    // An untranslated record has nothing to fill with.
    Click(u"Dialogs/Bosun"_s);
    fixture->Press(Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(Text(u"Dialogs/Guard"_s), QString());
    QCOMPARE(fixture->StatusText(), u"Заполнять нечем: у выбранной записи нет перевода"_s);
}

void TestMemory::theBoxAddsAMemoryFile()
{
    const QString path = WriteTmx(u"memory.tmx"_s, Tmx(Unit(u"Hello, captains!"_s, u"Привет, капитаны!"_s)));
    LoadPair();
    WithBox([&](QDialog& box) {
        Add(box, *fixture, path);
        QCOMPARE(box.findChild<QListWidget*>(u"lstMemoryFiles"_s)->count(), 1);
        Accept(box);
    });
    QCOMPARE(ReadMemorySettings().files, QStringList{path});
    Click(u"Dialogs/Mate"_s);
    QTRY_VERIFY(Suggestions().contains(Shown{u"Привет, капитаны!"_s, u"memory.tmx"_s, 100}));
    QCOMPARE(Suggestions().first().origin, u"memory.tmx"_s);

    // Removed in the box, it is no longer used.
    WithBox([&](QDialog& box) {
        auto* files = box.findChild<QListWidget*>(u"lstMemoryFiles"_s);
        files->setCurrentRow(0);
        QTest::mouseClick(box.findChild<QPushButton*>(u"btnRemoveMemory"_s), Qt::LeftButton);
        QCOMPARE(files->count(), 0);
        Accept(box);
    });
    QTRY_VERIFY(!Suggestions().isEmpty()
                && std::ranges::none_of(Suggestions(), [](const Shown& row) { return row.origin == u"memory.tmx"_s; }));
}

void TestMemory::aMemoryFilesBreaksBecomeTheGamesCrLf()
{
    // XML turns a written CR LF into LF: a memory's source keeps its CR only as "&#13;".
    const QString path = WriteTmx(u"memory.tmx"_s, Tmx(Unit(u"One&#13;\nTwo"_s, u"Один\nДва"_s)));
    fixture->LoadBytes(DatBytes().Block(1, 1).Leaf(u"Note"_s, {}).bytes);
    fixture->LoadReference(fixture->Write(u"ref.dat"_s, DatBytes().Block(1, 1).Leaf(u"Note"_s, u"One\r\nTwo"_s).bytes));
    WithBox([&](QDialog& box) {
        Add(box, *fixture, path);
        Accept(box);
    });
    fixture->RootNode()->setExpanded(true);
    Click(u"Note"_s);
    QTRY_COMPARE(Suggestions().size(), 1);
    fixture->Press(Qt::Key_1, Qt::ControlModifier);
    QCOMPARE(Text(u"Note"_s), u"Один\r\nДва"_s);
}

void TestMemory::anUnreadableFileIsNamedAndTheOthersStay()
{
    const QString good = WriteTmx(u"good.tmx"_s, Tmx(Unit(u"Hello, captains!"_s, u"Привет, капитаны!"_s)));
    const QString bad = WriteTmx(u"bad.tmx"_s, Tmx(u"<tu><tuv xml:lang=\"en\"><seg>Broken</tuv></tu>\n"_s));
    LoadPair();
    WithBox([&](QDialog& box) {
        Add(box, *fixture, good);
        Add(box, *fixture, bad);
        Accept(box);
    });
    QTRY_VERIFY2(fixture->StatusText().startsWith(u"Не удалось прочитать память переводов bad.tmx: строка 5: "_s),
                 qPrintable(fixture->StatusText()));
    Click(u"Dialogs/Mate"_s);
    QTRY_VERIFY(Suggestions().contains(Shown{u"Привет, капитаны!"_s, u"good.tmx"_s, 100}));
    // Both stay listed, the bad one with its reason.
    WithBox([&](QDialog& box) {
        auto* files = box.findChild<QListWidget*>(u"lstMemoryFiles"_s);
        QCOMPARE(files->count(), 2);
        QVERIFY(files->item(0)->text().endsWith(u" — 1 единица"_s));
        QVERIFY(files->item(1)->text().contains(u" — не прочитан: строка 5: "_s));
        box.reject();
    });
}

void TestMemory::settingsAreKeptBetweenSessions()
{
    const QString path = WriteTmx(u"memory.tmx"_s, Tmx(Unit(u"Hello, captains!"_s, u"Привет, капитаны!"_s)));
    WithBox([&](QDialog& box) {
        Add(box, *fixture, path);
        auto* threshold = box.findChild<QSpinBox*>(u"spnThreshold"_s);
        QCOMPARE(threshold->value(), 70);
        QCOMPARE(threshold->minimum(), 50);
        QCOMPARE(threshold->maximum(), 100);
        threshold->setValue(100);
        Accept(box);
    });
    // Cancelled, the box changes nothing.
    WithBox([&](QDialog& box) {
        box.findChild<QSpinBox*>(u"spnThreshold"_s)->setValue(60);
        box.reject();
    });

    fixture.reset();
    Start();
    // The file is read at start, and no near match is good enough at 100 %.
    LoadPair();
    Click(u"Dialogs/Mate"_s);
    QTRY_COMPARE(Suggestions(), (QList<Shown>{{u"Привет, капитаны!"_s, u"memory.tmx"_s, 100}}));
    WithBox([&](QDialog& box) {
        QCOMPARE(box.findChild<QSpinBox*>(u"spnThreshold"_s)->value(), 100);
        QCOMPARE(box.findChild<QListWidget*>(u"lstMemoryFiles"_s)->count(), 1);
        box.reject();
    });
}

void TestMemory::thePartGoesWithTheReference()
{
    LoadPair();
    Click(u"Dialogs/Pilot"_s);
    QTRY_COMPARE(Suggestions().size(), 2);
    fixture->Press(Qt::Key_W, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(!List());
    QVERIFY(!fixture->Child<QSplitter>(u"splText"_s));
    fixture->Press(Qt::Key_1, Qt::ControlModifier);
    QCOMPARE(Text(u"Dialogs/Pilot"_s), kHello);
    // A new file drops the old pair's suggestions; the part stays with the reference.
    fixture->LoadReference(fixture->Path(u"ref.dat"_s));
    fixture->modals.Answer(QMessageBox::Yes);
    fixture->LoadBytes(EditedFile(), u"again.dat"_s);
    QVERIFY(List());
    QCOMPARE(List()->count(), 0);
    fixture->RootNode()->setExpanded(true);
    fixture->At(u"Dialogs"_s)->setExpanded(true);
    Click(u"Dialogs/Pilot"_s);
    QTRY_COMPARE(Suggestions().size(), 2);
}

QTEST_MAIN(TestMemory)
#include "tst_memory.moc"
