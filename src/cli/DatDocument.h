// A DAT file read whole for a command, with the CLI's refusals of packed and damaged files.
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
    // Where the data ran out inside the tree; empty for a sound file.
    std::optional<int64_t> truncatedAt;
};

// Throws CliError(BadInput) for a packed file; FileError and FileTooLarge pass through.
DatDocument ReadDatDocument(const std::string& path);
// Throws CliError(BadInput) when the document is damaged and not forced.
void RequireUndamaged(const DatDocument& document, const std::string& path, bool force);
