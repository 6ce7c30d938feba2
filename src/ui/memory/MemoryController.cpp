/*
 * Keeps the translation memory in step with the open pair and the chosen files, and shows its
 * suggestions for the record being edited. A look-up runs in the background and leaves hits;
 * Resolve turns those into suggestions on the window's thread, and Take puts one into the record.
 * Background jobs read the trees' texts in place, so LetPairGo must finish before a tree or
 * reference goes, and FollowPair starts afresh once the new one is there. Numbers counted up for
 * pairs and look-ups mark results that come too late.
 */
#include "ui/memory/MemoryController.h"

#include "model/memory/DifferingWords.h"
#include "model/paths/ReferenceMatch.h"
#include "model/text/LineBreaks.h"
#include "model/tree/TItem.h"
#include "ui/memory/ConcordanceWindow.h"
#include "ui/memory/GlossaryBoxPart.h"
#include "ui/memory/MemoryBox.h"
#include "ui/memory/MemoryTexts.h"
#include "ui/memory/SuggestionsPane.h"
#include "ui/views/UiText.h"
#include "ui/window/CountText.h"
#include "ui/window/WindowServices.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

namespace {

// Shared by the command and by the message offering it, so the key named there is the one that
// works.
const QKeySequence kFillKey(Qt::CTRL | Qt::SHIFT | Qt::Key_I);

} // namespace

MemoryController::MemoryController(WindowServices& services)
    : fServices(services)
    , fSettings(ReadMemorySettings())
    , fProgress([this] { return fReader.Progress(); })
    , fGlossary(services)
{
    EditSession& session = services.session;
    // Both signals come before the change, while the old texts can still be read by a job under
    // way; the two after them set up the new pair.
    connect(&session, &EditSession::AboutToReplaceTree, this, &MemoryController::LetPairGo);
    connect(&session, &EditSession::ReferenceAboutToChange, this, &MemoryController::LetPairGo);
    connect(&session, &EditSession::TreeReplaced, this, &MemoryController::FollowPair);
    connect(&session, &EditSession::ReferenceChanged, this, &MemoryController::FollowPair);
    connect(&session, &EditSession::TextChanged, this, [this](const EditSession::TextChange& change) {
        // The record's own suggestions never hold its text: only another's change can alter them.
        if (fLooked && change.item != fLooked && !fHits.empty())
            Resolve();
        // Each change is passed on; OfferFill itself leaves out those made to a record other than
        // the one being edited.
        OfferFill(change);
    });
    connect(&services.pane, &TextPane::RecordShown, this, [this](const TItem&, uint64_t show) {
        // A showing already replaced by a later one starts no look-up.
        if (fServices.pane.IsLatest(show))
            LookUp();
    });
    connect(&services.pane, &TextPane::Cleared, this, &MemoryController::LookUp);
    connect(&fReader, &MemoryFileReader::FileRead, this, &MemoryController::FileRead);
    connect(&fReader, &MemoryFileReader::FileFailed, this, &MemoryController::FileFailed);

    CommandRegistry& commands = services.commands;
    const Qt::Key digits[] = {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4, Qt::Key_5};
    // The key table has five entries, so kShown must not go above 5 unless the table grows with
    // it.
    for (int number = 1; number <= int(TranslationMemory::kShown); ++number) {
        commands.Add(
            {QCoreApplication::translate("MemoryController", "Подставить подсказку %1 памяти переводов").arg(number),
             {QKeySequence(Qt::CTRL | digits[number - 1])},
             [this, number] { Take(number); },
             true});
    }
    commands.Add(
        {QCoreApplication::translate("MemoryController", "Заполнить тем же переводом записи с тем же текстом эталона"),
         {kFillKey},
         [this] { Fill(); },
         true});
    commands.Add({QCoreApplication::translate("MemoryController", "Память переводов"),
                  {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M)},
                  [this] { OpenBox(); }});
    commands.Add({QCoreApplication::translate("MemoryController", "Поиск по памяти"),
                  {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F)},
                  [this] { OpenConcordance(); },
                  false,
                  {services.controls.edtFind}});
    // The files chosen in earlier sessions are read right away, with or without an open pair.
    ReadFiles();
}

MemoryController::~MemoryController()
{
    // The jobs use this object and the trees, so they are stopped before any member goes.
    LetPairGo();
    if (pnlSuggestions) {
        // The glossary's list is part of the suggestions pane, so the glossary lets go of it
        // before the pane is taken down.
        fGlossary.SetPart(nullptr);
        fServices.pane.SetLowerPart(nullptr);
    }
}

// Sets up the memory for a new pair: the units first, then the index in the background. The
// suggestions pane is shown or removed in any case, even when there is no match to work with.
void MemoryController::FollowPair()
{
    ShowPart();
    const ReferenceMatch* match = fServices.session.Match();
    // Units already there mean that this pair is set up, so a second signal about it does nothing.
    // LetPairGo clears them, which opens the way for the next pair.
    if (!match || fPairUnits)
        return;
    auto units = std::make_shared<const PairUnits>(*fServices.session.Root(), *match);
    fPairUnits = units;
    // The units are in use before their index exists; UsePairIndex sets the pair again with the
    // index added.
    fMemory.SetPair(units, nullptr);
    if (fConcordance)
        fConcordance->UsePair(units);
    // The flag is shared because the job keeps its own hold on it when LetPairGo resets the
    // member.
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    fPairCancel = cancel;
    fPairWork.Post([this, units, cancel, pair = ++fPairs] {
        std::optional<MemoryIndex> index = MemoryIndex::Build(units->Sources(), cancel.get());
        // A cancelled build gives no index, and nothing is sent back.
        if (!index)
            return;
        auto built = std::make_shared<const MemoryIndex>(std::move(*index));
        QMetaObject::invokeMethod(this, [this, pair, built] { UsePairIndex(pair, built); }, Qt::QueuedConnection);
    });
    // Looks up at once, not waiting for the index; the look-up is repeated when the index arrives.
    LookUp();
}

// Cuts every tie to the pair: on return no job reads the trees, and no pointer into them is left
// in this object's lists. It may be called with no pair open, as the destructor does.
void MemoryController::LetPairGo()
{
    // The index and the look-ups read the trees' texts in place.
    if (fPairCancel)
        *fPairCancel = true;
    // Both queues are emptied before either wait, so that only the jobs already running are waited
    // for; the flag raised above shortens the index build.
    fPairWork.DropPending();
    fLookWork.DropPending();
    fPairWork.WaitIdle();
    fLookWork.WaitIdle();
    // A job may have queued its result just before it ended. The raised numbers make that result
    // stale when it is delivered after this call.
    ++fPairs;
    ++fLooks;
    fPairCancel.reset();
    fMemory.SetPair(nullptr, nullptr);
    fPairUnits.reset();
    if (fConcordance)
        fConcordance->UsePair(nullptr);
    // These hold pointers to records or texts of the trees, and the path cache was filled from
    // them as well.
    fLooked = nullptr;
    fHits.clear();
    fSuggestions.clear();
    fPaths.Clear();
    if (pnlSuggestions)
        pnlSuggestions->Clear();
}

void MemoryController::UsePairIndex(uint64_t pair, std::shared_ptr<const MemoryIndex> index)
{
    // An index built for pair 3 and delivered after LetPairGo raised the count to 4 is dropped
    // here, as its texts may be gone.
    if (pair != fPairs)
        return;
    fMemory.SetPair(fPairUnits, std::move(index));
    LookUp();
}

// Makes the suggestions pane when a reference is loaded and removes it when there is none. If the
// pane already fits that state, it is left alone along with its contents.
void MemoryController::ShowPart()
{
    const bool wanted = fServices.session.Reference() != nullptr;
    if (wanted == (pnlSuggestions != nullptr))
        return;
    if (!wanted) {
        fGlossary.SetPart(nullptr);
        fServices.pane.SetLowerPart(nullptr);
        pnlSuggestions = nullptr;
        return;
    }
    pnlSuggestions = new SuggestionsPane(nullptr);
    pnlSuggestions->setToolTip(
        QCoreApplication::translate("MemoryController",
                                    "Ctrl+1…5, двойной щелчок или Enter: подставить перевод в запись"));
    connect(pnlSuggestions, &SuggestionsPane::Chosen, this,
            [this](int number) { fServices.guard.RunExclusive([this, number] { Take(number); }); });
    // The pane is put in place first, and then its terms part is given to the glossary, which
    // fills it at once.
    fServices.pane.SetLowerPart(pnlSuggestions);
    fGlossary.SetPart(pnlSuggestions->Terms());
}

// Asks for the files not yet read, failed or under way, so it can be called again after any change
// of the settings. A failed file is tried again only once its failure has been cleared, as OpenBox
// does.
void MemoryController::ReadFiles()
{
    for (const QString& path : fSettings.files) {
        if (fFiles.contains(path) || fFailures.contains(path) || fReading.contains(path))
            continue;
        fReading.insert(path);
        fReader.Read(path);
    }
    fProgress.Start();
}

void MemoryController::FileRead(const QString& path, const std::shared_ptr<const MemoryFile>& file)
{
    fReading.remove(path);
    // The file may have been removed from the settings while it was being read; its contents are
    // then not kept.
    if (!fSettings.files.contains(path))
        return;
    fFiles[path] = file;
    UseFiles();
}

void MemoryController::FileFailed(const QString& path, const QString& reason)
{
    fReading.remove(path);
    if (!fSettings.files.contains(path))
        return;
    // The reason is kept for FileNote, and it also stops ReadFiles from asking for the file again.
    fFailures[path] = reason;
    fServices.status.Say(UnreadableMemoryText(QFileInfo(path).fileName(), reason));
}

// Hands the same list of files to the memory and to the search window, then looks up again, as the
// suggestions may differ now.
void MemoryController::UseFiles()
{
    const std::vector<std::shared_ptr<const MemoryFile>> files = FilesInUse();
    fMemory.SetFiles(files);
    if (fConcordance)
        fConcordance->UseFiles(files);
    LookUp();
}

// The files read so far, in the order of the settings and not in the order their reading ended.
// Those still being read or failed are left out.
std::vector<std::shared_ptr<const MemoryFile>> MemoryController::FilesInUse() const
{
    std::vector<std::shared_ptr<const MemoryFile>> files;
    for (const QString& path : fSettings.files) {
        if (const auto file = fFiles.find(path); file != fFiles.end())
            files.push_back(file->second);
    }
    return files;
}

QString MemoryController::FileNote(const QString& path) const
{
    if (const auto file = fFiles.find(path); file != fFiles.end())
        return CountText(file->second->document.units.size(), QT_TRANSLATE_N_NOOP("Count", "%n единиц"), "единица",
                         "единицы");
    if (const auto failure = fFailures.find(path); failure != fFailures.end())
        return QCoreApplication::translate("MemoryController", "не прочитан: ") + failure->second;
    return fReading.contains(path) ? QCoreApplication::translate("MemoryController", "читается") : QString();
}

// Both parts of the box work on copies, so cancelling leaves settings and files as they were. The
// glossary's part is owned by the box and has to be read before the box goes out of scope.
void MemoryController::OpenBox()
{
    MemoryBox box(fSettings, [this](const QString& path) { return FileNote(path); }, &fServices.window);
    GlossaryBoxPart* glossary = fGlossary.MakeBoxPart(&box);
    box.AddPart(glossary);
    if (box.exec() != QDialog::Accepted)
        return;
    fGlossary.Use(glossary->Settings());
    fSettings = box.Settings();
    WriteMemorySettings(fSettings);
    // Files no longer listed are let go; the others stay in memory and are not read again.
    std::erase_if(fFiles, [this](const auto& file) { return !fSettings.files.contains(file.first); });
    // A file that could not be read is tried again: it may have been mended meanwhile.
    fFailures.clear();
    ReadFiles();
    // Called without waiting for the new files, as removed ones must stop giving suggestions and
    // the threshold may have changed. Each new file calls it again when it has been read.
    UseFiles();
}

void MemoryController::OpenConcordance()
{
    // Made on first use with the current pair and files, then kept; from there on UsePair and
    // UseFiles keep it up to date.
    if (!fConcordance)
        fConcordance = new ConcordanceWindow(fServices, fPairUnits, FilesInUse());
    fConcordance->Open();
}

// Starts a search for the record shown. A search already running is not stopped, but its number is
// now old and its result will be dropped.
void MemoryController::LookUp()
{
    fLookWork.DropPending();
    ++fLooks;
    // Cleared at once, so that a text change before the new hits arrive does not resolve the old
    // ones.
    fHits.clear();
    if (!pnlSuggestions)
        return;
    const TItem* shown = Editable();
    const std::optional<std::u16string_view> source = shown ? SourceOf(*shown) : std::nullopt;
    // The same record looked up again (the memory changed) keeps its list until the new one comes.
    if (!source || shown != fLooked) {
        fSuggestions.clear();
        pnlSuggestions->Clear();
    }
    // A record without a source counts as not looked up, and Take then finds no suggestion for it.
    fLooked = source ? shown : nullptr;
    if (!source)
        return;
    // The texts a look-up reads stay while it runs: a tree goes only after LetPairGo waited for it.
    fLookWork.Post([this, memory = fMemory, source = *source, threshold = fSettings.threshold, look = fLooks] {
        // The job searches its own copy of the memory and threshold, taken when it was posted, so
        // new files or settings on the window's thread do not change them under it.
        std::vector<TranslationMemory::Hit> hits = memory.Look(source, threshold);
        QMetaObject::invokeMethod(
            this,
            [this, look, hits = std::move(hits)]() mutable {
                // Compared on the window's thread, where the number is also raised, so no lock is
                // needed. If the user moved on during look-up 7, the number is 8 and these hits
                // are dropped.
                if (look != fLooks)
                    return;
                fHits = std::move(hits);
                Resolve();
            },
            Qt::QueuedConnection);
    });
}

// Turns the stored hits into suggestions without searching again. It runs when a look-up ends and
// when another record's text changes, so the list follows the current translations.
void MemoryController::Resolve()
{
    if (!pnlSuggestions || !fLooked)
        return;
    const std::optional<std::u16string_view> source = SourceOf(*fLooked);
    fSuggestions = fMemory.Resolve(fHits, fLooked);
    std::vector<SuggestionsPane::Row> rows;
    // The rows keep the order of fSuggestions, so the number on a row leads Take to the same
    // suggestion.
    for (const Suggestion& suggestion : fSuggestions) {
        rows.push_back({suggestion.score, ToQString(suggestion.translation), OriginOf(suggestion),
                        ToQString(suggestion.source), DifferingWords(source.value_or(u""), suggestion.source)});
    }
    pnlSuggestions->Show(rows);
}

// Replaces the whole text of the record with a suggestion, numbered from 1, unlike a glossary
// term, which replaces just the selection.
void MemoryController::Take(int number)
{
    const TItem* record = Editable();
    if (!record) {
        fServices.status.Say(
            QCoreApplication::translate("MemoryController",
                                        "Подсказка не подставлена: текст этой записи не редактируется"));
        return;
    }
    // The list may belong to another record or be shorter than the number: with two suggestions,
    // Ctrl+3 ends here with a message.
    if (record != fLooked || size_t(number) > fSuggestions.size()) {
        fServices.status.Say(QCoreApplication::translate("MemoryController", "Подсказки %1 нет").arg(number));
        return;
    }
    const std::optional<ChildRows> rows = fServices.navigator.SelectedRows();
    if (!rows)
        return;
    // A copy, as the change re-resolves the suggestions; a memory file's LF breaks become the
    // CR LF of the record's source.
    const std::u16string translation =
        ToRecordBreaks(fSuggestions[size_t(number) - 1].translation, SourceOf(*record).value_or(u""));
    fServices.session.SetText(*rows, translation, EditKind::Replace);
    fServices.pane.ShowSelected();
    // The caret goes to the end of the new text, once the pane has been refreshed to hold it.
    fServices.pane.PutCaret(translation.size());
}

// After the edited record got a translation, tells how many other records with the same source
// have none and names the key that fills them. Nothing is changed here; Fill looks the records up
// again when asked.
void MemoryController::OfferFill(const EditSession::TextChange& change)
{
    if (change.item != Editable())
        return;
    const std::optional<std::u16string_view> source = SourceOf(*change.item);
    const std::u16string_view text = change.item->FText.View();
    if (!source || !IsTranslation(text, *source))
        return;
    const TranslationMemory::Identical identical = fMemory.IdenticalSources(*source, text, change.item);
    // With nothing to fill it stays silent, since it runs on each text change; Fill, being asked
    // for, says so.
    if (!identical.untranslated.empty()) {
        fServices.status.Say(FillOfferText(identical.untranslated.size(), identical.translatedOtherwise,
                                           kFillKey.toString(QKeySequence::NativeText)),
                             StatusFields::AboutRecord);
    }
}

// Copies the edited record's translation to the untranslated records with the same source. Those
// translated otherwise are left as they are and only counted in the message.
void MemoryController::Fill()
{
    const TItem* record = Editable();
    const std::optional<std::u16string_view> source = record ? SourceOf(*record) : std::nullopt;
    if (!source || !IsTranslation(record->FText.View(), *source)) {
        fServices.status.Say(
            QCoreApplication::translate("MemoryController", "Заполнять нечем: у выбранной записи нет перевода"));
        return;
    }
    // An own copy, so that the replacements do not rest on a view into a tree they are about to
    // change.
    const std::u16string translation(record->FText.View());
    const TranslationMemory::Identical identical = fMemory.IdenticalSources(*source, translation, record);
    if (identical.untranslated.empty()) {
        fServices.status.Say(QCoreApplication::translate("MemoryController",
                                                         "Других записей с тем же текстом эталона без перевода нет"),
                             StatusFields::AboutRecord);
        return;
    }
    std::vector<RecordReplacement> replacements;
    // The match cannot be null here: without one SourceOf would have given no source, and the
    // method would have returned above.
    for (const TItem* untranslated : identical.untranslated)
        replacements.push_back({fServices.session.Match()->RowsOf(*untranslated), translation, 1});
    // All records go to the session in a single call, not one by one.
    fServices.session.Replace(replacements);
    fServices.status.Say(FilledText(replacements.size(), identical.translatedOtherwise), StatusFields::AboutRecord);
}

// The text of the matching reference record, or nothing when there is no match or the text is
// empty. It is a view into the reference and holds only until LetPairGo.
std::optional<std::u16string_view> MemoryController::SourceOf(const TItem& record) const
{
    const ReferenceMatch* match = fServices.session.Match();
    const TItem* reference = match ? match->ReferenceOf(record) : nullptr;
    if (!reference || reference->FText.View().empty())
        return std::nullopt;
    return reference->FText.View();
}

// Says where a suggestion comes from: the name of its memory file, or the display path of its
// record when it comes from the open pair. The path cache serves one tree and is cleared in
// LetPairGo.
QString MemoryController::OriginOf(const Suggestion& suggestion)
{
    if (!suggestion.record)
        return QString::fromStdString(suggestion.file);
    const ChildRows rows = fServices.session.Match()->RowsOf(*suggestion.record);
    return ToQString(fPaths.DisplayPathOf(*fServices.session.Root(), rows));
}

// Null when the pane does not accept typing, even if a record is on show, so such a record gets
// neither suggestions nor a fill.
const TItem* MemoryController::Editable() const
{
    return fServices.pane.TakesTyping() ? fServices.pane.Shown() : nullptr;
}
