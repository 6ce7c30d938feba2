// The translation memory in the window. While a reference is loaded, a part below the edited text
// lists up to five suggestions for the selected record's source, drawn from the open pair (the
// other records' translations) and the memory files in use; Ctrl+1..5 (or a double click, or Enter
// on a row) puts one into the record's text. Once a record gets a translation, the status line
// offers to fill the records of the same source still untranslated (Ctrl+Shift+I). The box
// "Память переводов" (Ctrl+Shift+M) chooses the files and the least score, kept between sessions.
// Ctrl+Shift+F opens "Поиск по памяти", which searches the same pair and files for a word.
//
// The slow halves run on threads of their own and never hold up typing: the pair's index is built
// and the files are read and indexed in the background, each look-up runs there too and a look-up
// for a record no longer shown is dropped. Before a tree goes, whatever reads it is stopped and
// waited for.
//
// The glossary's terms share the part and the box: GlossaryTerms has them.
#pragma once

#include "model/memory/TranslationMemory.h"
#include "model/paths/RecordPathCache.h"
#include "model/session/EditSession.h"
#include "ui/memory/BackgroundProgress.h"
#include "ui/memory/GlossaryTerms.h"
#include "ui/memory/MemoryFileReader.h"
#include "ui/memory/StoredMemorySettings.h"
#include "ui/memory/WorkerThread.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

class ConcordanceWindow;
class SuggestionsPane;
struct WindowServices;

class MemoryController : public QObject {
    Q_OBJECT

public:
    explicit MemoryController(WindowServices& services);
    ~MemoryController() override;

private:
    // The open pair: its units as soon as both trees are there, its index from the background.
    void FollowPair();
    void LetPairGo();
    void UsePairIndex(uint64_t pair, std::shared_ptr<const MemoryIndex> index);
    // The part is there while a reference is loaded.
    void ShowPart();

    // The memory files: every one listed that is neither in use nor being read is read.
    void ReadFiles();
    void FileRead(const QString& path, const std::shared_ptr<const MemoryFile>& file);
    void FileFailed(const QString& path, const QString& reason);
    void UseFiles();
    std::vector<std::shared_ptr<const MemoryFile>> FilesInUse() const;
    // What the box says after a file's path.
    QString FileNote(const QString& path) const;
    void OpenBox();
    void OpenConcordance();

    // The suggestions for the record shown: looked up in the background, resolved here.
    void LookUp();
    void Resolve();
    void Take(int number);

    // Filling the records of the same source.
    void OfferFill(const EditSession::TextChange& change);
    void Fill();

    // The reference's text of the record, when it has one that is not empty.
    std::optional<std::u16string_view> SourceOf(const TItem& record) const;
    QString OriginOf(const Suggestion& suggestion);
    // The record shown, when its own text is shown and takes typing.
    const TItem* Editable() const;

    WindowServices& fServices;
    MemorySettings fSettings;
    TranslationMemory fMemory;
    std::shared_ptr<const PairUnits> fPairUnits;
    std::shared_ptr<std::atomic<bool>> fPairCancel;
    // Counts the pairs, so that an index built for one gone is dropped.
    uint64_t fPairs = 0;
    std::map<QString, std::shared_ptr<const MemoryFile>> fFiles;
    // Why each file that could not be read was not; the files being read.
    std::map<QString, QString> fFailures;
    QSet<QString> fReading;
    MemoryFileReader fReader;
    BackgroundProgress fProgress;
    SuggestionsPane* pnlSuggestions = nullptr;
    // The glossary's terms, listed in the part too.
    GlossaryTerms fGlossary;
    QPointer<ConcordanceWindow> fConcordance;
    // Counts the look-ups, so that one overtaken by a later one is dropped.
    uint64_t fLooks = 0;
    const TItem* fLooked = nullptr;
    std::vector<TranslationMemory::Hit> fHits;
    std::vector<Suggestion> fSuggestions;
    RecordPathCache fPaths;
    // Last: they stop before whatever their jobs report to.
    WorkerThread fPairWork;
    WorkerThread fLookWork;
};
