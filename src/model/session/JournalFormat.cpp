/*
 * Encodes a file's identity and its journal entries as bytes and reads them back from a stream.
 * ReadJournal takes the header first, since without a sound one no entry is trusted, then calls
 * ReadEntry until one fails or the size is used up. Encoding and reading each spell out the field
 * order on their own, so a change to one side, to kEntryHead or to kHeaderHead has to be made on
 * the other as well. Reading reports damage by returning nothing, while exceptions come from the
 * stream, from allocation or from an encoded length that is too large.
 */
#include "model/session/JournalFormat.h"

#include "model/format/TFileStream.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>
#include <string_view>
#include <unordered_set>
#include <xxhash.h>

namespace {

constexpr std::string_view kMagic = "LXJOURNL";
constexpr uint32_t kVersion = 1;
// Length and checksum in front of every entry's payload.
constexpr size_t kEntryHead = 4 + 8;
// The header's fields before the file's path: magic, version, size, time, hash, path length.
constexpr size_t kHeaderHead = 8 + 4 + 8 + 8 + 8 + 4;
// A path the system can open is far shorter: a longer one is damage, and is not read.
constexpr uint32_t kMaxHeaderPath = 64 * 1024;

class ByteWriter {
public:
    explicit ByteWriter(size_t reserve) { fBytes.reserve(reserve); }

    void Raw(std::span<const uint8_t> bytes) { fBytes.insert(fBytes.end(), bytes.begin(), bytes.end()); }
    void U32(uint32_t value) { Le(value, 4); }
    void U64(uint64_t value) { Le(value, 8); }
    void I64(int64_t value) { Le(static_cast<uint64_t>(value), 8); }
    void Units(std::u16string_view units)
    {
        U32(Count(units.size()));
        for (char16_t unit : units) {
            fBytes.push_back(static_cast<uint8_t>(unit));
            fBytes.push_back(static_cast<uint8_t>(unit >> 8));
        }
    }
    static uint32_t Count(size_t count)
    {
        // Half the 32-bit range, so that a count of UTF-16 units doubled into bytes still fits 32
        // bits: 2147483647 units make 4294967294 bytes.
        if (count > std::numeric_limits<uint32_t>::max() / 2)
            throw std::length_error("journal entry too long");
        return static_cast<uint32_t>(count);
    }

    std::vector<uint8_t>& Bytes() { return fBytes; }

private:
    // Lowest byte first whatever the machine's own order: 0x01020304 in 4 bytes is written as 04
    // 03 02 01.
    void Le(uint64_t value, int bytes)
    {
        for (int i = 0; i < bytes; ++i)
            fBytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }

    std::vector<uint8_t> fBytes;
};

// Every read is checked against the bytes left; a short one leaves the reader failed.
class ByteReader {
public:
    explicit ByteReader(std::span<const uint8_t> bytes) : fBytes(bytes) {}

    bool Ok() const { return fOk; }
    size_t Position() const { return fPosition; }
    size_t Left() const { return fBytes.size() - fPosition; }

    std::span<const uint8_t> Raw(size_t count)
    {
        // A failure sticks: later reads give an empty span, and so the number 0. A caller may
        // therefore read several fields and ask Ok() once, before it uses them.
        if (!fOk || count > Left()) {
            fOk = false;
            return {};
        }
        const std::span<const uint8_t> taken = fBytes.subspan(fPosition, count);
        fPosition += count;
        return taken;
    }
    uint32_t U32() { return static_cast<uint32_t>(Le(4)); }
    uint64_t U64() { return Le(8); }
    int64_t I64() { return static_cast<int64_t>(Le(8)); }

private:
    uint64_t Le(int count)
    {
        uint64_t value = 0;
        const std::span<const uint8_t> bytes = Raw(static_cast<size_t>(count));
        for (size_t i = 0; i < bytes.size(); ++i)
            value |= uint64_t{bytes[i]} << (8 * i);
        return value;
    }

    std::span<const uint8_t> fBytes;
    size_t fPosition = 0;
    bool fOk = true;
};

uint64_t PayloadChecksum(std::span<const uint8_t> payload)
{
    // The length is the seed, so the checksum covers it too although it stands outside the
    // payload. PayloadSound must seed its piecewise hash the same way.
    return XXH3_64bits_withSeed(payload.data(), payload.size(), payload.size());
}

// The reader must stand at the start of bytes, because the checksum is computed from bytes.data()
// over as many bytes as the reader has passed.
std::optional<FileIdentity> ParseHeader(std::span<const uint8_t> bytes, ByteReader& reader)
{
    const std::span<const uint8_t> magic = reader.Raw(kMagic.size());
    // Ok() is asked before the comparison: a short read gives an empty span, which std::equal
    // would accept as a match.
    if (!reader.Ok() || !std::equal(magic.begin(), magic.end(), kMagic.begin()) || reader.U32() != kVersion)
        return std::nullopt;
    FileIdentity file;
    file.stamp.size = reader.I64();
    file.stamp.modifiedNs = reader.I64();
    file.stamp.hash = reader.U64();
    const std::span<const uint8_t> path = reader.Raw(reader.U32());
    file.path.assign(path.begin(), path.end());
    // Taken before the checksum is read, so that the hash covers everything in front of the
    // checksum and not the checksum itself.
    const size_t covered = reader.Position();
    const uint64_t checksum = reader.U64();
    if (!reader.Ok() || XXH3_64bits(bytes.data(), covered) != checksum)
        return std::nullopt;
    return file;
}

// Takes at most 8 bytes; a ninth would shift by 64, which is undefined.
uint64_t LittleEndian(std::span<const uint8_t> bytes)
{
    uint64_t value = 0;
    for (size_t i = 0; i < bytes.size(); ++i)
        value |= uint64_t{bytes[i]} << (8 * i);
    return value;
}

bool Fill(TStream& stream, std::span<uint8_t> into)
{
    return stream.Read(into.data(), into.size()) == into.size();
}

std::optional<FileIdentity> ReadHeader(TStream& stream)
{
    // Read in two steps, as the size is known only from the path length that ends the fixed 40
    // bytes. A path of 20 bytes makes 40 + 20 + 8 = 68 in all.
    std::vector<uint8_t> bytes(kHeaderHead);
    if (!Fill(stream, bytes))
        return std::nullopt;
    // No checksum has been verified yet, so the limit is what bounds the allocation that follows.
    const uint64_t pathBytes = LittleEndian(std::span(bytes).last(4));
    if (pathBytes > kMaxHeaderPath)
        return std::nullopt;
    bytes.resize(kHeaderHead + pathBytes + 8);
    if (!Fill(stream, std::span(bytes).subspan(kHeaderHead)))
        return std::nullopt;
    ByteReader reader(bytes);
    return ParseHeader(bytes, reader);
}

// Whether the next length bytes are there and match checksum; the stream is left where it was.
bool PayloadSound(TStream& stream, uint32_t length, uint64_t checksum)
{
    // A payload wholly inside the buffered window is hashed in place, and the stream does not
    // move.
    const std::span<const uint8_t> window = stream.Peek();
    if (window.size() >= length)
        return PayloadChecksum(window.first(length)) == checksum;
    // Across the stream's buffer: hashed piece by piece, and read again for its fields once sound.
    const int64_t start = stream.Position();
    const std::unique_ptr<XXH3_state_t, decltype(&XXH3_freeState)> state(XXH3_createState(), &XXH3_freeState);
    if (!state)
        throw std::bad_alloc();
    XXH3_64bits_reset_withSeed(state.get(), length);
    size_t left = length;
    while (left > 0) {
        const std::span<const uint8_t> piece = stream.Peek();
        // The stream ended early: left stays above 0, and the payload counts as unsound.
        if (piece.empty())
            break;
        const size_t taken = std::min(piece.size(), left);
        XXH3_64bits_update(state.get(), piece.data(), taken);
        stream.Skip(taken);
        left -= taken;
    }
    const bool sound = left == 0 && XXH3_64bits_digest(state.get()) == checksum;
    // Back to the payload's start whether sound or not, as ReadEntry reads the fields from there.
    stream.Seek(start);
    return sound;
}

// A count of UTF-16 units and the units, from the payload's left bytes.
std::optional<std::u16string> ReadUnits(TStream& stream, uint64_t& left)
{
    std::array<uint8_t, 4> count{};
    if (left < count.size() || !Fill(stream, count))
        return std::nullopt;
    left -= count.size();
    // Doubled in 64 bits, so the largest count, 4294967295, becomes 8589934590 bytes instead of
    // wrapping round, and the check against left refuses it.
    const uint64_t bytes = 2 * LittleEndian(count);
    if (bytes > left)
        return std::nullopt;
    std::u16string units(bytes / 2, u'\0');
    if (stream.Read(units.data(), bytes) != bytes)
        return std::nullopt;
    // The units were read straight into memory as little-endian, so a big-endian machine has to
    // swap the bytes of each.
    if constexpr (std::endian::native == std::endian::big) {
        for (char16_t& unit : units)
            unit = static_cast<char16_t>(unit << 8 | unit >> 8);
    }
    left -= bytes;
    return units;
}

// The next entry of the left bytes; nothing when it is not whole, sound and exactly filled.
std::optional<JournalEntry> ReadEntry(TStream& stream, int64_t left)
{
    std::array<uint8_t, kEntryHead> head{};
    if (left < int64_t{kEntryHead} || !Fill(stream, head))
        return std::nullopt;
    const auto length = static_cast<uint32_t>(LittleEndian(std::span(head).first(4)));
    // left is at least kEntryHead here, so the subtraction cannot go negative. The length is
    // checked first, which keeps the hash from running past the journal's end.
    if (length > left - int64_t{kEntryHead} || !PayloadSound(stream, length, LittleEndian(std::span(head).last(8))))
        return std::nullopt;
    uint64_t payloadLeft = length;
    std::array<uint8_t, 8> time{};
    if (payloadLeft < time.size() || !Fill(stream, time))
        return std::nullopt;
    payloadLeft -= time.size();
    JournalEntry entry;
    entry.msecsSinceEpoch = static_cast<int64_t>(LittleEndian(time));
    std::optional<std::u16string> path = ReadUnits(stream, payloadLeft);
    std::optional<std::u16string> text = path ? ReadUnits(stream, payloadLeft) : std::nullopt;
    // Bytes left over after the text refuse the entry even though its checksum matched.
    if (!text || payloadLeft != 0)
        return std::nullopt;
    entry.recordPath = std::move(*path);
    entry.text = std::move(*text);
    return entry;
}

} // namespace

size_t JournalContents::DistinctRecords() const
{
    // The views point into entries, which outlive the set, so no path is copied.
    std::unordered_set<std::u16string_view> paths;
    for (const JournalEntry& entry : entries)
        paths.insert(entry.recordPath);
    return paths.size();
}

int64_t JournalContents::LastChange() const
{
    // Times before the epoch are negative and so give 0 as well.
    int64_t last = 0;
    for (const JournalEntry& entry : entries)
        last = std::max(last, entry.msecsSinceEpoch);
    return last;
}

std::vector<uint8_t> EncodeJournalHeader(const FileIdentity& file)
{
    // The fields other than the path take 48 bytes, so 64 leaves room to spare and the buffer does
    // not grow.
    ByteWriter writer(64 + file.path.size());
    writer.Raw({reinterpret_cast<const uint8_t*>(kMagic.data()), kMagic.size()});
    writer.U32(kVersion);
    writer.I64(file.stamp.size);
    writer.I64(file.stamp.modifiedNs);
    writer.U64(file.stamp.hash);
    writer.U32(ByteWriter::Count(file.path.size()));
    writer.Raw({reinterpret_cast<const uint8_t*>(file.path.data()), file.path.size()});
    // The argument is evaluated before U64 appends, so the hash covers just the bytes written so
    // far.
    writer.U64(XXH3_64bits(writer.Bytes().data(), writer.Bytes().size()));
    return std::move(writer.Bytes());
}

size_t EncodedJournalEntrySize(const JournalEntry& entry)
{
    // Must follow EncodeJournalEntry field by field, because JournalFile reckons its file sizes
    // with it. A path of 3 units and a text of 5 make 12 + 8 + 4 + 6 + 4 + 10 = 44 bytes.
    return kEntryHead + 8 + 4 + 2 * entry.recordPath.size() + 4 + 2 * entry.text.size();
}

std::vector<uint8_t> EncodeJournalEntry(const JournalEntry& entry)
{
    const size_t size = EncodedJournalEntrySize(entry);
    const size_t payloadSize = size - kEntryHead;
    ByteWriter writer(size);
    writer.U32(ByteWriter::Count(payloadSize));
    // Holds the checksum's place until the payload behind it is encoded; the loop below fills in
    // bytes 4 to 11.
    writer.U64(0);
    writer.I64(entry.msecsSinceEpoch);
    writer.Units(entry.recordPath);
    writer.Units(entry.text);
    std::vector<uint8_t>& bytes = writer.Bytes();
    const uint64_t checksum = PayloadChecksum(std::span(bytes).subspan(kEntryHead));
    for (int i = 0; i < 8; ++i)
        bytes[4 + i] = static_cast<uint8_t>(checksum >> (8 * i));
    return std::move(bytes);
}

JournalContents ReadJournal(TStream& stream, int64_t size)
{
    JournalContents contents;
    // Set up front, so that each early return reports the whole journal as skipped.
    contents.skippedBytes = size;
    if (size > kMaxJournalBytes) {
        contents.tooLarge = true;
        return contents;
    }
    const int64_t begin = stream.Position();
    contents.file = ReadHeader(stream);
    // The stream may go on beyond size, so a header that ran past it is refused although it
    // parsed.
    if (!contents.file || stream.Position() - begin > size) {
        contents.file.reset();
        return contents;
    }
    for (;;) {
        const int64_t start = stream.Position() - begin;
        // Set before each try, so a failed entry counts as skipped from its first byte. With size
        // 200, a header of 68 and one entry of 44, a torn second entry leaves 200 - 112 = 88.
        contents.skippedBytes = size - start;
        if (start >= size)
            break;
        std::optional<JournalEntry> entry = ReadEntry(stream, size - start);
        if (!entry)
            break;
        contents.entries.push_back(std::move(*entry));
    }
    return contents;
}

JournalContents ReadJournal(const std::string& path)
{
    TFileStream stream = TFileStream::OpenForReading(path);
    return ReadJournal(stream, stream.Size());
}
