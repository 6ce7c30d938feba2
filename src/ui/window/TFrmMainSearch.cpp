// The search commands: mark the items whose text holds the typed string, and clear the marks.
#include "ui/window/TFrmMain.h"

#include "model/text/UpperCase.h"
#include "ui/views/TTreeView.h"
#include "ui/views/UiText.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

using namespace Qt::Literals::StringLiterals;

void TFrmMain::btnFindClick()
{
    const CommandControls controls(*this);
    if (!fSession->Root()) {
        fSession->Matches().Clear();
        return;
    }
    // The items' texts are upper-cased by the same rule, so the search ignores letter case.
    const uint32_t count = fSession->Find(UpperCased(ToUtf16(edtFind->text())),
                                          u"Идет поиск данных, подождите ...");
    trvMas->viewport()->repaint();
    stsWork->showMessage(count == 0 ? u"Ничего не найдено"_s
                                    : u"Количество найденных элементов: "_s + QString::number(count));
}

void TFrmMain::edtFindKeyPress()
{
    btnFind->click();
}

void TFrmMain::btnResetClick()
{
    if (!fSession->Root())
        return;
    fSession->ResetFind(u"Идет очистка результатов поиска, подождите ...");
    trvMas->viewport()->repaint();
}
