/*
 * Adds up a record's fixed fields and strings according to the kind of block it sits in.
 */
#include "RecordLayout.h"

namespace {

int64_t StringBytes(const std::u16string& text)
{
    // One unit more than the length: "abc" takes 8 bytes, an empty text 2.
    return 2 * (static_cast<int64_t>(text.size()) + 1);
}

} // namespace

int64_t RecordHeadBytes(const TItem& record, const TItem& parent)
{
    if (parent.FBlockKind != kFullRecordBlock)
        return 1 + StringBytes(record.FName) + StringBytes(record.FText);
    // A type 2 record named "ab" takes 9 + 6 + 5 = 20 bytes.
    const int64_t head = 4 + 4 + 1 + StringBytes(record.FName);
    return head + (HoldsBlock(record, parent) ? kBlockHeaderBytes : StringBytes(record.FText));
}
