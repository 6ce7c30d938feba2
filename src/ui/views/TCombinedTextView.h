// The read-only text pane of a branch: shows the combined text of its subtree, wrapped to the
// width, laying out only the lines on screen, with mouse selection and copying. It reads the
// texts in place; the lifetime rule is CombinedTextSource's: clear the view before the tree
// changes or goes.
#pragma once

#include "model/tree/CombinedTextSource.h"

#include <QAbstractScrollArea>

#include <compare>
#include <cstdint>
#include <memory>
#include <unordered_map>

class QTextLayout;
class TItem;

class TCombinedTextView : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit TCombinedTextView(QWidget* parent);
    ~TCombinedTextView() override;

    // Shows the combined text of top. Indexes the subtree one item at a time and steps the
    // progress once per item, as CombinedText does; the first screen shows, and can be scrolled
    // and selected, as soon as its lines are known. False when a Show or Clear ran during the
    // events that the progress dispatches: the view then holds what that one left.
    bool Show(const TItem& top);
    void Clear();

    // The whole text shown, each line break as CR LF, as the editable pane's Lines() gives it.
    QString Lines() const;
    void SelectAll();
    // Puts the selected text on the clipboard, each line break as CR LF; a selection of many
    // lines reports progress, as copying a whole file takes a while.
    void Copy();
    // The position between characters nearest to a point of the viewport.
    TextPosition PositionAt(QPoint point);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // Where the top of the viewport lies: a line and the pixels of it scrolled past.
    struct ScrollPosition {
        int64_t line = 0;
        int offset = 0;

        auto operator<=>(const ScrollPosition&) const = default;
    };

    // Empties the view without asking for a repaint.
    void Reset();
    int64_t LineCount() const;
    QTextLayout& Layout(int64_t line);
    // Pixels a line takes, the margin above the first and below the last included.
    int Extent(int64_t line);
    int TopMargin(int64_t line) const;
    int RowHeight() const;
    // The position at a point: between characters, or the character under it.
    TextPosition HitAt(QPoint point, bool betweenCharacters);
    // The lowest scroll position, once the index is complete; before, the last known line.
    ScrollPosition EndPosition();
    void RefreshScrollBar();
    void ScrollTo(ScrollPosition position);
    void ScrollBy(int pixels);
    bool HasSelection() const { return fAnchor != fCursor; }

    std::unique_ptr<CombinedTextSource> fSource;
    // Counts the Show and Clear calls, so that a Show learns that another one has taken over.
    uint64_t fGeneration = 0;
    // The layouts of the lines laid out lately, at the current width and font.
    std::unordered_map<int64_t, std::unique_ptr<QTextLayout>> fLayouts;
    ScrollPosition fTop;
    ScrollPosition fEnd;
    bool fSettingScrollBar = false;
    // The last paint ran out of known lines before the bottom of the viewport.
    bool fScreenShort = false;
    TextPosition fAnchor;
    TextPosition fCursor;
    bool fSelecting = false;
};
