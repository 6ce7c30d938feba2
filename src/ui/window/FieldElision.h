// Lets a status field be narrower than its text: the field then paints what fits, shortened with
// an ellipsis where mode says, and its tooltip shows the whole text above its own tooltip, if any.
// The field keeps its text, so whatever reads it (a screen reader, a test) gets all of it.
#pragma once

#include <QObject>

class QLabel;

class FieldElision final : public QObject {
    Q_OBJECT

public:
    // Owned by field, and follows it from then on.
    FieldElision(QLabel& field, Qt::TextElideMode mode);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Shortened() const;
    void Paint();
    void ShowToolTip(const QPoint& at);

    QLabel& fField;
    Qt::TextElideMode fMode;
};
