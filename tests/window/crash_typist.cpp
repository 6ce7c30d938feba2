// The half of window.crash that is killed: the real window, offscreen, typing a seeded sequence of
// edits into the leaves of a file until a SIGKILL ends it; or, given "recover" for the seed,
// loading the file and accepting the recovery that a crashed editor left for it.
//
//   crash_typist FILE SEED APPNAME
//   crash_typist FILE recover APPNAME
//
// APPNAME is the test's application name: the journal folder lies under the application's data
// folder, and both processes must look into the same one.
//
// Recovering, it prints "offered", a tab and milliseconds since the epoch as the box
// "Восстановление" shows, before it answers Yes; then "recovered", the time and the status line
// once the load has returned, and waits to be killed.
//
// Every key gets one line on stdout, flushed: milliseconds since the epoch, a tab, the record's
// path, a tab, the record's whole text with \r \n \t \\ escaped. The line is written before the
// key is pressed, so a kill between the journal's write and the line cannot leave the journal
// ahead of the log; after the key the record's text is read back from the item and must be the
// one announced, else the typist stops with exit code 3.
#include "model/paths/RecordLookup.h"
#include "model/tree/TItem.h"
#include "ui/views/TItemModel.h"
#include "ui/views/TMemo.h"
#include "ui/views/TTreeView.h"
#include "WindowFixture.h"

#include <QApplication>
#include <QDateTime>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTest>

#include <cstdio>
#include <cstdlib>

using namespace Qt::Literals::StringLiterals;

namespace {

QString Escaped(const QString& text)
{
    QString escaped;
    for (QChar unit : text) {
        switch (unit.unicode()) {
        case u'\\': escaped += u"\\\\"_s; break;
        case u'\r': escaped += u"\\r"_s; break;
        case u'\n': escaped += u"\\n"_s; break;
        case u'\t': escaped += u"\\t"_s; break;
        default: escaped += unit;
        }
    }
    return escaped;
}

QString TextOf(const TItem& item)
{
    return QString::fromStdU16String(std::u16string(item.FText.View()));
}

[[noreturn]] void Stop(const QString& why)
{
    std::fprintf(stderr, "crash_typist: %s\n", qPrintable(why));
    std::exit(3);
}

class Typist {
public:
    Typist(TFrmMain& window, quint32 seed)
        : fView(*window.findChild<TTreeView*>(u"trvMas"_s))
        , fPane(*window.findChild<TMemo*>(u"memText"_s))
        , fRandom(seed)
    {
    }

    void CollectLeaves()
    {
        fView.expandAll();
        QList<QModelIndex> pending{fView.Items().RootIndex()};
        while (!pending.isEmpty()) {
            const QModelIndex index = pending.takeLast();
            const int rows = fView.model()->rowCount(index);
            if (rows == 0 && index != fView.Items().RootIndex())
                fLeaves << index;
            for (int row = 0; row < rows; ++row)
                pending << fView.model()->index(row, 0, index);
        }
        if (fLeaves.isEmpty())
            Stop(u"the file has no leaf to type into"_s);
    }

    [[noreturn]] void TypeForever()
    {
        for (;;) {
            Gesture();
            // Now and then a pause long enough for a batch of the journal to go out.
            QTest::qWait(fRandom.bounded(4) == 0 ? 100 + fRandom.bounded(501) : 5 + fRandom.bounded(25));
        }
    }

private:
    // One to three characters at the end of one record's text, the last of them sometimes taken
    // back: the text only ever grows by what a gesture leaves.
    void Gesture()
    {
        const QModelIndex index = fLeaves[fRandom.bounded(fLeaves.size())];
        fView.scrollTo(index);
        QTest::mouseClick(fView.viewport(), Qt::LeftButton, {}, fView.visualRect(index).center());
        TItem& item = *fView.Items().ItemAt(index);
        if (fView.Items().ItemAt(fView.currentIndex()) != &item || !fPane.isVisible() || fPane.isReadOnly())
            Stop(u"the click did not show the record in the text pane"_s);
        const QString path = QString::fromStdU16String(
            RecordPathOf(*fView.Items().ItemAt(fView.Items().RootIndex()), fView.Items().RowsOf(index)));
        QTest::keyClick(&fPane, Qt::Key_End, Qt::ControlModifier);

        static const QString kCharacters = u"abcxyz019 .,!?-абвгдеёжзийЖЯ"_s;
        const int count = 1 + fRandom.bounded(3);
        for (int n = 0; n < count; ++n) {
            const QString typed = kCharacters.at(fRandom.bounded(kCharacters.size()));
            Key(item, path, TextOf(item) + typed, [&] {
                QTest::sendKeyEvent(QTest::Click, &fPane, Qt::Key_unknown, typed, Qt::NoModifier);
            });
        }
        if (count >= 2 && fRandom.bounded(3) == 0)
            Key(item, path, TextOf(item).chopped(1), [&] { QTest::keyClick(&fPane, Qt::Key_Backspace); });
    }

    template <class Press>
    void Key(const TItem& item, const QString& path, const QString& expected, Press press)
    {
        const QByteArray line = QString(QString::number(QDateTime::currentMSecsSinceEpoch()) + u'\t' + path
                                        + u'\t' + Escaped(expected) + u'\n')
                                    .toUtf8();
        std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stdout);
        std::fflush(stdout);
        press();
        if (TextOf(item) != expected)
            Stop(u"the record %1 holds \"%2\", not \"%3\""_s.arg(path, TextOf(item), expected));
    }

    TTreeView& fView;
    TMemo& fPane;
    QRandomGenerator fRandom;
    QList<QModelIndex> fLeaves;
};

void Say(const QString& line)
{
    const QByteArray bytes = (line + u'\n').toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    std::fflush(stdout);
}

// Loads the file, answers every box with OK and the recovery's with Yes, and waits for the kill.
[[noreturn]] void Recover(TFrmMain& window, const QString& file)
{
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        const bool offer = box->windowTitle() == u"Восстановление"_s;
        if (offer)
            Say(u"offered\t"_s + QString::number(QDateTime::currentMSecsSinceEpoch()));
        QAbstractButton* answer = box->button(offer ? QMessageBox::Yes : QMessageBox::Ok);
        if (!answer)
            Stop(u"the box \"%1\" has no button to answer it"_s.arg(box->text()));
        answer->click();
    });
    answerer.start(5);
    window.findChild<QLineEdit*>(u"edtDat"_s)->setText(file);
    QTest::mouseClick(window.findChild<QPushButton*>(u"btnLoad"_s), Qt::LeftButton);
    Say(u"recovered\t"_s + QString::number(QDateTime::currentMSecsSinceEpoch()) + u'\t'
        + window.findChild<QStatusBar*>(u"stsWork"_s)->currentMessage());
    for (;;)
        QTest::qWait(1000);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: crash_typist FILE SEED APPNAME\n");
        return 2;
    }
    QCoreApplication::setApplicationName(QString::fromLocal8Bit(argv[3]));
    QStandardPaths::setTestModeEnabled(true);

    const QString file = QString::fromLocal8Bit(argv[1]);
    if (QByteArray(argv[2]) == "recover") {
        TFrmMain window;
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            Stop(u"the window was not exposed"_s);
        Recover(window, file);
    }

    // Answers "Загрузка завершена" with OK.
    Modals modals;
    TFrmMain window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        Stop(u"the window was not exposed"_s);
    window.findChild<QLineEdit*>(u"edtDat"_s)->setText(file);
    QTest::mouseClick(window.findChild<QPushButton*>(u"btnLoad"_s), Qt::LeftButton);

    Typist typist(window, QString::fromLatin1(argv[2]).toUInt());
    typist.CollectLeaves();
    typist.TypeForever();
}
