// A glossary in CSV, as spreadsheets and translate-toolkit write it: UTF-8, quoted fields with ""
// for a quote and line breaks inside, fields separated by commas (or by semicolons or tabs, as a
// spreadsheet set to Russian writes them, told by the header). The first row is a header that
// names the columns term, translation and note, in English, in Russian or as translate-toolkit
// does (source, target, comment...); a header that names none of them leaves the columns in that
// order.
#pragma once

#include "model/glossary/Glossary.h"

#include <string_view>

// bytes without a byte order mark. Throws GlossaryError.
Glossary ReadCsvGlossary(std::string_view bytes);
