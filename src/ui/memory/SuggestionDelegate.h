// Paints a suggestion's row from its rich text, wrapped to the list's width: the number, the
// score and the origin, the translation, and the memory's source with its differing words marked.
#pragma once

#include <QStyledItemDelegate>

class QTextDocument;

class SuggestionDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    // role: where the rows keep their rich text.
    SuggestionDelegate(int role, QAbstractItemView& view);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    void Lay(QTextDocument& document, const QModelIndex& index) const;

    int fRole;
    QAbstractItemView& fView;
};
