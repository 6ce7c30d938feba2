// A record's path of names from the top of the file, for listing records to a person.
#pragma once

#include <string>
#include <vector>

class TItem;

// ancestors: the items from the root's child down to the record itself.
std::string RecordPath(const std::vector<const TItem*>& ancestors);
