// One start of the editor as a user meets it, to be timed as a whole process: the window opens,
// loads FILE through "Загрузить" (its message box answered at once) and, with --root, clicks the
// root and paints its combined text; with --reference REF it loads REF as the reference first;
// with --checks it waits for the checks of the records, which go on after the load, to end.
// Then the program ends as a closed window would.
// Usage: window_once FILE [--root] [--reference REF] [--checks]
#include "ui/views/TItemModel.h"
#include "ui/views/TTreeView.h"
#include "ui/window/Application.h"
#include "ui/window/TFrmMain.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstring>

using namespace Qt::Literals::StringLiterals;

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    bool root = false;
    bool checks = false;
    QString reference;
    bool usage = argc < 2;
    for (int i = 2; i < argc && !usage; ++i) {
        if (std::strcmp(argv[i], "--root") == 0)
            root = true;
        else if (std::strcmp(argv[i], "--checks") == 0)
            checks = true;
        else if (std::strcmp(argv[i], "--reference") == 0 && i + 1 < argc)
            reference = QString::fromLocal8Bit(argv[++i]);
        else
            usage = true;
    }
    if (usage) {
        std::fprintf(stderr, "usage: window_once FILE [--root] [--reference REF] [--checks]\n");
        return 2;
    }
    InitApplication(application);
    const QString file = QString::fromLocal8Bit(argv[1]);
    TFrmMain window;
    window.show();

    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->button(QMessageBox::Ok)->click();
    });
    answerer.start(1);

    QTimer::singleShot(0, [&] {
        if (!reference.isEmpty())
            window.LoadReferenceFromCommandLine(reference);
        window.findChild<QLineEdit*>(u"edtDat"_s)->setText(file);
        window.findChild<QPushButton*>(u"btnLoad"_s)->click();
        if (root) {
            auto* view = window.findChild<TTreeView*>(u"trvMas"_s);
            const QRect row = view->visualRect(view->Items().RootIndex());
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row.center());
            // The first screen of the text is painted before the program ends.
            window.repaint();
        }
        const auto* count = window.findChild<QLabel*>(u"lblCheckCounts"_s);
        while (checks && count->text() == u"Проверка…"_s)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QApplication::quit();
    });
    return QApplication::exec();
}
