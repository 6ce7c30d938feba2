// lexorium-cli recover: applies a journal of unsaved changes that the editor kept (set aside with
// "Нет", or left by a crash) to its file, written to another file; and lists the journals kept
// for a file.
#include "cli/commands/Commands.h"

#include "cli/CliError.h"
#include "cli/DatInput.h"
#include "cli/formats/EscapedLine.h"
#include "cli/SameFile.h"
#include "cli/StandardOutput.h"
#include "cli/TextOutput.h"
#include "model/format/Errors.h"
#include "model/session/FileIdentity.h"
#include "model/session/JournalFormat.h"
#include "model/session/JournalPlace.h"
#include "model/session/JournalReplay.h"
#include "model/tree/TItem.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>

#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {

// Only 1 takes the singular: "0 records", "1 record", "2 records".
std::string Records(size_t count)
{
    return std::to_string(count) + (count == 1 ? " record" : " records");
}

// The journal at path, refused with the reason when it holds nothing that can be applied.
JournalContents ReadWholeJournal(const std::string& path)
{
    JournalContents contents = ReadJournal(path);
    // Checked before the header, so that an oversized journal is refused for its size and not as
    // damaged. The shift by 30 turns bytes into whole GiB, rounding down.
    if (contents.tooLarge)
        throw CliError(ExitCode::BadInput, path + ": not read: larger than any journal Lexorium writes ("
                                               + std::to_string(kMaxJournalBytes >> 30) + " GiB)");
    // Past this check the journal has its file identity, which RequireJournalOf reads without
    // testing for it again.
    if (!contents.file)
        throw CliError(ExitCode::BadInput, path + ": damaged, or no journal of Lexorium: its header cannot be read");
    return contents;
}

// Meant for two stamps already known to differ. Size and time are compared first, so "its bytes"
// is what remains when both are equal: a file edited in place to the same length and given its old
// time back.
std::string WhatChanged(const FileStamp& then, const FileStamp& now)
{
    if (then.size != now.size)
        return "its size";
    if (then.modifiedNs != now.modifiedNs)
        return "its modification time";
    return "its bytes";
}

// A journal's entries name records by path and hold whole texts: on any other file, or on this
// one changed, they would land on other texts.
void RequireJournalOf(const FileIdentity& file, const JournalContents& journal, const std::string& journalPath,
                      const std::string& path)
{
    // The path is compared before the stamp, since a journal of another file would nearly always
    // differ in its stamp too and be reported as a changed FILE.
    if (journal.file->path != file.path)
        throw CliError(ExitCode::JournalMismatch,
                       journalPath + " is the journal of " + journal.file->path + ", not of " + path + "; nothing written");
    if (journal.file->stamp != file.stamp)
        throw CliError(ExitCode::JournalMismatch, path + " changed since " + journalPath + " was written ("
                                                      + WhatChanged(journal.file->stamp, file.stamp)
                                                      + "); its changes would land on other texts; nothing written");
}

// Nothing is written until the journal has been read, FILE loaded and the two matched; a failure
// in any of these steps leaves OUT as it was.
int Apply(const CommandLine& line)
{
    const std::string& path = line.positional[0];
    // JOURNAL can be absent at this point because the --list form takes FILE alone, so this form
    // has to ask for it itself.
    if (line.positional.size() < 2)
        throw CliError(ExitCode::Usage, "missing JOURNAL");
    const std::string& journalPath = line.positional[1];
    const std::string out = line.Option("-o");
    if (out.empty())
        throw CliError(ExitCode::Usage, "missing -o OUT");
    RefuseStandardOutput(out, "-o");
    if (SameFile(path, out))
        throw CliError(ExitCode::Usage, "OUT must be another file than FILE, which recover never changes");

    // Read before FILE, so a journal that cannot be used is refused without loading the tree.
    const JournalContents journal = ReadWholeJournal(journalPath);
    const DatReadResult read = ReadDatInput(path);
    RequireUndamaged(read, path, line.Has("--force"));
    // The stamp is the one from the read that built the tree, so the journal is matched against
    // what was loaded and not against a later look at the file.
    RequireJournalOf(IdentifyLoadedFile(path, read.stamp), journal, journalPath, path);

    const JournalReplay replay = PlanJournalReplay(*read.root, journal);
    // rows leads from the root down, one child index per level: {2, 0} is the first child of the
    // root's third child. The loop sets texts and never adds, removes or moves a record, so the
    // rows planned for later changes stay right.
    for (const auto& [rows, text] : replay.changes) {
        TItem* record = read.root.get();
        for (const uint32_t row : rows)
            record = record->Children()[row];
        record->FText = text;
    }
    // The notes follow the save, so they are printed only once OUT has been written.
    SaveDatFile(*read.root, out, u"Writing");
    if (replay.missing > 0)
        std::fprintf(stderr, "note: %s of %s not in %s, left out\n", Records(replay.missing).c_str(),
                     journalPath.c_str(), path.c_str());
    // A damaged tail doesn't fail the run: the changes read before it are already in OUT, and the
    // exit code stays 0.
    if (journal.skippedBytes > 0)
        std::fprintf(stderr, "note: the last %lld bytes of %s are damaged; the changes before them are applied\n",
                     static_cast<long long>(journal.skippedBytes), journalPath.c_str());
    // Counts the texts set by the loop above; records the journal names but FILE lacks are in the
    // first note instead.
    std::fprintf(stderr, "%s recovered\n", Records(replay.changes.size()).c_str());
    return 0;
}

// Its time, records and whether it applies to the file as it is now, tab-separated.
std::string JournalState(const std::string& journalPath, const FileIdentity& file)
{
    // Every outcome is returned as text with the same three columns, "-" where a value isn't
    // known, so one bad journal neither ends the list nor shifts its columns.
    JournalContents contents;
    try {
        // Calls ReadJournal itself and not ReadWholeJournal, which would throw a CliError for a
        // journal that is too large or damaged and so end the whole list.
        contents = ReadJournal(journalPath);
    } catch (const FileError& error) {
        return std::string("-\t-\tunreadable: ") + error.what();
    }
    if (contents.tooLarge)
        return "-\t-\ttoo large";
    if (!contents.file)
        return "-\t-\tdamaged";
    // 0 means that no time is known and prints "-" rather than a date in 1970. Other values are
    // milliseconds since the epoch, shown in local time.
    const int64_t last = contents.LastChange();
    const std::string time = last == 0 ? std::string("-")
                                       : QDateTime::fromMSecsSinceEpoch(last)
                                             .toString(u"yyyy-MM-dd HH:mm:ss"_s)
                                             .toStdString();
    // Compares the whole identity, path and stamp, which are the two things RequireJournalOf
    // checks before a journal is applied.
    const char* state = *contents.file == file ? "applies" : "file changed";
    return time + '\t' + Records(contents.DistinctRecords()) + '\t' + state;
}

// Arguments of the other form are refused, so that a user who gives JOURNAL or -o learns that
// nothing was applied.
int List(const CommandLine& line)
{
    if (line.positional.size() > 1)
        throw CliError(ExitCode::Usage, "--list takes FILE alone, no JOURNAL");
    if (line.HasOption("-o"))
        throw CliError(ExitCode::Usage, "--list writes no file; -o OUT goes with JOURNAL");
    const std::string& path = line.positional[0];
    // Taken once and compared with every journal, so all lines of the list speak of the same state
    // of FILE.
    const FileIdentity file = IdentifyFile(path);
    // The journals are the editor's, in its application data folder.
    QCoreApplication::setApplicationName(u"Lexorium"_s);
    // Has to come after the application name is set, since the editor's data folder depends on it.
    const QString folder = JournalFolder();
    const QStringList journals = JournalsOf(folder, file.path);
    for (const QString& journal : journals) {
        // The journal's name is used in two forms: as UTF-16 text for the printed column, and
        // encoded as the system's file names are for opening it.
        PrintOut("%s\t%s\n", VisibleLine(journal.toStdU16String()).c_str(),
                 JournalState(QFile::encodeName(journal).toStdString(), file).c_str());
    }
    // The list is buffered output and the summary goes to stderr; without the flush the summary
    // could appear above the list on a terminal.
    FlushOut();
    // Printed for an empty list as well, where "0 journals" and the folder show where the search
    // was made; that is no error.
    std::fprintf(stderr, "%lld journal%s of %s in %s\n", static_cast<long long>(journals.size()),
                 journals.size() == 1 ? "" : "s", path.c_str(), QFile::encodeName(folder).constData());
    return 0;
}

// --list alone picks the form, and each form then checks the arguments it was given.
int RunRecover(const CommandLine& line)
{
    return line.Has("--list") ? List(line) : Apply(line);
}

} // namespace

const Command kRecoverCommand{
    {"recover",
     {"recover FILE JOURNAL -o OUT [--force]", "recover --list FILE"},
     "FILE with the unsaved changes of a journal the editor kept, written to OUT.",
     "The editor journals every change of a text until the file is saved. When it finds such a\n"
     "journal at a load and is told \"Нет\", it keeps the journal under a name of its own and says\n"
     "where; this applies it later: each record's last text in JOURNAL goes into FILE's tree, which\n"
     "is written to OUT, replaced only once it is written whole. FILE is never changed. Prints\n"
     "\"N records recovered\" on stderr.\n"
     "\n"
     "A journal names the file it was written for and that file's size, time and bytes: a journal\n"
     "of another file, or of FILE as it was before it changed, is refused (exit 4), as is one whose\n"
     "header is damaged (exit 2). A damaged tail is left out, and said.\n"
     "\n"
     "  -o OUT       the file to write; another file than FILE\n"
     "  --force      apply to what can be read of a damaged FILE\n"
     "  --list       print the journals kept for FILE, one a line, tab-separated: the journal's path,\n"
     "               the time of its last change, how many records it changes, and \"applies\"\n"
     "               when it is of FILE as FILE is now (\"file changed\", \"damaged\", \"too large\" or\n"
     "               \"unreadable\" when not); then, on stderr, how many and where they were looked for\n",
     {"FILE", "JOURNAL"},
     {"--list", "--force"},
     {"-o"},
     1},
    RunRecover};
