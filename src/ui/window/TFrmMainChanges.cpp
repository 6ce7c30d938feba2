// Changed records: the bold labels' keys. Stepping from one to the next, putting a record's
// loaded text back, and a save making the saved texts the loaded ones.
#include "TFrmMain.h"

#include "TItem.h"
#include "TItemModel.h"
#include "TTreeView.h"
#include "UiText.h"

#include <QLabel>
#include <QStatusBar>

using namespace Qt::Literals::StringLiterals;

void TFrmMain::NextChanged()
{
    StepToChanged(true);
}

void TFrmMain::PreviousChanged()
{
    StepToChanged(false);
}

void TFrmMain::StepToChanged(bool forward)
{
    // A walk reads the tree that a show would replace in the pane.
    if (fWalks > 0)
        return;
    TItemModel& items = trvMas->Items();
    const QModelIndex selected = trvMas->SelectedIndex();
    // Nothing selected counts as the top row: the steps go to the first or the last.
    const ChildRows from = selected.isValid() ? items.RowsOf(selected) : ChildRows{};
    const std::optional<ChangedRecords::Step> step = fChanged.Next(from, forward);
    const QModelIndex index = step ? items.IndexOf(step->rows) : QModelIndex();
    if (!index.isValid()) {
        stsWork->showMessage(u"Измененных записей нет"_s);
        return;
    }
    ShowRecord(index);
    QString text = u"Измененная запись %1 из %2"_s.arg(step->index + 1).arg(fChanged.Count());
    if (step->wrapped)
        text += forward ? u" (достигнут конец, поиск продолжен с начала)"_s
                        : u" (достигнуто начало, поиск продолжен с конца)"_s;
    stsWork->showMessage(text);
}

void TFrmMain::RevertRecord()
{
    if (fWalks > 0)
        return;
    const QModelIndex selected = trvMas->SelectedIndex();
    const TItem* item = trvMas->Items().ItemAt(selected);
    const std::u16string* loaded = item ? fChanged.LoadedText(*item) : nullptr;
    if (!loaded) {
        stsWork->showMessage(u"Запись не изменена"_s);
        return;
    }
    // The text as loaded, unit for unit: the pane would turn lone CR and LF into CR LF.
    const std::u16string text = *loaded;
    SetItemText(selected, text);
    ShowSelected();
    stsWork->showMessage(u"Возвращен загруженный текст записи"_s);
}

void TFrmMain::TakeSavedTexts()
{
    const std::vector<ChildRows> saved = fChanged.AllRows();
    fChanged.Clear();
    TItemModel& items = trvMas->Items();
    for (const ChildRows& rows : saved)
        items.ChangeShown(items.IndexOf(rows));
    setWindowModified(false);
    ShowRecordLength();
}

void TFrmMain::ShowRecordLength()
{
    const TItem* item = trvMas->SelectedItem();
    if (!item) {
        lblLength->clear();
        return;
    }
    QString text = QString::number(CharacterCount(item->FText));
    if (const std::u16string* loaded = fChanged.LoadedText(*item))
        text += u" / "_s + QString::number(CharacterCount(*loaded));
    lblLength->setText(text);
}
