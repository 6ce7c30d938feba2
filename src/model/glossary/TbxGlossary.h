// A glossary in TBX (TBX-Basic as translate-toolkit's csv2tbx writes it, and TBX 3's names for the
// same parts): each entry's first language holds its terms, the next other language their
// translations; notes and definitions become the entry's note.
#pragma once

#include "model/glossary/Glossary.h"

#include <QByteArray>

// Throws GlossaryError.
Glossary ReadTbxGlossary(const QByteArray& bytes);
