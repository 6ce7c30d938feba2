/*
 * Shows one tree item at a time, in memText or txtCombined, and passes edits to the session. A
 * show takes a number from fShows, empties the pane, fills one of the two texts, sets fShown and
 * emits RecordShown. A changed selection alone fills nothing: a click, a key or FocusText does
 * that through ShowSelected. UpdateAccess derives from fShown, fTextEditable and the selection
 * whether memText takes typing, and edits are stored only while it does. SetPart rearranges both
 * texts when a part comes or goes.
 */
#include "ui/window/TextPane.h"

#include "model/session/EditSession.h"
#include "model/tree/TItem.h"
#include "progress/Progress.h"
#include "ui/views/TCombinedTextView.h"
#include "ui/views/TItemModel.h"
#include "ui/views/TMemo.h"
#include "ui/views/TTreeView.h"
#include "ui/spelling/SpellChecker.h"
#include "ui/views/UiText.h"
#include "ui/window/CommandGuard.h"
#include "ui/window/CommandRegistry.h"
#include "ui/window/MainControls.h"
#include "ui/window/Messages.h"
#include "ui/window/StatusFields.h"
#include "ui/window/TAnchors.h"
#include "ui/window/TabStops.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kAll = TAnchors::Left | TAnchors::Top | TAnchors::Right | TAnchors::Bottom;

} // namespace

TextPane::TextPane(MainControls& controls, EditSession& session, CommandGuard& guard, CommandRegistry& commands,
                   StatusFields& status)
    : fControls(controls)
    , fSession(session)
{
    TMemo& memo = *controls.memText;
    guard.AddControl(&memo);
    // The combined text stands in for memText and goes with it.
    guard.AddControl(controls.txtCombined);
    // The handlers hold guard and status by reference, so both must outlive these connections.
    connect(controls.trvMas, &TTreeView::Clicked, this, [this, &guard] { guard.Run([this] { trvMasClick(); }); });
    connect(controls.trvMas, &TTreeView::KeyUp, this, [this, &guard] { guard.Run([this] { trvMasKeyUp(); }); });
    connect(&memo, &TMemo::UserChanged, this, [this, &guard] { guard.Run([this] { memTextChange(); }); });
    connect(&memo, &TMemo::NulDropped, this, [&status] {
        status.Say(QCoreApplication::translate("TextPane", "Символ U+0000 не вставлен: файл не может его хранить"));
    });
    connect(&memo, &TMemo::WordNotSaved, this, [&memo](const QString& word) {
        ShowErrorBox(&memo,
                     QCoreApplication::translate("TextPane", "Слово «%1» не записано в личный словарь %2")
                         .arg(word, SpellChecker::PersonalWordsFile()));
    });
    // The tree view must have its model by now, since the selection model comes with it.
    connect(controls.trvMas->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TextPane::FollowSelection);
    // The pane and the combined text read the tree in place.
    connect(&session, &EditSession::AboutToReplaceTree, this, &TextPane::Clear);
    memo.FollowHistory(session.History());
    commands.Add({QCoreApplication::translate("TextPane", "Показать или скрыть пробелы и концы строк"),
                  {QKeySequence(Qt::Key_F9)},
                  [&memo] { memo.SetShowSpaces(!memo.ShowsSpaces()); },
                  false,
                  {&memo}});
    commands.Add({QCoreApplication::translate("TextPane", "Перейти к тексту записи"),
                  {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter), QKeySequence(Qt::Key_F2)},
                  [this] { FocusText(); },
                  false,
                  {controls.trvMas},
                  controls.trvMas});
    // Nothing is shown yet, so memText starts read-only although fTextEditable starts true.
    UpdateAccess();
}

TextPane::~TextPane()
{
    // The combined text reads the tree in place, and the tree goes after the pane.
    fControls.txtCombined->Clear();
}

void TextPane::ShowSelected()
{
    const TItem* selected = fControls.trvMas->SelectedItem();
    if (!selected)
        return;
    // Numbered before the walk, during which another show may begin and raise fShows again.
    const uint64_t show = ++fShows;
    Clear();
    const TItem& item = *selected;
    if (CombinesBranch(item)) {
        ShowCombinedText(item, show);
        // Sent even when a later show overtook this one, so a receiver has to ask IsLatest(show)
        // before it relies on the pane.
        emit RecordShown(item, show);
        return;
    }
    // A branch shown by its own text leaves the caption and fTextEditable as the last show set
    // them.
    if (item.FItemType != kBranchType) {
        SetTextEditable(true);
        fControls.grpText->setTitle(QCoreApplication::translate("TextPane", "Текст"));
    }
    // The text goes in while fShown is still null and memText read-only, so memTextChange would
    // not store it back as an edit.
    fControls.memText->SetLines(ToQString(item.FText));
    fShown = &item;
    UpdateAccess();
    emit RecordShown(item, show);
}

void TextPane::ShowCombinedText(const TItem& branch, uint64_t show)
{
    StartProgress(branch.CountItems(),
                  ToUtf16(QCoreApplication::translate("TextPane", "Идет сборка текста, подождите...")));
    // Typing during the walk would land in the branch's own text; the caption shows with the
    // first screen, which the view paints while it reads on.
    SetTextEditable(false);
    fControls.grpText->setTitle(QCoreApplication::translate("TextPane", "Текст (только для чтения)"));
    fControls.memText->hide();
    fControls.txtCombined->show();
    {
        // The block ends the walk as soon as Show returns, before the progress is reset.
        const EditSession::Walk walk(fSession);
        fControls.txtCombined->Show(branch);
    }
    StartProgress(0, {});
    // A show started during the walk has put the node selected by then in the pane.
    if (show != fShows)
        return;
    fShown = &branch;
    UpdateAccess();
}

void TextPane::Clear()
{
    // The combined text reads the tree in place: it goes before any change of the tree.
    fControls.txtCombined->Clear();
    fControls.txtCombined->hide();
    emit Cleared();
    fControls.memText->Clear();
    fControls.memText->show();
    fShown = nullptr;
    UpdateAccess();
}

const TItem* TextPane::Shown() const
{
    // Between a move of the selection and the next show, the pane still holds the old item; the
    // answer is nullptr then, so callers don't take its text for the selected record's.
    return fShown && fShown == fControls.trvMas->SelectedItem() ? fShown : nullptr;
}

bool TextPane::TakesTyping() const
{
    return !fControls.memText->isReadOnly();
}

bool TextPane::CombinesBranch(const TItem& item) const
{
    return item.FItemType == kBranchType && !fControls.chkNoSum->isChecked();
}

std::optional<std::pair<size_t, size_t>> TextPane::Selection() const
{
    const TItem* shown = Shown();
    // A combined branch counts as shown too, but its text is not the branch's FText, so offsets
    // would mean nothing. isHidden tells the explicit hiding, whether or not the window itself is
    // visible.
    if (!shown || fControls.memText->isHidden())
        return std::nullopt;
    return fControls.memText->SelectionInText(shown->FText.View());
}

void TextPane::Select(size_t start, size_t end)
{
    // start and end count in the item's stored text; memText gets that text along with them to
    // find the matching places in its own.
    if (const TItem* shown = Shown())
        fControls.memText->SelectInText(shown->FText.View(), start, end);
}

void TextPane::PutCaret(size_t offset)
{
    if (const TItem* shown = Shown())
        fControls.memText->PutCaretAt(shown->FText.View(), offset);
}

void TextPane::SetUpperPart(QWidget* part)
{
    SetPart(fUpperPart, part);
}

void TextPane::SetLowerPart(QWidget* part)
{
    SetPart(fLowerPart, part);
}

void TextPane::SetPart(QWidget*& slot, QWidget* part)
{
    // Without this, setting the same part again would delete it and then lay it out.
    if (part == slot)
        return;
    TMemo* memo = fControls.memText;
    TCombinedTextView* combined = fControls.txtCombined;
    // Moving to another parent hides a widget and takes its focus: both are put back as they were.
    const bool showsCombined = !combined->isHidden();
    // May lie inside the part deleted below, so later it is only compared, and used only once it
    // proves to be one of the two texts.
    QWidget* const focused = fControls.grpText->window()->focusWidget();
    // The slot takes the new value before the old part is deleted, so the field doesn't point at a
    // dead widget meanwhile.
    delete std::exchange(slot, part);
    if (fUpperPart || fLowerPart)
        MakeSplitter();
    else
        DropSplitter();
    memo->setVisible(!showsCombined);
    combined->setVisible(showsCombined);
    ChainParts();
    if (focused && (focused == memo || focused == combined))
        focused->setFocus(Qt::OtherFocusReason);
}

void TextPane::ChainParts()
{
    // Tab goes through the parts where they sit: the one above the text before it, the one below
    // after it, and on to the find field as before.
    std::vector<QWidget*> order{fControls.btnSave};
    const auto add = [&order](const std::vector<QWidget*>& stops) { order.insert(order.end(), stops.begin(), stops.end()); };
    if (fUpperPart)
        add(TabStopsIn(*fUpperPart));
    // Both are listed though one is hidden: Tab passes over hidden widgets, so the chain holds
    // whichever shows.
    add({fControls.memText, fControls.txtCombined});
    if (fLowerPart)
        add(TabStopsIn(*fLowerPart));
    order.push_back(fControls.edtFind);
    ChainTabStops(order);
}

void TextPane::MakeSplitter()
{
    if (!splText) {
        splText = new QSplitter(Qt::Vertical, fControls.grpText);
        splText->setObjectName(u"splText"_s);
        splText->setChildrenCollapsible(false);
        auto* pnlEdited = new QWidget(splText);
        pnlEdited->setObjectName(u"pnlEdited"_s);
        auto* edited = new QVBoxLayout(pnlEdited);
        edited->setContentsMargins(0, 0, 0, 0);
        for (QWidget* text : {static_cast<QWidget*>(fControls.memText), static_cast<QWidget*>(fControls.txtCombined)}) {
            // The layout places the texts from here on; the anchors must let go first, or two
            // owners would set their geometry.
            fControls.textAnchors->Forget(*text);
            edited->addWidget(text);
        }
        splText->addWidget(pnlEdited);
        fControls.textAnchors->Place(*splText, kTextArea, kAll);
        // A child made after its parent was shown stays hidden until told otherwise.
        splText->show();
    }
    // The upper part is always the splitter's first widget, the lower its last.
    if (fUpperPart && fUpperPart->parent() != splText)
        splText->insertWidget(0, fUpperPart);
    if (fLowerPart && fLowerPart->parent() != splText)
        splText->addWidget(fLowerPart);
    // Sizes are set afresh whenever a part changes, so a position the user dragged to is lost. For
    // a height of 300: 90, 120, 90 with both parts, 150 each with the upper alone, and 200 for the
    // text over 100 with the lower alone.
    const int height = kTextArea.height();
    if (fUpperPart && fLowerPart)
        splText->setSizes({height * 3 / 10, height * 4 / 10, height * 3 / 10});
    else if (fUpperPart)
        splText->setSizes({height / 2, height / 2});
    else
        splText->setSizes({height * 2 / 3, height / 3});
}

void TextPane::DropSplitter()
{
    if (!splText)
        return;
    fControls.textAnchors->Forget(*splText);
    // The texts must leave the splitter before it is deleted, since a widget deletes its children
    // with it.
    for (QWidget* text : {static_cast<QWidget*>(fControls.memText), static_cast<QWidget*>(fControls.txtCombined)}) {
        text->setParent(fControls.grpText);
        fControls.textAnchors->Place(*text, kTextArea, kAll);
    }
    delete std::exchange(splText, nullptr);
}

void TextPane::trvMasClick()
{
    ShowSelected();
}

void TextPane::trvMasKeyUp()
{
    ShowSelected();
}

void TextPane::memTextChange()
{
    // Read-only means that memText may hold another item than the selected one, and StoreText
    // writes to the selected one.
    if (!fControls.memText->isReadOnly())
        StoreText();
}

void TextPane::FocusText()
{
    if (!fControls.trvMas->SelectedItem())
        return;
    // The selection may have moved without a show; the text has to be this record's before it gets
    // the focus.
    if (!Shown())
        ShowSelected();
    TMemo* memo = fControls.memText;
    if (memo->isHidden()) {
        fControls.txtCombined->setFocus(Qt::OtherFocusReason);
        return;
    }
    memo->setFocus(Qt::OtherFocusReason);
    memo->moveCursor(QTextCursor::End);
}

void TextPane::SetTextEditable(bool editable)
{
    fTextEditable = editable;
    UpdateAccess();
}

void TextPane::StoreText()
{
    // The session is told the place of the selected row, not fShown; the check in memTextChange
    // makes the two the same item.
    const QModelIndex selected = fControls.trvMas->SelectedIndex();
    if (!selected.isValid())
        return;
    fSession.SetText(fControls.trvMas->Items().RowsOf(selected), ToUtf16(fControls.memText->Lines()),
                     fControls.memText->LastEditKind());
}

void TextPane::FollowSelection()
{
    if (!fControls.trvMas->SelectedItem())
        Clear();
    // Moving from A to B locks memText while it still holds A's text; moving back to A with no
    // show between unlocks it.
    UpdateAccess();
}

void TextPane::UpdateAccess()
{
    // fShown is tested first because with nothing shown and nothing selected both pointers are
    // null and would compare equal.
    const bool showsSelected = fShown && fControls.trvMas->SelectedItem() == fShown;
    fControls.memText->setReadOnly(!(fTextEditable && showsSelected));
}
