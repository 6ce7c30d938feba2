// Reads a TMX file (1.4, as other tools write it: UTF-8 or UTF-16, entities, <prop> and <note>
// ignored, the inline tags <bpt> <ept> <ph> <it> kept as their text, <hi> unwrapped). Languages
// match by primary subtag, so "ru" finds "ru-RU". A malformed file is refused whole, with its line
// and the reason, never half-read.
#pragma once

#include "model/memory/TmxDocument.h"

#include <atomic>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

class TmxError : public std::runtime_error {
public:
    TmxError(int64_t line, const std::string& reason);
    // From 1; 0 when the file could not be read at all.
    int64_t Line() const { return fLine; }
    const std::string& Reason() const { return fReason; }

private:
    int64_t fLine;
    std::string fReason;
};

struct TmxLanguages {
    // Empty: the header's srclang.
    std::string source;
    // Empty: the first language of a unit other than the source's.
    std::string target;
};

// What a reader in the background is told and tells: set cancel to stop it (it then throws
// TmxError), read bytesRead against the file's size for a progress bar.
struct TmxReadControl {
    const std::atomic<bool>* cancel = nullptr;
    std::atomic<int64_t>* bytesRead = nullptr;
};

// Units without a text in both languages are skipped. Throws TmxError.
TmxDocument ReadTmx(const std::string& path, const TmxLanguages& languages = {}, TmxReadControl control = {});
