// A count and its noun in the form the number takes, written as the status bar and the replace
// window show them.
#include "ui/window/RussianCount.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TestRussianCount : public QObject {
    Q_OBJECT

private slots:
    void forms_data();
    void forms();
};

void TestRussianCount::forms_data()
{
    QTest::addColumn<size_t>("count");
    QTest::addColumn<QString>("written");
    const auto row = [](size_t count, const QString& written) {
        QTest::newRow(QByteArray::number(qulonglong(count)).constData()) << count << written;
    };
    row(0, u"0 записей"_s);
    row(1, u"1 запись"_s);
    row(2, u"2 записи"_s);
    row(4, u"4 записи"_s);
    row(5, u"5 записей"_s);
    // 11 to 14 take the many form whatever their last digit.
    row(11, u"11 записей"_s);
    row(12, u"12 записей"_s);
    row(14, u"14 записей"_s);
    // Past the teens the last digit decides again.
    row(21, u"21 запись"_s);
    row(22, u"22 записи"_s);
    row(25, u"25 записей"_s);
    // Only the last two digits count.
    row(101, u"101 запись"_s);
    row(111, u"111 записей"_s);
    row(1000001, u"1000001 запись"_s);
}

void TestRussianCount::forms()
{
    QFETCH(size_t, count);
    QFETCH(QString, written);
    QCOMPARE(RussianCount(count, u"запись"_s, u"записи"_s, u"записей"_s), written);
}

QTEST_APPLESS_MAIN(TestRussianCount)
#include "tst_russiancount.moc"
