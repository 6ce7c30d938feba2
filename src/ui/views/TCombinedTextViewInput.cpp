// The read-only view of a combined text: what the user does with it, selecting with the mouse,
// scrolling by keys and copying.
#include "ui/views/TCombinedTextView.h"
#include "ui/views/UiText.h"

#include "progress/Progress.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace {

// Lines copied between two progress reports.
constexpr int64_t kLinesPerStep = 4096;

void AppendText(const CombinedTextSource& source, TextPosition from, TextPosition to, QString& text)
{
    source.ForEachPiece(from, to, [&text](std::u16string_view piece) {
        text.append(QStringView(piece.data(), qsizetype(piece.size())));
    });
}

} // namespace

QString TCombinedTextView::Lines() const
{
    QString text;
    // The end is the length of the last line, so the text runs to its last character. While Show
    // is still indexing, this covers the lines known so far.
    if (const int64_t lines = LineCount(); lines > 0)
        AppendText(*fSource, {}, {lines - 1, fSource->Line(lines - 1).size()}, text);
    return text;
}

// Selects the lines known at this moment; those indexed later do not join the selection.
void TCombinedTextView::SelectAll()
{
    const int64_t lines = LineCount();
    if (lines == 0)
        return;
    fAnchor = {};
    fCursor = {lines - 1, fSource->Line(lines - 1).size()};
    viewport()->update();
}

void TCombinedTextView::Copy()
{
    if (!fSource || !HasSelection())
        return;
    const TextPosition from = std::min(fAnchor, fCursor);
    const TextPosition to = std::max(fAnchor, fCursor);
    const int64_t steps = (to.line - from.line) / kLinesPerStep + 1;
    const bool report = steps > 1;
    if (report)
        StartProgress(int32_t(std::min<int64_t>(steps, std::numeric_limits<int32_t>::max())),
                      ToUtf16(
                          QCoreApplication::translate("TCombinedTextViewInput", "Идет сборка текста, подождите...")));
    const uint64_t generation = fGeneration;
    QString text;
    // StepProgress may dispatch a Show or Clear that replaces fSource. The changed generation then
    // ends the loop before the source is read again, and the clipboard keeps what it had.
    for (TextPosition start = from; generation == fGeneration;) {
        // The next chunk starts exactly where this one ends, so nothing is left out or copied
        // twice; std::min yields to itself at the end, which the comparison below relies on.
        const TextPosition end = std::min(to, TextPosition{start.line + kLinesPerStep, 0});
        AppendText(*fSource, start, end, text);
        if (end == to) {
            QGuiApplication::clipboard()->setText(text);
            break;
        }
        start = end;
        if (report)
            StepProgress();
    }
    if (report)
        StartProgress(0, {});
}

void TCombinedTextView::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        Copy();
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        SelectAll();
        return;
    }
    // One row less than the viewport, so that a row stays in sight across a page, and at least one
    // row in a very low pane: 300 pixels with rows of 20 scroll by 280.
    const int page = std::max(RowHeight(), viewport()->height() - RowHeight());
    switch (event->key()) {
    case Qt::Key_Up:
        ScrollBy(-RowHeight());
        break;
    case Qt::Key_Down:
        ScrollBy(RowHeight());
        break;
    case Qt::Key_PageUp:
        ScrollBy(-page);
        break;
    case Qt::Key_PageDown:
        ScrollBy(page);
        break;
    // Without a caret, Home and End have nothing else to do.
    case Qt::Key_Home:
        ScrollTo({});
        break;
    case Qt::Key_End:
        ScrollTo(fEnd);
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
    }
}

void TCombinedTextView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    fCursor = PositionAt(event->position().toPoint());
    // With Shift the old anchor stays, so the click extends the selection.
    if (!(event->modifiers() & Qt::ShiftModifier))
        fAnchor = fCursor;
    fSelecting = true;
    viewport()->update();
}

void TCombinedTextView::mouseMoveEvent(QMouseEvent* event)
{
    if (!fSelecting || !(event->buttons() & Qt::LeftButton))
        return;
    QPoint point = event->position().toPoint();
    // Dragging past an edge scrolls that way.
    if (point.y() < 0)
        ScrollBy(-RowHeight());
    else if (point.y() >= viewport()->height())
        ScrollBy(RowHeight());
    // Clamped after the scrolling, so that the selection reaches the row now at the edge.
    point.setY(std::clamp(point.y(), 0, viewport()->height() - 1));
    fCursor = PositionAt(point);
    viewport()->update();
}

void TCombinedTextView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseReleaseEvent(event);
        return;
    }
    fSelecting = false;
}

void TCombinedTextView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || LineCount() == 0) {
        QAbstractScrollArea::mouseDoubleClickEvent(event);
        return;
    }
    // The word under the point, or the run of blanks or the mark there.
    const TextPosition at = HitAt(event->position().toPoint(), false);
    const QString text = Layout(at.line).text();
    const auto column = qsizetype(std::min<size_t>(at.column, size_t(text.size())));
    QTextBoundaryFinder words(QTextBoundaryFinder::Word, text);
    words.setPosition(column);
    // In "one two", a click on column 5 finds the end at 7 and, going back from there, the start
    // at 4. Past the last character the end stays where it is and the last word is taken; on an
    // empty line both are 0 and nothing is selected.
    const qsizetype end = column == text.size() ? column : words.toNextBoundary();
    words.setPosition(end);
    const qsizetype start = end == 0 ? 0 : words.toPreviousBoundary();
    fAnchor = {at.line, size_t(start)};
    fCursor = {at.line, size_t(end)};
    // Mouse moves before the button is released are then ignored and leave the word selected.
    fSelecting = false;
    viewport()->update();
}

void TCombinedTextView::contextMenuEvent(QContextMenuEvent* event)
{
    // The menu owns its actions and lives on the stack; exec returns only after it closes, so both
    // last as long as they are needed.
    QMenu menu(this);
    QAction* copy = menu.addAction(QCoreApplication::translate("TCombinedTextViewInput", "Копировать"), this,
                                   &TCombinedTextView::Copy);
    copy->setShortcut(QKeySequence::Copy);
    copy->setEnabled(HasSelection());
    QAction* all = menu.addAction(QCoreApplication::translate("TCombinedTextViewInput", "Выделить всё"), this,
                                  &TCombinedTextView::SelectAll);
    all->setShortcut(QKeySequence::SelectAll);
    all->setEnabled(LineCount() > 0);
    menu.exec(event->globalPos());
}
