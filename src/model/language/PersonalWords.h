// The user's personal word list: words the spelling dictionaries lack that are right all the same,
// one a line in UTF-8. The window's pane adds to it; lexorium-cli check reads it too.
#pragma once

#include <QString>

#include <optional>
#include <string>
#include <vector>

// The list in the user's application data folder, where the window keeps it.
QString PersonalWordsFile();

// The words of the list at path, blank lines left out; nothing when it cannot be read.
std::optional<std::vector<std::u16string>> ReadPersonalWords(const QString& path);
