// Paints a concordance cell with the places of the pattern marked; a cell too narrow for its text
// shows the part from a little before the first place, so that the place is seen.
#pragma once

#include <QStyledItemDelegate>

class ConcordanceDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
