// Any bytes, as a crashed editor may leave them, must read as a journal without a crash, a hang
// or memory beyond their own size. Read in pieces of any size they give the same journal, and
// what was read encodes back as exactly the bytes before the skipped tail.
#include "model/format/TMemoryStream.h"
#include "model/session/JournalFormat.h"

#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

JournalContents Read(const uint8_t* data, size_t size, size_t window)
{
    TMemoryStream stream(std::vector<uint8_t>(data, data + size), window);
    return ReadJournal(stream, int64_t(size));
}

bool Same(const JournalContents& a, const JournalContents& b)
{
    return a.file == b.file && a.entries == b.entries && a.skippedBytes == b.skippedBytes && a.tooLarge == b.tooLarge;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const JournalContents whole = Read(data, size, std::numeric_limits<size_t>::max());
    // A byte at a time puts every field across a piece's end; seven bytes, most of them.
    for (const size_t window : {size_t{1}, size_t{7}}) {
        if (!Same(Read(data, size, window), whole))
            std::abort();
    }
    if (whole.skippedBytes < 0 || size_t(whole.skippedBytes) > size || whole.tooLarge)
        std::abort();
    if (!whole.file) {
        if (!whole.entries.empty() || size_t(whole.skippedBytes) != size)
            std::abort();
        return 0;
    }
    std::vector<uint8_t> encoded = EncodeJournalHeader(*whole.file);
    for (const JournalEntry& entry : whole.entries) {
        const std::vector<uint8_t> bytes = EncodeJournalEntry(entry);
        encoded.insert(encoded.end(), bytes.begin(), bytes.end());
    }
    if (encoded.size() != size - size_t(whole.skippedBytes) || std::memcmp(encoded.data(), data, encoded.size()) != 0)
        std::abort();
    return 0;
}
