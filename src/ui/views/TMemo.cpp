#include "ui/views/TMemo.h"

#include "ui/spelling/SpellChecker.h"
#include "ui/spelling/SpellingMenu.h"
#include "ui/spelling/TMemoHighlighter.h"

#include <QAction>
#include <QFutureWatcher>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextBlock>
#include <QUndoStack>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

bool IsEnterKey(const QKeyEvent& event)
{
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

bool IsUndoKey(const QKeyEvent& event)
{
    return event.matches(QKeySequence::Undo);
}

bool IsRedoKey(const QKeyEvent& event)
{
    const QKeyCombination keys = event.keyCombination();
    return event.matches(QKeySequence::Redo)
        || keys == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z)
        || keys == QKeyCombination(Qt::ControlModifier, Qt::Key_Y);
}

// Every break a pasted text can carry becomes the one the document splits blocks at.
QString WithParagraphBreaks(QString text)
{
    text.replace(u"\r\n"_s, u"\n"_s);
    text.replace(u'\r', u'\n');
    text.replace(QChar::LineSeparator, u'\n');
    text.replace(QChar::ParagraphSeparator, u'\n');
    return text;
}

QString WithoutNul(QString text)
{
    return text.remove(QChar(0));
}

} // namespace

TMemo::TMemo(QWidget* parent)
    : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabChangesFocus(true);
    setUndoRedoEnabled(false);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!fSettingText)
            emit UserChanged();
    });
    fHighlighter = new TMemoHighlighter(document());
    fHighlighter->SetColours(palette());
    fViewChange.setSingleShot(true);
    fViewChange.setInterval(0);
    connect(&fViewChange, &QTimer::timeout, this, &TMemo::UpdateBlocksInView);
    const auto viewChanged = [this] { fViewChange.start(); };
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, viewChanged);
    connect(document(), &QTextDocument::contentsChange, this, viewChanged);
    // Whoever makes the pane sets its access first: a pane that will be read-only loads nothing.
    QTimer::singleShot(0, this, &TMemo::FollowReadOnly);
}

void TMemo::Clear()
{
    SetLines(QString());
}

void TMemo::SetLines(const QString& text)
{
    const QScopedValueRollback setting(fSettingText, true);
    // The document breaks a block at CR LF, at a lone CR and at a lone LF alike.
    setPlainText(text);
}

QString TMemo::Lines() const
{
    QString text;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (block != document()->begin())
            text += u"\r\n"_s;
        // The block's own characters: toPlainText() would turn no-break spaces into blanks.
        QString line = block.text();
        line.replace(QChar::LineSeparator, u"\r\n"_s);
        line.replace(QChar::ParagraphSeparator, u"\r\n"_s);
        text += line;
    }
    return text;
}

namespace {

// A CR LF is one break in the document; a lone CR or LF is one too, as long as in the text.
int PanePosition(std::u16string_view text, size_t offset)
{
    offset = std::min(offset, text.size());
    size_t position = offset;
    for (size_t at = text.find(u"\r\n"); at != std::u16string_view::npos && at + 1 < offset;
         at = text.find(u"\r\n", at + 2))
        --position;
    return int(position);
}

size_t TextOffset(std::u16string_view text, int position)
{
    size_t offset = size_t(std::max(position, 0));
    size_t breaks = 0;
    for (size_t at = text.find(u"\r\n"); at != std::u16string_view::npos && at - breaks < size_t(position);
         at = text.find(u"\r\n", at + 2)) {
        ++offset;
        ++breaks;
    }
    return std::min(offset, text.size());
}

} // namespace

void TMemo::PutCaretAt(std::u16string_view text, size_t offset)
{
    SelectInText(text, offset, offset);
}

void TMemo::SelectInText(std::u16string_view text, size_t start, size_t end)
{
    const int last = document()->characterCount() - 1;
    QTextCursor cursor = textCursor();
    cursor.setPosition(std::min(PanePosition(text, start), last));
    cursor.setPosition(std::min(PanePosition(text, end), last), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    ensureCursorVisible();
}

std::pair<size_t, size_t> TMemo::SelectionInText(std::u16string_view text) const
{
    const QTextCursor cursor = textCursor();
    return {TextOffset(text, cursor.selectionStart()), TextOffset(text, cursor.selectionEnd())};
}

bool TMemo::event(QEvent* event)
{
    // The undo keys are the pane's own, even read-only: they step through the session's history.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (IsUndoKey(key) || IsRedoKey(key)) {
            event->accept();
            return true;
        }
    }
    return QPlainTextEdit::event(event);
}

void TMemo::keyPressEvent(QKeyEvent* event)
{
    if (IsUndoKey(*event) || IsRedoKey(*event)) {
        if (IsUndoKey(*event))
            emit UndoAsked();
        else
            emit RedoAsked();
        event->accept();
        return;
    }
    // Shift+Enter would insert a line separator and Ctrl+Enter nothing; in the game's texts
    // every break is CR LF, so each Enter makes the same paragraph break.
    if (IsEnterKey(*event) && !isReadOnly()
        && (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier))) {
        textCursor().insertText(u"\n"_s);
        ensureCursorVisible();
        event->accept();
        return;
    }
    // U+0000 alone, as Ctrl+Space gives, is no text Qt inserts; beside other characters (a
    // compose sequence, a tool that types) the others go in without it.
    const QString text = event->text();
    if (!text.contains(QChar(0)) || WithoutNul(text).isEmpty()) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    QKeyEvent admitted(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                       event->nativeVirtualKey(), event->nativeModifiers(), Admitted(text),
                       event->isAutoRepeat(), quint16(event->count()), event->device());
    QPlainTextEdit::keyPressEvent(&admitted);
    event->setAccepted(admitted.isAccepted());
}

void TMemo::inputMethodEvent(QInputMethodEvent* event)
{
    // The text being composed is only shown; what the input method commits goes in.
    if (!event->commitString().contains(QChar(0))) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent admitted(event->preeditString(), event->attributes());
    admitted.setCommitString(Admitted(event->commitString()), event->replacementStart(),
                             event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&admitted);
    event->setAccepted(admitted.isAccepted());
}

bool TMemo::canInsertFromMimeData(const QMimeData* source) const
{
    return source && source->hasText();
}

void TMemo::insertFromMimeData(const QMimeData* source)
{
    // Qt's own insertion can crash on an X11 clipboard with no owner; nothing to paste is no edit.
    if (!canInsertFromMimeData(source))
        return;
    const QScopedValueRollback pasting(fEditKind, EditKind::Paste);
    InsertAt(textCursor(), WithParagraphBreaks(source->text()));
}

void TMemo::InsertAt(QTextCursor cursor, const QString& text)
{
    // Nothing to insert is no edit: a selection stays.
    const QString admitted = Admitted(text);
    if (admitted.isEmpty())
        return;
    // Over a selection this removes and inserts in one change, undone as one.
    cursor.insertText(admitted);
    setTextCursor(cursor);
    ensureCursorVisible();
}

QString TMemo::Admitted(const QString& text)
{
    QString admitted = WithoutNul(text);
    if (admitted.size() != text.size())
        emit NulDropped();
    return admitted;
}

void TMemo::SetShowSpaces(bool show)
{
    fShowsSpaces = show;
    constexpr QTextOption::Flags kMarks =
        QTextOption::ShowTabsAndSpaces | QTextOption::ShowLineAndParagraphSeparators;
    QTextOption option = document()->defaultTextOption();
    // No document terminator: the text has no break after its last line, so none is drawn.
    option.setFlags(show ? option.flags() | kMarks : option.flags() & ~kMarks);
    const QScopedValueRollback marking(fSettingText, true);
    document()->setDefaultTextOption(option);
    fHighlighter->SetShowSpaces(show);
}

void TMemo::contextMenuEvent(QContextMenuEvent* event)
{
    const std::unique_ptr<QMenu> menu(createStandardContextMenu());
    // Qt's entries would act on the pane's own history, which it does not keep.
    const std::pair<const char*, void (TMemo::*)()> steps[] = {{"edit-undo", &TMemo::UndoAsked},
                                                                {"edit-redo", &TMemo::RedoAsked}};
    for (const auto& [name, asked] : steps) {
        if (QAction* action = menu->findChild<QAction*>(QLatin1StringView(name))) {
            action->disconnect();
            action->setEnabled(fHistory
                               && (asked == &TMemo::UndoAsked ? fHistory->canUndo() : fHistory->canRedo()));
            connect(action, &QAction::triggered, this, asked);
        }
    }
    if (SpellChecker* checker = fHighlighter->ActiveChecker()) {
        const QTextCursor at = event->reason() == QContextMenuEvent::Mouse
            ? cursorForPosition(event->pos())
            : textCursor();
        AddSpellingActions(
            *menu, at, *checker,
            [this](const QTextCursor& word, const QString& suggestion) { InsertAt(word, suggestion); },
            [this](const QString& word) { AddToDictionary(word); });
    }
    // What the menu changes (a correction, a cut, a paste) is a step of its own.
    const QScopedValueRollback fromMenu(fEditKind, EditKind::Correction);
    menu->exec(event->globalPos());
}

void TMemo::changeEvent(QEvent* event)
{
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::ReadOnlyChange)
        FollowReadOnly();
    if (event->type() == QEvent::PaletteChange) {
        const QScopedValueRollback marking(fSettingText, true);
        fHighlighter->SetColours(palette());
    }
}

void TMemo::resizeEvent(QResizeEvent* event)
{
    QPlainTextEdit::resizeEvent(event);
    fViewChange.start();
}

void TMemo::StartSpelling()
{
    if (std::exchange(fSpellingStarted, true))
        return;
    // A watcher, not a continuation: Qt 6.4 asserts when a continuation's context is gone.
    auto* load = new QFutureWatcher<SpellDictionaries>(this);
    connect(load, &QFutureWatcher<SpellDictionaries>::finished, this, [this, load] {
        const QScopedValueRollback marking(fSettingText, true);
        UpdateBlocksInView();
        fHighlighter->SetChecker(
            std::make_unique<SpellChecker>(load->result(), SpellChecker::PersonalWordsFile()));
        load->deleteLater();
    });
    load->setFuture(LoadDictionaries(DictionaryFolders()));
}

void TMemo::FollowReadOnly()
{
    // A read-only pane shows a text only to read, or nothing: it is not checked.
    if (!isReadOnly())
        StartSpelling();
    const QScopedValueRollback marking(fSettingText, true);
    UpdateBlocksInView();
    fHighlighter->SetChecking(!isReadOnly());
}

void TMemo::UpdateBlocksInView()
{
    QTextBlock block = firstVisibleBlock();
    const int first = block.blockNumber();
    int last = first;
    qreal top = blockBoundingGeometry(block).translated(contentOffset()).top();
    const int bottom = viewport()->height();
    for (; block.isValid() && top <= bottom; block = block.next()) {
        last = block.blockNumber();
        top += blockBoundingRect(block).height();
    }
    const QScopedValueRollback marking(fSettingText, true);
    fHighlighter->SetBlocksInView(first, last);
}

void TMemo::AddToDictionary(const QString& word)
{
    SpellChecker* checker = fHighlighter->ActiveChecker();
    if (!checker)
        return;
    if (!checker->AddPersonalWord(word))
        emit WordNotSaved(word);
    // The word may stand elsewhere in the text too.
    const QScopedValueRollback marking(fSettingText, true);
    fHighlighter->rehighlight();
}
