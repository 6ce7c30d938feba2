// Which language the window speaks, from the command line and the desktop, and the counts in it.
#include "ui/window/CountText.h"
#include "ui/window/WindowLanguage.h"

#include <QCoreApplication>
#include <QTest>

#include <map>

using namespace Qt::Literals::StringLiterals;

// Runs three table-driven checks: which language the locale variables ask for, which translation
// serves a requested language, and how a count is written with its noun. Each _data method fills
// the table whose rows Qt Test feeds to the method of the same name. The first two steps are kept
// apart: the desktop may ask for German, and only the choice falls back to Russian. The main macro
// creates no application, which leaves counts() free to create its own.
class TestWindowLanguage : public QObject {
    Q_OBJECT

private slots:
    void desktop_data();
    void desktop();
    void choice_data();
    void choice();
    void counts_data();
    void counts();
};

using Variables = std::map<QString, QString>;
// The alias is needed here: the macro takes one argument, and the comma inside std::map<QString,
// QString> would split it in two. The table column and QFETCH need the metatype.
Q_DECLARE_METATYPE(Variables)

void TestWindowLanguage::desktop_data()
{
    QTest::addColumn<Variables>("variables");
    QTest::addColumn<QString>("language");
    QTest::newRow("nothing set") << Variables{} << QString();
    QTest::newRow("LANG") << Variables{{u"LANG"_s, u"en_US.UTF-8"_s}} << u"en"_s;
    QTest::newRow("LANG, language only") << Variables{{u"LANG"_s, u"en"_s}} << u"en"_s;
    // Territory, encoding and modifier are all cut off, so de_DE@euro gives "de", whether or not
    // the window has such a translation.
    QTest::newRow("LANG with a modifier") << Variables{{u"LANG"_s, u"de_DE@euro"_s}} << u"de"_s;
    QTest::newRow("LANG Russian") << Variables{{u"LANG"_s, u"ru_RU.UTF-8"_s}} << u"ru"_s;
    QTest::newRow("C") << Variables{{u"LANG"_s, u"C"_s}} << QString();
    QTest::newRow("C.UTF-8") << Variables{{u"LANG"_s, u"C.UTF-8"_s}} << QString();
    QTest::newRow("POSIX") << Variables{{u"LANG"_s, u"POSIX"_s}} << QString();
    QTest::newRow("LC_MESSAGES over LANG")
        << Variables{{u"LANG"_s, u"ru_RU.UTF-8"_s}, {u"LC_MESSAGES"_s, u"en_GB.UTF-8"_s}} << u"en"_s;
    QTest::newRow("LC_ALL over LC_MESSAGES")
        << Variables{{u"LC_MESSAGES"_s, u"en_GB.UTF-8"_s}, {u"LC_ALL"_s, u"ru_RU.UTF-8"_s}} << u"ru"_s;
    // The variable is present in the map but empty, so the search goes on to LANG and gives "en".
    QTest::newRow("empty LC_ALL is unset")
        << Variables{{u"LC_ALL"_s, QString()}, {u"LANG"_s, u"en_US.UTF-8"_s}} << u"en"_s;
    QTest::newRow("LANGUAGE over the locale")
        << Variables{{u"LANG"_s, u"ru_RU.UTF-8"_s}, {u"LANGUAGE"_s, u"en_US:ru"_s}} << u"en"_s;
    QTest::newRow("LANGUAGE's first entry only")
        << Variables{{u"LANG"_s, u"en_US.UTF-8"_s}, {u"LANGUAGE"_s, u"ru:en"_s}} << u"ru"_s;
    QTest::newRow("LANGUAGE without a locale") << Variables{{u"LANGUAGE"_s, u"en"_s}} << u"en"_s;
    // Empty entries between the colons are passed over, so the first entry with text, en_GB,
    // decides.
    QTest::newRow("LANGUAGE with empty entries") << Variables{{u"LANGUAGE"_s, u"::en_GB"_s}} << u"en"_s;
    // As in gettext: a C locale turns LANGUAGE off.
    QTest::newRow("LANGUAGE under C")
        << Variables{{u"LC_ALL"_s, u"C"_s}, {u"LANGUAGE"_s, u"en"_s}} << QString();
}

void TestWindowLanguage::desktop()
{
    QFETCH(Variables, variables);
    QFETCH(QString, language);
    // The lambda stands in for the environment, so the result does not depend on the machine
    // running the test. A name missing from the map reads as an empty string, like an unset
    // variable.
    QCOMPARE(DesktopLanguage([&variables](const char* name) {
                 const auto found = variables.find(QString::fromLatin1(name));
                 return found == variables.end() ? QString() : found->second;
             }),
             language);
}

void TestWindowLanguage::choice_data()
{
    QTest::addColumn<QString>("requested");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("English") << u"en"_s << u"en"_s;
    QTest::newRow("Russian") << u"ru"_s << u"ru"_s;
    QTest::newRow("no translation") << u"de"_s << u"ru"_s;
    QTest::newRow("C") << QString() << u"ru"_s;
}

void TestWindowLanguage::choice()
{
    QFETCH(QString, requested);
    QFETCH(QString, chosen);
    // Russian first, the language the window is written in; then every translation it carries.
    QCOMPARE(WindowLanguages().first(), u"ru"_s);
    // Asks only that English is among the languages, so adding another translation does not break
    // the test.
    QVERIFY(WindowLanguages().contains(u"en"_s));
    QCOMPARE(WindowLanguageFor(requested), chosen);
}

void TestWindowLanguage::counts_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<size_t>("count");
    QTest::addColumn<QString>("written");
    QTest::newRow("ru 1") << u"ru"_s << size_t(1) << u"1 запись"_s;
    QTest::newRow("ru 3") << u"ru"_s << size_t(3) << u"3 записи"_s;
    // 11 ends in 1 but takes the plural form, while 21 takes the singular again; a rule looking
    // only at the last digit would fail here.
    QTest::newRow("ru 11") << u"ru"_s << size_t(11) << u"11 записей"_s;
    QTest::newRow("ru 21") << u"ru"_s << size_t(21) << u"21 запись"_s;
    QTest::newRow("en 0") << u"en"_s << size_t(0) << u"0 records"_s;
    QTest::newRow("en 1") << u"en"_s << size_t(1) << u"1 record"_s;
    QTest::newRow("en 3") << u"en"_s << size_t(3) << u"3 records"_s;
    QTest::newRow("en 21") << u"en"_s << size_t(21) << u"21 records"_s;
}

void TestWindowLanguage::counts()
{
    QFETCH(QString, language);
    QFETCH(size_t, count);
    QFETCH(QString, written);
    // A fresh application for each language: translators cannot be taken back one by one here.
    int argc = 1;
    // QCoreApplication keeps a reference to argc and uses argv for its whole life, so these are
    // declared before it and destroyed after it.
    char name[] = "tst_windowlanguage";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    InstallLanguage(application, language);
    QCOMPARE(CountText(count, "%n записей", "запись", "записи"), written);
}

QTEST_APPLESS_MAIN(TestWindowLanguage)
#include "tst_windowlanguage.moc"
