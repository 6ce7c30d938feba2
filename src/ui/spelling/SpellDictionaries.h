// The dictionaries the pane checks against: Russian and American English, as Debian installs
// them. Loading them takes a third of a second, so it runs once per process, in the background.
#pragma once

#include "model/language/Dictionaries.h"

#include <QFuture>
#include <QStringList>

#include <memory>
#include <vector>

class SpellDictionary;

using SpellDictionaries = std::vector<std::shared_ptr<SpellDictionary>>;

// The dictionaries found in folders, the first folder that has one winning; none is no error.
// Asking again for the same folders gives the same load.
QFuture<SpellDictionaries> LoadDictionaries(const QStringList& folders);
