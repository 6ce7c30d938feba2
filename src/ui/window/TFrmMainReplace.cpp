// Find and replace: the "Найти и заменить" window's actions on the open file, through the edit
// session, so that each replace is a step of the history and goes to the journal.
#include "ui/window/TFrmMain.h"

#include "model/paths/RecordLookup.h"
#include "model/replace/TextReplacement.h"
#include "model/replace/TreeFind.h"
#include "model/tree/TItem.h"
#include "ui/replace/ReplaceMessages.h"
#include "ui/replace/TFrmReplace.h"
#include "ui/views/TItemModel.h"
#include "ui/views/TMemo.h"
#include "ui/views/TTreeView.h"
#include "ui/views/UiText.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QStatusBar>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

// What the two fields of the window ask for, compiled; nothing when they cannot be used, and the
// window's line then says why.
struct TFrmMain::ReplaceRequest {
    FindPattern pattern;
    std::optional<ReplacementTemplate> replacement;
};

void TFrmMain::OpenReplace()
{
    if (!fReplace) {
        fReplace = new TFrmReplace(this);
        fReplace->SetFindText(edtFind->text());
        connect(fReplace, &TFrmReplace::FindNextAsked, this,
                [this] { RunExclusiveCommand(&TFrmMain::ReplaceFindNext); });
        connect(fReplace, &TFrmReplace::ReplaceAsked, this,
                [this] { RunExclusiveCommand(&TFrmMain::ReplaceOne); });
        connect(fReplace, &TFrmReplace::ReplaceAllAsked, this,
                [this] { RunExclusiveCommand(&TFrmMain::ReplaceAll); });
        connect(fReplace, &TFrmReplace::BranchChosen, this, &TFrmMain::TakeReplaceBranch);
    }
    TakeReplaceBranch();
    fReplace->Present();
}

void TFrmMain::TakeReplaceBranch()
{
    // Taken now rather than at each action: the window's own steps move the selection.
    fReplaceBranch = SelectedRows();
    fReplace->ShowBranch(fReplaceBranch && fSession->Root()
                             ? ToQString(RecordPathOf(*fSession->Root(), *fReplaceBranch))
                             : QString());
}

std::optional<ChildRows> TFrmMain::SelectedRows() const
{
    const QModelIndex selected = trvMas->SelectedIndex();
    return selected.isValid() ? std::optional(trvMas->Items().RowsOf(selected)) : std::nullopt;
}

std::optional<ChildRows> TFrmMain::ReplaceScope()
{
    if (!fReplace->InBranch())
        return ChildRows();
    if (!fReplaceBranch)
        fReplace->ShowResult(u"Выберите ветвь в дереве"_s);
    return fReplaceBranch;
}

std::optional<TFrmMain::ReplaceRequest> TFrmMain::CompileReplace(bool withReplacement)
{
    if (!fSession->Root()) {
        fReplace->ShowResult(u"Файл не загружен"_s);
        return std::nullopt;
    }
    const FindOptions options = fReplace->Options();
    auto compiled = FindPattern::Compile(ToUtf16(fReplace->FindText()), options);
    if (const auto* error = std::get_if<PatternError>(&compiled)) {
        fReplace->ShowResult(PatternErrorText(*error));
        return std::nullopt;
    }
    ReplaceRequest request{std::move(std::get<FindPattern>(compiled)), std::nullopt};
    if (!withReplacement)
        return request;
    auto parsed = ReplacementTemplate::Parse(ToUtf16(fReplace->ReplaceText()), options.regularExpression,
                                             request.pattern.GroupCount());
    if (const auto* error = std::get_if<TemplateError>(&parsed)) {
        fReplace->ShowResult(TemplateErrorText(*error));
        return std::nullopt;
    }
    request.replacement = std::move(std::get<ReplacementTemplate>(parsed));
    return request;
}

std::optional<std::pair<size_t, size_t>> TFrmMain::ShownSelection() const
{
    if (!fShown || fShown != trvMas->SelectedItem() || memText->isHidden())
        return std::nullopt;
    return memText->SelectionInText(fShown->FText.View());
}

void TFrmMain::ReplaceFindNext()
{
    if (const std::optional<ReplaceRequest> request = CompileReplace(false))
        FindNextFor(request->pattern);
}

void TFrmMain::FindNextFor(const FindPattern& pattern)
{
    const std::optional<ChildRows> scope = ReplaceScope();
    if (!scope)
        return;
    // From the caret in the record shown, past the match found last when it is still selected.
    FindStart from;
    if (const std::optional<ChildRows> selected = SelectedRows()) {
        from.rows = *selected;
        if (const auto selection = ShownSelection()) {
            from.offset = selection->second;
            from.notEmptyAtOffset = fLastFound && fLastFound->rows == *selected
                && fLastFound->start == selection->first && fLastFound->end == selection->second
                && selection->first == selection->second;
        }
    }
    std::optional<TreeMatch> found;
    try {
        found = FindNextInTree(*fSession->Root(), *scope, from, pattern);
    } catch (const MatchGaveUp& error) {
        fReplace->ShowResult(GaveUpText(error));
        return;
    }
    if (!found) {
        fLastFound.reset();
        fReplace->ShowResult(u"Совпадений нет"_s);
        return;
    }
    const QModelIndex index = trvMas->Items().IndexOf(found->rows);
    if (!index.isValid())
        return;
    ShowRecord(index);
    fLastFound = found;
    if (ShownSelection())
        memText->SelectInText(fShown->FText.View(), found->start, found->end);
    QString text = u"Найдено: "_s + ToQString(RecordPathOf(*fSession->Root(), found->rows));
    if (found->wrapped)
        text += u" (достигнут конец, поиск продолжен с начала)"_s;
    fReplace->ShowResult(text);
}

void TFrmMain::ReplaceOne()
{
    const std::optional<ReplaceRequest> request = CompileReplace(true);
    if (!request)
        return;
    // Only a selection that is a match is replaced; any other finds the next match first.
    const std::optional<ChildRows> selected = SelectedRows();
    const auto selection = ShownSelection();
    if (!selected || !selection || memText->isReadOnly()) {
        FindNextFor(request->pattern);
        return;
    }
    const std::u16string_view text = fShown->FText.View();
    std::optional<FindPattern::Match> match;
    try {
        match = request->pattern.MatchFrom(text, selection->first);
    } catch (const MatchGaveUp& error) {
        fReplace->ShowResult(GaveUpText(error));
        return;
    }
    // An empty match is selected only as the caret "Найти далее" left there.
    const bool shownByFind = fLastFound && fLastFound->rows == *selected
        && fLastFound->start == selection->first && fLastFound->end == selection->second;
    if (!match || match->start != selection->first || match->end != selection->second
        || (match->start == match->end && !shownByFind)) {
        FindNextFor(request->pattern);
        return;
    }
    std::u16string replaced;
    try {
        replaced = ReplaceOneInText(text, *match, *request->replacement);
    } catch (const UnstorableReplacement& error) {
        fReplace->ShowResult(UnstorableReplacementText(error.unit()));
        return;
    }
    // The caret goes after what was put in, and the next match is looked for from there.
    const size_t after = replaced.size() - (text.size() - match->end);
    fSession->SetText(*selected, replaced, EditSession::EditKind::Replace);
    ShowSelected();
    memText->PutCaretAt(fShown->FText.View(), after);
    fLastFound.reset();
    FindNextFor(request->pattern);
}

void TFrmMain::ReplaceAll()
{
    const std::optional<ReplaceRequest> request = CompileReplace(true);
    if (!request)
        return;
    const std::optional<ChildRows> scope = ReplaceScope();
    if (!scope)
        return;
    // Nothing may type into a text between the plan and the replace.
    const CommandControls controls(*this);
    TreeReplacements plan;
    try {
        plan = fSession->PlanReplace(*scope, request->pattern, *request->replacement,
                                     u"Идет поиск данных, подождите ...");
    } catch (const ReplaceStopped& stopped) {
        fReplace->ShowResult(ReplaceStoppedText(stopped, ToQString(RecordPathOf(*fSession->Root(), stopped.rows()))));
        return;
    }
    if (plan.records.empty()) {
        fReplace->ShowResult(u"Совпадений нет"_s);
        return;
    }
    const QString counts = OccurrencesText(plan.count, plan.records.size());
    const auto answer = QMessageBox::question(fReplace, u"Найти и заменить"_s,
                                              u"Заменить %1?"_s.arg(counts),
                                              QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    // The box is modal and the command controls are off: the texts are still those planned for.
    if (answer != QMessageBox::Yes)
        return;
    fSession->Replace(plan.records);
    fLastFound.reset();
    // The pane shows the selected record's text or its branch's combined text: anew if either
    // changed, which for a large branch is a walk of its own.
    const std::optional<ChildRows> selected = SelectedRows();
    const bool shownChanged = selected && std::ranges::any_of(plan.records, [&](const RecordReplacement& record) {
        return record.rows.size() >= selected->size()
            && std::equal(selected->begin(), selected->end(), record.rows.begin());
    });
    if (shownChanged)
        ShowSelected();
    trvMas->viewport()->update();
    fReplace->ShowResult(u"Заменено "_s + counts);
}
