// The text pane: shows the selected record as a click on it does (a leaf's text, editable; a
// branch's combined text, read-only, unless chkNoSum says no), stores what the user types through
// the session, and tells whoever follows the record shown (the reference part, the status fields,
// any side panel) with one signal. A feature may put a part of its own above the text, and another
// below it.
#pragma once

#include <QObject>

#include <cstdint>
#include <optional>
#include <utility>

class CommandGuard;
class CommandRegistry;
class EditSession;
class QSplitter;
class QWidget;
class StatusFields;
class TItem;
struct MainControls;

class TextPane : public QObject {
    Q_OBJECT

public:
    TextPane(MainControls& controls, EditSession& session, CommandGuard& guard, CommandRegistry& commands,
             StatusFields& status);
    ~TextPane() override;

    // The click's show of the selected record; nothing with none selected.
    void ShowSelected();
    void Clear();

    // The item the pane shows while it is the selected one, or nullptr.
    const TItem* Shown() const;
    bool TakesTyping() const;
    // The show announced by RecordShown is still the pane's latest: a walk may have let a later
    // one begin.
    bool IsLatest(uint64_t show) const { return show == fShows; }
    // A branch shows its combined text, unless chkNoSum says no.
    bool CombinesBranch(const TItem& item) const;

    // The selection and the caret in the shown record's text, while memText shows it.
    std::optional<std::pair<size_t, size_t>> Selection() const;
    void Select(size_t start, size_t end);
    void PutCaret(size_t offset);

    // Puts part above (below) the text with a splitter between, or with nullptr takes the part
    // there out again and deletes it. The splitter is there while either part is.
    void SetUpperPart(QWidget* part);
    void SetLowerPart(QWidget* part);

    // The specified handlers of the tree and the text area.
    void trvMasClick();
    void trvMasKeyUp();
    void memTextChange();

signals:
    // The pane began to show item; show counts the shows.
    void RecordShown(const TItem& item, uint64_t show);
    // The pane shows nothing: whatever shows beside it empties too.
    void Cleared();

private:
    // Enter or F2 on a record: the focus goes to its text, the caret to the end, ready to type.
    void FocusText();
    void SetTextEditable(bool editable);
    void ShowCombinedText(const TItem& branch, uint64_t show);
    void StoreText();
    // The pane takes typing only while it shows the selected item; an emptied selection empties it.
    void FollowSelection();
    void UpdateAccess();
    // Puts part into slot, then makes or drops the splitter the parts need.
    void SetPart(QWidget*& slot, QWidget* part);
    void ChainParts();
    void MakeSplitter();
    void DropSplitter();

    MainControls& fControls;
    EditSession& fSession;
    QSplitter* splText = nullptr;
    QWidget* fUpperPart = nullptr;
    QWidget* fLowerPart = nullptr;
    // Counts the shows of the selected node, so that one that outlived a later one steps aside.
    uint64_t fShows = 0;
    const TItem* fShown = nullptr;
    bool fTextEditable = true;
};
