// Where the recovery journals of a file are: one folder for every file, each journal named after
// the file's canonical path, so that the next load finds it and a person can tell whose it is.
// The editor writes "STEM.journal"; one set aside is kept as "STEM.moved-WHEN.journal".
#pragma once

#include <QString>
#include <QStringList>

#include <string>

// "recovery" in the application data folder of whoever names the application (the editor, or
// lexorium-cli as "Lexorium").
QString JournalFolder();
// The journal's path in folder without its suffix: a hash of the whole path, so that files of one
// name in two folders do not meet, then the file's name.
QString JournalStem(const QString& folder, const std::string& canonicalPath);
// Where the editor writes the journal of stem.
QString JournalPath(const QString& stem);
// A name not taken yet for the journal of stem set aside now.
QString AsideJournalPath(const QString& stem);
// The journal of the file at canonicalPath where the editor writes it, if it is there, then those
// set aside, by name: by when.
QStringList JournalsOf(const QString& folder, const std::string& canonicalPath);
