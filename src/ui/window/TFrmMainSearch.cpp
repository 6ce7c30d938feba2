// The search commands: mark the items whose text holds the typed string, and clear the marks.
#include "TFrmMain.h"

#include "Progress.h"
#include "SearchMatches.h"
#include "TItem.h"
#include "TTreeView.h"
#include "UiText.h"
#include "UpperCase.h"
#include "WalkGuard.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

using namespace Qt::Literals::StringLiterals;

void TFrmMain::btnFindClick()
{
    // Another walk may be setting or clearing the same marks: the find is refused, as a load is.
    if (fWalks > 0)
        return;
    const CommandControls controls(*this);
    fMatches.Clear();
    if (!FRoot)
        return;
    // The items' texts are upper-cased by the same rule, so the search ignores letter case.
    const std::u16string pattern = UpperCased(ToUtf16(edtFind->text()));
    StartProgress(FRoot->CountItems(), u"Идет поиск данных, подождите ...");
    uint32_t count = 0;
    {
        const WalkGuard walk(fWalks);
        SearchWithMatches(*FRoot, pattern, count, [this](const ChildRows& rows) { fMatches.Add(rows); });
    }
    fMatches.Complete();
    trvMas->viewport()->repaint();
    StartProgress(0, {});
    stsWork->showMessage(count == 0 ? u"Ничего не найдено"_s
                                    : u"Количество найденных элементов: "_s + QString::number(count));
}

void TFrmMain::edtFindKeyPress()
{
    btnFind->click();
}

void TFrmMain::btnResetClick()
{
    if (!FRoot || fWalks > 0)
        return;
    fMatches.Clear();
    StartProgress(FRoot->CountItems(), u"Идет очистка результатов поиска, подождите ...");
    {
        const WalkGuard walk(fWalks);
        FRoot->SetFound(false);
    }
    trvMas->viewport()->repaint();
    StartProgress(0, {});
}
