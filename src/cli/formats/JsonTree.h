// The lossless JSON form of a DAT tree (docs/json-format.md). Records are listed flat in file
// order, each with its depth, so that neither the writer nor Qt's reader nests as deep as the
// tree does: a file may be a million levels deep.
#pragma once

#include <QByteArray>

#include <memory>

class TItem;
class TStream;

void WriteTreeJson(const TItem& root, TStream& out);
// The tree the JSON describes; throws CliError(BadInput) naming the first record and field that
// the DAT format could not store exactly as written.
std::unique_ptr<TItem> ReadTreeJson(const QByteArray& json);
