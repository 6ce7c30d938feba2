// What the writer could not store, found before a byte of it is written.
#pragma once

#include <string>

class TItem;

// Throws UnstorableText, naming path and the first record in file order whose name or text holds
// U+0000 where the writer would write it. Fields the writer leaves out (a branch's own text, the
// records below one that carries no block) are not looked at.
void RequireStorable(const TItem& root, const std::string& path);
