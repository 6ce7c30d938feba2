// The progress reporter's stepping rules against a recording display.
#include "progress/Progress.h"
#include "RecordingDisplay.h"

#include <QTest>

// Drives the progress functions with a recording display bound in their place and checks what
// reaches it. Steps stop one below the maximum, setting a position directly may fill the bar, and
// a refused start leaves the display as it was.
class TestProgress : public QObject {
    Q_OBJECT

private slots:
    void steppingStopsBelowTheMaximum_data()
    {
        QTest::addColumn<int>("maximum");
        QTest::addColumn<QList<int>>("positions");
        // The fifth to seventh steps stay at 4 but are still dispatched, so the display goes on
        // responding.
        QTest::newRow("five, seven steps") << 5 << QList<int>{1, 2, 3, 4, 4, 4, 4};
        QTest::newRow("zero never moves") << 0 << QList<int>{0, 0, 0};
        QTest::newRow("one never moves") << 1 << QList<int>{0, 0};
    }

    void steppingStopsBelowTheMaximum()
    {
        QFETCH(int, maximum);
        QFETCH(QList<int>, positions);
        RecordingDisplay display;
        ScopedDisplay bound(display);
        StartProgress(maximum, u"text");
        // Starting sets the display up without a dispatch.
        QCOMPARE(display.dispatches, 0);
        QVERIFY(display.statusText == u"text");
        for (int expected : positions) {
            StepProgress();
            QCOMPARE(display.position, expected);
        }
        QCOMPARE(display.dispatches, positions.size());
    }

    void setProgressCanFillAndStartResets()
    {
        RecordingDisplay display;
        ScopedDisplay bound(display);
        StartProgress(100, u"x");
        SetProgress(100);
        QCOMPARE(display.position, 100);
        QCOMPARE(display.dispatches, 1);
        // Starting again takes the position from 100 back to 0.
        StartProgress(0, u"");
        QCOMPARE(display.maximum, 0);
        QCOMPARE(display.position, 0);
        QVERIFY(display.statusText.empty());
    }

    void negativeMaximumChangesNothing()
    {
        RecordingDisplay display;
        ScopedDisplay bound(display);
        StartProgress(10, u"kept");
        SetProgress(3);
        // The check must come before any change, or the new text would already be shown.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, StartProgress(-1, u"new"));
        QCOMPARE(display.maximum, 10);
        QCOMPARE(display.position, 3);
        QVERIFY(display.statusText == u"kept");
    }
};

QTEST_APPLESS_MAIN(TestProgress)
#include "tst_progress.moc"
