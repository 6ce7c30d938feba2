// The writer that reuses the bytes of the file a tree was read from.
#pragma once

class TItem;
class TStream;

// Writes root's block byte for byte as TItem::SaveBlock does, taking every stretch that the file
// the tree was read from holds unchanged from that file's bytes (StretchWriter.h).
void SaveBlockReusingFile(const TItem& root, TStream& stream);
