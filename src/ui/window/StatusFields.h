// The status bar: the status line's messages, and the permanent fields at its right, the open
// file, the selected record's path and the record's length; a feature adds its own field. The
// fields leave the messages room, and a field that does not fit is shortened, never overlapped.
// A screen reader hears every message as it comes, and each field by what it is and what it shows.
#pragma once

#include <QObject>
#include <QString>

class EditSession;
class QLabel;
class QStatusBar;
class QWidget;
class StatusFieldLayout;
class TTreeView;

class StatusFields : public QObject {
    Q_OBJECT

public:
    // What a message speaks of, and so how long it holds.
    enum Scope {
        // Holds until the next message.
        Standing,
        // The selected record: goes once another record is selected.
        AboutRecord,
        // The texts as they are ("Сохранено"): goes with the next change of a text.
        AboutTexts,
    };

    StatusFields(QStatusBar& bar, TTreeView& tree, const EditSession& session);

    // toolTip stays on the status bar while the message shows.
    void Say(const QString& text, Scope scope = Standing, const QString& toolTip = {});
    void ClearMessage();
    // Ends the message said with scope, unless another has taken its place since.
    void EndMessage(Scope scope);
    // A feature's field, left of those already there; hidden until the feature shows it.
    void AddField(QLabel* field);
    // The selected record's length, and its loaded length while it is changed.
    void ShowRecordLength();
    // The open file's name and the selected record's path.
    void ShowRecordPlace();

protected:
    // Follows the bar's width, to keep the messages their room.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QStatusBar& fBar;
    TTreeView& fTree;
    const EditSession& fSession;
    QWidget* pnlFields;
    StatusFieldLayout* fFields;
    QLabel* lblLength;
    QLabel* lblRecord;
    QLabel* lblFile;
    QString fSaid;
    Scope fScope = Standing;
};
