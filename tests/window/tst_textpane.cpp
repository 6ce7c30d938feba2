// The text pane: its line-break rules, showing leaves and branches, storing the user's edits
// only, and the events of the view that show the selected node.
#include "model/tree/TItem.h"
#include "ui/views/TImageList.h"
#include "ui/views/TMemo.h"
#include "ui/views/TTreeView.h"
#include "WindowFixture.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// The two captions of the pane. show() also works out from the caption which of the two views
// should be visible.
const QString kEditable = u"Текст"_s;
const QString kReadOnly = u"Текст (только для чтения)"_s;

// root { Menu { Ok: "Yes", Lines: "A" LF "B", Own: a short branch with a text }, A: "B", Empty }
QByteArray PaneFile()
{
    // The calls append in file order, so Menu's block with its three records comes before A and
    // Empty. The lone LF in Lines matters: a save that rewrote breaks would no longer give these
    // bytes.
    return DatBytes()
        .Block(1, 3)
        .Branch(u"Menu"_s)
        .Block(0, 3)
        .Short(0, u"Ok"_s, u"Yes"_s)
        .Short(0, u"Lines"_s, u"A\nB"_s)
        .Short(2, u"Own"_s, u"own text"_s)
        .Leaf(u"A"_s, u"B"_s)
        .Leaf(u"Empty"_s, {})
        .bytes;
}

// Sends a single press or release with the auto-repeat flag chosen by the caller. sendEvent()
// delivers at once and does not take ownership, so the event can live on the stack and its effects
// are in place on return.
void SendKey(QWidget* widget, QEvent::Type type, Qt::Key key, bool autoRepeat)
{
    QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
    QApplication::sendEvent(widget, &event);
}

} // namespace

// Every test, and every data row, starts with PaneFile() freshly loaded, so edits to the items
// never reach the next one.
class TestTextPane : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup() { fixture.reset(); }

    void lineBreaks_data();
    void lineBreaks();
    void onlyUserEditsAreReported();
    void leafShownIsNotStored();
    void typingStoresAtOnce();
    void show_data();
    void show();
    void editingBranchOwnText();
    void combinedTextProgress();
    void keyReleaseShowsAgain_data();
    void keyReleaseShowsAgain();
    void heldKeyShowsOnlyTheLastNode();
    void clickOnEmptySpace();
    void selectedIconIsTheSame();

private:
    std::unique_ptr<WindowFixture> fixture;
};

void TestTextPane::init()
{
    fixture = std::make_unique<WindowFixture>();
    fixture->LoadBytes(PaneFile());
}

// "set" is what the program puts into the pane, "read" what Lines() must give back. Every kind of
// break comes back as CR LF.
void TestTextPane::lineBreaks_data()
{
    QTest::addColumn<QString>("set");
    QTest::addColumn<QString>("read");
    QTest::newRow("CR LF") << u"a\r\nb"_s << u"a\r\nb"_s;
    QTest::newRow("lone CR") << u"a\rb"_s << u"a\r\nb"_s;
    QTest::newRow("lone LF") << u"a\nb"_s << u"a\r\nb"_s;
    // Only CR followed by LF counts as one break. In the reverse order each character is a break
    // of its own, which leaves an empty line between a and b.
    QTest::newRow("LF CR is two") << u"a\n\rb"_s << u"a\r\n\r\nb"_s;
    QTest::newRow("break at the end") << u"a\n"_s << u"a\r\n"_s;
    // QPlainTextEdit's toPlainText() turns a no-break space into an ordinary one, so this row
    // fails if Lines() simply returns that text.
    QTest::newRow("special spaces kept") << u"\u00a0x\u2009y\tz"_s << u"\u00a0x\u2009y\tz"_s;
    // Shown as breaks, so read as the breaks the game uses.
    QTest::newRow("line separator") << u"x\u2028y"_s << u"x\r\ny"_s;
}

void TestTextPane::lineBreaks()
{
    QFETCH(QString, set);
    QFETCH(QString, read);
    fixture->Pane()->SetLines(set);
    QCOMPARE(fixture->Pane()->Lines(), read);
}

void TestTextPane::onlyUserEditsAreReported()
{
    // The spy is never cleared, so the total of 2 at the end also proves that showing A after the
    // click reported nothing: one signal for each of the two typed keys.
    QSignalSpy changes(fixture->Pane(), &TMemo::UserChanged);
    fixture->Pane()->SetLines(u"from the program"_s);
    fixture->Pane()->Clear();
    QCOMPARE(changes.count(), 0);

    fixture->Click({u"A"_s});
    QTest::keyClicks(fixture->Pane(), u"xy"_s);
    QCOMPARE(changes.count(), 2);
}

void TestTextPane::leafShownIsNotStored()
{
    fixture->Click({u"Menu"_s, u"Lines"_s});

    // The pane reads back CR LF while the item keeps its lone LF, so showing a text must not write
    // it back.
    QCOMPARE(fixture->Pane()->Lines(), u"A\r\nB"_s);
    QCOMPARE(fixture->Pane()->blockCount(), 2);
    QCOMPARE(fixture->PaneCaption(), kEditable);
    QVERIFY(!fixture->Pane()->isReadOnly());
    QCOMPARE(fixture->Node({u"Menu"_s, u"Lines"_s})->Item().FText, u"A\nB");
    // Whatever was shown, an unchanged tree saves as the bytes read.
    fixture->Click({u"A"_s});
    // A leaf and a branch are shown before saving, so both ways of showing are covered by the byte
    // comparison.
    fixture->Click({u"Menu"_s});
    fixture->Save(fixture->Path(u"saved.dat"_s));
    QCOMPARE(fixture->Read(u"saved.dat"_s), PaneFile());
}

void TestTextPane::typingStoresAtOnce()
{
    fixture->Click({u"Menu"_s, u"Lines"_s});
    // The cursor goes to the end so that the typed x lands after B.
    fixture->Pane()->moveCursor(QTextCursor::End);
    QTest::keyClick(fixture->Pane(), Qt::Key_X);

    // The user's edit stores the whole pane, with CR LF breaks.
    QCOMPARE(fixture->Node({u"Menu"_s, u"Lines"_s})->Item().FText, u"A\r\nBx");
    // Only the text of the selected record may change: its sibling and its own name stay as
    // loaded.
    QCOMPARE(fixture->Node({u"Menu"_s, u"Ok"_s})->Item().FText, u"Yes");
    QCOMPARE(fixture->Node({u"Menu"_s, u"Lines"_s})->Item().FName, u"Lines");
}

// Each row first shows the "before" node, because the caption and the read-only state can depend
// on what was shown earlier.
void TestTextPane::show_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<bool>("noSumBefore");
    QTest::addColumn<QStringList>("node");
    QTest::addColumn<bool>("noSum");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("readOnly");
    const QStringList root;
    const QStringList menu = {u"Menu"_s};
    const QStringList own = {u"Menu"_s, u"Own"_s};
    const QStringList leaf = {u"A"_s};
    // Each text is followed by a blank line and its lone LF reads as CR LF: Yes, A and B, own
    // text, then B of leaf A. Empty adds nothing, not even a blank line.
    QTest::newRow("whole file")
        << leaf << false << root << false
        << u"Yes\r\n\r\nA\r\nB\r\n\r\nown text\r\n\r\nB\r\n\r\n"_s << kReadOnly << true;
    QTest::newRow("branch") << leaf << false << menu << false
                            << u"Yes\r\n\r\nA\r\nB\r\n\r\nown text\r\n\r\n"_s << kReadOnly << true;
    QTest::newRow("empty leaf") << root << false << QStringList{u"Empty"_s} << false << QString()
                                << kEditable << false;
    // Selected by itself, Own shows nothing in the combined view, although its text is part of
    // Menu's combined text in the row above.
    QTest::newRow("short branch") << leaf << false << own << false << QString() << kReadOnly
                                  << true;
    // With the box checked a branch shows its own text only. Menu has none, so the pane is empty,
    // yet it can be edited because the leaf shown before left it so.
    QTest::newRow("own text after a leaf") << leaf << false << menu << true << QString()
                                           << kEditable << false;
    QTest::newRow("short branch's own text") << leaf << false << own << true << u"own text"_s
                                             << kEditable << false;
    // The caption and the read-only state stay as the previous show left them.
    QTest::newRow("own text after a branch") << root << false << own << true << u"own text"_s
                                             << kReadOnly << true;
}

void TestTextPane::show()
{
    QFETCH(QStringList, before);
    QFETCH(bool, noSumBefore);
    QFETCH(QStringList, node);
    QFETCH(bool, noSum);
    QFETCH(QString, text);
    QFETCH(QString, caption);
    QFETCH(bool, readOnly);
    fixture->SetNoSum(noSumBefore);
    fixture->Click(before);
    // The box is set again between the two clicks, so the first node is shown under the old
    // setting and the second under the new one.
    fixture->SetNoSum(noSum);
    fixture->Click(node);

    QCOMPARE(fixture->ShownText(), text);
    QCOMPARE(fixture->PaneCaption(), caption);
    // A branch's combined text shows in the read-only view, anything else in memText.
    QCOMPARE(fixture->ShowsCombinedText(), caption == kReadOnly && !noSum);
    // The combined view counts as read-only by itself. In the other cases memText must carry the
    // state, as in the last row, where own text is shown in a pane that is still read-only.
    QCOMPARE(fixture->ShowsCombinedText() || fixture->Pane()->isReadOnly(), readOnly);
}

void TestTextPane::editingBranchOwnText()
{
    // A leaf is shown first to make the pane editable. A branch's own text inherits that state,
    // and after a branch's combined text the typing would be refused.
    fixture->Click({u"A"_s});
    fixture->SetNoSum(true);
    fixture->Click({u"Menu"_s});
    QTest::keyClicks(fixture->Pane(), u"new"_s);

    QCOMPARE(fixture->Node({u"Menu"_s})->Item().FText, u"new");
    // A was the record shown before, so this catches an edit stored in the old selection.
    QCOMPARE(fixture->Node({u"A"_s})->Item().FText, u"B");
    // Checking the box shows nothing anew.
    fixture->SetNoSum(false);
    QCOMPARE(fixture->Pane()->Lines(), u"new"_s);
}

void TestTextPane::combinedTextProgress()
{
    bool shownDuringWalk = false;
    // The message is gone by the time the click returns, so a hook must note it while it is
    // displayed.
    fixture->OnStatus(u"Идет сборка текста, подождите..."_s, [&] { shownDuringWalk = true; });
    // Lower-case "yes" finds the one text "Yes", so the search ignores case and the count is 1.
    fixture->Find(u"yes"_s);
    const QString found = u"Количество найденных элементов: 1"_s;
    QCOMPARE(fixture->StatusText(), found);

    // A leaf keeps the search result in the status line; a branch's combined text empties it.
    fixture->Click({u"A"_s});
    QCOMPARE(fixture->StatusText(), found);
    fixture->Click({u"Menu"_s});
    QVERIFY(shownDuringWalk);
    QVERIFY(fixture->StatusText().isEmpty());
}

// Shift and Control leave the selection on A, so its changed text appears. Down moves on to Empty,
// whose text is empty.
void TestTextPane::keyReleaseShowsAgain_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<QString>("shown");
    QTest::newRow("shift") << Qt::Key_Shift << u"changed"_s;
    QTest::newRow("control") << Qt::Key_Control << u"changed"_s;
    QTest::newRow("down") << Qt::Key_Down << QString();
}

void TestTextPane::keyReleaseShowsAgain()
{
    QFETCH(Qt::Key, key);
    QFETCH(QString, shown);
    fixture->Click({u"A"_s});
    // Changed behind the pane's back: the new text can appear only if the release of the key reads
    // the item again.
    fixture->Node({u"A"_s})->Item().FText = u"changed";

    QTest::keyClick(fixture->View(), key);

    QCOMPARE(fixture->Pane()->Lines(), shown);
}

void TestTextPane::heldKeyShowsOnlyTheLastNode()
{
    fixture->Click({u"Menu"_s});
    QStringList shown;
    // Records every text the pane passes through, as the final state alone could not reveal that A
    // was shown on the way.
    connect(fixture->Pane(), &QPlainTextEdit::textChanged, this, [&] { shown << fixture->Pane()->Lines(); });

    // Down held over A: the system repeats the key with releases marked as repeats.
    TTreeView* view = fixture->View();
    // The first press goes from the collapsed Menu to A and the repeated one to Empty. The release
    // marked as a repeat must show nothing; only the last, real one shows the node.
    SendKey(view, QEvent::KeyPress, Qt::Key_Down, false);
    SendKey(view, QEvent::KeyRelease, Qt::Key_Down, true);
    SendKey(view, QEvent::KeyPress, Qt::Key_Down, true);
    SendKey(view, QEvent::KeyRelease, Qt::Key_Down, false);

    QCOMPARE(view->currentIndex().data().toString(), u"Empty"_s);
    QVERIFY2(!shown.contains(u"B"_s), qPrintable(shown.join(u'|')));
    QVERIFY(fixture->Pane()->Lines().isEmpty());
    // The empty pane alone would prove little. Menu had left the read-only caption, so the
    // editable one confirms that Empty was really shown.
    QCOMPARE(fixture->PaneCaption(), kEditable);
}

void TestTextPane::clickOnEmptySpace()
{
    TTreeView* view = fixture->View();
    const QPoint below = fixture->EmptySpace();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, below);
    // Nothing has been selected yet, so the click has no record to show.
    QVERIFY(fixture->Pane()->Lines().isEmpty());

    fixture->Click({u"A"_s});
    fixture->Node({u"A"_s})->Item().FText = u"changed";
    // The click hits no row, so A stays selected, but its text is read again and the change made
    // above appears.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, below);
    QCOMPARE(fixture->Selected()->text(0), u"A"_s);
    QCOMPARE(fixture->Pane()->Lines(), u"changed"_s);
}

void TestTextPane::selectedIconIsTheSame()
{
    const auto* icons = fixture->Child<TImageList>(u"imlTree"_s);
    for (int index : {0, 1}) {
        const QIcon& icon = icons->Icon(index);
        // Qt by default tints an icon's pixmap for a selected row, so equal images mean the icon
        // supplies its own picture for that mode.
        QCOMPARE(icon.pixmap(16, QIcon::Selected).toImage(), icon.pixmap(16, QIcon::Normal).toImage());
    }
    // Without this, two identical or blank icons would pass the loop.
    QVERIFY(icons->Icon(0).pixmap(16).toImage() != icons->Icon(1).pixmap(16).toImage());
}

QTEST_MAIN(TestTextPane)
#include "tst_textpane.moc"
