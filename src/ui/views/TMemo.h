// The text area of the text pane: CR LF line breaks in both directions, and a change signal that
// only the user's own edits raise, so that showing a text never writes it back. Nothing the user
// puts in brings U+0000 with it, which would end the text in the file. While it takes typing,
// misspelled words are underlined, and its context menu offers corrections.
#pragma once

#include "model/session/EditKind.h"

#include <QPlainTextEdit>
#include <QTimer>

#include <string_view>

class QUndoStack;
class TMemoHighlighter;

class TMemo : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit TMemo(QWidget* parent);

    void Clear();
    // Shows text with each CR LF, lone CR and lone LF as one line break.
    void SetLines(const QString& text);
    // The whole content with CR LF line breaks and none added at the end. A line or paragraph
    // separator in the content is a break the user sees, so it is read as one too.
    QString Lines() const;

    // Spaces, tabs and line ends drawn as marks, and the unusual spaces set apart by colour.
    void SetShowSpaces(bool show);
    bool ShowsSpaces() const { return fShowsSpaces; }

    // The pane keeps no history of its own: its undo keys and menu entries ask for the history's
    // steps, which it follows to enable them.
    void FollowHistory(const QUndoStack& history) { fHistory = &history; }
    // How the change UserChanged reports came about.
    EditKind LastEditKind() const { return fEditKind; }
    // Puts the caret where offset is in text, the text the pane shows with its CR LF breaks.
    void PutCaretAt(std::u16string_view text, size_t offset);
    // Selects from start to end of text, as PutCaretAt places them, the caret at end.
    void SelectInText(std::u16string_view text, size_t start, size_t end);
    // The selection's start and end as offsets in text.
    std::pair<size_t, size_t> SelectionInText(std::u16string_view text) const;
    // Puts text in place of cursor's selection as the user's own edit, and the caret after it.
    void InsertAt(QTextCursor cursor, const QString& text);

signals:
    void UserChanged();
    void UndoAsked();
    void RedoAsked();
    // What the user put in held U+0000, which was left out; once per paste, drop or key.
    void NulDropped();
    // A word the user added to the personal dictionary could not be written there.
    void WordNotSaved(const QString& word);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    // What a paste or a drop inserts: the plain text only, whatever else the source offers.
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    // Qt's standard menu, with the spelling entries on top when the click is on a wrong word.
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Text on its way into the document, without U+0000.
    QString Admitted(const QString& text);
    // The dictionaries load in the background when the pane first takes typing.
    void StartSpelling();
    void FollowReadOnly();
    void UpdateBlocksInView();
    void AddToDictionary(const QString& word);

    // Set while the program changes the document, not the user: a text shown, or its marks
    // redone, which Qt reports as a change of the text although the text stays.
    bool fSettingText = false;
    EditKind fEditKind = EditKind::Typing;
    const QUndoStack* fHistory = nullptr;
    bool fShowsSpaces = false;
    bool fSpellingStarted = false;
    TMemoHighlighter* fHighlighter;
    // Scrolling, resizing and editing move blocks into view; one look after them all.
    QTimer fViewChange;
};
