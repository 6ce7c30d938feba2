// Stepping with wrap-around through positions in view order: every place the selected record can
// have among the positions, none selected, both directions; over a sorted vector and a std::set,
// which are searched each their own way.
#include "model/tree/ViewOrderStepper.h"

#include <QTest>

#include <set>
#include <vector>

namespace {

// Serves two columns: no selected record in "from" and no step in "index". It cannot be mistaken
// for a real value, as the positions and indexes in the table are not negative.
constexpr int kNone = -1;

} // namespace

class TestViewOrderStepper : public QObject {
    Q_OBJECT

private slots:
    void steps_data()
    {
        // Must be ascending and without repeats: the vector takes the list as it is, while the set
        // would sort it and drop repeats, and one expected index is checked against both.
        QTest::addColumn<QList<int>>("positions");
        // A position, not an index, and it need not be among the positions.
        QTest::addColumn<int>("from");
        QTest::addColumn<bool>("forward");
        // kNone for no step.
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("wrapped");

        QTest::newRow("empty, none selected") << QList<int>{} << kNone << true << kNone << false;
        QTest::newRow("empty, backwards from a record") << QList<int>{} << 5 << false << kNone << false;

        const QList<int> one{10};
        QTest::newRow("one, none selected") << one << kNone << true << 0 << false;
        QTest::newRow("one, none selected, backwards") << one << kNone << false << 0 << false;
        // The only place to go is the one already selected, so the step comes back to it and
        // counts as wrapped.
        QTest::newRow("one, at it: a whole round") << one << 10 << true << 0 << true;
        QTest::newRow("one, at it, backwards: a whole round") << one << 10 << false << 0 << true;
        QTest::newRow("one, from before") << one << 5 << true << 0 << false;
        // Nothing lies before 5, so the step goes round to the last position, which here is also
        // the first.
        QTest::newRow("one, from before, backwards") << one << 5 << false << 0 << true;
        QTest::newRow("one, from after") << one << 15 << true << 0 << true;
        QTest::newRow("one, from after, backwards") << one << 15 << false << 0 << false;

        const QList<int> three{10, 20, 30};
        QTest::newRow("none selected") << three << kNone << true << 0 << false;
        // With none selected a backward step starts at the last position, and as it has left no
        // place behind, it is not wrapped.
        QTest::newRow("none selected, backwards") << three << kNone << false << 2 << false;
        QTest::newRow("before all") << three << 5 << true << 0 << false;
        QTest::newRow("before all, backwards") << three << 5 << false << 2 << true;
        QTest::newRow("at the first") << three << 10 << true << 1 << false;
        QTest::newRow("at the first, backwards") << three << 10 << false << 2 << true;
        // 15 lies between 10 and 20: forward takes the next greater, 20 at index 1, and backward
        // the next smaller, 10 at index 0.
        QTest::newRow("between") << three << 15 << true << 1 << false;
        QTest::newRow("between, backwards") << three << 15 << false << 0 << false;
        // The selected position itself is passed over: from 20 the step goes to 30 or to 10.
        QTest::newRow("at the middle") << three << 20 << true << 2 << false;
        QTest::newRow("at the middle, backwards") << three << 20 << false << 0 << false;
        QTest::newRow("at the last") << three << 30 << true << 0 << true;
        QTest::newRow("at the last, backwards") << three << 30 << false << 1 << false;
        QTest::newRow("after all") << three << 35 << true << 0 << true;
        QTest::newRow("after all, backwards") << three << 35 << false << 2 << false;
    }

    void steps()
    {
        QFETCH(QList<int>, positions);
        QFETCH(int, from);
        QFETCH(bool, forward);
        QFETCH(int, index);
        QFETCH(bool, wrapped);
        // No selection is handed over as a null pointer, not as the number kNone.
        const int* selected = from == kNone ? nullptr : &from;

        const std::vector<int> sorted(positions.begin(), positions.end());
        const auto inVector = StepInViewOrder(sorted, selected, forward);
        const std::set<int> set(positions.begin(), positions.end());
        const auto inSet = StepInViewOrder(set, selected, forward);

        // A failed QCOMPARE leaves the function, so the results are dereferenced below only when
        // both hold a value.
        QCOMPARE(inVector.has_value(), index != kNone);
        QCOMPARE(inSet.has_value(), index != kNone);
        if (index == kNone)
            return;
        // The cast cannot turn -1 into a huge number, as kNone has returned above.
        QCOMPARE(inVector->index, size_t(index));
        QCOMPARE(*inVector->at, positions[index]);
        QCOMPARE(inVector->wrapped, wrapped);
        QCOMPARE(inSet->index, size_t(index));
        QCOMPARE(*inSet->at, positions[index]);
        QCOMPARE(inSet->wrapped, wrapped);
    }
};

QTEST_APPLESS_MAIN(TestViewOrderStepper)
#include "tst_vieworderstepper.moc"
