// The keyboard: the shortcuts, stepping through the matches of the last find, and going to a
// record by its path. They add keys to the specified controls, not controls of their own.
#include "ui/window/TFrmMain.h"

#include "model/paths/RecordLookup.h"
#include "model/tree/TItem.h"
#include "ui/views/TItemModel.h"
#include "ui/views/TMemo.h"
#include "ui/views/TTreeView.h"
#include "ui/views/UiText.h"
#include "ui/window/EnterClicks.h"
#include "ui/window/Messages.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>

using namespace Qt::Literals::StringLiterals;

void TFrmMain::CreateShortcuts()
{
    const auto shortcut = [this](const QKeySequence& keys, void (TFrmMain::*handler)()) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this,
                [this, handler] { RunWindowCommand(handler); });
    };
    // Keys that walk, replace or step through the tree wait for no walk under way.
    const auto exclusive = [this](const QKeySequence& keys, void (TFrmMain::*handler)()) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this,
                [this, handler] { RunExclusiveCommand(handler); });
    };
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_O), &TFrmMain::OpenAndLoad);
    exclusive(QKeySequence(Qt::CTRL | Qt::Key_S), &TFrmMain::SaveInPlace);
    // A click on a disabled button does nothing, so the key saves only while the button could.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), this),
            &QShortcut::activated, btnSave, &QPushButton::click);
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_F), &TFrmMain::FocusFind);
    exclusive(QKeySequence(Qt::Key_F3), &TFrmMain::NextMatch);
    exclusive(QKeySequence(Qt::SHIFT | Qt::Key_F3), &TFrmMain::PreviousMatch);
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_G), &TFrmMain::GoToRecord);
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_H), &TFrmMain::OpenReplace);
    exclusive(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Down), &TFrmMain::NextChanged);
    exclusive(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Up), &TFrmMain::PreviousChanged);
    exclusive(QKeySequence(Qt::CTRL | Qt::Key_R), &TFrmMain::RevertRecord);
    exclusive(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O), &TFrmMain::OpenReference);
    exclusive(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_W), &TFrmMain::UnloadReference);
    exclusive(QKeySequence(Qt::Key_F7), &TFrmMain::NextDifference);
    exclusive(QKeySequence(Qt::SHIFT | Qt::Key_F7), &TFrmMain::PreviousDifference);
    exclusive(QKeySequence(Qt::Key_F8), &TFrmMain::NextFlagged);
    exclusive(QKeySequence(Qt::SHIFT | Qt::Key_F8), &TFrmMain::PreviousFlagged);
    exclusive(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K), &TFrmMain::OpenCheckSettings);
    shortcut(QKeySequence(Qt::Key_F9), &TFrmMain::ToggleSpaces);
    // The pane and the line edits take these keys for themselves while they have the focus: the
    // pane hands them on to the history, a line edit undoes its own typing.
    exclusive(QKeySequence(Qt::CTRL | Qt::Key_Z), &TFrmMain::Undo);
    exclusive(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), &TFrmMain::Redo);
    exclusive(QKeySequence(Qt::CTRL | Qt::Key_Y), &TFrmMain::Redo);
    connect(memText, &TMemo::UndoAsked, this, [this] { RunExclusiveCommand(&TFrmMain::Undo); });
    connect(memText, &TMemo::RedoAsked, this, [this] { RunExclusiveCommand(&TFrmMain::Redo); });
    memText->FollowHistory(fSession->History());
    new EnterClicks({btnLoad, btnSave, btnFind, btnReset, btnDat}, this);

    btnDat->setToolTip(u"Выбрать файл; Ctrl+O: выбрать и загрузить; "
                       u"эталон: Ctrl+Shift+O загрузить, Ctrl+Shift+W убрать"_s);
    btnSave->setToolTip(u"Сохранить под именем (Ctrl+Shift+S); Ctrl+S сохраняет в открытый файл"_s);
    edtFind->setToolTip(u"Строка поиска (Ctrl+F); найти и заменить: Ctrl+H"_s);
    btnFind->setToolTip(u"Найти; следующее совпадение: F3, предыдущее: Shift+F3"_s);
    trvMas->setToolTip(u"Перейти к записи по пути: Ctrl+G; к следующей записи, отличной от "
                       u"эталона: F7, к предыдущей: Shift+F7\n"
                       u"Записи с замечаниями проверки (красный треугольник): следующая F8, "
                       u"предыдущая Shift+F8, настройка проверки Ctrl+Shift+K\n"
                       u"Измененные записи выделены полужирным: следующая Ctrl+Shift+Down, "
                       u"предыдущая Ctrl+Shift+Up, вернуть загруженный текст Ctrl+R"_s);
    lblReferenceCounts->setToolTip(u"Отличия от эталона: следующее F7, предыдущее Shift+F7; "
                                   u"убрать эталон: Ctrl+Shift+W"_s);
    lblCheckCounts->setToolTip(u"Записи с замечаниями проверки: следующая F8, предыдущая Shift+F8; "
                               u"настройка проверки: Ctrl+Shift+K"_s);
    memText->setToolTip(u"Показать или скрыть пробелы и концы строк: F9\n"
                        u"Отменить изменение в любой записи: Ctrl+Z, повторить: Ctrl+Shift+Z или Ctrl+Y"_s);

    // Releasing the key shows the record again, and a branch's show empties the status line: the
    // step's text comes back, after the view's own handler, while its match stays selected.
    connect(trvMas, &TTreeView::KeyUp, this, &TFrmMain::ShowStepStatus);
    connect(trvMas, &TTreeView::KeyUp, this, &TFrmMain::ShowDifferenceStatus);
    connect(trvMas, &TTreeView::KeyUp, this, &TFrmMain::ShowFlaggedStatus);
}

void TFrmMain::OpenAndLoad()
{
    btnDat->click();
    if (dlgOpen->result() == QDialog::Accepted)
        btnLoad->click();
}

void TFrmMain::FocusFind()
{
    edtFind->setFocus(Qt::ShortcutFocusReason);
    edtFind->selectAll();
}

void TFrmMain::ToggleSpaces()
{
    memText->SetShowSpaces(!memText->ShowsSpaces());
}

void TFrmMain::NextMatch()
{
    StepToMatch(true);
}

void TFrmMain::PreviousMatch()
{
    StepToMatch(false);
}

void TFrmMain::StepToMatch(bool forward)
{
    MatchStepper& matches = fSession->Matches();
    if (!matches.HasFind()) {
        stsWork->showMessage(u"Сначала выполните поиск"_s);
        return;
    }
    if (matches.Count() == 0) {
        stsWork->showMessage(u"Ничего не найдено"_s);
        return;
    }
    const TItemModel& items = trvMas->Items();
    const QModelIndex selected = trvMas->SelectedIndex();
    const std::optional<ChildRows> from = selected.isValid()
        ? std::optional(items.RowsOf(selected))
        : std::nullopt;
    const MatchStepper::Step step = matches.Next(from, forward);
    const std::span<const uint32_t> rows = matches.RowsOf(step.match);
    const QModelIndex index = items.IndexOf(ChildRows(rows.begin(), rows.end()));
    // A load refused after the view was cleared leaves the tree without rows to show.
    if (!index.isValid())
        return;
    ShowRecord(index);
    ShowStepStatus();
}

void TFrmMain::ShowStepStatus()
{
    const MatchStepper& matches = fSession->Matches();
    const std::optional<MatchStepper::Step>& step = matches.LastStep();
    if (!step)
        return;
    const std::span<const uint32_t> rows = matches.RowsOf(step->match);
    const QModelIndex selected = trvMas->SelectedIndex();
    if (!selected.isValid() || !std::ranges::equal(trvMas->Items().RowsOf(selected), rows))
        return;
    QString text = u"Совпадение %1 из %2"_s.arg(step->match + 1).arg(matches.Count());
    if (step->wrapped)
        text += step->forward ? u" (достигнут конец, поиск продолжен с начала)"_s
                              : u" (достигнуто начало, поиск продолжен с конца)"_s;
    stsWork->showMessage(text);
}

void TFrmMain::GoToRecord()
{
    const QString caption = u"Переход к записи"_s;
    if (!fSession->Root() || !trvMas->Items().RootIndex().isValid()) {
        ShowMessage(this, caption, u"Некуда переходить: файл не загружен."_s);
        return;
    }
    bool accepted = false;
    const QString typed = QInputDialog::getText(this, caption, u"Путь к записи:"_s,
                                                QLineEdit::Normal, {}, &accepted);
    // The dialog let events run; the tree it was asked for may be gone.
    if (!accepted || !fSession->Root())
        return;
    const std::optional<ChildRows> rows = FindTypedRecord(*fSession->Root(), ToUtf16(typed));
    const QModelIndex index = rows ? trvMas->Items().IndexOf(*rows) : QModelIndex();
    if (!index.isValid()) {
        ShowMessage(this, caption, u"Нет записи с путем «%1»."_s.arg(typed));
        return;
    }
    ShowRecord(index);
}

void TFrmMain::ShowRecord(const QModelIndex& index)
{
    trvMas->Reveal(index);
    trvMasClick();
}

void TFrmMain::Undo()
{
    if (!fSession->History().canUndo()) {
        stsWork->showMessage(u"Нечего отменять"_s);
        return;
    }
    fSession->History().undo();
}

void TFrmMain::Redo()
{
    if (!fSession->History().canRedo()) {
        stsWork->showMessage(u"Нечего повторять"_s);
        return;
    }
    fSession->History().redo();
}

void TFrmMain::ShowHistoryStep(const ChildRows& rows, size_t offset)
{
    const QModelIndex index = trvMas->Items().IndexOf(rows);
    // A tree too deep for the view has no rows to show.
    if (!index.isValid())
        return;
    ShowRecord(index);
    if (fShown != trvMas->SelectedItem())
        return;
    memText->setFocus(Qt::OtherFocusReason);
    memText->PutCaretAt(fShown->FText.View(), offset);
}
