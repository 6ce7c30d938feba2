// Changed records on the real window: the labels' bold and italics as texts are typed, put back
// and saved, stepping through them in view order, and the length field.
#include "model/tree/TItem.h"
#include "ui/views/TMemo.h"
#include "ui/views/TTreeView.h"
#include "WindowFixture.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// root { A { A1: "one", A2 { A2a: "two", A2b: "x CR y LF z" } }, B: "bee", D { D1: "dee" } }
QByteArray ChangeFile()
{
    return DatBytes()
        .Block(1, 3)
        .Branch(u"A"_s)
        .Block(1, 2)
        .Leaf(u"A1"_s, u"one"_s)
        .Branch(u"A2"_s)
        .Block(1, 2)
        .Leaf(u"A2a"_s, u"two"_s)
        .Leaf(u"A2b"_s, u"x\ry\nz"_s)
        .Leaf(u"B"_s, u"bee"_s)
        .Branch(u"D"_s)
        .Block(1, 1)
        .Leaf(u"D1"_s, u"dee"_s)
        .bytes;
}

QStringList Labels(const QString& path)
{
    return path.isEmpty() ? QStringList() : path.split(u'/');
}

} // namespace

class TestChanges : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup() { fixture.reset(); }

    void labelsFollowTheTexts();
    void revertPutsBackTheLoadedUnits();
    void saveIsTheNewBaseline();
    void stepsInViewOrderAndWraps();
    void stepWithoutChanges();
    void lengthCountsCharacters_data();
    void lengthCountsCharacters();

private:
    void Click(const QString& path) { fixture->Click(Labels(path)); }
    void Type(const QString& path, const QString& keys);
    QString Length() const { return fixture->Child<QLabel>(u"lblLength"_s)->text(); }
    // "b" for a bold label, "i" for an italic one, for every row that has either, in view order.
    QStringList Styled() const;

    std::unique_ptr<WindowFixture> fixture;
};

void TestChanges::init()
{
    fixture = std::make_unique<WindowFixture>();
    fixture->LoadBytes(ChangeFile());
    QVERIFY(fixture->Activate());
}

void TestChanges::Type(const QString& path, const QString& keys)
{
    Click(path);
    QTest::mouseClick(fixture->Pane()->viewport(), Qt::LeftButton);
    QTest::keyClick(fixture->Pane(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(fixture->Pane(), keys);
}

QStringList TestChanges::Styled() const
{
    QStringList styled;
    for (const ViewNode& node : fixture->AllNodes()) {
        const QFont font = node.Index().data(Qt::FontRole).value<QFont>();
        if (font.bold())
            styled << u"b "_s + PathOf(node);
        if (font.italic())
            styled << u"i "_s + PathOf(node);
    }
    return styled;
}

void TestChanges::labelsFollowTheTexts()
{
    TFrmMain& window = fixture->Window();
    Type(u"A/A2/A2b"_s, u"!"_s);
    QCOMPARE(Styled(), (QStringList{u"i "_s, u"i A"_s, u"i A/A2"_s, u"b A/A2/A2b"_s}));

    Type(u"B"_s, u"?"_s);
    QCOMPARE(Styled(), (QStringList{u"i "_s, u"i A"_s, u"i A/A2"_s, u"b A/A2/A2b"_s, u"b B"_s}));

    // Typed back to the loaded text, the record is unchanged again.
    QTest::keyClick(fixture->Pane(), Qt::Key_Backspace);
    QCOMPARE(fixture->Node({u"B"_s})->Item().FText, u"bee");
    QCOMPARE(Styled(), (QStringList{u"i "_s, u"i A"_s, u"i A/A2"_s, u"b A/A2/A2b"_s}));
    QVERIFY(window.isWindowModified());

    Click(u"A/A2/A2b"_s);
    fixture->Press(Qt::Key_R, Qt::ControlModifier);
    QCOMPARE(Styled(), QStringList());
    QVERIFY(!window.isWindowModified());
}

void TestChanges::revertPutsBackTheLoadedUnits()
{
    Type(u"A/A2/A2b"_s, u"!"_s);
    const TItem& item = fixture->Node({u"A"_s, u"A2"_s, u"A2b"_s})->Item();
    // The pane writes its breaks as CR LF: the typed text is longer by the breaks and the "!".
    QCOMPARE(item.FText, u"x\r\ny\r\nz!");
    QCOMPARE(Length(), u"8 / 5"_s);

    // Pressed in the pane, where the typing was.
    QCOMPARE(QApplication::focusWidget(), fixture->Pane());
    fixture->Press(Qt::Key_R, Qt::ControlModifier);

    QCOMPARE(item.FText, u"x\ry\nz");
    QCOMPARE(Length(), u"5"_s);
    QCOMPARE(fixture->StatusText(), u"Возвращен загруженный текст записи"_s);
    QCOMPARE(fixture->ShownText(), u"x\r\ny\r\nz"_s);
    QVERIFY(!fixture->Pane()->isReadOnly());
    fixture->Save(fixture->Path(u"saved.dat"_s));
    QCOMPARE(fixture->Read(u"saved.dat"_s), ChangeFile());

    // Typing after the revert changes the record again.
    QTest::keyClicks(fixture->Pane(), u"?"_s);
    QCOMPARE(Styled(), (QStringList{u"i "_s, u"i A"_s, u"i A/A2"_s, u"b A/A2/A2b"_s}));
}

void TestChanges::saveIsTheNewBaseline()
{
    TFrmMain& window = fixture->Window();
    Type(u"A/A1"_s, u"1"_s);
    Type(u"D/D1"_s, u"2"_s);
    fixture->Save(fixture->Path(u"saved.dat"_s));
    QCOMPARE(Styled(), QStringList());
    QVERIFY(!window.isWindowModified());
    QCOMPARE(Length(), u"4"_s);

    Type(u"A/A1"_s, u"3"_s);
    QCOMPARE(Length(), u"5 / 4"_s);
    QVERIFY(window.isWindowModified());
    fixture->Press(Qt::Key_R, Qt::ControlModifier);
    QCOMPARE(fixture->Node({u"A"_s, u"A1"_s})->Item().FText, u"one1");
    QVERIFY(!window.isWindowModified());

    // A save that fails keeps the changes as they were.
    Type(u"B"_s, u"!"_s);
    QVERIFY(fixture->ChooseFileInVanishingFolder());
    fixture->Press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_COMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(Styled(), (QStringList{u"i "_s, u"b B"_s}));
    QVERIFY(window.isWindowModified());
}

void TestChanges::stepsInViewOrderAndWraps()
{
    // Changed out of view order, and hidden in collapsed branches.
    for (const QString& path : {u"D/D1"_s, u"A/A2/A2b"_s, u"B"_s, u"A/A1"_s})
        Type(path, u"!"_s);
    fixture->Node({u"A"_s})->setExpanded(false);
    fixture->Node({u"D"_s})->setExpanded(false);
    Click(u""_s);

    QStringList forward;
    for (int step = 0; step < 5; ++step) {
        fixture->Press(Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier);
        forward << fixture->SelectedPath();
    }
    QCOMPARE(forward, (QStringList{u"A/A1"_s, u"A/A2/A2b"_s, u"B"_s, u"D/D1"_s, u"A/A1"_s}));
    QCOMPARE(fixture->StatusText(),
             u"Измененная запись 1 из 4 (достигнут конец, поиск продолжен с начала)"_s);
    // Shown as a click shows it: the text, editable.
    QCOMPARE(fixture->ShownText(), u"one!"_s);
    QVERIFY(!fixture->Pane()->isReadOnly());

    // From a record that is not changed, the nearest one in the direction of the step.
    Click(u"A/A2/A2a"_s);
    fixture->Press(Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(fixture->SelectedPath(), u"A/A1"_s);
    fixture->Press(Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(fixture->SelectedPath(), u"D/D1"_s);
    QCOMPARE(fixture->StatusText(),
             u"Измененная запись 4 из 4 (достигнуто начало, поиск продолжен с конца)"_s);

    // The pane, where the keys would otherwise select text, passes them on too.
    QTest::mouseClick(fixture->Pane()->viewport(), Qt::LeftButton);
    fixture->Press(Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(fixture->SelectedPath(), u"A/A1"_s);
    QCOMPARE(fixture->Node({u"D"_s, u"D1"_s})->Item().FText, u"dee!");
}

void TestChanges::stepWithoutChanges()
{
    Click(u"B"_s);
    fixture->Press(Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(fixture->StatusText(), u"Измененных записей нет"_s);
    QCOMPARE(fixture->SelectedPath(), u"B"_s);
    fixture->Press(Qt::Key_R, Qt::ControlModifier);
    QCOMPARE(fixture->StatusText(), u"Запись не изменена"_s);
    QVERIFY(!fixture->Window().isWindowModified());
}

void TestChanges::lengthCountsCharacters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("length");
    QTest::newRow("empty") << QString() << u"0"_s;
    QTest::newRow("cyrillic") << u"Щит"_s << u"3"_s;
    QTest::newRow("surrogate pair") << u"a\U0001F600b"_s << u"3"_s;
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) + u"a"_s << u"2"_s;
    QTest::newRow("line break") << u"a\r\nb"_s << u"4"_s;
}

void TestChanges::lengthCountsCharacters()
{
    QFETCH(QString, text);
    QFETCH(QString, length);
    fixture->modals.Answer(QMessageBox::Yes);
    fixture->LoadBytes(DatBytes().Block(1, 1).Leaf(u"L"_s, text).bytes, u"length.dat"_s);
    QCOMPARE(Length(), QString());
    Click(u"L"_s);
    QCOMPARE(Length(), length);
    Click(u""_s);
    QCOMPARE(Length(), u"0"_s);
}

QTEST_MAIN(TestChanges)
#include "tst_changes.moc"
