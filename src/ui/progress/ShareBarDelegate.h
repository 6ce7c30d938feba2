// Paints the share translated of a row as a bar, the way the platform draws a progress bar.
#pragma once

#include <QStyledItemDelegate>

class ShareBarDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
