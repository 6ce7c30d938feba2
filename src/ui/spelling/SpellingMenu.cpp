/*
 * Puts spelling entries at the top of a context menu when the word at the cursor is judged wrong;
 * otherwise the menu stays as it was. The entries only call replace or addWord, so the caller
 * makes the change.
 */
#include "ui/spelling/SpellingMenu.h"

#include "ui/spelling/SpellChecker.h"
#include "ui/spelling/SpellWords.h"

#include <QCoreApplication>
#include <QMenu>
#include <QTextBlock>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kSuggestions = 5;

} // namespace

void AddSpellingActions(QMenu& menu, const QTextCursor& at, SpellChecker& checker,
                        std::function<void(const QTextCursor&, const QString&)> replace,
                        std::function<void(const QString&)> addWord)
{
    const QTextBlock block = at.block();
    const QString line = block.text();
    const std::optional<WordSpan> span = SpellWordAt(line, at.positionInBlock());
    if (!span)
        return;
    const QString word = line.mid(span->start, span->length);
    if (checker.IsCorrect(word))
        return;

    // Spans count from the start of the block and cursors from the start of the document. In a
    // block at 100, a word from 4 to 9 is selected as 104 to 109; KeepAnchor makes the second move
    // a selection.
    QTextCursor wordCursor(block);
    wordCursor.setPosition(block.position() + int(span->start));
    wordCursor.setPosition(block.position() + int(span->end()), QTextCursor::KeepAnchor);
    QList<QAction*> entries;
    for (const QString& suggestion : checker.Suggestions(word, kSuggestions)) {
        // "&" would make the next letter a mnemonic.
        auto* choice = new QAction(QString(suggestion).replace(u'&', u"&&"_s), &menu);
        // The lambda holds copies, as the locals are gone when an entry is chosen. It passes the
        // suggestion itself, not the text with doubled "&".
        QObject::connect(choice, &QAction::triggered, &menu,
                         [replace, wordCursor, suggestion] { replace(wordCursor, suggestion); });
        entries.append(choice);
    }
    auto* add = new QAction(QCoreApplication::translate("SpellingMenu", "Добавить в словарь"), &menu);
    QObject::connect(add, &QAction::triggered, &menu, [addWord, word] { addWord(word); });
    entries.append(add);
    auto* separator = new QAction(&menu);
    separator->setSeparator(true);
    entries.append(separator);
    // value(0) is null for an empty menu, and insertActions then appends.
    menu.insertActions(menu.actions().value(0), entries);
}
