// One start of the editor as a user meets it, to be timed as a whole process: the window opens,
// loads FILE through "Загрузить" (its message box answered at once) and, with --root, clicks the
// root and paints its combined text; then the program ends as a closed window would.
// Usage: window_once FILE [--root]
#include "Application.h"
#include "TFrmMain.h"
#include "TItemModel.h"
#include "TTreeView.h"

#include <QApplication>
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
    if (argc < 2 || (argc == 3 && std::strcmp(argv[2], "--root") != 0) || argc > 3) {
        std::fprintf(stderr, "usage: window_once FILE [--root]\n");
        return 2;
    }
    InitApplication(application);
    const QString file = QString::fromLocal8Bit(argv[1]);
    const bool root = argc == 3;
    TFrmMain window;
    window.show();

    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->button(QMessageBox::Ok)->click();
    });
    answerer.start(1);

    QTimer::singleShot(0, [&] {
        window.findChild<QLineEdit*>(u"edtDat"_s)->setText(file);
        window.findChild<QPushButton*>(u"btnLoad"_s)->click();
        if (root) {
            auto* view = window.findChild<TTreeView*>(u"trvMas"_s);
            const QRect row = view->visualRect(view->Items().RootIndex());
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row.center());
            // The first screen of the text is painted before the program ends.
            window.repaint();
        }
        QApplication::quit();
    });
    return QApplication::exec();
}
