// The reference: a second file, read-only, whose texts show above the edited ones and whose
// differences mark the tree. Loading and unloading it, its part of the text pane, the counts in
// the status bar, and stepping through the records that differ from it and those still to translate.
#pragma once

#include "ui/reference/DifferenceTarget.h"
#include "ui/reference/UntranslatedTarget.h"

#include <QObject>
#include <QString>

#include <cstdint>

class QFileDialog;
class QLabel;
class TItem;
class TReferencePane;
struct WindowServices;

class ReferenceController : public QObject {
    Q_OBJECT

public:
    explicit ReferenceController(WindowServices& services);
    ~ReferenceController() override;

    // Loads path as the reference's file dialog would; without announce, a load that went well
    // shows no box (the file's load that follows shows one).
    void LoadFromCommandLine(const QString& path, bool announce);

private:
    void OpenReference();
    void LoadReference(const QString& path, bool announce = true);
    void UnloadReference();
    void FollowShow(const TItem& item, uint64_t show);
    void ShowReferenceOf(const TItem& item);
    void ShowCounts();

    WindowServices& fServices;
    DifferenceTarget fDifferences;
    UntranslatedTarget fUntranslated;
    QFileDialog* dlgReference;
    QLabel* lblReferenceCounts;
    // The reference part of the text pane, while a reference is loaded.
    TReferencePane* pnlReference = nullptr;
    QString fReferenceName;
};
