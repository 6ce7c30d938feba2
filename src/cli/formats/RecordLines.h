// A tree as lines of text, one per record in file order: its path, a tab and its text, with line
// breaks, tabs, backslashes and other control characters escaped, so that line-based tools
// (git diff, grep, diff) show which records changed. An unchanged record gives the same line.
#pragma once

class TItem;
class TStream;

void WriteRecordLines(const TItem& root, TStream& out);
