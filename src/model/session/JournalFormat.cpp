#include "model/session/JournalFormat.h"

#include "model/format/TFileStream.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <unordered_set>
#include <xxhash.h>

namespace {

constexpr std::string_view kMagic = "LXJOURNL";
constexpr uint32_t kVersion = 1;
// Length and checksum in front of every entry's payload.
constexpr size_t kEntryHead = 4 + 8;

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
        if (count > std::numeric_limits<uint32_t>::max() / 2)
            throw std::length_error("journal entry too long");
        return static_cast<uint32_t>(count);
    }

    std::vector<uint8_t>& Bytes() { return fBytes; }

private:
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
    std::u16string Units()
    {
        const uint32_t count = U32();
        const std::span<const uint8_t> bytes = Raw(size_t{count} * 2);
        std::u16string units(bytes.size() / 2, u'\0');
        for (size_t i = 0; i < units.size(); ++i)
            units[i] = static_cast<char16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
        return units;
    }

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
    return XXH3_64bits_withSeed(payload.data(), payload.size(), payload.size());
}

std::optional<FileIdentity> ParseHeader(std::span<const uint8_t> bytes, ByteReader& reader)
{
    const std::span<const uint8_t> magic = reader.Raw(kMagic.size());
    if (!reader.Ok() || !std::equal(magic.begin(), magic.end(), kMagic.begin()) || reader.U32() != kVersion)
        return std::nullopt;
    FileIdentity file;
    file.stamp.size = reader.I64();
    file.stamp.modifiedNs = reader.I64();
    file.stamp.hash = reader.U64();
    const std::span<const uint8_t> path = reader.Raw(reader.U32());
    file.path.assign(path.begin(), path.end());
    const size_t covered = reader.Position();
    const uint64_t checksum = reader.U64();
    if (!reader.Ok() || XXH3_64bits(bytes.data(), covered) != checksum)
        return std::nullopt;
    return file;
}

std::optional<JournalEntry> ParseEntry(ByteReader& reader)
{
    const uint32_t length = reader.U32();
    const uint64_t checksum = reader.U64();
    const std::span<const uint8_t> payload = reader.Raw(length);
    if (!reader.Ok() || PayloadChecksum(payload) != checksum)
        return std::nullopt;
    ByteReader fields(payload);
    JournalEntry entry;
    entry.msecsSinceEpoch = fields.I64();
    entry.recordPath = fields.Units();
    entry.text = fields.Units();
    if (!fields.Ok() || fields.Left() != 0)
        return std::nullopt;
    return entry;
}

} // namespace

size_t JournalContents::DistinctRecords() const
{
    std::unordered_set<std::u16string_view> paths;
    for (const JournalEntry& entry : entries)
        paths.insert(entry.recordPath);
    return paths.size();
}

int64_t JournalContents::LastChange() const
{
    int64_t last = 0;
    for (const JournalEntry& entry : entries)
        last = std::max(last, entry.msecsSinceEpoch);
    return last;
}

std::vector<uint8_t> EncodeJournalHeader(const FileIdentity& file)
{
    ByteWriter writer(64 + file.path.size());
    writer.Raw({reinterpret_cast<const uint8_t*>(kMagic.data()), kMagic.size()});
    writer.U32(kVersion);
    writer.I64(file.stamp.size);
    writer.I64(file.stamp.modifiedNs);
    writer.U64(file.stamp.hash);
    writer.U32(ByteWriter::Count(file.path.size()));
    writer.Raw({reinterpret_cast<const uint8_t*>(file.path.data()), file.path.size()});
    writer.U64(XXH3_64bits(writer.Bytes().data(), writer.Bytes().size()));
    return std::move(writer.Bytes());
}

size_t EncodedJournalEntrySize(const JournalEntry& entry)
{
    return kEntryHead + 8 + 4 + 2 * entry.recordPath.size() + 4 + 2 * entry.text.size();
}

std::vector<uint8_t> EncodeJournalEntry(const JournalEntry& entry)
{
    const size_t size = EncodedJournalEntrySize(entry);
    const size_t payloadSize = size - kEntryHead;
    ByteWriter writer(size);
    writer.U32(ByteWriter::Count(payloadSize));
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

JournalContents ParseJournal(std::span<const uint8_t> bytes)
{
    JournalContents contents;
    ByteReader reader(bytes);
    contents.file = ParseHeader(bytes, reader);
    if (!contents.file) {
        contents.skippedBytes = static_cast<int64_t>(bytes.size());
        return contents;
    }
    while (reader.Left() > 0) {
        const size_t start = reader.Position();
        std::optional<JournalEntry> entry = ParseEntry(reader);
        if (!entry) {
            contents.skippedBytes = static_cast<int64_t>(bytes.size() - start);
            break;
        }
        contents.entries.push_back(std::move(*entry));
    }
    return contents;
}

JournalContents ReadJournal(const std::string& path)
{
    TFileStream stream = TFileStream::OpenForReading(path);
    std::vector<uint8_t> bytes(static_cast<size_t>(stream.Size()));
    bytes.resize(stream.Read(bytes.data(), bytes.size()));
    return ParseJournal(bytes);
}
