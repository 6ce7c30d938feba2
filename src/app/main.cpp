// Lexorium: the editor of the text resources of "Орбитея".
#include "Application.h"
#include "TFrmMain.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    InitApplication(application);
    TFrmMain window;
    window.show();
    return QApplication::exec();
}
