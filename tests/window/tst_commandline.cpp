// `lexorium [FILE]`: the window starts on a file as a click on "Загрузить" would load it, with
// the same messages; --help and --version print without any window.
#include "ui/window/StartUp.h"
#include "WindowFixture.h"

#include <QLineEdit>
#include <QProcess>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

// Two table-driven tests and one plain one check how the program starts. The file tests call
// StartEditor inside the test process on a WindowFixture, then read the message boxes it recorded,
// the path field and the tree's root. The help and version test runs the real executable as a
// child process and compares its exit code and both output streams. Each _data method fills the
// rows that its namesake fetches by column name, so the names and types in the two must agree.
class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void startWithFile_data();
    void startWithFile();
    void startWithoutFile();
    void helpAndVersion_data();
    void helpAndVersion();
};

void TestCommandLine::startWithFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("loaded");
    // Empty bytes in a row mean that no file is written, so a case for an existing but empty file
    // would need another marker.
    QTest::newRow("good") << WorkedExample() << u"Загрузка завершена"_s << true;
    // PATH stands for the file given: the message names it.
    QTest::newRow("missing") << QByteArray()
                             << u"Невозможно прочитать файл «PATH»: его нет или это не обычный файл."_s
                             << false;
    // Four bytes in front of otherwise good data are enough for the file to be refused as packed,
    // and nothing is loaded.
    QTest::newRow("packed") << QByteArray("ZL01") + WorkedExample()
                            << u"Указаный файл запакован! Распакуйте его сначала."_s << false;
    // Cut after 40 bytes, the data ends at offset 40, the number the message gives. Unlike the
    // refused files this one still yields a tree, so loaded is true.
    QTest::newRow("damaged") << WorkedExample().left(40)
                             << u"Файл поврежден: данные обрываются на байте 40. "
                                u"Загружено то, что удалось прочитать."_s
                             << true;
}

void TestCommandLine::startWithFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QFETCH(bool, loaded);
    WindowFixture fixture;
    // Path only names a file that was never written, while Write creates one with the row's bytes.
    const QString path = bytes.isEmpty() ? fixture.Path(u"missing.dat"_s)
                                         : fixture.Write(u"given.dat"_s, bytes);

    StartEditor(fixture.Window(), path);

    // The box may come after StartEditor has returned, so the count is polled until it is one. A
    // failure here leaves the test before boxes[0] is read.
    QTRY_COMPARE(fixture.modals.boxes.size(), 1);
    QCOMPARE(fixture.modals.boxes[0].text, message.replace(u"PATH"_s, path));
    // The path stays in the field for the refused files too, as this check runs for each row.
    QCOMPARE(fixture.Child<QLineEdit>(u"edtDat"_s)->text(), path);
    QCOMPARE(bool(fixture.RootNode()), loaded);
    // Without a load the root is null, so its text can be read only in the loaded rows.
    if (loaded)
        QCOMPARE(fixture.RootNode()->text(0), u"given.dat"_s);
}

void TestCommandLine::startWithoutFile()
{
    WindowFixture fixture;

    StartEditor(fixture.Window(), std::nullopt);
    // That nothing appears cannot be polled for. The wait runs the event loop for 50 ms, so that a
    // load or a box queued by the start would show up before the checks.
    QTest::qWait(50);

    QVERIFY(fixture.modals.boxes.isEmpty());
    // The comparison is exact: the trailing space is part of the field's initial text.
    QCOMPARE(fixture.Child<QLineEdit>(u"edtDat"_s)->text(), u"rus.dat "_s);
    QVERIFY(!fixture.RootNode());
}

void TestCommandLine::helpAndVersion_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    // For out and err an empty string demands an empty stream, and other text need only occur
    // somewhere in it. An empty lang means the neutral locale.
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    QTest::addColumn<QString>("lang");
    QTest::newRow("version") << QStringList{u"--version"_s} << 0 << u"Lexorium 1.1.0.0\n"_s << QString() << QString();
    QTest::newRow("help") << QStringList{u"--help"_s} << 0 << u"[FILE]"_s << QString() << QString();
    QTest::newRow("two files") << QStringList{u"a.dat"_s, u"b.dat"_s} << 1 << QString()
                               << u"Lexorium: можно указать только один файл\n"_s << QString();
    QTest::newRow("unknown option") << QStringList{u"--bogus"_s} << 1 << QString() << u"bogus"_s << QString();
    // The language: the option, else the desktop's; the help in it, and the parser's messages.
    QTest::newRow("help in Russian") << QStringList{u"--help"_s} << 0 << u"Язык окна: ru"_s << QString()
                                     << QString();
    QTest::newRow("help in English") << QStringList{u"--language"_s, u"en"_s, u"--help"_s} << 0
                                     << u"The window's language: ru"_s << QString()
                                     << QString();
    QTest::newRow("English desktop") << QStringList{u"--help"_s} << 0 << u"The file to load at startup."_s
                                     << QString() << u"en_US.UTF-8"_s;
    // The desktop asks for English and the option for Russian, so the Russian help proves that the
    // option wins.
    QTest::newRow("Russian over the desktop") << QStringList{u"--language=ru"_s, u"--help"_s} << 0
                                              << u"Файл, загружаемый при запуске."_s << QString()
                                              << u"en_US.UTF-8"_s;
    QTest::newRow("two files in English") << QStringList{u"--language=en"_s, u"a.dat"_s, u"b.dat"_s} << 1
                                          << QString() << u"Lexorium: only one file can be given\n"_s << QString();
    QTest::newRow("no such language") << QStringList{u"--language"_s, u"xx"_s} << 1 << QString()
                                      << u"Lexorium: нет перевода на язык «xx», есть: ru"_s << QString();
    QTest::newRow("no such language, English desktop")
        << QStringList{u"--language=xx"_s} << 1 << QString()
        << u"Lexorium: no translation into the language \"xx\"; available: ru"_s << u"en_US.UTF-8"_s;
}

void TestCommandLine::helpAndVersion()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QFETCH(QString, lang);
    QProcess lexorium;
    // No screen at all: these end before any window is made.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // LANGUAGE, LC_ALL and LC_MESSAGES take precedence over LANG. Left in place, they would let
    // the tester's own locale decide the language instead of the row.
    for (const QString& name : {u"QT_QPA_PLATFORM"_s, u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s, u"LANGUAGE"_s,
                                u"LC_ALL"_s, u"LC_MESSAGES"_s})
        environment.remove(name);
    // A desktop without a language the window speaks, unless the row gives one.
    environment.insert(u"LANG"_s, lang.isEmpty() ? u"C.UTF-8"_s : lang);
    lexorium.setProcessEnvironment(environment);
    lexorium.start(QStringLiteral(LEXORIUM_GUI), arguments);
    // This also fails if the program could not be started. Once it has finished, the reads below
    // get its whole output.
    QVERIFY(lexorium.waitForFinished());
    const QString printed = QString::fromUtf8(lexorium.readAllStandardOutput());
    const QString complained = QString::fromUtf8(lexorium.readAllStandardError());

    // The exit code means something only after a normal exit, so a crash is ruled out first.
    QCOMPARE(lexorium.exitStatus(), QProcess::NormalExit);
    QCOMPARE(lexorium.exitCode(), exitCode);
    QVERIFY2(out.isEmpty() ? printed.isEmpty() : printed.contains(out), qPrintable(printed));
    QVERIFY2(err.isEmpty() ? complained.isEmpty() : complained.contains(err), qPrintable(complained));
}

QTEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
