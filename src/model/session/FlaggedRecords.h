// The records of the open file that fail a check, in view order, for the tree's marks and for
// stepping from one to the next. They follow the session: a load of the file or of the reference,
// or another glossary in use, checks the whole tree again, a change of a text checks its record
// again, so a fixed text loses its mark at once. The whole check may run in slices between the
// events of the user interface (CheckInSlices): the marks then come as it goes on.
//
// Memory: per flagged record its rows (4 bytes a level) and 16 bytes; nothing per record that
// passes. Records deeper than the limit given are not kept: no view shows them.
#pragma once

#include "model/checks/TreeChecks.h"
#include "model/session/CheckRun.h"
#include "model/tree/ChildRows.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

class CharacterSet;
class EditSession;
class SpellingCheck;

class FlaggedRecords : public QObject {
    Q_OBJECT

public:
    FlaggedRecords(const EditSession& session, size_t maxDepth, QObject* parent = nullptr);
    ~FlaggedRecords() override;

    const CheckSettings& Settings() const { return fSettings; }
    // The characters the game's fonts hold, null for none (the check is skipped); used from the
    // next whole check, so that settings changed together cost one.
    void SetFontCharacters(std::shared_ptr<const CharacterSet> characters) { fFontCharacters = std::move(characters); }
    // Where the user's personal word list is, read at each whole check while spelling is on.
    void SetPersonalWordsFile(const QString& path) { fPersonalWordsFile = path; }
    // Takes every whole check from now on in slices of about that long, each when the events
    // waiting are handled; else a whole check is done before the call that started it returns.
    void CheckInSlices(std::chrono::milliseconds slice);
    // Whether a whole check is under way: the records found so far are known, the others not yet.
    bool Running() const { return fRun != nullptr; }
    // Checks the whole tree again with these settings. With unchangedByScripts, unchanged is on
    // only while the reference is in another script than the file (see UnchangedByDefault): the
    // user never chose it.
    void SetSettings(const CheckSettings& settings, bool unchangedByScripts = false);

    size_t Count() const { return fFlagged.size(); }
    // The bytes the marks take.
    size_t MarkBytes() const { return fRows.capacity() * sizeof(uint32_t) + fFlagged.capacity() * sizeof(Flagged); }
    // The checks the record at rows fails; empty for one that passes them all.
    CheckSet FailedAt(std::span<const uint32_t> rows) const;
    // What the checks find in record, a record of the session's tree.
    std::vector<Finding> Describe(const TItem& record) const;

    struct Step {
        ChildRows rows;
        // Its place among the flagged records, counted from 0.
        size_t index;
        bool wrapped;
    };
    // The first flagged record after (or the last before) from in view order, wrapping round at
    // either end; from the start (the end) without from. Nothing when none is flagged.
    std::optional<Step> Next(const ChildRows* from, bool forward) const;

signals:
    // A whole check started: the marks are gone, and come again as it goes on.
    void RunStarted();
    // Every record was checked again: any mark may have changed.
    void AllChecked();
    // The record at rows was checked again after its text changed.
    void RecordChecked(const ChildRows& rows);

private:
    struct Flagged {
        size_t start;
        uint32_t size;
        CheckSet failed;
    };

    void CheckAll();
    // Takes the next slice of the whole check under way.
    void CheckSlice();
    void Forget();
    // The context the records are checked with, nullptr while there is none yet.
    FileCheckContext* Context() const { return fRun ? fRun->Context() : fContext.get(); }
    // The spelling check of the translations' language, loaded when it is first needed.
    const SpellingCheck* Spelling();
    void Recheck(const ChildRows& rows, const TItem& record);
    std::span<const uint32_t> RowsOf(const Flagged& flagged) const;
    // The first flagged record at or after rows in view order.
    std::vector<Flagged>::const_iterator LowerBound(std::span<const uint32_t> rows) const;

    const EditSession& fSession;
    size_t fMaxDepth;
    CheckSettings fSettings;
    bool fUnchangedByScripts = false;
    std::unique_ptr<FileCheckContext> fContext;
    // The whole check under way, null when none is.
    std::unique_ptr<CheckRun> fRun;
    std::optional<std::chrono::milliseconds> fSlice;
    QTimer fSlices;
    std::shared_ptr<const CharacterSet> fFontCharacters;
    // The characters the context was given, kept while it points at them.
    std::shared_ptr<const CharacterSet> fCheckedFontCharacters;
    QString fPersonalWordsFile;
    // The language the spelling check is for; nothing for none yet.
    std::optional<std::string> fSpellingLanguage;
    std::unique_ptr<SpellingCheck> fSpelling;
    // The personal list as the spelling check has it.
    std::vector<std::u16string> fPersonalWords;
    // The rows of the flagged records; those of a record that passes again stay until the next
    // whole check.
    std::vector<uint32_t> fRows;
    std::vector<Flagged> fFlagged;
};
