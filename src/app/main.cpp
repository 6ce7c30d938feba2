// Lexorium: the editor of the text resources of "Орбитея".
#include "ui/window/Application.h"
#include "ui/window/StartUp.h"
#include "ui/window/TFrmMain.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    const StartFiles files = ReadCommandLine(argc, argv);
    QApplication application(argc, argv);
    InitApplication(application, files.language);
    TFrmMain window;
    StartEditor(window, files.file, files.reference);
    return QApplication::exec();
}
