/*
 * Draws a cell as a progress bar if the model gives a share for it, and as an ordinary cell
 * otherwise.
 */
#include "ui/progress/ShareBarDelegate.h"

#include "ui/progress/BranchRows.h"

#include <QApplication>
#include <QStyleOptionProgressBar>

void ShareBarDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QVariant share = index.data(BranchRows::kShareRole);
    if (!share.isValid()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The selection's colour behind the bar, so that a selected row still shows as one.
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    // The bar writes the percent itself; left here, the text would also be drawn beneath it.
    background.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &background, painter, widget);

    QStyleOptionProgressBar bar;
    // The margin of 2 pixels lets the selection's colour show around the bar.
    bar.rect = option.rect.adjusted(2, 2, -2, -2);
    bar.minimum = 0;
    bar.maximum = 100;
    bar.progress = share.toInt();
    bar.text = index.data(Qt::DisplayRole).toString();
    bar.textVisible = true;
    bar.textAlignment = Qt::AlignCenter;
    // Styles take the bar's direction from this flag.
    bar.state = option.state | QStyle::State_Horizontal;
    style->drawControl(QStyle::CE_ProgressBar, &bar, painter, widget);
}
