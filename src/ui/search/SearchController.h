// The search: "Поиск" marks the records whose text holds the search field's text, ignoring letter
// case, "Сброс" clears the marks; F3 and Shift+F3 step through the matches; Ctrl+F goes to the
// search field and Ctrl+G to a record by its path.
#pragma once

#include "ui/search/MatchTarget.h"

#include <QObject>

struct WindowServices;

class SearchController : public QObject {
    Q_OBJECT

public:
    explicit SearchController(WindowServices& services);

private:
    void btnFindClick();
    void edtFindKeyPress();
    void btnResetClick();
    void FocusFind();
    void GoToRecord();

    WindowServices& fServices;
    MatchTarget fMatches;
};
