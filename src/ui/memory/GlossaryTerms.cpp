/*
 * Joins the glossary loader, the session and the text pane. Settings and guessed languages make up
 * a request; its result becomes the check from which ListTerms fills the list for the record
 * shown, and Take puts a translation from that list into the text. The listed entries are indexes
 * into the current check, and the listed record is a pointer into the tree, so both are renewed
 * when a check arrives and dropped before the tree or the reference changes.
 */
#include "ui/memory/GlossaryTerms.h"

#include "model/glossary/GlossaryCheck.h"
#include "model/paths/ReferenceMatch.h"
#include "model/session/EditSession.h"
#include "model/tree/TItem.h"
#include "ui/memory/GlossaryBoxPart.h"
#include "ui/memory/GlossaryLanguages.h"
#include "ui/memory/TermsPart.h"
#include "ui/views/UiText.h"
#include "ui/window/CountText.h"
#include "ui/window/WindowServices.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

// The number of Alt+digit commands; the key table in the constructor needs an entry for each.
// Terms beyond it are still listed and can be chosen there.
constexpr int kKeyedTerms = 9;

// A language set by hand wins over the guess; with neither, the result is empty and words are
// matched without a dictionary.
std::string Chosen(const QString& language, const std::optional<std::string>& guessed)
{
    return language.isEmpty() ? guessed.value_or(std::string()) : language.toStdString();
}

// A glossary's translation as it goes into a text: each of its breaks (a CSV field may hold one,
// as CR LF, CR or LF) the game's CR LF, as a break typed is.
std::u16string WithGameBreaks(std::u16string_view translation)
{
    std::u16string text;
    text.reserve(translation.size());
    for (size_t at = 0; at < translation.size(); ++at) {
        const char16_t unit = translation[at];
        if (unit != u'\r' && unit != u'\n') {
            text += unit;
            continue;
        }
        text += u"\r\n";
        // CR LF is one break, so its LF is skipped: "a", CR, LF, "b" gives a single CR LF between
        // the letters, while two LFs in a row give two.
        if (unit == u'\r' && at + 1 < translation.size() && translation[at + 1] == u'\n')
            ++at;
    }
    return text;
}

} // namespace

GlossaryTerms::GlossaryTerms(WindowServices& services)
    : fServices(services)
    , fSettings(ReadGlossarySettings())
{
    EditSession& session = services.session;
    // The signals sent before a change drop the pointers into the trees while those still stand;
    // the ones sent after it guess the languages anew.
    connect(&session, &EditSession::AboutToReplaceTree, this, &GlossaryTerms::ForgetListed);
    connect(&session, &EditSession::ReferenceAboutToChange, this, &GlossaryTerms::ForgetListed);
    connect(&session, &EditSession::TreeReplaced, this, &GlossaryTerms::FollowPair);
    connect(&session, &EditSession::ReferenceChanged, this, &GlossaryTerms::FollowPair);
    // A showing that a later one has already replaced is passed over, so terms are listed for the
    // latest record only.
    connect(&services.pane, &TextPane::RecordShown, this, [this](const TItem&, uint64_t show) {
        if (fServices.pane.IsLatest(show))
            ListTerms();
    });
    connect(&services.pane, &TextPane::Cleared, this, &GlossaryTerms::ListTerms);
    connect(&fLoader, &GlossaryLoader::Loaded, this, &GlossaryTerms::Loaded);

    const Qt::Key digits[] = {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4, Qt::Key_5,
                              Qt::Key_6, Qt::Key_7, Qt::Key_8, Qt::Key_9};
    // A key names a term only and takes its first translation, index 0; the list can name another
    // one.
    for (int number = 1; number <= kKeyedTerms; ++number) {
        services.commands.Add(
            {QCoreApplication::translate("GlossaryTerms", "Подставить перевод термина %1 глоссария").arg(number),
             {QKeySequence(Qt::ALT | digits[number - 1])},
             [this, number] { Take(number, 0); },
             true});
    }
    FollowPair();
}

GlossaryTerms::~GlossaryTerms() = default;

// Takes the list to fill, or nullptr when it goes, after which ListTerms and ForgetListed do
// without it.
void GlossaryTerms::SetPart(TermsPart* part)
{
    pnlTerms = part;
    if (!pnlTerms)
        return;
    pnlTerms->setToolTip(
        QCoreApplication::translate("GlossaryTerms",
                                    "Alt+1…9, двойной щелчок или Enter: подставить перевод термина в запись"));
    connect(pnlTerms, &TermsPart::Chosen, this, [this](int number, int translation) {
        fServices.guard.RunExclusive([this, number, translation] { Take(number, translation); });
    });
    // A record may already be on show when the part arrives, so it is filled at once.
    ListTerms();
}

// The part belongs to the box given as its parent. Its note function calls back into this object,
// which therefore has to outlive the part.
GlossaryBoxPart* GlossaryTerms::MakeBoxPart(QWidget* box) const
{
    return new GlossaryBoxPart(fSettings, [this](const QString& path) { return FileNote(path); }, box);
}

void GlossaryTerms::Use(const GlossarySettings& settings)
{
    fSettings = settings;
    WriteGlossarySettings(fSettings);
    // Other files or languages are read anew; the same are read again only when one could not
    // be read, as it may have been mended meanwhile (each read checks the whole file again).
    // One that still cannot be is named again.
    const bool failed = !fLoaded.failures.empty();
    fLoaded.failures.clear();
    Load(failed);
}

// A guess replaces the former one only when the texts gave a language, so closing a pair does not
// by itself bring a new load.
void GlossaryTerms::FollowPair()
{
    EditSession& session = fServices.session;
    if (const TItem* reference = session.Reference()) {
        if (std::optional<std::string> guessed = GuessSourceLanguage(*reference))
            fGuessedSource = std::move(guessed);
    }
    if (const ReferenceMatch* match = session.Match()) {
        if (std::optional<std::string> guessed = GuessTargetLanguage(*match))
            fGuessedTarget = std::move(guessed);
    }
    Load(false);
}

void GlossaryTerms::Load(bool again)
{
    GlossaryLoader::Request request{fSettings.files, Chosen(fSettings.sourceLanguage, fGuessedSource),
                                    Chosen(fSettings.targetLanguage, fGuessedTarget)};
    // The comparison is with what was asked last, finished or not, so a request still being read
    // is not posted twice. Before the first load there is nothing to equal, and it goes through.
    if (!again && request == fRequested)
        return;
    fRequested = request;
    fLoading = true;
    fLoader.Load(std::move(request));
}

void GlossaryTerms::Loaded(const GlossaryLoader::Result& result)
{
    fLoading = false;
    for (const auto& [path, reason] : result.failures) {
        // A failure is told only when it is new or its reason has changed: a reload for another
        // language does not repeat the message about the same broken file.
        const auto known = fLoaded.failures.find(path);
        if (known == fLoaded.failures.end() || known->second != reason)
            fServices.status.Say(QCoreApplication::translate("GlossaryTerms", "Не удалось прочитать глоссарий %1: %2")
                                     .arg(QFileInfo(path).fileName(), reason));
    }
    // The listed indexes belong to the former check, so the list is made anew right after the
    // result is replaced.
    fLoaded = result;
    ListTerms();
    fServices.session.SetGlossary(fLoaded.check);
}

QString GlossaryTerms::FileNote(const QString& path) const
{
    if (const auto entries = fLoaded.entries.find(path); entries != fLoaded.entries.end())
        return CountText(entries->second, QT_TRANSLATE_N_NOOP("Count", "%n терминов"), "термин", "термина");
    if (const auto failure = fLoaded.failures.find(path); failure != fLoaded.failures.end())
        return QCoreApplication::translate("GlossaryTerms", "не прочитан: ") + failure->second;
    // A file with neither entries nor a failure is either still being read or not part of any load
    // yet, and the latter gets no note.
    return fLoading ? QCoreApplication::translate("GlossaryTerms", "читается") : QString();
}

void GlossaryTerms::ForgetListed()
{
    fListed.clear();
    fListedFor = nullptr;
    if (pnlTerms)
        pnlTerms->Clear();
}

// Lists the terms of the record shown from scratch. The former list goes first, so each early
// return leaves an empty one that Take refuses.
void GlossaryTerms::ListTerms()
{
    ForgetListed();
    if (!pnlTerms)
        return;
    // The part is hidden while there is no check, but stays in view, empty, for a record without a
    // source.
    pnlTerms->setVisible(fLoaded.check != nullptr);
    const TItem* shown = Editable();
    const std::optional<std::u16string_view> source = shown ? SourceOf(*shown) : std::nullopt;
    if (!fLoaded.check || !source)
        return;
    fListedFor = shown;
    for (const TermHit& hit : fLoaded.check->Finder().Find(*source)) {
        // An entry found several times is listed once, at its first place: hits 5, 2, 5 give the
        // list 5, 2, and Alt+2 takes entry 2.
        if (std::ranges::find(fListed, hit.entry) == fListed.end())
            fListed.push_back(hit.entry);
    }
    std::vector<TermsPart::Term> terms;
    for (const uint32_t entry : fListed) {
        const GlossaryEntry& term = fLoaded.check->Terms().entries[entry];
        QStringList translations;
        for (const std::u16string& translation : term.translations)
            translations << ToQString(translation);
        terms.push_back({ToQString(term.term), translations, ToQString(term.note)});
    }
    pnlTerms->Show(terms);
}

// Puts a translation of a listed term in place of the selection, or at the caret when nothing is
// selected. The term number counts from 1, the translation from 0.
void GlossaryTerms::Take(int number, int translation)
{
    const TItem* record = Editable();
    if (!record) {
        fServices.status.Say(
            QCoreApplication::translate("GlossaryTerms",
                                        "Перевод термина не подставлен: текст этой записи не редактируется"));
        return;
    }
    // The list must be the one made for this very record, or the number would pick a term of
    // another source.
    if (record != fListedFor || size_t(number) > fListed.size()) {
        fServices.status.Say(QCoreApplication::translate("GlossaryTerms", "Термина %1 нет").arg(number));
        return;
    }
    const GlossaryEntry& term = fLoaded.check->Terms().entries[fListed[size_t(number) - 1]];
    const std::optional<ChildRows> rows = fServices.navigator.SelectedRows();
    const auto selection = fServices.pane.Selection();
    // This also covers a term without translations, for which even index 0 is out of range.
    if (!rows || !selection || size_t(translation) >= term.translations.size())
        return;
    const std::u16string inserted = WithGameBreaks(term.translations[size_t(translation)]);
    std::u16string text(record->FText.View());
    // In "Old sword" with 4 to 9 selected, "меч" gives "Old меч", and the caret is put at 4 + 3 =
    // 7.
    text.replace(selection->first, selection->second - selection->first, inserted);
    fServices.session.SetText(*rows, text, EditKind::Paste);
    // The pane is refreshed before the caret is put, as the position counts in the new text.
    fServices.pane.ShowSelected();
    fServices.pane.PutCaret(selection->first + inserted.size());
}

// Gives the text of the matching reference record, or nothing when there is no match or that text
// is empty. The view points into the reference, so it must not be kept past a change of it.
std::optional<std::u16string_view> GlossaryTerms::SourceOf(const TItem& record) const
{
    const ReferenceMatch* match = fServices.session.Match();
    const TItem* reference = match ? match->ReferenceOf(record) : nullptr;
    if (!reference || reference->FText.View().empty())
        return std::nullopt;
    return reference->FText.View();
}

// The record shown, but only while the pane accepts typing; otherwise null, which callers treat as
// having nothing to work on.
const TItem* GlossaryTerms::Editable() const
{
    return fServices.pane.TakesTyping() ? fServices.pane.Shown() : nullptr;
}
