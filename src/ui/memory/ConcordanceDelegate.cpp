/*
 * Paints a cell in two passes: the style draws the background and selection from a copy of the
 * option with its text emptied, then a text layout draws the label with the marked ranges over it.
 * The ranges come from the model's PlacesRole; a cell without them gets the ordinary painting.
 */
#include "ui/memory/ConcordanceDelegate.h"

#include "ui/memory/ConcordanceRows.h"
#include "ui/views/Contrast.h"

#include <QApplication>
#include <QPainter>
#include <QTextLayout>

namespace {

constexpr int kMargin = 3;

} // namespace

void ConcordanceDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QList<int> places = index.data(ConcordanceRows::PlacesRole).value<QList<int>>();
    if (places.isEmpty()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const QString label = cell.text;
    cell.text.clear();
    QStyle* style = cell.widget ? cell.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);
    const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &cell, cell.widget).adjusted(kMargin, 0, -kMargin, 0);

    const bool selected = cell.state & QStyle::State_Selected;
    const QColor ink = cell.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
    // A tint of the selection's colour over the row, deep enough to tell from it, the text legible on it.
    const QColor row = cell.palette.color(selected ? QPalette::Highlight : QPalette::Base);
    const QColor mark = Contrasting(Mixed(cell.palette.color(QPalette::Highlight), row, 110 / 255.0), row);
    QTextCharFormat marked;
    marked.setBackground(mark);
    marked.setForeground(Contrasting(ink, mark, kTextContrast));
    marked.setFontWeight(QFont::Bold);
    QList<QTextLayout::FormatRange> formats;
    // Starts and lengths alternate: 3, 4, 10, 4 marks characters 3 to 6 and 10 to 13. A last
    // number without its pair is ignored.
    for (qsizetype i = 0; i + 1 < places.size(); i += 2)
        formats.append({places[i], places[i + 1], marked});
    QTextLayout layout(label, cell.font);
    layout.setFormats(formats);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // The line takes the whole label whatever the cell's width, so positions past the right edge
    // can be measured below.
    line.setNumColumns(int(label.size()));
    layout.endLayout();

    // The first place kept in sight, a third of the way in, when it would end past the cell.
    const qreal firstEnd = line.cursorToX(places[0] + places[1]);
    // In a cell 300 wide, a place from 500 to 560 gives a shift of 400 and so starts at 100.
    const qreal shift = firstEnd > area.width() ? line.cursorToX(places[0]) - area.width() / 3.0 : 0;
    painter->save();
    painter->setClipRect(area);
    painter->setPen(ink);
    layout.draw(painter, QPointF(area.left() - shift, area.top() + (area.height() - line.height()) / 2));
    painter->restore();
}
