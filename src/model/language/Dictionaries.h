// Where the Hunspell dictionaries are and which one serves a language: Russian and American
// English, as Debian installs them.
#pragma once

#include <QStringList>

#include <memory>
#include <string_view>

class SpellDictionary;

// The folders in DICPATH (separated as PATH is) when it is set, else Debian's.
QStringList DictionaryFolders();

// The dictionary of language ("ru", "en", or a tag beginning so: "ru-RU", "en_GB"), the first
// folder that has one winning; null for another language or when none is installed. Takes a
// third of a second: not on the window's thread.
std::unique_ptr<SpellDictionary> LoadDictionary(std::string_view language, const QStringList& folders);
