// Standard output, the one way every command writes its results: through stdio's buffer, with
// the first failed write (a full disk, a closed descriptor, /dev/full) remembered, so that a
// result that could not be written ends the command as a file that could not be written does:
// exit 3, with the reason.
#pragma once

#include <string_view>

#if defined(__GNUC__)
__attribute__((format(printf, 1, 2)))
#endif
void PrintOut(const char* format, ...);
void WriteOut(std::string_view text);
// Writes out what is buffered; throws FileError (Write, "standard output") when anything written
// since the program started was lost.
void FlushOut();
