// How the editor starts: `lexorium [--reference REF] [--language LANGUAGE] [FILE]`.
#pragma once

#include <QString>

#include <optional>

class TFrmMain;

// What the command line names: the file to edit, the reference to read beside it, and the
// language of the window, one of WindowLanguages().
struct StartFiles {
    std::optional<QString> file;
    std::optional<QString> reference;
    QString language;
};

// The files of the command line. --help and --version print and end the program here, and so
// does a wrong argument, with the reason: none of them needs a screen, so this comes before the
// application that opens windows.
StartFiles ReadCommandLine(int argc, char* argv[]);
// Shows the window; with a file, loads it as a click on "Загрузить" would, and a reference as its
// file dialog would, the reference first, once the window is up and the event loop runs, so that
// the loads' messages have a window to stand over.
void StartEditor(TFrmMain& window, const std::optional<QString>& file,
                 const std::optional<QString>& reference = std::nullopt);
