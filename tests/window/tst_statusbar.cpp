// The status bar on the real window: how long a message holds (one about the record stepped to
// goes as another record is selected, "Сохранено" with the next edit, any other stays), and the
// permanent fields sharing the bar at the window's first size without running into each other
// or into the status line's message.
#include "ui/views/TMemo.h"
#include "ui/window/Application.h"
#include "WindowFixture.h"

#include <QAccessible>
#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QStatusBar>
#include <QTest>
#include <QToolTip>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

// root { Dialogs { Joke, Hello }, Fine }: Joke has a lone LF, so the checks flag it.
QByteArray StatusFile()
{
    return DatBytes()
        .Block(1, 2)
        .Branch(u"Dialogs"_s)
        .Block(1, 2)
        .Leaf(u"Joke"_s, u"Ха\nха"_s)
        .Leaf(u"Hello"_s, u"Привет"_s)
        .Leaf(u"Fine"_s, u"Хорошо"_s)
        .bytes;
}

// The same records; Joke and Hello read otherwise, so both differ from it.
QByteArray EarlierFile()
{
    return DatBytes()
        .Block(1, 2)
        .Branch(u"Dialogs"_s)
        .Block(1, 2)
        .Leaf(u"Joke"_s, u"Ха\r\nха"_s)
        .Leaf(u"Hello"_s, u"Здравствуй"_s)
        .Leaf(u"Fine"_s, u"Хорошо"_s)
        .bytes;
}

const QString kFound = u"Количество найденных элементов: 1"_s;

} // namespace

class TestStatusBar : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { InitTestApplication(); }
    void init();
    void cleanup() { fixture.reset(); }

    void messageAboutTheRecordGoesWithIt_data();
    void messageAboutTheRecordGoesWithIt();
    void savedGoesWithTheNextEdit();
    void fieldsShareTheFirstSize();
    void screenReaderHearsWhatTheBarShows();

private:
    std::unique_ptr<WindowFixture> fixture;
};

void TestStatusBar::init()
{
    fixture = std::make_unique<WindowFixture>();
    QVERIFY(fixture->Activate());
    fixture->Load(fixture->Write(u"status.dat"_s, StatusFile()));
    fixture->LoadReference(fixture->Write(u"earlier.dat"_s, EarlierFile()));
}

void TestStatusBar::messageAboutTheRecordGoesWithIt_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("said");
    QTest::addColumn<QStringList>("other");
    QTest::newRow("F3's match") << int(Qt::Key_F3) << u"Совпадение 1 из 1"_s
                                << QStringList{u"Dialogs"_s, u"Hello"_s};
    QTest::newRow("F7's difference") << int(Qt::Key_F7) << u"Текст отличается от эталона"_s
                                     << QStringList{u"Fine"_s};
    QTest::newRow("F8's problems") << int(Qt::Key_F8) << u"Переносы строк: одиночный LF"_s
                                   << QStringList{u"Fine"_s};
}

void TestStatusBar::messageAboutTheRecordGoesWithIt()
{
    QFETCH(int, key);
    QFETCH(QString, said);
    QFETCH(QStringList, other);
    // The find's count is about the whole file: it stays as records are selected.
    fixture->Find(u"хорошо"_s);
    fixture->Click({u"Dialogs"_s, u"Hello"_s});
    QCOMPARE(fixture->StatusText(), kFound);

    fixture->Press(Qt::Key(key));
    const QString message = fixture->StatusText();
    QVERIFY2(message.startsWith(said), qPrintable(message));
    // A click on the record stepped to keeps what is said of it.
    fixture->ClickNode(fixture->At(fixture->SelectedPath()));
    QCOMPARE(fixture->StatusText(), message);

    fixture->Click(other);
    QVERIFY2(fixture->StatusText().isEmpty(), qPrintable(fixture->StatusText()));
}

void TestStatusBar::savedGoesWithTheNextEdit()
{
    fixture->Click({u"Fine"_s});
    fixture->TypeIntoPane(u"Отлично"_s);
    fixture->Press(Qt::Key_S, Qt::ControlModifier);
    const QString saved = u"Сохранено: "_s + fixture->Path(u"status.dat"_s);
    QCOMPARE(fixture->StatusText(), saved);

    // Still true of every text while another record is looked at.
    fixture->Click({u"Dialogs"_s, u"Hello"_s});
    QCOMPARE(fixture->StatusText(), saved);

    QTest::keyClicks(fixture->Pane(), u"!"_s);
    QVERIFY2(fixture->StatusText().isEmpty(), qPrintable(fixture->StatusText()));
}

void TestStatusBar::fieldsShareTheFirstSize()
{
    QCOMPARE(fixture->Window().size(), QSize(685, 588));
    fixture->Press(Qt::Key_F8);
    QVERIFY(!fixture->StatusText().isEmpty());
    auto* bar = fixture->Child<QStatusBar>(u"stsWork"_s);
    // The fields are laid out again once the event loop has gone round.
    const auto* file = fixture->Child<QLabel>(u"lblFile"_s);
    QTRY_COMPARE(file->width(), file->sizeHint().width());

    QList<QLabel*> fields;
    for (QLabel* field : bar->findChildren<QLabel*>()) {
        if (field->isVisible())
            fields << field;
    }
    const auto place = [bar](const QLabel* field) { return QRect(field->mapTo(bar, QPoint()), field->size()); };
    std::sort(fields.begin(), fields.end(),
              [&place](const QLabel* a, const QLabel* b) { return place(a).x() < place(b).x(); });
    QStringList names;
    for (const QLabel* field : fields)
        names << field->objectName();
    QCOMPARE(names, QStringList({u"lblProgress"_s, u"lblCheckCounts"_s, u"lblReferenceCounts"_s, u"lblFile"_s,
                                 u"lblRecord"_s, u"lblLength"_s}));

    // The fields leave the message a quarter of the bar and lie side by side within it.
    QVERIFY(place(fields.last()).right() - place(fields.first()).x() < bar->width() * 3 / 4);
    for (qsizetype at = 1; at < fields.size(); ++at)
        QVERIFY2(place(fields[at - 1]).right() < place(fields[at]).x(), qPrintable(names[at]));
    QVERIFY(place(fields.last()).right() < bar->width());

    // The widest give way: a short field is whole, a shortened one no narrower than any whole one.
    int widestWhole = 0;
    for (const QLabel* field : fields) {
        if (field->width() >= field->sizeHint().width())
            widestWhole = std::max(widestWhole, field->width());
    }
    for (const QLabel* field : fields) {
        if (field->width() < field->sizeHint().width())
            QVERIFY2(field->width() >= widestWhole, qPrintable(field->objectName()));
    }
    for (const QString& whole : {u"lblFile"_s, u"lblLength"_s}) {
        const auto* field = fixture->Child<QLabel>(whole);
        QVERIFY2(field->width() >= field->sizeHint().width(), qPrintable(whole));
    }

    // What a shortened field leaves out, its tooltip shows.
    QLabel* counts = fixture->Child<QLabel>(u"lblReferenceCounts"_s);
    QVERIFY(counts->width() < counts->sizeHint().width());
    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), counts->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(counts, &help);
    QVERIFY(QToolTip::text().startsWith(counts->text()));
}

void TestStatusBar::screenReaderHearsWhatTheBarShows()
{
    auto* bar = fixture->Child<QStatusBar>(u"stsWork"_s);
    QAccessibleInterface* line = QAccessible::queryAccessibleInterface(bar);
    QCOMPARE(line->role(), QAccessible::StatusBar);
    QCOMPARE(line->text(QAccessible::Name), u"Строка состояния"_s);
    fixture->Press(Qt::Key_F8);
    QVERIFY(!fixture->StatusText().isEmpty());
    QCOMPARE(line->text(QAccessible::Name), fixture->StatusText());

    // Each field by what it is and what it shows, the loaded length too once the text has changed.
    fixture->Click({u"Fine"_s});
    const auto name = [this](const QString& field) { return fixture->Child<QLabel>(field)->accessibleName(); };
    QCOMPARE(name(u"lblLength"_s), u"Длина записи: 6"_s);
    QCOMPARE(name(u"lblRecord"_s), u"Путь записи: Fine"_s);
    QCOMPARE(name(u"lblFile"_s), u"Открытый файл: status.dat"_s);
    QTest::keyClicks(fixture->Pane(), u"!"_s);
    QCOMPARE(name(u"lblLength"_s), u"Длина записи: 7, загруженного текста 6"_s);
}

QTEST_MAIN(TestStatusBar)
#include "tst_statusbar.moc"
