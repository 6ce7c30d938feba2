// How the editor starts: `lexorium [FILE]`.
#pragma once

#include <QString>

#include <optional>

class TFrmMain;

// The FILE of the command line, if one is given. --help and --version print and end the program
// here, and so does a wrong argument, with the reason: none of them needs a screen, so this comes
// before the application that opens windows.
std::optional<QString> ReadCommandLine(int argc, char* argv[]);
// Shows the window; with a file, loads it as a click on "Загрузить" would, once the window is up
// and the event loop runs, so that the load's messages have a window to stand over.
void StartEditor(TFrmMain& window, const std::optional<QString>& file);
