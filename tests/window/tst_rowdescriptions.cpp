// The tree's marks in words: what a screen reader says of a row besides its label, for each mark
// the view draws (a bold or italic label, the search icon, the reference's dot or ring, the
// checks' triangle), read from the real window's rows.
#include "ui/window/Application.h"
#include "WindowFixture.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// root { Dialogs { Joke, Hello }, Fine, Extra }: Joke has a lone LF, so the checks flag it.
QByteArray EditedFile()
{
    return DatBytes()
        .Block(1, 3)
        .Branch(u"Dialogs"_s)
        .Block(1, 2)
        .Leaf(u"Joke"_s, u"Ха\nха"_s)
        .Leaf(u"Hello"_s, u"Привет"_s)
        .Leaf(u"Fine"_s, u"Хорошо"_s)
        .Leaf(u"Extra"_s, u"Еще"_s)
        .bytes;
}

// Joke with the game's line break; no Extra.
QByteArray ReferenceFile()
{
    return DatBytes()
        .Block(1, 2)
        .Branch(u"Dialogs"_s)
        .Block(1, 2)
        .Leaf(u"Joke"_s, u"Ха\r\nха"_s)
        .Leaf(u"Hello"_s, u"Привет"_s)
        .Leaf(u"Fine"_s, u"Хорошо"_s)
        .bytes;
}

} // namespace

class TestRowDescriptions : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { InitTestApplication(); }
    void eachMarkInWords_data();
    void eachMarkInWords();
};

void TestRowDescriptions::eachMarkInWords_data()
{
    QTest::addColumn<QStringList>("row");
    QTest::addColumn<QStringList>("said");
    QTest::addColumn<QStringList>("unsaid");
    const QString changed = u"изменена"_s;
    const QString differs = u"отличается от эталона"_s;
    QTest::newRow("changed") << QStringList{u"Dialogs"_s, u"Hello"_s} << QStringList{changed, differs}
                             << QStringList{u"найдена"_s};
    QTest::newRow("holds a changed record") << QStringList{u"Dialogs"_s}
                                            << QStringList{u"содержит измененные записи"_s}
                                            << QStringList{changed, differs};
    QTest::newRow("flagged and differing") << QStringList{u"Dialogs"_s, u"Joke"_s}
                                           << QStringList{differs, u"замечания проверки: "_s}
                                           << QStringList{changed};
    QTest::newRow("found") << QStringList{u"Fine"_s} << QStringList{u"найдена поиском"_s}
                           << QStringList{changed, differs, u"замечания"_s};
    QTest::newRow("missing from the reference") << QStringList{u"Extra"_s} << QStringList{u"нет в эталоне"_s}
                                                << QStringList{differs};
}

void TestRowDescriptions::eachMarkInWords()
{
    QFETCH(QStringList, row);
    QFETCH(QStringList, said);
    QFETCH(QStringList, unsaid);
    WindowFixture fixture;
    QVERIFY(fixture.Activate());
    fixture.Load(fixture.Write(u"edited.dat"_s, EditedFile()));
    fixture.LoadReference(fixture.Write(u"reference.dat"_s, ReferenceFile()));
    fixture.Find(u"хорошо"_s);
    fixture.Click({u"Dialogs"_s, u"Hello"_s});
    fixture.TypeIntoPane(u"!"_s);

    // The view hears of a changed label once the burst of changes is over.
    QTRY_VERIFY(fixture.Node({u"Dialogs"_s}).Index().data(Qt::AccessibleDescriptionRole).toString().contains(u"содержит"_s));
    const QString description = fixture.Node(row).Index().data(Qt::AccessibleDescriptionRole).toString();
    for (const QString& words : said)
        QVERIFY2(description.contains(words), qPrintable(description));
    for (const QString& words : unsaid)
        QVERIFY2(!description.contains(words), qPrintable(description));
}

QTEST_MAIN(TestRowDescriptions)
#include "tst_rowdescriptions.moc"
