// The read-only view of a combined text: indexing, laying out, scrolling and painting.
#include "ui/views/TCombinedTextView.h"

#include "progress/Progress.h"
#include "ui/views/UiText.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The text pane's document margin, around the text.
constexpr int kMargin = 4;
// While indexing, the scroll bar follows the lines known this often.
constexpr qint64 kRefreshMilliseconds = 50;
// Laid-out lines kept; a screen needs a few dozen.
constexpr size_t kCachedLayouts = 1024;

// Scroll bars count in int, so larger line numbers stop at its maximum. Only the upper end is
// limited: the values passed in are line numbers, which do not go below zero.
int ClampToInt(int64_t value)
{
    return int(std::min<int64_t>(value, std::numeric_limits<int>::max()));
}

} // namespace

TCombinedTextView::TCombinedTextView(QWidget* parent)
    : QAbstractScrollArea(parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Always shown, so that the viewport keeps its width when the text outgrows it: a change of
    // width throws away the layouts.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
}

TCombinedTextView::~TCombinedTextView() = default;

// Reset raises fGeneration, and the value copied after it is compared after each StepProgress,
// whose events may run another Show or Clear. Once the two differ, fSource is no longer the one
// made here, so the call returns without touching the view again.
bool TCombinedTextView::Show(const TItem& top)
{
    Reset();
    const uint64_t generation = fGeneration;
    fSource = std::make_unique<CombinedTextSource>(top);
    // Enough lines even if each takes a single row: 310 pixels with rows of 20 give 15 + 1 = 16
    // lines, the last one partly visible.
    const int64_t firstScreenLines = viewport()->height() / RowHeight() + 1;
    bool firstScreenAsked = false;
    QElapsedTimer sinceRefresh;
    sinceRefresh.start();
    for (uint32_t items = 1; fSource->IndexNext(); ++items) {
        // One repaint once the first screen is known, then the scroll bar follows now and then.
        if (!firstScreenAsked && fSource->LineCount() >= firstScreenLines) {
            firstScreenAsked = true;
            RefreshScrollBar();
            viewport()->update();
        } else if (items % 1024 == 0 && sinceRefresh.elapsed() >= kRefreshMilliseconds) {
            sinceRefresh.restart();
            RefreshScrollBar();
            // More known lines change the picture only if the last paint had room left below them.
            if (fScreenShort)
                viewport()->update();
        }
        StepProgress();
        if (generation != fGeneration)
            return false;
    }
    // Needed once more after the last item: only a complete index gives the last line its bottom
    // margin and lets EndPosition measure the real end.
    RefreshScrollBar();
    viewport()->update();
    return true;
}

void TCombinedTextView::Clear()
{
    Reset();
    viewport()->update();
}

void TCombinedTextView::Reset()
{
    // Tells a Show or Copy still running further up the call stack that the source it was reading
    // is gone.
    ++fGeneration;
    fSource.reset();
    fLayouts.clear();
    fTop = {};
    fAnchor = {};
    fCursor = {};
    fSelecting = false;
    RefreshScrollBar();
}

int64_t TCombinedTextView::LineCount() const
{
    return fSource ? fSource->LineCount() : 0;
}

// Wraps the line to the viewport's width, or returns the layout kept from before. A full cache is
// emptied as a whole, so the reference holds only until Layout, or Extent which calls it, is asked
// for another line.
QTextLayout& TCombinedTextView::Layout(int64_t line)
{
    if (const auto found = fLayouts.find(line); found != fLayouts.end())
        return *found->second;
    if (fLayouts.size() >= kCachedLayouts)
        fLayouts.clear();
    auto layout = std::make_unique<QTextLayout>(ToQString(fSource->Line(line)), font(), viewport());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    const qreal width = std::max(1, viewport()->width() - 2 * kMargin);
    qreal height = 0;
    layout->beginLayout();
    // Each createLine takes the next row of the wrapped text, and the row is placed below the sum
    // of the heights before it. An empty line still gets one row, so lineCount() - 1 is a valid
    // index for the callers.
    for (QTextLine row = layout->createLine(); row.isValid(); row = layout->createLine()) {
        row.setLeadingIncluded(true);
        row.setLineWidth(width);
        row.setPosition(QPointF(0, height));
        height += row.height();
    }
    layout->endLayout();
    return *fLayouts.emplace(line, std::move(layout)).first->second;
}

int TCombinedTextView::TopMargin(int64_t line) const
{
    return line == 0 ? kMargin : 0;
}

int TCombinedTextView::Extent(int64_t line)
{
    const bool last = fSource->Complete() && line == fSource->LineCount() - 1;
    return TopMargin(line) + int(std::ceil(Layout(line).boundingRect().height()))
        + (last ? kMargin : 0);
}

int TCombinedTextView::RowHeight() const
{
    return std::max(1, fontMetrics().lineSpacing());
}

TCombinedTextView::ScrollPosition TCombinedTextView::EndPosition()
{
    const int64_t lines = LineCount();
    if (lines == 0)
        return {};
    if (!fSource->Complete())
        return {lines - 1, 0};
    // Lines from the last one up, until they fill the viewport.
    int below = std::max(1, viewport()->height());
    // With a viewport of 100 and extents of 30, 50 and 40 from the last line up, below goes 100,
    // 70, 20; the third line covers the rest, and its upper 40 - 20 = 20 pixels are scrolled past.
    // A text shorter than the viewport runs out of lines and ends at its start.
    for (int64_t line = lines - 1; line >= 0; --line) {
        const int extent = Extent(line);
        if (extent >= below)
            return {line, extent - below};
        below -= extent;
    }
    return {};
}

void TCombinedTextView::RefreshScrollBar()
{
    fEnd = EndPosition();
    fTop = std::min(fTop, fEnd);
    // setRange and setValue call scrollContentsBy at once; without the flag it would set fTop to
    // the start of a line and lose the pixel offset.
    const QScopedValueRollback setting(fSettingScrollBar, true);
    QScrollBar* bar = verticalScrollBar();
    // The bar counts lines; its last step shows the end when the end starts inside a line.
    bar->setRange(0, ClampToInt(fEnd.line + (fEnd.offset > 0 ? 1 : 0)));
    bar->setPageStep(std::max(1, viewport()->height() / RowHeight()));
    bar->setValue(fTop == fEnd ? bar->maximum() : ClampToInt(fTop.line));
}

void TCombinedTextView::ScrollTo(ScrollPosition position)
{
    if (LineCount() == 0)
        return;
    position = std::min(position, fEnd);
    if (position.line < 0)
        position = {};
    // Keeps the offset inside its line, which also turns a negative one, left by scrolling up past
    // the first line, into 0.
    position.offset = std::clamp(position.offset, 0, Extent(position.line) - 1);
    if (position == fTop)
        return;
    fTop = position;
    const QScopedValueRollback setting(fSettingScrollBar, true);
    verticalScrollBar()->setValue(fTop == fEnd ? verticalScrollBar()->maximum()
                                               : ClampToInt(fTop.line));
    viewport()->update();
}

void TCombinedTextView::ScrollBy(int pixels)
{
    if (LineCount() == 0)
        return;
    ScrollPosition position = fTop;
    position.offset += pixels;
    while (position.offset < 0 && position.line > 0)
        position.offset += Extent(--position.line);
    while (position.line < fEnd.line && position.offset >= Extent(position.line))
        position.offset -= Extent(position.line++);
    ScrollTo(position);
}

void TCombinedTextView::scrollContentsBy(int, int)
{
    if (fSettingScrollBar || LineCount() == 0)
        return;
    const int value = verticalScrollBar()->value();
    fTop = value > fEnd.line ? fEnd : ScrollPosition{value, 0};
    viewport()->update();
}

TextPosition TCombinedTextView::PositionAt(QPoint point)
{
    return HitAt(point, true);
}

TextPosition TCombinedTextView::HitAt(QPoint point, bool betweenCharacters)
{
    const int64_t lines = LineCount();
    if (lines == 0)
        return {};
    int top = -fTop.offset;
    int64_t line = fTop.line;
    // Walks down from the line at the top of the viewport and stops at the last one, so a point
    // below the text falls on the last line.
    while (line < lines - 1 && point.y() >= top + Extent(line))
        top += Extent(line++);
    QTextLayout& layout = Layout(line);
    const qreal y = point.y() - top - TopMargin(line);
    // The last row is the default for a point below all rows, such as one in the bottom margin.
    QTextLine row = layout.lineAt(layout.lineCount() - 1);
    for (int i = 0; i < layout.lineCount(); ++i) {
        if (y < layout.lineAt(i).rect().bottom()) {
            row = layout.lineAt(i);
            break;
        }
    }
    const auto how =
        betweenCharacters ? QTextLine::CursorBetweenCharacters : QTextLine::CursorOnCharacter;
    return {line, size_t(row.xToCursor(point.x() - kMargin, how))};
}

void TCombinedTextView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    const int64_t lines = LineCount();
    const int height = viewport()->height();
    const TextPosition from = std::min(fAnchor, fCursor);
    const TextPosition to = std::max(fAnchor, fCursor);
    QTextCharFormat selected;
    selected.setBackground(palette().highlight());
    selected.setForeground(palette().highlightedText());
    painter.setPen(palette().text().color());
    int top = -fTop.offset;
    int64_t line = fTop.line;
    for (; line < lines && top < height; top += Extent(line++)) {
        QTextLayout& layout = Layout(line);
        const QPointF origin(kMargin, top + TopMargin(line));
        QList<QTextLayout::FormatRange> selections;
        if (line >= from.line && line <= to.line) {
            const auto length = size_t(layout.text().size());
            const size_t start = line == from.line ? std::min(from.column, length) : 0;
            const size_t end = line == to.line ? std::min(to.column, length) : length;
            if (end > start)
                selections.append({int(start), int(end - start), selected});
            // A selected line break shows as a blank's width after the line.
            if (line < to.line) {
                const QTextLine last = layout.lineAt(layout.lineCount() - 1);
                const QSizeF blank(fontMetrics().horizontalAdvance(u' '), last.height());
                painter.fillRect(QRectF(origin + QPointF(last.naturalTextWidth(), last.y()), blank),
                                 palette().highlight());
            }
        }
        layout.draw(&painter, origin, selections);
    }
    // Show reads this while indexing, to repaint only when new lines would fill the gap.
    fScreenShort = top < height && fSource && !fSource->Complete();
}

void TCombinedTextView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Rows are broken to the old width, so the layouts have to go before RefreshScrollBar measures
    // lines through them.
    fLayouts.clear();
    RefreshScrollBar();
}

void TCombinedTextView::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        fLayouts.clear();
        RefreshScrollBar();
        viewport()->update();
    }
}
