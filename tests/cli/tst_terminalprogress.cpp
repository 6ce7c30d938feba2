// The terminal progress bar draws a sane bar whatever positions the reader reports.
#include "cli/TerminalProgress.h"

#include <QTest>

#include <cstdio>

// Draws one bar into a temporary file and compares every byte with what is expected, control codes
// included, so a second drawing or a stray byte also fails.
class TestTerminalProgress : public QObject {
    Q_OBJECT

private slots:
    void barStaysWithinItsWidth_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QByteArray>("bar");
        // The bar has 30 cells, so 50 of 100 fills 15 of them. The two rows past the ends expect
        // clamping: 250 draws as 100 %, -5 as 0 %.
        QTest::newRow("half") << 50 << QByteArray("[###############               ]  50%");
        QTest::newRow("at the maximum") << 100 << QByteArray("[##############################] 100%");
        // A file that grows while it is read.
        QTest::newRow("past the maximum") << 250 << QByteArray("[##############################] 100%");
        QTest::newRow("negative") << -5 << QByteArray("[                              ]   0%");
    }

    void barStaysWithinItsWidth()
    {
        QFETCH(int, position);
        QFETCH(QByteArray, bar);
        std::FILE* out = std::tmpfile();
        QVERIFY(out);
        {
            // The inner scope destroys the progress object before the file is read, so what its
            // destructor writes is compared too.
            TerminalProgress progress(out);
            progress.SetRange(100);
            progress.SetStatusText(u"Reading");
            progress.SetPosition(position);
        }
        std::rewind(out);
        char drawn[256] = {};
        const size_t length = std::fread(drawn, 1, sizeof drawn - 1, out);
        std::fclose(out);
        QCOMPARE(QByteArray(drawn, qsizetype(length)), "\rReading " + bar + "\r\033[K");
    }
};

QTEST_APPLESS_MAIN(TestTerminalProgress)
#include "tst_terminalprogress.moc"
