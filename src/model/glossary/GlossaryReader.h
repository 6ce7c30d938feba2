// Reads a glossary file: CSV (UTF-8, a header row, the columns term, translation and note, several
// translations separated by "|") or TBX-Basic as translate-toolkit's csv2tbx writes it; which one
// is told by the content. A malformed file is refused whole, with its line and the reason.
#pragma once

#include "model/glossary/Glossary.h"

#include <cstdint>
#include <stdexcept>
#include <string>

class GlossaryError : public std::runtime_error {
public:
    GlossaryError(int64_t line, const std::string& reason);
    // From 1; 0 when the file could not be read at all.
    int64_t Line() const { return fLine; }
    const std::string& Reason() const { return fReason; }

private:
    int64_t fLine;
    std::string fReason;
};

// Entries without a term or a translation are skipped. Throws GlossaryError.
Glossary ReadGlossary(const std::string& path);
