// Matching an edited tree with a reference by record path: repeated names by occurrence, moved,
// added and removed records, branches' own texts, counts, rechecks after edits, and the walk over
// the marked records as edits change them.
#include "model/paths/ReferenceMatch.h"
#include "model/tree/TItem.h"

#include <QTest>

#include <memory>
#include <string>
#include <vector>

namespace {

struct Record {
    std::u16string name;
    std::u16string text;
    std::vector<Record> children;
};

void Build(TItem& item, const std::vector<Record>& children)
{
    for (const Record& record : children) {
        TItem* child = item.AddChild();
        child->FName = record.name;
        child->FText = record.text;
        Build(*child, record.children);
    }
}

std::unique_ptr<TItem> Tree(const std::vector<Record>& children)
{
    auto root = std::make_unique<TItem>();
    Build(*root, children);
    return root;
}

// The item at rows below root.
TItem& At(const TItem& root, std::initializer_list<uint32_t> rows)
{
    const TItem* item = &root;
    for (uint32_t row : rows)
        item = item->Children()[row];
    return const_cast<TItem&>(*item);
}

// "G" edited vs reference, so that every kind of difference shows once:
//   edited:    Menu { G "a", G "b", Ok "Yes" }, Gone { X "1", Y "2" }, A "B", #empty "e1"
//   reference: A "B", Menu { G "a", G "x", G "c", Ok "Yes" }, Extra { Z "3" }, #empty "E1"
// Menu/G#2 differs, Gone and its two records are missing, Menu/G#3 and Extra with Z are only in
// the reference; A moved and still matches.
struct Example {
    std::unique_ptr<TItem> edited = Tree({
        {u"Menu", u"", {{u"G", u"a", {}}, {u"G", u"b", {}}, {u"Ok", u"Yes", {}}}},
        {u"Gone", u"", {{u"X", u"1", {}}, {u"Y", u"2", {}}}},
        {u"A", u"B", {}},
        {u"", u"e1", {}},
    });
    std::unique_ptr<TItem> reference = Tree({
        {u"A", u"B", {}},
        {u"Menu", u"", {{u"G", u"a", {}}, {u"G", u"x", {}}, {u"G", u"c", {}}, {u"Ok", u"Yes", {}}}},
        {u"Extra", u"", {{u"Z", u"3", {}}}},
        {u"", u"E1", {}},
    });
};

} // namespace

class TestReferenceMatch : public QObject {
    Q_OBJECT

private slots:
    void matchesByNameAndOccurrence()
    {
        const Example example;
        const TItem& edited = *example.edited;
        const TItem& reference = *example.reference;
        const ReferenceMatch match(edited, reference);

        struct Expected {
            std::initializer_list<uint32_t> rows;
            const TItem* reference;
            ReferenceState state;
        };
        const Expected expected[] = {
            {{}, &reference, ReferenceState::Same},
            {{0}, &At(reference, {1}), ReferenceState::Same},
            {{0, 0}, &At(reference, {1, 0}), ReferenceState::Same},
            {{0, 1}, &At(reference, {1, 1}), ReferenceState::Differs},
            {{0, 2}, &At(reference, {1, 3}), ReferenceState::Same},
            {{1}, nullptr, ReferenceState::Missing},
            {{1, 0}, nullptr, ReferenceState::Missing},
            {{1, 1}, nullptr, ReferenceState::Missing},
            {{2}, &At(reference, {0}), ReferenceState::Same},
            {{3}, &At(reference, {3}), ReferenceState::Differs},
        };
        for (const Expected& record : expected) {
            const TItem& item = At(edited, record.rows);
            QCOMPARE(match.ReferenceOf(item), record.reference);
            QCOMPARE(match.StateOf(item), record.state);
        }
        QCOMPARE(match.DifferingCount(), 2u);
        QCOMPARE(match.MissingCount(), 3u);
        QCOMPARE(match.OnlyInReferenceCount(), 3u);
    }

    // Branches are records: their own texts are compared, as diff compares them.
    void branchesOwnTextsAreCompared()
    {
        const auto edited = Tree({{u"S", u"own", {{u"C", u"c", {}}}}});
        const auto reference = Tree({{u"S", u"other", {{u"C", u"c", {}}}}});
        const ReferenceMatch match(*edited, *reference);
        QCOMPARE(match.StateOf(At(*edited, {0})), ReferenceState::Differs);
        QCOMPARE(match.StateOf(At(*edited, {0, 0})), ReferenceState::Same);
        QCOMPARE(match.DifferingCount(), 1u);
    }

    void identicalAndEmptyTrees()
    {
        const Example example;
        const ReferenceMatch same(*example.edited, *example.edited);
        QCOMPARE(same.DifferingCount() + same.MissingCount() + same.OnlyInReferenceCount(), 0u);
        QVERIFY(!same.NextMarked(nullptr, true).record);

        const TItem empty;
        const ReferenceMatch none(*example.edited, empty);
        QCOMPARE(none.MissingCount(), 9u);
        const ReferenceMatch all(empty, *example.reference);
        QCOMPARE(all.OnlyInReferenceCount(), 9u);
        QCOMPARE(all.ReferenceOf(empty), example.reference.get());
    }

    void recheckFollowsEditsBothWays()
    {
        const Example example;
        ReferenceMatch match(*example.edited, *example.reference);
        TItem& second = At(*example.edited, {0, 1});

        second.FText = u"x";
        QVERIFY(match.Recheck(second));
        QCOMPARE(match.StateOf(second), ReferenceState::Same);
        QCOMPARE(match.DifferingCount(), 1u);
        QVERIFY(!match.Recheck(second));
        // Stepping passes a record that lost its mark, and stops at one that gained it.
        QCOMPARE(match.NextMarked(nullptr, true).record, &At(*example.edited, {1}));

        TItem& first = At(*example.edited, {0, 0});
        first.FText = u"changed";
        QVERIFY(match.Recheck(first));
        QCOMPARE(match.StateOf(first), ReferenceState::Differs);
        QCOMPARE(match.DifferingCount(), 2u);
        QCOMPARE(match.NextMarked(nullptr, true).record, &first);
        QCOMPARE(match.NextMarked(&first, true).record, &At(*example.edited, {1}));

        // A missing record stays missing whatever its text; the root is never compared.
        TItem& gone = At(*example.edited, {1, 0});
        gone.FText = u"";
        QVERIFY(!match.Recheck(gone));
        QCOMPARE(match.StateOf(gone), ReferenceState::Missing);
        example.edited->FText = u"root";
        QVERIFY(!match.Recheck(*example.edited));
        QCOMPARE(match.MissingCount(), 3u);
    }

    void untranslatedRecords()
    {
        const auto edited = Tree({{u"Same", u"Yes", {}}, {u"Empty", u"", {}}, {u"Done", u"Да", {}},
                                  {u"Blank", u"", {}}, {u"Gone", u"Yes", {}}});
        const auto reference = Tree({{u"Same", u"Yes", {}}, {u"Empty", u"No", {}}, {u"Done", u"Yes", {}},
                                     {u"Blank", u"", {}}, {u"New", u"Load", {}}});
        ReferenceMatch match(*edited, *reference);
        // Equal to its reference, or empty where the reference has a text; not a record both leave
        // empty, nor one the reference lacks. The reference's own record still waits too.
        const std::vector<bool> expected = {true, true, false, false, false};
        for (uint32_t row = 0; row < expected.size(); ++row)
            QCOMPARE(match.IsUntranslated(At(*edited, {row})), expected[row]);
        QVERIFY(!match.IsUntranslated(*edited));
        QCOMPARE(match.UntranslatedCount(), 3u);
        QCOMPARE(match.NextUntranslated(&At(*edited, {0}), true).record, &At(*edited, {1}));

        // Translating one takes it out of the walk.
        TItem& same = At(*edited, {0});
        same.FText = u"Да";
        QVERIFY(match.Recheck(same));
        QCOMPARE(match.UntranslatedCount(), 2u);
        const ReferenceMatch::Step round = match.NextUntranslated(&At(*edited, {1}), true);
        QCOMPARE(round.record, &At(*edited, {1}));
        QVERIFY(round.wrapped);
        // Emptied, a translated record waits again.
        TItem& done = At(*edited, {2});
        done.FText = u"";
        QVERIFY(match.Recheck(done));
        QCOMPARE(match.NextUntranslated(nullptr, false).record, &done);
    }

    void stepsThroughMarkedRecordsInPreOrder()
    {
        const Example example;
        const TItem& edited = *example.edited;
        const ReferenceMatch match(edited, *example.reference);
        const std::vector<const TItem*> marked = {&At(edited, {0, 1}), &At(edited, {1}),
                                                  &At(edited, {1, 0}), &At(edited, {1, 1}),
                                                  &At(edited, {3})};

        std::vector<const TItem*> forward;
        std::vector<bool> wrapped;
        const TItem* at = nullptr;
        for (size_t step = 0; step <= marked.size(); ++step) {
            const ReferenceMatch::Step next = match.NextMarked(at, true);
            forward.push_back(at = next.record);
            wrapped.push_back(next.wrapped);
        }
        std::vector<const TItem*> expected = marked;
        expected.push_back(marked.front());
        QCOMPARE(forward, expected);
        QCOMPARE(wrapped, (std::vector<bool>{false, false, false, false, false, true}));

        // Backwards from the first marked record wraps to the last; from an unmarked one it
        // takes the nearest before it.
        ReferenceMatch::Step back = match.NextMarked(marked.front(), false);
        QCOMPARE(back.record, marked.back());
        QVERIFY(back.wrapped);
        back = match.NextMarked(&At(edited, {2}), false);
        QCOMPARE(back.record, &At(edited, {1, 1}));
        QVERIFY(!back.wrapped);
        QCOMPARE(match.NextMarked(nullptr, false).record, marked.back());

        // The only marked record, selected: a whole round comes back to it.
        const auto one = Tree({{u"A", u"1", {}}, {u"B", u"2", {}}});
        const auto oneReference = Tree({{u"A", u"1", {}}, {u"B", u"3", {}}});
        const ReferenceMatch single(*one, *oneReference);
        const ReferenceMatch::Step again = single.NextMarked(&At(*one, {1}), true);
        QCOMPARE(again.record, &At(*one, {1}));
        QVERIFY(again.wrapped);
    }

    void rowsLeadBackToTheRecord()
    {
        const Example example;
        const ReferenceMatch match(*example.edited, *example.reference);
        QCOMPARE(match.RowsOf(*example.edited), ChildRows{});
        QCOMPARE(match.RowsOf(At(*example.edited, {1, 1})), (ChildRows{1, 1}));
        QCOMPARE(match.RowsOf(At(*example.edited, {3})), ChildRows{3});
    }

    // Depth costs heap, not call stack.
    void deepChains()
    {
        constexpr int kDepth = 200'000;
        TItem edited;
        TItem reference;
        TItem* a = &edited;
        TItem* b = &reference;
        for (int level = 0; level < kDepth; ++level) {
            a = a->AddChild();
            b = b->AddChild();
        }
        a->FText = u"end";
        const ReferenceMatch match(edited, reference);
        QCOMPARE(match.DifferingCount(), 1u);
        QCOMPARE(match.NextMarked(nullptr, true).record, a);
        QCOMPARE(match.RowsOf(*a).size(), size_t(kDepth));
    }
};

QTEST_APPLESS_MAIN(TestReferenceMatch)
#include "tst_referencematch.moc"
