// Reading a DAT file whole, and writing one safely, with the CLI's checks and exit codes.
#pragma once

#include "TItem.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

struct DatDocument {
    std::unique_ptr<TItem> root;
    int64_t fileSize = 0;
    // Bytes the root block took; less than fileSize when other bytes follow it.
    int64_t rootBytes = 0;
    // Where the data ended inside the tree; empty for a sound file.
    std::optional<int64_t> damagedAt;
};

// Throws CliError(BadInput) for a missing, unreadable, packed or too large file.
DatDocument ReadDatDocument(const std::string& path);
// Throws CliError(BadInput) when the document is damaged and not forced.
void RequireUndamaged(const DatDocument& document, const std::string& path, bool force);
// Writes through a temporary file renamed over path; throws CliError(CannotWrite).
void WriteDatDocument(const TItem& root, const std::string& path);
