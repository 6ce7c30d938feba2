// Changed records: the bold labels' keys. Stepping from one to the next, putting a record's
// loaded text back, and what the status bar says of the selected record.
#include "ui/window/TFrmMain.h"

#include "model/paths/RecordLookup.h"
#include "model/tree/TItem.h"
#include "ui/views/TItemModel.h"
#include "ui/views/TTreeView.h"
#include "ui/views/UiText.h"
#include "ui/window/PathText.h"

#include <QFile>
#include <QLabel>
#include <QStatusBar>

using namespace Qt::Literals::StringLiterals;

namespace {

// At most this wide, the field beside the length leaves the status line room for its messages.
constexpr int kRecordFieldWidth = 110;

} // namespace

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
    TItemModel& items = trvMas->Items();
    const QModelIndex selected = trvMas->SelectedIndex();
    // Nothing selected counts as the top row: the steps go to the first or the last.
    const ChildRows from = selected.isValid() ? items.RowsOf(selected) : ChildRows{};
    const ChangedRecords& changes = fSession->Changes();
    const std::optional<ChangedRecords::Step> step = changes.Next(from, forward);
    const QModelIndex index = step ? items.IndexOf(step->rows) : QModelIndex();
    if (!index.isValid()) {
        stsWork->showMessage(u"Измененных записей нет"_s);
        return;
    }
    ShowRecord(index);
    QString text = u"Измененная запись %1 из %2"_s.arg(step->index + 1).arg(changes.Count());
    if (step->wrapped)
        text += forward ? u" (достигнут конец, поиск продолжен с начала)"_s
                        : u" (достигнуто начало, поиск продолжен с конца)"_s;
    stsWork->showMessage(text);
}

void TFrmMain::RevertRecord()
{
    const QModelIndex selected = trvMas->SelectedIndex();
    // The text as loaded, unit for unit: the pane would turn lone CR and LF into CR LF.
    if (!selected.isValid() || !fSession->Revert(trvMas->Items().RowsOf(selected))) {
        stsWork->showMessage(u"Запись не изменена"_s);
        return;
    }
    ShowSelected();
    stsWork->showMessage(u"Возвращен загруженный текст записи"_s);
}

void TFrmMain::ShowRecordLength()
{
    const TItem* item = trvMas->SelectedItem();
    if (!item) {
        lblLength->clear();
        return;
    }
    QString text = QString::number(CharacterCount(item->FText));
    if (const std::u16string* loaded = fSession->Changes().LoadedText(*item))
        text += u" / "_s + QString::number(CharacterCount(*loaded));
    lblLength->setText(text);
}

void TFrmMain::ShowRecordPlace()
{
    if (!fSession->Root()) {
        lblRecord->clear();
        lblRecord->setToolTip({});
        return;
    }
    const QString file = QFile::decodeName(fSession->Path().c_str());
    const QModelIndex selected = trvMas->SelectedIndex();
    const ChildRows rows = selected.isValid() ? trvMas->Items().RowsOf(selected) : ChildRows{};
    const QString record = rows.empty() ? QString() : ToQString(RecordPathOf(*fSession->Root(), rows));
    const QString name = FileNamePart(file);
    // The status line's messages need the room: a long path keeps its end, the record's name.
    const QString place = record.isEmpty() ? name : name + u": "_s + record;
    lblRecord->setText(lblRecord->fontMetrics().elidedText(place, Qt::ElideLeft, kRecordFieldWidth));
    lblRecord->setToolTip(u"Ctrl+S сохраняет в файл "_s + file
                          + (record.isEmpty() ? QString() : u"\nЗапись: "_s + record));
}
