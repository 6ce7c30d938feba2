// lexorium-cli merge BASE OURS THEIRS -o OUT: a three-way merge by record path, to carry a
// translation over to a new version of the game, and git's merge driver (which passes OURS as OUT).
#include "cli/commands/Commands.h"

#include "cli/CliError.h"
#include "cli/DatInput.h"
#include "cli/formats/MergeReport.h"
#include "cli/SameFile.h"
#include "cli/StandardOutput.h"
#include "cli/TextOutput.h"
#include "model/merge/ThreeWayMerge.h"

#include <future>

namespace {

// The report replaces its file; never one of the DAT files the merge reads or writes.
void RequireReportApart(const CommandLine& line, const std::string& report, const std::string& out)
{
    if (report.empty() || IsStandardOutput(report))
        return;
    bool clash = report == out || SameFile(report, out);
    for (const std::string& input : line.positional)
        clash = clash || SameFile(report, input);
    if (clash)
        throw CliError(ExitCode::Usage, "--report must name another file than BASE, OURS, THEIRS and OUT");
}

void WriteReport(const std::vector<MergeConflict>& conflicts, const std::string& report)
{
    TextOutput output(report);
    WriteConflictsJson(conflicts, output.Stream());
    output.Commit();
}

DatReadResult ReadMergeInput(std::string path, bool force)
{
    DatReadResult read = ReadDatInput(path);
    RequireUndamaged(read, path, force);
    return read;
}

int RunMerge(const CommandLine& line)
{
    const std::string out = line.Option("-o");
    const std::string report = line.Option("--report");
    if (out.empty())
        throw CliError(ExitCode::Usage, "missing -o OUT");
    RefuseStandardOutput(out, "-o");
    if (line.HasOption("--report") && report.empty())
        throw CliError(ExitCode::Usage, "--report takes a file name, or - for standard output");
    RequireReportApart(line, report, out);

    // BASE and THEIRS are read on threads of their own, which draw no progress, while OURS is read
    // here under the progress bar: most of a merge is reading.
    const bool force = line.Has("--force");
    std::future<DatReadResult> baseRead = std::async(std::launch::async, ReadMergeInput, line.positional[0], force);
    std::future<DatReadResult> theirsRead =
        std::async(std::launch::async, ReadMergeInput, line.positional[2], force);
    const DatReadResult ours = ReadMergeInput(line.positional[1], force);
    const DatReadResult base = baseRead.get();
    const DatReadResult theirs = theirsRead.get();
    // Ours's tree becomes the merged one.
    const std::vector<MergeConflict> conflicts = MergeInto(*ours.root, *base.root, *theirs.root, line.Has("--markers"));

    // The report is written before OUT is replaced: a report that cannot be written leaves OUT as
    // it was. On standard output it follows OUT, as the lines do, so that a merge that fails
    // says nothing there; it takes the place of the lines, so that it stays valid JSON.
    const bool reportOnStandardOutput = IsStandardOutput(report);
    if (!report.empty() && !reportOnStandardOutput)
        WriteReport(conflicts, report);
    SaveDatFile(*ours.root, out, u"Writing");
    if (reportOnStandardOutput) {
        WriteReport(conflicts, report);
    } else {
        for (const MergeConflict& conflict : conflicts)
            WriteOut(ConflictLine(conflict));
        PrintOut("conflicts: %zu\n", conflicts.size());
    }
    return conflicts.empty() ? 0 : int(ExitCode::Conflicts);
}

} // namespace

const Command kMergeCommand{
    {"merge",
     {"merge BASE OURS THEIRS -o OUT [--report REPORT.json] [--markers] [--force]"},
     "Three-way merge: what OURS and THEIRS each changed from BASE, written to OUT.",
     "Records are matched by path. Per record and per field (text, type, the two attributes, a\n"
     "branch's block kind), a side that did not change it takes the other side's value; equal\n"
     "changes agree; different changes are a conflict, and OURS's value stays. A record one side\n"
     "added comes in after its preceding sibling as that side has it; one removed on one side and\n"
     "unchanged on the other goes; removed on one side and changed on the other is a conflict,\n"
     "and the changed record stays. A block one side made of short records, whose records the\n"
     "other gave attributes or records below, is a conflict and stays one of full records: the\n"
     "merge loses nothing either side had. Siblings keep OURS's order: a record THEIRS only\n"
     "moved stays where OURS has it. OUT may be OURS (git's merge driver passes it so); it is\n"
     "replaced only once written whole, and after a report to a file: OUT stays as it was when\n"
     "either cannot be written. Each conflict is listed as \"! PATH: what\", then their number.\n"
     "\n"
     "  -o OUT                the DAT file to write\n"
     "  --report REPORT.json  the conflicts as JSON: path, kind, base, ours, theirs (null where\n"
     "                        a version has no such record); - for standard output, instead of\n"
     "                        the lines\n"
     "  --markers             a text changed on both sides becomes both, between <<<<<<< ours,\n"
     "                        ======= and >>>>>>> theirs lines (CR LF breaks)\n"
     "  --force               merge what can be read of a damaged input\n"
     "\n"
     "Exit status 0 when merged cleanly, 6 when merged with conflicts (OUT written).\n",
     {"BASE", "OURS", "THEIRS"}, {"--markers", "--force"}, {"-o", "--report"}},
    RunMerge};
