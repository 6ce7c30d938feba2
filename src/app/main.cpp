// Lexorium: the editor of the text resources of "Орбитея".
#include "Application.h"
#include "StartUp.h"
#include "TFrmMain.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    const std::optional<QString> file = ReadCommandLine(argc, argv);
    QApplication application(argc, argv);
    InitApplication(application);
    TFrmMain window;
    StartEditor(window, file);
    return QApplication::exec();
}
