// Any bytes given to the PO import must be refused with a message or leave a tree the writer can
// write and the reader reads back whole; nothing may crash, hang or leak (beyond gettext's own).
#include "cli/CliError.h"
#include "cli/formats/PoReader.h"
#include "cli/formats/TranslationImport.h"
#include "DatBytes.h"
#include "model/format/TMemoryStream.h"
#include "model/tree/TItem.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// Every form a record's text can take: full and short records, repeated and empty names, a short
// record of type 2, a nested branch, CR LF and other breaks, escapes.
const std::vector<uint8_t>& Fixture()
{
    static const std::vector<uint8_t> bytes = ToVector(DatBytes()
                                                  .Block(1, 4)
                                                  .Full(1, 1, 2, u"Dialogs")
                                                  .Block(1, 2)
                                                  .Full(2, 1, 0, u"Greeting")
                                                  .Text(u"Hello,\r\ncaptain.")
                                                  .Full(3, 1, 0, u"Greeting")
                                                  .Text(u"Hello again")
                                                  .Full(4, 1, 2, u"Items")
                                                  .Block(0, 3)
                                                  .Short(2, u"Artifacts", u"Relics")
                                                  .Short(0, u"", u"mixed\r\nbreaks\nand\rmore")
                                                  .Short(0, u"", u"")
                                                  .Full(5, 1, 0, u"Odd/Name#1\\")
                                                  .Text(u"Say \"hi\"\t\x01")
                                                  .Full(6, 1, 0, u"Empty")
                                                  .Text(u"")
                                                  .bytes);
    return bytes;
}

// gettext reads a path; this one names a file that is replaced for every input.
const std::string& InputPath()
{
    static const std::string path = [] {
        std::FILE* file = std::tmpfile();
        if (!file)
            std::abort();
        return "/proc/self/fd/" + std::to_string(::fileno(file));
    }();
    return path;
}

void Replace(const std::string& path, const uint8_t* data, size_t size)
{
    const int descriptor = std::stoi(path.substr(path.rfind('/') + 1));
    if (::ftruncate(descriptor, 0) != 0 || ::pwrite(descriptor, data, size, 0) != ssize_t(size))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Replace(InputPath(), data, size);
    std::vector<PoEntry> entries;
    try {
        entries = ReadPoEntries(InputPath());
    } catch (const CliError&) {
        return 0;
    }
    TMemoryStream in(Fixture());
    TItem root;
    root.LoadBlock(in);
    ApplyTranslations(root, entries);

    TMemoryStream out;
    root.SaveBlock(out);
    TMemoryStream again(out.Bytes());
    TItem reread;
    reread.LoadBlock(again);
    if (again.TruncatedAt() || again.Position() != int64_t(out.Bytes().size()))
        std::abort();
    return 0;
}
