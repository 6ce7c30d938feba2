// Stepping through the matches of a find while their texts are edited: a match that no longer
// matches is skipped and not counted, one edited back counts again, a record the find did not
// match never joins; the step last taken follows the numbering.
#include "model/session/MatchStepper.h"
#include "model/text/SearchMatches.h"
#include "model/text/UpperCase.h"
#include "model/tree/TItem.h"

#include <QTest>

#include <map>
#include <memory>

namespace {

// root { A { A1: "needle one", A2 { A2a: "hay", A2b: "NEEDLE two" } }, B: "hay",
//        S { C: "needle three" }, D { D1: "needle four" } }
// The find for "needle" matches a, b, c and d; B, A2a and the branches do not match.
struct Example {
    // The order of the AddChild calls fixes the row numbers spelled out in kRecords: a child put
    // in between would shift the paths of the siblings after it.
    Example()
    {
        TItem* a = root->AddChild();
        a->AddChild()->FText = u"needle one";
        TItem* a2 = a->AddChild();
        a2->AddChild()->FText = u"hay";
        a2->AddChild()->FText = u"NEEDLE two";
        root->AddChild()->FText = u"hay";
        root->AddChild()->AddChild()->FText = u"needle three";
        root->AddChild()->AddChild()->FText = u"needle four";

        // One upper-cased pattern serves both the stepper and the search, so a text edited later
        // is judged by the rule that found the matches. That is how "NEEDLE two" comes to be one
        // of them.
        const std::u16string pattern = UpperCased(u"needle");
        uint32_t count = 0;
        // Start comes before the search because the search hands its matches to Add while it runs;
        // Complete follows once there are no more to come.
        stepper.Start(pattern);
        SearchWithMatches(*root, pattern, count, [this](const ChildRows& rows) { stepper.Add(rows); });
        stepper.Complete();
    }

    // Changes the text in the tree first, then tells the stepper the path and the new text. The
    // stepper's answer is dropped here; lastStepFollowsEdits checks it.
    void Edit(const QString& name, const QString& text)
    {
        TItem* item = root.get();
        // Goes down one level per row: for b, {0, 1, 1}, from the root to A, to A2, to A2b.
        for (uint32_t row : kRecords.at(name))
            item = item->Children()[row];
        item->FText = text.toStdU16String();
        stepper.TextChanged(kRecords.at(name), item->FText);
    }

    static QString NameOf(std::span<const uint32_t> rows)
    {
        for (const auto& [name, at] : kRecords)
            if (std::ranges::equal(at, rows))
                return name;
        // A path missing from kRecords shows up as "?" in the compared step instead of stopping
        // the test.
        return u"?"_qs;
    }

    // Paths are child indexes from the root, counted from 0. B and D are no matches; they serve as
    // starting points and as edits that must not count.
    inline static const std::map<QString, ChildRows> kRecords{
        {u"a"_qs, {0, 0}}, {u"b"_qs, {0, 1, 1}}, {u"c"_qs, {2, 0}}, {u"d"_qs, {3, 0}},
        {u"B"_qs, {1}},    {u"D"_qs, {3}},
    };
    std::unique_ptr<TItem> root = std::make_unique<TItem>();
    MatchStepper stepper;
};

// "name K/N", and " wrapped" after a step past an end.
QString Describe(const MatchStepper& stepper, const MatchStepper::Step& step)
{
    // The match index counts from 0 and the shown number from 1, so index 2 of four matches reads
    // "c 3/4". The count is asked for at the time of the call and so reflects the edits made since
    // the step.
    return u"%1 %2/%3%4"_qs.arg(Example::NameOf(stepper.RowsOf(step.match)))
        .arg(step.match + 1)
        .arg(stepper.Count())
        .arg(step.wrapped ? u" wrapped"_qs : QString());
}

} // namespace

class TestMatchStepper : public QObject {
    Q_OBJECT

private slots:
    // An edit is written "name=text". The steps list what successive calls of Next must give, each
    // starting from the record the one before reached.
    void stepsOverLiveMatches_data()
    {
        QTest::addColumn<QStringList>("edits");
        // The record selected before the first step; empty for none.
        QTest::addColumn<QString>("from");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<QStringList>("steps");

        const QStringList all{u"a 1/4"_qs, u"b 2/4"_qs, u"c 3/4"_qs, u"d 4/4"_qs, u"a 1/4 wrapped"_qs};
        QTest::newRow("no edit") << QStringList{} << QString() << true << all;
        QTest::newRow("still matching, by the find's case rule")
            << QStringList{u"b=nEeDlE"_qs} << QString() << true << all;
        QTest::newRow("no longer matching")
            << QStringList{u"b=hay"_qs} << QString() << true
            << QStringList{u"a 1/3"_qs, u"c 2/3"_qs, u"d 3/3"_qs, u"a 1/3 wrapped"_qs};
        QTest::newRow("no longer matching, backwards")
            << QStringList{u"b=hay"_qs} << QString() << false
            << QStringList{u"d 3/3"_qs, u"c 2/3"_qs, u"a 1/3"_qs, u"d 3/3 wrapped"_qs};
        // Nothing after the "=" makes the new text empty, which cannot match.
        QTest::newRow("the last one emptied")
            << QStringList{u"d="_qs} << QString() << true
            << QStringList{u"a 1/3"_qs, u"b 2/3"_qs, u"c 3/3"_qs, u"a 1/3 wrapped"_qs};
        QTest::newRow("edited back") << QStringList{u"b=hay"_qs, u"b=a needle again"_qs} << QString() << true
                                     << all;
        QTest::newRow("records the find did not match stay out")
            << QStringList{u"B=needle"_qs, u"D=needle"_qs} << QString() << true << all;
        // A dropped record still has its place in the tree: forward from b comes c, now number 2
        // of the 3 left.
        QTest::newRow("from the record that dropped out")
            << QStringList{u"b=hay"_qs} << u"b"_qs << true
            << QStringList{u"c 2/3"_qs, u"d 3/3"_qs, u"a 1/3 wrapped"_qs};
        QTest::newRow("from the record that dropped out, backwards")
            << QStringList{u"b=hay"_qs} << u"b"_qs << false << QStringList{u"a 1/3"_qs, u"d 3/3 wrapped"_qs};
        // B, at {1}, lies between b at {0, 1, 1} and c at {2, 0}. Backwards that leads to b, which
        // is first now that a is gone, and the next step wraps to d.
        QTest::newRow("from a record between, one before it gone")
            << QStringList{u"a=hay"_qs} << u"B"_qs << false << QStringList{u"b 1/3"_qs, u"d 3/3 wrapped"_qs};
    }

    void stepsOverLiveMatches()
    {
        QFETCH(QStringList, edits);
        QFETCH(QString, from);
        QFETCH(bool, forward);
        QFETCH(QStringList, steps);
        Example example;
        // The text is everything after the first "=", so it may hold further ones.
        for (const QString& edit : edits)
            example.Edit(edit.section(u'=', 0, 0), edit.section(u'=', 1));

        // With no record selected, a forward step begins at the first live match and a backward
        // step at the last.
        std::optional<ChildRows> selected;
        if (!from.isEmpty())
            selected = Example::kRecords.at(from);
        QStringList taken;
        while (taken.size() < steps.size()) {
            const MatchStepper::Step step = example.stepper.Next(selected, forward);
            taken << Describe(example.stepper, step);
            const std::span<const uint32_t> rows = example.stepper.RowsOf(step.match);
            // RowsOf gives only a view, so the path is copied for the next call of Next to start
            // from.
            selected = ChildRows(rows.begin(), rows.end());
        }
        QCOMPARE(taken, steps);
    }

    // Losing the last live match does not end the find: the count is 0, yet an edit could still
    // bring a match back.
    void allDroppedOut()
    {
        Example example;
        for (const char16_t* name : {u"a", u"b", u"c", u"d"})
            example.Edit(QString::fromUtf16(name), u"hay"_qs);
        QCOMPARE(example.stepper.Count(), 0u);
        QVERIFY(example.stepper.HasFind());
    }

    // The status line numbers the match it stepped to as the live ones are numbered now.
    void lastStepFollowsEdits()
    {
        Example example;
        MatchStepper& stepper = example.stepper;
        // Forward from B leads to c. The returned step is ignored because LastStep must remember
        // it.
        stepper.Next(Example::kRecords.at(u"B"_qs), true);
        QCOMPARE(Describe(stepper, *stepper.LastStep()), u"c 3/4"_qs);

        // TextChanged answers whether the edit changed which matches are live. Dropping a moves c
        // from 3 of 4 to 2 of 3 without a new step.
        QVERIFY(stepper.TextChanged(Example::kRecords.at(u"a"_qs), u"hay"));
        QCOMPARE(Describe(stepper, *stepper.LastStep()), u"c 2/3"_qs);
        // The text is new but still matches, so nothing is renumbered and the answer is false.
        QVERIFY(!stepper.TextChanged(Example::kRecords.at(u"c"_qs), u"still a needle"));
        // When the match last stepped to drops out, LastStep is empty for as long as it stays out;
        // editing it back below restores the step as 2 of 3.
        QVERIFY(stepper.TextChanged(Example::kRecords.at(u"c"_qs), u""));
        QVERIFY(!stepper.LastStep());
        QVERIFY(stepper.TextChanged(Example::kRecords.at(u"c"_qs), u"NEEDLE"));
        QCOMPARE(Describe(stepper, *stepper.LastStep()), u"c 2/3"_qs);
        QVERIFY(!stepper.TextChanged(Example::kRecords.at(u"B"_qs), u"needle"));

        // After Clear there is neither a last step nor a match that an edit could change.
        stepper.Clear();
        QVERIFY(!stepper.LastStep());
        QVERIFY(!stepper.TextChanged(Example::kRecords.at(u"c"_qs), u"hay"));
    }
};

QTEST_APPLESS_MAIN(TestMatchStepper)
#include "tst_matchstepper.moc"
