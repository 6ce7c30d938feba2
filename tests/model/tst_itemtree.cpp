// The item tree: defaults, ownership, counting, combined texts, search marks and their icons.
#include "model/text/UpperCase.h"
#include "model/tree/ItemNode.h"
#include "model/tree/TItem.h"
#include "RecordingDisplay.h"

#include <QTest>

namespace {

// Records the icons a walk sets, in order.
struct RecordingNode final : ItemNode {
    // Nodes built on the same log write to one list, which shows the order between nodes as well
    // as the icons.
    explicit RecordingNode(std::vector<std::pair<RecordingNode*, int>>& log) : log(log) {}
    void SetImageIndex(int index) override
    {
        image = index;
        log.emplace_back(this, index);
    }
    // A reference, so the log must outlive the node.
    std::vector<std::pair<RecordingNode*, int>>& log;
    // Holds the latest icon only; earlier ones can be read from the log.
    int image = 0;
};

// Root -> Menu (branch) -> Ok "Yes"; Root -> A "B": the tree of the worked example.
struct ExampleTree {
    // The order of the calls fixes the rows: Menu is child 0 of the root and A is child 1.
    ExampleTree()
    {
        menu = root.AddChild();
        menu->FItemType = 2;
        menu->FName = u"Menu";
        ok = menu->AddChild();
        ok->FName = u"Ok";
        ok->FText = u"Yes";
        a = root.AddChild();
        a->FName = u"A";
        a->FText = u"B";
    }
    TItem root;
    // This and the next two pointers own nothing. They point to items the root owns and dangle
    // once the root is cleared or drops them.
    TItem* menu;
    TItem* ok;
    TItem* a;
};

} // namespace

class TestItemTree : public QObject {
    Q_OBJECT

private slots:
    void newItemHasTheDefaults()
    {
        TItem item;
        QCOMPARE(item.FBlockKind, 255);
        QCOMPARE(item.FCount, 0);
        QCOMPARE(item.FAttr1, 0);
        QCOMPARE(item.FAttr2, 1);
        QCOMPARE(item.FItemType, 0);
        QVERIFY(item.FName.empty() && item.FText.empty() && item.Children().empty());
        QVERIFY(!item.FNode && !item.FFound);
    }

    void clearResetsFieldsButKeepsTheNode()
    {
        std::vector<std::pair<RecordingNode*, int>> log;
        RecordingNode node(log);
        ExampleTree tree;
        // The node is declared before the tree, so it is destroyed after it and the pointer stays
        // valid throughout.
        tree.root.FNode = &node;
        tree.root.FCount = 9;
        tree.root.FFound = true;
        // Destroys Menu, Ok and A, so the example's pointers must not be used after this.
        tree.root.Clear();
        QVERIFY(tree.root.Children().empty());
        QCOMPARE(tree.root.FCount, 0);
        QVERIFY(!tree.root.FFound);
        QCOMPARE(tree.root.FNode, &node);
    }

    // A cleared item still adds children to its tree, and a cleared root starts a new one.
    void clearedItemsTakeNewChildren()
    {
        ExampleTree tree;
        // Removes Ok and empties Menu's own fields, but Menu stays a child of the root and its
        // pointer stays valid.
        tree.menu->Clear();
        QVERIFY(tree.menu->Children().empty() && tree.menu->FName.empty());
        tree.menu->AddChild()->FText = u"new";
        QVERIFY(tree.root.CombinedText() == u"new\r\n\r\nB\r\n\r\n");
        tree.root.Clear();
        tree.root.AddChild()->FText = u"again";
        QVERIFY(tree.root.CombinedText() == u"again\r\n\r\n");
    }

    // Assigned texts are the item's own: a text made from a part of itself, or read from a
    // string that then goes, keeps its units.
    void assignedTextsAreCopies()
    {
        ExampleTree tree;
        tree.ok->FText = u"Yes, sir";
        // The view looks into the very text being assigned. Releasing or overwriting the old units
        // before they are copied would damage "sir", which starts at offset 5.
        tree.ok->FText = std::u16string_view(tree.ok->FText).substr(5);
        QVERIFY(tree.ok->FText == u"sir");
        {
            std::u16string temporary(40, u'x');
            tree.a->FText = temporary;
        }
        // The source string is gone by now, so a text that had only kept a view of it would read
        // freed memory.
        QVERIFY(tree.a->FText == std::u16string(40, u'x'));
        tree.a->FText.clear();
        QVERIFY(tree.a->FText.empty() && tree.a->FText.size() == 0 && tree.a->FText == u"");
    }

    void addChildAppendsAtTheEnd()
    {
        ExampleTree tree;
        TItem* third = tree.root.AddChild();
        QCOMPARE(tree.root.Children().size(), 3u);
        QCOMPARE(tree.root.Children().back(), third);
        QCOMPARE(tree.root.Children()[0], tree.menu);
        // FAttr2 does not start at 0, so this shows that an added child gets the defaults of a new
        // item.
        QCOMPARE(third->FAttr2, 1);
    }

    // The merge's way to reorder, drop and add children; under ASan a dropped subtree that kept
    // its texts would leak.
    void keepChildrenReordersAndDestroysTheRest()
    {
        ExampleTree tree;
        TItem* added = tree.root.AddChild();
        added->FText = std::u16string(100, u'n');
        // Menu is not in the list, so it is destroyed together with Ok. The two kept items move to
        // the order given and keep their addresses.
        tree.root.KeepChildren(std::vector<TItem*>{added, tree.a});
        QCOMPARE(tree.root.Children().size(), 2u);
        QCOMPARE(tree.root.Children()[0], added);
        QCOMPARE(tree.root.Children()[1], tree.a);
        // The root and its two children; an item counts itself.
        QCOMPARE(tree.root.CountItems(), 3);
        tree.root.KeepChildren({});
        QVERIFY(tree.root.Children().empty());
        // A root that has dropped all its children must still be able to make new ones.
        QCOMPARE(tree.root.AddChild()->FAttr2, 1);
    }

    void countAndCombinedTextOfTheExample()
    {
        ExampleTree tree;
        QCOMPARE(tree.root.CountItems(), 4);
        QCOMPARE(tree.menu->CountItems(), 2);
        QCOMPARE(tree.a->CountItems(), 1);

        RecordingDisplay display;
        // Sends progress to the recording display while it is in scope. It is declared after the
        // display, so it goes first.
        ScopedDisplay bound(display);
        display.maximum = 4;
        // Each text is followed by two line breaks, the last one too. Menu has no text and adds
        // nothing.
        QVERIFY(tree.root.CombinedText() == u"Yes\r\n\r\nB\r\n\r\n");
        // One step for each of the four items, those without a text included.
        QCOMPARE(display.dispatches, 4);
        QVERIFY(tree.menu->CombinedText() == u"Yes\r\n\r\n");
        // A has the text "B", but an item's own text is not part of its combined text, so a leaf
        // gives nothing.
        QVERIFY(tree.a->CombinedText().empty());
    }

    void combinedTextSkipsOwnAndEmptyTexts()
    {
        ExampleTree tree;
        // Only what lies below Menu may appear, so this text must be missing from the result.
        tree.menu->FText = u"own text of a short-record branch";
        QVERIFY(tree.menu->CombinedText() == u"Yes\r\n\r\n");
        // An empty text adds no breaks, but what lies below it still appears.
        tree.menu->FText.clear();
        tree.ok->FText.clear();
        tree.ok->AddChild()->FText = u"deep";
        QVERIFY(tree.root.CombinedText() == u"deep\r\n\r\nB\r\n\r\n");
    }

    void searchMarksMatchesAndTheirAncestors_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<uint>("matches");
        QTest::addColumn<QString>("marked"); // r, m, o, a for root, Menu, Ok, A

        // Ok matches, and the mark passes up through Menu to the root; A stays unmarked.
        QTest::newRow("leaf two levels down") << "yes" << 1u << "rmo";
        QTest::newRow("mixed case text") << "yEs" << 1u << "rmo";
        // A plain substring search finds an empty pattern in any text, so this case needs its own
        // rule: it matches nothing.
        QTest::newRow("empty pattern") << "" << 0u << "";
        QTest::newRow("names are not searched") << "menu" << 0u << "";
        QTest::newRow("longer than any text") << "yesyes" << 0u << "";
        // The text set for A in the test is "BbB". The counter counts items, not places, so it
        // goes up by one.
        QTest::newRow("occurs twice counts once") << "b" << 1u << "ra";
    }

    void searchMarksMatchesAndTheirAncestors()
    {
        QFETCH(QString, typed);
        QFETCH(uint, matches);
        QFETCH(QString, marked);
        ExampleTree tree;
        tree.a->FText = u"BbB";
        std::vector<std::pair<RecordingNode*, int>> log;
        RecordingNode rootNode(log), menuNode(log), okNode(log), aNode(log);
        tree.root.FNode = &rootNode;
        tree.menu->FNode = &menuNode;
        tree.ok->FNode = &okNode;
        tree.a->FNode = &aNode;
        // A mark left by an earlier search must not survive.
        tree.root.SetFound(true);

        RecordingDisplay display;
        ScopedDisplay bound(display);
        // The log must hold only the icons set by the search, not those from the marking above.
        log.clear();
        uint32_t count = 0;
        // Search expects a pattern already in upper case, so the typed text is converted first,
        // with the tested function.
        const bool found = tree.root.Search(UpperCased(typed.toStdU16String()), count);

        QCOMPARE(count, matches);
        QCOMPARE(found, marked.contains(u'r'));
        QCOMPARE(tree.menu->FFound, marked.contains(u'm'));
        QCOMPARE(tree.ok->FFound, marked.contains(u'o'));
        QCOMPARE(tree.a->FFound, marked.contains(u'a'));
        QCOMPARE(okNode.image, tree.ok->IsFound());
        QCOMPARE(rootNode.image, tree.root.IsFound());
        // Post-order: Ok, Menu, A, root last; one step per item.
        QCOMPARE(log.size(), 4u);
        QCOMPARE(log[0].first, &okNode);
        QCOMPARE(log[1].first, &menuNode);
        QCOMPARE(log[3].first, &rootNode);
        QCOMPARE(display.dispatches, 4);
    }

    void branchMatchedOnlyThroughChildrenCountsOnce()
    {
        TItem root;
        root.AddChild()->FText = u"word";
        root.AddChild()->FText = u"another word";
        uint32_t count = 0;
        QVERIFY(root.Search(u"WORD", count));
        // The root has no text of its own and is marked only through its children, so it adds
        // nothing to their two.
        QCOMPARE(count, 2u);
    }

    void matchCounterOverflowIsAnError()
    {
        TItem root;
        root.FText = u"x";
        // Search adds to the count it is given. Starting at the highest value, the single match
        // would wrap it to 0.
        uint32_t count = std::numeric_limits<uint32_t>::max();
        QVERIFY_THROWS_EXCEPTION(std::exception, root.Search(u"X", count));
    }

    void itemsWithoutNodesAreStillMarked()
    {
        ExampleTree tree;
        uint32_t count = 0;
        // No item has a node here, so the marks must be set without any icon to change.
        QVERIFY(tree.root.Search(u"YES", count));
        QVERIFY(tree.menu->FFound);
        tree.root.SetFound(false);
        QVERIFY(!tree.menu->FFound && !tree.root.FFound);
    }

    void upperCasingIsPerCodeUnit_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("latin") << "abc XYZ 1" << "ABC XYZ 1";
        QTest::newRow("cyrillic") << u"орбитея ё"_qs << u"ОРБИТЕЯ Ё"_qs;
        // The full upper case form is "SS", two units. Mapping unit by unit cannot lengthen a
        // text, so the letter stays.
        QTest::newRow("sharp s keeps its length") << u"ß"_qs << u"ß"_qs;
        // The pair is U+10428, a small letter that does have a capital. Each half is looked at
        // alone and has none, so the pair is unchanged.
        QTest::newRow("surrogates unchanged") << QString(QChar(0xD801)) + QChar(0xDC28)
                                              << QString(QChar(0xD801)) + QChar(0xDC28);
    }

    void upperCasingIsPerCodeUnit()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(QString::fromStdU16String(UpperCased(text.toStdU16String())), expected);
    }
};

// Makes a main function without an application object.
QTEST_APPLESS_MAIN(TestItemTree)
#include "tst_itemtree.moc"
