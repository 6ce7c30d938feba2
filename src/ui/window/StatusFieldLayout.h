// The permanent fields of the status bar, side by side at its right. When they do not all fit,
// the widest give way first, so that a short field (a count, a length) stays whole while a long
// one is shortened; each field paints what fits of its text (FieldElision).
#pragma once

#include <QLayout>
#include <QList>

class StatusFieldLayout final : public QLayout {
public:
    explicit StatusFieldLayout(QWidget* parent);
    ~StatusFieldLayout() override;

    // Puts field left of those already there.
    void PrependWidget(QWidget* field);

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    QList<QLayoutItem*> Shown() const;

    QList<QLayoutItem*> fItems;
};
