/*
 * Parses a PO file with libgettextpo into PoEntry values and refuses, with a CliError, one that
 * could not be imported as written. ReadPoEntries loads the bytes for the line and zero-byte scans
 * and lets gettext parse the same path on its own. The handlers print gettext's messages and count
 * the errors in gErrorCount, which decides whether the parse is accepted; a fatal error leaves
 * gettext through gFatalJump. Both are shared by the whole process, so two reads must not overlap.
 */
#include "cli/formats/PoReader.h"

#include "cli/CliError.h"
#include "cli/FileBytes.h"
#include "cli/formats/PoLines.h"

#include <gettext-po.h>

#include <QByteArray>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// gettext's reader is not reentrant; neither is this state.
std::jmp_buf gFatalJump;
// Errors since the last reset. It must be zeroed before each read, or the errors of one file would
// refuse the next.
size_t gErrorCount = 0;

void Print(const char* prefix, const char* file, size_t line, const char* text)
{
    std::string where = file ? file : "";
    // gettext gives size_t(-1) for a line it does not know; then, as for 0, only the file name is
    // printed, not a huge number.
    if (file && line != 0 && line != static_cast<size_t>(-1))
        where.append(1, ':').append(std::to_string(line));
    std::fprintf(stderr, "%s%s%s%s\n", where.c_str(), where.empty() ? "" : ": ", prefix, text);
}

void Count(int severity)
{
    // An error gettext can recover from counts too, so a file parsed to its end may still be
    // refused.
    if (severity != PO_SEVERITY_WARNING)
        ++gErrorCount;
    // gettext requires that a fatal error never returns to it.
    if (severity == PO_SEVERITY_FATAL_ERROR)
        std::longjmp(gFatalJump, 1);
}

void Report(int severity, po_message_t, const char* file, size_t line, size_t, int, const char* text)
{
    Print(severity == PO_SEVERITY_WARNING ? "warning: " : "", file, line, text);
    Count(severity);
}

void ReportPair(int severity, po_message_t, const char* file1, size_t line1, size_t, int, const char* text1,
                po_message_t, const char* file2, size_t line2, size_t, int, const char* text2)
{
    Print(severity == PO_SEVERITY_WARNING ? "warning: " : "", file1, line1, text1);
    Print("", file2, line2, text2);
    // Counted once, since both texts belong to one report.
    Count(severity);
}

const po_xerror_handler kHandler{Report, ReportPair};

// The frame a fatal error jumps back to; it holds nothing that needs destroying.
po_file_t ReadWithGettext(const char* path)
{
    // setjmp gives 0 on the direct call and 1 when Count jumps back, so a fatal error comes out as
    // a null file with gErrorCount above 0. The jump is valid only while this frame is live, that
    // is, during po_file_read.
    if (setjmp(gFatalJump) != 0)
        return nullptr;
    return po_file_read(path, &kHandler);
}

struct PoIteratorFree {
    void operator()(po_message_iterator_t iterator) const { po_message_iterator_free(iterator); }
};
using PoIterator = std::unique_ptr<struct po_message_iterator, PoIteratorFree>;

struct PoFileFree {
    // gettext 0.21's po_file_free forgets the msgctxt strings; clearing one frees it.
    void operator()(po_file_t file) const
    {
        for (const char* const* domain = po_file_domains(file); *domain; ++domain) {
            // Scoped to one pass of the loop, so that no iterator outlives the file freed below.
            const PoIterator iterator(po_message_iterator(file, *domain));
            while (po_message_t message = po_next_message(iterator.get()))
                po_message_set_msgctxt(message, nullptr);
        }
        po_file_free(file);
    }
};

[[noreturn]] void Refuse(const std::string& path, const std::string& problem)
{
    throw CliError(ExitCode::BadInput, path + ": " + problem);
}

void RequireUtf8(const char* header, const std::string& path)
{
    std::unique_ptr<char, decltype(&std::free)> type(po_header_field(header, "Content-Type"), &std::free);
    const char* charset = type ? std::strstr(type.get(), "charset=") : nullptr;
    // A header that names no charset passes; it is not taken as proof of another encoding.
    if (!charset)
        return;
    // The 8 skips "charset=" itself. From "text/plain; charset=utf-8" this makes "UTF-8", so the
    // case of the name does not matter.
    const std::string name = QByteArray(charset + 8).trimmed().toUpper().toStdString();
    if (name != "UTF-8" && name != "UTF8")
        Refuse(path, "its charset is " + name + ", not UTF-8; convert it with: msgconv -t UTF-8");
}

} // namespace

std::vector<PoEntry> ReadPoEntries(const std::string& path)
{
    const QByteArray bytes = ReadFileBytes(path);
    gErrorCount = 0;
    // Cleared so that a failure to open is not explained by an older error.
    errno = 0;
    std::unique_ptr<po_file, PoFileFree> file(ReadWithGettext(path.c_str()));
    // Null without a counted error means that gettext reported nothing, and errno is the only
    // reason left to tell. This must come before the scans, which would otherwise end in a null
    // file being used.
    if (!file && gErrorCount == 0)
        Refuse(path, std::string("gettext cannot open it: ") + std::strerror(errno));
    if (gErrorCount > 0)
        Refuse(path, "gettext found errors in it (listed above)");
    const std::string_view text(bytes.constData(), size_t(bytes.size()));
    if (const std::optional<PoZeroByte> zero = FindPoZeroByte(text))
        Refuse(path + ':' + std::to_string(zero->line),
               zero->spelling + " in a string is U+0000, which a DAT file cannot store; gettext would cut the "
                                "text there");

    // The list ends with a null pointer, so this asks for exactly one domain, and for the name
    // gettext gives to entries without a "domain" line.
    const char* const* domains = po_file_domains(file.get());
    if (!domains[0] || domains[1] || std::strcmp(domains[0], "messages") != 0)
        Refuse(path, "it uses \"domain\" lines, which lexorium-cli does not read");

    const std::vector<size_t> lines = PoEntryLines(text);
    std::vector<PoEntry> entries;
    std::optional<std::string> header;
    const PoIterator iterator(po_message_iterator(file.get(), nullptr));
    size_t count = 0;
    // The count goes up in the loop header, so entries left by continue are counted as well, as
    // PoEntryLines lists them too. After a header and one obsolete entry, the next entry has index
    // 2 and later takes lines[2].
    for (; po_message_t message = po_next_message(iterator.get()); ++count) {
        PoEntry entry;
        if (const char* context = po_message_msgctxt(message))
            entry.context = context;
        entry.msgid = po_message_msgid(message);
        entry.msgstr = po_message_msgstr(message);
        if (po_message_is_obsolete(message))
            continue;
        // An empty msgid makes a header only without a msgctxt; with one it stays an ordinary
        // entry.
        if (!entry.context && entry.msgid.empty()) {
            if (!header)
                header = entry.msgstr;
            continue;
        }
        // Holds the index among gettext's messages for now; the last loop turns it into a line
        // number.
        entry.line = count;
        entry.fuzzy = po_message_is_fuzzy(message) != 0;
        entry.plural = po_message_msgid_plural(message) != nullptr;
        entries.push_back(std::move(entry));
    }
    if (header)
        RequireUtf8(header->c_str(), path);
    // Only a file read the same way by both readers can have its lines told.
    for (PoEntry& entry : entries)
        entry.line = count == lines.size() ? lines[entry.line] : 0;
    return entries;
}
