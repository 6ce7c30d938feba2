/*
 * Joins the search field, its buttons and the search keys to the edit session and the navigator.
 * Button clicks and Enter pass through the command guard, and the find and reset commands press
 * the buttons, so they take the same route. A find hands the field's text to the session and
 * reports the count in the status; stepping then goes through fMatches, which reads the same
 * session. Going to a record by its path is separate and needs no find before it.
 */
#include "ui/search/SearchController.h"

#include "model/paths/RecordLookup.h"
#include "model/session/EditSession.h"
#include "model/text/UpperCase.h"
#include "ui/views/TItemModel.h"
#include "ui/views/TTreeView.h"
#include "ui/views/UiText.h"
#include "ui/window/Messages.h"
#include "ui/window/WindowServices.h"

#include <QCoreApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

// Keeps references to services and its session, and the handlers refer to the guard and the
// navigator, so all of these must outlive the controller.
SearchController::SearchController(WindowServices& services)
    : fServices(services)
    , fMatches(services.session)
{
    MainControls& c = services.controls;
    CommandGuard& guard = services.guard;
    guard.AddControl(c.btnFind);
    guard.AddControl(c.btnReset);
    guard.AddControl(c.edtFind);
    connect(c.btnFind, &QPushButton::clicked, this, [this, &guard] { guard.RunExclusive([this] { btnFindClick(); }); });
    // Enter runs under Run and then clicks btnFind, whose own handler asks for RunExclusive: Run
    // is the outer call and RunExclusive the inner one.
    connect(c.edtFind, &QLineEdit::returnPressed, this, [this, &guard] { guard.Run([this] { edtFindKeyPress(); }); });
    connect(c.btnReset, &QPushButton::clicked, this, [this, &guard] { guard.RunExclusive([this] { btnResetClick(); }); });

    RecordNavigator& navigator = services.navigator;
    c.btnFind->setToolTip(QCoreApplication::translate("SearchController", "Найти"));
    CommandRegistry& commands = services.commands;
    // click() does nothing on a disabled button, so the command is refused whenever the button is.
    // The lambda copies the button's pointer, as c is a local name.
    commands.Add(
        {QCoreApplication::translate("SearchController", "Поиск"), {}, [button = c.btnFind] { button->click(); }});
    // Escape in the find field, where a search is typed, as in a browser's find bar.
    commands.Add({QCoreApplication::translate("SearchController", "Сброс"),
                  {QKeySequence(Qt::Key_Escape)},
                  [button = c.btnReset] { button->click(); },
                  false,
                  {c.btnReset},
                  c.edtFind});
    commands.Add({QCoreApplication::translate("SearchController", "Перейти к строке поиска"),
                  {QKeySequence(Qt::CTRL | Qt::Key_F)},
                  [this] { FocusFind(); },
                  false,
                  {c.edtFind}});
    // Both stepping commands share the target fMatches; the flag gives the direction, true for
    // forward and false for back.
    commands.Add({QCoreApplication::translate("SearchController", "Следующее совпадение"),
                  {QKeySequence(Qt::Key_F3)},
                  [this, &navigator] { navigator.Step(fMatches, true); },
                  true,
                  {c.btnFind}});
    commands.Add({QCoreApplication::translate("SearchController", "Предыдущее совпадение"),
                  {QKeySequence(Qt::SHIFT | Qt::Key_F3)},
                  [this, &navigator] { navigator.Step(fMatches, false); },
                  true,
                  {c.btnFind}});
    commands.Add({QCoreApplication::translate("SearchController", "Перейти к записи по пути"),
                  {QKeySequence(Qt::CTRL | Qt::Key_G)},
                  [this] { GoToRecord(); },
                  false,
                  {c.trvMas}});
}

void SearchController::btnFindClick()
{
    // A scoped object: it lasts until the function returns, by the early return as well.
    const CommandGuard::Disabled disabled(fServices.guard);
    EditSession& session = fServices.session;
    // The items' texts are upper-cased by the same rule, so the search ignores letter case; with
    // no tree, the find only forgets the matches of the last.
    const uint32_t count
        = session.Find(UpperCased(ToUtf16(fServices.controls.edtFind->text())),
                       ToUtf16(QCoreApplication::translate("SearchController", "Идет поиск данных, подождите ...")));
    // Without a tree there is no count worth reporting, so the status line keeps its text.
    if (!session.Root())
        return;
    fServices.status.Say(count == 0
                             ? QCoreApplication::translate("SearchController", "Ничего не найдено")
                             : QCoreApplication::translate("SearchController", "Количество найденных элементов: ")
                                 + QString::number(count));
}

// Clicks the button rather than calling btnFindClick, so that Enter is refused while the button is
// disabled and the find still passes through RunExclusive.
void SearchController::edtFindKeyPress()
{
    fServices.controls.btnFind->click();
}

void SearchController::btnResetClick()
{
    // Marks can exist only on a tree, so without one there is nothing to clear.
    if (fServices.session.Root())
        fServices.session.ResetFind(
            ToUtf16(QCoreApplication::translate("SearchController", "Идет очистка результатов поиска, подождите ...")));
}

void SearchController::FocusFind()
{
    QLineEdit& field = *fServices.controls.edtFind;
    field.setFocus(Qt::ShortcutFocusReason);
    // Typing then replaces the last search instead of adding to it.
    field.selectAll();
}

void SearchController::GoToRecord()
{
    QWidget* const window = &fServices.window;
    EditSession& session = fServices.session;
    const QString caption = QCoreApplication::translate("SearchController", "Переход к записи");
    // Both are needed: the session's tree to look the path up in, and a valid root in the view to
    // show the record under.
    if (!session.Root() || !fServices.controls.trvMas->Items().RootIndex().isValid()) {
        ShowMessage(window, caption,
                    QCoreApplication::translate("SearchController", "Некуда переходить: файл не загружен."));
        return;
    }
    // Tells Cancel from OK: the returned text is empty on Cancel, but also when OK is pressed on
    // an empty field.
    bool accepted = false;
    const QString typed
        = QInputDialog::getText(window, caption, QCoreApplication::translate("SearchController", "Путь к записи:"),
                                QLineEdit::Normal, {}, &accepted);
    // The dialog let events run; the tree it was asked for may be gone.
    if (!accepted || !session.Root())
        return;
    // The root is asked for again here, not kept from before the dialog, since a pointer taken
    // then could be stale.
    const std::optional<ChildRows> rows = FindTypedRecord(*session.Root(), ToUtf16(typed));
    // The order matters: rows is read only once it is known to hold a value. A path that is not
    // found and a record the navigator cannot show give the same message, with the path as typed.
    if (!rows || !fServices.navigator.Show(*rows))
        ShowMessage(window, caption,
                    QCoreApplication::translate("SearchController", "Нет записи с путем «%1».").arg(typed));
}
