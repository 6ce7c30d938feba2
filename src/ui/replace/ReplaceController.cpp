#include "ui/replace/ReplaceController.h"

#include "model/paths/RecordLookup.h"
#include "model/replace/TextReplacement.h"
#include "model/session/EditSession.h"
#include "model/tree/TItem.h"
#include "ui/replace/PlaceBeside.h"
#include "ui/replace/ReplaceMessages.h"
#include "ui/replace/TFrmReplace.h"
#include "ui/views/UiText.h"
#include "ui/window/WindowServices.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

struct ReplaceController::Request {
    FindPattern pattern;
    std::optional<ReplacementTemplate> replacement;
};

// A find or a plan that runs long lets the window's events go on, so that it can be watched and
// stopped: Escape or "Закрыть" in the replace window stops it. A find that runs that long first
// turns the command controls off and holds the session busy, as a plan does, so that nothing
// changes a text it looks at; one that ends sooner leaves the window as it was.
class ReplaceController::LongMatch {
public:
    LongMatch(ReplaceController& controller, FindPattern& pattern, bool holdTexts)
        : fController(controller)
        , fPattern(pattern)
    {
        controller.fStopAsked = false;
        controller.fReplace->SetWorking(true);
        pattern.SetPoll([this, holdTexts] {
            if (holdTexts && !fWalk) {
                fDisabled.emplace(fController.fServices.guard);
                fWalk.emplace(fController.fServices.session);
            }
            QCoreApplication::processEvents();
            return fController.fStopAsked;
        });
    }
    ~LongMatch()
    {
        fPattern.SetPoll({});
        fController.fReplace->SetWorking(false);
    }
    LongMatch(const LongMatch&) = delete;
    LongMatch& operator=(const LongMatch&) = delete;

private:
    ReplaceController& fController;
    FindPattern& fPattern;
    std::optional<CommandGuard::Disabled> fDisabled;
    std::optional<EditSession::Walk> fWalk;
};

ReplaceController::ReplaceController(WindowServices& services)
    : fServices(services)
{
    connect(&services.session, &EditSession::AboutToReplaceTree, this, [this] {
        fBranch.reset();
        fLastFound.reset();
        if (fReplace) {
            fReplace->ShowBranch({});
            fReplace->ShowResult({});
        }
    });
    // What the line said of the texts no longer holds once a text changes, an undo of the
    // replace it reports above all.
    const auto forgetResult = [this] {
        if (fReplace)
            fReplace->ShowResult({});
    };
    connect(&services.session, &EditSession::TextChanged, this, forgetResult);
    connect(&services.session, &EditSession::HistoryStepped, this, forgetResult);
    services.commands.Add({QCoreApplication::translate("ReplaceController", "Найти и заменить"),
                           {QKeySequence(Qt::CTRL | Qt::Key_H)},
                           [this] { OpenReplace(); },
                           false,
                           {services.controls.edtFind}});
}

void ReplaceController::OpenReplace()
{
    if (!fReplace) {
        fReplace = new TFrmReplace(&fServices.window);
        fReplace->SetFindText(fServices.controls.edtFind->text());
        CommandGuard& guard = fServices.guard;
        connect(fReplace, &TFrmReplace::FindNextAsked, this, [this, &guard] { guard.RunExclusive([this] { FindNext(); }); });
        connect(fReplace, &TFrmReplace::ReplaceAsked, this, [this, &guard] { guard.RunExclusive([this] { ReplaceOne(); }); });
        connect(fReplace, &TFrmReplace::ReplaceAllAsked, this,
                [this, &guard] { guard.RunExclusive([this] { ReplaceAll(); }); });
        connect(fReplace, &TFrmReplace::BranchChosen, this, &ReplaceController::TakeBranch);
        connect(fReplace, &TFrmReplace::StopAsked, this, [this] { fStopAsked = true; });
    }
    TakeBranch();
    if (!fReplace->isVisible())
        Place();
    fReplace->Present();
}

void ReplaceController::Place()
{
    QWidget& window = fServices.window;
    if (!fReplace->testAttribute(Qt::WA_Resized))
        fReplace->adjustSize();
    // A window not shown yet has no frame: the main window's stands in for the one it will get.
    const QSize frame = window.frameGeometry().size() - window.size();
    const QGroupBox& pane = *fServices.controls.grpText;
    const QRect placed = PlaceBeside(window.frameGeometry(), QRect(pane.mapToGlobal(QPoint()), pane.size()),
                                     fReplace->size() + frame, window.screen()->availableGeometry());
    fReplace->resize(placed.size() - frame);
    fReplace->move(placed.topLeft());
}

void ReplaceController::TakeBranch()
{
    // Taken now rather than at each action: the window's own steps move the selection.
    fBranch = fServices.navigator.SelectedRows();
    const TItem* root = fServices.session.Root();
    fReplace->ShowBranch(fBranch && root ? ToQString(RecordPathOf(*root, *fBranch)) : QString());
}

std::optional<ChildRows> ReplaceController::Scope()
{
    if (!fReplace->InBranch())
        return ChildRows();
    if (!fBranch)
        fReplace->ShowResult(QCoreApplication::translate("ReplaceController", "Выберите ветвь в дереве"));
    return fBranch;
}

std::optional<ReplaceController::Request> ReplaceController::Compile(bool withReplacement)
{
    if (!fServices.session.Root()) {
        fReplace->ShowResult(QCoreApplication::translate("ReplaceController", "Файл не загружен"));
        return std::nullopt;
    }
    const FindOptions options = fReplace->Options();
    auto compiled = FindPattern::Compile(ToUtf16(fReplace->FindText()), options);
    if (const auto* error = std::get_if<PatternError>(&compiled)) {
        fReplace->ShowResult(PatternErrorText(*error));
        return std::nullopt;
    }
    Request request{std::move(std::get<FindPattern>(compiled)), std::nullopt};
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

void ReplaceController::FindNext()
{
    if (std::optional<Request> request = Compile(false))
        FindNextFor(request->pattern);
}

void ReplaceController::FindNextFor(FindPattern& pattern)
{
    const std::optional<ChildRows> scope = Scope();
    if (!scope)
        return;
    // From the caret in the record shown, past the match found last when it is still selected.
    FindStart from;
    if (const std::optional<ChildRows> selected = fServices.navigator.SelectedRows()) {
        from.rows = *selected;
        if (const auto selection = fServices.pane.Selection()) {
            from.offset = selection->second;
            from.notEmptyAtOffset = fLastFound && fLastFound->rows == *selected
                && fLastFound->start == selection->first && fLastFound->end == selection->second
                && selection->first == selection->second;
        }
    }
    const TItem& root = *fServices.session.Root();
    std::optional<TreeMatch> found;
    try {
        const LongMatch watched(*this, pattern, true);
        found = FindNextInTree(root, *scope, from, pattern);
    } catch (const FindGaveUp& error) {
        fReplace->ShowResult(GaveUpText(error, ToQString(RecordPathOf(root, error.rows()))));
        return;
    }
    if (!found) {
        fLastFound.reset();
        fReplace->ShowResult(QCoreApplication::translate("ReplaceController", "Совпадений нет"));
        return;
    }
    if (!fServices.navigator.Show(found->rows))
        return;
    fLastFound = found;
    if (fServices.pane.Selection())
        fServices.pane.Select(found->start, found->end);
    QString text
        = QCoreApplication::translate("ReplaceController", "Найдено: ") + ToQString(RecordPathOf(root, found->rows));
    if (found->wrapped)
        text += WrapNote(true);
    fReplace->ShowResult(text);
}

void ReplaceController::ReplaceOne()
{
    std::optional<Request> request = Compile(true);
    if (!request)
        return;
    // Only a selection that is a match is replaced; any other finds the next match first.
    const std::optional<ChildRows> selected = fServices.navigator.SelectedRows();
    const auto selection = fServices.pane.Selection();
    if (!selected || !selection || !fServices.pane.TakesTyping()) {
        FindNextFor(request->pattern);
        return;
    }
    const std::u16string_view text = fServices.pane.Shown()->FText.View();
    std::optional<FindPattern::Match> match;
    try {
        const LongMatch watched(*this, request->pattern, true);
        match = request->pattern.MatchFrom(text, selection->first);
    } catch (const MatchGaveUp& error) {
        fReplace->ShowResult(GaveUpText(error, ToQString(RecordPathOf(*fServices.session.Root(), *selected))));
        return;
    }
    // An empty match is selected only as the caret "Найти далее" left there.
    const bool shownByFind = fLastFound && fLastFound->rows == *selected && fLastFound->start == selection->first
        && fLastFound->end == selection->second;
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
    fServices.session.SetText(*selected, replaced, EditKind::Replace);
    fServices.pane.ShowSelected();
    fServices.pane.PutCaret(after);
    fLastFound.reset();
    FindNextFor(request->pattern);
}

void ReplaceController::ReplaceAll()
{
    std::optional<Request> request = Compile(true);
    if (!request)
        return;
    const std::optional<ChildRows> scope = Scope();
    if (!scope)
        return;
    // Nothing may type into a text between the plan and the replace.
    const CommandGuard::Disabled disabled(fServices.guard);
    EditSession& session = fServices.session;
    TreeReplacements plan;
    try {
        const LongMatch watched(*this, request->pattern, false);
        plan = session.PlanReplace(*scope, request->pattern, *request->replacement,
                                   ToUtf16(QCoreApplication::translate("ReplaceController",
                                                                       "Идет поиск данных, подождите ...")));
    } catch (const ReplaceStopped& stopped) {
        fReplace->ShowResult(ReplaceStoppedText(stopped, ToQString(RecordPathOf(*session.Root(), stopped.rows()))));
        return;
    }
    if (plan.records.empty()) {
        fReplace->ShowResult(QCoreApplication::translate("ReplaceController", "Совпадений нет"));
        return;
    }
    const QString counts = OccurrencesText(plan.count, plan.records.size());
    const auto answer
        = QMessageBox::question(fReplace, QCoreApplication::translate("ReplaceController", "Найти и заменить"),
                                QCoreApplication::translate("ReplaceController", "Заменить %1?").arg(counts),
                                QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    // The box is modal and the command controls are off: the texts are still those planned for.
    if (answer != QMessageBox::Yes)
        return;
    session.Replace(plan.records);
    fLastFound.reset();
    // The pane shows the selected record's text or its branch's combined text: anew if either
    // changed, which for a large branch is a walk of its own.
    const std::optional<ChildRows> selected = fServices.navigator.SelectedRows();
    const bool shownChanged = selected && std::ranges::any_of(plan.records, [&](const RecordReplacement& record) {
        return record.rows.size() >= selected->size()
            && std::equal(selected->begin(), selected->end(), record.rows.begin());
    });
    if (shownChanged)
        fServices.pane.ShowSelected();
    fReplace->ShowResult(QCoreApplication::translate("ReplaceController", "Заменено ") + counts);
}
