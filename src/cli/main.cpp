// lexorium-cli: the editor's model without the window, for scripts and translation workflows.
#include "cli/CliError.h"
#include "cli/commands/Commands.h"
#include "cli/StandardOutput.h"
#include "cli/TerminalProgress.h"
#include "cli/TextConversion.h"
#include "model/format/Errors.h"
#include "progress/Progress.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <exception>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

namespace {

// The one list of commands, used both to find a command and to print the help, which keeps this
// order. A command not entered here cannot be run.
const Command* const kCommands[] = {&kInfoCommand,    &kCopyCommand,   &kSearchCommand,   &kExportCommand,
                                    &kBuildCommand,   &kImportCommand, &kDiffCommand,     &kCheckCommand,
                                    &kReplaceCommand, &kMergeCommand,  &kTextconvCommand, &kRecoverCommand,
                                    &kTmxCommand,     &kPretranslateCommand, &kStatsCommand};

std::string ProgramHelp()
{
    std::string help = "Usage: lexorium-cli COMMAND ARGS...\n"
                       "\n"
                       "Reads, searches, converts and writes rus.dat, the text-resource file of the game\n"
                       "\"Орбитея\", with the model of the Lexorium editor.\n"
                       "\n"
                       "Commands:\n";
    // A command can have several usage forms; each gets its own line, and one summary follows them
    // all.
    for (const Command* command : kCommands) {
        for (const std::string& form : command->syntax.usage)
            help += "  " + form + "\n";
        help += "      " + command->syntax.summary + "\n";
    }
    help += "\n"
            "\"lexorium-cli COMMAND --help\" tells what a command does and what it takes.\n"
            "\n"
            "Options:\n"
            "  -h, --help   this help\n"
            "  --version    the version of lexorium-cli\n"
            "\n"
            "Messages go to stderr, results to stdout; a progress bar is drawn on stderr when it is a\n"
            "terminal.\n"
            "\n"
            "Exit status:\n"
            "  0   success (info and textconv also for a damaged file, which they report)\n"
            "  1   usage error, also a FIND or REPLACEMENT that replace cannot use, or a FIND that\n"
            "      needs too much work or memory on a text\n"
            "  2   the input is missing, unreadable, not a regular file, packed (\"ZL01\"), damaged or\n"
            "      larger than 2 GiB - 1; a translation memory (pretranslate) that is no sound TMX file\n"
            "  3   the output cannot be written, standard output included, also when a replacement\n"
            "      would leave what the file cannot store\n"
            "  4   a translation file, or a recovery journal (recover), does not fit the DAT file\n"
            "  5   the files differ (diff --exit-code), a record is flagged (check --exit-code)\n"
            "  6   merged with conflicts (merge; the output is written)\n";
    return help;
}

// Matches the whole name exactly, with case. Null stands for a missing command as well as an
// unknown one; main tells them apart by argc.
const Command* FindCommand(const std::string& name)
{
    for (const Command* command : kCommands) {
        if (command->syntax.name == name)
            return command;
    }
    return nullptr;
}

// What a failure means for the caller and how it is worded, said once for every command.
ExitCode ExitCodeOf(const std::exception& error)
{
    // A CliError brings its own code, so it is asked first; the other types need their code worked
    // out from what failed.
    if (const auto* cliError = dynamic_cast<const CliError*>(&error))
        return cliError->code();
    if (const auto* fileError = dynamic_cast<const FileError*>(&error)) {
        // A failure to open or read is blamed on the input, and one in any other file operation on
        // the output.
        const bool input = fileError->operation() == FileError::Operation::Open
            || fileError->operation() == FileError::Operation::Read;
        return input ? ExitCode::BadInput : ExitCode::CannotWrite;
    }
    if (dynamic_cast<const UnstorableText*>(&error))
        return ExitCode::CannotWrite;
    // Whatever is left counts as bad input, even an error that has nothing to do with a file, such
    // as std::bad_alloc.
    return ExitCode::BadInput;
}

// Puts in the path, and for a text that cannot be stored the field and the record, which these two
// types carry as separate values. An unstorable name in out.dat reads "out.dat: not written: the
// name of", then the record and the reason. Other errors are worded by what() alone.
std::string MessageOf(const std::exception& error)
{
    if (const auto* tooLarge = dynamic_cast<const FileTooLarge*>(&error))
        return tooLarge->path() + ": the file is larger than 2 GiB - 1 bytes";
    if (const auto* unstorable = dynamic_cast<const UnstorableText*>(&error)) {
        const char* field = unstorable->field() == UnstorableText::Field::Name ? "name" : "text";
        return unstorable->path() + ": not written: the " + field + " of " + ToUtf8(unstorable->record()) + ": "
            + error.what();
    }
    return error.what();
}

// Runs one command and turns its outcome into the exit status. Anything derived from
// std::exception ends here as one message on stderr and a code, so commands report failure by
// throwing and return a code only for a run that finished.
int Run(const Command& command, const std::vector<std::string>& args)
{
    std::optional<TerminalProgress> progress;
    // Drawn only for a command that wants it and only on a terminal, so that redirected messages
    // hold no drawing; a request for help does no work to show.
    if (command.drawsProgress && ::isatty(STDERR_FILENO) && !AsksForHelp(args)) {
        progress.emplace();
        BindProgressDisplay(&*progress);
    }
    try {
        int code = 0;
        // Asked before the arguments are parsed, so that help is given even when required
        // arguments are missing.
        if (AsksForHelp(args))
            WriteOut(HelpText(command.syntax));
        else
            code = command.run(ParseCommandLine(args, command.syntax));
        // A result that did not reach standard output is no success, nor a difference found.
        FlushOut();
        // Reached only when the flush went through; a throw from it drops this code for the one
        // its error gives.
        return code;
    } catch (const std::exception& error) {
        // The display is unbound before it is destroyed, so that nothing can draw through a
        // dangling pointer, and both happen before the message is printed.
        BindProgressDisplay(nullptr);
        progress.reset();
        const ExitCode code = ExitCodeOf(error);
        std::fprintf(stderr, "lexorium-cli %s: %s\n", command.syntax.name.c_str(), MessageOf(error).c_str());
        const auto* cliError = dynamic_cast<const CliError*>(&error);
        // The usage lines follow only a usage error, and a CliError can still leave them out
        // through usage(), so that its message stands alone.
        if (code == ExitCode::Usage && (!cliError || cliError->usage()))
            std::fprintf(stderr, "%s\"lexorium-cli %s --help\" tells more.\n", UsageText(command.syntax).c_str(),
                         command.syntax.name.c_str());
        return int(code);
    }
}

// A standard descriptor the caller closed (">&-") would be the next file opened, and results
// would land in a DAT file being written. It is held by /dev/null, read-only, so that a write to
// it still fails and is reported.
void HoldClosedStandardDescriptors()
{
    // Goes up from 0 because open takes the lowest free number: with 0 and 1 closed, the first
    // pass fills 0 and the second 1.
    for (const int descriptor : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        // Only EBADF means that the descriptor is closed; after any other answer it is left alone.
        if (::fcntl(descriptor, F_GETFD) != -1 || errno != EBADF)
            continue;
        const int held = ::open("/dev/null", O_RDONLY);
        // Usually open has already returned the wanted number, and closing it then would undo the
        // work. Only a copy under another number is moved and closed.
        if (held >= 0 && held != descriptor) {
            ::dup2(held, descriptor);
            ::close(held);
        }
    }
}

} // namespace

int main(int argc, char* argv[])
{
    // Has to run before anything opens a file, or that file could already have taken a standard
    // number.
    HoldClosedStandardDescriptors();
#ifdef SIGXFSZ
    // Past a file size limit the kernel would end the tool before it removes its temporary file;
    // ignored, the write fails and is reported.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    // Empty when no command was given, so that argv[1] is not used as a string.
    const std::string name = argc < 2 ? std::string() : argv[1];
    // These options belong to the program only as its first argument; after a command name they go
    // to that command.
    if (name == "--help" || name == "-h" || name == "--version") {
        try {
            WriteOut(name == "--version" ? std::string("lexorium-cli " LEXORIUM_VERSION "\n") : ProgramHelp());
            FlushOut();
            return 0;
        } catch (const std::exception& error) {
            std::fprintf(stderr, "lexorium-cli: %s\n", error.what());
            // Printing is all that is done here, so a failure is one of the output.
            return int(ExitCode::CannotWrite);
        }
    }
    const Command* command = FindCommand(name);
    if (!command) {
        if (argc < 2)
            std::fputs("lexorium-cli: missing COMMAND\n", stderr);
        else
            std::fprintf(stderr, "lexorium-cli: unknown command '%s'\n", name.c_str());
        // Follows both messages above, on stderr, so that stdout stays empty when no command ran.
        std::fputs("Usage: lexorium-cli COMMAND ARGS...\n\"lexorium-cli --help\" lists the commands.\n", stderr);
        return int(ExitCode::Usage);
    }
    // Passes on what follows the command name; with argc 2 the range is empty and the command gets
    // no arguments.
    return Run(*command, std::vector<std::string>(argv + 2, argv + argc));
}
