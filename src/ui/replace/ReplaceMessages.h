// What find and replace say in the window, in Russian: why a pattern or a replacement cannot be
// used, why a replace stopped, and what it did.
#pragma once

#include "model/replace/FindPattern.h"
#include "model/replace/ReplacementTemplate.h"
#include "model/replace/TreeReplacements.h"

#include <QString>

QString PatternErrorText(const PatternError& error);
QString TemplateErrorText(const TemplateError& error);
// record: the path of the record the replace stopped at.
QString ReplaceStoppedText(const ReplaceStopped& stopped, const QString& record);
// A find stopped on the text of record, by a limit or by the user.
QString GaveUpText(const MatchGaveUp& error, const QString& record);
// A replace of the match shown would leave unit, which the file cannot store.
QString UnstorableReplacementText(char16_t unit);
// "12 вхождений в 9 записях".
QString OccurrencesText(size_t occurrences, size_t records);
