/*
 * Draws a list row as a rich text document over the background the style paints. Measuring and
 * painting lay the document out through the same function, so the height a row is given fits what
 * is later drawn in it. The width comes from the view's viewport, which is why the row sizes have
 * to be asked for again when the view is resized.
 */
#include "ui/memory/SuggestionDelegate.h"

#include <QAbstractItemView>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QPainter>
#include <QTextDocument>

namespace {

constexpr int kMargin = 3;

} // namespace

// The view is the parent too, so it deletes the delegate along with itself.
SuggestionDelegate::SuggestionDelegate(int role, QAbstractItemView& view)
    : QStyledItemDelegate(&view)
    , fRole(role)
    , fView(view)
{
}

void SuggestionDelegate::Lay(QTextDocument& document, const QModelIndex& index) const
{
    document.setDefaultFont(fView.font());
    document.setDocumentMargin(kMargin);
    document.setHtml(index.data(fRole).toString());
    // Wrapped to the list's width, whatever width the view asks the size for.
    document.setTextWidth(fView.viewport()->width());
}

void SuggestionDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    // The style draws the selection and background; left in place, the item's plain text would be
    // painted beneath the rich text.
    background.text.clear();
    QStyle* style = background.widget ? background.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &background, painter, background.widget);

    QTextDocument document;
    Lay(document, index);
    QAbstractTextDocumentLayout::PaintContext context;
    const bool selected = option.state & QStyle::State_Selected;
    // Text without a colour of its own takes this one, so it stays readable on a selected row;
    // spans that name a colour keep it.
    context.palette = option.palette;
    context.palette.setColor(QPalette::Text, option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->save();
    // The document draws from (0, 0), so the origin moves to the row's corner and the clip is
    // given in the moved coordinates: a row at (0, 40) clips from (0, 0).
    painter->translate(option.rect.topLeft());
    painter->setClipRect(option.rect.translated(-option.rect.topLeft()));
    document.documentLayout()->draw(painter, context);
    painter->restore();
}

QSize SuggestionDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const
{
    QTextDocument document;
    Lay(document, index);
    return {int(document.idealWidth()), int(document.size().height())};
}
