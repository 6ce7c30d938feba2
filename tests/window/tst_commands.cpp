// The window's commands for a user who does not know them: F1 lists every key the window answers
// to, and Ctrl+Shift+P finds a command by typing and runs it as its key would.
#include "ui/views/TMemo.h"
#include "ui/views/TTreeView.h"
#include "WindowFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QShortcut>
#include <QTableWidget>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

// Each test drives the real window by key presses and looks into the dialogs these open. A fresh
// WindowFixture is built before every test and data row and destroyed after it, so no edit or
// filter carries over. WithDialog presses the key, hands the named dialog to a lambda and reports
// whether it was shown. The lambdas gather results or send keys, and the checks follow once the
// dialog is done with.
class TestCommands : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup() { fixture.reset(); }
    void keyListNamesEveryShortcut();
    void searchKeepsWhatHoldsEveryWord_data();
    void searchKeepsWhatHoldsEveryWord();
    void searchRunsTheCommandFound();

private:
    std::unique_ptr<WindowFixture> fixture;
};

void TestCommands::init()
{
    fixture = std::make_unique<WindowFixture>();
    // Shortcuts are delivered only to an active window, so the tests may not press a key before
    // the activation has come through.
    QApplication::setActiveWindow(&fixture->Window());
    QVERIFY(QTest::qWaitForWindowActive(&fixture->Window()));
}

void TestCommands::keyListNamesEveryShortcut()
{
    QMap<QString, QString> listed;
    const bool shown = fixture->WithDialog(u"dlgKeys"_s, Qt::Key_F1, Qt::NoModifier, [&](QDialog& dialog) {
        const auto* table = dialog.findChild<QTableWidget*>(u"tblKeys"_s);
        for (int row = 0; row < table->rowCount(); ++row) {
            // One cell can hold several keys parted by a comma and a space. Each becomes an entry
            // of its own with the row's description, so a cell "A, B" gives two entries.
            for (const QString& key : table->item(row, 0)->text().split(u", "_s))
                listed.insert(key, table->item(row, 1)->text());
        }
        dialog.reject();
    });
    QVERIFY(shown);
    // The window's own keys, the tree's and the search field's; a dialog inside it answers to its own.
    const QList<QShortcut*> shortcuts =
        fixture->Window().findChildren<QShortcut*>(Qt::FindDirectChildrenOnly)
        + fixture->View()->findChildren<QShortcut*>(Qt::FindDirectChildrenOnly)
        + fixture->Child(u"edtFind"_s)->findChildren<QShortcut*>(Qt::FindDirectChildrenOnly);
    // A lower bound, not the exact count: with no shortcuts found, the loop below would pass
    // without checking anything.
    QVERIFY(shortcuts.size() >= 20);
    QSet<QString> answered;
    for (const QShortcut* shortcut : shortcuts) {
        // The portable spelling does not change with the system's language, and the table's text
        // must use the same one to be found in the map.
        const QString key = shortcut->key().toString(QKeySequence::PortableText);
        answered.insert(key);
        QVERIFY2(listed.contains(key), qPrintable(key));
        QVERIFY2(!listed.value(key).isEmpty(), qPrintable(key));
    }
    // And the list names no key that does nothing.
    for (auto row = listed.cbegin(); row != listed.cend(); ++row)
        QVERIFY2(answered.contains(row.key()), qPrintable(row.key()));
}

void TestCommands::searchKeepsWhatHoldsEveryWord_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("first");
    // "убр" is only the start of "Убрать" and comes second here, so parts of words count and their
    // order does not.
    QTest::newRow("words in any order") << u"эталон убр"_s << u"Убрать эталон    Ctrl+Shift+W"_s;
    QTest::newRow("letter case") << u"НАЙТИ И"_s << u"Найти и заменить    Ctrl+H"_s;
    // Nothing in the description holds "f8". The match comes from the key, which is part of the
    // item's text.
    QTest::newRow("by its key") << u"f8"_s << u"Следующая запись с замечаниями проверки    F8"_s;
    QTest::newRow("a button, no key") << u"выбрать файл"_s << u"Выбрать файл"_s;
    QTest::newRow("a key only in a field") << u"сброс"_s << u"Сброс    Esc"_s;
    // An empty first means that no row stays visible and no item is current.
    QTest::newRow("nothing") << u"zzz"_s << QString();
}

void TestCommands::searchKeepsWhatHoldsEveryWord()
{
    QFETCH(QString, typed);
    QFETCH(QString, first);
    // Both results live outside the lambda: a failed QCOMPARE inside it would leave only the
    // lambda, not the test.
    QString current;
    QStringList visible;
    const bool shown = fixture->WithDialog(u"dlgCommands"_s, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier,
                                  [&](QDialog& dialog) {
        auto* field = dialog.findChild<QLineEdit*>(u"edtCommand"_s);
        TypeText(field, typed);
        const auto* list = dialog.findChild<QListWidget*>(u"lstCommands"_s);
        // Filtered rows are hidden but stay in the list, so count() includes them and each must be
        // asked.
        for (int row = 0; row < list->count(); ++row) {
            if (!list->item(row)->isHidden())
                visible << list->item(row)->text();
        }
        current = list->currentItem() ? list->currentItem()->text() : QString();
        // Enter on no command leaves the palette open; Escape closes it.
        QTest::keyClick(field, Qt::Key_Escape);
    });
    QVERIFY(shown);
    QCOMPARE(current, first);
    QCOMPARE(visible.isEmpty(), first.isEmpty());
    // The current item alone would not show a filter that lets too much through, so every visible
    // row must hold each typed word.
    for (const QString& text : visible) {
        for (const QString& word : typed.split(u' '))
            QVERIFY2(text.contains(word, Qt::CaseInsensitive), qPrintable(text));
    }
}

void TestCommands::searchRunsTheCommandFound()
{
    fixture->LoadBytes(SmallTree());
    fixture->Click({u"A"_s});
    // The typed text lands before the loaded "one", which gives "xyone" and leaves something to
    // revert.
    TypeText(fixture->Pane(), u"xy"_s);
    QCOMPARE(fixture->TextOf({u"A"_s}), u"xyone"_s);

    // Ctrl+R found by its name puts the loaded text back, through the history as the key does.
    const bool shown = fixture->WithDialog(u"dlgCommands"_s, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier,
                                  [](QDialog& dialog) {
        auto* field = dialog.findChild<QLineEdit*>(u"edtCommand"_s);
        TypeText(field, u"вернуть"_s);
        // Both keys go to the field, not the list, as for a user who never leaves it. After Down
        // the command found must be the current one, since Return runs it.
        QTest::keyClick(field, Qt::Key_Down);
        QTest::keyClick(field, Qt::Key_Return);
    });
    QVERIFY(shown);
    QCOMPARE(fixture->TextOf({u"A"_s}), u"one"_s);
    QCOMPARE(fixture->StatusText(), u"Возвращен загруженный текст записи"_s);
    // One undo step takes the revert back: the text goes from "one" to the edited "xyone".
    fixture->Press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(fixture->TextOf({u"A"_s}), u"xyone"_s);
}

QTEST_MAIN(TestCommands)
#include "tst_commands.moc"
