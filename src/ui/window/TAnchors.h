// Keeps controls at their design distances to the named edges of their parent as it resizes:
// anchored at two opposite edges a control stretches, at the right or bottom edge only it moves.
#pragma once

#include <QObject>
#include <QRect>

#include <vector>

class QWidget;

class TAnchors : public QObject {
    Q_OBJECT

public:
    enum Edge { Left = 1, Top = 2, Right = 4, Bottom = 8 };

    // The parent's design size is the size the design geometries below were laid out in.
    TAnchors(QWidget& parent, QSize designSize);

    // Places control, a child of the parent, at designGeometry and keeps it anchored at edges.
    void Place(QWidget& control, QRect designGeometry, int edges);
    // Leaves control where it is from now on, as before it moves to another parent.
    void Forget(const QWidget& control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Anchored {
        QWidget* control;
        QRect design;
        int edges;
    };

    void Arrange(const Anchored& anchored) const;

    QWidget& fParent;
    QSize fDesignSize;
    std::vector<Anchored> fControls;
};
