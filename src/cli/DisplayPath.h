// A record's names from the top of the file joined by " / ", for showing records to a person.
#pragma once

#include <string>
#include <vector>

class TItem;

// ancestors: the items from the root's child down to the record itself.
std::string DisplayPath(const std::vector<const TItem*>& ancestors);
