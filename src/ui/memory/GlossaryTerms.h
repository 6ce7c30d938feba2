// The glossary in the window. While a reference is loaded, the terms found in the selected
// record's source are listed above the memory's suggestions, and Alt+1..9 (or a double click, or
// Enter on a row) puts a term's translation at the caret of the edited text. The box "Память
// переводов" chooses the glossary files and the languages, kept between sessions; the files are
// read and the languages' word forms loaded in the background, and the check they make is handed
// to the session, where the checks of the file find it.
#pragma once

#include "ui/memory/GlossaryLoader.h"
#include "ui/memory/StoredGlossarySettings.h"

#include <QObject>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class GlossaryBoxPart;
class TItem;
class TermsPart;
struct WindowServices;

class GlossaryTerms : public QObject {
    Q_OBJECT

public:
    explicit GlossaryTerms(WindowServices& services);
    ~GlossaryTerms() override;

    // The part the terms are listed in while the suggestions show; nullptr once it goes.
    void SetPart(TermsPart* part);
    // The glossary's part of the box, showing the settings in use.
    GlossaryBoxPart* MakeBoxPart(QWidget* box) const;
    // The settings a box was accepted with: kept, and the files read for them.
    void Use(const GlossarySettings& settings);

private:
    // The languages the pair is in may have changed.
    void FollowPair();
    // Reads the files for the settings and languages in use, unless that was asked last and not
    // again.
    void Load(bool again);
    void Loaded(const GlossaryLoader::Result& result);
    QString FileNote(const QString& path) const;

    // The terms of the record shown; before a tree goes, none.
    void ListTerms();
    void ForgetListed();
    void Take(int number, int translation);

    std::optional<std::u16string_view> SourceOf(const TItem& record) const;
    const TItem* Editable() const;

    WindowServices& fServices;
    GlossarySettings fSettings;
    // What the texts told last; kept while there are none to tell.
    std::optional<std::string> fGuessedSource;
    std::optional<std::string> fGuessedTarget;
    std::optional<GlossaryLoader::Request> fRequested;
    bool fLoading = false;
    GlossaryLoader::Result fLoaded;
    // The entries listed, for the record listed.
    std::vector<uint32_t> fListed;
    const TItem* fListedFor = nullptr;
    TermsPart* pnlTerms = nullptr;
    // Last: it stops before whatever its jobs report to.
    GlossaryLoader fLoader;
};
