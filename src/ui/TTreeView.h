// The tree view of the loaded file: one column, no header, labels not editable, the classic
// lines and expand buttons, and the two events the window acts on.
#pragma once

#include <QTreeWidget>

class TTreeView : public QTreeWidget {
    Q_OBJECT

public:
    explicit TTreeView(QWidget* parent);

signals:
    // A left click ended, after the view has moved its selection; also on empty space.
    void Clicked();
    // A key was released; the repeats of a held key are not reported.
    void KeyUp();

protected:
    // A press on empty space keeps the selection, as the original tree view did.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
};
