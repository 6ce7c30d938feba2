// lexorium-cli: the editor's model without the window, for scripts and translation workflows.
#include "CliError.h"
#include "Commands.h"
#include "Progress.h"
#include "TerminalProgress.h"

#include <csignal>
#include <cstdio>
#include <exception>
#include <map>
#include <optional>
#include <unistd.h>

namespace {

constexpr const char* kUsage =
    "usage: lexorium-cli COMMAND ARGS\n"
    "  info FILE                  what FILE holds and whether it is damaged\n"
    "  copy IN OUT [--force]      read IN and write its tree to OUT\n"
    "  search FILE PATTERN [--force]\n"
    "                             records whose text holds PATTERN, ignoring case\n"
    "  export FILE --format json -o OUT.json\n"
    "                             every field of every record, losslessly, as JSON\n"
    "  export FILE --format po -o OUT.po [--language LL] [--fill] [--force]\n"
    "                             the texts as a PO file for translation tools\n"
    "  build IN.json -o OUT.dat   the DAT file a JSON export describes\n"
    "  import FILE IN.po -o OUT [--partial] [--force]\n"
    "                             FILE with the translations of IN.po, written to OUT\n"
    "  diff A B [--exit-code] [--force]\n"
    "                             records added (+), removed (-) and changed (~) from A to B\n";

using Command = int (*)(const Arguments&);

const std::map<std::string, Command>& CommandTable()
{
    static const std::map<std::string, Command> table{
        {"info", RunInfo},
        {"copy", RunCopy},
        {"search", RunSearch},
        {"export", RunExport},
        {"build", RunBuild},
        {"import", RunImport},
        {"diff", RunDiff},
    };
    return table;
}

} // namespace

int main(int argc, char* argv[])
{
#ifdef SIGXFSZ
    // Past a file size limit the kernel would end the tool before it removes its temporary file;
    // ignored, the write fails and is reported.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    if (argc < 2) {
        std::fputs(kUsage, stderr);
        return int(ExitCode::Usage);
    }
    const std::string name = argv[1];
    if (name == "--help" || name == "-h") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    const auto command = CommandTable().find(name);
    if (command == CommandTable().end()) {
        std::fprintf(stderr, "lexorium-cli: unknown command '%s'\n%s", name.c_str(), kUsage);
        return int(ExitCode::Usage);
    }

    std::optional<TerminalProgress> progress;
    if (::isatty(STDERR_FILENO)) {
        progress.emplace();
        BindProgressDisplay(&*progress);
    }
    try {
        return command->second(Arguments(argv + 2, argv + argc));
    } catch (const CliError& error) {
        progress.reset();
        std::fprintf(stderr, "lexorium-cli %s: %s\n", name.c_str(), error.what());
        if (error.code() == ExitCode::Usage)
            std::fputs(kUsage, stderr);
        return int(error.code());
    } catch (const std::exception& error) {
        progress.reset();
        std::fprintf(stderr, "lexorium-cli %s: %s\n", name.c_str(), error.what());
        return int(ExitCode::BadInput);
    }
}
