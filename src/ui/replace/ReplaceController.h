// Find and replace: the "Найти и заменить" window's actions on the open file, through the edit
// session, so that each replace is a step of the history and goes to the journal.
#pragma once

#include "model/replace/TreeFind.h"
#include "model/tree/ChildRows.h"

#include <QObject>

#include <optional>

class FindPattern;
class TFrmReplace;
struct WindowServices;

class ReplaceController : public QObject {
    Q_OBJECT

public:
    explicit ReplaceController(WindowServices& services);

private:
    struct Request;
    class LongMatch;

    void OpenReplace();
    // Opens beside the main window, not over the text pane, and on its screen.
    void Place();
    // The selected record is the branch find and replace keep to, when asked to.
    void TakeBranch();
    // Where find and replace look: the whole file (no rows), or the branch taken; nothing when
    // the branch is asked for and none was selected.
    std::optional<ChildRows> Scope();
    // What the window's two fields ask for, compiled; nothing when they cannot be used, and the
    // window's line then says why.
    std::optional<Request> Compile(bool withReplacement);
    void FindNext();
    void FindNextFor(FindPattern& pattern);
    void ReplaceOne();
    void ReplaceAll();

    WindowServices& fServices;
    TFrmReplace* fReplace = nullptr;
    // The branch find and replace keep to, and the match "Найти далее" showed last.
    std::optional<ChildRows> fBranch;
    std::optional<TreeMatch> fLastFound;
    // Escape or "Закрыть" asked to stop the find or the replace under way.
    bool fStopAsked = false;
};
