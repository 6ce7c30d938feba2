// The spelling entries of the text pane's context menu, put above Qt's standard ones.
#pragma once

#include <functional>

class QMenu;
class QString;
class QTextCursor;
class SpellChecker;

// When at is on a misspelled word: up to five suggestions, each handing a cursor that selects the
// word and itself to replace, which puts it there as one edit the user could undo; and "Добавить в
// словарь", which hands the word to addWord.
void AddSpellingActions(QMenu& menu, const QTextCursor& at, SpellChecker& checker,
                        std::function<void(const QTextCursor&, const QString&)> replace,
                        std::function<void(const QString&)> addWord);
