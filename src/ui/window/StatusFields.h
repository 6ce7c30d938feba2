// The status bar: the status line's messages, and the permanent fields at its right, the open
// file with the selected record's path and the record's length; a feature adds its own field.
#pragma once

#include <QObject>

class EditSession;
class QLabel;
class QStatusBar;
class QString;
class TTreeView;

class StatusFields : public QObject {
    Q_OBJECT

public:
    StatusFields(QStatusBar& bar, TTreeView& tree, const EditSession& session);

    // toolTip stays on the status bar while the message shows.
    void Say(const QString& text, const QString& toolTip = {});
    void ClearMessage();
    // A feature's field, left of those already there; hidden until the feature shows it.
    void AddField(QLabel* field);
    // The selected record's length, and its loaded length while it is changed.
    void ShowRecordLength();
    // The open file's name and the selected record's path.
    void ShowRecordPlace();

private:
    QStatusBar& fBar;
    TTreeView& fTree;
    const EditSession& fSession;
    QLabel* lblLength;
    QLabel* lblRecord;
};
