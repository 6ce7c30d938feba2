// The checks on the real window: the marks of flagged records as the file and the reference load,
// F8 and Shift+F8 in view order with the problems in the status line, marks following edits,
// the count in the status bar, and the settings box with what it keeps between sessions (the
// growth a line is allowed, as a share and in characters), kept limits out of range included;
// the checks of words, and unchanged on by itself against a reference in another script; the
// characters file of the game's fonts chosen there, and the spelling turned on there.
#include "model/tree/TItem.h"
#include "model/language/Dictionaries.h"
#include "model/language/SpellDictionary.h"
#include "ui/checks/StoredCheckSettings.h"
#include "ui/spelling/SpellChecker.h"
#include "ui/views/TItemModel.h"
#include "ui/views/TTreeView.h"
#include "WindowFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// root { Dialogs { Joke, Hello, Pair }, Menu { Ok }, Fine }: Joke has a lone LF, Pair an unclosed
// bracket no other record has, Ok two spaces in a row; Hello and Fine pass.
QByteArray CheckedFile()
{
    return DatBytes()
        .Block(1, 3)
        .Branch(u"Dialogs"_s)
        .Block(1, 3)
        .Leaf(u"Joke"_s, u"Ха\nха"_s)
        .Leaf(u"Hello"_s, u"Привет всем"_s)
        .Leaf(u"Pair"_s, u"(ну"_s)
        .Branch(u"Menu"_s)
        .Block(0, 1)
        .Short(0, u"Ok"_s, u"Да  нет"_s)
        .Leaf(u"Fine"_s, u"Хорошо"_s)
        .bytes;
}

// The previous release: the same records, each as it should be, and Fine with a number and a mark.
QByteArray ReferenceFile()
{
    return DatBytes()
        .Block(1, 3)
        .Branch(u"Dialogs"_s)
        .Block(1, 3)
        .Leaf(u"Joke"_s, u"Ха\r\nха"_s)
        .Leaf(u"Hello"_s, u"Привет всем"_s)
        .Leaf(u"Pair"_s, u"(ну)"_s)
        .Branch(u"Menu"_s)
        .Block(0, 1)
        .Short(0, u"Ok"_s, u"Да нет"_s)
        .Leaf(u"Fine"_s, u"Хорошо 2!"_s)
        .bytes;
}

// A click on the box itself: the label's row reaches past its text.
void ClickBox(QCheckBox* box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

const QString kJoke = u"Переносы строк: одиночный LF вместо CR LF"_s;
const QString kPair =
    u"Новые символы: в шрифтах игры может не быть символа «(» U+0028; Скобки и кавычки: «(» без закрывающей «)»"_s;
const QString kOk = u"Два пробела подряд: в строке 1"_s;
const QString kWrappedEnd = u" (достигнут конец, поиск продолжен с начала)"_s;
const QString kWrappedStart = u" (достигнуто начало, поиск продолжен с конца)"_s;

} // namespace

class TestChecks : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup() { fixture.reset(); }

    void stepsInViewOrder();
    void countsInEveryForm_data();
    void countsInEveryForm();
    void marksFollowEdits();
    void referenceLoadChecksAgain();
    void wordsAndUntranslatedTexts();
    void marksArePainted();
    void settingsBoxChoosesAndKeeps();
    void lineGrowthThroughTheBox();
    void keptLimitsOutOfRangeAreClamped_data();
    void keptLimitsOutOfRangeAreClamped();
    void tooltipsNameTheKeys();
    void charactersFileThroughTheBox();
    void spellingTurnedOnInTheBox();

private:
    // The paths of the flagged rows, in view order.
    QStringList Flagged() const;
    // Both once the whole check under way has ended.
    QString Count() const
    {
        fixture->WaitForChecks();
        return fixture->ShownLabel(u"lblCheckCounts"_s);
    }
    // Opens the settings box with its key and runs answer on it once it shows.
    void WithSettingsBox(const std::function<void(QDialog&)>& answer);
    void Start();

    std::unique_ptr<WindowFixture> fixture;
};

void TestChecks::init()
{
    QStandardPaths::setTestModeEnabled(true);
    QFile::remove(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + u"/lexorium.conf"_s);
    Start();
}

void TestChecks::Start()
{
    fixture = std::make_unique<WindowFixture>();
    QVERIFY(fixture->Activate());
}

QStringList TestChecks::Flagged() const
{
    fixture->WaitForChecks();
    QStringList paths;
    for (const ViewNode& node : fixture->AllNodes()) {
        if (node.Index().data(TItemModel::FailedChecksRole).isValid())
            paths << PathOf(node);
    }
    return paths;
}

void TestChecks::WithSettingsBox(const std::function<void(QDialog&)>& answer)
{
    QVERIFY(fixture->WithDialog(u"dlgChecks"_s, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier, answer));
}

void TestChecks::stepsInViewOrder()
{
    // Without a file there is nothing to step through.
    fixture->Press(Qt::Key_F8);
    QCOMPARE(fixture->StatusText(), u"Сначала загрузите файл"_s);
    fixture->LoadBytes(CheckedFile());
    QCOMPARE(Flagged(), (QStringList{u"Dialogs/Joke"_s, u"Dialogs/Pair"_s, u"Menu/Ok"_s}));

    QStringList visited;
    QStringList statuses;
    for (int press = 0; press < 4; ++press) {
        fixture->Press(Qt::Key_F8);
        visited << fixture->SelectedPath();
        statuses << fixture->StatusText();
    }
    QCOMPARE(visited, (QStringList{u"Dialogs/Joke"_s, u"Dialogs/Pair"_s, u"Menu/Ok"_s, u"Dialogs/Joke"_s}));
    QCOMPARE(statuses, (QStringList{kJoke, kPair, kOk, kJoke + kWrappedEnd}));

    // Back from the first wraps to the last; from a record between, the one before it.
    fixture->Press(Qt::Key_F8, Qt::ShiftModifier);
    QCOMPARE(fixture->SelectedPath(), u"Menu/Ok"_s);
    QCOMPARE(fixture->StatusText(), kOk + kWrappedStart);
    fixture->ClickNode(fixture->At(u"Dialogs/Hello"_s));
    fixture->Press(Qt::Key_F8, Qt::ShiftModifier);
    QCOMPARE(fixture->SelectedPath(), u"Dialogs/Joke"_s);
    // A step shows the record as a click would.
    QCOMPARE(fixture->ShownText(), u"Ха\r\nха"_s);
}

void TestChecks::countsInEveryForm_data()
{
    QTest::addColumn<int>("flagged");
    QTest::addColumn<QString>("count");
    QTest::newRow("none") << 0 << QString();
    QTest::newRow("one") << 1 << u"Проверка: 1 запись"_s;
    QTest::newRow("three") << 3 << u"Проверка: 3 записи"_s;
    QTest::newRow("five") << 5 << u"Проверка: 5 записей"_s;
    QTest::newRow("eleven") << 11 << u"Проверка: 11 записей"_s;
    QTest::newRow("twenty-one") << 21 << u"Проверка: 21 запись"_s;
}

void TestChecks::countsInEveryForm()
{
    QFETCH(int, flagged);
    QFETCH(QString, count);
    DatBytes bytes;
    bytes.Block(1, 30);
    for (int record = 0; record < 30; ++record)
        bytes.Leaf(u"R%1"_s.arg(record), record < flagged ? u"a\nb"_s : u"ab"_s);
    fixture->LoadBytes(bytes.bytes);
    QCOMPARE(Count(), count);
}

void TestChecks::marksFollowEdits()
{
    fixture->LoadBytes(CheckedFile());
    fixture->View()->Reveal(fixture->At(u"Dialogs/Pair"_s).Index());
    fixture->ClickNode(fixture->At(u"Dialogs/Joke"_s));
    fixture->Press(Qt::Key_F8);
    QCOMPARE(fixture->SelectedPath(), u"Dialogs/Pair"_s);

    // Fixed: the mark goes at once, and the status line says what is left.
    fixture->TypeIntoPane(u"ну"_s);
    QCOMPARE(Flagged(), (QStringList{u"Dialogs/Joke"_s, u"Menu/Ok"_s}));
    QCOMPARE(Count(), u"Проверка: 2 записи"_s);
    QCOMPARE(fixture->StatusText(), u"Проверка: замечаний к записи нет"_s);

    // Broken again, with a letter of a script the file did not use as loaded.
    fixture->TypeIntoPane(u"ну  ǅ"_s);
    QCOMPARE(fixture->StatusText(),
             u"Новые символы: в шрифтах игры может не быть символа «ǅ» U+01C5; Два пробела подряд: в строке 1"_s);
    QCOMPARE(Flagged(), (QStringList{u"Dialogs/Joke"_s, u"Dialogs/Pair"_s, u"Menu/Ok"_s}));

    // An undo of the typing puts the text and its marks back as they were.
    fixture->Press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(fixture->At(u"Dialogs/Pair"_s)->Item().FText.View(), u"(ну");
    QCOMPARE(Flagged(), (QStringList{u"Dialogs/Joke"_s, u"Dialogs/Pair"_s, u"Menu/Ok"_s}));
    QCOMPARE(Count(), u"Проверка: 3 записи"_s);
}

void TestChecks::referenceLoadChecksAgain()
{
    fixture->LoadBytes(CheckedFile());
    fixture->LoadReference(fixture->Write(u"ref.dat"_s, ReferenceFile()));

    // Its texts bring the checks that compare: Fine lost its number and its final mark.
    QCOMPARE(Flagged(), (QStringList{u"Dialogs/Joke"_s, u"Dialogs/Pair"_s, u"Menu/Ok"_s, u"Fine"_s}));
    QCOMPARE(Count(), u"Проверка: 4 записи"_s);
    for (int press = 0; press < 4; ++press)
        fixture->Press(Qt::Key_F8);
    QCOMPARE(fixture->SelectedPath(), u"Fine"_s);
    QCOMPARE(fixture->StatusText(), u"Числа: нет числа 2 из эталона; Знак в конце: нет знака «!» из эталона"_s);

    // Unloaded, the reference takes its checks with it.
    fixture->Press(Qt::Key_W, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(Flagged(), (QStringList{u"Dialogs/Joke"_s, u"Dialogs/Pair"_s, u"Menu/Ok"_s}));
}

// F8 reaches the records the checks of words flag and names each fault in Russian; against an
// English reference a text left in English is flagged though the user never turned unchanged on.
void TestChecks::wordsAndUntranslatedTexts()
{
    fixture->LoadBytes(DatBytes()
                           .Block(1, 3)
                           .Leaf(u"Road"_s, u"Иди в в лес"_s)
                           .Leaf(u"Ship"_s, u"Мой кoрабль"_s)
                           .Leaf(u"Menu"_s, u"Load game"_s)
                           .bytes);
    fixture->LoadReference(fixture->Write(u"en.dat"_s, DatBytes()
                                                           .Block(1, 3)
                                                           .Leaf(u"Road"_s, u"Go to the woods"_s)
                                                           .Leaf(u"Ship"_s, u"My ship"_s)
                                                           .Leaf(u"Menu"_s, u"Load game"_s)
                                                           .bytes));
    QStringList steps;
    for (int press = 0; press < 3; ++press) {
        fixture->Press(Qt::Key_F8);
        steps << fixture->SelectedPath() + u": "_s + fixture->StatusText();
    }
    QCOMPARE(steps, (QStringList{u"Road: Повтор слова: «в» дважды подряд в строке 1"_s,
                                 u"Ship: Смесь алфавитов: латинская «o» на 2-м месте в слове «кoрабль»"_s,
                                 u"Menu: Как в эталоне: текст не переведен"_s}));
    // Confirmed as shown, the box leaves unchanged to the files; turned, it is the user's choice.
    WithSettingsBox([](QDialog& box) {
        QVERIFY(box.findChild<QCheckBox*>(u"chk_unchanged"_s)->isChecked());
        box.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    QVERIFY(!ReadCheckSettings().unchangedChosen);
    WithSettingsBox([](QDialog& box) {
        ClickBox(box.findChild<QCheckBox*>(u"chk_unchanged"_s));
        box.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    QCOMPARE(Flagged(), (QStringList{u"Road"_s, u"Ship"_s}));
    QVERIFY(ReadCheckSettings().unchangedChosen);
}

void TestChecks::marksArePainted()
{
    fixture->LoadBytes(CheckedFile());
    fixture->At(u"Dialogs"_s)->setExpanded(true);
    const QImage shot = fixture->View()->viewport()->grab().toImage();
    // Whether any pixel of the row is the triangle's red: no dot, ring, icon or label is.
    const auto red = [&shot](const ViewNode& node) {
        const QRect row = node->Rect();
        for (int y = row.top(); y <= row.bottom(); ++y) {
            for (int x = row.left(); x < std::min(row.right(), shot.width()); ++x) {
                const QColor pixel = shot.pixelColor(x, y);
                if (pixel.red() > 150 && pixel.green() < 80 && pixel.blue() < 110 && pixel.blue() > 20)
                    return true;
            }
        }
        return false;
    };
    QVERIFY(red(fixture->At(u"Dialogs/Joke"_s)));
    QVERIFY(red(fixture->At(u"Dialogs/Pair"_s)));
    QVERIFY(!red(fixture->At(u"Dialogs/Hello"_s)));
    QVERIFY(!red(fixture->At(u"Dialogs"_s)));
}

void TestChecks::settingsBoxChoosesAndKeeps()
{
    fixture->LoadBytes(CheckedFile());
    // Cancelled, the box changes nothing.
    WithSettingsBox([](QDialog& box) {
        ClickBox(box.findChild<QCheckBox*>(u"chk_line-break"_s));
        box.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    });
    QCOMPARE(Flagged().size(), 3);

    WithSettingsBox([](QDialog& box) {
        auto* lineBreak = box.findChild<QCheckBox*>(u"chk_line-break"_s);
        QVERIFY(lineBreak->isChecked());
        QVERIFY(!box.findChild<QCheckBox*>(u"chk_unchanged"_s)->isChecked());
        ClickBox(lineBreak);
        box.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    QCOMPARE(Flagged(), (QStringList{u"Dialogs/Pair"_s, u"Menu/Ok"_s}));
    QCOMPARE(Count(), u"Проверка: 2 записи"_s);

    // The next session starts with the same choice.
    fixture.reset();
    Start();
    fixture->LoadBytes(CheckedFile());
    QCOMPARE(Flagged(), (QStringList{u"Dialogs/Pair"_s, u"Menu/Ok"_s}));
    WithSettingsBox([](QDialog& box) {
        QVERIFY(!box.findChild<QCheckBox*>(u"chk_line-break"_s)->isChecked());
        box.reject();
    });
    QCOMPARE(ReadCheckSettings().settings.maxGrowthPercent, 40);
    QCOMPARE(ReadCheckSettings().settings.maxGrowthCharacters, 10);
}

// A translation runs longer than its original: by default a line is too long only past 40 % and
// 10 characters more than the reference's longest; the characters typed into the box hold from
// then on and in the next session.
void TestChecks::lineGrowthThroughTheBox()
{
    // 26 characters where the reference's line has 18: 8 more, 44 % more.
    const QByteArray file = DatBytes()
                                .Block(1, 2)
                                .Leaf(u"Save"_s, u"Сохранение текущей игры..."_s)
                                .Leaf(u"Load"_s, u"Загрузка..."_s)
                                .bytes;
    const QByteArray reference =
        DatBytes().Block(1, 2).Leaf(u"Save"_s, u"Saving the game..."_s).Leaf(u"Load"_s, u"Loading..."_s).bytes;
    const QString referencePath = fixture->Write(u"ref.dat"_s, reference);
    fixture->LoadBytes(file);
    fixture->LoadReference(referencePath);
    QCOMPARE(Flagged(), QStringList());

    WithSettingsBox([](QDialog& box) {
        auto* characters = box.findChild<QSpinBox*>(u"spnMaxGrowthChars"_s);
        QCOMPARE(characters->value(), 10);
        characters->setFocus();
        QTest::keyClick(characters, Qt::Key_A, Qt::ControlModifier);
        TypeText(characters, u"5"_s);
        box.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    QCOMPARE(Flagged(), QStringList{u"Save"_s});
    fixture->Press(Qt::Key_F8);
    QCOMPARE(fixture->StatusText(), u"Длина строки: строка 1 длиннее эталонной: 26 знаков, в эталоне 18, допустимо до 25"_s);

    fixture.reset();
    Start();
    fixture->LoadBytes(file);
    fixture->LoadReference(referencePath);
    QCOMPARE(Flagged(), QStringList{u"Save"_s});
    WithSettingsBox([](QDialog& box) {
        QCOMPARE(box.findChild<QSpinBox*>(u"spnMaxGrowthChars"_s)->value(), 5);
        QCOMPARE(box.findChild<QSpinBox*>(u"spnMaxGrowth"_s)->value(), 40);
        box.reject();
    });
}

void TestChecks::keptLimitsOutOfRangeAreClamped_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<int>("set");
    QTest::addColumn<QString>("status");
    const QString growth = u"maxGrowthPercent"_s;
    const QString characters = u"maxGrowthCharacters"_s;
    const QString line = u"maxLine"_s;
    const QString growthWord = u"Настройка проверки «рост строки против эталона, %»: сохраненное значение «%1» вне "
                               u"пределов 0–1000, установлено %2"_s;
    const QString charactersWord = u"Настройка проверки «рост строки против эталона, символов»: сохраненное значение "
                                   u"«%1» вне пределов 0–100000, установлено %2"_s;
    const QString lineWord = u"Настройка проверки «предел длины строки»: сохраненное значение «%1» вне пределов "
                             u"0–100000, установлено %2"_s;
    QTest::newRow("no growth") << growth << u"spnMaxGrowth"_s << u"0"_s << 0 << QString();
    QTest::newRow("growth, the largest int")
        << growth << u"spnMaxGrowth"_s << u"2147483647"_s << 1000 << growthWord.arg(u"2147483647"_s).arg(1000);
    QTest::newRow("negative growth") << growth << u"spnMaxGrowth"_s << u"-5"_s << 0 << growthWord.arg(u"-5"_s).arg(0);
    QTest::newRow("growth in words")
        << growth << u"spnMaxGrowth"_s << u"много"_s << 40 << growthWord.arg(u"много"_s).arg(40);
    QTest::newRow("no growth in characters") << characters << u"spnMaxGrowthChars"_s << u"0"_s << 0 << QString();
    QTest::newRow("characters, the largest int") << characters << u"spnMaxGrowthChars"_s << u"2147483647"_s << 100000
                                                 << charactersWord.arg(u"2147483647"_s).arg(100000);
    QTest::newRow("negative characters")
        << characters << u"spnMaxGrowthChars"_s << u"-3"_s << 0 << charactersWord.arg(u"-3"_s).arg(0);
    QTest::newRow("characters in words")
        << characters << u"spnMaxGrowthChars"_s << u"десять"_s << 10 << charactersWord.arg(u"десять"_s).arg(10);
    QTest::newRow("no line limit") << line << u"spnMaxLine"_s << u"0"_s << 0 << QString();
    QTest::newRow("line, the largest int")
        << line << u"spnMaxLine"_s << u"2147483647"_s << 100000 << lineWord.arg(u"2147483647"_s).arg(100000);
    QTest::newRow("negative line") << line << u"spnMaxLine"_s << u"-1"_s << 0 << lineWord.arg(u"-1"_s).arg(0);
    QTest::newRow("line in words") << line << u"spnMaxLine"_s << u"ten"_s << 0 << lineWord.arg(u"ten"_s).arg(0);
}

// A limit kept out of its range, say by a hand edit of the file, is brought into it for the
// session, and the status line says so as the window opens; the box shows what is in force.
void TestChecks::keptLimitsOutOfRangeAreClamped()
{
    QFETCH(QString, key);
    QFETCH(QString, box);
    QFETCH(QString, kept);
    QFETCH(int, set);
    QFETCH(QString, status);
    fixture.reset();
    const QString file = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + u"/lexorium.conf"_s;
    QSettings(file, QSettings::IniFormat).setValue(u"checks/"_s + key, kept);
    Start();
    QCOMPARE(fixture->StatusText(), status);

    fixture->LoadBytes(CheckedFile());
    fixture->LoadReference(fixture->Write(u"ref.dat"_s, ReferenceFile()));
    QCOMPARE(Flagged(), (QStringList{u"Dialogs/Joke"_s, u"Dialogs/Pair"_s, u"Menu/Ok"_s, u"Fine"_s}));
    WithSettingsBox([&](QDialog& dialog) {
        QCOMPARE(dialog.findChild<QSpinBox*>(box)->value(), set);
        dialog.reject();
    });
    // The file keeps what was written there until the box writes anew.
    QCOMPARE(QSettings(file, QSettings::IniFormat).value(u"checks/"_s + key).toString(), kept);
}

void TestChecks::tooltipsNameTheKeys()
{
    for (const QString& name : {u"trvMas"_s, u"lblCheckCounts"_s}) {
        const QString tip = fixture->Child(name)->toolTip();
        for (const QString& key : {u"F8"_s, u"Shift+F8"_s, u"Ctrl+Shift+K"_s})
            QVERIFY2(tip.contains(key), qPrintable(name + u": "_s + tip));
    }
}


// The file lacks "ш" of Fine alone; a file that is no UTF-8 is refused and keeps the box open.
void TestChecks::charactersFileThroughTheBox()
{
    const QString bad = fixture->Write(u"cp1251.txt"_s, QByteArray("\xD5\xE0"));
    // Outside the fixture's folder, which goes with the window.
    QTemporaryDir folder;
    const QString font = folder.filePath(u"font.txt"_s);
    QFile file(font);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(u"Хах\r\nПривет всем(ну\nДа Хоро"_s.toUtf8()) > 0);
    file.close();
    fixture->LoadBytes(CheckedFile());
    const QStringList before = Flagged();
    const qsizetype boxesBefore = fixture->modals.boxes.size();
    QString chosen;
    bool openAfterRefusal = false;
    WithSettingsBox([&](QDialog& box) {
        auto* path = box.findChild<QLineEdit*>(u"edtCharacters"_s);
        chosen = path->text();
        fixture->modals.ChooseFile(bad);
        QTest::mouseClick(box.findChild<QPushButton*>(u"btnCharacters"_s), Qt::LeftButton);
        chosen += u'|' + path->text();
        box.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        openAfterRefusal = box.isVisible();
        fixture->modals.ChooseFile(font);
        QTest::mouseClick(box.findChild<QPushButton*>(u"btnCharacters"_s), Qt::LeftButton);
        box.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    QCOMPARE(chosen, u'|' + bad);
    QVERIFY(openAfterRefusal);
    QCOMPARE(fixture->modals.boxes.size(), boxesBefore + 1);
    QCOMPARE(fixture->modals.boxes.last().text, u"Файл символов %1 — не текст UTF-8"_s.arg(bad));
    QCOMPARE(fixture->modals.boxes.last().caption, u"Проверка"_s);
    QCOMPARE(Flagged(), before + QStringList{u"Fine"_s});
    fixture->ClickNode(fixture->At(u"Menu/Ok"_s));
    fixture->Press(Qt::Key_F8);
    QCOMPARE(fixture->SelectedPath(), u"Fine"_s);
    QCOMPARE(fixture->StatusText(), u"Нет в шрифтах: символа нет в файле символов шрифтов: «ш» U+0448"_s);

    // The next session reads the same file; emptied in the box, the check is skipped.
    fixture.reset();
    Start();
    fixture->LoadBytes(CheckedFile());
    QCOMPARE(Flagged(), before + QStringList{u"Fine"_s});
    WithSettingsBox([&](QDialog& box) {
        auto* path = box.findChild<QLineEdit*>(u"edtCharacters"_s);
        chosen = path->text();
        path->clear();
        box.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    QCOMPARE(chosen, font);
    QCOMPARE(Flagged(), before);
}

// Off until the box turns it on; then F8 reaches the misspelled word, and a word of the personal
// list passes, one added to it as soon as the whole file is checked again.
void TestChecks::spellingTurnedOnInTheBox()
{
    QFile personal(SpellChecker::PersonalWordsFile());
    QVERIFY(QDir().mkpath(QFileInfo(personal).absolutePath()));
    QVERIFY(personal.open(QIODevice::WriteOnly) && personal.write(u"Зорхаг\n"_s.toUtf8()) > 0);
    personal.close();
    const QByteArray file = DatBytes()
                                .Block(1, 3)
                                .Leaf(u"Greeting"_s, u"Привет, капитан"_s)
                                .Leaf(u"Typo"_s, u"Миссия провалена, пелот"_s)
                                .Leaf(u"Name"_s, u"Прибыл Зорхаг"_s)
                                .bytes;
    fixture->LoadBytes(file);
    QCOMPARE(Flagged(), QStringList());
    if (!LoadDictionary("ru", DictionaryFolders()))
        QSKIP("the Russian Hunspell dictionary is not installed");
    WithSettingsBox([](QDialog& box) {
        ClickBox(box.findChild<QCheckBox*>(u"chk_spelling"_s));
        box.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    QCOMPARE(Flagged(), QStringList{u"Typo"_s});
    fixture->Press(Qt::Key_F8);
    QCOMPARE(fixture->StatusText(), u"Орфография: неизвестное слово: пелот"_s);

    // A word added to the list since counts from the next whole check.
    QVERIFY(personal.open(QIODevice::Append) && personal.write(u"пелот\n"_s.toUtf8()) > 0);
    personal.close();
    WithSettingsBox([](QDialog& box) { box.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click(); });
    QCOMPARE(Flagged(), QStringList());
    QFile::remove(SpellChecker::PersonalWordsFile());
}

QTEST_MAIN(TestChecks)
#include "tst_checks.moc"
